#include "platform/SystemServices.h"

#include "platform/Wake.h"

namespace platform {

namespace {

// A system that asks nothing of a program that shares its screen, never
// slows a program in the background, and whose screen readers hear the
// window's own notifications. Its sleep is watched where the system tells
// of it (platform/Wake.h).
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
};

} // namespace

SystemServices& ThisSystem()
{
    static NothingToAsk services;
    return services;
}

} // namespace platform
