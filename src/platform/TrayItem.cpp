#include "platform/TrayItem.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QSystemTrayIcon>

#include <memory>
#include <utility>

namespace platform {

namespace {

// Qt's tray icon, with the menu as its context menu. Made when the item
// first shows, not with the window: making one asks the desktop's session
// bus, and waits for its answer, whether the desktop hosts tray items, and
// a person who never starts a session needs no tray.
class QtTrayItem final : public TrayItem {
public:
    explicit QtTrayItem(QMenu& menu) : menu_(menu) {}

    void SetIcon(const QIcon& icon) override
    {
        icon_ = icon;
        if (tray_)
            tray_->setIcon(icon);
    }
    void SetToolTip(const QString& text) override
    {
        toolTip_ = text;
        if (tray_)
            tray_->setToolTip(text);
    }
    void SetVisible(bool visible) override
    {
        visible_ = visible;
        if (visible && !tray_)
            Make();
        if (tray_)
            tray_->setVisible(visible);
    }
    QIcon Icon() const override { return icon_; }
    QString ToolTip() const override { return toolTip_; }
    bool Visible() const override { return visible_; }

private:
    void Make()
    {
        tray_ = std::make_unique<QSystemTrayIcon>(icon_);
        tray_->setToolTip(toolTip_);
        tray_->setContextMenu(&menu_);
        // A click only tells of itself, and the menu would need the other
        // button, which a person may not think of.
        QMenu& menu = menu_;
        QObject::connect(tray_.get(), &QSystemTrayIcon::activated, &menu,
                         [&menu](QSystemTrayIcon::ActivationReason reason) {
                             if (reason == QSystemTrayIcon::Trigger)
                                 menu.popup(QCursor::pos());
                         });
    }

    QMenu& menu_;
    QIcon icon_;
    QString toolTip_;
    bool visible_ = false;
    std::unique_ptr<QSystemTrayIcon> tray_;
};

std::function<std::unique_ptr<TrayItem>(QMenu&)>& NativeForTesting()
{
    static std::function<std::unique_ptr<TrayItem>(QMenu&)> make;
    return make;
}

} // namespace

bool NativeTrayItemFor(const QString& platformName)
{
    return platformName == QLatin1String("cocoa");
}

std::unique_ptr<TrayItem> MakeTrayItem(QMenu& menu)
{
    return MakeTrayItem(menu, QGuiApplication::platformName());
}

std::unique_ptr<TrayItem> MakeTrayItem(QMenu& menu, const QString& platformName)
{
    if (NativeTrayItemFor(platformName)) {
        std::unique_ptr<TrayItem> native = NativeForTesting() ? NativeForTesting()(menu) : MakeNativeTrayItem(menu);
        if (native)
            return native;
    }
    return std::make_unique<QtTrayItem>(menu);
}

void MakeNativeTrayItemForTesting(std::function<std::unique_ptr<TrayItem>(QMenu&)> make)
{
    NativeForTesting() = std::move(make);
}

} // namespace platform
