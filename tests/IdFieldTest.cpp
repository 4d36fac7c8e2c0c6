// The ID field: what it takes, and that the ID offered cannot change.

#include "WindowFixture.h"

class IdFieldTest : public WindowTest {};

TEST_F(IdFieldTest, IdFieldTakesOnlyDigits)
{
    MakeForm();
    const struct {
        const char* typed;
        const char* text;
    } cases[] = {
        {"12", "12"},
        {"a-. 1", "1"},
        {"123456", "1234"},
        {"abc", ""},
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
        // The Arabic keyboard and a Japanese input method in full-width mode
        // type these; the field keeps the ASCII digit.
        {"Arabic-Indic digit", Qt::Key(0x0663), "\u0663", "132"},
        {"Persian digit", Qt::Key(0x06f3), "\u06f3", "132"},
        {"full-width digit", Qt::Key(0xff13), "\uff13", "132"},
        {"superscript digit", Qt::Key(0x00b3), "\u00b3", "12"},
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

TEST_F(IdFieldTest, PastedOrDroppedIdIsTakenAsMeant)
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
        {"5", "5"},
        // An ID as a chat message gives it: one number of one to four digits
        // among words and signs.
        {"4321.", "4321"},
        {"ID: 4321.", "4321"},
        {"(4321)", "4321"},
        {"ID#4321", "4321"},
        {"ID=4321", "4321"},
        {"Your ID is 4321", "4321"},
        {"ID: 4321 ID", "4321"},
        // Blanks of every kind may stand around and between the digits.
        {"\u00a04321\u00a0", "4321"}, // no-break space, from mail and web pages
        {"43\u202f21", "4321"},       // narrow no-break space
        {"\u30004321\u3000", "4321"}, // ideographic space
        {"4321\u2028", "4321"},       // line separator
        // Invisible format characters count as nothing, between digits too.
        {"5\u180e678", "5678"},
        {"43\u200b21", "4321"},
        {"\ufeff4321", "4321"},
        // Digits of other scripts, kept as ASCII digits.
        {"\u0664\u0663\u0662\u0661", "4321"},
        {"\u06f4\u06f3", "43"},
        {"\uff11\uff12\uff13\uff14", "1234"},
        {"ID: \u0664\u0663.", "43"},
        // Anything else leaves the field as it was.
        {"1234 5678", "9"},
        {"12345", "9"},
        {"12-34", "9"},
        {"43.21", "9"},
        {"Call 4321 at 10", "9"},
        {"\u0661\u0662\u0663\u0664\u0665", "9"},
        {"ID:", "9"},
        {"   ", "9"},
        {"\u200b", "9"},
    };
    for (const auto& c : cases) {
        QApplication::clipboard()->setText(QString::fromUtf8(c.text));
        form->editID->setText("9");
        form->editID->selectAll();
        QTest::keyClick(form->editID, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form->editID->text(), QString(c.result)) << "pasted: " << c.text;
    }

    // Pasted where the caret stands, with nothing selected: the ID as a whole
    // counts, and where that would be no ID, an ID pasted replaces the field's.
    const struct {
        const char* field;
        int caret;
        const char* pasted;
        const char* result;
    } atCaret[] = {
        {"12", 2, " 34 ", "1234"},    {"12", 1, "3", "132"},      {"12", 2, "345", "345"},
        {"1234", 2, "5678", "5678"},  {"1234", 4, " 56\n", "56"}, {"1234", 0, "ID: 0815", "0815"},
        {"1234", 2, "56789", "1234"}, {"12", 2, "3.", "123"},     {"12", 2, "ID: 34", "34"},
    };
    for (const auto& c : atCaret) {
        QApplication::clipboard()->setText(c.pasted);
        form->editID->setText(c.field);
        form->editID->setCursorPosition(c.caret);
        QTest::keyClick(form->editID, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form->editID->text(), QString(c.result)) << c.field << " + " << c.pasted;
    }
    // An ID that replaced the field's leaves the caret after it, and Undo
    // brings back what was there.
    QApplication::clipboard()->setText("5678");
    form->editID->setText("1234");
    form->editID->setCursorPosition(1);
    QTest::keyClick(form->editID, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->editID->cursorPosition(), 4);
    QTest::keyClick(form->editID, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->editID->text(), QStringLiteral("1234"));

    // Dropped text, and text a screen reader or an on-screen keyboard puts
    // in through the accessibility layer, go by the same rules.
    QAccessibleEditableTextInterface* access =
        QAccessible::queryAccessibleInterface(form->editID)->editableTextInterface();
    ASSERT_NE(access, nullptr);
    for (const auto& given :
         {std::make_pair(" 4321\n", "4321"), std::make_pair("ID: 4321.", "4321"), std::make_pair("4321 5", "")}) {
        form->editID->clear();
        Drop(given.first);
        EXPECT_EQ(form->editID->text(), QString(given.second)) << "dropped: " << given.first;

        form->editID->clear();
        access->insertText(0, given.first);
        EXPECT_EQ(form->editID->text(), QString(given.second)) << "put in: " << given.first;
    }
    // Dropped onto an ID, an ID replaces it.
    form->editID->setText("1234");
    Drop("5678");
    EXPECT_EQ(form->editID->text(), QStringLiteral("5678"));
}

