#include "PendingTry.h"

#include <QLabel>
#include <QTime>
#include <QTimer>

TPendingTry::TPendingTry(QLabel* status, std::function<void()> due, QObject* parent)
    : QObject(parent), status_(status), due_(new QTimer(this)), countdown_(new QTimer(this))
{
    due_->setSingleShot(true);
    due_->setTimerType(Qt::PreciseTimer);
    countdown_->setInterval(1000);
    connect(due_, &QTimer::timeout, this, [this, due = std::move(due)] {
        countdown_->stop();
        due();
    });
    connect(countdown_, &QTimer::timeout, this, [this] {
        status_->setText(QString::fromStdString(
            CountdownText(std::chrono::ceil<RestartSchedule::Pause>(at_ - RestartSchedule::Clock::now()))));
        status_->adjustSize();
    });
}

void TPendingTry::Start(RestartSchedule::Pause pause)
{
    at_ = RestartSchedule::Clock::now() + pause;
    wallClock_ = QTime::currentTime().addMSecs(int(pause.count())).toString(QStringLiteral("HH:mm:ss")).toStdString();
    due_->start(pause);
    if (pause.count() > 0)
        countdown_->start();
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
