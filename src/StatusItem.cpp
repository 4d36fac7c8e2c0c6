#include "StatusItem.h"

#include "Artwork.h"
#include "StatusWords.h"
#include "platform/TrayItem.h"

#include <QMenu>
#include <QTimer>

#include <algorithm>

TStatusItem::TStatusItem(TSession& session, QObject* parent)
    : QObject(parent), session_(session), menu_(std::make_unique<QMenu>())
{
    status_ = menu_->addAction(QString());
    // A line to read, not to choose.
    status_->setEnabled(false);
    menu_->addSeparator();
    connect(menu_->addAction(tr("Stop VNC")), &QAction::triggered, this, &TStatusItem::StopAsked);
    connect(menu_->addAction(tr("Show Zarn Help")), &QAction::triggered, this, &TStatusItem::ShowAsked);
    item_ = platform::MakeTrayItem(*menu_);
    tick_ = new QTimer(this);
    tick_->setInterval(1000);
    connect(tick_, &QTimer::timeout, this, &TStatusItem::UpdateStatusLine);
    // Told of by the menu itself, whether Qt draws it or the system does (a
    // native menu in the menu bar is never a visible widget).
    connect(menu_.get(), &QMenu::aboutToShow, this, [this] {
        menuOpen_ = true;
        UpdateStatusLine();
        tick_->start();
    });
    connect(menu_.get(), &QMenu::aboutToHide, this, [this] {
        menuOpen_ = false;
        tick_->stop();
        // Kept while its menu was open; the menu's own choice acts after this.
        if (!session_.Trying())
            item_->SetVisible(false);
    });
    connect(&session, &TSession::StateChanged, this, &TStatusItem::Show);
    connect(&session, &TSession::CountdownChanged, this,
            [this](int secondsLeft) { ShowStatus(status::Text(session_, secondsLeft)); });
}

TStatusItem::~TStatusItem()
{
    // Before the menu it shows.
    item_.reset();
}

QIcon TStatusItem::StateIcon(TSession::State state, TSession::Trouble trouble)
{
#ifdef Q_OS_MACOS
    const QString look = QStringLiteral("-mask");
#else
    const QString look;
#endif
    using State = TSession::State;
    const bool warning = state == State::Unreachable || state == State::NotReached || state == State::Failed ||
                         (state == State::StartingAgain && trouble != TSession::Trouble::None);
    const char* name = state == State::Connected ? "connected" : state == State::StartingAgain ? "again" : "waiting";
    QIcon icon = Artwork(QStringLiteral("status-%1%2%3")
                             .arg(QLatin1String(name), warning ? QStringLiteral("-warning") : QString(), look));
#ifdef Q_OS_MACOS
    icon.setIsMask(true);
#endif
    return icon;
}

QString TStatusItem::ConnectedFor(std::chrono::seconds connected)
{
    const long long seconds = std::max<long long>(0, connected.count());
    if (seconds < 60)
        return tr("connected for %1 s").arg(seconds);
    if (seconds < 3600)
        return tr("connected for %1 min").arg(seconds / 60);
    return tr("connected for %1 h %2 min").arg(seconds / 3600).arg(seconds / 60 % 60);
}

void TStatusItem::Show(TSession::State state, int secondsLeft)
{
    const TSession::Trouble trouble = session_.CurrentTrouble();
    switch (state) {
    case TSession::State::Idle:
    case TSession::State::Stopped:
    case TSession::State::NotReached:
    case TSession::State::Failed:
        // The person may be choosing from the menu: it stays, with the item,
        // until it closes, saying that the session ended. Taken away under
        // them, the keys they press next would go to the window, whose Return
        // offers the desktop again.
        if (menuOpen_) {
            ShowStatus(status::Text(state, secondsLeft, trouble));
            item_->SetIcon(StateIcon(state, trouble));
            return;
        }
        item_->SetVisible(false);
        return;
    case TSession::State::Connecting:
    case TSession::State::Waiting:
    case TSession::State::Connected:
    case TSession::State::StartingAgain:
    case TSession::State::Unreachable:
        ShowStatus(status::Text(state, secondsLeft, trouble));
        break;
    }
    item_->SetIcon(StateIcon(state, trouble));
    item_->SetVisible(true);
}

void TStatusItem::ShowStatus(const QString& status)
{
    statusText_ = status;
    item_->SetToolTip(tr("Zarn Help: %1").arg(status));
    UpdateStatusLine();
}

void TStatusItem::UpdateStatusLine()
{
    const auto since = session_.ConnectedSince();
    if (session_.CurrentState() == TSession::State::Connected && since)
        status_->setText(
            ConnectedFor(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - *since)));
    else
        status_->setText(statusText_);
}
