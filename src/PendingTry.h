#pragma once

#include "RestartSchedule.h"

#include <QObject>

#include <functional>
#include <string>

class QLabel;
class QTimer;

// A session's next try while it is pending: `due` runs once its pause is
// over (from the event loop), and meanwhile the status counts down to it.
// The countdown is not spoken: the screen reader heard the pause begin.
class TPendingTry : public QObject {
public:
    TPendingTry(QLabel* status, std::function<void()> due, QObject* parent);

    void Start(RestartSchedule::Pause pause);
    void Cancel();
    bool Pending() const;
    // When the try comes, as the clock on the wall reads then: "17:02:15".
    std::string WallClockTime() const { return wallClock_; }

private:
    void ShowCountdown();

    QLabel* status_;
    QTimer* due_;
    QTimer* countdown_;
    RestartSchedule::Clock::time_point at_;
    std::string wallClock_;
};
