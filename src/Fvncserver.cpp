#include "Fvncserver.h"

#include "Accessibility.h"
#include "Artwork.h"
#include "BringToFront.h"
#include "IdField.h"
#include "LogView.h"
#include "NetworkWatchLoader.h"
#include "Notifier.h"
#include "OSXVersion.h"
#include "PermissionQuestion.h"
#include "StatusItem.h"
#include "StatusWords.h"
#include "TextFit.h"
#include "WindowPlacement.h"
#include "platform/ErrorDialog.h"
#include "ui_Fvncserver.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// The window's designed place on the screen.
constexpr QPoint kDesignedPlace(310, 228);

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
    log_ = new TLogView(Memo1, [this] { return Server && (Server->Writing() || Server->MoreWaiting()); });
    // banner@2x.png on a 2x screen.
    Image1->setPixmap(ArtworkPixmap(QStringLiteral("banner"), devicePixelRatioF()));
    setWindowIcon(Artwork(QStringLiteral("icon")));
    a11y::ShowFocus(this);
    FitToTexts();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);

    // The ID field's rules: whatever is typed, pasted, dropped or put in, the
    // field holds the ID's ASCII digits alone, so nothing but those reaches
    // the server's arguments. Typed keys go by editIDKeyPress.
    idField_ = new TIdField(editID, Panel1, system_);
    idField_->OnKeyPress = [this](char& Key) { editIDKeyPress(Key); };
    lbIdHint = idField_->Hint();
    // Under the controls' second row and the status's two lines, over the
    // profile's top edge while it shows, so that nothing the window shows
    // moves.
    lbIdHint->move(editID->x(), std::max(cbLogging->geometry().bottom(), lbStatus->geometry().bottom()) + 2);

    connect(btnStartStop, &QPushButton::clicked, this, platform::Guarded([this] { btnStartStopClick(); }));
    connect(cbLogging, &QCheckBox::toggled, this, platform::Guarded([this] { cbLoggingChange(); }));
    connect(Timer1, &QTimer::timeout, this, platform::Guarded([this] { Timer1Timer(); }));
    connect(cbAutoRestart, &QCheckBox::toggled, this,
            platform::Guarded([this] { session_->SetAutoRestart(cbAutoRestart->isChecked()); }));
    connect(editID, &QLineEdit::textChanged, this, [this] { ShowSessionControls(); });
    // The ID the window opens with is a placeholder to type over: typing or
    // pasting at once replaces it.
    editID->selectAll();

    // The system's Quit keys (Ctrl+Q; Command-Q on a Mac) close the window,
    // which ends the program. On a Mac, Command-Q may reach the program
    // through the application menu's Quit instead, which asks every window to
    // close: either way the session ends as the window closes.
    QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
    if (quitKeys.isEmpty())
        quitKeys << QKeySequence(Qt::CTRL | Qt::Key_Q);
    auto* quit = new QShortcut(this);
    quit->setKeys(quitKeys);
    connect(quit, &QShortcut::activated, this, &QWidget::close);

    platform::SetCancelCleanup([this] { FormDestroy(); });
    platform::Guarded([this] { FormCreate(); })();
    PlaceOnScreen();
    ShowSessionControls();
}

TForm1::~TForm1()
{
    platform::SetCancelCleanup(nullptr);
    FormDestroy();
}

void TForm1::FormCreate()
{
    Server = std::make_unique<TServerProcess>();
    session_ = std::make_unique<TSession>(*Server, programDir_, system_, *Timer1);
    session_->SetAutoRestart(cbAutoRestart->isChecked());
    session_->AskAboutPermissions = [this](const platform::Permissions& granted) {
        const PermissionAnswer answer = ::AskAboutPermissions(granted, system_.WhereToAllow());
        // No server has been started: the window closes and the program ends.
        if (answer == PermissionAnswer::Quit)
            close();
        return answer;
    };
    connect(session_.get(), &TSession::StateChanged, this, &TForm1::ShowState);
    connect(session_.get(), &TSession::CountdownChanged, this, [this](int secondsLeft) {
        // Not spoken: the screen reader heard the pause begin, and why.
        SetStatus(status::Text(*session_, secondsLeft), false);
    });
    connect(session_.get(), &TSession::LogCleared, this, [this] { log_->Clear(); });
    connect(session_.get(), &TSession::Logged, this,
            [this](const std::string& line, bool endsLine) { log_->Append(line, endsLine); });
    connect(session_.get(), &TSession::Failed, this, &platform::ShowError);
    // The log shows what was read before more is read, so that each turn of
    // the event loop stays short.
    session_->ShowOutputFirst([this] {
        if (!log_->DueWithin(kPollBudget))
            return false;
        log_->Flush();
        return true;
    });
    FollowSessionOutside();
    FullHeight = height();
    unfoldedHeight_ = FullHeight;
    setFixedHeight(Panel1->height());
    Server->OnServerEvent = [this](TServerProcess* sender, int32_t Event, const std::string& msg) {
        serverLineEvent(sender, Event, msg);
    };
    std::vector<std::string> lines;
    SystemProfiler(lines);
    // The program's own note on a profile cut short is said in the person's
    // language; the profile itself is the system's.
    if (!lines.empty() && lines.front() == kCutShortNote)
        lines.front() = tr("(The system profiler did not finish in time and was stopped: this profile is cut short.)")
                            .toStdString();
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    if (!text.empty()) {
        text.pop_back();
        // Set whole, the profile opens at its top.
        MemoSystemProfile->setPlainText(QString::fromUtf8(text.data(), int(text.size())));
    }
}

