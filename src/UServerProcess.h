#pragma once

#include "platform/Process.h"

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
    seLine = 2,       // one line of the child's standard error
    sePipeClosed = 3, // "Pipe closed."
};

// Cuts the next line off the front of `bytes`. The bytes up to the next line
// feed are appended to `partial`; when the line feed is there, it is dropped,
// the completed line moves to `line`, `partial` is emptied and the result is
// true. Without a line feed all of `bytes` goes to `partial`.
bool CutLine(std::string_view& bytes, std::string& partial, std::string& line);

// Bytes read from the child's standard error and not handed out yet. They
// count as still being in the pipe: Stop discards them.
class PendingBytes {
public:
    explicit PendingBytes(size_t capacity) : buffer_(capacity) {}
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
    // receiver raised, or the child's standard error ended.
    bool Poll();

    bool Active() const { return IsActive; }

    TServerEvent OnServerEvent;

private:
    bool PollBuffer();
    void DoServerEvent(int32_t Event, const std::string& msg);

    std::unique_ptr<platform::Process> Process;
    std::string LineBuffer;
    PendingBytes Pending;
    bool StderrEnded = false;
    bool IsActive = false;
    bool IsStarting = false;
};
