#include "WindowPlacement.h"

#include <algorithm>

namespace {

// One direction: where a length starting at `start` goes within an area.
int Place(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

QPoint PlaceWindow(const QRect& designed, const QRect& available)
{
    return {Place(designed.x(), designed.width(), available.x(), available.width()),
            Place(designed.y(), designed.height(), available.y(), available.height())};
}
