// The reader of a server's link to the repeater, against real sockets of a
// real child: the child (tcp_client) connects to a listener of the test's
// own on 127.0.0.1, which plays the repeater.
#include "platform/ServerLink.h"
#include "TestUtil.h"
#include "platform/Process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>

using platform::LinkState;
using platform::Process;
using platform::ReadServerLink;
using namespace testutil;

namespace {

const char* const kRepeater = "127.0.0.1";

const char* Name(LinkState state)
{
    switch (state) {
    case LinkState::Linked:
        return "linked";
    case LinkState::NotLinked:
        return "not linked";
    case LinkState::Unknown:
        return "unknown";
    }
    return "?";
}

// A TCP listener on 127.0.0.1 at a free port; `backlog` 0 takes a single
// connection that nobody accepts, and leaves every later one hanging in its
// first step.
class Listener {
public:
    explicit Listener(int backlog = 16)
    {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd_, backlog) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error(std::string("cannot listen: ") + std::strerror(errno));
        port_ = ntohs(address.sin_port);
    }
    ~Listener() { close(fd_); }
    int Port() const { return port_; }
    int Accept() const { return accept(fd_, nullptr, nullptr); }

private:
    int fd_ = -1;
    int port_ = 0;
};

// An established connection of this test process's own to `port`.
int ConnectHere(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error(std::string("cannot connect: ") + std::strerror(errno));
    return fd;
}

// tcp_client, started as the window starts a server, once it has said
// `word` ("connecting" or "connected").
std::unique_ptr<Process> Client(const std::string& family, int port, const std::string& word)
{
    auto process = std::make_unique<Process>();
    process->Execute(std::string(TCP_CLIENT) + " " + family + " " + kRepeater + " " + std::to_string(port));
    std::string said;
    char buffer[256];
    Eventually([&] {
        const ssize_t n = read(process->StderrFd(), buffer, sizeof buffer);
        if (n > 0)
            said.append(buffer, size_t(n));
        return n == 0 || said.find(word + "\n") != std::string::npos;
    });
    if (said.find(word + "\n") == std::string::npos)
        throw std::runtime_error("the client said \"" + said + "\", not \"" + word + "\"");
    return process;
}

} // namespace

TEST(ServerLink, AChildsEstablishedConnectionToTheRepeaterIsItsLink)
{
    for (const std::string family : {"4", "6"}) {
        SCOPED_TRACE("IPv" + family + " socket");
        Listener repeater;
        const auto client = Client(family, repeater.Port(), "connected");
        const pid_t pid = client->Pid();
        EXPECT_STREQ(Name(ReadServerLink(pid, kRepeater, repeater.Port())), "linked");
        // The same connection is no link to any other peer.
        EXPECT_STREQ(Name(ReadServerLink(pid, kRepeater, repeater.Port() + 1)), "not linked");
        EXPECT_STREQ(Name(ReadServerLink(pid, "127.0.0.2", repeater.Port())), "not linked");
        EXPECT_STREQ(Name(ReadServerLink(pid, "10.0.0.1", repeater.Port())), "not linked");
        client->Terminate();
    }
}

TEST(ServerLink, NoLinkWhileTheConnectionIsUnderWayOrHeldByAnother)
{
    // The one connection the repeater's full queue takes is this test's own,
    // established to the very address and port: it is no link of the child's.
    Listener repeater(0);
    const int filler = ConnectHere(repeater.Port());
    const auto client = Client("4", repeater.Port(), "connecting");
    EXPECT_STREQ(Name(ReadServerLink(client->Pid(), kRepeater, repeater.Port())), "not linked");
    client->Terminate();

    // A child with no socket at all, beside the same connection of the test's.
    Process sleeper;
    sleeper.Execute("sleep 30");
    EXPECT_STREQ(Name(ReadServerLink(sleeper.Pid(), kRepeater, repeater.Port())), "not linked");
    sleeper.Terminate();
    close(filler);
}

TEST(ServerLink, TheLinkEndsWhenTheRepeaterClosesItsEnd)
{
    Listener repeater;
    const auto client = Client("4", repeater.Port(), "connected");
    const int accepted = repeater.Accept();
    ASSERT_GE(accepted, 0);
    EXPECT_STREQ(Name(ReadServerLink(client->Pid(), kRepeater, repeater.Port())), "linked");
    // The child does not read, so its end stays open, waiting to be closed.
    close(accepted);
    EXPECT_TRUE(
        Eventually([&] { return ReadServerLink(client->Pid(), kRepeater, repeater.Port()) != LinkState::Linked; }));
    EXPECT_STREQ(Name(ReadServerLink(client->Pid(), kRepeater, repeater.Port())), "not linked");
    client->Terminate();
}

TEST(ServerLink, AProcessThatEndedHoldsNoLink)
{
    Listener repeater;
    const auto client = Client("4", repeater.Port(), "connected");
    const pid_t pid = client->Pid();
    // The repeater's end stays open: only the child's end goes with it.
    const int accepted = repeater.Accept();
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    ASSERT_TRUE(Eventually([&] { return !ProcessRuns(pid); }));
    EXPECT_STREQ(Name(ReadServerLink(pid, kRepeater, repeater.Port())), "not linked") << "ended, not yet reaped";
    client->WaitOnExit();
    EXPECT_STREQ(Name(ReadServerLink(pid, kRepeater, repeater.Port())), "not linked") << "ended and reaped";
    close(accepted);
}
