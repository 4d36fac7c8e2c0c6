// macOS: privacy permissions, App Nap, VoiceOver announcements, wake and
// notifications. Compiled with ARC.
#include "platform/SystemServices.h"

#import <AppKit/AppKit.h>
#include <ApplicationServices/ApplicationServices.h>
#include <CoreGraphics/CoreGraphics.h>
#import <UserNotifications/UserNotifications.h>

#include <sys/sysctl.h>

#include <cstring>
#include <memory>
#include <string>

using NoticeAction = platform::SystemServices::NoticeAction;
using NoticeAnswer = platform::SystemServices::NoticeAnswer;

// Hears what the person does with the program's notifications, and has them
// shown while the program is active too: the program posts one only when
// its window is not in front.
API_AVAILABLE(macos(10.14))
@interface ZarnNoticeDelegate : NSObject <UNUserNotificationCenterDelegate>
@end

@implementation ZarnNoticeDelegate {
@public
    std::function<void(NoticeAction)> acted;
}

- (void)userNotificationCenter:(UNUserNotificationCenter*)center
       willPresentNotification:(UNNotification*)notification
         withCompletionHandler:(void (^)(UNNotificationPresentationOptions))completionHandler
{
    (void)center;
    (void)notification;
#if __MAC_OS_X_VERSION_MIN_REQUIRED >= 110000
    completionHandler(UNNotificationPresentationOptionBanner | UNNotificationPresentationOptionList);
#else
    if (@available(macOS 11, *))
        completionHandler(UNNotificationPresentationOptionBanner | UNNotificationPresentationOptionList);
    else
        completionHandler(UNNotificationPresentationOptionAlert);
#endif
}

- (void)userNotificationCenter:(UNUserNotificationCenter*)center
    didReceiveNotificationResponse:(UNNotificationResponse*)response
             withCompletionHandler:(void (^)(void))completionHandler
{
    (void)center;
    NSString* chosen = response.actionIdentifier;
    const bool stop = [chosen isEqualToString:@"stop"];
    const bool open = [chosen isEqualToString:UNNotificationDefaultActionIdentifier];
    ZarnNoticeDelegate* delegate = self;
    dispatch_async(dispatch_get_main_queue(), ^{
      // A copy: the call may replace `acted`.
      const std::function<void(NoticeAction)> call = delegate->acted;
      if (call && (stop || open))
          call(stop ? NoticeAction::Stop : NoticeAction::Open);
    });
    completionHandler();
}

@end

namespace platform {

namespace {

// The notice shown last, under one name, so that the next replaces it.
NSString* const kNoticeId = @"session";
NSString* const kStopCategory = @"session-stop";

class MacServices final : public SystemServices {
public:
    Permissions Granted() override
    {
        Permissions granted;
        // Before 10.15 there is no Screen Recording permission: capture is allowed.
        if (__builtin_available(macOS 10.15, *))
            granted.screenRecording = CGPreflightScreenCaptureAccess();
        granted.accessibility = AXIsProcessTrusted();
        return granted;
    }

    void RequestMissing(const Permissions& granted) override
    {
        // Each lists the program in its pane of the settings and, the first
        // time, shows the system's own prompt.
        if (!granted.screenRecording) {
            if (__builtin_available(macOS 10.15, *))
                CGRequestScreenCaptureAccess();
        }
        if (!granted.accessibility) {
            NSDictionary* options = @{(__bridge NSString*)kAXTrustedCheckOptionPrompt : @YES};
            AXIsProcessTrustedWithOptions((__bridge CFDictionaryRef)options);
        }
    }

    Places WhereToAllow() const override
    {
        if (__builtin_available(macOS 15, *))
            return {"System Settings > Privacy & Security > Screen & System Audio Recording",
                    "System Settings > Privacy & Security > Accessibility"};
        if (__builtin_available(macOS 13, *))
            return {"System Settings > Privacy & Security > Screen Recording",
                    "System Settings > Privacy & Security > Accessibility"};
        return {"System Preferences > Security & Privacy > Privacy > Screen Recording",
                "System Preferences > Security & Privacy > Privacy > Accessibility"};
    }

    // The settings open at the permission's own list. openURL: is
    // documented; the pane's address and its anchors are not (they are the
    // names the settings answer to), so if a system no longer knows one, the
    // person still has the place named in the dialog.
    void OpenSettings(Permission permission) override
    {
        NSString* address = permission == Permission::ScreenRecording
                                ? @"x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture"
                                : @"x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility";
        NSURL* url = [NSURL URLWithString:address];
        if (url)
            [[NSWorkspace sharedWorkspace] openURL:url];
    }

