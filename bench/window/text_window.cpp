/*
 * Adds one fixed text label to a bare window.
 */
#include "bare_window.h"

#include <QLabel>
#include <QWidget>

void Furnish(QWidget& window)
{
    // Parented to the window, so Qt deletes the label with it.
    auto* text = new QLabel(QStringLiteral("Your ID for this session:"), &window);
    text->move(16, 16);
}
