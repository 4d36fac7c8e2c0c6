#pragma once

#include <functional>

class QObject;

namespace platform {

// Turns SIGTERM, SIGINT and SIGHUP into a call of onSignal on the GUI thread,
// so that a program asked to end closes as it does when its window closes.
// The notifier lives as long as context.
void OnTerminationSignal(QObject* context, std::function<void()> onSignal);

} // namespace platform
