#pragma once

#include "platform/Process.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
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

    // Launches the command line unless a child is already active. Launch
    // errors propagate (platform::ProcessError) and leave it inactive.
    void Start(const std::string& cmd);
    // Terminates and reaps the child, delivers an unterminated last line,
    // then "Process finished.". Output not yet polled is discarded.
    void Stop();
    // Delivers the complete lines that are ready, for about 20 ms at most.
    // Returns true, after reporting "Pipe closed.", when reading failed, the
    // receiver raised, or the child's standard error ended.
    bool Poll();

    bool Active() const { return active_; }

    TServerEvent OnServerEvent;

private:
    bool PollBuffer();
    // Hands out buffered bytes up to the next line feed; false when the
    // buffer ran dry without completing a line.
    bool TakeLine(std::string& line);
    void DoServerEvent(int32_t Event, const std::string& msg);

    std::unique_ptr<platform::Process> Process;
    std::string LineBuffer;
    // Bytes read from the pipe but not handed out yet (pending_[pendingPos_,
    // pendingEnd_)): they behave as if still in the pipe, so Stop discards them.
    std::vector<char> pending_;
    size_t pendingPos_ = 0;
    size_t pendingEnd_ = 0;
    bool endOfFile_ = false;
    bool active_ = false;
};
