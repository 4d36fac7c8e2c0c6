#include "Fvncserver.h"

#include "Accessibility.h"
#include "OSXVersion.h"
#include "WindowPlacement.h"
#include "platform/CommandLine.h"
#include "platform/ErrorDialog.h"
#include "ui_Fvncserver.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QValidator>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

#ifndef REPEATER_ADDRESS
#error "REPEATER_ADDRESS must be set by the build"
#endif

namespace {

// Appending a batch costs about as much as appending one line, so lines are
// collected and appended together: once control returns to the event loop,
// or as soon as this many are waiting, which keeps each flush short.
constexpr int kLogBatch = 256;
// The log keeps the newest lines only, so that a server that writes without
// end cannot grow the program without end. Ten thousand lines hold hours of
// an ordinary session; dropping old lines costs time in proportion to the
// lines kept, and at 100,000 lines that stalled the window for 65 to 185 ms.
constexpr int kLogLines = 10000;
// Lines may be long (up to kLineMax bytes each), so the log is bounded by
// its characters as well: 1 Mi characters (2 MiB of text in memory) hold ten
// thousand lines of a hundred characters, or a thousand of the longest.
constexpr int kLogCharacters = 1024 * 1024;
// A batch is appended once it holds this many characters too, which bounds
// the lines waiting whatever their length. Each append scrolls the log and
// lays out the lines then on screen again: with batches of 64 Ki characters
// a server writing no line feed drained a third slower than one writing
// ordinary lines; with 256 Ki as fast, and one append stays near 25 ms.
constexpr int kLogBatchCharacters = 256 * 1024;

const char kLegacyServer[] = "./vnc/OSXvnc-server";   // for 10.0 to 10.6
const char kCurrentServer[] = "./vnc_lion+/OSXvnc-server";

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
    // QIcon picks banner@2x.png on a 2x screen; a plain QPixmap would not.
    Image1->setPixmap(QIcon(QStringLiteral(":/banner.png")).pixmap(Image1->pixmap().size(), devicePixelRatioF()));
    a11y::ShowFocus(this);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    retry_ = new TPendingTry(lbStatus, platform::Guarded([this] { StartAgain(); }), this);

    // Keys are filtered as they are typed; the validator takes the ID out of
    // pasted or dropped text or stops it, so nothing but digits reaches the
    // server's arguments. It also holds the ID to four digits: a length
    // limit on the field would cut " 4321 " to " 432" before it could.
    editID->installEventFilter(this);
    editID->setValidator(new IdValidator(editID));

    connect(btnStartStop, &QPushButton::clicked, this, platform::Guarded([this] { btnStartStopClick(); }));
    connect(cbLogging, &QCheckBox::toggled, this, platform::Guarded([this] { cbLoggingChange(); }));
    connect(Timer1, &QTimer::timeout, this, platform::Guarded([this] { Timer1Timer(); }));
    connect(cbAutoRestart, &QCheckBox::toggled, this, platform::Guarded([this] {
                if (!cbAutoRestart->isChecked() && retry_->Pending()) {
                    ending_ = SessionEnd::RestartOff;
                    Stop();
                }
            }));
    connect(editID, &QLineEdit::textChanged, this, [this] { ShowSessionControls(); });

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
    destroying_ = true;
    retry_->Cancel();
    if (Server)
        Server->Stop();
    KeepPaceWhileActive();
}

void TForm1::Timer1Timer()
{
    Server->Poll();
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
    if (Trying()) {
        Stop();
    } else if (!editID->text().isEmpty()) {
        schedule_.Reset();
        Start();
    }
}

std::string TForm1::GetVNCServerName()
{
    TVersionInfo V;
    OSXVersionInfo2(V);
    if (V.Major != "10")
        return kCurrentServer;
    // The digits may overflow; strtol then saturates, which still means "new".
    return std::strtol(V.Minor.c_str(), nullptr, 10) >= 7 ? kCurrentServer : kLegacyServer;
}

