#pragma once
// The handles through which other parts address a row or a column of the
// grid (style, options, captions, free data), and the two size lists: the
// column widths (differences from the default width) and the row heights
// (kept in the row storages, so they move with their rows).

#include "GxGridRowOption.h"
#include "GxObject.h"
#include "GxObjectList.h"
#include "Sizes.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TCells;
class TGqGridRow;
class TGxCustomGrid;
class TGxGridStyle;
enum TGxGridPasteMode : std::uint8_t;

// Style handles of rows and columns: made on first use from the engine's
// default style; a change repaints the row or column.
class TGxStyledHandle : public TGxObject
{
public:
    TGxStyledHandle();
    ~TGxStyledHandle() override;

    TGxGridStyle &Style();
    bool HasOwnStyle() const { return FStyle != nullptr; }
    void SetStyle(const TGxGridStyle &AValue);

protected:
    virtual void StyleChanged() = 0;

private:
    std::unique_ptr<TGxGridStyle> FStyle;
};

class TGxGridRow : public TGxStyledHandle
{
public:
    explicit TGxGridRow(TGqGridRow &AOwner);

    TGqGridRow &Owner() const { return FOwner; }
    TGxCustomGrid &Grid() const;
    std::int32_t RowIndex() const;
    // No own style, or the default one, or the grid's.
    bool IsDefaultStyle();
    std::uint8_t Options() const { return FOptions; }
    // Options above 7 are ignored.
    void SetOption(TGxGridRowOption AOption, bool AValue);
    bool HasOption(TGxGridRowOption AOption) const { return (FOptions >> AOption) & 1u; }
    // The outline level; -1 where rows have none.
    virtual std::int32_t GetLevel() const { return -1; }
    // Options and level read from a file: roHidden hides the row.
    virtual void InitOptions(std::uint8_t AOptions, std::int32_t ALevel);

    QString Caption;
    QString Tag;
    void *Data = nullptr;

protected:
    void StyleChanged() override;

private:
    TGqGridRow &FOwner;
    std::uint8_t FOptions = 0;
};

class TGxGridColumn : public TGxStyledHandle
{
public:
    TGxGridColumn(TGxCustomGrid &AGrid, std::int32_t AColIndex) : FGrid(AGrid), FColIndex(AColIndex) {}

    TGxCustomGrid &Grid() const { return FGrid; }
    std::int32_t ColIndex() const { return FColIndex; }
    bool Visible() const { return FVisible; }
    void SetVisibleField(bool AValue) { FVisible = AValue; }
    // The letters of the column's client number: "A" for the first client column.
    QString RefName() const;

    virtual QString GetFormula() const { return {}; }
    virtual void SetFormula(const QString &) {}
    virtual bool GetHasFormula() const { return false; }

    QString ColName;
    QString Tag;
    QString BindFieldName;
    bool UseColumnFont = false;
    void *Data = nullptr;

protected:
    void StyleChanged() override;

private:
    friend class TVornGridColList;

    TGxCustomGrid &FGrid;
    std::int32_t FColIndex;
    bool FVisible = true;
};

// The column handles by column index, nil where none was asked for.
class TVornGridColList : public TGxObjectList
{
public:
    TGxGridColumn *Column(std::int32_t AIndex) const { return static_cast<TGxGridColumn *>(GetItem(AIndex)); }

protected:
    void Renumerate(int AFrom, int ATo) override;
};

// The grid's rows as a collection (the grid's Rows): row handles and the
// structural edits, all the grid's own. Holds only the grid, so the grid
// hands out a fresh one on each call.
class TGxGridRows
{
public:
    explicit TGxGridRows(TGxCustomGrid &AGrid) : FGrid(AGrid) {}

