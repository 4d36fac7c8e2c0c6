// What one read of the server's link costs: ReadServerLink against a child
// connected to a listener on 127.0.0.1, as the session reads it a few times
// a second while a server waits for its viewer.
//
//   bench_server_link [READS] [DESCRIPTORS]
//
// The child (tcp_client) first opens DESCRIPTORS more descriptors (default
// 32: files, pipes and local sockets), about what a VNC server holds, so that
// the read walks a list of a real server's length. Measured twice: linked
// (the common case: the table of connections, then the descriptors until the
// link) and while the connection is still under way (the table only).
#include "BenchUtil.h"
#include "platform/Process.h"
#include "platform/ServerLink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using platform::LinkState;
using platform::Process;

namespace {

int Listen(int backlog, int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, backlog) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror("listen");
        std::exit(1);
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Waits until the child has said `word` on its standard error.
bool Said(Process& process, const std::string& word)
{
    std::string said;
    char buffer[256];
    const int64_t deadline = NowNs() + int64_t(10e9);
    while (NowNs() < deadline) {
        const ssize_t n = read(process.StderrFd(), buffer, sizeof buffer);
        if (n > 0)
            said.append(buffer, size_t(n));
        if (n == 0 || said.find(word + "\n") != std::string::npos)
            break;
        usleep(1000);
    }
    return said.find(word + "\n") != std::string::npos;
}

// Lines in a file; 0 where there is none (no /proc on macOS).
size_t CountLines(const std::string& path)
{
    std::ifstream in(path);
    return size_t(std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

void Measure(const char* name, pid_t pid, int port, LinkState expected, int reads)
{
    std::vector<double> us;
    us.reserve(size_t(reads));
    for (int i = 0; i < reads; ++i) {
        const int64_t t0 = NowNs();
        const LinkState state = platform::ReadServerLink(pid, "127.0.0.1", port);
        us.push_back(double(NowNs() - t0) / 1e3);
        if (state != expected) {
            std::fprintf(stderr, "%s: read %d gave another answer\n", name, i);
            std::exit(1);
        }
    }
    std::sort(us.begin(), us.end());
    std::printf("%-10s median %.1f us, 90th percentile %.1f us, worst %.1f us over %d reads\n", name, Median(us),
                us[size_t(reads) * 9 / 10], us.back(), reads);
    std::printf("RESULT read_%s_us %.1f\n", name, Median(us));
}

} // namespace

int main(int argc, char** argv)
{
    const int reads = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int descriptors = argc > 2 ? std::atoi(argv[2]) : 32;
    if (reads < 1 || descriptors < 0)
        return 2;
    int port = 0;
    const int repeater = Listen(16, port);
    Process linked;
    linked.Execute(std::string(TCP_CLIENT) + " 4 127.0.0.1 " + std::to_string(port) + " " +
                   std::to_string(descriptors));
    if (!Said(linked, "connected"))
        return 1;

    // A listener whose one place is taken leaves the next connection under
    // way.
    int fullPort = 0;
    const int full = Listen(0, fullPort);
    Process filler;
    filler.Execute(std::string(TCP_CLIENT) + " 4 127.0.0.1 " + std::to_string(fullPort));
    if (!Said(filler, "connected"))
        return 1;
    Process underWay;
    underWay.Execute(std::string(TCP_CLIENT) + " 4 127.0.0.1 " + std::to_string(fullPort) + " " +
                     std::to_string(descriptors));
    if (!Said(underWay, "connecting"))
        return 1;

    // What a read walks through on Linux: the child's descriptors, and the
    // namespace's tables of connections (a heading line each).
    const size_t connections = CountLines("/proc/net/tcp") + CountLines("/proc/net/tcp6");
    std::printf("the child holds %zu descriptors; %zu TCP connections in this network namespace\n",
                size_t(std::atoi(
                    platform::RunCommand("sh -c 'ls /proc/" + std::to_string(linked.Pid()) + "/fd 2>/dev/null | wc -l'")
                        .c_str())),
                connections > 2 ? connections - 2 : 0);
    Measure("linked", linked.Pid(), port, LinkState::Linked, reads);
    Measure("under_way", underWay.Pid(), fullPort, LinkState::NotLinked, reads);
    linked.Terminate();
    underWay.Terminate();
    filler.Terminate();
    close(repeater);
    close(full);
    return 0;
}
