// The window and its dialogs in each language the program speaks: the
// language a person's preferences pick, and every text fitting its control,
// laid out as the person sees it.

#include "StatusWords.h"
#include "TextFit.h"
#include "Translations.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>

#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <initializer_list>
#include <set>
#include <utility>

namespace {

// Every language the program speaks besides English: the build's list, and
// each of them checked below for fit.
const QStringList kLanguages = {"ar", "de", "es", "fr", "it", "ja", "nl", "pl", "pt_BR", "ru", "tr", "zh_CN"};

// A text as a button shows it: without the mark of its access key.
QString Shown(QString text)
{
    static const QRegularExpression mark(QStringLiteral("&(.)"));
    return text.replace(mark, QStringLiteral("\\1"));
}

std::string Describe(const QWidget* widget)
{
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    const auto* label = qobject_cast<const QLabel*>(widget);
    const QString text = button ? button->text() : label ? label->text() : QString();
    return (widget->metaObject()->className() + QStringLiteral(" '") + text.left(40) + QStringLiteral("'"))
        .toStdString();
}

// Where a button's style draws its text.
QRect TextRoom(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool box = qobject_cast<const QCheckBox*>(button);
    return button->style()->subElementRect(box ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option,
                                           button);
}

// Each button's and label's text within its rectangle: a button's on one line
// in the room its style leaves for it, a label's in its contents, or, where
// it wraps, in as many lines as its height holds.
void ExpectTextsFit(const QWidget* root, const std::string& where)
{
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(root))
            continue;
        const QFontMetrics metrics(widget->font());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            if (button->text().isEmpty())
                continue;
            EXPECT_LE(metrics.horizontalAdvance(Shown(button->text())), TextRoom(button).width())
                << where << ": " << Describe(button) << " is cut";
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (label->text().isEmpty())
                continue;
            const QRect room = label->contentsRect();
            if (label->wordWrap()) {
                // Lines broken as the label breaks them.
                EXPECT_LE(label->heightForWidth(label->width()), label->height())
                    << where << ": " << Describe(label) << " is cut below";
                continue;
            }
            const QRect needed = metrics.boundingRect(room, int(label->alignment()), label->text());
            EXPECT_LE(needed.width(), room.width()) << where << ": " << Describe(label) << " is cut at its side";
            EXPECT_LE(needed.height(), room.height()) << where << ": " << Describe(label) << " is cut below";
        }
    }
}

// The controls a person sees, each whole inside the window or dialog and none
// over another.
void ExpectNoOverlap(const QWidget* root, const std::string& where)
{
    std::vector<std::pair<const QWidget*, QRect>> shown;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        const bool control = qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLabel*>(widget) ||
                             qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
        if (!control || !widget->isVisibleTo(root) || widget->parentWidget()->inherits("QAbstractScrollArea"))
            continue;
        const QRect rect(widget->mapTo(root, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(root->rect().contains(rect))
            << where << ": " << Describe(widget) << " reaches out of " << Describe(root);
        for (const auto& [other, otherRect] : shown)
            EXPECT_FALSE(rect.intersects(otherRect))
                << where << ": " << Describe(widget) << " overlaps " << Describe(other);
        shown.emplace_back(widget, rect);
    }
}

// A box of English text, left to right whatever the person's language: the
// line that begins with `first` shows from its start, at the box's left.
void ExpectStartShown(const QPlainTextEdit* box, const QString& first, const std::string& where)
{
    EXPECT_EQ(box->layoutDirection(), Qt::LeftToRight) << where;
    const QTextBlock line = box->document()->find(first).block();
    ASSERT_TRUE(line.isValid()) << where << ": no line '" << first.toStdString() << "'";
    const QRect start = box->cursorRect(QTextCursor(line));
    const QRect room = box->viewport()->rect();
    EXPECT_TRUE(room.contains(start.topLeft()) && room.contains(start.bottomLeft()))
        << where << ": the start of '" << first.toStdString() << "' is out of sight, at (" << start.x() << ", "
        << start.y() << ") in " << room.width() << " x " << room.height();
    EXPECT_LE(start.x(), box->fontMetrics().averageCharWidth() * 2)
        << where << ": '" << first.toStdString() << "' does not begin at the box's left";
}

class LanguageTest : public WindowTest, public ::testing::WithParamInterface<QString> {
protected:
    void TearDown() override
    {
        platform::AnswerQuestionsForTesting(QStringLiteral("Start Anyway"));
        i18n::Install(QString());
        WindowTest::TearDown();
    }
};

} // namespace