void TForm1::FormDestroy()
{
    if (session_)
        session_->Close();
}

// However the window is closed (its close button, the Quit keys, the Mac's
// application menu, the system ending the program), the server stops as it
// goes, not only once the event loop has ended and the window is destroyed.
void TForm1::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        FormDestroy();
}

void TForm1::Timer1Timer()
{
    session_->Poll();
}

// Folded, the window is as high as the panel and cannot be made higher:
// there is no empty log to show. Unfolded, the log takes whatever height the
// window has beyond the panel, its own height if the person made it taller,
// the screen's when maximized.
void TForm1::cbLoggingChange()
{
    const int panelHeight = Panel1->height();
    const Qt::WindowStates filling = Qt::WindowMaximized | Qt::WindowFullScreen;
    const Qt::WindowStates state = windowState();
    if (cbLogging->isChecked()) {
        setMinimumHeight(panelHeight + kLeastLogHeight);
        setMaximumHeight(QWIDGETSIZE_MAX);
        if (!(state & filling))
            resize(width(), unfoldedHeight_);
        else if (height() <= panelHeight) {
            // Maximized while folded, to the panel's height: maximized anew,
            // now that the window may grow.
            setWindowState(state & ~filling);
            setWindowState(state);
        }
        return;
    }
    if (!(state & filling) && height() > panelHeight)
        unfoldedHeight_ = height();
    if (state & filling)
        setWindowState(state & ~filling);
    setFixedHeight(panelHeight);
}

// A key typed into the ID field, as its ASCII character (a digit of any
// script as its ASCII digit); 0 refuses it.
void TForm1::editIDKeyPress(char& Key)
{
    TIdField::KeyPress(Key);
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // Return anywhere in the window presses the default button. Without an
    // ID there is nothing to start, and the ID field says what it needs.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (btnStartStop->isEnabled())
            btnStartStop->click();
        else
            idField_->Tell(tr("Type the ID your supporter gave you first."));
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
    PlaceControls();
    const QRect profile = MemoSystemProfile->geometry();
    MemoSystemProfile->setGeometry(profile.x(), panelHeight - 1 - profile.height(), width() - 2 * profile.x(),
                                   profile.height());
    Memo1->setGeometry(0, panelHeight, width(), std::max(0, height() - panelHeight));
    // Folded away, the log is no Tab stop: the focus would vanish into it.
    Memo1->setVisible(height() > panelHeight);
    QWidget::resizeEvent(event);
    // A system that makes a folded window taller all the same (some do when
    // maximizing, or for full screen) gives the log the room, and the box
    // says so.
    if (FullHeight > 0 && height() > panelHeight && !cbLogging->isChecked())
        cbLogging->setChecked(true);
}

void TForm1::btnStartStopClick()
{
    if (Trying())
        Stop();
    else
        Start();
}

void TForm1::KeepNote(const std::string& line)
{
    session_->Note(line);
    // After the log is cleared, which was connected first.
    connect(session_.get(), &TSession::LogCleared, this, [this, line] { session_->Note(line); });
}

std::string TForm1::GetVNCServerName()
{
    return session_->ServerName();
}

void TForm1::Start()
{
    FollowTheNetwork();
    session_->Start(editID->text().toStdString());
}

