#pragma once

// What the window tells assistive technology beyond what Qt derives from the
// widgets themselves, and the focus ring keyboard users follow.

#include <QFrame>
#include <QLabel>

#include <functional>

namespace platform {
class SystemServices;
}

// A panel that groups controls. A bare QFrame is presented to screen readers
// as a frame, i.e. a window of its own, and a screen reader then ignores the
// focus moving inside it; this one is a plain panel.
class TPanel : public QFrame {
    Q_OBJECT

public:
    using QFrame::QFrame;
};

// A status line whose changes a screen reader speaks wherever the focus is:
// it is presented as a notification, and a11y::Announce tells that it has
// something new to say. Screen readers ignore changes of ordinary labels
// that do not have the focus.
class TStatusLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;
};

namespace a11y {

// Once per application, before the first window is built: the accessible
// roles of the top-level window (a window rather than a filler), of TPanel and
// of TStatusLabel. Accessible objects are created as soon as a widget exists,
// before its object name is set, so they are told apart by class.
void Install();

// How a status change reaches the screen reader.
enum class AnnouncementWay {
    QtAnnouncement,     // Qt's own announcement event (Qt 6.8 and later)
    SystemAnnouncement, // the system's announcement request (macOS, older Qt)
    NotificationShown,  // the notification's show event (the desktop's bus)
};
// Qt's announcement wherever Qt has one. Without it, Qt's macOS bridge passes
// nothing of a notification on to VoiceOver, so macOS is asked directly;
// elsewhere screen readers speak a notification when it is shown.
AnnouncementWay WayToAnnounce(bool qtAnnounces, bool apple);

// Has screen readers speak the status's current text. justShown: the status
// has just been shown, which a screen reader that speaks a notification as it
// is shown has heard already.
void Announce(QLabel* status, platform::SystemServices& system, bool justShown = false);
// Tests only: called with each text Announce has spoken, whichever way;
// empty to stop.
void OnAnnounceForTesting(std::function<void(const QString&)> heard);

// Draws a ring over whichever control in window has the keyboard focus,
// clearly darker than the control's unfocused look, the default button
// included (it wears its default frame with or without the focus).
void ShowFocus(QWidget* window);

} // namespace a11y
