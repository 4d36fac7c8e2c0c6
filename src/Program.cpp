#include "Program.h"

#include "BringToFront.h"
#include "Fvncserver.h"
#include "NetworkWatchLoader.h"
#include "OSXVersion.h"
#include "SingleInstance.h"
#include "Translations.h"
#include "platform/ChildGuard.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QFile>
#include <QLocale>

int RunProgram(int argc, char* argv[], platform::SystemServices& system)
{
    // One Zarn Help per person: a later start brings the first one's window
    // to the front and ends. The lock is held until the program ends.
    TInstanceLock lock;
    system.YieldActivationToRunningCopy();
    if (!lock.TakeOrAskTheHolder())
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
    // window shows. Only the lock's holder listens: another would take its
    // socket's path.
    TSingleInstance instance;
    TForm1* window = nullptr;
    if (lock.Checked()) {
        instance.Listen([&window, &system] {
            if (window)
                BringToFront(window, system);
        });
    }

    // The server builds lie beside the executable as the system reports it,
    // never relative to the working directory; so does the server's guard.
    const std::string programDir = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString() + "/";
    platform::SetGuardProgram(programDir + platform::kGuardProgramName);
    networkwatch::SetModule(networkwatch::ModuleIn(programDir));
    TForm1 Form1(programDir, system);
    platform::OnTerminationSignal(&app, [&Form1] {
        Form1.close();
        QCoreApplication::quit();
    });
    if (!lock.Checked()) {
        // For support: why two may be running.
        Form1.KeepNote(TInstanceLock::kUncheckedNote);
    }
    window = &Form1;
    Form1.show();
    return app.exec();
}
