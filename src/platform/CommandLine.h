#pragma once

#include <string>
#include <vector>

namespace platform {

// Splits a command line into words the way the launcher has always done:
// blanks are space, tab, CR and LF; a quoted run starts at ' or " anywhere in
// a word and ends only at the same character; a word that starts and ends
// with the same quote loses those two quotes; a word left empty is dropped.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// Whether `word`, in double quotes at the start of a command line, comes back
// from SplitCommandLine as that one word and leaves the rest of the line as
// it was. Only a double quote inside the word can spoil it.
bool QuotedWordSurvives(const std::string& word);

} // namespace platform