void TForm1::Start()
{
    ClearLog();
    if (!restartWhy_.empty())
        AppendLog("Starting again: " + std::exchange(restartWhy_, {}) + ".");
    AppendLog(GetVNCServerName());
    const std::string server = programDir_ + GetVNCServerName();
    // The server's path goes on its command line in double quotes; a double
    // quote in the folder's path would end them early and the server would
    // get a wrong path or arguments.
    if (!platform::QuotedWordSurvives(server)) {
        std::string folder = programDir_;
        if (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        throw std::runtime_error("Zarn Help cannot start the VNC server from the folder \"" + folder +
                                 "\" because that folder's path contains a double quote (\"). Move Zarn Help to "
                                 "a folder whose path has no double quote, such as Applications, and open it again.");
    }
    if (!CheckPermissions())
        return;
    // While a session runs the ID cannot change, so an automatic restart
    // keeps the ID it started with.
    const std::string desktop = "ID:" + editID->text().toStdString();
    AppendLog(std::string("Repeater ") + REPEATER_ADDRESS + ", port 2011, desktop " + desktop + ".");
    const std::string cmd = "\"" + server + "\"" + " -repeater -connectHost " + REPEATER_ADDRESS +
                            " -rfbnoauth -connectPort 2011 -maxDepth 8 -disableScreenSaver -desktop " + desktop;
    Server->Start(cmd);
    schedule_.Started();
    KeepPaceWhileActive();
    AppendLog("Waiting for VNC client to connect.");
    btnStartStop->setText(QStringLiteral("Stop VNC"));
    SetStatus(QStringLiteral("waiting for client"));
    ShowSessionControls();
}

bool TForm1::Trying() const
{
    return (Server && Server->Active()) || retry_->Pending();
}

void TForm1::Stop()
{
    const bool ran = Server->Active();
    const bool wasTrying = Trying();
    retry_->Cancel();
    // Its unterminated last line may still tell that the viewer left.
    Server->Stop();
    const SessionEnd how = std::exchange(ending_, SessionEnd::StoppedByUser);
    const std::string why = DescribeEnd(how, {Server->EndedByItself(), Server->EndStatus()});
    if (ran)
        AppendLog("Session ended: " + why + ".");
    const std::optional<RestartSchedule::Pause> pause =
        wasTrying && !destroying_ ? schedule_.After(how, cbAutoRestart->isChecked()) : std::nullopt;
    if (pause) {
        TryAgainIn(*pause, why);
        return;
    }
    if (wasTrying && !ran)
        AppendLog("Not starting again: " + why + ".");
    StopTrying();
}

// The new session begins from the event loop, once the old one has
// finished, so that nothing of the old one reaches the new session's log,
// and a launch that fails shows its error once.
void TForm1::TryAgainIn(RestartSchedule::Pause pause, const std::string& why)
{
    restartWhy_ = why;
    retry_->Start(pause);
    KeepPaceWhileActive();
    ShowSessionControls();
    if (pause.count() > 0) {
        const std::string countdown = CountdownText(pause);
        // The status's words, as a sentence, and when on the clock.
        AppendLog("S" + countdown.substr(1) + ", at " + retry_->WallClockTime() + ".");
        SetStatus(QString::fromStdString(countdown));
    }
}

void TForm1::StartAgain()
{
    try {
        Start();
    } catch (...) {
        StopTrying();
        throw;
    }
    // Not started after all (a permission the person went to turn on).
    if (!Server->Active())
        StopTrying();
}

void TForm1::StopTrying()
{
    retry_->Cancel();
    KeepPaceWhileActive();
    btnStartStop->setText(QStringLiteral("Start VNC"));
    SetStatus(QStringLiteral("stopped."));
    ShowSessionControls();
}

// Whatever the session was doing, its link to the repeater is gone.
void TForm1::RestartOnWake()
{
    if (!Trying())
        return;
    ending_ = SessionEnd::SystemWoke;
    Stop();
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

// A line longer than kLineMax comes in pieces; a word that the cut split in
// two is found across the cut too.
bool TForm1::LineSays(const std::string& msg, bool continues, const char* word) const
{
    if (msg.find(word) != std::string::npos)
        return true;
    if (!continues)
        return false;
    // Only what spans the cut: a word wholly before it was found there.
    const size_t length = std::strlen(word);
    const size_t before = std::min(lineEnd_.size(), length - 1);
    const std::string seam = lineEnd_.substr(lineEnd_.size() - before) + msg.substr(0, length - 1);
    return seam.find(word) != std::string::npos;
}

void TForm1::serverLineEvent(TServerProcess* sender, int32_t Event, const std::string& msg)
{
    AppendLog(msg);
    if (Event == seLine) {
        const bool continues = sender && sender->LineContinues();
        const bool disconnected = LineSays(msg, continues, "disconnected");
        const bool connected = !disconnected && LineSays(msg, continues, "Client Connected");
        // What a word that starts here and goes on in the next piece begins with.
        lineEnd_.assign(msg, msg.size() - std::min(msg.size(), kLineEndKept), std::string::npos);
        if (disconnected) {
            // The last words of a server being stopped (its unterminated
            // line) tell why a server that ended did; a stop the person
            // asked for stays theirs.
            if (Server->Active()) {
                ending_ = SessionEnd::ViewerLeft;
                Stop();
            } else if (ending_ == SessionEnd::ServerEnded) {
                ending_ = SessionEnd::ViewerLeft;
            }
        } else if (connected) {
            schedule_.Connected();
            SetStatus(QStringLiteral("connected"));
        }
    } else if (Event == sePipeClosed) {
        ending_ = SessionEnd::ServerEnded;
        Stop();
    }
}

// Without Screen Recording the supporter sees the desktop without a single
// window while the status says "connected"; without Accessibility they can
// watch but not click or type. Both are the program's to ask for, since the
// server is its child. Returns whether the session goes ahead.
bool TForm1::CheckPermissions()
{
    using Permission = platform::SystemServices::Permission;
    const platform::Permissions granted = system_.Granted();
    if (granted.All())
        return true;
    const platform::SystemServices::Places places = system_.WhereToAllow();
    std::vector<std::string> told;
    std::vector<QString> answers;
    std::vector<Permission> panes;
    if (!granted.screenRecording) {
        told.push_back("Zarn Help is not allowed to record the screen, so your supporter would see no windows. "
                       "Turn on Zarn Help in " +
                       places.screenRecording + "; macOS then asks you to quit and reopen Zarn Help.");
        answers.push_back(QStringLiteral("Open Screen &Recording Settings"));
        panes.push_back(Permission::ScreenRecording);
    }
    if (!granted.accessibility) {
        told.push_back("Zarn Help is not allowed to control the mouse and keyboard, so your supporter could only "
                       "watch. Turn on Zarn Help in " +
                       places.accessibility + ".");
        answers.push_back(QStringLiteral("Open A&ccessibility Settings"));
        panes.push_back(Permission::Accessibility);
    }
    std::string line, text;
    for (const std::string& paragraph : told) {
        line += (line.empty() ? "" : " ") + paragraph;
        text += (text.empty() ? "" : "\n\n") + paragraph;
    }
    AppendLog(line);
    // Once the person has chosen to start without it, a later session (an
    // automatic restart, say) does not wait on the same question again.
    if (granted == startedWithout_)
        return true;
    system_.RequestMissing(granted);
    const int start = int(answers.size()), quit = start + 1;
    answers.push_back(QStringLiteral("&Start Anyway"));
    answers.push_back(QStringLiteral("&Quit"));
    const int chosen = platform::Choose(QString::fromStdString(text), answers);
    if (chosen == start) {
        startedWithout_ = granted;
        return true;
    }
    if (chosen == quit) {
        // No server has been started: the window closes and the program ends.
        close();
        return false;
    }
    // The session waits until the person has turned the permission on and
    // presses Start VNC again (for Screen Recording, in a reopened Zarn Help).
    system_.OpenSettings(panes[size_t(chosen)]);
    AppendLog("Not started: press Start VNC once Zarn Help is allowed.");
    return false;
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

// Held from a server's start until it has stopped, however the session
// ends, and while the next try is pending, so that it comes on time. Over
// the same span the window listens for the system waking from sleep.
void TForm1::KeepPaceWhileActive()
{
    const bool active = Trying();
    if (active == activityHeld_)
        return;
    activityHeld_ = active;
    if (active) {
        system_.BeginActivity();
        system_.OnWake(platform::Guarded([this] { RestartOnWake(); }));
    } else {
        system_.EndActivity();
        system_.OnWake({});
    }
}

void TForm1::AppendLog(const std::string& line)
{
    if (pendingLog_.isEmpty())
        QMetaObject::invokeMethod(this, &TForm1::FlushLog, Qt::QueuedConnection);
    // Each message is exactly one line of the log, alone or in a batch. The
    // log breaks lines at a carriage return too (and at a line or paragraph
    // separator or a frame mark), so the lines of a server that ends them with
    // CR LF would gain an empty line after each batch. Final carriage returns
    // are dropped; any other line break inside a message shows as a space.
    QString text = QString::fromUtf8(line.data(), int(line.size()));
    while (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u == u'\r' || u == 0x2028 || u == 0x2029 || u == 0xfdd0 || u == 0xfdd1)
            c = QLatin1Char(' ');
    }
    pendingChars_ += text.size();
    pendingLog_ << text;
    if (pendingLog_.size() >= kLogBatch || pendingChars_ >= kLogBatchCharacters)
        FlushLog();
}

void TForm1::ClearLog()
{
    pendingLog_.clear();
    pendingChars_ = 0;
    Memo1->clear();
}

void TForm1::FlushLog()
{
    if (pendingLog_.isEmpty())
        return;
    Memo1->appendPlainText(pendingLog_.join(QLatin1Char('\n')));
    pendingLog_.clear();
    pendingChars_ = 0;

    // The oldest lines go in one cut per batch. The text box's own limit
    // (maximumBlockCount) drops them one by one, laying each out first, which
    // made a burst of 100,000 lines take three times as long.
    QTextDocument* log = Memo1->document();
    int firstKept = std::max(0, log->blockCount() - kLogLines);
    // characterCount() counts one separator after each line.
    const int excessCharacters = log->characterCount() - kLogCharacters;
    if (excessCharacters > 0) {
        // Whole lines go: the one holding the last character too many, too.
        firstKept = std::max(firstKept, log->findBlock(excessCharacters - 1).blockNumber() + 1);
        firstKept = std::min(firstKept, log->blockCount() - 1);
    }
    if (firstKept > 0) {
        QTextCursor cut(log);
        cut.setPosition(log->findBlockByNumber(firstKept).position(), QTextCursor::KeepAnchor);
        cut.removeSelectedText();
    }
}

void TForm1::SetStatus(const QString& text)
{
    lbStatus->setText(text);
    lbStatus->adjustSize();
    a11y::Announce(lbStatus, system_);
}
