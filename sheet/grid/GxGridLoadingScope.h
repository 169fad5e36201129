#pragma once

#include "GxCustomGrid.h"

// Puts a grid into gsLoading for the scope; the old state comes back through
// SetGridState however the scope is left.
class TGxGridLoadingScope
{
public:
    explicit TGxGridLoadingScope(TGxCustomGrid &AGrid) : FGrid(AGrid), FState(AGrid.State())
    {
        AGrid.SetGridState(gsLoading);
    }
    ~TGxGridLoadingScope() { FGrid.SetGridState(FState); }
    TGxGridLoadingScope(const TGxGridLoadingScope &) = delete;
    TGxGridLoadingScope &operator=(const TGxGridLoadingScope &) = delete;

private:
    TGxCustomGrid &FGrid;
    TGridState FState;
};
