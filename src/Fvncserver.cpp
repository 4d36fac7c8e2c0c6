#include "Fvncserver.h"

#include "Accessibility.h"
#include "BringToFront.h"
#include "LogView.h"
#include "Notifier.h"
#include "OSXVersion.h"
#include "StatusItem.h"
#include "WindowPlacement.h"
#include "platform/ErrorDialog.h"
#include "ui_Fvncserver.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QValidator>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

// The window's designed place on the screen.
constexpr QPoint kDesignedPlace(310, 228);

// The ID: up to four digits. Typed keys are filtered before they get here;
// what else reaches the field (pasted or dropped text, an input method, a
// screen reader) is taken as meant when it is such an ID with blanks around
// or between its digits, or after an "ID" label: " 4321 ", "ID: 4321",
// "43 21". The field then holds the digits alone. Anything else (more digits,
// other characters between or around them, a label alone) changes nothing.
class IdValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        if (input.isEmpty())
            return Acceptable;
        // \s with Unicode properties: the non-breaking spaces of mail and web
        // pages are blanks too. [0-9] stays ASCII: digits of other scripts
        // are no ID.
        static const QRegularExpression id(QStringLiteral("^\\s*(?:ID\\s*:?\\s*)?([0-9](?:\\s*[0-9]){0,3})\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::UseUnicodePropertiesOption);
        const QRegularExpressionMatch match = id.match(input);
        if (!match.hasMatch())
            return Invalid;
        // The caret stays after the same digits.
        QString digits;
        int caret = 0;
        for (int i = match.capturedStart(1); i < match.capturedEnd(1); ++i) {
            if (input[i].isSpace())
                continue;
            digits += input[i];
            if (i < pos)
                caret = int(digits.size());
        }
        input = digits;
        pos = caret;
        return Acceptable;
    }
};

} // namespace

TForm1::TForm1(std::string programDir, platform::SystemServices& system, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()), programDir_(std::move(programDir)), system_(system)
{
    a11y::Install();
    ui_->setupUi(this);
    btnStartStop = ui_->btnStartStop;
    cbLogging = ui_->cbLogging;
    cbAutoRestart = ui_->cbAutoRestart;
    editID = ui_->editID;
    Image1 = ui_->Image1;
    Label1 = ui_->Label1;
    lbStatus = ui_->lbStatus;
    Memo1 = ui_->Memo1;
    MemoSystemProfile = ui_->MemoSystemProfile;
    Panel1 = ui_->Panel1;
    // A read-only log has nothing to undo; keeping what it drops for undo
    // would also keep that text in memory.
    Memo1->setUndoRedoEnabled(false);
    log_ = new LogView(Memo1, [this] { return Server && (Server->Writing() || Server->MoreWaiting()); });
    // QIcon picks banner@2x.png on a 2x screen; a plain QPixmap would not.
    Image1->setPixmap(QIcon(QStringLiteral(":/banner.png")).pixmap(Image1->pixmap().size(), devicePixelRatioF()));
    a11y::ShowFocus(this);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);

    // Keys are filtered as they are typed; the validator takes the ID out of
    // pasted or dropped text or stops it, so nothing but digits reaches the
    // server's arguments. It also holds the ID to four digits: a length
    // limit on the field would cut " 4321 " to " 432" before it could.
    editID->installEventFilter(this);
    editID->setValidator(new IdValidator(editID));

    connect(btnStartStop, &QPushButton::clicked, this, platform::Guarded([this] { btnStartStopClick(); }));
    connect(cbLogging, &QCheckBox::toggled, this, platform::Guarded([this] { cbLoggingChange(); }));
    connect(Timer1, &QTimer::timeout, this, platform::Guarded([this] { Timer1Timer(); }));
    connect(cbAutoRestart, &QCheckBox::toggled, this,
            platform::Guarded([this] { session_->SetAutoRestart(cbAutoRestart->isChecked()); }));
    connect(editID, &QLineEdit::textChanged, this, [this] { ShowSessionControls(); });
    pollSoon_ = new QTimer(this);
    pollSoon_->setSingleShot(true);
    pollSoon_->setInterval(0);
    connect(pollSoon_, &QTimer::timeout, this, platform::Guarded([this] { PollSoonTimer(); }));

    platform::SetCancelCleanup([this] { FormDestroy(); });
    platform::Guarded([this] { FormCreate(); })();
    PlaceOnScreen();
    ShowSessionControls();
    Timer1->start();
}

TForm1::~TForm1()
{
    platform::SetCancelCleanup(nullptr);
    FormDestroy();
}

