#pragma once

#include <string>

// What a server's standard-error lines tell the session: that the
// supporter's viewer connected, or that it left. The words are matched as
// the server writes them, case and all. A line longer than the supervisor's
// limit comes in pieces, and a word that a cut split in two is found across
// the cut too.
class TServerWords {
public:
    enum class Said { Nothing, Connected, Disconnected };

    // Each line or piece as it comes; `continues` when it goes on from the
    // piece before. A line that says both counts as a disconnect.
    Said Hear(const std::string& msg, bool continues);

private:
    bool Says(const std::string& msg, bool continues, const char* word) const;

    // The end of the last piece, as long as the longest word looked for
    // less one: the start of a word that may go on in the next piece.
    std::string tail_;
};
