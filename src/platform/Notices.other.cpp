// Systems without a notification service the program knows: no notices.
#include "platform/Notices.h"

namespace platform {

void ShowDesktopNotice(const SystemServices::Notice&) {}
void WithdrawDesktopNotice() {}
void OnDesktopNoticeAction(std::function<void(SystemServices::NoticeAction)>) {}

} // namespace platform
