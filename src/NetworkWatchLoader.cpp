/*
 * Keeps the module path set at launch in one static, found by SetModule and Follow alike, and
 * loads that module only when Follow is called. Follow resolves the module's one entry by name and
 * hands it the parent and callback. SetModule must come before Follow; with no path set, Follow
 * loads nothing.
 */
#include "NetworkWatchLoader.h"

#include "NetworkWatchModule.h"

#include <QFile>
#include <QLibrary>

#include <utility>

namespace networkwatch {
namespace {

QString& Module()
{
    static QString path;
    return path;
}

} // namespace

QString ModuleIn(const std::string& programDir)
{
    const QString dir = QFile::decodeName(QByteArray::fromStdString(programDir));
#if defined(Q_OS_MACOS)
    return dir + QStringLiteral("../PlugIns/" ZARN_NETWORK_WATCH_MODULE);
#else
    return dir + QStringLiteral(ZARN_NETWORK_WATCH_MODULE);
#endif
}

void SetModule(const QString& path)
{
    Module() = path;
}

QString Follow(QObject* parent, std::function<void()> back)
{
    if (Module().isEmpty())
        return {};
    // Never unloaded: the watch it makes lives in it.
    QLibrary library(Module());
    const auto entry = reinterpret_cast<NetworkWatchEntry>(library.resolve(kNetworkWatchEntry));
    // Null both when the library fails to load and when it lacks the entry; the log line carries
    // the loader's reason.
    if (!entry) {
        return QStringLiteral("Zarn Help cannot tell when the network comes back (%1), so a session that the "
                              "network ended is started again only after its pause.")
            .arg(library.errorString());
    }
    // Its false result is not passed on: the system telling nothing of its network also yields an
    // empty string.
    entry(parent, std::move(back));
    return {};
}

} // namespace networkwatch
