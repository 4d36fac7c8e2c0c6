#pragma once

#include "platform/Process.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TServerProcess;

// The single receiver of a supervisor's events. Messages are byte strings,
// passed on exactly as the child wrote them.
using TServerEvent = std::function<void(TServerProcess* sender, int32_t Event, const std::string& msg)>;

enum : int32_t {
    seStarted = 0,    // "Process started."
    seFinished = 1,   // "Process finished."
    seLine = 2,       // one line of the child's standard error (see kLineMax)
    sePipeClosed = 3, // "Pipe closed."
};

// The longest line handed out in one piece, in bytes. Longer ones come as
// several line events, each but the last this long (or up to three bytes
// shorter, so that no character is cut in two).
//
// The log lays out all of every line it shows, so a longer limit holds the
// window longer at each batch; 1 KiB keeps it quick to answer whatever the
// server writes (docs/performance.md, "Output shapes"), and a server's own
// messages are far shorter.
constexpr size_t kLineMax = 1024;

// One Poll hands out lines for this long at most, so that a child writing
// without pause cannot freeze the thread that polls.
constexpr std::chrono::milliseconds kPollBudget{20};

// Cuts a child's standard error into lines. Line feeds end lines and are
// dropped; a line that reaches `limit` bytes without one is handed out
// there and the rest follows as a line of its own. A line feed right after
// such a cut ends the piece before it and makes no empty line. A carriage
// return that would be the last byte before a cut waits for the next byte:
// with a line feed after it, it ends its line as in any CR LF line, and that
// line is whole, not a piece. Joined, the pieces of a line are exactly the
// bytes written.
class TLineCutter {
public:
    explicit TLineCutter(size_t limit = kLineMax) : limit_(limit) {}
    // Cuts the next line off the front of `bytes` into `line` and returns
    // true, or keeps what has no end yet and returns false (then `bytes` is
    // empty).
    bool Cut(std::string_view& bytes, std::string& line);
    // True when the line last cut goes on from the one before, which was
    // cut at the limit.
    bool Continues() const { return continues_; }
    // True when the line last cut was cut at the limit, not ended by a line
    // feed: the rest of it follows, unless a line feed comes next.
    bool GoesOn() const { return goesOn_; }
    // The bytes of a line that has not ended: when the child is gone, its
    // last line. From here on Continues() and GoesOn() tell about them.
    std::string Rest();
    void Clear();

private:
    size_t limit_;
    std::string partial_;
    bool atCut_ = false; // the last line ended at the limit, not at a line feed
    bool continues_ = false;
    bool goesOn_ = false;
    bool partialContinues_ = false;
};

// Bytes read from the child's standard error and not handed out yet. They
// count as still being in the pipe: Stop discards them.
class TPendingBytes {
public:
    explicit TPendingBytes(size_t capacity) : buffer_(capacity) {}
    // Replaces the (used up) contents with one read from fd; returns what
    // read() returned.
    ssize_t Refill(int fd);
    void Clear() { rest_ = {}; }
    std::string_view& Rest() { return rest_; }

private:
    std::vector<char> buffer_;
    std::string_view rest_;
};

// Runs one child at a time and turns its standard error into line events.
// Events are delivered synchronously from Start, Stop and Poll; a receiver
// may call Stop, then Start, from inside any of them.
class TServerProcess {
public:
    TServerProcess();
    // Closes the pipes but does not signal a running child: the owner calls
    // Stop first.
    ~TServerProcess();
    TServerProcess(const TServerProcess&) = delete;
    TServerProcess& operator=(const TServerProcess&) = delete;

    // Launches the command line unless a child is already active or being
    // started (from inside its "Process started."). Launch errors propagate
    // (platform::ProcessError) and leave it inactive.
    void Start(const std::string& cmd);
    // Terminates and reaps the child, delivers an unterminated last line,
    // then "Process finished.". Output not yet polled is discarded.
    void Stop();
    // Delivers the complete lines that are ready, for about 20 ms at most.
    // Returns true, after reporting "Pipe closed.", when reading failed, the
    // receiver raised, or the child's standard error ended, or the child
    // ended and its standard error has nothing more to read (another
    // process may still hold it open).
    bool Poll();
    // True when the last Poll ran out of time with output still to read: the
    // owner polls again soon to keep pace with the child.
    bool MoreWaiting() const { return active_ && outputWaits_; }
    // True when the last Poll delivered lines of the running child: it is
    // writing, and more may follow soon.
    bool Writing() const { return active_ && delivered_; }
    // The descriptor that Poll reads the child's output from, for an owner
    // that wants to know when output comes; -1 while there is nothing more
    // to read. Another child may get the same number.
    int OutputFd() const { return active_ && !stderrEnded_ ? Process->StderrFd() : -1; }

    bool Active() const { return active_; }
    // The running child's process id; -1 while none runs.
    pid_t Pid() const { return active_ ? Process->Pid() : -1; }
    // How the last child ended, once Stop has reaped it: whether it had
    // ended before Stop ended it, and its wait status.
    bool EndedByItself() const { return endedItself_; }
    int EndStatus() const { return Process->WaitStatus(); }
    // During a line event: true when the line is the rest of the one before,
    // which was longer than kLineMax and cut there.
    bool LineContinues() const { return LineBuffer.Continues(); }
    // During a line event: true when the line was longer than kLineMax and
    // cut there; its rest follows as the next line, unless the line ended
    // exactly at the cut.
    bool LineGoesOn() const { return LineBuffer.GoesOn(); }

    TServerEvent OnServerEvent;

private:
    bool PollBuffer();
    bool HasEnded() const;
    void DoServerEvent(int32_t Event, const std::string& msg);

    std::unique_ptr<platform::Process> Process;
    // The current line, not yet terminated, and how the last one ended.
    TLineCutter LineBuffer;
    TPendingBytes pending_;
    bool stderrEnded_ = false;
    bool exited_ = false; // the child has ended; its output may not have
    bool outputWaits_ = false;
    bool delivered_ = false;
    bool active_ = false;
    bool starting_ = false;
    bool endedItself_ = false;
};
