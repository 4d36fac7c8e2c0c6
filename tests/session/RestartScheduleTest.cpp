/*
 * Drives TRestartSchedule through scripted session lives on a clock the test owns, and checks the
 * pause it returns after each kind of end. It then checks the texts that describe an end and a
 * countdown. Each case is a list of steps: Start, Connect and PersonStarts call Started, Connected
 * and Reset, Wait moves the clock, and End calls After and compares its answer. The schedule reads
 * time only through the lambda given to it, so its pauses depend on the steps alone and never on
 * real time. Pauses build on earlier steps of the same case, so step order within a case matters.
 */
#include "session/RestartSchedule.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <optional>
#include <vector>

using namespace std::chrono_literals;
using Pause = TRestartSchedule::Pause;

namespace {

// Steps of a session's life, on a clock the test moves.
struct Step {
    // Picks which schedule call the step makes; the fields below are read only by the kinds their
    // comments name.
    enum Kind { Start, Connect, Wait, End, PersonStarts } kind;
    std::chrono::milliseconds wait{}; // Wait: how long; End: none
    SessionEnd how = SessionEnd::ServerEnded;
    // Passed to After as its second argument; false stands for auto restart unticked, where only a
    // wake still yields a pause.
    bool autoRestart = true;
    std::optional<Pause> expected{}; // End: the pause before the next try, or none
};

Step Start()
{
    return {Step::Start};
}
Step Connect()
{
    return {Step::Connect};
}
Step PersonStarts()
{
    return {Step::PersonStarts};
}
Step Wait(std::chrono::milliseconds ms)
{
    return {Step::Wait, ms};
}
Step End(SessionEnd how, std::optional<Pause> expected, bool autoRestart = true)
{
    return {Step::End, {}, how, autoRestart, expected};
}
// A server that cannot reach the repeater: started, ended at once.
std::vector<Step> Fails(std::initializer_list<long> pauses)
{
    std::vector<Step> steps;
    for (long pause : pauses) {
        steps.push_back(Start());
        // Each value is the pause expected after that failed try, so Fails({2000, 4000}) checks
        // two tries whose pauses double.
        steps.push_back(End(SessionEnd::ServerEnded, Pause(pause)));
    }
    return steps;
}
// Takes a by value and appends b, so cases can chain runs such as Fails(...) + {...} without
// changing either operand.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(RestartSchedule, WhatFollowsWhichEndAndWhen)
{
    const auto none = std::nullopt;
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"a server that keeps ending waits longer each time, then twice a minute",
         Fails({2000, 4000, 8000, 16000, 30000, 30000, 30000})},
        {"a viewer that left is answered at once", {Start(), Connect(), Wait(5s), End(SessionEnd::ViewerLeft, 0ms)}},
        {"but no sooner than a second after the last try",
         {Start(), Connect(), Wait(300ms), End(SessionEnd::ViewerLeft, 700ms)}},
        {"a disconnect with no viewer since the start waits longer each time, as a server that ends",
         {Start(), End(SessionEnd::ViewerLeft, 2000ms), Start(), Wait(5s), End(SessionEnd::ViewerLeft, 4000ms), Start(),
          End(SessionEnd::ViewerLeft, 8000ms), Start(), End(SessionEnd::ServerEnded, 16000ms)}},
        {"a session that reached connected starts the pauses over",
         Fails({2000, 4000, 8000}) + std::vector<Step>{Start(), Connect(), End(SessionEnd::ServerEnded, 2000ms)} +
             Fails({4000})},
        {"so does one that ran for a minute",
         Fails({2000, 4000}) + std::vector<Step>{Start(), Wait(60s), End(SessionEnd::ServerEnded, 2000ms)}},
        {"one that ran for less goes on growing",
         Fails({2000, 4000}) + std::vector<Step>{Start(), Wait(59s), End(SessionEnd::ServerEnded, 8000ms)}},
        {"a minute of running starts the pauses over when the viewer leaves too",
         Fails({2000, 4000}) + std::vector<Step>{Start(), Wait(61s), End(SessionEnd::ViewerLeft, 2000ms)} +
             Fails({4000})},
        {"a viewer that came and went starts the pauses over and is answered at once",
         Fails({2000, 4000}) + std::vector<Step>{Start(), Connect(), Wait(5s), End(SessionEnd::ViewerLeft, 0ms)} +
             Fails({2000})},
        {"a start by the person starts the pauses over",
         Fails({2000, 4000, 8000}) + std::vector<Step>{PersonStarts()} + Fails({2000})},
        {"a wake starts at once and starts the pauses over",
         Fails({2000, 4000}) + std::vector<Step>{Start(), Wait(5s), End(SessionEnd::SystemWoke, 0ms)} + Fails({2000})},
        {"but a wake too comes no sooner than a second after the last try",
         {Start(), Wait(200ms), End(SessionEnd::SystemWoke, 800ms), Start(), End(SessionEnd::SystemWoke, 1000ms)}},
        {"never after the person's stop, unticking or a failed launch",
         {Start(), End(SessionEnd::StoppedByUser, none), Start(), End(SessionEnd::RestartOff, none), Start(),
          End(SessionEnd::LaunchFailed, none)}},
        {"unticked, only a wake starts again",
         {Start(), End(SessionEnd::ViewerLeft, none, false), Start(), End(SessionEnd::ServerEnded, none, false),
          Start(), Wait(1s), End(SessionEnd::SystemWoke, 0ms, false)}},
    };
    for (const auto& c : cases) {
        TRestartSchedule::Clock::time_point now{};
        // The schedule reads the time through this reference, so only Wait steps and applied
        // pauses ever move its clock.
        TRestartSchedule schedule([&now] { return now; });
        int index = 0;
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Step::Start:
                schedule.Started();
                break;
            case Step::Connect:
                schedule.Connected();
                break;
            case Step::PersonStarts:
                schedule.Reset();
                break;
            case Step::Wait:
                now += step.wait;
                break;
            case Step::End: {
                const std::optional<Pause> pause = schedule.After(step.how, step.autoRestart);
                EXPECT_EQ(pause, step.expected) << c.name << ", step " << index;
                // Moving the clock by the pause puts the next Start where the restart would
                // happen, and the one-second floor counts from there. For example, Start, Wait
                // 300ms, then a viewer leaving gives 700ms, which places the next try exactly one
                // second after the last.
                if (pause)
                    now += *pause;
                break;
            }
            }
            // Counts every step, not only ends, so a failure names the step's place in the whole
            // list.
            ++index;
        }
    }
}

