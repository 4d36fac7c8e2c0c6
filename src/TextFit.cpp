/*
 * Widens hand-placed buttons to fit their translated texts and moves the controls after them along
 * their rows. NeededWidth asks the button's style how much room it gives its text and adds
 * whatever the text lacks. FitRows then places controls by designed left edge, each pushed right
 * by the growth of those before it on its row. Mirrored flips a result for right-to-left layouts.
 */
#include "TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <numeric>

std::vector<QRect> FitRows(const std::vector<Placed>& controls)
{
    const size_t n = controls.size();
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    // Visiting by designed left edge means every control to the left is placed before the ones it
    // pushes; stable, so equal edges keep the given order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return controls[a].designed.x() < controls[b].designed.x(); });
    std::vector<QRect> placed(n);
    for (size_t k = 0; k < n; ++k) {
        const size_t i = order[k];
        const QRect& designed = controls[i].designed;
        int x = designed.x();
        for (size_t m = 0; m < k; ++m) {
            const size_t j = order[m];
            const QRect& before = controls[j].designed;
            // Controls share a row when their heights overlap by at least one pixel; QRect's
            // bottom is inclusive.
            const bool sameRow = before.top() <= designed.bottom() && designed.top() <= before.bottom();
            if (sameRow && before.right() < designed.left())
                x = std::max(x, designed.x() + placed[j].right() - before.right());
        }
        // A control never gets narrower than designed, even when its text needs less.
        placed[i] = QRect(x, designed.y(), std::max(designed.width(), controls[i].needed), designed.height());
    }
    return placed;
}

QRect Mirrored(const QRect& rect, int width)
{
    // For example, width 400 and a rect at x 10, 50 wide, gives x 340.
    return QRect(width - rect.x() - rect.width(), rect.y(), rect.width(), rect.height());
}

namespace {

// A text as a button shows it: without the mark of its access key ("&&"
// shows as "&"). By hand, since a regular expression would load its engine
// at every start for this alone.
QString Shown(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after '&' is always kept, so "&&" shows one '&'; a lone '&' at the end
        // stays.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

int Widest(const QFontMetrics& metrics, const QStringList& texts)
{
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(Shown(text)));
    return widest;
}

} // namespace

int NeededWidth(const QAbstractButton* button, const QString& text)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    const QStyle::SubElement room =
        qobject_cast<const QCheckBox*>(button) ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents;
    const int available = button->style()->subElementRect(room, &option, button).width();
    const int wanted = button->fontMetrics().horizontalAdvance(Shown(text));
    // For example, an 80-wide button whose style leaves 60 for a 75-wide text needs 95.
    return button->width() + std::max(0, wanted - available);
}

int NeededWidth(const QAbstractButton* button, const QStringList& texts, const QStringList& designedTexts)
{
    const QFontMetrics metrics = button->fontMetrics();
    // The margin the button leaves around its widest designed text, clamped at zero where a
    // designed text was already too wide.
    const int room = std::max(0, button->width() - Widest(metrics, designedTexts));
    int needed = std::max(button->width(), Widest(metrics, texts) + room);
    for (const QString& text : texts)
        needed = std::max(needed, NeededWidth(button, text));
    return needed;
}
