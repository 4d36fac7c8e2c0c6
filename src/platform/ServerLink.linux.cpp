// Linux: a process's sockets are the "socket:[inode]" links in
// /proc/<pid>/fd, and the TCP connections of its network namespace, each
// with its state, peer and inode, are the lines of /proc/<pid>/net/tcp and
// tcp6. Both are readable for one's own children without privileges.
#include "platform/ServerLink.h"

#include "platform/Retrying.h"
#include "platform/UniqueFd.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace {

enum class Outcome { Read, Missing, Unreadable };

Outcome ReadWhole(const std::string& path, std::string& text)
{
    const UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd)
        return errno == ENOENT || errno == ESRCH ? Outcome::Missing : Outcome::Unreadable;
    // Sized 0 to stat: read to the end.
    text.clear();
    char buffer[16384];
    ssize_t n;
    while ((n = ReadRetrying(fd.get(), buffer, sizeof buffer)) > 0)
        text.append(buffer, size_t(n));
    if (n == 0)
        return Outcome::Read;
    return errno == ENOENT || errno == ESRCH ? Outcome::Missing : Outcome::Unreadable;
}

// The next field of a table line, separated by blanks; empty at the end.
std::string_view NextField(std::string_view& line)
{
    size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    size_t end = line.find(' ', start);
    if (end == std::string_view::npos)
        end = line.size();
    const std::string_view field = line.substr(start, end - start);
    line.remove_prefix(end);
    return field;
}

bool ParseHex(std::string_view digits, uint32_t& value)
{
    if (digits.empty() || digits.size() > 8)
        return false;
    value = 0;
    for (const char c : digits) {
        uint32_t d;
        if (c >= '0' && c <= '9')
            d = uint32_t(c - '0');
        else if (c >= 'A' && c <= 'F')
            d = uint32_t(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            d = uint32_t(c - 'a' + 10);
        else
            return false;
        value = value << 4 | d;
    }
    return true;
}

// The peer as the tables print it: the address as the kernel holds it in
// memory, in 32-bit words each printed as a number ("%08X"), and the port as
// a number in host order. So the words compare equal to the in-memory words
// of the address on any byte order.
struct Peer {
    uint32_t v4;    // in_addr.s_addr
    uint32_t v6[4]; // the IPv4-mapped ::ffff:a.b.c.d, as s6_addr32
    unsigned port;
};

bool PeerMatches(std::string_view field, const Peer& peer, bool v6)
{
    const size_t colon = field.find(':');
    if (colon == std::string_view::npos)
        return false;
    uint32_t port;
    if (!ParseHex(field.substr(colon + 1), port) || port != peer.port)
        return false;
    const std::string_view address = field.substr(0, colon);
    if (!v6) {
        uint32_t word;
        return address.size() == 8 && ParseHex(address, word) && word == peer.v4;
    }
    if (address.size() != 32)
        return false;
    for (int i = 0; i < 4; ++i) {
        uint32_t word;
        if (!ParseHex(address.substr(size_t(i) * 8, 8), word) || word != peer.v6[i])
            return false;
    }
    return true;
}

// Adds the inodes of the table's established connections to `peer`.
void EstablishedTo(const std::string& table, const Peer& peer, bool v6, std::vector<unsigned long>& inodes)
{
    size_t begin = table.find('\n'); // past the heading
    while (begin != std::string::npos && begin + 1 < table.size()) {
        const size_t end = table.find('\n', begin + 1);
        std::string_view line(table.data() + begin + 1, (end == std::string::npos ? table.size() : end) - begin - 1);
        begin = end;
        NextField(line); // "sl:"
        NextField(line); // local address
        const std::string_view remote = NextField(line);
        if (NextField(line) != "01" || !PeerMatches(remote, peer, v6)) // 01: ESTABLISHED
            continue;
        for (int skip = 0; skip < 5; ++skip) // queues, timer, retransmits, uid, timeout
            NextField(line);
        const std::string inode(NextField(line));
        char* rest = nullptr;
        const unsigned long number = std::strtoul(inode.c_str(), &rest, 10);
        if (!inode.empty() && *rest == '\0' && number != 0)
            inodes.push_back(number);
    }
}

// Whether one of the sockets `inodes` is the process's own: Linked,
// NotLinked, or Unknown where its descriptors cannot be read.
LinkState HoldsOneOf(const std::string& proc, const std::vector<unsigned long>& inodes)
{
    DIR* fds = opendir((proc + "/fd").c_str());
    if (!fds)
        return errno == ENOENT || errno == ESRCH ? LinkState::NotLinked : LinkState::Unknown;
    LinkState state = LinkState::NotLinked;
    while (const dirent* entry = readdir(fds)) {
        if (entry->d_name[0] == '.')
            continue;
        char target[64];
        const ssize_t n = readlinkat(dirfd(fds), entry->d_name, target, sizeof target - 1);
        if (n <= 0)
            continue; // closed meanwhile
        target[n] = '\0';
        unsigned long inode = 0;
        char close = 0;
        if (std::sscanf(target, "socket:[%lu%c", &inode, &close) != 2 || close != ']')
            continue;
        if (std::find(inodes.begin(), inodes.end(), inode) != inodes.end()) {
            state = LinkState::Linked;
            break;
        }
    }
    closedir(fds);
    return state;
}

} // namespace

LinkState ReadServerLink(pid_t pid, const std::string& address, int port)
{
    in_addr v4{};
    if (pid <= 0 || port <= 0 || port > 65535 || inet_pton(AF_INET, address.c_str(), &v4) != 1)
        return LinkState::Unknown;
    Peer peer{};
    peer.v4 = v4.s_addr;
    in6_addr mapped{};
    mapped.s6_addr[10] = 0xff;
    mapped.s6_addr[11] = 0xff;
    memcpy(&mapped.s6_addr[12], &v4.s_addr, 4);
    memcpy(peer.v6, mapped.s6_addr, 16);
    peer.port = unsigned(port);

    // A table first: while it holds no connection to the peer, the
    // descriptors need no reading. Reading a table walks the whole system's
    // table of connections, the larger part of the cost, so the second is
    // read only when the first held no link.
    const std::string proc = "/proc/" + std::to_string(pid);
    std::string table;
    std::vector<unsigned long> inodes;
    switch (ReadWhole(proc + "/net/tcp", table)) {
    case Outcome::Missing:
        return LinkState::NotLinked; // the process is gone, or never was
    case Outcome::Unreadable:
        return LinkState::Unknown;
    case Outcome::Read:
        EstablishedTo(table, peer, false, inodes);
    }
    if (!inodes.empty()) {
        const LinkState state = HoldsOneOf(proc, inodes);
        if (state != LinkState::NotLinked)
            return state;
        inodes.clear();
    }
    // No tcp6 where IPv6 is off.
    if (ReadWhole(proc + "/net/tcp6", table) == Outcome::Read)
        EstablishedTo(table, peer, true, inodes);
    return inodes.empty() ? LinkState::NotLinked : HoldsOneOf(proc, inodes);
}

} // namespace platform
