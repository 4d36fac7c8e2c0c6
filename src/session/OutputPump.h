#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;
class QTimer;
class TServerProcess;

// Reads a running server's output for the session. A server may write
// faster than a poll every tick reads; it would then wait on a full pipe,
// and with it the desktop it serves. So besides every tick of `tick` the
// pump polls as soon as output comes, and again at once while a poll had to
// leave output for lack of time. Each such poll waits behind what the event
// loop has to do meanwhile (input, painting), so the program stays quick to
// answer. It also polls as soon as a child of the program ends, so that a
// server's end is seen without a tick, even while a process it started
// holds its output open. With no server there is nothing to read: the tick
// stops, and the program sleeps until the person or the system acts.
class TOutputPump : public QObject {
public:
    // `tick` is the owner's; the owner has each of its ticks call Poll.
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

    TServerProcess& server_;
    QTimer& tick_;
    // Tells when the server's output comes.
    QSocketNotifier* outputWatch_ = nullptr;
    // Polls at the next turn of the event loop.
    QTimer* pollSoon_;
};
