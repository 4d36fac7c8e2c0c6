#pragma once

#include "platform/ServerLink.h"

#include <functional>
#include <string>

namespace platform {

// What the system must allow this program before a supporter can see the
// screen and use the mouse and keyboard through the server it starts (the
// server is the program's child, so the system asks about the program).
struct Permissions {
    bool screenRecording = true; // capture what is on the screen
    bool accessibility = true;   // post mouse and key events
    bool All() const { return screenRecording && accessibility; }
    bool operator==(const Permissions& other) const
    {
        return screenRecording == other.screenRecording && accessibility == other.accessibility;
    }
};

// The system's side of a remote-help session beyond starting the server:
// its privacy permissions, its power management of programs in the
// background, its screen reader and its notifications. Where a system has
// none of these, everything is granted and the rest does nothing.
class SystemServices {
public:
    virtual ~SystemServices() = default;

    // What the system grants this program now.
    virtual Permissions Granted() = 0;
    // Has the system list the program under each permission that `granted`
    // lacks and ask the person to allow it.
    virtual void RequestMissing(const Permissions& granted) = 0;
    // Where the person turns each permission on, as this system names it.
    struct Places {
        std::string screenRecording;
        std::string accessibility;
    };
    virtual Places WhereToAllow() const = 0;
    // Opens the system's settings at the list where the person turns
    // `permission` on for this program.
    enum class Permission { ScreenRecording, Accessibility };
    virtual void OpenSettings(Permission permission) = 0;

    // While held, the system keeps the program at full pace even when its
    // window is hidden or covered, so that the server's log is read and a
    // disconnect noticed in time. Begin and End come in pairs.
    virtual void BeginActivity() = 0;
    virtual void EndActivity() = 0;

    // Has the system's screen reader speak `text` (UTF-8) at once.
    virtual void Announce(const std::string& text) = 0;

    // Calls `woken`, on the event loop's thread, each time the system wakes
    // from sleep: a link to the repeater does not survive a sleep. A later
    // call replaces `woken`; an empty one ends the watch.
    virtual void OnWake(std::function<void()> woken) = 0;

    // A notice in the system's own place for them, outside the window.
    struct Notice {
        std::string title; // UTF-8, as the rest
        std::string body;
        // The label of an action on the notice that stops the session; no
        // such action when empty, nor where the system's service has none.
        std::string stopLabel;
    };
    enum class NoticesAllowed { Yes, No, NotAsked };
    // Whether the person lets the program show notices, read without asking
    // them; `told` is called once, on the event loop's thread. Where nobody
    // is asked, Yes.
    virtual void CanNotify(std::function<void(NoticesAllowed)> told) = 0;
    // Asks the person whether the program may show notices (the system's
    // own prompt); `answered` is called once, on the event loop's thread,
    // with what they chose, or NotAllowed where the system itself allows
    // this program no notices and asks nobody (on macOS for any of several
    // reasons: a policy, a management profile, a build without the release
    // signature, a first launch before the person approved the program),
    // together with the reason the system gives.
    enum class NoticeAnswer { Allowed, Refused, NotAllowed };
    // The system's error, as it states it: its domain, its code and its
    // description (UTF-8, in the person's language); empty where it gives
    // none.
    struct NoticeError {
        std::string domain;
        long code = 0;
        std::string description;
    };
    virtual void AskToNotify(std::function<void(NoticeAnswer, const NoticeError&)> answered) = 0;
    // Shows `notice` in place of the last one, which goes.
    virtual void Notify(const Notice& notice) = 0;
    // Takes the last notice away, if it is still shown.
    virtual void WithdrawNotice() = 0;
    // What the person did with a notice: chose its stop action, or clicked
    // it to open the program. A later call replaces `acted`; an empty one
    // stops listening.
    enum class NoticeAction { Stop, Open };
    virtual void OnNoticeAction(std::function<void(NoticeAction)> acted) = 0;

    // Whether the server, process `pid`, holds an established connection to
    // the repeater at `address` (dotted IPv4) and `port` now, read from the
    // server's own sockets (platform/ServerLink.h). Unknown where the system
    // does not tell.
    virtual LinkState ServerLink(pid_t pid, const std::string& address, int port) = 0;

    // The system's version as the system itself states it, in the form the
    // system profile gives it ("14.6.1 (23G93)"), for when the profile does
    // not name it: the profile is written in the person's language. Empty
    // where the system states none.
    virtual std::string OwnVersion() = 0;

    // Unhides the program and makes it the active one, so that its window
    // can come to the front: on a Mac, a window raised while its program is
    // hidden stays out of sight. Nothing where programs are not hidden so.
    virtual void ActivateProgram() = 0;

    // A later start, before it asks the copy already running to come to the
    // front: lets that copy make itself the active program, which a Mac may
    // otherwise refuse it while this one is in front. Nothing where no other
    // copy runs, nor where programs activate without leave.
    virtual void YieldActivationToRunningCopy() = 0;
};

// This system's services, for the life of the program.
SystemServices& ThisSystem();

} // namespace platform
