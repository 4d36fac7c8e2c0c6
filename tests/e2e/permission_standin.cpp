// The program as it runs on a Mac that has not granted it what
// ZARN_STANDIN_MISSING names ("screen", "input", or both), for the
// end-to-end test of what the window then tells the person. Each settings
// pane the program opens is written as a line ("screen" or "input") to the
// file ZARN_STANDIN_OPENED names. A test build only: the program itself
// takes no such answer from its environment.
#include "Program.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

class MissingFromEnvironment final : public platform::SystemServices {
public:
    platform::Permissions Granted() override
    {
        const char* env = std::getenv("ZARN_STANDIN_MISSING");
        const std::string missing = env ? env : "";
        platform::Permissions granted;
        granted.screenRecording = missing.find("screen") == std::string::npos;
        granted.accessibility = missing.find("input") == std::string::npos;
        return granted;
    }
    void RequestMissing(const platform::Permissions&) override {}
    Places WhereToAllow() const override
    {
        return {"System Settings > Privacy & Security > Screen Recording",
                "System Settings > Privacy & Security > Accessibility"};
    }
    void OpenSettings(Permission permission) override
    {
        if (const char* file = std::getenv("ZARN_STANDIN_OPENED"))
            std::ofstream(file, std::ios::app)
                << (permission == Permission::ScreenRecording ? "screen" : "input") << '\n';
    }
    void BeginActivity() override {}
    void EndActivity() override {}
    void Announce(const std::string&) override {}
    void OnWake(std::function<void()>) override {}
    // Notices as on this system.
    void CanNotify(std::function<void(NoticesAllowed)> told) override { platform::ThisSystem().CanNotify(told); }
    void AskToNotify(std::function<void(NoticeAnswer, const NoticeError&)> answered) override
    {
        platform::ThisSystem().AskToNotify(std::move(answered));
    }
    void Notify(const Notice& notice) override { platform::ThisSystem().Notify(notice); }
    void WithdrawNotice() override { platform::ThisSystem().WithdrawNotice(); }
    void OnNoticeAction(std::function<void(NoticeAction)> acted) override
    {
        platform::ThisSystem().OnNoticeAction(std::move(acted));
    }
    // The server's link as this system reads it.
    platform::LinkState ServerLink(pid_t pid, const std::string& address, int port) override
    {
        return platform::ThisSystem().ServerLink(pid, address, port);
    }
    std::string OwnVersion() override { return platform::ThisSystem().OwnVersion(); }
    void ActivateProgram() override { platform::ThisSystem().ActivateProgram(); }
    void YieldActivationToRunningCopy() override { platform::ThisSystem().YieldActivationToRunningCopy(); }
};

} // namespace

int main(int argc, char* argv[])
{
    MissingFromEnvironment system;
    return RunProgram(argc, argv, system);
}
