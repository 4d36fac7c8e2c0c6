/*
 * Two precise single-shot timers drive the pending try: one calls `due` when the pause ends, and
 * the other wakes just past each drop of the rounded-up seconds left and reports the new count.
 */
#include "session/PendingTry.h"

#include <QTime>
#include <QTimer>

#include <algorithm>

namespace {

// How long until the whole seconds left, rounded up, go down by one.
std::chrono::milliseconds UntilTheNextSecond(std::chrono::milliseconds left)
{
    using namespace std::chrono;
    // Example: with 3200 ms left, the count rounds up to 4 s and drops at 3000 ms left, 200 ms
    // away; the extra 5 ms puts the wake past that point, so the count then reads 3.
    return left - (ceil<seconds>(left) - seconds(1)) + milliseconds(5);
}

} // namespace

TPendingTry::TPendingTry(std::function<void()> due, std::function<void(int)> countdown, QObject* parent)
    : QObject(parent), shown_(std::move(countdown)), due_(new QTimer(this)), countdown_(new QTimer(this))
{
    due_->setSingleShot(true);
    due_->setTimerType(Qt::PreciseTimer);
    countdown_->setSingleShot(true);
    countdown_->setTimerType(Qt::PreciseTimer);
    // The countdown stops first, so no number is shown after the try has come.
    connect(due_, &QTimer::timeout, this, [this, due = std::move(due)] {
        countdown_->stop();
        due();
    });
    connect(countdown_, &QTimer::timeout, this, &TPendingTry::ShowCountdown);
}

void TPendingTry::ShowCountdown()
{
    using namespace std::chrono;
    const auto left = duration_cast<milliseconds>(at_ - TRestartSchedule::Clock::now());
    const seconds shown = ceil<seconds>(left);
    shown_(std::max(0, int(shown.count())));
    // The last number, 1, stays shown until the try is due, so no further wake is needed.
    if (shown > seconds(1))
        countdown_->start(UntilTheNextSecond(left));
}

void TPendingTry::Start(TRestartSchedule::Pause pause)
{
    at_ = TRestartSchedule::Clock::now() + pause;
    wallClock_ = QTime::currentTime().addMSecs(int(pause.count())).toString(QStringLiteral("HH:mm:ss")).toStdString();
    due_->start(pause);
    // Whoever started the try shows the pause's first number.
    if (pause > std::chrono::seconds(1))
        countdown_->start(UntilTheNextSecond(pause));
}

void TPendingTry::Cancel()
{
    due_->stop();
    countdown_->stop();
}

bool TPendingTry::Pending() const
{
    return due_->isActive();
}
