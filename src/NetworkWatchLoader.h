#pragma once

#include <QString>

#include <functional>
#include <string>

class QObject;

// Loads the network watch's module (NetworkWatchModule.h) when the network
// is first to be followed, not at launch.
namespace networkwatch {

// Where the module lies for a program in `programDir` (ending in '/'):
// beside the program; in a Mac bundle, in its PlugIns folder.
QString ModuleIn(const std::string& programDir);

// The module to load, set once at launch, as the server guard's path is.
// Unset, as for a window in a test, nothing is loaded or followed.
void SetModule(const QString& path);

// Follows the network for `parent`'s life, calling `back` each time it
// comes back. Empty where it does, where the system tells nothing of its
// network, or where no module is set; otherwise the line for the log that
// says why it cannot.
QString Follow(QObject* parent, std::function<void()> back);

} // namespace networkwatch
