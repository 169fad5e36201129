#pragma once
// The aggregate items of a list footer: each computes one total (sum,
// count, average, maximum or minimum) over the records appended to it. An
// item knows no grid or field: its cell getter hands it a record's cell,
// and ObjectData tells the caller where the result goes (the statistics
// page keeps the footer's column there). A record's value is its cell's
// numeric reading; sum, count and average take every record, empty cells
// included, while maximum and minimum skip empty cells. Every result is 0
// until a value counts.

#include "OrviListDataSpecDefine.h"

#include <memory>

class IOrviRowCellGettor;
class TOrviBizCell;
class TOrviBizObject;

class TOrviAggFuncItem
{
public:
    virtual ~TOrviAggFuncItem() = default;

    virtual double GetAggResult() const = 0;
    virtual void AppendValue(TOrviBizObject *ARow) = 0;

    // Borrowed; the caller's own.
    void *ObjectData = nullptr;
};

class TOrviAggFuncValueItem : public TOrviAggFuncItem
{
public:
    explicit TOrviAggFuncValueItem(const IOrviRowCellGettor &AValueGettor) : FValueGettor(AValueGettor) {}

    double GetAggResult() const override { return FAggResult; }
    // The kind's item for AAggFunc; none for afNone.
    static std::unique_ptr<TOrviAggFuncValueItem> Create(TOrviAggFunc AAggFunc,
                                                         const IOrviRowCellGettor &AValueGettor);

protected:
    TOrviBizCell *GetCell(TOrviBizObject *ARow) const;
    // The cell's number; 0 without a cell.
    double GetValue(TOrviBizObject *ARow) const;
    // The cell's number; false for an empty cell.
    bool GetNonEmptyValue(TOrviBizObject *ARow, double &AValue) const;

    bool FHasStatValue = false;
    double FAggResult = 0;

private:
    const IOrviRowCellGettor &FValueGettor;
};

class TOrviAggFuncSumItem : public TOrviAggFuncValueItem
{
public:
    using TOrviAggFuncValueItem::TOrviAggFuncValueItem;
    void AppendValue(TOrviBizObject *ARow) override { FAggResult += GetValue(ARow); }
};

class TOrviAggFuncCountItem : public TOrviAggFuncValueItem
{
public:
    using TOrviAggFuncValueItem::TOrviAggFuncValueItem;
    double GetAggResult() const override { return double(FCount); }
    void AppendValue(TOrviBizObject *) override { ++FCount; }

private:
    int FCount = 0;
};

class TOrviAggFuncAvgItem : public TOrviAggFuncSumItem
{
public:
    using TOrviAggFuncSumItem::TOrviAggFuncSumItem;
    double GetAggResult() const override { return FCount == 0 ? 0 : FAggResult / FCount; }
    void AppendValue(TOrviBizObject *ARow) override
    {
        TOrviAggFuncSumItem::AppendValue(ARow);
        ++FCount;
    }

private:
    int FCount = 0;
};

class TOrviAggFuncMaxItem : public TOrviAggFuncValueItem
{
public:
    using TOrviAggFuncValueItem::TOrviAggFuncValueItem;
    void AppendValue(TOrviBizObject *ARow) override;
};

// A value that does not compare (a not-a-number) replaces the result.
class TOrviAggFuncMinItem : public TOrviAggFuncValueItem
{
public:
    using TOrviAggFuncValueItem::TOrviAggFuncValueItem;
    void AppendValue(TOrviBizObject *ARow) override;
};
