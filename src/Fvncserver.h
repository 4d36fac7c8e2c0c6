#pragma once

#include "UServerProcess.h"
#include "platform/SystemServices.h"
#include "session/Session.h"

#include <QMargins>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TLogView;
class TIdField;
class TNotifier;
class TStatusItem;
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
// profile and the server's log. It hands what the person asks for to the
// session and shows what the session tells.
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
    // The ID field's sign: why it did not take what was typed, pasted or
    // dropped, or that it needs an ID.
    QLabel* lbIdHint;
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
    // The session's item in the menu bar or tray.
    TStatusItem* StatusItem() const { return statusItem_.get(); }
    // A line of another part of the program for the log, written now and
    // again at the top of every session's log.
    void KeepNote(const std::string& line);

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool Trying() const;
    // What the session tells, in the controls.
    void ShowState(TSession::State state, int secondsLeft);
    void ShowSessionControls();
    void FollowSessionOutside();
    void FollowTheNetwork();
    void FitToTexts();
    void PlaceControls();
    void PlaceOnScreen();
    void PlaceOnceFramed();
    // announce: false for a change the screen reader need not speak.
    void SetStatus(const QString& text, bool announce = true);

    // The least the log shows when unfolded: a few lines.
    static constexpr int kLeastLogHeight = 64;

    std::unique_ptr<Ui::TForm1> ui_;
    // The upper panel's controls where their texts fit, left to right; a
    // language written right to left has them mirrored.
    std::vector<std::pair<QWidget*, QRect>> fitted_;
    const std::string programDir_;
    platform::SystemServices& system_;
    // The frame the window was placed with, and whether the window system
    // has yet to tell it.
    QMargins placedWithFrame_;
    bool awaitingFrame_ = true;
    // Memo1's lines, on their way and shown; owned by Memo1.
    TLogView* log_ = nullptr;
    TIdField* idField_ = nullptr;
    // The window's height when the log was last shown in a window that was
    // neither maximized nor full screen.
    int unfoldedHeight_ = 0;
    // Goes before Server, which it drives.
    std::unique_ptr<TSession> session_;
    // The session outside the window: its status item and its notices. They
    // go before the session they follow.
    std::unique_ptr<TStatusItem> statusItem_;
    std::unique_ptr<TNotifier> notifier_;
    bool followingNetwork_ = false;
};