    TGxCustomGrid &Grid() const { return FGrid; }
    std::int32_t Count() const;
    // Of the cell storage's row list; a smaller value keeps what is reserved.
    std::int32_t Capacity() const;
    void SetCapacity(std::int32_t AValue) const;
    // The row handle; makes the row's storage and its handle when absent.
    TGxGridRow &Items(std::int32_t AIndex) const;
    void Insert(std::int32_t AIndex, std::int32_t ACount) const;
    void Delete(std::int32_t AIndex, std::int32_t ACount) const;
    void Move(std::int32_t AIndex, std::int32_t AToIndex) const;
    void Exchange(std::int32_t AIndex1, std::int32_t AIndex2) const;
    // ACount rows from ASourceIndex onto the rows from ADestIndex: cells as
    // AMode pastes them, heights and custom-height flags.
    void Copy(std::int32_t ADestIndex, std::int32_t ASourceIndex, std::int32_t ACount, TGxGridPasteMode AMode) const;
    // The same into ACount rows inserted at ADestIndex.
    void InsertCopy(std::int32_t ADestIndex, std::int32_t ASourceIndex, std::int32_t ACount,
                    TGxGridPasteMode AMode) const;

private:
    TGxCustomGrid &FGrid;
};

// The grid's columns as a collection (the grid's Columns), like the rows.
class TGxGridColumns
{
public:
    explicit TGxGridColumns(TGxCustomGrid &AGrid) : FGrid(AGrid) {}

    TGxCustomGrid &Grid() const { return FGrid; }
    std::int32_t Count() const;
    void SetCount(std::int32_t AValue) const;
    // The column handle, made on first use of the grid's column kind.
    TGxGridColumn &Item(std::int32_t AIndex) const;
    void Insert(std::int32_t AIndex, std::int32_t ACount) const;
    void Delete(std::int32_t AIndex, std::int32_t ACount) const;
    void Move(std::int32_t AIndex, std::int32_t AToIndex) const;

private:
    TGxCustomGrid &FGrid;
};

// A hidden column reads 0 and keeps its stored width.
class TGxColWidths : public TSizes
{
public:
    explicit TGxColWidths(TGxCustomGrid &AGrid) : TSizes(false), FGrid(AGrid) {}

    std::int32_t GetSize(std::int32_t AIndex) const override;
    std::int32_t SavedWidth(std::int32_t AIndex) const { return TSizes::GetSize(AIndex); }

protected:
    bool PlainSizes() const override { return false; }

private:
    TGxCustomGrid &FGrid;
};

// Heights live in the row storages: a row without storage has the default
// height and is visible.
class TGxRowHeights
{
public:
    TGxRowHeights(TGxCustomGrid &AGrid, TCells &ACells);
    virtual ~TGxRowHeights() = default;

    std::int32_t GetHeight(std::int32_t AIndex) const;
    std::int32_t GetViewHeight(std::int32_t AIndex) const;
    bool GetVisible(std::int32_t AIndex) const;
    void SetHeight(std::int32_t AIndex, std::int32_t AValue);
    void SetViewHeight(std::int32_t AIndex, std::int32_t AValue);
    void SetVisible(std::int32_t AIndex, bool AValue);
    virtual std::int32_t SummTo(std::int32_t AFromIndex, std::int32_t ATo) const;
    // The row under the pixel position ASumm when row AFromIndex starts at
    // ABaseSumm, ASumm set to its top. Down: top <= position < bottom; up:
    // top < position <= bottom. Hidden rows are passed over.
    virtual std::int32_t ScanIndex(std::int32_t AFromIndex, std::int32_t &ASumm, std::int32_t ABaseSumm) const;

    std::int32_t DefaultSize() const { return FDefaultRowHeight; }
    // Rows at the old default take the new one; the others keep theirs.
    void SetDefaultSize(std::int32_t AValue);
    std::int32_t Count() const { return FCount; }
    void SetCount(std::int32_t AValue) { FCount = AValue; }
    std::int32_t Zoom() const { return FZoom; }
    void SetZoom(std::int32_t AValue) { FZoom = AValue; }

private:
    TGxCustomGrid &FGrid;
    TCells &FCells;
    std::int32_t FDefaultRowHeight = 0;
    std::int32_t FCount = 0;
    std::int32_t FZoom = 60;
};
