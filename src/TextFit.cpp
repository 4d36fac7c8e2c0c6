#include "TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <numeric>

std::vector<QRect> FitRows(const std::vector<Placed>& controls)
{
    const size_t n = controls.size();
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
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
            const bool sameRow = before.top() <= designed.bottom() && designed.top() <= before.bottom();
            if (sameRow && before.right() < designed.left())
                x = std::max(x, designed.x() + placed[j].right() - before.right());
        }
        placed[i] = QRect(x, designed.y(), std::max(designed.width(), controls[i].needed), designed.height());
    }
    return placed;
}

QRect Mirrored(const QRect& rect, int width)
{
    return QRect(width - rect.x() - rect.width(), rect.y(), rect.width(), rect.height());
}

int NeededWidth(const QAbstractButton* button, const QString& text)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    const QStyle::SubElement room =
        qobject_cast<const QCheckBox*>(button) ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents;
    const int available = button->style()->subElementRect(room, &option, button).width();
    static const QRegularExpression accessKey(QStringLiteral("&(.)"));
    const int wanted = button->fontMetrics().horizontalAdvance(QString(text).replace(accessKey, QStringLiteral("\\1")));
    return button->width() + std::max(0, wanted - available);
}
