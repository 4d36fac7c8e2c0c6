// The session on its own, in a program that links no widget: a core
// application, real servers (shell scripts) and the stand-in system.

#include "session/Session.h"
#include "FakeServer.h"
#include "StandInSystem.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

using namespace testutil;
using State = TSession::State;
using Answer = TSession::PermissionAnswer;

namespace {

// What the session told, in order: each state with its seconds, each
// countdown step, and how each session ended.
struct Told {
    std::vector<std::string> events;
    std::vector<std::string> log;
};

class SessionTest : public ::testing::Test, protected FakeServers {
protected:
    SessionTest()
    {
        tick.setInterval(100);
        QObject::connect(&tick, &QTimer::timeout, [this] { session.Poll(); });
        server.OnServerEvent = [this](TServerProcess* sender, int32_t event, const std::string& msg) {
            session.ServerEvent(sender, event, msg);
        };
        QObject::connect(&session, &TSession::StateChanged, [this](State state, int seconds) {
            const char* names[] = {"idle",    "connecting",  "waiting",     "connected", "starting again",
                                   "stopped", "unreachable", "not reached", "failed"};
            told.events.push_back(names[int(state)] +
                                  (state == State::StartingAgain ? " " + std::to_string(seconds) : ""));
        });
        QObject::connect(&session, &TSession::CountdownChanged,
                         [this](int seconds) { told.events.push_back("countdown " + std::to_string(seconds)); });
        QObject::connect(&session, &TSession::Ended, [this](SessionEnd how) {
            told.events.push_back("ended: " + DescribeEnd(how, {server.EndedByItself(), server.EndStatus()}));
        });
        QObject::connect(&session, &TSession::LogCleared, [this] { told.log.clear(); });
        QObject::connect(&session, &TSession::Logged,
                         [this](const std::string& line, bool) { told.log.push_back(line); });
        session.AskAboutPermissions = [this](const platform::Permissions&) {
            ++asked;
            return answer;
        };
    }

    ~SessionTest() override
    {
        session.Close();
        EXPECT_FALSE(system.holding) << "the session still holds the system's activity";
        EXPECT_FALSE(system.woken) << "the session still listens for a wake";
        EXPECT_TRUE(NoChildrenLeft()) << "a server outlived the session";
    }

    // Lets the session read its server, as it does on the poll timer, until `done`.
    bool PollUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, 20000); }

    StandInSystem system;
    TServerProcess server;
    QTimer tick;
    TSession session{server, dir.path() + "/", system, tick};
    Told told;
    int asked = 0;
    Answer answer = Answer::StartAnyway;
};

TEST_F(SessionTest, AViewerThatLeavesEndsTheSessionOrStartsItAgainAtOnce)
{
    std::vector<std::string> first = FirstLines("4321");
    first.insert(first.end(), {"Client Connected", "Client disconnected", "Process finished.",
                               "Session ended: the viewer disconnected."});
    std::vector<std::string> again = first;
    again.push_back("---- Starting again: the viewer disconnected. ----");
    for (const std::string& line : FirstLines("4321"))
        again.push_back(line);
    const struct {
        bool restart;
        std::vector<std::string> events;
        std::vector<std::string> log; // since the person's start
    } cases[] = {
        {false, {"waiting", "connected", "ended: the viewer disconnected", "stopped"}, first},
        // No pause and no countdown: the next server starts at the next turn,
        // below what the first one left in the log.
        {true, {"waiting", "connected", "ended: the viewer disconnected", "waiting"}, again},
    };
    for (const auto& c : cases) {
        std::remove((dir / "runs").c_str());
        // Connected for over a second, so the next try need not wait for the last.
        InstallByRun("echo 'Client Connected' >&2; sleep 1.2; echo 'Client disconnected' >&2");
        told = {};
        session.SetAutoRestart(c.restart);
        session.Start("4321");
        EXPECT_TRUE(session.Trying());
        const std::string ids = c.restart ? "ID:4321\nID:4321\n" : "ID:4321\n";
        ASSERT_TRUE(PollUntil([&] { return told.events.size() == c.events.size() && ReadFile(dir / "ids") == ids; }))
            << c.restart;
        EXPECT_EQ(told.events, c.events) << c.restart;
        EXPECT_EQ(told.log, c.log) << c.restart;
        EXPECT_EQ(session.Trying(), c.restart);
        session.Stop();
        std::remove((dir / "ids").c_str());
    }
}

