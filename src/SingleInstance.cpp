#include "SingleInstance.h"

#include "platform/Descriptors.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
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

// A local socket's address for `path`; false where the path does not fit.
bool Address(const QByteArray& path, sockaddr_un& address)
{
    address = {};
    if (path.isEmpty() || size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

} // namespace

TSingleInstance::TSingleInstance(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {}

TSingleInstance::~TSingleInstance()
{
    if (!listener_)
        return;
    delete notifier_;
    listener_.reset();
    // Only the socket this copy made: a path that names another file now
    // is someone else's.
    const QByteArray path = QFile::encodeName(name_);
    struct stat info {};
    if (lstat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_dev == device_ &&
        info.st_ino == inode_)
        unlink(path.constData());
}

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
    sockaddr_un address{};
    if (!Address(QFile::encodeName(name_), address))
        return false;
    const platform::UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM, 0));
    // A socket left behind by a copy that ended without removing it (a
    // crash) refuses the connection: nobody runs.
    return socket && ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
}

bool TSingleInstance::Listen(std::function<void()> show)
{
    const QByteArray path = QFile::encodeName(name_);
    sockaddr_un address{};
    if (listener_ || !Address(path, address))
        return false;
    // The socket is made in a folder of its own beside the path, closed to
    // everyone else, and renamed over the path, which replaces what a crashed
    // copy left there: the path never names a socket another person could
    // reach, and is never free for anyone else to take in between.
    QByteArray folder = path + ".XXXXXX";
    if (!mkdtemp(folder.data()))
        return false;
    const QByteArray made = folder + "/s";
    platform::UniqueFd listener = platform::CloseOnExecAboveStdio(::socket(AF_UNIX, SOCK_STREAM, 0));
    struct stat info {};
    const bool listening = listener && Address(made, address) && fcntl(listener.get(), F_SETFL, O_NONBLOCK) == 0 &&
                           ::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
                           chmod(made.constData(), 0600) == 0 && ::listen(listener.get(), SOMAXCONN) == 0 &&
                           lstat(made.constData(), &info) == 0 && rename(made.constData(), path.constData()) == 0;
    if (!listening)
        unlink(made.constData());
    rmdir(folder.constData());
    if (!listening)
        return false;
    listener_ = std::move(listener);
    device_ = info.st_dev;
    inode_ = info.st_ino;
    show_ = std::move(show);
    notifier_ = new QSocketNotifier(listener_.get(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TSingleInstance::TakeLaterStarts);
    return true;
}

// Each connection is one later start's request; nothing is read from it.
void TSingleInstance::TakeLaterStarts()
{
    for (;;) {
        const int later = ::accept(listener_.get(), nullptr, nullptr);
        if (later < 0) {
            if (errno == EINTR)
                continue;
            return; // none left (or none to take now): the notifier tells of the next
        }
        ::close(later);
        if (show_)
            show_();
    }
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