// Keys as the window system delivers them, to whatever has the focus.
static void TypeInto(QWindow* window, const char* keys)
{
    for (const char* key = keys; *key; ++key)
        QTest::keyClick(window, *key);
}

TEST_F(IdFieldTest, IdTypedOrPastedAtOnceIsTheIdOffered)
{
    // Keys and clicks as the window system delivers them, to whatever has
    // the focus, right after the window has opened.
    const struct {
        const char* name;
        std::function<void(QWindow*)> act;
    } cases[] = {
        {"typed", [](QWindow* w) { TypeInto(w, "5678"); }},
        {"pasted after a click into the field",
         [this](QWindow* w) {
             QApplication::clipboard()->setText("5678");
             QTest::mouseClick(w, Qt::LeftButton, {}, form->editID->mapTo(form.get(), form->editID->rect().center()));
             QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
         }},
        {"typed after a click into the field",
         [this](QWindow* w) {
             QTest::mouseClick(w, Qt::LeftButton, {}, form->editID->mapTo(form.get(), form->editID->rect().center()));
             TypeInto(w, "5678");
         }},
        {"typed after a click into the field from elsewhere in the window",
         [this](QWindow* w) {
             QTest::keyClick(w, Qt::Key_Tab);
             QTest::mouseClick(w, Qt::LeftButton, {}, form->editID->mapTo(form.get(), form->editID->rect().center()));
             TypeInto(w, "5678");
         }},
        {"typed after a click, leaving the field and coming back with the keyboard",
         [this](QWindow* w) {
             QTest::mouseClick(w, Qt::LeftButton, {}, form->editID->mapTo(form.get(), form->editID->rect().center()));
             QTest::keyClick(w, Qt::Key_Tab);
             QTest::keyClick(w, Qt::Key_Backtab, Qt::ShiftModifier);
             TypeInto(w, "5678");
         }},
        // Whichever way it comes, only ASCII digits reach the server's
        // command line: here an ID that looks like 5678 and holds an
        // invisible character or digits of another script.
        {"typed in Arabic-Indic digits",
         [](QWindow* w) {
             for (const char16_t digit : {u'\u0665', u'\u0666', u'\u0667', u'\u0668'})
                 QTest::sendKeyEvent(QTest::Click, w, Qt::Key(digit), QString(QChar(digit)), Qt::NoModifier);
         }},
        {"pasted with an invisible separator",
         [](QWindow* w) {
             QApplication::clipboard()->setText(QString::fromUtf8("5\u180e678"));
             QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
         }},
        {"dropped in full-width digits", [this](QWindow*) { Drop(QString::fromUtf8("ID: \uff15\uff16\uff17\uff18")); }},
        {"put in through the accessibility layer",
         [this](QWindow*) {
             QAccessible::queryAccessibleInterface(form->editID)
                 ->setText(QAccessible::Value, QString::fromUtf8("\u200b5678\ufeff"));
         }},
        {"set by the program", [this](QWindow*) { form->editID->setText(QString::fromUtf8("5\u180e678")); }},
    };
    for (const auto& c : cases) {
        std::remove((dir / "args").c_str());
        Install("");
        MakeForm();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get())) << c.name;
        c.act(form->windowHandle());
        EXPECT_EQ(form->editID->text(), QStringLiteral("5678")) << c.name;
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
        EXPECT_EQ(ServerArgs(), RepeaterArgs("5678")) << c.name;
        form.reset();
    }
}

