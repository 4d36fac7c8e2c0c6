// The log: every line of the server's, within bounds, readable and copyable.

#include "WindowFixture.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QStringList>
#include <QTextDocument>

#include <string>
#include <vector>

class LogInWindowTest : public WindowTest {};

TEST_F(LogInWindowTest, BurstOfLinesReachesTheLogCompleteAndInOrder)
{
    // The window reads a server's output as it comes, not only at Timer1's
    // ticks: a burst arrives without them too.
    for (const bool ticking : {true, false}) {
        Install("seq 1 5000 >&2");
        MakeForm();
        if (!ticking)
            form->Timer1->stop();
        Click(form->btnStartStop);
        QStringList expected = SessionStart();
        for (int i = 1; i <= 5000; ++i)
            expected << QString::number(i);
        ASSERT_TRUE(WaitFor([&] { return Log().size() >= expected.size(); })) << "ticking " << ticking;
        EXPECT_EQ(Log(), expected) << "ticking " << ticking;
        form.reset();
    }
}

TEST_F(LogInWindowTest, CrLfLinesShowOneLineEachHoweverTheyArrive)
{
    // Two lines in one write, then one on its own, then a line with a
    // carriage return inside.
    const std::string waitFor = "while [ ! -e '" + dir / "go" + "' ]; do sleep 0.05; done; rm '" + dir / "go" + "'\n";
    Install("printf 'a\\r\\nb\\r\\n' >&2\n" + waitFor + "printf 'c\\r\\n' >&2\n" + waitFor +
            "printf 'progress 1\\rprogress 2\\r\\nend\\n' >&2");
    MakeForm();
    Click(form->btnStartStop);
    const QStringList session = SessionStart();
    ASSERT_TRUE(WaitFor([&] { return LogHas("b"); }));
    WriteFile(dir / "go", "");
    ASSERT_TRUE(WaitFor([&] { return LogHas("c"); }));
    EXPECT_EQ(Log(), session + QStringList({"a", "b", "c"}));
    WriteFile(dir / "go", "");
    ASSERT_TRUE(WaitFor([&] { return LogHas("end"); }));
    EXPECT_EQ(Log(), session + QStringList({"a", "b", "c", "progress 1 progress 2", "end"}));
}

// A carriage return ends a line only with the line feed after it, at the cut
// too: one that ends a piece of a longer line, cut there, shows as a space
// like any other.
TEST_F(LogInWindowTest, CarriageReturnAtTheEndOfALongLinesPieceShows)
{
    const std::string xs = "head -c " + std::to_string(kLineMax - 1) + " /dev/zero | tr '\\0' x >&2\n";
    const QString x(int(kLineMax - 1), QLatin1Char('x'));
    const struct {
        const char* name;
        std::string then; // written after kLineMax - 1 x
        QStringList lines;
    } cases[] = {
        {"CR at the cut", "printf '\\ryz\\n' >&2", {x + " ", "yz"}},
        {"CR LF at the cut", "printf '\\r\\n' >&2", {x}},
        {"CR LF after the cut", "printf 'y\\r\\n' >&2", {x + "y", ""}},
        {"CR LF ending the rest", "printf 'yz\\r\\n' >&2", {x + "y", "z"}},
    };
    for (const auto& c : cases) {
        Install(xs + c.then + "\nprintf 'marker\\n' >&2");
        MakeForm();
        Click(form->btnStartStop);
        ASSERT_TRUE(WaitFor([&] { return LogHas("marker"); })) << c.name;
        EXPECT_EQ(Log(), SessionStart() + c.lines + QStringList{"marker"}) << c.name;
        form.reset();
    }
}

