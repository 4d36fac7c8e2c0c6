#include "platform/CommandLine.h"

namespace platform {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

} // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine)
{
    std::vector<std::string> words;
    const size_t n = commandLine.size();
    size_t i = 0;
    while (i < n) {
        while (i < n && IsBlank(commandLine[i]))
            ++i;
        if (i == n)
            break;

        const size_t start = i;
        while (i < n && !IsBlank(commandLine[i])) {
            if (IsQuote(commandLine[i])) {
                const char quote = commandLine[i++];
                while (i < n && commandLine[i] != quote)
                    ++i;
                if (i < n)
                    ++i; // the closing quote
            } else {
                ++i;
            }
        }

        std::string word = commandLine.substr(start, i - start);
        if (word.size() >= 2 && IsQuote(word.front()) && word.back() == word.front())
            word = word.substr(1, word.size() - 2);
        if (!word.empty())
            words.push_back(std::move(word));
    }
    return words;
}

bool QuotedWordSurvives(const std::string& word)
{
    return SplitCommandLine("\"" + word + "\" -next") == std::vector<std::string>{word, "-next"};
}

} // namespace platform
