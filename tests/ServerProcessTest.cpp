#include "TestUtil.h"
#include "UServerProcess.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

using namespace testutil;
using Event = std::pair<int32_t, std::string>;
using Events = std::vector<Event>;

namespace {

const Event kStarted{seStarted, "Process started."};
const Event kFinished{seFinished, "Process finished."};
const Event kClosed{sePipeClosed, "Pipe closed."};

Event Line(const std::string& text)
{
    return {seLine, text};
}

// A child that writes its standard error in one go and then stays until it
// is terminated.
std::string Writes(const std::string& printfFormat)
{
    return "sh -c \"printf '" + printfFormat + "' >&2; exec sleep 30\"";
}

class ServerProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.OnServerEvent = [this](TServerProcess* sender, int32_t event, const std::string& msg) {
            EXPECT_EQ(sender, &server);
            events.emplace_back(event, msg);
            if (onEvent)
                onEvent(event, msg);
        };
    }
    void TearDown() override
    {
        onEvent = nullptr;
        server.Stop();
        EXPECT_TRUE(NoChildrenLeft());
    }

    bool PollUntilEvents(size_t count)
    {
        return Eventually([&] { return events.size() >= count; }, [&] { server.Poll(); });
    }

    TServerProcess server;
    Events events;
    std::function<void(int32_t, const std::string&)> onEvent;
};

} // namespace

// A line as a receiver sees it: its text, and whether it goes on from the
// line before, which was cut at the limit.
using Piece = std::pair<std::string, bool>;

// Feeds the reads to a cutter; returns the lines and what is left at the end,
// and, in goesOn, whether each line was cut at the limit.
std::pair<std::vector<Piece>, Piece> CutAll(const std::vector<std::string>& reads, size_t limit,
                                            std::vector<bool>* goesOn = nullptr)
{
    TLineCutter cutter(limit);
    std::vector<Piece> pieces;
    std::string line;
    for (const std::string& read : reads) {
        std::string_view bytes = read;
        while (!bytes.empty()) {
            if (cutter.Cut(bytes, line)) {
                pieces.emplace_back(line, cutter.Continues());
                if (goesOn)
                    goesOn->push_back(cutter.GoesOn());
            }
        }
    }
    std::string rest = cutter.Rest();
    return {pieces, {rest, cutter.Continues()}};
}

TEST(LineCutter, SplitsAtLineFeedsAndAtTheLimitAcrossReads)
{
    const size_t kNoLimit = 1 << 20;
    const struct {
        std::vector<std::string> reads;
        size_t limit;
        std::vector<Piece> lines;
        Piece rest; // what is left for Stop
    } cases[] = {
        {{"a\nb\n"}, kNoLimit, {{"a", false}, {"b", false}}, {"", false}},
        {{"a\r\nb"}, kNoLimit, {{"a\r", false}}, {"b", false}},
        {{"he", "llo\nwor", "ld\n"}, kNoLimit, {{"hello", false}, {"world", false}}, {"", false}},
        {{"\n\n"}, kNoLimit, {{"", false}, {"", false}}, {"", false}},
        {{"no line feed", ""}, kNoLimit, {}, {"no line feed", false}},
        {{std::string("\0x\n", 3)}, kNoLimit, {{std::string("\0x", 2), false}}, {"", false}},
        // Cut at the limit; the pieces go on from each other.
        {{"abcdefghij\nk\n"}, 4, {{"abcd", false}, {"efgh", true}, {"ij", true}, {"k", false}}, {"", false}},
        {{"abcdefghij"}, 4, {{"abcd", false}, {"efgh", true}}, {"ij", true}},
        // A line feed exactly at the limit ends the line, in the same read or
        // the next, and makes no empty line; one more is an empty line.
        {{"abcd\nef\n"}, 4, {{"abcd", false}, {"ef", false}}, {"", false}},
        {{"ab", "cd", "\n", "ef\n"}, 4, {{"abcd", false}, {"ef", false}}, {"", false}},
        {{"abcd\n\n"}, 4, {{"abcd", false}, {"", false}}, {"", false}},
        {{"abcdefgh\n"}, 4, {{"abcd", false}, {"efgh", true}}, {"", false}},
        // A line feed just past the limit.
        {{"abcde\nf\n"}, 4, {{"abcd", false}, {"e", true}, {"f", false}}, {"", false}},
        // No character is cut in two: the cut moves to its first byte.
        {{"abc\xc3\xa9\n"}, 4, {{"abc", false}, {"\xc3\xa9", true}}, {"", false}},
        {{"ab\xe2\x82", "\xac\n"}, 4, {{"ab", false}, {"\xe2\x82\xac", true}}, {"", false}},
        {{"abc\xc3\xa9"}, 4, {{"abc", false}}, {"\xc3\xa9", true}},
        // Bytes that are no UTF-8 are cut at the limit all the same.
        {{"\xff\xff\xff\xff\xff"}, 4, {{"\xff\xff\xff\xff", false}}, {"\xff", true}},
        {{"\x80\x80\x80\x80\x80"}, 4, {{"\x80\x80\x80\x80", false}}, {"\x80", true}},
    };
    for (const auto& c : cases) {
        const auto [lines, rest] = CutAll(c.reads, c.limit);
        EXPECT_EQ(lines, c.lines) << ::testing::PrintToString(c.reads);
        EXPECT_EQ(rest, c.rest) << ::testing::PrintToString(c.reads);
    }
}

