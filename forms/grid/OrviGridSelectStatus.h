#pragma once
// Where a sheet-form set had the focus, saved before something else takes
// it (a dialog, a page command) and restored afterwards. A grid's status
// focuses the grid at once and once more 100 ms later, since a window that
// closes may still pull the focus to itself after the first attempt. The
// grid is watched: a grid freed meanwhile is not focused. Main thread only.

#include "spInterfacedObject.h"

#include <QtCore/QPointer>

#include <memory>

class QTimer;
class TGxCustomGrid;

class IOrviUserFormBizObjectSetSelectStatus : public virtual IInterface
{
public:
    virtual void Restore() = 0;
};

class TOrviUserFormBizObjectSetSelectStatus : public TspInterfacedObject, public IOrviUserFormBizObjectSetSelectStatus
{
};

class TOrviGridSelectStatus : public TOrviUserFormBizObjectSetSelectStatus
{
public:
    explicit TOrviGridSelectStatus(TGxCustomGrid *AGrid);
    ~TOrviGridSelectStatus() override;

    void Restore() override;
    TGxCustomGrid *Grid() const;

private:
    void DoTimer();

    std::unique_ptr<QTimer> FTime;
    QPointer<TGxCustomGrid> FGrid;
};
