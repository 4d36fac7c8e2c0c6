#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

class QAbstractButton;

// Controls placed by hand at designed positions, fitted to the texts of the
// language they speak: a longer text gets more room instead of being cut.
struct Placed {
    QRect designed; // where the window's definition puts it, left to right
    int needed = 0; // how wide its text needs it to be now
};

// How wide a button or check box must be to show `text` whole: as wide as it
// is, and wider by whatever its text lacks of the room its style gives it.
int NeededWidth(const QAbstractButton* button, const QString& text);

// How wide a button must be to show each of `texts` whole, with at least the
// room around it that the button, as wide as it is, leaves around the widest
// of `designedTexts`, the texts it was drawn for: a longer text does not run
// up to the button's frame.
int NeededWidth(const QAbstractButton* button, const QStringList& texts, const QStringList& designedTexts);

// Where each control goes, left to right, in the order given. A control stays
// at its designed place and width where its text fits there; one that needs
// more room grows towards its end, and the controls after it on its row
// (those beside it at the same height) move along by as much, so that every
// gap stays as designed. Nothing moves where every text fits.
std::vector<QRect> FitRows(const std::vector<Placed>& controls);

// A rectangle laid out left to right within `width`, where a language written
// right to left has it.
QRect Mirrored(const QRect& rect, int width);
