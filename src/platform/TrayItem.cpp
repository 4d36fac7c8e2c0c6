#include "platform/TrayItem.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QSystemTrayIcon>

#include <utility>

namespace platform {

namespace {

// Qt's tray icon, with the menu as its context menu.
class QtTrayItem final : public TrayItem {
public:
    explicit QtTrayItem(QMenu& menu)
    {
        tray_.setContextMenu(&menu);
        // A click only tells of itself, and the menu would need the other
        // button, which a person may not think of.
        QObject::connect(&tray_, &QSystemTrayIcon::activated, &menu, [&menu](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger)
                menu.popup(QCursor::pos());
        });
    }

    void SetIcon(const QIcon& icon) override { tray_.setIcon(icon); }
    void SetToolTip(const QString& text) override { tray_.setToolTip(text); }
    void SetVisible(bool visible) override { tray_.setVisible(visible); }
    QIcon Icon() const override { return tray_.icon(); }
    QString ToolTip() const override { return tray_.toolTip(); }
    bool Visible() const override { return tray_.isVisible(); }

private:
    QSystemTrayIcon tray_;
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
