#include "platform/CommandLine.h"

#include <gtest/gtest.h>

using platform::SplitCommandLine;
using Words = std::vector<std::string>;

TEST(SplitCommandLine, SplitsAndUnquotesAsTheServerCommandNeeds)
{
    const struct {
        const char* line;
        Words words;
    } cases[] = {
        {"", {}},
        {" \t\r\n", {}},
        {"sh -c \"system_profiler SPSoftwareDataType\"", {"sh", "-c", "system_profiler SPSoftwareDataType"}},
        {"\"/Apps/Zarn Help.app/Contents/MacOS/./vnc/OSXvnc-server\" -repeater -desktop ID:1234",
         {"/Apps/Zarn Help.app/Contents/MacOS/./vnc/OSXvnc-server", "-repeater", "-desktop", "ID:1234"}},
        {"a\tb\rc\nd  e", {"a", "b", "c", "d", "e"}},
        // Quotes in the middle of a word keep it together but stay in it.
        {"-desktop ID:\"a b\"", {"-desktop", "ID:\"a b\""}},
        {"x'y z'", {"x'y z'"}},
        // The other quote character is ordinary inside a quoted run.
        {"'say \"hi there\"'", {"say \"hi there\""}},
        {"\"it's\"", {"it's"}},
        // Empty words are dropped rather than passed as empty arguments.
        {"a \"\" '' b", {"a", "b"}},
        {"-desktop ID:", {"-desktop", "ID:"}},
        // An unterminated quote runs to the end of the line.
        {"a \"b c", {"a", "\"b c"}},
        {"'", {"'"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.words) << "command line: " << c.line;
}

TEST(QuotedWordSurvives, OnlyWhereTheDoubleQuotesAllowIt)
{
    const struct {
        const char* word;
        bool survives;
    } cases[] = {
        {"/Applications/Zarn Help.app/Contents/MacOS/./vnc/OSXvnc-server", true},
        {"/Users/ann/it's mine/x", true},
        {"/Users/ann/my \"apps\"/x", true},
        {"/Users/ann/\"a\"\"b\"/x", true},
        {"/Users/ann/my \"apps/x", false},
        {"/Users/ann/my apps\" -x \"y/x", false},
        {"/Users/ann/my \"new\" apps/x", true},
        // A blank inside a pair of them is outside the quoting.
        {"/Users/ann/my \"new apps\"/x", false},
        {"/Users/ann/\"it's\" mine/x", false},
        // Outside the double quotes a single quote opens a run of its own.
        {"/Users/ann/a\"b'c\"d/x", false},
        {"/Users/ann/a\"b'c d'\"e/x", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::QuotedWordSurvives(c.word), c.survives) << c.word;
}
