#include "OrviLoginNotifys.h"

void TOrviLoginNotify::OnLoginResult(const TspRef<IOrviLoginInfo> &AInfo, const QString &)
{
    const std::int32_t code = AInfo->GetErrorCode();
    const std::lock_guard lock(FLock);
    FErrorCode = code;
    FSet = true;
    FEvent.notify_all();
}

std::int32_t TOrviLoginNotify::GetErrorCode()
{
    std::unique_lock lock(FLock);
    FEvent.wait(lock, [this] { return FSet; });
    return FErrorCode;
}
