#pragma once

#include "session/Session.h"

#include <QIcon>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

class QAction;
class QMenu;
class QTimer;

namespace platform {
class TrayItem;
}

// The session in the system's own place while help is offered, for a person
// whose window is covered or minimized: an item in the menu bar on a Mac, in
// the system tray elsewhere (where the desktop has none, nothing shows). It
// is there while a server runs or a try is pending. Its icon and tooltip say
// the state; its menu says it too, with how long the supporter has been
// connected, and offers "Stop VNC" and "Show Zarn Help".
class TStatusItem : public QObject {
    Q_OBJECT

public:
    explicit TStatusItem(TSession& session, QObject* parent = nullptr);
    ~TStatusItem() override;

    // The state's icon, as the item shows it on this system: a template
    // image on a Mac, which follows a light or dark menu bar. A help service
    // out of reach and a server that failed wear a warning mark.
    static QIcon StateIcon(TSession::State state, TSession::Trouble trouble = TSession::Trouble::None);
    // How long the supporter has been connected, as the menu says it.
    static QString ConnectedFor(std::chrono::seconds connected);

    platform::TrayItem* Item() const { return item_.get(); }
    QMenu* Menu() const { return menu_.get(); }
    // The menu's line that says the state.
    QAction* StatusLine() const { return status_; }

signals:
    // "Stop VNC" was chosen.
    void StopAsked();
    // "Show Zarn Help" was chosen.
    void ShowAsked();

private:
    void Show(TSession::State state, int secondsLeft);
    void ShowStatus(const QString& status);
    void UpdateStatusLine();

    TSession& session_;
    QString statusText_;
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<platform::TrayItem> item_;
    QAction* status_;
    // Counts the time connected while the menu is open.
    QTimer* tick_;
    bool menuOpen_ = false;
};
