#include "platform/SystemServices.h"

#include "platform/Notices.h"
#include "platform/Wake.h"

namespace platform {

namespace {

// A system that asks nothing of a program that shares its screen, never
// slows a program in the background, and whose screen readers hear the
// window's own notifications. Its sleep is watched where the system tells
// of it (platform/Wake.h), and its notices go to the desktop's notification
// service where there is one (platform/Notices.h); nobody is asked first.
class NothingToAsk final : public SystemServices {
public:
    Permissions Granted() override { return {}; }
    void RequestMissing(const Permissions&) override {}
    Places WhereToAllow() const override { return {}; }
    // Nothing is ever missing, so there is nothing to turn on.
    void OpenSettings(Permission) override {}
    void BeginActivity() override {}
    void EndActivity() override {}
    void Announce(const std::string&) override {}
    void OnWake(std::function<void()> woken) override { WatchWake(std::move(woken)); }
    void CanNotify(std::function<void(NoticesAllowed)> told) override { told(NoticesAllowed::Yes); }
    void AskToNotify(std::function<void(NoticeAnswer, const NoticeError&)> answered) override
    {
        answered(NoticeAnswer::Allowed, {});
    }
    void Notify(const Notice& notice) override { ShowDesktopNotice(notice); }
    void WithdrawNotice() override { WithdrawDesktopNotice(); }
    void OnNoticeAction(std::function<void(NoticeAction)> acted) override { OnDesktopNoticeAction(std::move(acted)); }
    LinkState ServerLink(pid_t pid, const std::string& address, int port) override
    {
        return ReadServerLink(pid, address, port);
    }
    // Its version is no macOS version: the profile alone decides.
    std::string OwnVersion() override { return {}; }
    // The window manager activates the window itself.
    void ActivateProgram() override {}
    void YieldActivationToRunningCopy() override {}
};

} // namespace

SystemServices& ThisSystem()
{
    static NothingToAsk services;
    return services;
}

} // namespace platform