// A CR LF line whose CR reaches the limit is a whole line, not a piece that
// goes on: the receiver drops its CR as for any CR LF line, instead of
// showing it as a character inside a longer line.
TEST(LineCutter, CarriageReturnAtTheLimitWaitsForTheNextByte)
{
    const struct {
        std::vector<std::string> reads;
        std::vector<Piece> lines;
        std::vector<bool> goesOn;
        Piece rest;
    } cases[] = {
        {{"abc\r\nd\n"}, {{"abc\r", false}, {"d", false}}, {false, false}, {"", false}},
        {{"abc\r", "\nd\n"}, {{"abc\r", false}, {"d", false}}, {false, false}, {"", false}},
        {{"abcdefg\r\n"}, {{"abcd", false}, {"efg\r", true}}, {true, false}, {"", false}},
        // Anything but a line feed: the CR was inside the line after all.
        {{"abc\r", "de\n"}, {{"abc\r", false}, {"de", true}}, {true, false}, {"", false}},
        {{"abc\r\rd\n"}, {{"abc\r", false}, {"\rd", true}}, {true, false}, {"", false}},
        // The child ended after it: its last line.
        {{"abc\r"}, {}, {}, {"abc\r", false}},
    };
    for (const auto& c : cases) {
        std::vector<bool> goesOn;
        const auto [lines, rest] = CutAll(c.reads, 4, &goesOn);
        EXPECT_EQ(lines, c.lines) << ::testing::PrintToString(c.reads);
        EXPECT_EQ(goesOn, c.goesOn) << ::testing::PrintToString(c.reads);
        EXPECT_EQ(rest, c.rest) << ::testing::PrintToString(c.reads);
    }
}

// Whatever the bytes and however they arrive, the lines and their pieces
// put together again are exactly what was written.
TEST(LineCutter, PiecesJoinToExactlyTheBytesWritten)
{
    const std::string alphabet("ab\n\r\xc3\xa9\xe2\x82\xac\xff\0", 12);
    unsigned seed = 16;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245 + 12345;
        return (seed >> 16) % n;
    };
    for (int round = 0; round < 300; ++round) {
        const size_t limit = 1 + next(12);
        std::string written;
        for (unsigned n = next(200); n > 0; --n)
            written += alphabet[next(unsigned(alphabet.size()))];
        std::vector<std::string> reads;
        for (size_t at = 0; at < written.size();) {
            const size_t n = 1 + next(20);
            reads.push_back(written.substr(at, n));
            at += n;
        }
        std::vector<bool> goesOn;
        const auto [lines, rest] = CutAll(reads, limit, &goesOn);
        std::string joined;
        bool first = true;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Piece& piece = lines[i];
            EXPECT_LE(piece.first.size(), limit);
            // A line the next goes on from was cut at the limit (or up to
            // three bytes before it, not to split a character).
            const bool continued = i + 1 < lines.size() ? lines[i + 1].second : rest.second && !rest.first.empty();
            if (continued) {
                EXPECT_TRUE(goesOn[i]) << "piece " << i << ", written " << ::testing::PrintToString(written);
            }
            if (goesOn[i]) {
                EXPECT_GE(piece.first.size() + 3, limit) << "piece " << i;
            }
            if (!first && !piece.second)
                joined += '\n';
            joined += piece.first;
            first = false;
        }
        if (!rest.first.empty()) {
            if (!first && !rest.second)
                joined += '\n';
            joined += rest.first;
        }
        // The last line feed ends the last line and leaves nothing after it.
        std::string expected = written;
        if (!expected.empty() && expected.back() == '\n')
            expected.pop_back();
        ASSERT_EQ(joined, expected) << "limit " << limit << ", written " << ::testing::PrintToString(written);
    }
}

