#include "spLockCustom.h"

plat::LRESULT TspLockCustom::LockedDispatch(plat::UINT AMsg, plat::WPARAM AWParam, plat::LPARAM ALParam)
{
    plat::TMessage message{AMsg, AWParam, ALParam, 0};
    std::lock_guard guard(FLock);
    Dispatch(message);
    return message.Result;
}