// A network that comes back is used at once, not after the pause before the
// next try. Asked of the system at the first Start, not at launch, where it
// would hold up the window; its module, with Qt's network library, is loaded
// only then too.
void TForm1::FollowTheNetwork()
{
    if (std::exchange(followingNetwork_, true))
        return;
    const QString cannot = networkwatch::Follow(this, [this] { session_->NetworkBack(); });
    if (!cannot.isEmpty())
        KeepNote(cannot.toStdString());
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
    lbIdHint->hide();
    btnStartStop->setText(Trying() ? tr("Stop VNC") : tr("Start VNC"));
    SetStatus(status::Text(state, secondsLeft, session_->CurrentTrouble()));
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
    const QString hint = noId ? tr("Type the ID your supporter gave you first.") : QString();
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
    const auto stop = platform::Guarded([this] { Stop(); });
    connect(statusItem_.get(), &TStatusItem::StopAsked, this, stop);
    connect(notifier_.get(), &TNotifier::StopAsked, this, stop);
    connect(statusItem_.get(), &TStatusItem::ShowAsked, this, [this] { BringToFront(this, system_); });
    connect(notifier_.get(), &TNotifier::OpenAsked, this, [this] { BringToFront(this, system_); });
    BringBackOnReopen(this, system_);
}

void TForm1::serverLineEvent(TServerProcess* sender, int32_t Event, const std::string& msg)
{
    session_->ServerEvent(sender, Event, msg);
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

// The controls of the upper panel get the room their texts need in the
// person's language; the window widens when a row no longer fits in it.
void TForm1::FitToTexts()
{
    // The status line has the room up to the next control on its row, in
    // one line or two (a countdown says why it counts, and is long), or more
    // where a text needs more than two lines there. Two lines reach down to
    // the profile's top edge, no further.
    lbStatus->setWordWrap(true);
    lbStatus->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    const QString shown = lbStatus->text();
    lbStatus->setText(QStringLiteral("M\nM"));
    const int statusHeight = lbStatus->heightForWidth(QWIDGETSIZE_MAX);
    int statusWidth = 0;
    for (const QString& text : status::AllTexts()) {
        lbStatus->setText(text);
        int wide = QFontMetrics(lbStatus->font()).horizontalAdvance(text) + 1;
        // The narrowest width that holds it in two lines.
        for (int narrow = 1; narrow < wide;) {
            const int middle = (narrow + wide) / 2;
            if (lbStatus->heightForWidth(middle) <= statusHeight)
                wide = middle;
            else
                narrow = middle + 1;
        }
        statusWidth = std::max(statusWidth, wide);
    }
    lbStatus->setText(shown);
    const QRect status = lbStatus->geometry();
    const int statusRoom = cbAutoRestart->x() - 4 - status.x();
    const int statusTop = std::min(status.y(), MemoSystemProfile->geometry().top() - statusHeight);

    std::vector<QWidget*> controls;
    std::vector<Placed> placed;
    for (QWidget* control :
         std::initializer_list<QWidget*>{Image1, Label1, editID, btnStartStop, lbStatus, cbAutoRestart, cbLogging}) {
        Placed place{control->geometry(), 0};
        if (control == Label1)
            place.needed = Label1->sizeHint().width();
        else if (control == lbStatus)
            place = {QRect(status.x(), statusTop, statusRoom, statusHeight), statusWidth};
        // The button says either, as the session goes, each with as much room
        // around it as the English captions have in the button as designed.
        else if (control == btnStartStop) {
            static const char* const captions[] = {QT_TR_NOOP("Start VNC"), QT_TR_NOOP("Stop VNC")};
            QStringList texts, designed;
            for (const char* caption : captions) {
                texts << tr(caption);
                designed << QString::fromLatin1(caption);
            }
            place.needed = NeededWidth(btnStartStop, texts, designed);
        } else if (auto* box = qobject_cast<QCheckBox*>(control))
            place.needed = NeededWidth(box, box->text());
        controls.push_back(control);
        placed.push_back(place);
    }
    const std::vector<QRect> fitted = FitRows(placed);
    fitted_.clear();
    int right = 0;
    for (size_t i = 0; i < controls.size(); ++i) {
        fitted_.emplace_back(controls[i], fitted[i]);
        right = std::max(right, fitted[i].right() + 1);
    }
    // As far from the window's edge as the first control is from the other.
    const int wide = right + Label1->x();
    // Narrower, the panel's controls would be cut at the window's edge.
    setMinimumWidth(wide);
    if (wide > width())
        resize(wide, height());
    PlaceControls();
}

void TForm1::PlaceControls()
{
    const bool mirrored = layoutDirection() == Qt::RightToLeft;
    for (const auto& [control, rect] : fitted_)
        control->setGeometry(mirrored ? Mirrored(rect, width()) : rect);
}

void TForm1::SetStatus(const QString& text, bool announce)
{
    lbStatus->setText(text);
    if (announce)
        a11y::Announce(lbStatus, system_);
}
