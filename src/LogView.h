#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

class QPlainTextEdit;

// The log as the window shows it in a text box: one line per message,
// wrapped at the box's width, the newest kept. A server may write far faster
// than a text box takes lines, so lines are collected as they come and the
// box is updated with what is new in one go: at the next turn of the event
// loop, or, while the server is writing, at most every kPacedInterval.
// Between two updates only the lines the box will keep are held; older ones
// are dropped before they cost more than a copy.
class TLogView : public QObject {
public:
    // The box keeps the newest lines only, so that a server that writes
    // without end cannot grow the program without end. Ten thousand lines
    // hold hours of an ordinary session; dropping old lines costs time in
    // proportion to the lines kept, and ten times as many stalled the window
    // (docs/performance.md).
    static constexpr int kMaxLines = 10000;
    // Lines may be long (a server's up to kLineMax bytes each), so the log is
    // bounded by its characters as well: 1 Mi characters (2 MiB of text in
    // memory) hold ten thousand lines of a hundred characters, or a thousand
    // of the longest.
    static constexpr int kMaxCharacters = 1024 * 1024;
    // How often the box is updated at most while the server is writing. An
    // update of all its lines holds the event loop for tens of milliseconds
    // (docs/performance.md); at this pace a flood leaves most of the time to
    // reading.
    static constexpr std::chrono::milliseconds kPacedInterval{50};
    // While the server is writing, the owner updates the box in a turn of
    // the event loop of its own (DueWithin, Flush): one that also read would
    // hold the loop twice as long. Should the owner take no turn, a timer
    // updates the box this much later.
    static constexpr std::chrono::milliseconds kTurnSlack{30};

    // writing tells whether the server is writing, so that more lines may
    // follow soon.
    TLogView(QPlainTextEdit* box, std::function<bool()> writing);

    // Adds a line, shown at the box's next update. Each message is exactly
    // one line of the log: line breaks inside it show as spaces. The carriage
    // returns that end a whole line are dropped (a server that ends its lines
    // with CR LF); a piece of a longer line (endsLine false) keeps them, as
    // it keeps any other character.
    void Append(std::string_view line, bool endsLine = true);
    // Empties the log and drops what was waiting for it.
    void Clear();
    // Shows what waits now.
    void Flush();
    // True when lines wait and the box's next update is due now or within
    // `ahead`.
    bool DueWithin(std::chrono::milliseconds ahead) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Line {
        uint64_t end;       // past its separator, counted from the first byte ever held
        int64_t characters; // at most as many as it takes in the box, its separator included
    };

    void ScheduledFlush();
    // The box's scroll bar as needed, or none.
    void ShowScrollBar(bool shown);
    // Empties the lines waiting for the box.
    void ForgetWaiting();
    void DropOldest();
    void CutOldest();

    QPlainTextEdit* box_;
    std::function<bool()> writing_;
    // The waiting lines' bytes, each followed by a line feed, from
    // bytes_[start_] on; base_ counts the bytes dropped from bytes_'s front.
    std::string bytes_;
    size_t start_ = 0;
    uint64_t base_ = 0;
    std::deque<Line> lines_;
    int64_t characters_ = 0;
    // Lines were dropped since the box's last update: none of its lines stays.
    bool dropped_ = false;
    // The box shows at least one line, if only an empty one.
    bool boxHasLines_ = false;
    bool scheduled_ = false;
    QTimer pace_;
    std::chrono::steady_clock::time_point lastFlush_;
};