TEST(Languages, ThePersonsFirstLanguageThatTheProgramSpeaks)
{
    EXPECT_EQ(i18n::Languages(), kLanguages);
    const struct {
        QStringList preferred;
        QString chosen;
    } cases[] = {
        {{"de-DE"}, "de"},
        {{"de"}, "de"},
        {{"fr-CA", "de"}, "fr"},
        {{"sv-SE", "nl-NL"}, "nl"}, // the first the program speaks
        {{"en-US", "de"}, ""},      // English comes first
        {{"en-GB"}, ""},
        {{"sv-SE", "fi"}, ""}, // none spoken: English
        {{}, ""},
        {{"C"}, ""},
        {{"xx", "it"}, "it"}, // unknown names are passed over
        {{"pt-BR"}, "pt_BR"},
        {{"pt-PT"}, "pt_BR"}, // Portuguese is served in Brazil's
        {{"zh-Hans-CN"}, "zh_CN"},
        {{"zh-CN"}, "zh_CN"},
        {{"zh-Hant-TW", "ja-JP"}, "ja"}, // traditional Chinese is not simplified
        {{"ar-EG"}, "ar"},
        {{"ru_RU"}, "ru"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(i18n::Choose(c.preferred), c.chosen) << c.preferred.join(',').toStdString();
}

TEST(Languages, RowsMakeRoomForLongerTexts)
{
    // Two rows: a label, a field and a button; a check box below.
    const std::vector<QRect> designed{{16, 20, 14, 17}, {40, 16, 40, 22}, {96, 10, 96, 28}, {184, 40, 153, 18}};
    const auto fit = [&](std::vector<int> needed) {
        std::vector<Placed> placed;
        for (size_t i = 0; i < designed.size(); ++i)
            placed.push_back({designed[i], needed[i]});
        return FitRows(placed);
    };
    EXPECT_EQ(fit({14, 0, 80, 150}), designed) << "texts that fit move nothing";
    // A wider label pushes the field and the button along, gaps kept; the
    // row below stays.
    EXPECT_EQ(fit({30, 0, 80, 150}),
              (std::vector<QRect>{{16, 20, 30, 17}, {56, 16, 40, 22}, {112, 10, 96, 28}, {184, 40, 153, 18}}));
    EXPECT_EQ(fit({14, 0, 120, 200}),
              (std::vector<QRect>{{16, 20, 14, 17}, {40, 16, 40, 22}, {96, 10, 120, 28}, {184, 40, 200, 18}}));
    EXPECT_EQ(Mirrored(QRect(16, 20, 14, 17), 606), QRect(576, 20, 14, 17));
}

// In each language: the window's texts are that language's, each fits its
// control with every status and both captions of the button, nothing overlaps,
// the window is on the screen, and a language written right to left has the
// window mirrored. Then the error dialog and the permission question, as the
// person sees them.
TEST_P(LanguageTest, WindowAndDialogsFit)
{
    const QString language = GetParam();
    i18n::Install(language);
    const std::string where = language.isEmpty() ? std::string("English") : language.toStdString();
    system.granted = {false, false};
    // A profile taller than its box, as a font with taller lines makes it.
    for (int i = 1; i <= 12; ++i)
        profileTail += "      Volume " + std::to_string(i) + ": Enabled\n";
    MakeFormOnStandIn();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    RecordProperty("devicePixelRatio", QString::number(form->devicePixelRatioF()).toStdString());

    const QString start = QCoreApplication::translate("TForm1", "Start VNC");
    EXPECT_EQ(Button(), start) << where;
    if (!language.isEmpty()) {
        EXPECT_NE(start, QStringLiteral("Start VNC")) << where << ": not translated";
        EXPECT_NE(form->cbLogging->text(), QStringLiteral("Show Log")) << where << ": not translated";
    }
    ExpectTextsFit(form.get(), where + " window");
    ExpectNoOverlap(form->Panel1, where + " window");
    form->btnStartStop->setText(QCoreApplication::translate("TForm1", "Stop VNC"));
    ExpectTextsFit(form.get(), where + " window while a session runs");
    form->btnStartStop->setText(start);
    // Either caption has as much room around it as the English ones have in
    // the button as designed, so that none runs up to the button's frame.
    const QFontMetrics buttonFont(form->btnStartStop->font());
    const auto widest = [&](const QString& a, const QString& b) {
        return std::max(buttonFont.horizontalAdvance(a), buttonFont.horizontalAdvance(b));
    };
    EXPECT_GE(form->btnStartStop->width() - widest(start, QCoreApplication::translate("TForm1", "Stop VNC")),
              96 - widest(QStringLiteral("Start VNC"), QStringLiteral("Stop VNC")))
        << where << ": the button's text has less room around it than in English";
    for (const QString& status : status::AllTexts()) {
        form->lbStatus->setText(status);
        ExpectTextsFit(form->Panel1, where + " status '" + status.toStdString() + "'");
        ExpectNoOverlap(form->Panel1, where + " status '" + status.toStdString() + "'");
    }
    form->lbStatus->setText(QString());

    const QRect screen = form->screen()->availableGeometry();
    const QRect frame = form->frameGeometry();
    EXPECT_TRUE(screen.contains(frame.topLeft())) << where << ": the window's corner is off the screen";
    if (frame.width() <= screen.width()) {
        EXPECT_LE(frame.right(), screen.right()) << where << ": the window reaches past the screen";
    }

    // English looks as designed.
    if (language.isEmpty()) {
        EXPECT_EQ(form->width(), 606);
        EXPECT_EQ(form->btnStartStop->geometry(), QRect(96, 10, 96, 28));
        EXPECT_EQ(form->cbAutoRestart->geometry(), QRect(203, 40, 153, 18));
        EXPECT_EQ(form->cbLogging->geometry(), QRect(371, 40, 81, 18));
    }

    const bool rightToLeft = language == QLatin1String("ar");
    EXPECT_EQ(form->layoutDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight) << where;
    // The ID comes first in reading order, the button after it.
    EXPECT_EQ(form->editID->x() > form->btnStartStop->x(), rightToLeft) << where;
    EXPECT_EQ(form->Label1->x() > form->editID->x(), rightToLeft) << where;

    // The ID field's two signs, each whole inside the window, as wide as the
    // window is designed and as narrow as it goes. Narrowed, the window keeps
    // the room its upper panel needs: every control there shows whole.
    const QString refused = QCoreApplication::translate("TIdField", "The ID is one to four digits.");
    const QString typeFirst = QCoreApplication::translate("TForm1", "Type the ID your supporter gave you first.");
    const int designedWidth = form->width();
    for (const bool narrowest : {false, true}) {
        const std::string at = where + (narrowest ? " narrowest window" : " window");
        if (narrowest) {
            form->resize(1, form->height());
            QCoreApplication::processEvents();
            ExpectTextsFit(form->Panel1, at);
            ExpectNoOverlap(form->Panel1, at);
        }
        form->activateWindow();
        form->editID->setFocus();
        form->editID->setText(QStringLiteral("12"));
        for (const auto& [act, sign] : std::initializer_list<std::pair<std::function<void()>, QString>>{
                 {[&] { QTest::keyClick(form->windowHandle(), 'a'); }, refused},
                 {[&] {
                      form->editID->clear();
                      QTest::keyClick(form->windowHandle(), Qt::Key_Return);
                  },
                  typeFirst}}) {
            act();
            const QLabel* hint = form->lbIdHint;
            ASSERT_TRUE(hint->isVisible()) << at << ": no sign '" << sign.toStdString() << "'";
            EXPECT_EQ(hint->text(), sign) << at;
            EXPECT_TRUE(form->rect().contains(QRect(hint->mapTo(form.get(), QPoint(0, 0)), hint->size())))
                << at << ": the sign '" << sign.toStdString() << "' reaches out of the window";
            ExpectTextsFit(hint->parentWidget(), at + " sign");
        }
        form->editID->setText(QStringLiteral("1234"));
    }
    form->resize(designedWidth, form->height());
    QCoreApplication::processEvents();

    // The profile is English text: laid out left to right, it opens at its
    // start, its first line whole at the box's top left.
    ExpectStartShown(form->MemoSystemProfile, QStringLiteral("Software:"), where + " profile");

    // The error dialog: the message and what the buttons do, named as the
    // buttons are.
    QString errorText;
    WithTheRealDialog(
        [&](QMessageBox* box) {
            box->adjustSize();
            QCoreApplication::processEvents();
            errorText = box->text();
            const QString ok = Shown(box->button(QMessageBox::Ok)->text());
            const QString cancel = Shown(box->button(QMessageBox::Cancel)->text());
            EXPECT_TRUE(errorText.contains(ok)) << where << ": the text does not name '" << ok.toStdString() << "'";
            EXPECT_TRUE(errorText.contains(cancel))
                << where << ": the text does not name '" << cancel.toStdString() << "'";
            ExpectTextsFit(box, where + " error dialog");
            ExpectNoOverlap(box, where + " error dialog");
            EXPECT_LE(box->frameGeometry().width(), screen.width()) << where << ": the error dialog is too wide";
            Press(box, Qt::Key_Escape);
        },
        [] {
            platform::ShowError(std::make_exception_ptr(
                std::runtime_error("Executable not found: \"/Applications/Zarn Help.app/Contents/MacOS/./vnc_lion+/"
                                   "OSXvnc-server\"")));
        });
    ASSERT_FALSE(errorText.isEmpty()) << where << ": no error dialog";
    EXPECT_TRUE(errorText.contains(QStringLiteral("OSXvnc"))) << where;
    EXPECT_EQ(errorText.startsWith(QStringLiteral("Executable not found")), language.isEmpty()) << where;

    // The permission question with both permissions missing: all four
    // answers, each with an access key of its own. Return opens the first
    // settings and starts nothing.
    platform::AnswerQuestionsForTesting(std::nullopt);
    bool asked = false;
    WithTheRealDialog(
        [&](QMessageBox* box) {
            asked = true;
            box->adjustSize();
            QCoreApplication::processEvents();
            EXPECT_EQ(box->buttons().size(), 4) << where;
            std::set<QChar> keys;
            for (QAbstractButton* button : box->buttons()) {
                const qsizetype mark = button->text().indexOf(QRegularExpression(QStringLiteral("&[^&]")));
                ASSERT_GE(mark, 0) << where << ": " << Describe(button) << " has no access key";
                EXPECT_TRUE(keys.insert(button->text()[mark + 1].toLower()).second)
                    << where << ": the access key of " << Describe(button) << " is taken";
            }
            if (!language.isEmpty()) {
                EXPECT_FALSE(box->text().contains(QStringLiteral("not allowed"))) << where << ": not translated";
            }
            ExpectTextsFit(box, where + " permission question");
            ExpectNoOverlap(box, where + " permission question");
            EXPECT_LE(box->frameGeometry().width(), screen.width()) << where << ": the question is too wide";
            Press(box, Qt::Key_Return);
        },
        [&] { Click(form->btnStartStop); });
    EXPECT_TRUE(asked) << where << ": no permission question";

    // The log is English too: unfolded, each line shows from its start.
    system.granted = {true, true};
    const QString longLine = "Process line " + QString(300, QLatin1Char('x')) + " end";
    Install("echo '" + longLine.toStdString() + "' >&2");
    Click(form->btnStartStop);
    ASSERT_TRUE(WaitFor([&] { return LogHas(longLine); })) << where;
    Click(form->cbLogging);
    QCoreApplication::processEvents();
    ExpectStartShown(form->Memo1, QStringLiteral("Process line"), where + " log");
    Click(form->btnStartStop);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguageTest, ::testing::ValuesIn(QStringList{QString()} + kLanguages),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return info.param.isEmpty() ? std::string("English") : info.param.toStdString();
                         });