// A server that a repeater drops says "disconnected" with no viewer ever
// there: as for a server that ends, each try waits longer than the last.
TEST_F(SessionTest, ADisconnectWithNoViewerSinceTheStartIsTriedAgainAfterGrowingPauses)
{
    Install("echo 'Client disconnected' >&2");
    session.SetAutoRestart(true);
    session.Start("77");
    const auto pauses = [&] {
        std::vector<std::string> found;
        for (const std::string& event : told.events) {
            if (event.rfind("starting again", 0) == 0)
                found.push_back(event);
        }
        return found;
    };
    ASSERT_TRUE(PollUntil([&] { return pauses().size() == 2; })) << ::testing::PrintToString(told.events);
    EXPECT_EQ(pauses(), (std::vector<std::string>{"starting again 2", "starting again 4"}));
    EXPECT_EQ(ReadFile(dir / "runs"), "2\n");
    EXPECT_NE(std::find(told.log.begin(), told.log.end(), "Session ended: the viewer disconnected."), told.log.end());
    session.Stop();
}

TEST_F(SessionTest, AServerThatEndsIsTriedAgainWithTheSameIdAfterACountdown)
{
    InstallByRun("exit 1");
    session.SetAutoRestart(true);
    session.Start("77");
    ASSERT_TRUE(PollUntil([&] { return ReadFile(dir / "runs") == "2\n"; }));
    EXPECT_EQ(told.events, std::vector<std::string>({"waiting", "ended: the VNC server exited with status 1",
                                                     "starting again 2", "countdown 1", "waiting"}));
    // The first try's lines stay, then the countdown, then the next try.
    const auto mark =
        std::find(told.log.begin(), told.log.end(), "---- Starting again: the VNC server exited with status 1. ----");
    ASSERT_NE(mark, told.log.end());
    EXPECT_EQ(told.log.front(), kCurrent);
    EXPECT_EQ(std::find(told.log.begin(), mark, "Session ended: the VNC server exited with status 1."), mark - 2);
    EXPECT_EQ(ReadFile(dir / "ids"), "ID:77\nID:77\n");
    EXPECT_EQ(session.CurrentState(), State::Waiting);
    EXPECT_EQ(system.begun, 1) << "the activity is held across the pause";
}

// How long the supporter has been connected counts from their first
// "Client Connected", and their going is told only of a session they had
// reached, however it ended.
TEST_F(SessionTest, TheSupportersConnectionIsToldFromItsStartToItsEnd)
{
    const struct {
        const char* name;
        std::string server;
        bool stopWhenConnected;
        std::vector<std::string> gone;
    } cases[] = {
        {"left",
         "echo 'Client Connected' >&2; sleep 0.3; echo 'Client Connected' >&2; sleep 0.3; "
         "echo 'Client disconnected' >&2",
         false,
         {"gone: the viewer disconnected"}},
        {"link lost",
         "echo 'Client Connected' >&2; sleep 0.3; exit 3",
         false,
         {"gone: the VNC server exited with status 3"}},
        {"stopped", "echo 'Client Connected' >&2", true, {"gone: stopped with Stop VNC"}},
        {"never connected", "exit 1", false, {}},
    };
    for (const auto& c : cases) {
        InstallByRun(c.server, c.server);
        std::vector<std::string> gone;
        std::vector<std::chrono::steady_clock::time_point> since;
        QObject guard;
        QObject::connect(&session, &TSession::SupporterGone, &guard, [&](SessionEnd how) {
            EXPECT_FALSE(session.ConnectedSince()) << c.name;
            gone.push_back("gone: " + DescribeEnd(how, {server.EndedByItself(), server.EndStatus()}));
        });
        QObject::connect(&session, &TSession::StateChanged, &guard, [&](State state, int) {
            if (state == State::Connected) {
                ASSERT_TRUE(session.ConnectedSince()) << c.name;
                since.push_back(*session.ConnectedSince());
            }
        });
        const auto before = std::chrono::steady_clock::now();
        session.Start("1234");
        if (c.stopWhenConnected) {
            ASSERT_TRUE(PollUntil([&] { return session.CurrentState() == State::Connected; })) << c.name;
            session.Stop();
        }
        ASSERT_TRUE(PollUntil([&] { return session.CurrentState() == State::Stopped; })) << c.name;
        EXPECT_EQ(gone, c.gone) << c.name;
        EXPECT_FALSE(session.ConnectedSince()) << c.name;
        for (const auto& at : since) {
            EXPECT_GE(at, before) << c.name;
            EXPECT_EQ(at, since.front()) << c.name << ": a second \"Client Connected\" restarted the clock";
        }
        std::remove((dir / "runs").c_str());
    }
}

