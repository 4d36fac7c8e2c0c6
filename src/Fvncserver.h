#pragma once

#include "PendingTry.h"
#include "RestartSchedule.h"
#include "UServerProcess.h"
#include "platform/SystemServices.h"

#include <QMargins>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace Ui {
class TForm1;
}

// The main window: the ID, the Start/Stop button, the status, the system
// profile and the server's log, and the remote-help session they drive.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // programDir is where the server builds lie: the directory of the running
    // executable, ending in "/".
    // system answers for the system's permissions, power management and
    // screen reader.
    explicit TForm1(std::string programDir, platform::SystemServices& system = platform::ThisSystem(),
                    QWidget* parent = nullptr);
    ~TForm1() override;

    QPushButton* btnStartStop;
    QCheckBox* cbLogging;
    QCheckBox* cbAutoRestart;
    QLineEdit* editID;
    QLabel* Image1;
    QLabel* Label1;
    QLabel* lbStatus;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* MemoSystemProfile;
    QFrame* Panel1;
    QTimer* Timer1;
    int32_t FullHeight = 0;
    std::unique_ptr<TServerProcess> Server;

    void btnStartStopClick();
    void cbLoggingChange();
    void FormCreate();
    void FormDestroy();
    void Timer1Timer();
    void editIDKeyPress(char& Key);
    void serverLineEvent(TServerProcess* sender, int32_t Event, const std::string& msg);

    void Start();
    void Stop();
    // The server build for this system, relative to the program's directory.
    std::string GetVNCServerName();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A server runs, or the next one is due to start.
    bool Trying() const;
    void TryAgainIn(RestartSchedule::Pause pause, const std::string& why);
    void StartAgain();
    void StopTrying();
    void RestartOnWake();
    void ShowSessionControls();
    void AppendLog(const std::string& line);
    bool CheckPermissions();
    void PlaceOnScreen();
    void PlaceOnceFramed();
    void KeepPaceWhileActive();
    void ClearLog();
    void FlushLog();
    bool LineSays(const std::string& msg, bool continues, const char* word) const;
    void SetStatus(const QString& text);

    std::unique_ptr<Ui::TForm1> ui_;
    const std::string programDir_;
    platform::SystemServices& system_;
    // What was granted when the person last chose to start without what
    // was missing, so that an automatic restart does not ask again.
    platform::Permissions startedWithout_;
    // The frame the window was placed with, and whether the window system
    // has yet to tell it.
    QMargins placedWithFrame_;
    bool awaitingFrame_ = true;
    bool activityHeld_ = false;
    // Set once the window is going away: no restart may outlive it.
    bool destroying_ = false;
    // Why the session under way is ending, told before it is stopped.
    SessionEnd ending_ = SessionEnd::StoppedByUser;
    RestartSchedule schedule_;
    // The next try while one is pending, and why the session starts again
    // (the first line of its log).
    TPendingTry* retry_;
    std::string restartWhy_;
    // Log lines on their way to Memo1, which takes them in batches, and
    // their characters.
    QStringList pendingLog_;
    int pendingChars_ = 0;
    // The end of the server's last line, as long as the longest word looked
    // for less one, for words that a line's cut splits.
    static constexpr size_t kLineEndKept = sizeof "Client Connected" - 2;
    std::string lineEnd_;
};
