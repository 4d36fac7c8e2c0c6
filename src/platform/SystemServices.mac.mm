// macOS: privacy permissions, App Nap, VoiceOver announcements and wake.
// Compiled with ARC.
#include "platform/SystemServices.h"

#import <AppKit/AppKit.h>
#include <ApplicationServices/ApplicationServices.h>
#include <CoreGraphics/CoreGraphics.h>

#include <memory>

namespace platform {

namespace {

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

private:
    id<NSObject> activity_ = nil;
    id<NSObject> wakeObserver_ = nil;
};

} // namespace

SystemServices& ThisSystem()
{
    static MacServices services;
    return services;
}

} // namespace platform
