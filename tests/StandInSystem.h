#pragma once

#include "platform/SystemServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Answers for the system in place of macOS: what it grants, and whether
// the program holds its activity (App Nap) now.
class StandInSystem : public platform::SystemServices {
public:
    platform::Permissions granted;
    std::vector<std::string> requests; // what the program asked the system to prompt for
    std::vector<std::string> opened;   // the settings panes the program opened
    bool holding = false;
    int begun = 0;

    platform::Permissions Granted() override { return granted; }
    std::function<void()> onRequest;

    void RequestMissing(const platform::Permissions& now) override
    {
        if (onRequest)
            onRequest();
        requests.push_back(std::string(now.screenRecording ? "" : "screen ") + (now.accessibility ? "" : "input"));
    }
    Places WhereToAllow() const override
    {
        return {"System Settings > Privacy & Security > Screen Recording",
                "System Settings > Privacy & Security > Accessibility"};
    }
    void OpenSettings(Permission permission) override
    {
        opened.push_back(permission == Permission::ScreenRecording ? "screen" : "input");
    }
    void BeginActivity() override
    {
        EXPECT_FALSE(holding) << "begun twice";
        holding = true;
        ++begun;
    }
    void EndActivity() override
    {
        EXPECT_TRUE(holding) << "ended without a beginning";
        holding = false;
    }
    void Announce(const std::string&) override {}
    // The program's answer to the system waking from sleep.
    std::function<void()> woken;
    void OnWake(std::function<void()> callback) override { woken = std::move(callback); }
};
