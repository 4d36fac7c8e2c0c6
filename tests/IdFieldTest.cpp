// The ID field: what it takes, and that the ID offered cannot change.

#include "WindowFixture.h"

TEST_F(WindowTest, IdFieldTakesOnlyDigits)
{
    MakeForm();
    const struct {
        const char* typed;
        const char* text;
    } cases[] = {
        {"12", "12"}, {"a-. 1", "1"}, {"123456", "1234"}, {"abc", ""},
    };
    for (const auto& c : cases) {
        form->editID->clear();
        QTest::keyClicks(form->editID, c.typed);
        EXPECT_EQ(form->editID->text(), QString(c.text)) << c.typed;
    }

    // One key at a time, with the text the system gives it, into "12" with
    // the cursor between the digits.
    const struct {
        const char* name;
        Qt::Key key;
        QString text;
        const char* result;
    } keys[] = {
        {"digit", Qt::Key_5, "5", "152"},
        {"letter", Qt::Key_A, "a", "12"},
        {"space", Qt::Key_Space, " ", "12"},
        {"accented letter", Qt::Key_Eacute, "\u00e9", "12"},
        {"digit of another script", Qt::Key_unknown, "\u0663", "12"},
        {"Delete as on X11", Qt::Key_Delete, "\x7f", "1"},
        {"Backspace as on X11", Qt::Key_Backspace, "\b", "2"},
        {"Backspace as on macOS", Qt::Key_Backspace, "\x7f", "2"},
    };
    for (const auto& k : keys) {
        form->editID->setText("12");
        form->editID->setCursorPosition(1);
        QTest::sendKeyEvent(QTest::Click, form->editID, k.key, k.text, Qt::NoModifier);
        EXPECT_EQ(form->editID->text(), QString(k.result)) << k.name;
    }

    // Pasted text cannot bring anything but digits either.
    for (const auto& paste : {std::make_pair("4a2", "1"), std::make_pair("42", "142")}) {
        QApplication::clipboard()->setText(paste.first);
        form->editID->setText("1");
        form->editID->end(false);
        QTest::keyClick(form->editID, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form->editID->text(), QString(paste.second)) << paste.first;
    }
}

TEST_F(WindowTest, PastedOrDroppedIdIsTakenAsMeant)
{
    MakeForm();
    // Into a field holding "9", all of it selected: what is taken replaces
    // it, anything else leaves it as it was.
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {" 4321 ", "4321"},
        {"ID: 4321", "4321"},
        {"id:4321\n", "4321"},
        {"ID 07", "07"},
        {"\n\t12 34\r\n", "1234"},
        {"\u00a04321\u00a0", "4321"}, // the non-breaking spaces of mail and web pages
        {"5", "5"},
        {"1234 5678", "9"},
        {"12345", "9"},
        {"12-34", "9"},
        {"4321.", "9"},
        {"Your ID is 4321", "9"},
        {"ID: 4321 ID", "9"},
        {"ID:", "9"},
        {"   ", "9"},
        {"\u0664\u0663", "9"}, // digits of another script
    };
    for (const auto& c : cases) {
        QApplication::clipboard()->setText(QString::fromUtf8(c.text));
        form->editID->setText("9");
        form->editID->selectAll();
        QTest::keyClick(form->editID, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form->editID->text(), QString(c.result)) << "pasted: " << c.text;
    }

    // Pasted beside the digits already there, the ID as a whole counts.
    for (const auto& paste : {std::make_pair(" 34 ", "1234"), std::make_pair("345", "12")}) {
        QApplication::clipboard()->setText(paste.first);
        form->editID->setText("12");
        form->editID->end(false);
        QTest::keyClick(form->editID, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form->editID->text(), QString(paste.second)) << "pasted after 12: " << paste.first;
        EXPECT_EQ(form->editID->cursorPosition(), int(form->editID->text().size())) << paste.first;
    }

    // Dropped text, and text a screen reader or an on-screen keyboard puts
    // in through the accessibility layer, go by the same rules.
    QAccessibleEditableTextInterface* access =
        QAccessible::queryAccessibleInterface(form->editID)->editableTextInterface();
    ASSERT_NE(access, nullptr);
    for (const auto& given : {std::make_pair(" 4321\n", "4321"), std::make_pair("4321x", "")}) {
        form->editID->clear();
        QMimeData data;
        data.setText(given.first);
        const QPointF at(5, form->editID->height() / 2);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->editID, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->editID, &drop);
        EXPECT_EQ(form->editID->text(), QString(given.second)) << "dropped: " << given.first;

        form->editID->clear();
        access->insertText(0, given.first);
        EXPECT_EQ(form->editID->text(), QString(given.second)) << "put in: " << given.first;
    }
}

TEST_F(WindowTest, IdCannotChangeWhileASessionRuns)
{
    InstallServer("");
    MakeForm();
    form->editID->setText("4321");
    Click(form->btnStartStop);
    ASSERT_TRUE(form->Server->Active());

    // It can still be reached, selected and copied, and a screen reader reads it.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_TRUE(form->editID->isEnabled());
    EXPECT_TRUE(form->editID->focusPolicy() & Qt::TabFocus);
    form->editID->setFocus();
    EXPECT_TRUE(form->editID->hasFocus());
    QApplication::clipboard()->clear();
    QTest::keyClick(form->editID, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->editID, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("4321"));
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(form->editID);
    EXPECT_EQ(access->text(QAccessible::Value), QStringLiteral("4321"));
    EXPECT_TRUE(access->state().readOnly);

    // Nothing changes it: keys, paste, drop, or the accessibility layer.
    form->editID->end(false);
    QTest::keyClicks(form->editID, "7");
    QTest::keyClick(form->editID, Qt::Key_Backspace);
    QApplication::clipboard()->setText("7777");
    form->editID->selectAll();
    QTest::keyClick(form->editID, Qt::Key_V, Qt::ControlModifier);
    QMimeData data;
    data.setText("7777");
    const QPointF at(5, form->editID->height() / 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->editID, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->editID, &drop);
    access->editableTextInterface()->replaceText(0, 4, "7777");
    access->editableTextInterface()->insertText(0, "7");
    access->setText(QAccessible::Value, "7777");
    EXPECT_EQ(form->editID->text(), QStringLiteral("4321"));

    // Stopped, it takes a new ID again.
    Click(form->btnStartStop);
    form->editID->selectAll();
    QTest::keyClicks(form->editID, "7777");
    EXPECT_EQ(form->editID->text(), QStringLiteral("7777"));
    EXPECT_FALSE(access->state().readOnly);
}