TEST_F(SessionTest, UntickingOrClosingDuringAPauseStartsNothingMore)
{
    const struct {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> last; // the events after the pause began
    } cases[] = {
        {"unticked", [this] { session.SetAutoRestart(false); }, {"stopped"}},
        {"stopped", [this] { session.Stop(); }, {"stopped"}},
        {"closed", [this] { session.Close(); }, {}},
    };
    for (const auto& c : cases) {
        std::remove((dir / "runs").c_str());
        InstallByRun("exit 1", "exit 1");
        session.SetAutoRestart(true);
        session.Start("1234");
        ASSERT_TRUE(PollUntil([&] { return session.CurrentState() == State::StartingAgain; })) << c.name;
        told.events.clear();
        c.act();
        EXPECT_FALSE(session.Trying()) << c.name;
        EXPECT_FALSE(system.holding) << c.name;
        QTest::qWait(2500);
        EXPECT_EQ(ReadFile(dir / "runs"), "1\n") << c.name;
        EXPECT_EQ(told.events, c.last) << c.name;
    }
}

TEST_F(SessionTest, AMissingPermissionIsAskedAboutOnceAndTheAnswerFollowed)
{
    const std::string notStarted = "Not started: press Start VNC once Zarn Help is allowed.";
    // Each row lacks something else: an answer holds for the same lack only.
    const struct {
        platform::Permissions granted;
        Answer answer;
        bool starts;
        const char* opened;
        std::vector<std::string> events;
    } cases[] = {
        {{true, false}, Answer::StartAnyway, true, "", {"waiting"}},
        {{false, true}, Answer::OpenScreenRecordingSettings, false, "screen", {}},
        {{false, false}, Answer::Quit, false, "", {}},
    };
    for (const auto& c : cases) {
        InstallByRun(":");
        system.granted = c.granted;
        answer = c.answer;
        asked = 0;
        system.opened.clear();
        told = {};
        session.Start("1234");
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(session.Trying(), c.starts);
        EXPECT_EQ(told.events, c.events);
        EXPECT_EQ(std::string(c.opened), system.opened.empty() ? "" : system.opened.front());
        EXPECT_EQ(told.log.back() == notStarted, c.answer == Answer::OpenScreenRecordingSettings);
        if (c.starts) {
            // The same lack, after the person chose to start without it: a
            // restart does not ask again.
            session.Stop();
            session.Start("1234");
            EXPECT_EQ(asked, 1);
            EXPECT_TRUE(session.Trying());
        }
        session.Stop();
    }
}

// The last, unterminated words of a server that is being stopped are
// history: they tell why it ended, not that a viewer came.
TEST_F(SessionTest, TheLastWordsOfAStoppedServerConnectNobody)
{
    const struct {
        const char* name;
        std::function<void()> end;
        std::vector<std::string> events; // from the end on
        State after;
    } cases[] = {
        {"stopped", [this] { session.Stop(); }, {"ended: stopped with Stop VNC", "stopped"}, State::Stopped},
        {"closed", [this] { session.Close(); }, {}, State::Waiting},
    };
    for (const auto& c : cases) {
        InstallByRun("echo ready >&2; printf 'Client Connected' >&2", "echo ready >&2; printf 'Client Connected' >&2");
        int arrived = 0;
        QObject guard;
        QObject::connect(&session, &TSession::SupporterArrived, &guard, [&] { ++arrived; });
        session.Start("1234");
        ASSERT_TRUE(PollUntil([&] { return std::count(told.log.begin(), told.log.end(), "ready") == 1; })) << c.name;
        told.events.clear();
        c.end();
        EXPECT_EQ(told.events, c.events) << c.name;
        // The words are still logged, as the server's last.
        const auto said = std::find(told.log.begin(), told.log.end(), "Client Connected");
        ASSERT_NE(said, told.log.end()) << c.name;
        EXPECT_EQ(*(said + 1), "Process finished.") << c.name;
        EXPECT_EQ(session.CurrentState(), c.after) << c.name;
        EXPECT_FALSE(session.ConnectedSince()) << c.name;
        EXPECT_EQ(arrived, 0) << c.name;
    }
}

