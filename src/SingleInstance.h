#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

// One Zarn Help per person. A second copy would offer the desktop a second
// time, its window exactly over the first, with nothing to tell that two run.
// The first start listens on a local socket of the person's own; a later
// start finds it there, asks the first to come to the front and ends.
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
    // where it cannot listen; the program then runs all the same.
    bool Listen(std::function<void()> show);

    // The socket's path: in the person's runtime folder, which only they can
    // reach, named with their user id; empty when that folder is missing or
    // others could reach it.
    static QString SocketPath();

private:
    QString name_;
    QLocalServer* server_ = nullptr;
    std::function<void()> show_;
};
