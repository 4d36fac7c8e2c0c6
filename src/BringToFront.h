#pragma once

class QWidget;

namespace platform {
class SystemServices;
}

// Shows `window` in front of the others, minimized no more, with the focus
// where it was, and has `system` show the program first, should it be
// hidden.
void BringToFront(QWidget* window, platform::SystemServices& system);

// Brings `window` back whenever the application is reopened while it is
// minimized: on a Mac, a click on the Dock icon. macOS itself shows a hidden
// application again as it activates it.
void BringBackOnReopen(QWidget* window, platform::SystemServices& system);
