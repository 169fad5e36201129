#include "OrviStyleGridBuffer.h"

#include "GxGridFormulas.h"
#include "OrviDataGrid.h"
#include "OrviGridCustomFormulaHelper.h"

#include <QtCore/QBuffer>

#include <memory>

TOrviStyleGridBuffer::~TOrviStyleGridBuffer()
{
    Clear();
}

TGxCustomDataGrid &TOrviStyleGridBuffer::GetStyleGrid(TGxCustomDataGrid &AGrid)
{
    QPointer<TOrviDataGrid> &copy = FStyleGrids[&AGrid];
    if (copy)
        return *copy;
    auto grid = std::make_unique<TOrviDataGrid>(FGridParent ? FGridParent.data() : &AGrid);
    grid->hide();
    TOrviGridCustomFormulaHelper::LoadFuncs(grid->Formulas().UserFunctions(), true);
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    AGrid.SaveToStream(stream, true);
    stream.seek(0);
    grid->LoadFromStream(stream, false);
    copy = grid.release();
    return *copy;
}

void TOrviStyleGridBuffer::Clear()
{
    for (auto &[source, copy] : FStyleGrids)
        delete copy.data();
    FStyleGrids.clear();
}
