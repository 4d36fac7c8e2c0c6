#pragma once

#include "platform/SystemServices.h"

#include <functional>

namespace platform {

// The desktop's notices on systems other than macOS: SystemServices' notices
// there. Where the desktop has no notification service, nothing is shown
// and nothing is told.
void ShowDesktopNotice(const SystemServices::Notice& notice);
void WithdrawDesktopNotice();
void OnDesktopNoticeAction(std::function<void(SystemServices::NoticeAction)> acted);

} // namespace platform
