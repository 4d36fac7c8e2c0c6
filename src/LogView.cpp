#include "LogView.h"

#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

// The bytes dropped from the front of the waiting lines are given back once
// they are this many and at least half of what is held.
constexpr size_t kCompactAt = 1024 * 1024;

} // namespace

TLogView::TLogView(QPlainTextEdit* box, std::function<bool()> writing)
    : QObject(box), box_(box), writing_(std::move(writing))
{
    // A line is read whole in the box: wrapped at its width, between words
    // where it can be and anywhere in a word longer than a line, so that
    // nothing is out of sight to the side. The box lays out only the lines
    // in view, so wrapping costs little more than a line that is not.
    box_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Each time a box scrolls, Qt gives each of its scroll bars that may
    // show a timer of its own, which wakes the program (it lets scroll bars
    // that fade out show a while). A box out of sight scrolls with its
    // updates (Qt 6.8 keeps its caret in view), so the program woke after
    // the last lines of every session. Out of sight, the box has no scroll
    // bar.
    box_->installEventFilter(this);
    ShowScrollBar(box_->isVisible());
    pace_.setSingleShot(true);
    connect(&pace_, &QTimer::timeout, this, &TLogView::Flush);
}

bool TLogView::eventFilter(QObject* watched, QEvent* event)
{
    // Before the box shows, so that it is laid out with its scroll bar.
    if (watched == box_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        ShowScrollBar(event->type() == QEvent::Show);
    return QObject::eventFilter(watched, event);
}

void TLogView::ShowScrollBar(bool shown)
{
    box_->setVerticalScrollBarPolicy(shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TLogView::Append(std::string_view line, bool endsLine)
{
    if (endsLine) {
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
    }
    const size_t at = bytes_.size();
    bytes_.append(line);
    bytes_ += '\n';
    // The waiting lines are separated by line feeds; one inside a message
    // would make two lines of it.
    for (size_t lf = bytes_.find('\n', at); lf < bytes_.size() - 1; lf = bytes_.find('\n', lf + 1))
        bytes_[lf] = ' ';
    // Every byte that does not go on a UTF-8 sequence shows as at least one
    // character (bytes that are no UTF-8 as a replacement character each).
    int64_t characters = 1;
    for (const char c : line)
        characters += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    lines_.push_back({base_ + bytes_.size(), characters});
    characters_ += characters;
    // The oldest line goes once the newer ones alone fill the box: more lines
    // than it keeps, or more characters. They are counted at most as many as
    // the box will hold, so no line goes that the box would keep.
    while (lines_.size() > size_t(kMaxLines) || (lines_.size() > 1 && characters_ > kMaxCharacters))
        DropOldest();

    if (!scheduled_) {
        scheduled_ = true;
        QMetaObject::invokeMethod(this, &TLogView::ScheduledFlush, Qt::QueuedConnection);
    }
}

void TLogView::DropOldest()
{
    start_ = size_t(lines_.front().end - base_);
    characters_ -= lines_.front().characters;
    lines_.pop_front();
    dropped_ = true;
    if (start_ >= kCompactAt && start_ >= bytes_.size() / 2) {
        bytes_.erase(0, start_);
        base_ += start_;
        start_ = 0;
    }
}

void TLogView::ForgetWaiting()
{
    bytes_.clear();
    start_ = 0;
    base_ = 0;
    lines_.clear();
    characters_ = 0;
    dropped_ = false;
}

void TLogView::Clear()
{
    ForgetWaiting();
    scheduled_ = false;
    pace_.stop();
    box_->clear();
    boxHasLines_ = false;
}

// At the next turn of the event loop after new lines came: the box is
// updated now, or, while the server is writing, once kPacedInterval has
// passed since its last update.
void TLogView::ScheduledFlush()
{
    if (!scheduled_ || pace_.isActive())
        return;
    if (writing_ && writing_()) {
        const auto wait = lastFlush_ + kPacedInterval - std::chrono::steady_clock::now();
        if (wait > wait.zero()) {
            pace_.start(std::chrono::ceil<std::chrono::milliseconds>(wait) + kTurnSlack);
            return;
        }
    }
    Flush();
}

bool TLogView::DueWithin(std::chrono::milliseconds ahead) const
{
    if (lines_.empty())
        return false;
    return !(writing_ && writing_()) || std::chrono::steady_clock::now() + ahead >= lastFlush_ + kPacedInterval;
}

void TLogView::Flush()
{
    scheduled_ = false;
    pace_.stop();
    if (lines_.empty())
        return;
    // The lines all new: the box's own lines would all be cut.
    const bool allNew = dropped_ || lines_.size() >= size_t(kMaxLines) || characters_ >= kMaxCharacters;
    // One conversion for all lines, without the last separator. A byte-order
    // mark is a character like any other here: kept wherever it stands, even
    // at the start of an update, so a line shows the same whichever update
    // it comes in.
    QStringDecoder decode(QStringConverter::Utf8,
                          QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decode(QByteArrayView(bytes_.data() + start_, qsizetype(bytes_.size() - start_ - 1)));
    ForgetWaiting();
    // The box breaks lines at a carriage return too (and at a line or
    // paragraph separator or a frame mark), so such a character inside a
    // line shows as a space.
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u == u'\r' || u == 0x2028 || u == 0x2029 || u == 0xfdd0 || u == 0xfdd1)
            c = QLatin1Char(' ');
    }
    if (allNew) {
        box_->clear();
        boxHasLines_ = false;
    }
    // The box takes a document with one empty line for one without lines
    // and would put the first new line in its place.
    if (boxHasLines_ && box_->document()->isEmpty())
        text.prepend(QLatin1Char('\n'));
    box_->appendPlainText(text);
    boxHasLines_ = true;
    // The box brings its caret into view as it is shown: at the last line's
    // start, the log opens at its newest lines, the last one whole.
    if (!box_->isVisible() && !box_->textCursor().hasSelection())
        box_->setTextCursor(QTextCursor(box_->document()->lastBlock()));
    CutOldest();
    lastFlush_ = std::chrono::steady_clock::now();
}

// The oldest lines go in one cut. The text box's own limit
// (maximumBlockCount) drops them one by one, laying each out first, which
// made a burst of 100,000 lines take three times as long.
void TLogView::CutOldest()
{
    QTextDocument* log = box_->document();
    int firstKept = std::max(0, log->blockCount() - kMaxLines);
    // characterCount() counts one separator after each line.
    const int excessCharacters = log->characterCount() - kMaxCharacters;
    if (excessCharacters > 0) {
        // Whole lines go: the one holding the last character too many, too.
        firstKept = std::max(firstKept, log->findBlock(excessCharacters - 1).blockNumber() + 1);
        firstKept = std::min(firstKept, log->blockCount() - 1);
    }
    if (firstKept > 0) {
        QTextCursor cut(log);
        cut.setPosition(log->findBlockByNumber(firstKept).position(), QTextCursor::KeepAnchor);
        cut.removeSelectedText();
    }
}