TEST(RestartSchedule, TellsHowASessionEnded)
{
    const struct {
        SessionEnd how;
        ServerEnding ending;
        const char* text;
    } cases[] = {
        {SessionEnd::StoppedByUser, {}, "stopped with Stop VNC"},
        {SessionEnd::ViewerLeft, {}, "the viewer disconnected"},
        {SessionEnd::ServerEnded, {true, 3 << 8}, "the VNC server exited with status 3"},
        {SessionEnd::ServerEnded, {true, SIGSEGV}, "the VNC server stopped unexpectedly, ended by signal 11 (SIGSEGV)"},
        {SessionEnd::ServerEnded, {false, SIGTERM}, "the VNC server's output ended, so it was stopped"},
    };
    // Each ServerEnding pairs whether the server ended by itself with its end status, read as a
    // wait status. 3 << 8 carries exit code 3 in the second byte, and a bare signal number reads
    // as death by that signal. false means its output ended and it was stopped.
    for (const auto& c : cases)
        EXPECT_EQ(DescribeEnd(c.how, c.ending), c.text);

    EXPECT_EQ(CountdownText(8000ms), "starting again in 8 s");
    // Seconds are rounded up, so 7001ms still reads as 8 s, the same as an exact 8000ms.
    EXPECT_EQ(CountdownText(7001ms), "starting again in 8 s");
    EXPECT_EQ(CountdownText(0ms), "starting again in 0 s");
}
