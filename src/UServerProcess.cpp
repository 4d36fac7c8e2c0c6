#include "UServerProcess.h"

#include "platform/Retrying.h"

#include <errno.h>

#include <chrono>
#include <system_error>
#include <thread>

namespace {

constexpr size_t kReadChunk = 64 * 1024;
// Reading the clock for every line costs as much as handing the line out.
constexpr unsigned kLinesPerClockCheck = 16;
constexpr std::chrono::milliseconds kExitGrace(100);

} // namespace

namespace {

// How many bytes at the end of `text` start a UTF-8 sequence that is not
// complete yet; 0 when it ends on a whole character or is no UTF-8.
size_t UnfinishedCharacter(std::string_view text)
{
    for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const unsigned char c = static_cast<unsigned char>(text[text.size() - back]);
        if ((c & 0xc0) == 0x80)
            continue; // a continuation byte: look further back for the lead
        const size_t length = (c & 0xe0) == 0xc0 ? 2 : (c & 0xf0) == 0xe0 ? 3 : (c & 0xf8) == 0xf0 ? 4 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace

bool TLineCutter::Cut(std::string_view& bytes, std::string& line)
{
    if (atCut_ && !bytes.empty()) {
        atCut_ = false;
        if (bytes.front() == '\n' && partial_.empty()) {
            // The line ended exactly at the limit.
            bytes.remove_prefix(1);
            partialContinues_ = false;
            if (bytes.empty())
                return false;
        }
    }
    if (partial_.size() == limit_) {
        // A carriage return at the limit, held back: with a line feed after
        // it, it ends the line like any CR LF; otherwise the line goes on.
        if (bytes.empty())
            return false;
        line.swap(partial_);
        partial_.clear();
        continues_ = partialContinues_;
        if (bytes.front() == '\n') {
            bytes.remove_prefix(1);
            goesOn_ = false;
            partialContinues_ = false;
        } else {
            goesOn_ = true;
            partialContinues_ = true;
        }
        return true;
    }
    // Otherwise the partial line is shorter than the limit.
    const std::string_view room = bytes.substr(0, limit_ - partial_.size());
    const size_t lf = room.find('\n');
    if (lf == std::string_view::npos) {
        partial_.append(room);
        bytes.remove_prefix(room.size());
        if (partial_.size() < limit_)
            return false;
        // Whether a carriage return here ends the line is known only from
        // the next byte.
        if (partial_.back() == '\r')
            return Cut(bytes, line);
        // Swapping keeps both strings' capacity, so a line costs no allocation.
        line.swap(partial_);
        // A limit shorter than a character cuts it all the same.
        const size_t unfinished = UnfinishedCharacter(line);
        const size_t keep = unfinished < line.size() ? unfinished : 0;
        partial_.assign(line, line.size() - keep, keep);
        line.resize(line.size() - keep);
        atCut_ = keep == 0;
        goesOn_ = true;
        continues_ = partialContinues_;
        partialContinues_ = true;
        return true;
    }
    partial_.append(room.substr(0, lf));
    bytes.remove_prefix(lf + 1);
    line.swap(partial_);
    partial_.clear();
    goesOn_ = false;
    continues_ = partialContinues_;
    partialContinues_ = false;
    return true;
}

std::string TLineCutter::Rest()
{
    continues_ = partialContinues_;
    goesOn_ = false;
    return partial_;
}

void TLineCutter::Clear()
{
    partial_.clear();
    atCut_ = continues_ = goesOn_ = partialContinues_ = false;
}

ssize_t TPendingBytes::Refill(int fd)
{
    const ssize_t n = platform::ReadRetrying(fd, buffer_.data(), buffer_.size());
    rest_ = std::string_view(buffer_.data(), n > 0 ? size_t(n) : 0);
    return n;
}

TServerProcess::TServerProcess() : Process(std::make_unique<platform::Process>()), pending_(kReadChunk) {}

TServerProcess::~TServerProcess() = default;

void TServerProcess::Start(const std::string& cmd)
{
    // A receiver of "Process started." that starts again would replace the
    // child this start is still setting up, and leave it running unguarded.
    if (active_ || starting_)
        return;
    starting_ = true;
    struct Started {
        bool& starting;
        ~Started() { starting = false; }
    } started{starting_};
    // The child's standard output is never read; /dev/null takes it, so a
    // child that writes much there can never stall on a full pipe.
    Process->Execute(cmd, platform::StdioSetup{platform::Stdio::Pipe, platform::Stdio::Null, platform::Stdio::Pipe});
    Process->CloseInput();
    try {
        DoServerEvent(seStarted, "Process started.");
    } catch (...) {
        // Inactive from here on, nothing else would ever stop this child.
        Process->Terminate();
        Process->CloseStderr();
        throw;
    }
    LineBuffer.Clear();
    pending_.Clear();
    stderrEnded_ = exited_ = false;
    outputWaits_ = delivered_ = false;
    active_ = true;
}

void TServerProcess::Stop()
{
    if (!active_)
        return;
    active_ = false;
    endedItself_ = HasEnded();
    Process->Terminate();
    Process->CloseStderr();
    Process->CloseOutput();
    Process->WaitOnExit();
    pending_.Clear();
    // A copy: a receiver that restarts empties the line buffer. Only the
    // next start empties it otherwise.
    const std::string remainder = LineBuffer.Rest();
    if (!remainder.empty())
        DoServerEvent(seLine, remainder);
    DoServerEvent(seFinished, "Process finished.");
}

// A child whose standard error has ended is usually on its way out: it gets
// a moment to finish by itself, so that its own status is what is told.
bool TServerProcess::HasEnded() const
{
    const auto deadline = std::chrono::steady_clock::now() + (stderrEnded_ ? kExitGrace : kExitGrace.zero());
    for (;;) {
        if (!Process->Running())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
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

bool TServerProcess::PollBuffer()
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + kPollBudget;
    std::string line;
    unsigned lines = 0;
    // Only running out of time leaves output behind; every other way out
    // has read all there is. (A receiver that restarts the child starts
    // the new one with nothing waiting and nothing delivered.)
    outputWaits_ = delivered_ = false;
    try {
        // Active and the pipe are looked at again after every line, because
        // the receiver may have stopped or restarted the child meanwhile.
        while (active_) {
            if (pending_.Rest().empty()) {
                if (stderrEnded_)
                    return false;
                if (Clock::now() >= deadline) {
                    outputWaits_ = true;
                    return false;
                }
                const ssize_t n = pending_.Refill(Process->StderrFd());
                if (n == 0) {
                    // Every complete line is out; the rest comes with Stop.
                    stderrEnded_ = true;
                    return true;
                }
                if (n < 0) {
                    if (errno != EAGAIN && errno != EWOULDBLOCK)
                        throw std::system_error(errno, std::generic_category());
                    // A child that ended while a process it started still
                    // holds its standard error would never bring the end of
                    // it: its own end counts as that. All it wrote is in the
                    // pipe by then, so one more round reads the rest.
                    if (exited_) {
                        stderrEnded_ = true;
                        return true;
                    }
                    if (Process->Running())
                        return false;
                    exited_ = true;
                    continue;
                }
            }
            if (LineBuffer.Cut(pending_.Rest(), line)) {
                delivered_ = true;
                DoServerEvent(seLine, line);
                if (++lines % kLinesPerClockCheck == 0 && Clock::now() >= deadline) {
                    outputWaits_ = active_;
                    return false;
                }
            }
        }
    } catch (...) {
        outputWaits_ = false;
        return true;
    }
    return false;
}

void TServerProcess::DoServerEvent(int32_t Event, const std::string& msg)
{
    if (OnServerEvent)
        OnServerEvent(this, Event, msg);
}
