#pragma once

#include <string>
#include <vector>

namespace platform {

// Splits a command line into words the way the launcher has always done:
// blanks are space, tab, CR and LF; a quoted run starts at ' or " anywhere in
// a word and ends only at the same character; a word that starts and ends
// with the same quote loses those two quotes; a word left empty is dropped.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

} // namespace platform