void TForm1::FormCreate()
{
    Server = std::make_unique<TServerProcess>();
    session_ = std::make_unique<TSession>(*Server, programDir_, system_);
    session_->SetAutoRestart(cbAutoRestart->isChecked());
    session_->AskAboutPermissions = [this](const platform::Permissions& granted) {
        return AskAboutPermissions(granted);
    };
    connect(session_.get(), &TSession::StateChanged, this, &TForm1::ShowState);
    connect(session_.get(), &TSession::CountdownChanged, this, [this](int secondsLeft) {
        // Not spoken: the screen reader heard the pause begin.
        SetStatus(QString::fromStdString(CountdownText(std::chrono::seconds(secondsLeft))), false);
    });
    connect(session_.get(), &TSession::LogCleared, this, [this] { log_->Clear(); });
    connect(session_.get(), &TSession::Logged, this,
            [this](const std::string& line, bool endsLine) { log_->Append(line, endsLine); });
    connect(session_.get(), &TSession::ServerChanged, this, [this] { FollowOutput(true); });
    FollowSessionOutside();
    FullHeight = height();
    resize(width(), Panel1->height());
    Server->OnServerEvent = [this](TServerProcess* sender, int32_t Event, const std::string& msg) {
        serverLineEvent(sender, Event, msg);
    };
    std::vector<std::string> lines;
    SystemProfiler(lines);
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    if (!text.empty()) {
        text.pop_back();
        MemoSystemProfile->appendPlainText(QString::fromUtf8(text.data(), int(text.size())));
    }
}

void TForm1::FormDestroy()
{
    if (session_)
        session_->Close();
}

void TForm1::Timer1Timer()
{
    // A poll is on its way already.
    if (pollSoon_->isActive())
        return;
    Server->Poll();
    FollowOutput(false);
}

void TForm1::cbLoggingChange()
{
    resize(width(), cbLogging->isChecked() ? FullHeight : Panel1->height());
}

