#pragma once

#include <QPoint>
#include <QRect>

// Where a window goes on its screen. `designed` is the window's designed
// place with its whole size (frame included, every part shown); `available`
// is the part of the screen that windows may use (without menu bar, dock or
// panels). The window keeps its designed place when it fits the area there;
// otherwise it moves just enough to fit, along each direction. Along a
// direction in which it is larger than the area it starts where the area
// starts: centred, its title bar and its controls, which sit at the top left,
// would leave the screen.
QPoint PlaceWindow(const QRect& designed, const QRect& available);
