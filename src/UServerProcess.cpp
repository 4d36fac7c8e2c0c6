#include "UServerProcess.h"

#include <errno.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <system_error>

namespace {

// One Poll hands out lines for this long at most, so that a child writing
// without pause cannot freeze the thread that polls.
constexpr auto kPollBudget = std::chrono::milliseconds(20);
constexpr size_t kReadChunk = 64 * 1024;
// Reading the clock for every line costs as much as handing the line out.
constexpr unsigned kLinesPerClockCheck = 16;

} // namespace

TServerProcess::TServerProcess() : Process(std::make_unique<platform::Process>()), pending_(kReadChunk) {}

TServerProcess::~TServerProcess() = default;

void TServerProcess::Start(const std::string& cmd)
{
    if (active_)
        return;
    // The child's standard output is never read; /dev/null takes it, so a
    // child that writes much there can never stall on a full pipe.
    Process->Execute(cmd, platform::StdioSetup{platform::Stdio::Pipe, platform::Stdio::Null,
                                               platform::Stdio::Pipe});
    Process->CloseInput();
    try {
        DoServerEvent(seStarted, "Process started.");
    } catch (...) {
        // Inactive from here on, nothing else would ever stop this child.
        Process->Terminate();
        Process->CloseStderr();
        throw;
    }
    LineBuffer.clear();
    pendingPos_ = pendingEnd_ = 0;
    endOfFile_ = false;
    active_ = true;
}

void TServerProcess::Stop()
{
    if (!active_)
        return;
    active_ = false;
    Process->Terminate();
    Process->CloseStderr();
    Process->CloseOutput();
    Process->WaitOnExit();
    pendingPos_ = pendingEnd_ = 0;
    if (!LineBuffer.empty()) {
        // A copy: a receiver that restarts empties LineBuffer.
        const std::string remainder = LineBuffer;
        DoServerEvent(seLine, remainder);
    }
    DoServerEvent(seFinished, "Process finished.");
}

bool TServerProcess::Poll()
{
    if (!active_)
        return false;
    const bool closed = PollBuffer();
    if (closed)
        DoServerEvent(sePipeClosed, "Pipe closed.");
    return closed;
}

bool TServerProcess::TakeLine(std::string& line)
{
    const char* begin = pending_.data() + pendingPos_;
    const size_t left = pendingEnd_ - pendingPos_;
    const void* lf = std::memchr(begin, '\n', left);
    if (!lf) {
        LineBuffer.append(begin, left);
        pendingPos_ = pendingEnd_;
        return false;
    }
    const size_t length = size_t(static_cast<const char*>(lf) - begin);
    LineBuffer.append(begin, length);
    pendingPos_ += length + 1;
    // Swapping keeps both buffers' capacity, so a line costs no allocation.
    line.swap(LineBuffer);
    LineBuffer.clear();
    return true;
}

bool TServerProcess::PollBuffer()
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + kPollBudget;
    std::string line;
    unsigned lines = 0;
    try {
        // Active and the pipe are looked at again after every line, because
        // the receiver may have stopped or restarted the child meanwhile.
        while (active_) {
            if (pendingPos_ == pendingEnd_) {
                if (endOfFile_ || Clock::now() >= deadline)
                    return false;
                ssize_t n;
                do {
                    n = read(Process->StderrFd(), pending_.data(), pending_.size());
                } while (n < 0 && errno == EINTR);
                pendingPos_ = 0;
                pendingEnd_ = n > 0 ? size_t(n) : 0;
                if (n == 0) {
                    // Every complete line is out; the rest comes with Stop.
                    endOfFile_ = true;
                    return true;
                }
                if (n < 0) {
                    if (errno == EAGAIN || errno == EWOULDBLOCK)
                        return false;
                    throw std::system_error(errno, std::generic_category());
                }
            }
            if (TakeLine(line)) {
                DoServerEvent(seLine, line);
                if (++lines % kLinesPerClockCheck == 0 && Clock::now() >= deadline)
                    return false;
            }
        }
    } catch (...) {
        return true;
    }
    return false;
}

void TServerProcess::DoServerEvent(int32_t Event, const std::string& msg)
{
    if (OnServerEvent)
        OnServerEvent(this, Event, msg);
}
