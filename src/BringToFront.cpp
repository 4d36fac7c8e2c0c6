#include "BringToFront.h"

#include "platform/SystemServices.h"

#include <QGuiApplication>
#include <QWidget>

void BringToFront(QWidget* window, platform::SystemServices& system)
{
    system.ActivateProgram();
    // Minimized no more, as it was otherwise (maximized, say).
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

void BringBackOnReopen(QWidget* window, platform::SystemServices& system)
{
    // Qt tells of every click on the Dock icon as the application becoming
    // active, even when it is already; a program activated otherwise (the
    // application switcher, say) shows its one window too.
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, window,
                     [window, &system](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive && window->isMinimized())
                             BringToFront(window, system);
                     });
}
