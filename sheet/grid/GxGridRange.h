#pragma once
// A rectangle of cells of one grid, with the operations that format, clear,
// merge and split all of its cells at once. Inside, the bounds are
// end-exclusive; every signature takes and answers inclusive indexes.

#include "GxArea.h"
#include "GxStyleRecord.h"
#include "Unions.h"

#include <QtCore/QRect>

#include <cstdint>
#include <functional>

class TGxCell;
class TGxCustomGrid;
class TGxGridColumn;
class TGxGridRow;
class TGxGridStyle;

class TGxGridRange : public TGxValueArea
{
public:
    TGxGridRange(TGxCustomGrid &AGrid, std::int32_t ALeft, std::int32_t ATop, std::int32_t ARight,
                 std::int32_t ABottom);
    explicit TGxGridRange(TGxCustomGrid &AGrid);

    TGxCustomGrid &Grid() const { return FGrid; }
    void SetLeft(std::int32_t AValue) { FBounds.Left = AValue; }
    void SetTop(std::int32_t AValue) { FBounds.Top = AValue; }
    void SetRight(std::int32_t AValue) { FBounds.Right = AValue + 1; }
    void SetBottom(std::int32_t AValue) { FBounds.Bottom = AValue + 1; }
    std::int32_t ColCount() const { return GetRight() - GetLeft() + 1; }
    std::int32_t RowCount() const { return GetBottom() - GetTop() + 1; }
    // The number of columns, not pixels.
    std::int32_t Width() const { return ColCount(); }

    std::int32_t GetLeft() const override { return FBounds.Left; }
    std::int32_t GetTop() const override { return FBounds.Top; }
    std::int32_t GetRight() const override { return FBounds.Right - 1; }
    std::int32_t GetBottom() const override { return FBounds.Bottom - 1; }
    std::int32_t GetClientLeft() const override;
    std::int32_t GetClientTop() const override;
    std::int32_t GetClientRight() const override;
    std::int32_t GetClientBottom() const override;
    std::int32_t GetSheetIndex() const override;
    std::int32_t GetGlobalSheetIndex() const override;
    bool IncludeCoord(const QPoint &APoint) const override;
    bool IsFullCol() const override;
    bool IsFullRow() const override;
    bool IsFullAll() const override { return IsFullCol() && IsFullRow(); }

    // Every cell, rows top to bottom, left to right within a row; absent
    // cells are made.
    virtual void ForAll(const std::function<void(TGxCell &)> &AProc);
    // With goRowSelect the whole band of the range's rows.
    virtual void Invalidate();
    virtual void SetBorder(TGxGridBorderSides ASides, TGxGridBorderStyle AStyle, TColor AColor, bool AInerRow,
                           bool AInnerCol);
    virtual void SetRowHeight(std::int32_t AValue, bool ASetCustomHeight);
    // Whole grid, whole columns or whole rows write the level's style and
    // leave cells without a style of their own to follow it.
    virtual void SetBgColor(TColor AValue);
    virtual void Clear(bool AEditMode);
    // Whole columns, whole rows and the whole grid each reset their level's
    // style; cells lose their own style, but those following a reset level.
    virtual void ClearStyle(bool AEditMode);
    // From the real style of the top-left cell.
    virtual TFontStyles GetFontStyle();
    virtual TGxGridHorzAlign GetHorzAlign();
    virtual TGxGridVertAlign GetVertAlign();

    // Each cell's own style.
    void SetWrapText(bool AValue);
    void SetVertAlign(TGxGridVertAlign AValue);
    void SetLocked(bool AValue);
    void SetNotPrint(bool AValue);
    void SetFontBold(bool AValue) { SetFontStyleFlag(fsBold, AValue); }
    void SetFontItalic(bool AValue) { SetFontStyleFlag(fsItalic, AValue); }
    void SetFontUnderline(bool AValue) { SetFontStyleFlag(fsUnderline, AValue); }
    void SetFontStrikeOut(bool AValue) { SetFontStyleFlag(fsStrikeOut, AValue); }
    void SetFontColor(TColor AValue);
    void SetFontSize(int ASize);
    void SetFontStyle(TFontStyles AValue);
    // Whole columns or whole rows write their level; SetFontName also the
    // whole grid's.
    void SetHorzAlign(TGxGridHorzAlign AValue);
    void SetFormatString(const QString &AValue);
    void SetFontName(const QString &AName);
    // The state of the grid's current cell; writing formats the range.
    bool Locked() const;
    bool WrapText() const;
    bool NotPrint() const;

    // Down as far as the column left of the range holds values.
    void FillDownFromLeft();
    void Merge();
    void Split();
    // Each row (HorzMerge) or column (VertMerge) of the range on its own.
    void HorzMerge();
    void VertMerge();

    // Following inserted (ACount > 0) and deleted columns or rows: true when
    // the extent changed, false when the range only moved or stayed.
    bool AdjustColBounds(std::int32_t AIndex, std::int32_t ACount, bool AIsDataRange);
    bool AdjustRowBounds(std::int32_t AIndex, std::int32_t ACount, bool AAfter, bool AIsDataRange);

protected:
    TGxBounds FBounds;

private:
    using TStyleProc = std::function<void(TGxGridStyle &)>;
    using TCellProc = std::function<void(TGxCell &)>;

    void FormatCells(const TStyleProc &AApply);
    void FormatLevels(bool AGridLevel, const TStyleProc &AApply, const TCellProc &ACellProc = {});
    // Through the merge command when the grid has a history.
    void MergeRange(const QRect &ARange);
    void SetFontStyleFlag(TFontStyle AFlag, bool AValue);
    // Cells of the range that exist, made none.
    void ForExisting(const std::function<void(TGxCell &)> &AProc) const;
    void ForColumns(const std::function<void(TGxGridColumn &)> &AProc);
    void ForRows(const std::function<void(TGxGridRow &)> &AProc);
    static bool AdjustBounds(std::int32_t &ALow, std::int32_t &AHigh, std::int32_t AIndex, std::int32_t ACount,
                             bool AIsDataRange);

    TGxCustomGrid &FGrid;
};