    // An activity rather than NSAppSleepDisabled in the Info.plist: it keeps
    // the program from napping only while a server runs, and it also keeps
    // the Mac from falling asleep while the person waits for the supporter,
    // which would drop the connection to the repeater.
    void BeginActivity() override
    {
        if (activity_)
            return;
        activity_ = [[NSProcessInfo processInfo] beginActivityWithOptions:NSActivityUserInitiated
                                                                   reason:@"Remote help session"];
    }

    void EndActivity() override
    {
        if (!activity_)
            return;
        [[NSProcessInfo processInfo] endActivity:activity_];
        activity_ = nil;
    }

    void Announce(const std::string& text) override
    {
        NSString* message = [NSString stringWithUTF8String:text.c_str()];
        if (!message)
            return;
        NSDictionary* info = @{
            NSAccessibilityAnnouncementKey : message,
            NSAccessibilityPriorityKey : @(NSAccessibilityPriorityHigh),
        };
        id element = NSApp.mainWindow ? (id)NSApp.mainWindow : (id)NSApp;
        NSAccessibilityPostNotificationWithUserInfo(element, NSAccessibilityAnnouncementRequestedNotification, info);
    }

    // The workspace tells of every wake; a session's link to the repeater
    // does not survive a sleep.
    void OnWake(std::function<void()> woken) override
    {
        NSNotificationCenter* center = [[NSWorkspace sharedWorkspace] notificationCenter];
        if (wakeObserver_) {
            [center removeObserver:wakeObserver_];
            wakeObserver_ = nil;
        }
        if (!woken)
            return;
        auto callback = std::make_shared<std::function<void()>>(std::move(woken));
        wakeObserver_ = [center addObserverForName:NSWorkspaceDidWakeNotification
                                            object:nil
                                             queue:[NSOperationQueue mainQueue]
                                        usingBlock:^(NSNotification* note) {
                                          (void)note;
                                          // A copy: the call may end the watch.
                                          const std::function<void()> call = *callback;
                                          call();
                                        }];
    }

    // Read from the notification settings, which shows no prompt.
    void CanNotify(std::function<void(NoticesAllowed)> told) override
    {
        UNUserNotificationCenter* center = Center();
        if (!center) {
            told(NoticesAllowed::No);
            return;
        }
        auto callback = std::make_shared<std::function<void(NoticesAllowed)>>(std::move(told));
        [center getNotificationSettingsWithCompletionHandler:^(UNNotificationSettings* settings) {
          const UNAuthorizationStatus status = settings.authorizationStatus;
          dispatch_async(dispatch_get_main_queue(), ^{
            (*callback)(status == UNAuthorizationStatusNotDetermined ? NoticesAllowed::NotAsked
                        : status == UNAuthorizationStatusDenied      ? NoticesAllowed::No
                                                                     : NoticesAllowed::Yes);
          });
        }];
    }

    // The person's answer, or the system's refusal without a question: an
    // error, such as UNErrorCodeNotificationsNotAllowed, for a build without
    // the release signature, and for a signed one too where a policy, a
    // management profile or a first launch before approval stands in the
    // way. Its code and description say which.
    void AskToNotify(std::function<void(NoticeAnswer, const NoticeError&)> answered) override
    {
        UNUserNotificationCenter* center = Center();
        if (!center) {
            answered(NoticeAnswer::NotAllowed, {});
            return;
        }
        auto callback = std::make_shared<std::function<void(NoticeAnswer, const NoticeError&)>>(std::move(answered));
        [center requestAuthorizationWithOptions:UNAuthorizationOptionAlert
                              completionHandler:^(BOOL granted, NSError* error) {
                                const NoticeAnswer answer = granted ? NoticeAnswer::Allowed
                                                            : error ? NoticeAnswer::NotAllowed
                                                                    : NoticeAnswer::Refused;
                                NoticeError why;
                                if (error) {
                                    why.domain = Utf8(error.domain);
                                    why.code = long(error.code);
                                    why.description = Utf8(error.localizedDescription);
                                }
                                dispatch_async(dispatch_get_main_queue(), ^{
                                  (*callback)(answer, why);
                                });
                              }];
    }

