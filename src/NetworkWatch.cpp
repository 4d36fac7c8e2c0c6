#include "NetworkWatch.h"

#include <QNetworkInformation>
#include <QTimer>

namespace {

using Reachability = QNetworkInformation::Reachability;

// The system's account of the network, loaded once for the whole program
// (Qt keeps one); null where none loads. On Linux only NetworkManager's
// account is taken: it is the one that says whether the machine is online,
// not merely whether it has an address.
QNetworkInformation* Information()
{
    if (!QNetworkInformation::instance()) {
#if defined(Q_OS_LINUX)
        QNetworkInformation::loadBackendByName(u"networkmanager");
#else
        QNetworkInformation::loadDefaultBackend();
#endif
    }
    QNetworkInformation* information = QNetworkInformation::instance();
    if (information && !information->supports(QNetworkInformation::Feature::Reachability))
        return nullptr;
    return information;
}

} // namespace

TNetworkWatch::TNetworkWatch(QObject* parent) : QObject(parent)
{
    QNetworkInformation* information = Information();
    if (!information)
        return;
    watching_ = true;
    online_ = information->reachability() == Reachability::Online;
    medium_ = int(information->transportMedium());
    connect(information, &QNetworkInformation::reachabilityChanged, this, &TNetworkWatch::Changed);
    connect(information, &QNetworkInformation::transportMediumChanged, this, &TNetworkWatch::Changed);
}

// Each change is weighed once the burst it came in is over: NetworkManager
// tells its state, its connectivity and its primary connection in one
// message, and a medium that changes as the network goes is no return. A
// medium that is briefly unknown between two connections is no change.
void TNetworkWatch::Changed()
{
    if (telling_)
        return;
    telling_ = true;
    QTimer::singleShot(0, this, &TNetworkWatch::Tell);
}

void TNetworkWatch::Tell()
{
    telling_ = false;
    const QNetworkInformation* information = QNetworkInformation::instance();
    const bool wasOnline = online_;
    online_ = information->reachability() == Reachability::Online;
    const int medium = int(information->transportMedium());
    const int unknown = int(QNetworkInformation::TransportMedium::Unknown);
    bool otherMedium = false;
    if (medium != unknown) {
        otherMedium = medium_ != unknown && medium != medium_;
        medium_ = medium;
    }
    if (online_ && (!wasOnline || otherMedium))
        emit Back();
}
