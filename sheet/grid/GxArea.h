#pragma once
// The abstract cell area that formulas refer to, and the value area that
// keeps the formula values depending on it.

#include "GxObject.h"
#include "GxValueNotifyList.h"

#include <QtCore/QRect>

#include <cstdint>
#include <functional>
#include <vector>

class TGxValue;

enum TGxRangeType : std::uint8_t { zrtNormal, zrtFullRow, zrtFullColumn };

// Through it a formula registers with what it references.
class IGxValueNotify
{
public:
    virtual ~IGxValueNotify() = default;
    virtual std::int32_t AddValueNotify(TGxValue *AValue) = 0;
    virtual void RemoveValueNotify(TGxValue *AValue) = 0;
};

enum class TGxBoundary { Exclude, Include };

class TGxArea : public TGxObject
{
public:
    virtual std::int32_t GetBottom() const { return -1; }
    virtual std::int32_t GetLeft() const { return -1; }
    virtual std::int32_t GetRight() const { return -1; }
    virtual std::int32_t GetSheetIndex() const { return -1; }
    virtual std::int32_t GetGlobalSheetIndex() const { return -1; }
    virtual std::int32_t GetTop() const { return -1; }
    virtual std::int32_t GetClientBottom() const = 0;
    virtual std::int32_t GetClientLeft() const = 0;
    virtual std::int32_t GetClientRight() const = 0;
    virtual std::int32_t GetClientTop() const = 0;
    // Left, top, right and bottom read through the getters.
    virtual QRect GetRange() const;
    virtual bool IncludeCoord(const QPoint &APoint) const = 0;
    virtual bool IsFullCol() const { return false; }
    virtual bool IsFullRow() const { return false; }
    virtual bool IsFullAll() const { return false; }
    // Visits the values that exist inside the area, row by row and left to
    // right within a row, creating none; the base area holds none.
    virtual void ForEachExistingValue(const std::function<void(const TGxValue &)> &AVisit) const;

    TGxRangeType RangeType() const { return FRangeType; }
    void SetRangeType(TGxRangeType AValue) { FRangeType = AValue; }

    // Keeps an area of ACount indexes from AIndex consistent when
    // AModifyCount indexes are inserted (positive) or deleted (negative) at
    // AModifyIndex.
    static void ModifyIndexAndCount(std::int32_t &AIndex, std::int32_t &ACount, std::int32_t AModifyIndex,
                                    std::int32_t AModifyCount, TGxBoundary AIncludeBoundary);

private:
    TGxRangeType FRangeType = zrtNormal;
};

class TGxValueArea : public TGxArea, public IGxValueNotify
{
public:
    // Adds when absent; the index of the value in the list.
    std::int32_t AddValueNotify(TGxValue *AValue) override { return FValueNotifies.Add(AValue); }
    void RemoveValueNotify(TGxValue *AValue) override { FValueNotifies.Remove(AValue); }
    std::vector<TGxValue *> ValueNotifies() const { return FValueNotifies.Items(); }
    // Queues every registered value that is still a formula, last
    // registered first, and drops the others.
    virtual void ValueChanged();

private:
    TGxValueNotifyList FValueNotifies;
};