void TForm1::editIDKeyPress(char& Key)
{
    // Only printable characters that are not digits are dropped. Control
    // characters edit: Delete carries 127 on X11, and Backspace does on some
    // systems.
    const unsigned char key = static_cast<unsigned char>(Key);
    const bool control = key < 32 || key == 127;
    if (!control && !(key >= '0' && key <= '9'))
        Key = 0;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editID && event->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const QString text = keyEvent->text();
        // Shortcuts such as paste may carry their letter as text on some
        // systems; they are no typing, and the validator checks what they insert.
        const bool shortcut = keyEvent->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        if (!text.isEmpty() && !shortcut) {
            // Anything beyond ASCII is no digit and no control key.
            char key = text.size() == 1 && text[0].unicode() < 128 ? char(text[0].unicode()) : '?';
            editIDKeyPress(key);
            if (key == 0)
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // Return anywhere in the window presses the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnStartStop->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm1::showEvent(QShowEvent* event)
{
    PlaceOnceFramed();
    QWidget::showEvent(event);
}

void TForm1::moveEvent(QMoveEvent* event)
{
    PlaceOnceFramed();
    QWidget::moveEvent(event);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    // The panel keeps its height at the top, the profile sits at the panel's
    // bottom, and the log takes whatever is left below.
    const int panelHeight = Panel1->height();
    Panel1->setGeometry(0, 0, width(), panelHeight);
    const QRect profile = MemoSystemProfile->geometry();
    MemoSystemProfile->setGeometry(profile.x(), panelHeight - 1 - profile.height(), width() - 2 * profile.x(),
                                   profile.height());
    Memo1->setGeometry(0, panelHeight, width(), std::max(0, height() - panelHeight));
    // Folded away, the log is no Tab stop: the focus would vanish into it.
    Memo1->setVisible(height() > panelHeight);
    QWidget::resizeEvent(event);
}

void TForm1::btnStartStopClick()
{
    if (Trying())
        Stop();
    else if (!editID->text().isEmpty())
        Start();
}

std::string TForm1::GetVNCServerName()
{
    return TSession::ServerName();
}

void TForm1::Start()
{
    session_->Start(editID->text().toStdString());
}

void TForm1::Stop()
{
    session_->Stop();
}

bool TForm1::Trying() const
{
    return session_ && session_->Trying();
}

void TForm1::ShowState(TSession::State state, int secondsLeft)
{
    btnStartStop->setText(Trying() ? QStringLiteral("Stop VNC") : QStringLiteral("Start VNC"));
    switch (state) {
    case TSession::State::Idle:
        SetStatus(QString());
        break;
    case TSession::State::Waiting:
        SetStatus(QStringLiteral("waiting for client"));
        break;
    case TSession::State::Connected:
        SetStatus(QStringLiteral("connected"));
        break;
    case TSession::State::StartingAgain:
        SetStatus(QString::fromStdString(CountdownText(std::chrono::seconds(secondsLeft))));
        break;
    case TSession::State::Stopped:
        SetStatus(QStringLiteral("stopped."));
        break;
    }
    ShowSessionControls();
}

// While a session runs or a try is pending, the ID shown is the ID in use:
// it can be read and copied but not changed. Without an ID there is nothing
// to start.
void TForm1::ShowSessionControls()
{
    const bool trying = Trying();
    editID->setReadOnly(trying);
    const bool noId = !trying && editID->text().isEmpty();
    btnStartStop->setEnabled(!noId);
    const QString hint = noId ? QStringLiteral("Type the ID your supporter gave you first.") : QString();
    btnStartStop->setAccessibleDescription(hint);
    btnStartStop->setToolTip(hint);
}

// For a window that is covered or minimized: the session's status item in
// the menu bar or tray, and notices when the supporter comes and goes. Their
// "Stop VNC" does what the window's button does while a session runs.
void TForm1::FollowSessionOutside()
{
    statusItem_ = std::make_unique<TStatusItem>(*session_);
    notifier_ = std::make_unique<TNotifier>(*session_, system_, [this] { return isActiveWindow() && !isMinimized(); });
    const auto stop = platform::Guarded([this] {
        if (Trying())
            Stop();
    });
    connect(statusItem_.get(), &TStatusItem::StopAsked, this, stop);
    connect(notifier_.get(), &TNotifier::StopAsked, this, stop);
    connect(statusItem_.get(), &TStatusItem::ShowAsked, this, [this] { BringToFront(this); });
    connect(notifier_.get(), &TNotifier::OpenAsked, this, [this] { BringToFront(this); });
    connect(notifier_.get(), &TNotifier::Logged, this, [this](const std::string& line) { log_->Append(line, true); });
    BringBackOnReopen(this);
}

void TForm1::serverLineEvent(TServerProcess* sender, int32_t Event, const std::string& msg)
{
    session_->ServerEvent(sender, Event, msg);
}

// The person decides whether a session starts without a permission it needs.
TSession::PermissionAnswer TForm1::AskAboutPermissions(const platform::Permissions& granted)
{
    using Answer = TSession::PermissionAnswer;
    std::string text;
    for (const std::string& paragraph : TSession::WhyPermissionsAreNeeded(granted, system_.WhereToAllow()))
        text += (text.empty() ? "" : "\n\n") + paragraph;
    std::vector<QString> buttons;
    std::vector<Answer> answers;
    if (!granted.screenRecording) {
        buttons.push_back(QStringLiteral("Open Screen &Recording Settings"));
        answers.push_back(Answer::OpenScreenRecordingSettings);
    }
    if (!granted.accessibility) {
        buttons.push_back(QStringLiteral("Open A&ccessibility Settings"));
        answers.push_back(Answer::OpenAccessibilitySettings);
    }
    buttons.push_back(QStringLiteral("&Start Anyway"));
    answers.push_back(Answer::StartAnyway);
    buttons.push_back(QStringLiteral("&Quit"));
    answers.push_back(Answer::Quit);
    const Answer chosen = answers[size_t(platform::Choose(QString::fromStdString(text), buttons))];
    // No server has been started: the window closes and the program ends.
    if (chosen == Answer::Quit)
        close();
    return chosen;
}

// The designed place, unless the window, log shown and frame included, would
// not fit on the screen there.
void TForm1::PlaceOnScreen()
{
    QScreen* screen = QGuiApplication::screenAt(kDesignedPlace);
    if (!screen)
        screen = this->screen();
    // The frame is known once the window is on the screen; before that, on
    // some systems, it counts as none.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize whole(width() + frame.left() + frame.right(), FullHeight + frame.top() + frame.bottom());
    move(PlaceWindow(QRect(kDesignedPlace, whole), screen->availableGeometry()));
    placedWithFrame_ = frame;
}

// The window is placed again, once, as soon as the window system tells its
// frame: some (macOS) as the window is about to be shown, others (X11) only
// after the window manager has framed it, by its first move.
void TForm1::PlaceOnceFramed()
{
    if (!awaitingFrame_ || !windowHandle())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    awaitingFrame_ = false;
    if (frame != placedWithFrame_)
        PlaceOnScreen();
}

// A server may write faster than a poll every tick reads; it would then wait
// on a full pipe, and with it the desktop it serves. So besides every tick
// the window polls as soon as output comes, and again at once while a poll
// had to leave output for lack of time. Each such poll waits behind what the
// event loop has to do meanwhile (input, painting), so the window stays quick
// to answer. started: the supervisor may have started or stopped a child.
void TForm1::FollowOutput(bool started)
{
    const int fd = Server ? Server->OutputFd() : -1;
    if (outputWatch_ && (started || outputWatch_->socket() != fd)) {
        // Before anything else happens to the descriptor.
        outputWatch_->setEnabled(false);
        outputWatch_->deleteLater();
        outputWatch_ = nullptr;
    }
    if (!outputWatch_ && fd >= 0) {
        outputWatch_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(outputWatch_, &QSocketNotifier::activated, this, &TForm1::PollSoon);
    }
    if (Server && Server->MoreWaiting())
        PollSoon();
}

// The next poll, at the next turn of the event loop: a timer of no interval
// runs once nothing else waits, input and painting included.
void TForm1::PollSoon()
{
    if (!pollSoon_->isActive())
        pollSoon_->start();
}

// A turn of the event loop either updates the log or reads, so that it stays
// short.
void TForm1::PollSoonTimer()
{
    if (log_->DueWithin(kPollBudget)) {
        log_->Flush();
        PollSoon();
        return;
    }
    Timer1Timer();
}

void TForm1::SetStatus(const QString& text, bool announce)
{
    lbStatus->setText(text);
    lbStatus->adjustSize();
    if (announce)
        a11y::Announce(lbStatus, system_);
}
