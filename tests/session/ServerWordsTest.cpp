#include "session/ServerWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Said = TServerWords::Said;

struct Piece {
    std::string text;
    bool continues; // goes on from the piece before, which a cut ended
};

// What the session hears from a run of lines, each piece in turn.
std::vector<Said> Heard(const std::vector<Piece>& pieces)
{
    TServerWords words;
    std::vector<Said> said;
    for (const Piece& piece : pieces)
        said.push_back(words.Hear(piece.text, piece.continues));
    return said;
}

TEST(ServerWords, AreFoundAsWrittenAndAcrossACutOnly)
{
    const Said N = Said::Nothing, C = Said::Connected, D = Said::Disconnected;
    const struct {
        const char* name;
        std::vector<Piece> pieces;
        std::vector<Said> said;
    } cases[] = {
        {"whole lines", {{"12/12 Client Connected", false}, {"Client disconnected", false}}, {C, D}},
        {"both in one line: a disconnect", {{"Client Connected, then disconnected", false}}, {D}},
        {"other case", {{"client connected", false}, {"Client Disconnected", false}}, {N, N}},
        {"split by a cut", {{"... Client Conn", false}, {"ected", true}}, {N, C}},
        {"split just after its first letter", {{"xxxd", false}, {"isconnected", true}}, {N, D}},
        // The next line starts anew: what the last one ended with is no part of it.
        {"split by a line's end", {{"... Client Conn", false}, {"ected", false}}, {N, N}},
        // A word wholly before the cut is told once, with its piece.
        {"told once", {{"Client Connected", false}, {"ok", true}}, {C, N}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Heard(c.pieces), c.said) << c.name;
}

} // namespace
