#include "SingleInstance.h"

#include "platform/UniqueFd.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

namespace {

// A folder of the person's alone: theirs, and closed to everyone else.
bool OnlyMine(const QString& dir)
{
    struct stat info {};
    return !dir.isEmpty() && lstat(QFile::encodeName(dir).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

} // namespace

TSingleInstance::TSingleInstance(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {}

TSingleInstance::~TSingleInstance() = default;

QString TSingleInstance::SocketPath()
{
    // The runtime folder on Linux; on a Mac, whose runtime folder others may
    // read, the person's own temporary folder.
    for (const QString& dir : {QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), QDir::tempPath()}) {
        const QString clean = QDir::cleanPath(dir);
        if (OnlyMine(clean))
            return clean + QStringLiteral("/zarn-help-") + QString::number(getuid());
    }
    return {};
}

// Before the application is built: a second start connects to no display
// and starts no profiler. The connection itself is the request; the first
// copy takes it whenever its event loop turns, even while it is still
// building its window.
bool TSingleInstance::AskRunningToShow()
{
    const QByteArray path = QFile::encodeName(name_);
    sockaddr_un address{};
    if (path.isEmpty() || size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const platform::UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM, 0));
    // A socket left behind by a copy that ended without removing it (a
    // crash) refuses the connection: nobody runs.
    return socket && ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
}

bool TSingleInstance::Listen(std::function<void()> show)
{
    if (name_.isEmpty())
        return false;
    show_ = std::move(show);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // With access limited to the person, the socket is made elsewhere and
    // renamed over the path, which replaces what a crashed copy left there.
    if (!server_->listen(name_))
        return false;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* later = server_->nextPendingConnection()) {
            later->disconnectFromServer();
            later->deleteLater();
            if (show_)
                show_();
        }
    });
    return true;
}

TInstanceLock::TInstanceLock(const QString& socketPath) : socketPath_(socketPath) {}

TInstanceLock::~TInstanceLock()
{
    if (fd_ >= 0)
        close(fd_);
}

bool TInstanceLock::TakeOrAskTheHolder()
{
    using Clock = std::chrono::steady_clock;
    if (socketPath_.isEmpty())
        return true;
    // Never removed: a lock file that is deleted and made again lets two
    // copies each lock a file of their own. Close-on-exec, so that no child
    // holds the lock after the program has ended.
    const QByteArray path = QFile::encodeName(socketPath_ + QStringLiteral(".lock"));
    platform::UniqueFd fd(open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd)
        return true;
    // The holder listens once its application is built, which takes longer
    // than this only on a very busy machine.
    const auto askUntil = Clock::now() + std::chrono::seconds(10);
    for (;;) {
        if (flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd.release();
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            return true; // a system that cannot lock: no check
        if (TSingleInstance(socketPath_).AskRunningToShow() || Clock::now() >= askUntil)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}
