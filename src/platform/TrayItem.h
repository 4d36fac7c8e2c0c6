#pragma once

#include <QIcon>
#include <QString>

#include <memory>

class QMenu;

namespace platform {

// The program's item in the system's own place for it: the menu bar on a
// Mac, the system tray elsewhere (where the desktop has none, nothing
// shows). It shows an icon and a tooltip, and its menu when clicked.
class TrayItem {
public:
    virtual ~TrayItem() = default;

    virtual void SetIcon(const QIcon& icon) = 0;
    virtual void SetToolTip(const QString& text) = 0;
    virtual void SetVisible(bool visible) = 0;

    // What it shows now.
    virtual QIcon Icon() const = 0;
    virtual QString ToolTip() const = 0;
    virtual bool Visible() const = 0;
};

// The item that shows `menu`, which must outlive it.
std::unique_ptr<TrayItem> MakeTrayItem(QMenu& menu);

} // namespace platform
