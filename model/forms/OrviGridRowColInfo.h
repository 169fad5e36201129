#pragma once
// A template line of a detail table: a row (vertical tables) or a column
// (horizontal tables) of the style grid with the number of lines a band
// made from it spans. The line's handle belongs to the style grid, which
// outlives the set; the info only borrows it.

#include <cstdint>
#include <memory>

class TGxCell;
class TGxDataGridColumn;
class TGxGridRow;

class TOrviGridRowColBaseInfo
{
public:
    virtual ~TOrviGridRowColBaseInfo() = default;
    virtual std::int32_t GetSpan() const = 0;
    virtual std::int32_t GetPos() const = 0;
    // The row's height or the column's width.
    virtual std::int32_t GetPosObjSize() const = 0;
    // The style cell of the line at the position across it.
    virtual TGxCell &GetCell(std::int32_t ASrcGridOpposePos) const = 0;
    virtual std::unique_ptr<TOrviGridRowColBaseInfo> Clone() const = 0;
};

class TOrviGridRowInfo : public TOrviGridRowColBaseInfo
{
public:
    TOrviGridRowInfo(TGxGridRow &AGridRow, std::int32_t ARowSpan) : GridRow(&AGridRow), RowSpan(ARowSpan) {}

    std::int32_t GetSpan() const override { return RowSpan; }
    std::int32_t GetPos() const override;
    std::int32_t GetPosObjSize() const override;
    TGxCell &GetCell(std::int32_t ACol) const override;
    std::unique_ptr<TOrviGridRowColBaseInfo> Clone() const override;

    TGxGridRow *GridRow;
    std::int32_t RowSpan;
};

class TOrviGridColInfo : public TOrviGridRowColBaseInfo
{
public:
    TOrviGridColInfo(TGxDataGridColumn &AGridCol, std::int32_t AColSpan) : GridCol(&AGridCol), ColSpan(AColSpan) {}

    std::int32_t GetSpan() const override { return ColSpan; }
    std::int32_t GetPos() const override;
    std::int32_t GetPosObjSize() const override;
    TGxCell &GetCell(std::int32_t ARow) const override;
    std::unique_ptr<TOrviGridRowColBaseInfo> Clone() const override;

    TGxDataGridColumn *GridCol;
    std::int32_t ColSpan;
};
