#include "UServerProcess.h"

#include "platform/Retrying.h"

#include <errno.h>

#include <chrono>
#include <system_error>

namespace {

// One Poll hands out lines for this long at most, so that a child writing
// without pause cannot freeze the thread that polls.
constexpr auto kPollBudget = std::chrono::milliseconds(20);
constexpr size_t kReadChunk = 64 * 1024;
// Reading the clock for every line costs as much as handing the line out.
constexpr unsigned kLinesPerClockCheck = 16;

} // namespace

bool CutLine(std::string_view& bytes, std::string& partial, std::string& line)
{
    const size_t lf = bytes.find('\n');
    if (lf == std::string_view::npos) {
        partial.append(bytes);
        bytes = {};
        return false;
    }
    partial.append(bytes.substr(0, lf));
    bytes.remove_prefix(lf + 1);
    // Swapping keeps both strings' capacity, so a line costs no allocation.
    line.swap(partial);
    partial.clear();
    return true;
}

ssize_t PendingBytes::Refill(int fd)
{
    const ssize_t n = platform::ReadRetrying(fd, buffer_.data(), buffer_.size());
    rest_ = std::string_view(buffer_.data(), n > 0 ? size_t(n) : 0);
    return n;
}

TServerProcess::TServerProcess() : Process(std::make_unique<platform::Process>()), Pending(kReadChunk) {}

TServerProcess::~TServerProcess() = default;

void TServerProcess::Start(const std::string& cmd)
{
    // A receiver of "Process started." that starts again would replace the
    // child this start is still setting up, and leave it running unguarded.
    if (IsActive || IsStarting)
        return;
    IsStarting = true;
    struct Started {
        bool& starting;
        ~Started() { starting = false; }
    } started{IsStarting};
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
    Pending.Clear();
    StderrEnded = false;
    IsActive = true;
}

void TServerProcess::Stop()
{
    if (!IsActive)
        return;
    IsActive = false;
    Process->Terminate();
    Process->CloseStderr();
    Process->CloseOutput();
    Process->WaitOnExit();
    Pending.Clear();
    if (!LineBuffer.empty()) {
        // A copy: a receiver that restarts empties LineBuffer.
        const std::string remainder = LineBuffer;
        DoServerEvent(seLine, remainder);
    }
    DoServerEvent(seFinished, "Process finished.");
}

bool TServerProcess::Poll()
{
    if (!IsActive)
        return false;
    const bool closed = PollBuffer();
    if (closed)
        DoServerEvent(sePipeClosed, "Pipe closed.");
    return closed;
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
        while (IsActive) {
            if (Pending.Rest().empty()) {
                if (StderrEnded || Clock::now() >= deadline)
                    return false;
                const ssize_t n = Pending.Refill(Process->StderrFd());
                if (n == 0) {
                    // Every complete line is out; the rest comes with Stop.
                    StderrEnded = true;
                    return true;
                }
                if (n < 0) {
                    if (errno == EAGAIN || errno == EWOULDBLOCK)
                        return false;
                    throw std::system_error(errno, std::generic_category());
                }
            }
            if (CutLine(Pending.Rest(), LineBuffer, line)) {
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
