#include "Accessibility.h"

#include "platform/SystemServices.h"

#include <QAccessible>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif
#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusFrame>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QValidator>

#include <algorithm>
#include <cmath>

namespace {

// The status line as a notification, named by its text.
class TStatusAccessible : public QAccessibleWidget {
public:
    explicit TStatusAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// A single-line edit as screen readers read and change it. Qt's own (6.4)
// never returns when asked for the word or sentence at the end of the text,
// where the caret stands after typing, and freezes the window; it takes text
// set through the accessibility bus without the edit's validator; and it
// answers an empty attribute run at every offset, from which a screen reader
// that reads a line run by run takes the text to end before its last
// character.
class TLineEditAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit TLineEditAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? edit()->text() : QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value)
            SetIfValid(text);
        else
            QAccessibleWidget::setText(t, text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !edit()->isReadOnly();
        state.readOnly = edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // Text.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    // The edit has no attributes of its own: all of its text is one run.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    QRect characterRect(int offset) const override
    {
        // The edit tells which offset a point falls on; the first column
        // that falls on `offset` is where its character begins.
        const int middle = edit()->height() / 2;
        int x = 0;
        while (x < edit()->width() && edit()->cursorPositionAt(QPoint(x, middle)) < offset)
            ++x;
        const QString text = edit()->text();
        const int width = offset < text.size() ? edit()->fontMetrics().horizontalAdvance(text.at(offset)) : 1;
        const QRect local(x, 0, width, edit()->height());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    int offsetAtPoint(const QPoint& point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = edit()->selectionEnd();
        }
    }
    QString text(int start, int end) const override { return edit()->text().mid(start, end - start); }
    int characterCount() const override { return int(edit()->text().size()); }
    void removeSelection(int) override { edit()->deselect(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    void setSelection(int, int start, int end) override { edit()->setSelection(start, end - start); }
    void scrollToSubstring(int, int) override {}
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        // At the end of the text the word or sentence is the one that ends
        // there, as the line is.
        const int count = characterCount();
        if (offset == count && count > 0 &&
            (boundary == QAccessible::WordBoundary || boundary == QAccessible::SentenceBoundary))
            offset = count - 1;
        return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
    }

    // Editable text: the rules of text pasted into the edit, whose validator
    // may also take the ID out of what it is given.
    void deleteText(int start, int end) override { SetIfValid(edit()->text().remove(start, end - start)); }
    void insertText(int offset, const QString& text) override { SetIfValid(edit()->text().insert(offset, text)); }
    void replaceText(int start, int end, const QString& text) override
    {
        SetIfValid(edit()->text().replace(start, end - start, text));
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    void SetIfValid(QString text)
    {
        // Read-only for the person is read-only for their screen reader too.
        if (edit()->isReadOnly())
            return;
        int position = int(text.size());
        const QValidator* validator = edit()->validator();
        if (text.size() <= edit()->maxLength() &&
            (!validator || validator->validate(text, position) == QValidator::Acceptable))
            edit()->setText(text);
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("TStatusLabel"))
        return new TStatusAccessible(widget);
    if (className == QLatin1String("QLineEdit"))
        return new TLineEditAccessible(widget);
    if (className == QLatin1String("TPanel"))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    // Qt presents a top-level plain QWidget as a filler, and screen readers
    // then find no window that could be active.
    if (className == QLatin1String("QWidget") && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

// Relative luminance and contrast ratio as the usual contrast guidelines
// define them.
double Luminance(const QColor& color)
{
    auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The theme's highlight colour, moved towards the text colour until it
// stands out at least 4.5:1 from the window and the text boxes, and 3:1 from
// the controls' frame lines (which the common styles draw in the window
// colour darkened by 40 %), since the ring covers them.
QColor RingColor(const QPalette& palette)
{
    const QColor from = palette.color(QPalette::Highlight);
    const QColor to = palette.color(QPalette::WindowText);
    const QColor window = palette.color(QPalette::Window);
    QColor color = from;
    for (int step = 1; step <= 10; ++step) {
        if (Contrast(color, window) >= 4.5 && Contrast(color, palette.color(QPalette::Base)) >= 4.5 &&
            Contrast(color, window.lightness() > 127 ? window.darker(140) : window.lighter(140)) >= 3.0)
            break;
        const double t = step / 10.0;
        color = QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                                 float(from.greenF() + (to.greenF() - from.greenF()) * t),
                                 float(from.blueF() + (to.blueF() - from.blueF()) * t));
    }
    return color;
}

// The ring lies just outside the focused control, two pixels wide, where the
// window has room for it: there it covers nothing of the control, not even
// the default button's frame. Controls along the window's edge get it on
// their own edge instead, three pixels wide (their frame line and margin).
constexpr int kOutsideRing = 2;
constexpr int kInsideRing = 3;

bool RingOutside(const QFocusFrame* ring)
{
    const QWidget* control = ring->widget();
    if (!control)
        return false;
    const QRect rect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
    return control->window()->rect().contains(rect.adjusted(-kOutsideRing, -kOutsideRing, kOutsideRing, kOutsideRing));
}

// Style of the focus frame alone: the frame lies over the focused control
// (and its outside ring), above it, and shows only the ring, so nothing moves
// and the control's own drawing stays as it is. The frame asks for its
// margins without saying which frame asks, so each has a style of its own.
class TRingStyle : public QProxyStyle {
public:
    explicit TRingStyle(QFocusFrame* ring) : ring_(ring) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
            return RingOutside(ring_) ? kOutsideRing : 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_FocusFrame_AboveWidget)
            return 1;
        if (hint == SH_FocusFrame_Mask) {
            if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData); mask && option) {
                const int width = RingOutside(ring_) ? kOutsideRing : kInsideRing;
                const QRect outer = option->rect;
                mask->region = QRegion(outer) - QRegion(outer.adjusted(width, width, -width, -width));
            }
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_FocusFrame) {
            painter->fillRect(option->rect, RingColor(option->palette));
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    const QFocusFrame* ring_;
};

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
constexpr bool kQtAnnounces = true;
// A status change is news the person waits for: it interrupts.
void PostQtAnnouncement(QObject* source, const QString& text)
{
    QAccessibleAnnouncementEvent event(source, text);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&event);
}
#else
constexpr bool kQtAnnounces = false;
void PostQtAnnouncement(QObject*, const QString&) {}
#endif

#ifdef Q_OS_MACOS
constexpr bool kApple = true;
#else
constexpr bool kApple = false;
#endif

} // namespace

namespace a11y {

void Install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(Factory);
}

AnnouncementWay WayToAnnounce(bool qtAnnounces, bool apple)
{
    if (qtAnnounces)
        return AnnouncementWay::QtAnnouncement;
    return apple ? AnnouncementWay::SystemAnnouncement : AnnouncementWay::NotificationShown;
}

namespace {
std::function<void(const QString&)> announcedForTesting;
}

void OnAnnounceForTesting(std::function<void(const QString&)> heard)
{
    announcedForTesting = std::move(heard);
}

void Announce(QLabel* status, platform::SystemServices& system, bool justShown)
{
    if (announcedForTesting)
        announcedForTesting(status->text());
    switch (WayToAnnounce(kQtAnnounces, kApple)) {
    case AnnouncementWay::QtAnnouncement:
        PostQtAnnouncement(status, status->text());
        break;
    case AnnouncementWay::SystemAnnouncement:
        system.Announce(status->text().toStdString());
        break;
    case AnnouncementWay::NotificationShown: {
        if (justShown)
            break;
        QAccessibleEvent event(status, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&event);
        break;
    }
    }
}

void ShowFocus(QWidget* window)
{
    auto* ring = new QFocusFrame(window);
    auto* style = new TRingStyle(ring);
    style->setParent(ring);
    ring->setStyle(style);
    QObject::connect(qApp, &QApplication::focusChanged, ring, [ring, window](QWidget*, QWidget* now) {
        // Only controls inside this window; none while the window is inactive.
        ring->setWidget(now && now != window && now->window() == window ? now : nullptr);
    });
}

} // namespace a11y
