#pragma once

#include "platform/UniqueFd.h"

#include <QObject>
#include <QString>

#include <functional>

#include <sys/types.h>

class QSocketNotifier;

// One Zarn Help per person. A second copy would offer the desktop a second
// time, its window exactly over the first, with nothing to tell that two run.
// The copy that holds the lock (TInstanceLock) listens on a local socket of
// the person's own; a later start, which cannot take the lock, connects
// there, which asks the first to come to the front, and ends. Plain POSIX
// sockets on both sides: nothing of Qt's network library is loaded for it.
class TSingleInstance : public QObject {
    Q_OBJECT

public:
    // `name`: the socket's path; by default SocketPath().
    explicit TSingleInstance(QString name = SocketPath(), QObject* parent = nullptr);
    ~TSingleInstance() override;

    // Asks the copy already running to show itself. Returns whether one took
    // the request; then this start has nothing more to do.
    bool AskRunningToShow();
    // Listens for later starts, each of which calls `show`. Returns false
    // where it cannot listen; the program then runs all the same. Only the
    // copy that holds the lock listens: a socket file it finds there was
    // left by a copy that crashed, and is replaced, never deleted. The
    // socket it made is removed when it stops listening, unless something
    // else has taken the path meanwhile.
    bool Listen(std::function<void()> show);

    // The socket's path: in the person's runtime folder, which only they can
    // reach, named with their user id; empty when that folder is missing or
    // others could reach it.
    static QString SocketPath();

private:
    void TakeLaterStarts();

    QString name_;
    platform::UniqueFd listener_;
    QSocketNotifier* notifier_ = nullptr;
    // The socket file this copy made, to know it again at the end.
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::function<void()> show_;
};

// The lock that makes one copy the only one, held for the program's life: an
// exclusive lock (flock) on a file beside the socket, in the same private
// folder. Checking for a running copy and listening are separate steps,
// with the application built in between; the lock makes them one, under any
// timing. The system lets go of it when the program ends, however it ends.
class TInstanceLock {
public:
    // `socketPath`: the socket's path (TSingleInstance::SocketPath()); the
    // lock file is that path with ".lock" after it.
    explicit TInstanceLock(const QString& socketPath = TSingleInstance::SocketPath());
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // Takes the lock, or, while another copy holds it, asks that copy to
    // come forward: true when this copy is to run. The holder may not be
    // listening yet; it is asked again until it is, for a few seconds at
    // most, and should it end meanwhile, the lock is tried again.
    bool TakeOrAskTheHolder();
    // False when there is no private folder for the lock, or the lock file
    // cannot be opened: the check is off and another copy may run.
    bool Checked() const { return fd_ >= 0; }
    // What the log says when the check is off, for support.
    static constexpr const char* kUncheckedNote =
        "Zarn Help cannot make sure that it runs only once: it found no folder of yours alone to keep its lock in "
        "(the runtime folder, then the temporary folder), so another Zarn Help may run beside this one.";

private:
    QString socketPath_;
    int fd_ = -1;
};
