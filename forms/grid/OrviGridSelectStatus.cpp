#include "OrviGridSelectStatus.h"

#include "GxCustomGrid.h"
#include "OrviControlUtils.h"

#include <QtCore/QTimer>

TOrviGridSelectStatus::TOrviGridSelectStatus(TGxCustomGrid *AGrid) : FGrid(AGrid) {}

TOrviGridSelectStatus::~TOrviGridSelectStatus() = default;

TGxCustomGrid *TOrviGridSelectStatus::Grid() const
{
    return FGrid;
}

void TOrviGridSelectStatus::Restore()
{
    Q_ASSERT(IsMainThread());
    TrySetFocus(FGrid);
    if (!FTime) {
        FTime = std::make_unique<QTimer>();
        FTime->setInterval(100);
        QObject::connect(FTime.get(), &QTimer::timeout, [this] { DoTimer(); });
    }
    FTime->start();
}

void TOrviGridSelectStatus::DoTimer()
{
    FTime->stop();
    TrySetFocus(FGrid);
}
