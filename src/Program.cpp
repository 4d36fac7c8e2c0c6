#include "Program.h"

#include "BringToFront.h"
#include "Fvncserver.h"
#include "OSXVersion.h"
#include "SingleInstance.h"
#include "Translations.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QFile>
#include <QLocale>

int RunProgram(int argc, char* argv[], platform::SystemServices& system)
{
    // One Zarn Help per person: a later start brings the first one's window
    // to the front and ends.
    system.YieldActivationToRunningCopy();
    if (TSingleInstance().AskRunningToShow())
        return 0;
    // The profile fills its box before the window is shown; the profiler
    // runs meanwhile, while the application and its window are built.
    StartSystemProfiler();
    QApplication app(argc, argv);
    // The application's title: the caption of its error dialogs.
    QApplication::setApplicationName(QStringLiteral("Zarn Help"));
    // The first of the person's languages that the program speaks, else
    // English; before the window is built, which is laid out for it.
    i18n::Install(i18n::Choose(QLocale::system().uiLanguages()));

    // Listening before the window is built, which may wait for the profile,
    // so that a start meanwhile finds this one; it is answered once the
    // window shows.
    TSingleInstance instance;
    TForm1* window = nullptr;
    instance.Listen([&window, &system] {
        if (window)
            BringToFront(window, system);
    });

    // The server builds lie beside the executable as the system reports it,
    // never relative to the working directory.
    TForm1 Form1(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString() + "/", system);
    platform::OnTerminationSignal(&app, [&Form1] {
        Form1.close();
        QCoreApplication::quit();
    });
    window = &Form1;
    Form1.show();
    return app.exec();
}
