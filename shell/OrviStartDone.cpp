#include "OrviStartDone.h"

#include <QtCore/QTimer>

namespace OrviStartDoneImpl {

constexpr int PageLoading = 1;
constexpr int PageLoaded = 2;

std::unique_ptr<QTimer> SingleShot(std::chrono::milliseconds AInterval, std::function<void()> AAction)
{
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    timer->setInterval(AInterval);
    timer->callOnTimeout(std::move(AAction));
    return timer;
}

} // namespace OrviStartDoneImpl

TOrviStartDone::TOrviStartDone(std::function<void()> ADone, std::chrono::milliseconds ASettle,
                               std::chrono::milliseconds ALimit)
    : FDone(std::move(ADone)), FSettle(OrviStartDoneImpl::SingleShot(ASettle, [this] { Finish(); })),
      FLimit(OrviStartDoneImpl::SingleShot(ALimit, [this] { Finish(); }))
{
    FLimit->start();
}

TOrviStartDone::~TOrviStartDone() = default;

void TOrviStartDone::LoadState(int AState)
{
    if (FIsDone)
        return;
    if (AState == OrviStartDoneImpl::PageLoading)
        FSettle->stop();
    else if (AState == OrviStartDoneImpl::PageLoaded)
        FSettle->start();
}

void TOrviStartDone::Finish()
{
    if (FIsDone)
        return;
    FIsDone = true;
    FSettle->stop();
    FLimit->stop();
    if (FDone)
        FDone();
}
