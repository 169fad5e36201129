#pragma once
// A grid's begin-update/end-update pair held for a block, closed also when
// the block raises; AOpen false holds none.

#include "GxCustomGrid.h"

class TOrviGridUpdateBracket
{
public:
    explicit TOrviGridUpdateBracket(TGxCustomGrid &AGrid, bool AOpen = true) : FGrid(AOpen ? &AGrid : nullptr)
    {
        if (FGrid)
            FGrid->BeginUpdate();
    }
    ~TOrviGridUpdateBracket()
    {
        if (FGrid)
            FGrid->EndUpdate();
    }
    TOrviGridUpdateBracket(const TOrviGridUpdateBracket &) = delete;
    TOrviGridUpdateBracket &operator=(const TOrviGridUpdateBracket &) = delete;

private:
    TGxCustomGrid *FGrid;
};
