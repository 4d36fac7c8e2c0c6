#pragma once

#include "platform/SystemServices.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Answers for the system in place of macOS: what it grants, whether the
// program holds its activity (App Nap) now, and the notices it was given.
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

    // Notices: what reading the setting says, what the person answers when
    // asked (both come later, from the event loop, as the system's do).
    NoticesAllowed noticesAllowed = NoticesAllowed::Yes;
    NoticeAnswer noticeAnswer = NoticeAnswer::Allowed;
    NoticeError noticeError; // the system's reason with NotAllowed
    int askedToNotify = 0;
    // Each notice shown, "title | body | stop label"; whether the last is still shown.
    std::vector<std::string> notices;
    bool noticeShown = false;
    std::function<void(NoticeAction)> noticeActed;

    void CanNotify(std::function<void(NoticesAllowed)> told) override
    {
        QTimer::singleShot(0, [told, now = noticesAllowed] { told(now); });
    }
    void AskToNotify(std::function<void(NoticeAnswer, const NoticeError&)> answered) override
    {
        ++askedToNotify;
        QTimer::singleShot(0, [answered, now = noticeAnswer, why = noticeError] { answered(now, why); });
    }
    void Notify(const Notice& notice) override
    {
        notices.push_back(notice.title + " | " + notice.body + " | " + notice.stopLabel);
        noticeShown = true;
    }
    void WithdrawNotice() override { noticeShown = false; }
    void OnNoticeAction(std::function<void(NoticeAction)> acted) override { noticeActed = std::move(acted); }

    // The server's link to the repeater: what each read answers (by default
    // that the system cannot tell), how often it was read, and what the last
    // read asked about.
    platform::LinkState link = platform::LinkState::Unknown;
    int linkReads = 0;
    pid_t linkPid = -1;
    std::string linkAddress;
    int linkPort = 0;
    platform::LinkState ServerLink(pid_t pid, const std::string& address, int port) override
    {
        ++linkReads;
        linkPid = pid;
        linkAddress = address;
        linkPort = port;
        return link;
    }
    // The version the system states of itself; none, as on Linux, unless a test says.
    std::string ownVersion;
    std::string OwnVersion() override { return ownVersion; }
    // How often the program asked to be unhidden and made active.
    int activated = 0;
    void ActivateProgram() override { ++activated; }
    void YieldActivationToRunningCopy() override {}
};