// The ID the window opens with is selected whole by a click, wherever it
// lands, until the field has held anything else; from then on a click puts
// the caret where it lands, as in any text.
TEST_F(IdFieldTest, AClickSelectsTheOpeningIdUntilItIsChanged)
{
    MakeForm();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QWindow* window = form->windowHandle();
    const QString opening = form->editID->text();
    ASSERT_EQ(opening.size(), 4);
    // A click from elsewhere in the window, in the field's middle or at its start.
    const auto clickAt = [&](int x) {
        QTest::keyClick(window, Qt::Key_Tab);
        ASSERT_FALSE(form->editID->hasFocus());
        const QPoint at(x, form->editID->height() / 2);
        QTest::mouseClick(window, Qt::LeftButton, {}, form->editID->mapTo(form.get(), at));
        ASSERT_TRUE(form->editID->hasFocus());
    };
    for (int x : {form->editID->width() / 2, 3}) {
        clickAt(x);
        EXPECT_EQ(form->editID->selectedText(), opening) << x;
    }
    // A drag from the click still leaves it whole.
    QTest::keyClick(window, Qt::Key_Tab);
    const QPoint from = form->editID->mapTo(form.get(), QPoint(form->editID->width() / 2, form->editID->height() / 2));
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QMouseEvent drag(QEvent::MouseMove, QPointF(2, form->editID->height() / 2),
                     form->editID->mapToGlobal(QPointF(2, form->editID->height() / 2)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(form->editID, &drag);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from);
    EXPECT_EQ(form->editID->selectedText(), opening);

    // Changed, even back to the same digits, the ID is the person's own.
    QTest::keyClick(window, Qt::Key_Backspace);
    TypeInto(window, qPrintable(opening));
    ASSERT_EQ(form->editID->text(), opening);
    for (int x : {form->editID->width() / 2, 3}) {
        clickAt(x);
        EXPECT_FALSE(form->editID->hasSelectedText()) << x;
        EXPECT_EQ(form->editID->cursorPosition(), form->editID->cursorPositionAt(QPoint(x, 5))) << x;
    }
}

TEST_F(IdFieldTest, RefusedInputIsShownAndSpokenUntilTheNextChange)
{
    MakeForm();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    StatusHeard heard;
    const QString refused = QStringLiteral("The ID is one to four digits.");
    const QString typeFirst = QStringLiteral("Type the ID your supporter gave you first.");
    const struct {
        const char* name;
        const char* field; // the caret at its end
        std::function<void()> act;
        QString sign;
    } cases[] = {
        {"letter typed", "12", [this] { QTest::keyClick(form->windowHandle(), 'a'); }, refused},
        {"fifth digit typed", "1234", [this] { QTest::keyClick(form->windowHandle(), '5'); }, refused},
        {"no ID pasted", "12",
         [this] {
             QApplication::clipboard()->setText("call 555-0123");
             QTest::keyClick(form->windowHandle(), Qt::Key_V, Qt::ControlModifier);
         },
         refused},
        {"no ID dropped", "12", [this] { Drop("x"); }, refused},
        {"Return on an empty field", "", [this] { QTest::keyClick(form->windowHandle(), Qt::Key_Return); }, typeFirst},
        // The field takes the focus, so that the person can type there.
        {"Return on an empty field from another control", "",
         [this] {
             form->cbLogging->setFocus(Qt::TabFocusReason);
             QTest::keyClick(form->windowHandle(), Qt::Key_Return);
         },
         typeFirst},
    };
    for (const auto& c : cases) {
        form->editID->setText(c.field);
        form->editID->setFocus(Qt::OtherFocusReason);
        form->editID->end(false);
        ASSERT_FALSE(form->lbIdHint->isVisible()) << c.name;
        heard.texts.clear();
        c.act();
        EXPECT_EQ(form->editID->text(), QString(c.field)) << c.name;
        EXPECT_TRUE(form->lbIdHint->isVisible()) << c.name;
        EXPECT_EQ(form->lbIdHint->text(), c.sign) << c.name;
        EXPECT_EQ(heard.texts, std::vector<QString>({c.sign})) << c.name;
        // The person goes on typing where they were.
        EXPECT_TRUE(form->editID->hasFocus()) << c.name;
        // Refused again, it is said again.
        c.act();
        EXPECT_EQ(heard.texts, std::vector<QString>({c.sign, c.sign})) << c.name;
        EXPECT_FALSE(form->Server->Active()) << c.name;
        // The next change the field takes answers it.
        form->editID->selectAll();
        QTest::keyClick(form->windowHandle(), '9');
        ASSERT_EQ(form->editID->text(), QStringLiteral("9")) << c.name;
        EXPECT_FALSE(form->lbIdHint->isVisible()) << c.name;
    }

    // So does the focus leaving the field, and it does not come back with it.
    form->editID->setText("1234");
    form->editID->end(false);
    QTest::keyClick(form->windowHandle(), 'x');
    ASSERT_TRUE(form->lbIdHint->isVisible());
    QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
    ASSERT_FALSE(form->editID->hasFocus());
    EXPECT_FALSE(form->lbIdHint->isVisible());
    QTest::keyClick(form->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(form->editID->hasFocus());
    EXPECT_FALSE(form->lbIdHint->isVisible());

    // Near the field, wholly in the window, over none of the controls.
    form->editID->setText("1234");
    form->editID->end(false);
    QTest::keyClick(form->windowHandle(), '5');
    const QRect hint(form->lbIdHint->mapTo(form.get(), QPoint(0, 0)), form->lbIdHint->size());
    EXPECT_TRUE(form->rect().contains(hint));
    for (QWidget* control : std::initializer_list<QWidget*>{form->editID, form->btnStartStop, form->lbStatus,
                                                            form->cbLogging, form->cbAutoRestart, form->Image1}) {
        const QRect at(control->mapTo(form.get(), QPoint(0, 0)), control->size());
        EXPECT_FALSE(hint.intersects(at)) << control->objectName().toStdString();
    }
    EXPECT_LT(hint.top() - (form->editID->y() + form->editID->height()), 40);

    // A session's start answers it too.
    Install("");
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    EXPECT_FALSE(form->lbIdHint->isVisible());
}

TEST_F(IdFieldTest, IdCannotChangeWhileASessionRuns)
{
    Install("");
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
