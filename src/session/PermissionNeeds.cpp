/*
 * Builds the explanations of missing permissions, translated for the person or in the source
 * English for the log. Each sentence names where in the settings the permission is turned on. That
 * path is translated name by name and is wrapped in Unicode isolates when the sentence reads right
 * to left.
 */
#include "session/PermissionNeeds.h"

#include <QCoreApplication>

namespace {

// The settings' names as macOS shows them, in the person's language; a path
// is names joined by " > ".
const char* const kSettingsNames[] = {
    QT_TRANSLATE_NOOP("macOS", "System Settings"),
    QT_TRANSLATE_NOOP("macOS", "System Preferences"),
    QT_TRANSLATE_NOOP("macOS", "Privacy & Security"),
    QT_TRANSLATE_NOOP("macOS", "Security & Privacy"),
    QT_TRANSLATE_NOOP("macOS", "Privacy"),
    QT_TRANSLATE_NOOP("macOS", "Screen Recording"),
    QT_TRANSLATE_NOOP("macOS", "Screen & System Audio Recording"),
    QT_TRANSLATE_NOOP("macOS", "Accessibility"),
};

QString SettingsPlace(const std::string& path, Audience audience)
{
    // Names not in the list stay as they came, and for the log none is translated. Example:
    // "System Settings > Privacy & Security > Accessibility" is split into three names, and each
    // is looked up on its own.
    QStringList names = QString::fromStdString(path).split(QStringLiteral(" > "));
    if (audience == Audience::Person)
        for (QString& name : names)
            for (const char* known : kSettingsNames)
                if (name == QLatin1String(known))
                    name = QCoreApplication::translate("macOS", known);
    return names.join(QStringLiteral(" > "));
}

// A sentence written right to left takes the place as one piece that keeps
// its own direction (a name left in English, the arrows between names), as
// the isolates around it say.
QString FilledIn(const QString& sentence, const QString& place)
{
    // U+2068 and U+2069 are the first-strong isolate and its closing mark; the place fills the
    // sentence's %1.
    return sentence.arg(sentence.isRightToLeft() ? QChar(0x2068) + place + QChar(0x2069) : place);
}

QString Said(const char* text, Audience audience)
{
    // The marked strings are the English source text, which is what the log gets.
    return audience == Audience::Person ? QCoreApplication::translate("PermissionQuestion", text)
                                        : QString::fromUtf8(text);
}

} // namespace

QStringList WhyPermissionsAreNeeded(const platform::Permissions& granted,
                                    const platform::SystemServices::Places& places, Audience audience)
{
    QStringList told;
    // Screen Recording comes first, then Accessibility; with both granted, the list is empty.
    if (!granted.screenRecording)
        told << FilledIn(Said(QT_TRANSLATE_NOOP("PermissionQuestion",
                                                "Zarn Help is not allowed to record the screen, so your supporter "
                                                "would see no windows. Turn on Zarn Help in %1; macOS then asks you "
                                                "to quit and reopen Zarn Help."),
                              audience),
                         SettingsPlace(places.screenRecording, audience));
    if (!granted.accessibility)
        told << FilledIn(Said(QT_TRANSLATE_NOOP("PermissionQuestion",
                                                "Zarn Help is not allowed to control the mouse and keyboard, so your "
                                                "supporter could only watch. Turn on Zarn Help in %1."),
                              audience),
                         SettingsPlace(places.accessibility, audience));
    return told;
}
