#include "session/OutputPump.h"

#include "UServerProcess.h"

#include "platform/ChildExits.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

namespace {

// One watch of children's ends for the whole program, which every pump
// hears; emptied first, before any pump looks at its server.
QSocketNotifier* ChildExitWatch()
{
    static QPointer<QSocketNotifier> watch;
    if (!watch) {
        const int fd = platform::ChildExitFd();
        if (fd < 0)
            return nullptr;
        watch = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(watch, &QSocketNotifier::activated, watch, [] { platform::DrainChildExits(); });
    }
    return watch;
}

} // namespace

TOutputPump::TOutputPump(TServerProcess& server, QTimer& tick, QObject* parent)
    : QObject(parent), server_(server), tick_(tick), pollSoon_(new QTimer(this))
{
    pollSoon_->setSingleShot(true);
    pollSoon_->setInterval(0);
    connect(pollSoon_, &QTimer::timeout, this, &TOutputPump::PollSoonTimer);
    // A server that ends is noticed at once, tick or no tick, even when its
    // output does not end with it.
    if (QSocketNotifier* exits = ChildExitWatch()) {
        exitsWatched_ = true;
        connect(exits, &QSocketNotifier::activated, this, [this] {
            if (server_.Active())
                PollSoon();
        });
    }
}

void TOutputPump::Follow()
{
    Watch(true);
}

void TOutputPump::Poll()
{
    if (pollSoon_->isActive())
        return;
    server_.Poll();
    Watch(false);
}

// started: the supervisor may have started or stopped a child, whose
// descriptor may have the same number as the last one's.
void TOutputPump::Watch(bool started)
{
    const int fd = server_.OutputFd();
    if (outputWatch_ && (started || outputWatch_->socket() != fd)) {
        // Before anything else happens to the descriptor.
        outputWatch_->setEnabled(false);
        outputWatch_->deleteLater();
        outputWatch_ = nullptr;
    }
    if (!outputWatch_ && fd >= 0) {
        outputWatch_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(outputWatch_, &QSocketNotifier::activated, this, &TOutputPump::PollSoon);
    }
    if (server_.MoreWaiting())
        PollSoon();
    PaceTick();
}

// The tick polls while output is left to read. Where nothing tells of a
// child's end, it polls while a server runs, to see a server that ended
// while a process it started holds its output.
void TOutputPump::PaceTick()
{
    const bool needed = server_.MoreWaiting() || (server_.Active() && !exitsWatched_);
    if (!needed)
        tick_.stop();
    else if (!tick_.isActive())
        tick_.start();
}

// The next poll, at the next turn of the event loop: a timer of no interval
// runs once nothing else waits, input and painting included.
void TOutputPump::PollSoon()
{
    if (!pollSoon_->isActive())
        pollSoon_->start();
}

// A turn of the event loop either shows what was read or reads, so that it
// stays short.
void TOutputPump::PollSoonTimer()
{
    if (ShowFirst && ShowFirst()) {
        PollSoon();
        return;
    }
    Poll();
}
