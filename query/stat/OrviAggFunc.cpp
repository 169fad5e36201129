#include "OrviAggFunc.h"

#include "OrviBizCell.h"
#include "OrviBizColGridMap.h"

std::unique_ptr<TOrviAggFuncValueItem> TOrviAggFuncValueItem::Create(TOrviAggFunc AAggFunc,
                                                                     const IOrviRowCellGettor &AValueGettor)
{
    switch (AAggFunc) {
    case afSum:
        return std::make_unique<TOrviAggFuncSumItem>(AValueGettor);
    case afCount:
        return std::make_unique<TOrviAggFuncCountItem>(AValueGettor);
    case afAvg:
        return std::make_unique<TOrviAggFuncAvgItem>(AValueGettor);
    case afMax:
        return std::make_unique<TOrviAggFuncMaxItem>(AValueGettor);
    case afMin:
        return std::make_unique<TOrviAggFuncMinItem>(AValueGettor);
    case afNone:
        break;
    }
    return nullptr;
}

TOrviBizCell *TOrviAggFuncValueItem::GetCell(TOrviBizObject *ARow) const
{
    return FValueGettor.GetRowCell(ARow);
}

double TOrviAggFuncValueItem::GetValue(TOrviBizObject *ARow) const
{
    const TOrviBizCell *cell = GetCell(ARow);
    return cell ? cell->AsFloat() : 0;
}

bool TOrviAggFuncValueItem::GetNonEmptyValue(TOrviBizObject *ARow, double &AValue) const
{
    const TOrviBizCell *cell = GetCell(ARow);
    if (!cell || cell->IsValueEmpty(false))
        return false;
    AValue = cell->AsFloat();
    return true;
}

void TOrviAggFuncMaxItem::AppendValue(TOrviBizObject *ARow)
{
    double value = 0;
    if (!GetNonEmptyValue(ARow, value))
        return;
    if (!FHasStatValue || value > FAggResult)
        FAggResult = value;
    FHasStatValue = true;
}

void TOrviAggFuncMinItem::AppendValue(TOrviBizObject *ARow)
{
    double value = 0;
    if (!GetNonEmptyValue(ARow, value))
        return;
    if (!FHasStatValue || !(value >= FAggResult))
        FAggResult = value;
    FHasStatValue = true;
}
