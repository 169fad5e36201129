#pragma once
// The page setup a data grid keeps with its sheet: the grid's print range,
// titles, headers, footers and paper, printing grid lines of 8 twips.

#include "GxCustomPageSetup.h"

class TGxCustomGrid;

class TVornSheetPageSetup : public TGxCustomPageSetup
{
public:
    explicit TVornSheetPageSetup(TGxCustomGrid &ASheet);

    TGxCustomGrid &Sheet() const { return FSheet; }

private:
    TGxCustomGrid &FSheet;
};
