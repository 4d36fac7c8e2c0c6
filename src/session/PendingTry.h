#pragma once

#include "session/RestartSchedule.h"

#include <QObject>

#include <functional>
#include <string>

class QTimer;

// A session's next try while it is pending: `due` runs once its pause is
// over (from the event loop), and meanwhile `countdown` is told each time the
// whole seconds left, rounded up, go down, just as the time left passes a
// whole second, so each number stays a full second.
class TPendingTry : public QObject {
public:
    TPendingTry(std::function<void()> due, std::function<void(int secondsLeft)> countdown, QObject* parent);

    void Start(TRestartSchedule::Pause pause);
    void Cancel();
    bool Pending() const;
    // When the try comes, as the clock on the wall reads then: "17:02:15".
    std::string WallClockTime() const { return wallClock_; }

private:
    void ShowCountdown();

    std::function<void(int)> shown_;
    QTimer* due_;
    QTimer* countdown_;
    TRestartSchedule::Clock::time_point at_;
    std::string wallClock_;
};
