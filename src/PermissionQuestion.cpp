#include "PermissionQuestion.h"

#include "platform/ErrorDialog.h"

#include <QCoreApplication>

#include <vector>

PermissionAnswer AskAboutPermissions(const platform::Permissions& granted,
                                     const platform::SystemServices::Places& places)
{
    const QString text = WhyPermissionsAreNeeded(granted, places, Audience::Person).join(QStringLiteral("\n\n"));
    std::vector<QString> buttons;
    std::vector<PermissionAnswer> answers;
    if (!granted.screenRecording) {
        buttons.push_back(QCoreApplication::translate("PermissionQuestion", "Open Screen &Recording Settings"));
        answers.push_back(PermissionAnswer::OpenScreenRecordingSettings);
    }
    if (!granted.accessibility) {
        buttons.push_back(QCoreApplication::translate("PermissionQuestion", "Open A&ccessibility Settings"));
        answers.push_back(PermissionAnswer::OpenAccessibilitySettings);
    }
    buttons.push_back(QCoreApplication::translate("PermissionQuestion", "&Start Anyway"));
    answers.push_back(PermissionAnswer::StartAnyway);
    buttons.push_back(QCoreApplication::translate("PermissionQuestion", "&Quit"));
    answers.push_back(PermissionAnswer::Quit);
    return answers[size_t(platform::Choose(text, buttons))];
}
