#pragma once
// The aggregate items of a list footer: each computes one total (sum,
// count, average, maximum or minimum) over the cells appended to it, one
// for each record. An item knows no grid, field or record: the caller walks
// the column and hands each record's cell over, the item reads of it only
// what its rule needs, and ObjectData tells the caller where the result goes
// (the statistics page keeps the footer's column there). Sum, count and
// average take every cell, empty ones included, while maximum and minimum
// skip empty cells. Every result is 0 until a value counts.

#include "OrviListDataSpecDefine.h"

#include <memory>

// One record's cell of the aggregated column.
class IOrviAggFuncCell
{
public:
    virtual ~IOrviAggFuncCell() = default;
    // The cell's number; 0 for an empty cell.
    virtual double Value() const = 0;
    virtual bool IsEmpty() const = 0;
};

class TOrviAggFuncItem
{
public:
    virtual ~TOrviAggFuncItem() = default;

    virtual double GetAggResult() const = 0;
    virtual void AppendValue(const IOrviAggFuncCell &ACell) = 0;
    // False when AppendValue reads nothing of its cell, which then need not
    // be fetched.
    virtual bool ReadsCells() const { return true; }

    // Borrowed; the caller's own.
    void *ObjectData = nullptr;
};

class TOrviAggFuncValueItem : public TOrviAggFuncItem
{
public:
    double GetAggResult() const override { return FAggResult; }
    // The kind's item for AAggFunc; none for afNone.
    static std::unique_ptr<TOrviAggFuncValueItem> Create(TOrviAggFunc AAggFunc);

protected:
    bool FHasStatValue = false;
    double FAggResult = 0;
};

class TOrviAggFuncSumItem : public TOrviAggFuncValueItem
{
public:
    void AppendValue(const IOrviAggFuncCell &ACell) override { FAggResult += ACell.Value(); }
};

class TOrviAggFuncCountItem : public TOrviAggFuncValueItem
{
public:
    double GetAggResult() const override { return double(FCount); }
    void AppendValue(const IOrviAggFuncCell &) override { ++FCount; }
    bool ReadsCells() const override { return false; }

private:
    int FCount = 0;
};

class TOrviAggFuncAvgItem : public TOrviAggFuncSumItem
{
public:
    double GetAggResult() const override { return FCount == 0 ? 0 : FAggResult / FCount; }
    void AppendValue(const IOrviAggFuncCell &ACell) override
    {
        TOrviAggFuncSumItem::AppendValue(ACell);
        ++FCount;
    }

private:
    int FCount = 0;
};

class TOrviAggFuncMaxItem : public TOrviAggFuncValueItem
{
public:
    void AppendValue(const IOrviAggFuncCell &ACell) override;
};

// A value that does not compare (a not-a-number) replaces the result.
class TOrviAggFuncMinItem : public TOrviAggFuncValueItem
{
public:
    void AppendValue(const IOrviAggFuncCell &ACell) override;
};
