/*
 * Keeps a list cell's own texts and flags, and finds the item list of the cell's column. Access to
 * an existing item goes through At, which checks the index first.
 */
#include "GxCellStringItems.h"

#include "Exception.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"

#include <algorithm>

const QStringList *GxColumnCellItems(const TGxCell &ACell)
{
    const auto *grid = dynamic_cast<const TGxCustomDataGrid *>(&ACell.Grid());
    // A grid of another kind, a missing column or one of another class all end as null here.
    auto *column = grid ? dynamic_cast<TGxDataGridColumn *>(grid->ColumnIfAny(ACell.GetCol())) : nullptr;
    return column && column->HasCellItems() ? &column->CellItems() : nullptr;
}

const TCellStringItem &TGxCellStringItems::At(std::int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(AIndex);
    return FItems[std::size_t(AIndex)];
}

TCellStringItem &TGxCellStringItems::At(std::int32_t AIndex)
{
    // as_const picks the const overload; without it this would call itself forever.
    return const_cast<TCellStringItem &>(std::as_const(*this).At(AIndex));
}

void TGxCellStringItems::Insert(std::int32_t AIndex, const QString &AText)
{
    // Count itself is allowed, unlike in At, and appends.
    if (AIndex < 0 || AIndex > Count())
        throw EListError(AIndex);
    FItems.insert(FItems.begin() + AIndex, TCellStringItem{AText, false});
}

std::int32_t TGxCellStringItems::Add(const QString &AText)
{
    FItems.push_back(TCellStringItem{AText, false});
    return Count() - 1;
}

bool TGxCellStringItems::SetChecked(std::int32_t AIndex, bool AValue)
{
    TCellStringItem &item = At(AIndex);
    // An unchanged flag reports false, so callers can skip follow-up work.
    if (item.Checked == AValue)
        return false;
    item.Checked = AValue;
    return true;
}

std::int32_t TGxCellStringItems::IndexOf(const QString &AText) const
{
    const auto found = std::find_if(FItems.begin(), FItems.end(),
                                    [&AText](const TCellStringItem &AItem) { return AItem.Text == AText; });
    return found == FItems.end() ? -1 : std::int32_t(found - FItems.begin());
}