TEST_F(ServerProcessTest, DeliversLinesThenFinishesOnStop)
{
    server.Start(Writes("a\\nb\\n"));
    EXPECT_TRUE(server.Active());
    ASSERT_TRUE(PollUntilEvents(3));
    server.Stop();
    EXPECT_FALSE(server.Active());
    EXPECT_EQ(events, (Events{kStarted, Line("a"), Line("b"), kFinished}));
}

TEST_F(ServerProcessTest, KeepsCarriageReturnsAndDeliversTheRemainderOnStop)
{
    server.Start(Writes("a\\r\\nb"));
    ASSERT_TRUE(PollUntilEvents(2));
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(server.Poll());
    EXPECT_EQ(events, (Events{kStarted, Line("a\r")}));
    server.Stop();
    EXPECT_EQ(events, (Events{kStarted, Line("a\r"), Line("b"), kFinished}));
}

TEST_F(ServerProcessTest, PassesBytesThroughUntouched)
{
    server.Start(Writes("\\000x\\377\\303(\\r\\n"));
    ASSERT_TRUE(PollUntilEvents(2));
    EXPECT_EQ(events[1], Line(std::string("\0x\xff\xc3(\r", 6)));
}

TEST_F(ServerProcessTest, StopInsideALineEventDiscardsTheRest)
{
    onEvent = [&](int32_t event, const std::string& msg) {
        if (event == seLine && msg == "one")
            server.Stop();
    };
    server.Start(Writes("one\\ntwo\\nthree\\npartial"));
    ASSERT_TRUE(PollUntilEvents(3));
    EXPECT_FALSE(server.Poll());
    EXPECT_EQ(events, (Events{kStarted, Line("one"), kFinished}));
}

TEST_F(ServerProcessTest, StopThenStartInsideALineEventGoesOnWithTheNewChild)
{
    onEvent = [&](int32_t event, const std::string& msg) {
        if (event == seLine && msg == "first") {
            server.Stop();
            server.Start(Writes("new\\n"));
        }
    };
    server.Start(Writes("first\\nsecond\\n"));
    ASSERT_TRUE(PollUntilEvents(5));
    EXPECT_TRUE(server.Active());
    EXPECT_EQ(events, (Events{kStarted, Line("first"), kFinished, kStarted, Line("new")}));
}

TEST_F(ServerProcessTest, RemainderThatRestartsStartsTheNewChildBeforeFinishing)
{
    onEvent = [&](int32_t event, const std::string& msg) {
        if (event == seLine && msg == "last words")
            server.Start(Writes(""));
    };
    // One write: once "ready" is in, so is the unterminated rest.
    server.Start(Writes("ready\\nlast words"));
    ASSERT_TRUE(PollUntilEvents(2));
    server.Stop();
    EXPECT_TRUE(server.Active());
    EXPECT_EQ(events, (Events{kStarted, Line("ready"), Line("last words"), kStarted, kFinished}));
}

TEST_F(ServerProcessTest, RaisingReceiverClosesThePollAndKeepsTheRest)
{
    onEvent = [&](int32_t event, const std::string& msg) {
        if (event == seLine && msg == "a")
            throw std::runtime_error("receiver failed");
    };
    server.Start(Writes("a\\nb\\n"));
    bool closed = false;
    ASSERT_TRUE(Eventually([&] { return closed; }, [&] { closed = server.Poll(); }));
    EXPECT_EQ(events, (Events{kStarted, Line("a"), kClosed}));
    EXPECT_TRUE(server.Active());

    // The owner kept the child: the next poll hands out what was left.
    EXPECT_FALSE(server.Poll());
    EXPECT_EQ(events.back(), Line("b"));
}