// What has nothing to do does nothing: no state, no log line, no server.
TEST_F(SessionTest, CallsWithNothingToDoDoNothing)
{
    InstallByRun(":", ":");
    const struct {
        const char* name;
        bool running; // a session is under way first
        std::function<void()> act;
    } cases[] = {
        {"Stop with nothing started", false, [this] { session.Stop(); }},
        {"Start without an ID", false, [this] { session.Start(""); }},
        {"Start while a session runs", true, [this] { session.Start("5678"); }},
        {"auto restart unticked while a server runs", true, [this] { session.SetAutoRestart(false); }},
    };
    for (const auto& c : cases) {
        if (c.running) {
            session.Start("1234");
            ASSERT_TRUE(PollUntil([&] { return ReadFile(dir / "runs") == "1\n"; })) << c.name;
        }
        const State before = session.CurrentState();
        told = {};
        c.act();
        QTest::qWait(300);
        EXPECT_EQ(told.events, std::vector<std::string>()) << c.name;
        EXPECT_EQ(told.log, std::vector<std::string>()) << c.name;
        EXPECT_EQ(session.CurrentState(), before) << c.name;
        EXPECT_EQ(session.Trying(), c.running) << c.name;
        EXPECT_EQ(ReadFile(dir / "ids"), c.running ? "ID:1234\n" : "") << c.name;
        session.Stop();
        std::remove((dir / "runs").c_str());
        std::remove((dir / "ids").c_str());
    }
}

// Whether the supporter can reach this desktop is read from the server's own
// link to the repeater; "waiting for client" holds only while it can.
TEST_F(SessionTest, AServerWithoutALinkToTheRepeaterIsToldUnreachableUntilItHasOne)
{
    const std::string reached = "Reached the help service at " REPEATER_ADDRESS ", port 2011.";
    const std::string cannot = "Cannot reach the help service at " REPEATER_ADDRESS
                               ", port 2011: check the internet connection; a firewall may block port 2011.";
    InstallByRun(":");
    int toldUnreachable = 0;
    QObject::connect(&session, &TSession::ServiceUnreachable, [&] { ++toldUnreachable; });
    system.link = platform::LinkState::NotLinked;
    const auto started = std::chrono::steady_clock::now();
    session.Start("1234");
    ASSERT_TRUE(PollUntil([&] { return session.CurrentState() == State::Unreachable; }));
    EXPECT_GE(std::chrono::steady_clock::now() - started, TSession::kReachWithin);
    EXPECT_EQ(system.linkPid, std::stoi(ReadFile(dir / "pid")));
    EXPECT_EQ(system.linkAddress, REPEATER_ADDRESS);
    EXPECT_EQ(system.linkPort, 2011);
    EXPECT_EQ(std::count(told.log.begin(), told.log.end(), cannot), 1);
    EXPECT_EQ(toldUnreachable, 1);

    // The link comes up: waiting again, and the log says so.
    system.link = platform::LinkState::Linked;
    ASSERT_TRUE(PollUntil([&] { return session.CurrentState() == State::Waiting; }));
    EXPECT_EQ(told.log.back(), reached);
    EXPECT_EQ(told.events, std::vector<std::string>({"connecting", "unreachable", "waiting"}));

    // Once the viewer is there its word is taken, and the link is no longer read.
    const std::string ran = "echo 'Client Connected' >&2";
    session.Stop();
    for (platform::LinkState link : {platform::LinkState::Linked, platform::LinkState::Unknown}) {
        system.link = link;
        InstallByRun(ran, ran);
        told = {};
        session.Start("1234");
        ASSERT_TRUE(PollUntil([&] { return session.CurrentState() == State::Connected; }));
        const int reads = system.linkReads;
        QTest::qWait(1000);
        EXPECT_EQ(system.linkReads, reads);
        EXPECT_EQ(told.events, std::vector<std::string>({"waiting", "connected"}));
        EXPECT_EQ(std::count(told.log.begin(), told.log.end(), reached), link == platform::LinkState::Linked);
        session.Stop();
    }
}