    void Notify(const Notice& notice) override
    {
        UNUserNotificationCenter* center = Center();
        if (!center)
            return;
        UNMutableNotificationContent* content = [[UNMutableNotificationContent alloc] init];
        content.title = [NSString stringWithUTF8String:notice.title.c_str()] ?: @"";
        content.body = [NSString stringWithUTF8String:notice.body.c_str()] ?: @"";
        if (!notice.stopLabel.empty()) {
            NSString* label = [NSString stringWithUTF8String:notice.stopLabel.c_str()] ?: @"";
            UNNotificationAction* stop = [UNNotificationAction actionWithIdentifier:@"stop"
                                                                              title:label
                                                                            options:UNNotificationActionOptionNone];
            UNNotificationCategory* category =
                [UNNotificationCategory categoryWithIdentifier:kStopCategory
                                                       actions:@[ stop ]
                                             intentIdentifiers:@[]
                                                       options:UNNotificationCategoryOptionNone];
            [center setNotificationCategories:[NSSet setWithObject:category]];
            content.categoryIdentifier = kStopCategory;
        }
        // The same name replaces the notice shown before.
        [center removeDeliveredNotificationsWithIdentifiers:@[ kNoticeId ]];
        UNNotificationRequest* request = [UNNotificationRequest requestWithIdentifier:kNoticeId
                                                                              content:content
                                                                              trigger:nil];
        [center addNotificationRequest:request withCompletionHandler:nil];
    }

    void WithdrawNotice() override
    {
        UNUserNotificationCenter* center = Center();
        [center removePendingNotificationRequestsWithIdentifiers:@[ kNoticeId ]];
        [center removeDeliveredNotificationsWithIdentifiers:@[ kNoticeId ]];
    }

    void OnNoticeAction(std::function<void(NoticeAction)> acted) override
    {
        if (Center())
            noticeDelegate_->acted = std::move(acted);
    }

    LinkState ServerLink(pid_t pid, const std::string& address, int port) override
    {
        return ReadServerLink(pid, address, port);
    }

    // "kern.osproductversion" (macOS 10.13.4 and later) and the build,
    // "kern.osversion", as the profile writes them; NSProcessInfo's version
    // where the first cannot be read.
    std::string OwnVersion() override
    {
        std::string version = Sysctl("kern.osproductversion");
        if (version.empty()) {
            const NSOperatingSystemVersion v = NSProcessInfo.processInfo.operatingSystemVersion;
            version = std::to_string(v.majorVersion) + "." + std::to_string(v.minorVersion) +
                      (v.patchVersion ? "." + std::to_string(v.patchVersion) : "");
        }
        const std::string build = Sysctl("kern.osversion");
        return build.empty() ? std::string() : version + " (" + build + ")";
    }

    // Raising a window does not unhide its program, nor activate it while
    // the window is not on screen; this does both.
    void ActivateProgram() override
    {
        [NSApp unhide:nil];
        if (@available(macOS 14, *))
            [NSApp activate];
        else
            [NSApp activateIgnoringOtherApps:YES];
    }

    // From macOS 14 on, activation is cooperative: the first copy's
    // `activate` may be refused unless the program in front (this one,
    // started last) yields to it first. Both copies share one bundle
    // identifier, so yielding to it yields to the first copy. NSApp is made
    // here, before Qt's, only where another copy runs (this one is the
    // other of the two listed): a start then ends as
    // a rule, and Qt takes an NSApp it finds.
    void YieldActivationToRunningCopy() override
    {
        if (@available(macOS 14, *)) {
            NSString* identifier = NSBundle.mainBundle.bundleIdentifier;
            if (identifier && [NSRunningApplication runningApplicationsWithBundleIdentifier:identifier].count > 1)
                [NSApplication.sharedApplication yieldActivationToApplicationWithBundleIdentifier:identifier];
        }
    }

private:
    static std::string Utf8(NSString* text)
    {
        const char* bytes = text.UTF8String;
        return bytes ? std::string(bytes) : std::string();
    }

    static std::string Sysctl(const char* name)
    {
        char value[256];
        size_t size = sizeof value;
        if (sysctlbyname(name, value, &size, nullptr, 0) != 0 || size == 0)
            return {};
        return std::string(value, strnlen(value, size));
    }

    // The notification center, with the program's delegate; nil where
    // there is none to have: a program outside an app bundle (a test
    // program) has no bundle identifier, and the center refuses it. The
    // center is as old as the oldest macOS that Qt 6 runs on (10.14), so it
    // needs no availability check; the newer presentation options do.
    UNUserNotificationCenter* Center()
    {
        if (!NSBundle.mainBundle.bundleIdentifier)
            return nil;
        UNUserNotificationCenter* center = [UNUserNotificationCenter currentNotificationCenter];
        if (!noticeDelegate_) {
            noticeDelegate_ = [[ZarnNoticeDelegate alloc] init];
            center.delegate = noticeDelegate_;
        }
        return center;
    }

    id<NSObject> activity_ = nil;
    id<NSObject> wakeObserver_ = nil;
    // The center holds its delegate weakly.
    ZarnNoticeDelegate* noticeDelegate_ = nil;
};

} // namespace

SystemServices& ThisSystem()
{
    static MacServices services;
    return services;
}

} // namespace platform
