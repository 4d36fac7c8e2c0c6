#include "BringToFront.h"

#include <QGuiApplication>
#include <QWidget>

void BringToFront(QWidget* window)
{
    // Minimized no more, as it was otherwise (maximized, say).
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

void BringBackOnReopen(QWidget* window)
{
    // Qt tells of every click on the Dock icon as the application becoming
    // active, even when it is already; a program activated otherwise (the
    // application switcher, say) shows its one window too.
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, window, [window](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && window->isMinimized())
            BringToFront(window);
    });
}
