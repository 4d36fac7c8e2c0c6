#pragma once

class QWidget;

// Shows `window` in front of the others, minimized no more, and gives it the
// focus.
void BringToFront(QWidget* window);

// Brings `window` back whenever the application is reopened while it is
// minimized: on a Mac, a click on the Dock icon. macOS itself shows a hidden
// application again as it activates it.
void BringBackOnReopen(QWidget* window);
