#pragma once

#include <sys/types.h>

#include <string>

namespace platform {

// Whether a process holds its connection to a given peer, as the system
// tells it; Unknown where the system does not tell, so that a caller never
// reports a peer as out of reach on a guess.
enum class LinkState { Linked, NotLinked, Unknown };

// Whether process `pid` holds an established TCP connection to `address`
// (dotted IPv4, also as the IPv4-mapped address of an IPv6 socket) and
// `port`. A process that has ended, or was never there, holds none. Needs no
// privileges for the caller's own children. Per system in
// ServerLink.<system>.cpp.
LinkState ReadServerLink(pid_t pid, const std::string& address, int port);

} // namespace platform
