// macOS: libproc lists a process's descriptors and describes each socket,
// its TCP state and its peer, for the caller's own children without
// privileges (proc_pidinfo and proc_pidfdinfo, in libSystem since 10.5).
#include "platform/ServerLink.h"

#include <arpa/inet.h>
#include <errno.h>
#include <libproc.h>
#include <netinet/in.h>
#include <sys/proc_info.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Whether the socket's foreign address is `v4`: an IPv4 socket's own, or the
// IPv4-mapped address of an IPv6 socket.
bool PeerIs(const in_sockinfo& socket, const in_addr& v4)
{
    if (socket.insi_vflag & INI_IPV4)
        return socket.insi_faddr.ina_46.i46a_addr4.s_addr == v4.s_addr;
    if (socket.insi_vflag & INI_IPV6) {
        const in6_addr& peer = socket.insi_faddr.ina_6;
        return IN6_IS_ADDR_V4MAPPED(&peer) && std::memcmp(&peer.s6_addr[12], &v4.s_addr, 4) == 0;
    }
    return false;
}

} // namespace

LinkState ReadServerLink(pid_t pid, const std::string& address, int port)
{
    in_addr v4{};
    if (pid <= 0 || port <= 0 || port > 65535 || inet_pton(AF_INET, address.c_str(), &v4) != 1)
        return LinkState::Unknown;

    // The size first, then the list, with room for descriptors opened in
    // between; the answer is the bytes filled.
    const int needed = proc_pidinfo(pid, PROC_PIDLISTFDS, 0, nullptr, 0);
    if (needed <= 0)
        return errno == ESRCH ? LinkState::NotLinked : LinkState::Unknown;
    std::vector<proc_fdinfo> fds(size_t(needed) / sizeof(proc_fdinfo) + 16);
    const int filled = proc_pidinfo(pid, PROC_PIDLISTFDS, 0, fds.data(), int(fds.size() * sizeof(proc_fdinfo)));
    if (filled <= 0)
        return errno == ESRCH ? LinkState::NotLinked : LinkState::Unknown;
    fds.resize(size_t(filled) / sizeof(proc_fdinfo));

    for (const proc_fdinfo& fd : fds) {
        if (fd.proc_fdtype != PROX_FDTYPE_SOCKET)
            continue;
        socket_fdinfo info;
        if (proc_pidfdinfo(pid, fd.proc_fd, PROC_PIDFDSOCKETINFO, &info, sizeof info) != int(sizeof info))
            continue; // closed meanwhile
        if (info.psi.soi_kind != SOCKINFO_TCP)
            continue;
        const tcp_sockinfo& tcp = info.psi.soi_proto.pri_tcp;
        // The foreign port is held in network byte order.
        if (tcp.tcpsi_state == TSI_S_ESTABLISHED && ntohs(uint16_t(tcp.tcpsi_ini.insi_fport)) == port &&
            PeerIs(tcp.tcpsi_ini, v4))
            return LinkState::Linked;
    }
    return LinkState::NotLinked;
}

} // namespace platform
