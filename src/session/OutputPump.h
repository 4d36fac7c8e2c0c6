#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;
class QTimer;
class TServerProcess;

// Reads a running server's output for the session, as it comes: the pump
// polls when output arrives, and again at once while a poll had to leave
// output for lack of time (a server may write faster than one poll reads; it
// would then wait on a full pipe, and with it the desktop it serves). Each
// such poll waits behind what the event loop has to do meanwhile (input,
// painting), so the program stays quick to answer. It also polls as soon as
// a child of the program ends, so that a server's end is seen even while a
// process it started holds its output open. A server that waits and writes
// nothing thus wakes the program for nothing. The owner's tick polls besides
// only while output is left to read, or, where the end of a child cannot be
// watched, while a server runs.
class TOutputPump : public QObject {
public:
    // `tick` is the owner's; the owner has each of its ticks call Poll, and
    // the pump starts and stops it.
    TOutputPump(TServerProcess& server, QTimer& tick, QObject* parent = nullptr);

    // A server was started or stopped: its output comes from elsewhere now.
    void Follow();
    // Reads what the server has written, unless a read is on its way already.
    void Poll();

    // Whoever shows the output may take a turn of the event loop before the
    // next read, to show what was read so far: true when it took it.
    std::function<bool()> ShowFirst;

private:
    void Watch(bool started);
    void PollSoon();
    void PollSoonTimer();
    void PaceTick();

    TServerProcess& server_;
    QTimer& tick_;
    // Tells when the server's output comes.
    QSocketNotifier* outputWatch_ = nullptr;
    // Polls at the next turn of the event loop.
    QTimer* pollSoon_;
    // Whether the end of a child wakes the pump.
    bool exitsWatched_ = false;
};
