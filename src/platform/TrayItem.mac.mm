// macOS: the program's own item in the menu bar, showing the Qt menu as its
// native menu. Qt's tray icon is not used here: on macOS 27 its menu
// handling reads the click count of an event that is not a mouse event
// there, and AppKit ends the program. Compiled with ARC.
#include "platform/TrayItem.h"

#import <AppKit/AppKit.h>

#include <QBuffer>
#include <QMenu>
#include <QPixmap>

namespace platform {

namespace {

// The menu bar's height leaves room for an 18-point picture.
constexpr int kPoints = 18;

class StatusBarItem final : public TrayItem {
public:
    explicit StatusBarItem(QMenu& menu) : menu_(menu)
    {
        item_ = [[NSStatusBar systemStatusBar] statusItemWithLength:NSSquareStatusItemLength];
        item_.visible = NO;
        // The same menu, its actions and their words Qt's; AppKit opens it
        // at a click, and Qt tells of it as the menu's aboutToShow.
        item_.menu = menu_.toNSMenu();
    }

    ~StatusBarItem() override { [[NSStatusBar systemStatusBar] removeStatusItem:item_]; }

    // The icon at 1x and 2x, as a template that AppKit draws in the menu
    // bar's own colours.
    void SetIcon(const QIcon& icon) override
    {
        icon_ = icon;
        NSImage* image = [[NSImage alloc] initWithSize:NSMakeSize(kPoints, kPoints)];
        for (const qreal scale : {1.0, 2.0}) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            icon.pixmap(QSize(kPoints, kPoints), scale).save(&buffer, "PNG");
            NSData* data = [NSData dataWithBytes:png.constData() length:NSUInteger(png.size())];
            NSBitmapImageRep* rep = [NSBitmapImageRep imageRepWithData:data];
            if (!rep)
                continue;
            rep.size = NSMakeSize(kPoints, kPoints);
            [image addRepresentation:rep];
        }
        [image setTemplate:YES];
        item_.button.image = image;
    }

    void SetToolTip(const QString& text) override
    {
        toolTip_ = text;
        item_.button.toolTip = text.toNSString();
    }

    void SetVisible(bool visible) override { item_.visible = visible; }

    QIcon Icon() const override { return icon_; }
    QString ToolTip() const override { return toolTip_; }
    bool Visible() const override { return item_.visible; }

private:
    QMenu& menu_;
    NSStatusItem* item_ = nil;
    QIcon icon_;
    QString toolTip_;
};

} // namespace

std::unique_ptr<TrayItem> MakeTrayItem(QMenu& menu)
{
    return std::make_unique<StatusBarItem>(menu);
}

} // namespace platform
