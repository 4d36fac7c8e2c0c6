#include "platform/TrayItem.h"

namespace platform {

// Elsewhere than on a Mac, Qt's tray icon is the system's own place.
std::unique_ptr<TrayItem> MakeNativeTrayItem(QMenu&)
{
    return nullptr;
}

} // namespace platform