// A server that ends by itself without ever having reached the repeater
// leaves the status saying so, where the person looks, and so does a pause
// after it; a server that crashed is told as the server's failure, whatever
// its link; every other end says "stopped.", and a system that cannot tell
// the link changes nothing.
TEST_F(SessionTest, AServerThatNeverReachedTheRepeaterEndsUnreached)
{
    using Trouble = TSession::Trouble;
    const std::string crashed = "ended: the VNC server stopped unexpectedly, ended by signal 11 (SIGSEGV)";
    const struct {
        const char* name;
        platform::LinkState link;
        std::string server;
        bool autoRestart;
        std::vector<std::string> events;
        Trouble trouble;
    } cases[] = {
        {"never linked",
         platform::LinkState::NotLinked,
         "exit 1",
         false,
         {"connecting", "ended: the VNC server exited with status 1", "not reached"},
         Trouble::Unreachable},
        {"never linked, tried again",
         platform::LinkState::NotLinked,
         "exit 1",
         true,
         {"connecting", "ended: the VNC server exited with status 1", "starting again 2"},
         Trouble::Unreachable},
        {"linked",
         platform::LinkState::Linked,
         "sleep 0.5; exit 1",
         false,
         {"waiting", "ended: the VNC server exited with status 1", "stopped"},
         Trouble::None},
        {"a viewer came",
         platform::LinkState::NotLinked,
         "echo 'Client Connected' >&2; exit 1",
         false,
         {"connecting", "connected", "ended: the VNC server exited with status 1", "stopped"},
         Trouble::None},
        {"cannot tell",
         platform::LinkState::Unknown,
         "exit 1",
         false,
         {"waiting", "ended: the VNC server exited with status 1", "stopped"},
         Trouble::None},
        {"crashed, never linked",
         platform::LinkState::NotLinked,
         "kill -SEGV $$",
         false,
         {"connecting", crashed, "failed"},
         Trouble::ServerFailed},
        {"crashed, tried again",
         platform::LinkState::Linked,
         "sleep 0.5; kill -SEGV $$",
         true,
         {"waiting", crashed, "starting again 2"},
         Trouble::ServerFailed},
        {"crashed where the link cannot be told",
         platform::LinkState::Unknown,
         "kill -SEGV $$",
         false,
         {"waiting", crashed, "failed"},
         Trouble::ServerFailed},
    };
    for (const auto& c : cases) {
        std::remove((dir / "runs").c_str());
        InstallByRun(c.server, "exec sleep 600");
        system.link = c.link;
        session.SetAutoRestart(c.autoRestart);
        int toldUnreachable = 0;
        std::vector<bool> failed;
        QObject guard;
        QObject::connect(&session, &TSession::ServiceUnreachable, &guard, [&] { ++toldUnreachable; });
        QObject::connect(&session, &TSession::ServerFailed, &guard, [&](bool again) { failed.push_back(again); });
        told = {};
        session.Start("1234");
        ASSERT_TRUE(PollUntil([&] { return told.events.size() == c.events.size(); })) << c.name;
        EXPECT_EQ(told.events, c.events) << c.name;
        EXPECT_EQ(session.CurrentTrouble(), c.trouble) << c.name;
        EXPECT_EQ(toldUnreachable, c.trouble == Trouble::Unreachable) << c.name;
        EXPECT_EQ(failed, c.trouble == Trouble::ServerFailed ? std::vector<bool>{c.autoRestart} : std::vector<bool>())
            << c.name;
        session.SetAutoRestart(false);
        session.Stop();
    }
}

