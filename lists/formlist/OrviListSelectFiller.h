#pragma once
// The grid list filler of list-select dialogs: each filled grid row holds
// in its Data word the data row it shows (borrowed; the dialog keeps the
// rows of every page alive), so that the chosen rows can be handed back as
// they came.

#include "OrviGridListFiller.h"

class TOrviListSelectFiller : public TOrviGridListFiller
{
public:
    // The data row a filled grid row shows; none for another row.
    static TOrviDataRow *GetGridRowData(TGxCustomGrid &AGrid, std::int32_t AGridRow);

protected:
    void BindGridRow(TGxCustomGrid &AGrid, std::int32_t AGridRow, int AObjIdColIndex, TOrviDataRow &ADataRow) override;
};
