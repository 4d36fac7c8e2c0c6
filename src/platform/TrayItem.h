#pragma once

#include <QIcon>
#include <QString>

#include <functional>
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

// Whether the program shows the system's own item under the Qt platform
// plug-in `platformName`: only under the Mac's own ("cocoa"). Under any
// other (the offscreen one of the tests and of a launch check), AppKit has
// no connection to the window server, where an NSStatusItem ends the
// program, and a QMenu has no native menu to give it. There, as on every
// other system, the item is Qt's tray icon.
bool NativeTrayItemFor(const QString& platformName);

// The item that shows `menu`, which must outlive it, for the platform
// plug-in the program runs on.
std::unique_ptr<TrayItem> MakeTrayItem(QMenu& menu);
// The same for the platform plug-in `platformName`.
std::unique_ptr<TrayItem> MakeTrayItem(QMenu& menu, const QString& platformName);

// The system's own item, or none where the system has none (every system
// but macOS).
std::unique_ptr<TrayItem> MakeNativeTrayItem(QMenu& menu);

// Tests only: `make` makes the system's own item instead, so that a test
// sees when it would be made; empty: the system's own again.
void MakeNativeTrayItemForTesting(std::function<std::unique_ptr<TrayItem>(QMenu&)> make);

} // namespace platform
