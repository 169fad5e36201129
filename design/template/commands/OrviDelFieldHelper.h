#pragma once
// Deletes from a template the fields bound to the selected cells of a grid.

class TGxCustomDataGrid;
class TOrviUserTemplate;

class TOrviDelFieldHelper
{
public:
    // For every selected cell, the first non-system table that has a field at
    // that grid, column and row loses it; a table left without fields is
    // deleted unless it is a single-record table. True when anything went.
    bool DelField(TGxCustomDataGrid &AGrid, TOrviUserTemplate &ATemplate);

private:
    void DelCellField(int ACol, int ARow);

    TGxCustomDataGrid *FGrid = nullptr;
    bool FHasDeleField = false;
    TOrviUserTemplate *FTemplate = nullptr;
};
