#pragma once
// Shows one detail table of a form as a plain list grid (the detail tabs of
// a form list): before filling like the form list filler, the table's
// fields are laid out as consecutive columns from 1 in the order of their
// template columns. The table map is changed in place: the caller's map
// keeps the new field order, columns and grid range.

#include "OrviFormListFiller.h"

class TOrviFormDetailFiller : public TOrviFormListFiller
{
public:
    void RenderData(IOrviSessionInfo &ASessionInfo, const QString &ATemplateName, TOrviTableMap &ATableMap,
                    TOrviDataTable *ADataTable, TGxCustomDataGrid &ALoadGrid) override;

    // Fields in the order of their columns (equal columns keep their
    // order), numbered 1, 2, ...; with fields the grid range becomes
    // columns 1 to the last and rows 1 to 2.
    static void LayoutTableMap(TOrviTableMap &ATableMap);
};
