#include "SingleInstance.h"

#include "platform/UniqueFd.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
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
    if (!server_->listen(name_)) {
        // Nobody answered at that path (AskRunningToShow): what is there is
        // left behind.
        QLocalServer::removeServer(name_);
        if (!server_->listen(name_))
            return false;
    }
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
