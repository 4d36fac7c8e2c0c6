#include "bare_window.h"

#include "OSXVersion.h"

#include <QLabel>
#include <QWidget>

#include <string>
#include <vector>

// One line of text, and the run of the profiler whose output the main
// window shows, to its end, before the window is shown.
void Furnish(QWidget& window)
{
    std::vector<std::string> profile;
    SystemProfiler(profile);
    auto* text = new QLabel(QStringLiteral("Your ID for this session:"), &window);
    text->move(16, 16);
}
