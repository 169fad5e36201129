#pragma once
// Waiting parties of login runs.

#include "OrviLoginIntfs.h"
#include "spInterfacedObject.h"

#include <condition_variable>
#include <mutex>

// Lets a thread block until the run it waits for has ended.
class TOrviLoginNotify : public TspInterfacedObject, public IOrviLoginNotify
{
public:
    void OnLoginResult(const TspRef<IOrviLoginInfo> &AInfo, const QString &ARedirect) override;
    // Blocks until the result has arrived, then gives its state code.
    std::int32_t GetErrorCode();

private:
    std::mutex FLock;
    std::condition_variable FEvent;
    bool FSet = false;
    std::int32_t FErrorCode = LoginNone;
};