// A line wider than the box is read whole without scrolling sideways: it
// wraps at the box's width, between words, and anywhere in a word longer
// than a line; it is still one line of the log, and the log unfolded shows
// the last one to its end.
TEST_F(LogInWindowTest, LongLinesWrapAtTheBoxsWidth)
{
    QString words;
    for (int i = 0; i < 12; ++i)
        words += QStringLiteral("Cannot reach the repeater on port 2011, try %1. ").arg(i);
    words = words.trimmed();
    const QString word = "/Applications/" + QString(400, QLatin1Char('x'));
    Install("printf '%s\\n%s\\n' '" + words.toStdString() + "' '" + word.toStdString() + "' >&2");
    MakeForm();
    Click(form->btnStartStop);
    ASSERT_TRUE(WaitFor([&] { return LogHas(word); }));
    EXPECT_EQ(Log().mid(SessionStart().size()), QStringList({words, word}));
    // Unfolded, the log shows its last line down to its end.
    Click(form->cbLogging);
    QCoreApplication::processEvents();
    QTextCursor end(form->Memo1->document());
    end.movePosition(QTextCursor::End);
    EXPECT_TRUE(form->Memo1->viewport()->rect().contains(form->Memo1->cursorRect(end)));
    QTextDocument* log = form->Memo1->document();
    for (const int width : {form->width(), form->minimumWidth(), form->width() + 200}) {
        form->resize(width, form->height());
        QCoreApplication::processEvents();
        const int room = form->Memo1->viewport()->width();
        EXPECT_EQ(form->Memo1->horizontalScrollBar()->maximum(), 0) << width;
        for (QTextBlock block = log->firstBlock(); block.isValid(); block = block.next()) {
            if (block.text() != words && block.text() != word)
                continue;
            // The box lays out a line as it comes into view, or as asked for its size.
            log->documentLayout()->blockBoundingRect(block);
            const QTextLayout* layout = block.layout();
            EXPECT_GT(layout->lineCount(), 1) << width;
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                EXPECT_LE(line.naturalTextWidth(), room) << width << " line " << i;
                // Words stay whole where the line holds spaces.
                const int end = line.textStart() + line.textLength();
                if (block.text() == words && end < block.length() - 1) {
                    EXPECT_EQ(block.text().at(end - 1), QLatin1Char(' ')) << width << " line " << i;
                }
            }
        }
    }
}

TEST_F(LogInWindowTest, LogKeepsTheNewestTenThousandLines)
{
    Install("seq 1 15000 >&2; echo done >&2");
    MakeForm();
    Click(form->btnStartStop);
    ASSERT_TRUE(WaitFor([&] { return form->Memo1->document()->lastBlock().text() == QStringLiteral("done"); }));
    const QStringList log = Log();
    ASSERT_EQ(log.size(), 10000);
    EXPECT_EQ(log.first(), QStringLiteral("5002"));
    EXPECT_EQ(log.value(9998), QStringLiteral("15000"));
    EXPECT_EQ(log.last(), QStringLiteral("done"));
}

// A server that writes megabytes without a line feed: the log shows them as
// lines of at most kLineMax bytes and keeps only the newest megabyte or so,
// oldest lines first out, without a gap.
TEST_F(LogInWindowTest, LogIsBoundedBySizeAndKeepsTheNewestTextOfALongLine)
{
    // About 2.6 MB: "1 2 3 ... 400000 ".
    Install("seq 1 400000 | tr '\\n' ' ' >&2; printf '\\ndone\\n' >&2");
    MakeForm();
    Click(form->btnStartStop);
    ASSERT_TRUE(WaitFor([&] { return form->Memo1->document()->lastBlock().text() == QStringLiteral("done"); }));
    std::string written;
    for (int i = 1; i <= 400000; ++i)
        written += std::to_string(i) + ' ';

    QStringList log = Log();
    log.removeLast();
    QString kept;
    for (const QString& line : log) {
        EXPECT_LE(size_t(line.size()), kLineMax);
        kept += line;
    }
    EXPECT_LE(form->Memo1->document()->characterCount(), 1024 * 1024);
    EXPECT_GE(kept.size(), 1024 * 1024 - 2 * int(kLineMax));
    const std::string keptText = kept.toStdString();
    ASSERT_LT(keptText.size(), written.size());
    EXPECT_EQ(written.substr(written.size() - keptText.size()), keptText) << "the log is no end of what was written";
}

namespace {

// The attribute runs a screen reader finds in a text box: from the start it
// asks for the run at the first offset not yet covered, and joins adjoining
// runs of equal attributes. It reads a line up to the end of the last run.
std::vector<std::pair<int, int>> AttributeRuns(QWidget* widget)
{
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(widget)->textInterface();
    std::vector<std::pair<int, int>> runs;
    QString previous;
    for (int offset = 0, count = text->characterCount(); offset < count;) {
        int start = -1, end = -1;
        const QString attributes = text->attributes(offset, &start, &end);
        start = std::max(start, offset);
        if (!runs.empty() && attributes == previous && start == runs.back().second)
            runs.back().second = end;
        else
            runs.emplace_back(start, end);
        previous = attributes;
        offset = std::max(end, offset + 1);
    }
    return runs;
}

} // namespace

