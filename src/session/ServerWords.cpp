/*
 * Looks for the connect and disconnect words in each piece of the server's output, including
 * across the cut from the piece before, by keeping the end of each piece for the next.
 */
#include "session/ServerWords.h"

#include <algorithm>
#include <cstring>

namespace {

const char kConnected[] = "Client Connected";
const char kDisconnected[] = "disconnected";
// sizeof counts the terminating zero, so this is the longest word's length less one: 15.
constexpr size_t kTailKept = std::max(sizeof kConnected, sizeof kDisconnected) - 2;

} // namespace

TServerWords::Said TServerWords::Hear(const std::string& msg, bool continues)
{
    const bool disconnected = Says(msg, continues, kDisconnected);
    const bool connected = !disconnected && Says(msg, continues, kConnected);
    // The tail is replaced only after both searches, because they need the piece before.
    tail_.assign(msg, msg.size() - std::min(msg.size(), kTailKept), std::string::npos);
    return disconnected ? Said::Disconnected : connected ? Said::Connected : Said::Nothing;
}

bool TServerWords::Says(const std::string& msg, bool continues, const char* word) const
{
    if (msg.find(word) != std::string::npos)
        return true;
    if (!continues)
        return false;
    // Only what spans the cut: a word wholly before it was found there.
    const size_t length = std::strlen(word);
    const size_t before = std::min(tail_.size(), length - 1);
    const std::string seam = tail_.substr(tail_.size() - before) + msg.substr(0, length - 1);
    return seam.find(word) != std::string::npos;
}
