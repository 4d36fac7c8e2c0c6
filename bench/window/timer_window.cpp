#include "bare_window.h"

#include <QTimer>
#include <QWidget>

// The main window's poll: a 100 ms timer for the window's whole life.
void Furnish(QWidget& window)
{
    auto* timer = new QTimer(&window);
    timer->setInterval(100);
    QObject::connect(timer, &QTimer::timeout, &window, [] {});
    timer->start();
}