TEST_F(LogInWindowTest, TextAttributeRunsSpanTheWholeText)
{
    Install("printf 'first line\\nsecond\\n' >&2");
    MakeForm();

    // The ID field has no attributes: one run over all of its text, whatever
    // offset is asked, the end (where the caret stands after typing) included.
    QAccessibleTextInterface* id = QAccessible::queryAccessibleInterface(form->editID)->textInterface();
    ASSERT_NE(id, nullptr);
    for (const QString text : {"1234", "7", ""}) {
        form->editID->setText(text);
        for (int offset = 0; offset <= text.size(); ++offset) {
            int start = -1, end = -1;
            id->attributes(offset, &start, &end);
            EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, int(text.size())))
                << "\"" << text.toStdString() << "\" at " << offset;
        }
    }

    // The text boxes, read the way a screen reader reads them, end where their text does.
    form->editID->setText("1234");
    Click(form->btnStartStop);
    ASSERT_TRUE(WaitFor([&] { return LogHas("second"); }));
    for (QPlainTextEdit* box : {form->MemoSystemProfile, form->Memo1}) {
        const std::vector<std::pair<int, int>> whole{{0, int(box->toPlainText().size())}};
        EXPECT_EQ(AttributeRuns(box), whole) << box->objectName().toStdString();
    }
}

TEST_F(LogInWindowTest, LogCanBeSelectedAndCopied)
{
    Install("echo 'line to send to support' >&2");
    MakeForm();
    Click(form->btnStartStop);
    ASSERT_TRUE(WaitFor([&] { return LogHas("line to send to support"); }));
    QApplication::clipboard()->clear();
    form->Memo1->setFocus();
    QTest::keyClick(form->Memo1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->Memo1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), form->Memo1->toPlainText());
    QTest::keyClicks(form->Memo1, "typed");
    EXPECT_FALSE(form->Memo1->toPlainText().contains("typed"));
}

// The log's box against what it should show, the newest lines within both
// bounds, however many lines came between two of its updates.
TEST(LogView, ShowsTheNewestLinesWithinItsBounds)
{
    auto numbered = [](int from, int to, const std::string& tail = "") {
        std::vector<std::string> lines;
        for (int i = from; i <= to; ++i)
            lines.push_back(std::to_string(i) + tail);
        return lines;
    };
    // Characters of two bytes, three and four (two characters in the box).
    std::string wide;
    for (int i = 0; i < 100; ++i)
        wide += "\xc3\xa9";
    wide += "\xe2\x82\xac\xf0\x9d\x84\x9e";
    const struct {
        const char* name;
        std::vector<std::vector<std::string>> updates; // the lines appended before each update
    } cases[] = {
        {"a few lines", {{"one", "two"}, {"three"}}},
        {"more lines at once than the box keeps", {numbered(1, 25000)}},
        {"more lines than it keeps over several updates", {numbered(1, 6000), numbered(6001, 12000)}},
        {"the box full, then a few more", {numbered(1, 10000), numbered(10001, 10003)}},
        {"more characters than it keeps", {numbered(1, 8000, " " + wide), numbered(8001, 9000, " " + wide)}},
        {"more characters at once than it keeps", {numbered(1, 12000, " " + wide)}},
        {"megabytes dropped before an update", {numbered(1, 40000, std::string(100, 'y'))}},
    };
    for (const auto& c : cases) {
        QPlainTextEdit box;
        auto* log = new TLogView(&box, [] { return false; });
        std::vector<QString> all;
        for (const auto& update : c.updates) {
            for (const std::string& line : update) {
                log->Append(line);
                all.push_back(QString::fromStdString(line));
            }
            QCoreApplication::processEvents();
        }
        // The newest lines that fit both bounds, each with its separator.
        QStringList expected;
        qsizetype characters = 0;
        for (auto line = all.rbegin(); line != all.rend(); ++line) {
            characters += line->size() + 1;
            if (expected.size() == TLogView::kMaxLines || characters > TLogView::kMaxCharacters)
                break;
            expected.prepend(*line);
        }
        const QStringList shown = box.toPlainText().split(QLatin1Char('\n'));
        EXPECT_EQ(shown.size(), expected.size()) << c.name;
        EXPECT_TRUE(shown == expected) << c.name << ": from " << shown.first().left(20).toStdString() << " to "
                                       << shown.last().left(20).toStdString();
    }
}

