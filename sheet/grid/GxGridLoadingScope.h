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

// An update bracket with automatic row heights off while a grid is filled;
// both come back however the scope is left, the bracket closed first.
class TGxGridReadBracket
{
public:
    explicit TGxGridReadBracket(TGxCustomGrid &AGrid) : FGrid(AGrid), FAutoRowHeight(AGrid.AutoRowHeight())
    {
        AGrid.BeginUpdate();
        AGrid.SetAutoRowHeight(false);
    }
    ~TGxGridReadBracket()
    {
        FGrid.EndUpdate();
        FGrid.SetAutoRowHeight(FAutoRowHeight);
    }
    TGxGridReadBracket(const TGxGridReadBracket &) = delete;
    TGxGridReadBracket &operator=(const TGxGridReadBracket &) = delete;

private:
    TGxCustomGrid &FGrid;
    bool FAutoRowHeight;
};
