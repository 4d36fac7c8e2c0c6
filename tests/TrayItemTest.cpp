// Which item shows the session outside the window: the Mac's own menu bar
// item only under the Mac's own platform, where AppKit reaches the window
// server; Qt's tray icon under every other, the offscreen one of the tests
// and of the Mac's launch check among them.

#include "platform/TrayItem.h"

#include <QGuiApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

// In place of the menu bar item, which only a Mac can make.
class NativeStandIn final : public platform::TrayItem {
public:
    void SetIcon(const QIcon& icon) override { icon_ = icon; }
    void SetToolTip(const QString& text) override { toolTip_ = text; }
    void SetVisible(bool visible) override { visible_ = visible; }
    QIcon Icon() const override { return icon_; }
    QString ToolTip() const override { return toolTip_; }
    bool Visible() const override { return visible_; }

private:
    QIcon icon_;
    QString toolTip_;
    bool visible_ = false;
};

class TrayItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::MakeNativeTrayItemForTesting([this](QMenu& shown) {
            ++made;
            EXPECT_EQ(&shown, &menu);
            return std::make_unique<NativeStandIn>();
        });
    }
    void TearDown() override { platform::MakeNativeTrayItemForTesting({}); }

    QMenu menu;
    int made = 0;
};

TEST_F(TrayItemTest, TheMenuBarsOwnItemOnlyUnderTheMacsOwnPlatform)
{
    const struct {
        const char* platform;
        bool native;
    } cases[] = {
        {"cocoa", true}, {"offscreen", false}, {"minimal", false}, {"xcb", false}, {"wayland", false}, {"", false},
    };
    for (const auto& c : cases) {
        made = 0;
        const std::unique_ptr<platform::TrayItem> item = platform::MakeTrayItem(menu, QString::fromLatin1(c.platform));
        ASSERT_TRUE(item) << c.platform;
        EXPECT_EQ(made, c.native ? 1 : 0) << c.platform;
        EXPECT_EQ(dynamic_cast<NativeStandIn*>(item.get()) != nullptr, c.native) << c.platform;
    }
}

// The platform these tests run on, as on the Mac's test and launch-check
// runs: no status item of AppKit's, which would end the program there.
TEST_F(TrayItemTest, TheItemForTheRunningPlatformIsQtsOffscreen)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "runs on " << QGuiApplication::platformName().toStdString();
    const std::unique_ptr<platform::TrayItem> item = platform::MakeTrayItem(menu);
    ASSERT_TRUE(item);
    EXPECT_EQ(made, 0);
    item->SetToolTip(QStringLiteral("Zarn Help: waiting for client"));
    item->SetVisible(true);
    EXPECT_EQ(item->ToolTip(), QStringLiteral("Zarn Help: waiting for client"));
    EXPECT_TRUE(item->Visible());
}

} // namespace