// A server that ends while a process it started holds its output ends the
// session as any server that ends, and is tried again; its end wakes the
// session by itself, with no poll timer running.
TEST_F(SessionTest, AServerThatEndsWhileAnotherHoldsItsOutputEndsTheSession)
{
    const std::string left = dir / "left";
    // Its last words come before its end, which alone must then wake the session.
    InstallByRun("sleep 300 & echo $! > '" + left + "'; sleep 0.5; echo 'last words' >&2; sleep 0.5; exit 1", ":");
    session.SetAutoRestart(true);
    session.Start("1234");
    tick.stop();
    ASSERT_TRUE(PollUntil([&] { return ReadFile(left).find('\n') != std::string::npos; }));
    const pid_t held = std::atoi(ReadFile(left).c_str());
    ASSERT_GT(held, 0);
    EndedAtScopeExit sleeper(held, EndedAtScopeExit::Kind::NotOurs);
    ASSERT_TRUE(PollUntil([&] { return ReadFile(dir / "runs") == "2\n"; }))
        << ::testing::PrintToString(told.events);
    EXPECT_EQ(told.events, std::vector<std::string>({"waiting", "ended: the VNC server exited with status 1",
                                                     "starting again 2", "countdown 1", "waiting"}));
    for (const char* line : {"last words", "Pipe closed.", "Process finished.",
                             "Session ended: the VNC server exited with status 1."})
        EXPECT_NE(std::find(told.log.begin(), told.log.end(), line), told.log.end()) << line;
    session.Stop();
}

// Where the system tells the link: "connecting" from Start until the link is
// up, "connecting" again when the link closes, and "waiting" once it is back;
// each change in the log. The session reads the link at its own pace, with no
// poll timer running. (How soon: docs/performance.md.)
TEST_F(SessionTest, ALinkThatComesAndGoesIsFollowed)
{
    const std::string reached = "Reached the help service at " REPEATER_ADDRESS ", port 2011.";
    const std::string lost = "Lost the link to the help service at " REPEATER_ADDRESS ", port 2011.";
    InstallByRun(":");
    system.link = platform::LinkState::NotLinked;
    session.Start("1234");
    tick.stop();
    EXPECT_EQ(session.CurrentState(), State::Connecting);
    for (const auto& [link, to] : {std::pair(platform::LinkState::Linked, State::Waiting),
                                   std::pair(platform::LinkState::NotLinked, State::Connecting),
                                   std::pair(platform::LinkState::Linked, State::Waiting)}) {
        QTest::qWait(300);
        system.link = link;
        ASSERT_TRUE(PollUntil([&] { return session.CurrentState() == to; }));
    }
    EXPECT_EQ(told.events, std::vector<std::string>({"connecting", "waiting", "connecting", "waiting"}));
    EXPECT_EQ(std::count(told.log.begin(), told.log.end(), reached), 2);
    EXPECT_EQ(std::count(told.log.begin(), told.log.end(), lost), 1);
    EXPECT_EQ(std::find(told.log.begin(), told.log.end(), lost) - told.log.begin(),
              std::find(told.log.begin(), told.log.end(), reached) - told.log.begin() + 1);
    session.Stop();
}

TEST_F(SessionTest, ANetworkThatComesBackIsUsedAtOnce)
{
    // A try pending: it starts now, not after its pause.
    InstallByRun("exit 1", "exec sleep 600");
    session.SetAutoRestart(true);
    session.Start("1234");
    ASSERT_TRUE(PollUntil([&] { return session.CurrentState() == State::StartingAgain; }));
    QTest::qWait(1000);
    const auto back = std::chrono::steady_clock::now();
    session.NetworkBack();
    ASSERT_TRUE(PollUntil([&] { return ReadFile(dir / "runs") == "2\n"; }));
    EXPECT_LT(std::chrono::steady_clock::now() - back, TRestartSchedule::kFirstPause);
    EXPECT_EQ(session.CurrentState(), State::Waiting);

    // A server without a link starts again, as at a wake; one with a link,
    // or with its viewer, stays.
    for (platform::LinkState link : {platform::LinkState::Linked, platform::LinkState::NotLinked}) {
        system.link = link;
        QTest::qWait(1200);
        told = {};
        session.NetworkBack();
        ASSERT_TRUE(PollUntil([&] { return told.events.size() >= (link == platform::LinkState::Linked ? 0u : 2u); }));
        QTest::qWait(1200);
        if (link == platform::LinkState::Linked)
            EXPECT_EQ(told.events, std::vector<std::string>());
        else
            EXPECT_EQ(told.events, std::vector<std::string>(
                                       {"ended: the network came back while the VNC server had no link to the repeater",
                                        "connecting"}));
    }
    EXPECT_EQ(ReadFile(dir / "runs"), "3\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
