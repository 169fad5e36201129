/*
 * Creates the item for a footer's aggregate kind and holds the two rules that compare values,
 * maximum and minimum.
 */
#include "OrviAggFunc.h"

std::unique_ptr<TOrviAggFuncValueItem> TOrviAggFuncValueItem::Create(TOrviAggFunc AAggFunc)
{
    switch (AAggFunc) {
    case afSum:
        return std::make_unique<TOrviAggFuncSumItem>();
    case afCount:
        return std::make_unique<TOrviAggFuncCountItem>();
    case afAvg:
        return std::make_unique<TOrviAggFuncAvgItem>();
    case afMax:
        return std::make_unique<TOrviAggFuncMaxItem>();
    case afMin:
        return std::make_unique<TOrviAggFuncMinItem>();
    case afNone:
        break;
    }
    return nullptr;
}

void TOrviAggFuncMaxItem::AppendValue(const IOrviAggFuncCell &ACell)
{
    if (ACell.IsEmpty())
        return;
    const double value = ACell.Value();
    // The first filled cell wins over the initial 0: -5 and -3 give -3, not 0.
    if (!FHasStatValue || value > FAggResult)
        FAggResult = value;
    FHasStatValue = true;
}

void TOrviAggFuncMinItem::AppendValue(const IOrviAggFuncCell &ACell)
{
    if (ACell.IsEmpty())
        return;
    const double value = ACell.Value();
    // The negated form is also true when either side is not a number; a plain less-than would keep
    // the old result.
    if (!FHasStatValue || !(value >= FAggResult))
        FAggResult = value;
    FHasStatValue = true;
}