TEST_F(ServerProcessTest, EndOfStandardErrorIsReportedOnceAfterTheLastLine)
{
    server.Start("sh -c \"printf 'x\\ny' >&2\"");
    bool closed = false;
    ASSERT_TRUE(Eventually([&] { return closed; }, [&] { closed = server.Poll(); }));
    EXPECT_EQ(events, (Events{kStarted, Line("x"), kClosed}));
    EXPECT_TRUE(server.Active());
    EXPECT_FALSE(server.Poll());
    server.Stop();
    EXPECT_EQ(events, (Events{kStarted, Line("x"), kClosed, Line("y"), kFinished}));
}

TEST_F(ServerProcessTest, StartAndStopTwiceActOnce)
{
    server.Start("sleep 30");
    server.Start("sleep 31");
    server.Stop();
    server.Stop();
    EXPECT_FALSE(server.Poll());
    EXPECT_EQ(events, (Events{kStarted, kFinished}));
}

TEST_F(ServerProcessTest, StartFromInsideTheStartedEventIsIgnored)
{
    // One guarded child per supervisor: a second start while the first is
    // still being set up would leave the first running, unguarded, after Stop.
    bool again = true;
    onEvent = [&](int32_t event, const std::string&) {
        if (event == seStarted && std::exchange(again, false))
            server.Start("sleep 31");
    };
    server.Start("sleep 30");
    EXPECT_TRUE(server.Active());
    server.Stop();
    EXPECT_EQ(events, (Events{kStarted, kFinished}));
    EXPECT_TRUE(NoChildrenLeft());
}

TEST_F(ServerProcessTest, WorksWithoutAReceiver)
{
    server.OnServerEvent = nullptr;
    server.Start(Writes("a\\nb"));
    EXPECT_TRUE(server.Active());
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(server.Poll());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    server.Stop();
    EXPECT_FALSE(server.Active());
}

TEST_F(ServerProcessTest, LaunchFailurePropagatesAndStaysInactive)
{
    EXPECT_EQ(ErrorOf([&] { server.Start("\"./vnc/OSXvnc-server\" -repeater"); }),
              "Executable not found: \"./vnc/OSXvnc-server\"");
    EXPECT_FALSE(server.Active());
    EXPECT_TRUE(events.empty());
}

TEST_F(ServerProcessTest, ReceiverRaisingOnStartLeavesNoChildBehind)
{
    onEvent = [&](int32_t event, const std::string&) {
        if (event == seStarted)
            throw std::runtime_error("receiver failed");
    };
    EXPECT_THROW(server.Start("sleep 30"), std::runtime_error);
    EXPECT_FALSE(server.Active());
    EXPECT_TRUE(NoChildrenLeft());
}

