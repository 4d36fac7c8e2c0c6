#pragma once

class QWidget;

// What one floor window adds to the bare window; each floor's target builds
// bare_window.cpp with the one file that defines it.
void Furnish(QWidget& window);
