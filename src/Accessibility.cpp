#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusFrame>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace {

// The status line as a notification, named by its text.
class StatusAccessible : public QAccessibleWidget {
public:
    explicit StatusAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("TStatusLabel"))
        return new StatusAccessible(widget);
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
    return control->window()->rect().contains(
        rect.adjusted(-kOutsideRing, -kOutsideRing, kOutsideRing, kOutsideRing));
}

// Style of the focus frame alone: the frame lies over the focused control
// (and its outside ring), above it, and shows only the ring, so nothing moves
// and the control's own drawing stays as it is. The frame asks for its
// margins without saying which frame asks, so each has a style of its own.
class RingStyle : public QProxyStyle {
public:
    explicit RingStyle(QFocusFrame* ring) : ring_(ring) {}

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

void Announce(QWidget* status)
{
    QAccessibleEvent event(status, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

void ShowFocus(QWidget* window)
{
    auto* ring = new QFocusFrame(window);
    auto* style = new RingStyle(ring);
    style->setParent(ring);
    ring->setStyle(style);
    QObject::connect(qApp, &QApplication::focusChanged, ring, [ring, window](QWidget*, QWidget* now) {
        // Only controls inside this window; none while the window is inactive.
        ring->setWidget(now && now != window && now->window() == window ? now : nullptr);
    });
}

} // namespace a11y
