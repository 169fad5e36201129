/*
 * Walks every cell of the grid's selection and unbinds at most one field per cell. DelField stores
 * the grid and template for DelCellField, which reports back only through the shared flag.
 */
#include "OrviDelFieldHelper.h"

#include "GxCustomDataGrid.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateDesignHelper.h"

#include <QtCore/QRect>

bool TOrviDelFieldHelper::DelField(TGxCustomDataGrid &AGrid, TOrviUserTemplate &ATemplate)
{
    FGrid = &AGrid;
    FTemplate = &ATemplate;
    // Cleared first, so a reused helper does not report an earlier deletion.
    FHasDeleField = false;
    const QRect selection = AGrid.Selection().Bounds();
    for (int row = selection.top(); row <= selection.bottom(); ++row)
        for (int col = selection.left(); col <= selection.right(); ++col)
            DelCellField(col, row);
    return FHasDeleField;
}

void TOrviDelFieldHelper::DelCellField(int ACol, int ARow)
{
    auto &tables = FTemplate->TableMaps();
    for (TOrviTableMap *table : tables) {
        if (TOrviUserTemplateDesignHelper::IsSysTable(*FTemplate, table))
            continue;
        const TOrviFieldMap *field = table->FindFieldMap(FGrid->objectName(), ACol, ARow);
        if (!field)
            continue;
        table->Remove(field);
        FHasDeleField = true;
        // Removing a table changes the list being looped over; the return right after keeps the
        // loop from going on with it.
        if (table->IsEmpty() && !table->IsSingleData())
            tables.Remove(table);
        return;
    }
}
