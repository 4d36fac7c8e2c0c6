#pragma once

#include <QObject>

// Tells when the network comes back, from the system's own account of it
// (QNetworkInformation: NetworkManager on Linux, the system's own on macOS):
// Back() once the network is online again after it was not, or when it is
// online over another medium than before (a laptop moved from a cable to
// Wi-Fi), since a link over the old medium is lost. A burst of changes at
// once is told once. Where the system tells nothing (no backend loads, as
// without NetworkManager), Back() never comes and nothing else changes.
//
// On macOS, Qt's back-end (a plug-in in the bundle's
// PlugIns/networkinformation/) tells reachability only, with no transport
// medium. There a move from a cable to Wi-Fi that never goes offline brings
// no Back(): a server whose link it broke is not started again early, and a
// pending try waits out its pause, as where nothing is watched.
class TNetworkWatch : public QObject {
    Q_OBJECT

public:
    explicit TNetworkWatch(QObject* parent = nullptr);

    // Whether the system tells this program of its network at all.
    bool Watching() const { return watching_; }

signals:
    void Back();

private:
    void Changed();
    void Tell();

    bool watching_ = false;
    bool online_ = false;
    // The last medium the system named (QNetworkInformation::TransportMedium;
    // 0, Unknown, until it names one).
    int medium_ = 0;
    bool telling_ = false;
};