TEST_F(ServerProcessTest, OnePollStaysShortWhileTheChildFloods)
{
    // Two gigabytes, and a receiver that takes a millisecond a line: only the
    // time budget can end the poll before the child stops writing.
    server.Start(std::string(LINE_WRITER) + " 2 2000000000 80");
    size_t lines = 0;
    onEvent = [&](int32_t event, const std::string&) {
        lines += event == seLine;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    // Once the child has begun, more is waiting than one poll can hand out.
    ASSERT_TRUE(Eventually([&] { return lines > 0; }, [&] { server.Poll(); }));
    lines = 0;
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(server.Poll());
    const auto took = std::chrono::steady_clock::now() - before;
    EXPECT_GT(lines, 0u);
    // Generous: a poll is meant to take about 20 ms, an unbounded one never ends.
    EXPECT_LT(took, std::chrono::seconds(2));
    EXPECT_TRUE(server.MoreWaiting());
    EXPECT_TRUE(server.Writing());
}

// What an owner polls by: whether output waits that a poll left, whether the
// child is writing, and where its output comes from.
TEST_F(ServerProcessTest, TellsItsOwnerWhenToPollAgain)
{
    TempDir dir;
    const std::string go = dir / "go";
    server.Start("sh -c \"printf 'a\\n' >&2; while [ ! -e '" + go + "' ]; do sleep 0.01; done; printf 'b\\n' >&2\"");
    EXPECT_GE(server.OutputFd(), 0);
    EXPECT_FALSE(server.Writing());
    ASSERT_TRUE(PollUntilEvents(2));
    EXPECT_TRUE(server.Writing()) << "the poll delivered a line";
    EXPECT_FALSE(server.MoreWaiting()) << "it read all there was";
    EXPECT_FALSE(server.Poll());
    EXPECT_FALSE(server.Writing()) << "nothing came since";

    // The child writes its last line and ends: its output then ends too.
    WriteFile(go, "");
    bool closed = false;
    ASSERT_TRUE(Eventually([&] { return closed; }, [&] { closed = server.Poll(); }));
    EXPECT_EQ(events, (Events{kStarted, Line("a"), Line("b"), kClosed}));
    EXPECT_EQ(server.OutputFd(), -1);
    server.Stop();
    EXPECT_FALSE(server.Writing());
    EXPECT_FALSE(server.MoreWaiting());
    EXPECT_EQ(server.OutputFd(), -1);
}

TEST_F(ServerProcessTest, ChildWritingMuchToStandardOutputNeverStalls)
{
    server.Start("sh -c \"head -c 16777216 /dev/zero; echo written >&2; exec sleep 30\"");
    ASSERT_TRUE(Eventually([&] { return events.size() >= 2; }, [&] { server.Poll(); }, std::chrono::milliseconds(100)));
    EXPECT_EQ(events[1], Line("written"));
}

// How the child ended is known once it is stopped: by itself, with its own
// status, or ended by Stop. The events stay as they are.
TEST_F(ServerProcessTest, TellsHowTheChildEnded)
{
    const struct {
        const char* cmd;
        bool waitForEnd; // poll until its standard error ends
        bool byItself;
        int exitStatus; // or, when negative, the signal that ended it
    } cases[] = {
        {"sh -c \"exit 3\"", true, true, 3},
        {"sh -c 'kill -KILL $$'", true, true, -SIGKILL},
        {"sleep 30", false, false, -SIGTERM},
    };
    for (const auto& c : cases) {
        events.clear();
        server.Start(c.cmd);
        if (c.waitForEnd) {
            ASSERT_TRUE(Eventually([&] { return server.Poll(); })) << c.cmd;
        }
        server.Stop();
        EXPECT_EQ(server.EndedByItself(), c.byItself) << c.cmd;
        const int status = server.EndStatus();
        if (c.exitStatus >= 0)
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.exitStatus) << c.cmd << ": " << status;
        else
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == -c.exitStatus) << c.cmd << ": " << status;
        Events expected{kStarted};
        if (c.waitForEnd)
            expected.push_back(kClosed);
        expected.push_back(kFinished);
        EXPECT_EQ(events, expected) << c.cmd;
    }
}

// A child that leaves a process of its own holding its standard error never
// brings the end of it: its own end counts as that, once all it wrote is read.
TEST_F(ServerProcessTest, AChildThatEndsWhileAnotherHoldsItsOutputIsSeenToEnd)
{
    TempDir dir;
    const std::string left = dir / "left";
    server.Start("sh -c \"sleep 300 & echo $! > '" + left + "'; sleep 0.5; printf 'last\\ntail' >&2; exit 1\"");
    ASSERT_TRUE(Eventually([&] { return ReadFile(left).find('\n') != std::string::npos; }));
    const pid_t held = std::atoi(ReadFile(left).c_str());
    ASSERT_GT(held, 0);
    EndedAtScopeExit sleeper(held, EndedAtScopeExit::Kind::NotOurs);
    bool closed = false;
    ASSERT_TRUE(Eventually([&] { return closed; }, [&] { closed = server.Poll(); }))
        << "the child's end was not seen: " << ::testing::PrintToString(events);
    EXPECT_EQ(events, (Events{kStarted, Line("last"), kClosed}));
    EXPECT_EQ(server.OutputFd(), -1);
    EXPECT_TRUE(ProcessRuns(held)) << "the test no longer shows the case";
    server.Stop();
    EXPECT_EQ(events, (Events{kStarted, Line("last"), kClosed, Line("tail"), kFinished}));
    EXPECT_TRUE(server.EndedByItself());
    EXPECT_TRUE(WIFEXITED(server.EndStatus()) && WEXITSTATUS(server.EndStatus()) == 1) << server.EndStatus();
}
