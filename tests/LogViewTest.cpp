#include "LogView.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    const std::string big(LogView::kMaxCharacters / 2 + 1, 'x');
    const struct {
        const char* name;
        std::vector<std::vector<std::string>> updates;
        QStringList shown;
    } cases[] = {
        {"an empty only line, then more", {{""}, {"next"}}, {"", "next"}},
        {"an empty only line, then another", {{""}, {""}, {"next"}}, {"", "", "next"}},
        {"an empty line ended by CR, then more", {{"\r"}, {"next"}}, {"", "next"}},
        {"lines dropped after an empty only line", {{""}, {big, big}}, {QString::fromStdString(big)}},
        {"a byte-order mark beginning an update", {{"\xef\xbb\xbf" "first"}}, {bom + "first"}},
        {"a byte-order mark beginning a later update", {{"a"}, {"\xef\xbb\xbf" "b"}}, {"a", bom + "b"}},
        {"a byte-order mark inside an update", {{"a", "\xef\xbb\xbf" "b"}}, {"a", bom + "b"}},
        {"a byte-order mark alone", {{"\xef\xbb\xbf"}, {"next"}}, {bom, "next"}},
    };
    for (const auto& c : cases) {
        QPlainTextEdit box;
        auto* log = new LogView(&box, [] { return false; });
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
    auto* log = new LogView(&box, [] { return false; });
    log->Append("");
    log->Flush();
    log->Clear();
    log->Append("first");
    log->Flush();
    log->Append("second");
    log->Flush();
    EXPECT_EQ(Lines(box), QStringList({"first", "second"}));
}