// Each message is one line of the log, whatever line breaks it holds.
TEST(LogView, ShowsEachMessageAsOneLine)
{
    const struct {
        std::string message;
        bool endsLine;
        QString shown;
    } cases[] = {
        {"CR LF\r", true, "CR LF"},
        {"two\r\r", true, "two"},
        {"cut after a CR\r", false, "cut after a CR "},
        {"progress 1\rprogress 2", true, "progress 1 progress 2"},
        {"line\nfeed", true, "line feed"},
        {"line\xe2\x80\xa8separator", true, "line separator"},
        {"paragraph\xe2\x80\xa9separator", true, "paragraph separator"},
    };
    QPlainTextEdit box;
    auto* log = new TLogView(&box, [] { return false; });
    QStringList expected;
    for (const auto& c : cases) {
        log->Append(c.message, c.endsLine);
        expected << c.shown;
    }
    log->Flush();
    EXPECT_EQ(box.toPlainText().split(QLatin1Char('\n')), expected);
}

namespace {

// The box's lines, one string each, read block by block so that an empty
// box and a box with one empty line differ.
QStringList Lines(const QPlainTextEdit& box)
{
    if (box.document()->isEmpty() && box.document()->blockCount() == 1)
        return {};
    QStringList lines;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

// For a failure's message: each line's start and length, as a long line
// would bury the difference.
std::string Summary(const QStringList& lines)
{
    std::string text;
    for (const QString& line : lines)
        text += "\n  \"" + line.left(20).toStdString() + "\" (" + std::to_string(line.size()) + ")";
    return text;
}

} // namespace

// Whatever comes in which update, the box shows the lines as they came.
TEST(LogView, ShowsTheLinesAsTheyCameWhicheverUpdateTheyComeIn)
{
    const QString bom(QChar(0xfeff));
    // More than half the box's characters: a second one drops the first.
    const std::string big(TLogView::kMaxCharacters / 2 + 1, 'x');
    const struct {
        const char* name;
        std::vector<std::vector<std::string>> updates;
        QStringList shown;
    } cases[] = {
        {"an empty only line, then more", {{""}, {"next"}}, {"", "next"}},
        {"an empty only line, then another", {{""}, {""}, {"next"}}, {"", "", "next"}},
        {"an empty line ended by CR, then more", {{"\r"}, {"next"}}, {"", "next"}},
        {"lines dropped after an empty only line", {{""}, {big, big}}, {QString::fromStdString(big)}},
        {"a byte-order mark beginning an update",
         {{"\xef\xbb\xbf"
           "first"}},
         {bom + "first"}},
        {"a byte-order mark beginning a later update",
         {{"a"},
          {"\xef\xbb\xbf"
           "b"}},
         {"a", bom + "b"}},
        {"a byte-order mark inside an update",
         {{"a", "\xef\xbb\xbf"
                "b"}},
         {"a", bom + "b"}},
        {"a byte-order mark alone", {{"\xef\xbb\xbf"}, {"next"}}, {bom, "next"}},
    };
    for (const auto& c : cases) {
        QPlainTextEdit box;
        auto* log = new TLogView(&box, [] { return false; });
        for (const auto& update : c.updates) {
            for (const std::string& line : update)
                log->Append(line);
            log->Flush();
        }
        const QStringList shown = Lines(box);
        EXPECT_TRUE(shown == c.shown) << c.name << ": shown" << Summary(shown) << "\nexpected" << Summary(c.shown);
    }
}

// An empty line kept from before a Clear does not come back, and the box
// starts again with no line at all.
TEST(LogView, StartsEmptyAgainAfterClear)
{
    QPlainTextEdit box;
    auto* log = new TLogView(&box, [] { return false; });
    log->Append("");
    log->Flush();
    log->Clear();
    log->Append("first");
    log->Flush();
    log->Append("second");
    log->Flush();
    EXPECT_EQ(Lines(box), QStringList({"first", "second"}));
}
