// The window's size and place on the screen.

#include "WindowFixture.h"

class PlacementTest : public WindowTest {};

TEST_F(PlacementTest, StartsCollapsedAndShowLogExpandsAndCollapses)
{
    MakeForm();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Veloran Remote Help"));
    EXPECT_EQ(form->size(), QSize(606, 296));
    EXPECT_EQ(Button(), QStringLiteral("Start VNC"));
    EXPECT_EQ(Status(), QString());
    EXPECT_TRUE(form->MemoSystemProfile->toPlainText().contains("System Version: macOS 14.6.1 (23G93)"));
    // Qt's offscreen screen is 800 x 800 and draws a frame of 2 pixels: the
    // window, log shown, fits there below its designed place (310, 228), but
    // only moved left, frame and all.
    ASSERT_EQ(form->screen()->availableGeometry(), QRect(0, 0, 800, 800));
    ASSERT_EQ(form->windowHandle()->frameMargins(), QMargins(2, 2, 2, 2));
    EXPECT_EQ(form->pos(), QPoint(800 - 2 - 606 - 2, 228));

    Click(form->cbLogging);
    EXPECT_EQ(form->size(), QSize(606, 544));
    EXPECT_TRUE(form->Memo1->isVisibleTo(form.get()));
    EXPECT_EQ(form->Memo1->geometry(), QRect(0, 296, 606, 248));
    Click(form->cbLogging);
    EXPECT_EQ(form->size(), QSize(606, 296));
}

TEST_F(PlacementTest, ShowLogAndTheWindowsHeightAgree)
{
    MakeForm();
    QWindow* window = form->windowHandle();
    // What the person sees: the box, the window's height and the log in it.
    auto agree = [this](const char* when) {
        const bool shown = form->cbLogging->isChecked();
        EXPECT_EQ(form->Memo1->isVisible(), shown) << when;
        EXPECT_EQ(form->height() > 296, shown) << when;
        if (shown) {
            EXPECT_EQ(form->Memo1->geometry(), QRect(0, 296, form->width(), form->height() - 296)) << when;
        }
    };

    // Folded, the window cannot be made taller, by the program or by the
    // window system, which is told so.
    form->resize(700, 500);
    EXPECT_EQ(form->size(), QSize(700, 296));
    EXPECT_EQ(form->maximumHeight(), 296);
    agree("folded, made taller");

    // Unfolded, a taller window gives the log the room, and keeps it
    // through a fold.
    Click(form->cbLogging);
    EXPECT_EQ(form->size(), QSize(700, 544));
    form->resize(700, 700);
    agree("unfolded, made taller");
    EXPECT_GT(form->minimumHeight(), 296);
    Click(form->cbLogging);
    agree("folded again");
    Click(form->cbLogging);
    EXPECT_EQ(form->height(), 700);

    // Maximized, the log fills the screen below the panel; folding leaves
    // the maximized state, unfolding while maximized fills the screen again.
    form->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->height() > 700; }));
    agree("unfolded, maximized");
    Click(form->cbLogging);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->height() == 296; }));
    EXPECT_FALSE(window->windowStates() & Qt::WindowMaximized);
    agree("folded while maximized");
    form->showMaximized();
    QTest::qWait(100);
    agree("maximized while folded");
    if (!form->cbLogging->isChecked())
        Click(form->cbLogging);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->height() > 700; }));
    agree("unfolded after maximizing folded");
}

TEST(WindowPlacement, DesignedPlaceUnlessTheWindowWouldNotFit)
{
    // The whole window at its designed place: log shown, frame included.
    const QRect designed(310, 228, 608, 569);
    const struct {
        const char* name;
        QRect available;
        QPoint place;
    } cases[] = {
        {"fits", {0, 0, 1280, 900}, {310, 228}},
        {"fits below a menu bar and above a dock", {0, 25, 1440, 830}, {310, 228}},
        {"fits exactly", {310, 228, 608, 569}, {310, 228}},
        {"too low", {0, 0, 1024, 768}, {310, 199}},
        {"too far right and too low", {0, 0, 800, 600}, {192, 31}},
        {"area starts lower", {0, 300, 1280, 600}, {310, 300}},
        {"area starts further right", {400, 0, 1280, 900}, {400, 228}},
        {"too tall at twice the density", {0, 0, 640, 450}, {32, 0}},
        {"too tall below a menu bar", {0, 25, 720, 425}, {112, 25}},
        {"too wide and too tall", {100, 50, 500, 300}, {100, 50}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceWindow(designed, c.available), c.place) << c.name;
}
