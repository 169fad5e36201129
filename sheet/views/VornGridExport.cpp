// Grid rectangles written as worksheets.

#include "VornGridExcelHelper_p.h"

#include "Cells.h"
#include "Exception.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxFont.h"
#include "GxFormulaCode.h"
#include "GxFormulaValue.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "VnWorkbook.h"
#include "XlsRecordLists.h"
#include "XlsWorkbook.h"

#include <QtCore/QHash>

#include <algorithm>
#include <optional>

namespace {

// The text spells the limits out in words, while CheckSheetLimits compares with MaxSheetCols and
// MaxSheetRows, so the two have to be kept in step by hand.
const QString VnSheetLimitMessage = QStringLiteral("超出Excel工作表范围(最多65536行、256列)");

// What decides the XF of a cell: its style's record, the number format
// that governs it and the fill written in place of the style's.
struct TVnXFKey
{
    // Compared as an address and not followed here. The lookup rests on a handle standing for the
    // same style for as long as the export lasts.
    const void *Style;
    int PixelsPerInch;
    // -1 when the style's own number format applies, otherwise the index found through the cell
    // (see AddXF).
    int FormatIndex;
    // No value keeps the style's background, which is not the same as a fill of colour 0.
    std::optional<TColor> Fill;
    bool operator==(const TVnXFKey &) const = default;
};

size_t qHash(const TVnXFKey &AKey, size_t ASeed = 0)
{
    // value_or(0) alone would give "no fill" and "fill 0" the same input. has_value() tells them
    // apart: (0, false) against (0, true).
    return qHashMulti(ASeed, AKey.Style, AKey.PixelsPerInch, AKey.FormatIndex, AKey.Fill.value_or(0),
                      AKey.Fill.has_value());
}

// One grid rectangle written as a worksheet. Rows are counted in sheet
// rows: without hidden rows a grid row maps to the sheet row of the last
// row exported up to it.
class TVnGridExport
{
public:
    // Filled by position from a braced list in ExportGridToSheet. Two neighbouring members have
    // the same type, so swapping them here would still compile and exchange their meaning.
    struct TOptions
    {
        bool ExportHiddenRow;
        bool BorderAll;
        // NoColor switches a fixed colour off. Where fixed rows and columns cross, the row colour
        // is tried first.
        TColor FixedColColor;
        TColor FixedRowColor;
    };

    // Book and grid are held by reference and must outlive the object; the range, destination and
    // options are copies, so they cannot change under a running export.
    TVnGridExport(TVnWorkbook &ABook, TGxCustomGrid &AGrid, const QRect &ARange, const QPoint &ADest,
                  const TOptions &AOptions)
        : FBook(ABook), FGrid(AGrid), FRange(ARange), FDest(ADest), FOptions(AOptions)
    {
    }

    void Run(const QString &ASheetName);

private:
    void CheckSheetLimits() const;
    void PrepareSheet(const QString &ASheetName);
    // MapRows and ForEachExportedRow both ask this, which keeps their row numbering the same.
    // Hidden rows that are exported are still marked hidden by WriteRow.
    bool IsExported(std::int32_t ARow) const { return FOptions.ExportHiddenRow || FGrid.GetRowVisible(ARow); }
    void MapRows();
    // AWrite(grid row, sheet row) for every row exported, in order.
    template <class F>
    void ForEachExportedRow(F AWrite);
    void WriteRows();
    void WriteRow(std::int32_t ARow, int ASheetRow);
    void WriteCells();
    void WriteCell(std::int32_t ACol, std::int32_t ARow, int ASheetRow);
    int CellXF(TGxCell &ACell, std::int32_t ACol, std::int32_t ARow);
    const TGxGridStyle &InheritedStyle(TGxCell &ACell, std::int32_t ACol) const;
    void WriteValue(TGxCell &ACell, int ACol, int ARow, int AXF);
    void WriteMerges();
    void WriteColumns();
    void WritePane();
    void WriteSelection();
    int AddXF(const TGxGridStyle &AStyle, const TGxCell *ACell, std::optional<TColor> AFill);
    TVnXFormat StyleToXFormat(const TGxGridStyle &AStyle, const TGxCell *ACell);

    TVnWorkbook &FBook;
    TGxCustomGrid &FGrid;
    // QRect's right() and bottom() are inclusive, hence the <= in the loops over it.
    const QRect FRange;
    // Sheet position of the range's top-left cell. With a range starting at column 2 and a
    // destination column of 5, grid column 4 lands on 4 - 2 + 5 = 7.
    const QPoint FDest;
    const TOptions FOptions;
    // Null until PrepareSheet has run; the Write methods use it without a check.
    TVnWorksheet *FSheet = nullptr;
    // The sheet row of each grid row of the range, when hidden rows are left out.
    std::vector<int> FRowMap;
    // Lives for one export. BorderAll also shapes an XF but is missing from the key, which works
    // because it is constant within one object; a map shared between exports would need it in the
    // key.
    QHash<TVnXFKey, int> FXFs;
};

// The limits are checked before the workbook is touched. MapRows has to come before WriteMerges,
// which reads FRowMap, and PrepareSheet before the Write methods, which need FSheet.
void TVnGridExport::Run(const QString &ASheetName)
{
    CheckSheetLimits();
    FBook.InitWorkbook();
    // The map stays empty when hidden rows are exported, and WriteMerges takes that emptiness as
    // the sign that rows map by a plain offset.
    if (!FOptions.ExportHiddenRow)
        MapRows();
    PrepareSheet(ASheetName);
    WriteRows();
    WriteCells();
    WriteMerges();
    WriteColumns();
    WritePane();
    WriteSelection();
}

// Checked before anything is written, so a failed export leaves no trace.
void TVnGridExport::CheckSheetLimits() const
{
    // An empty rectangle passes whatever its destination is.
    if (FRange.isEmpty())
        return;
    // Only rows that will take up a sheet row count. A range of 70000 rows with 10000 of them
    // hidden needs 60000 when hidden rows are left out.
    const std::int32_t rows =
        FOptions.ExportHiddenRow ? FRange.height() : FGrid.CountVisibleRows(FRange.top(), FRange.bottom());
    // The sums are made in qint64, so a huge destination cannot wrap around and slip under the
    // limit. An exact fit is allowed: with 256 columns, destination column 250 takes up to 6.
    if (FDest.x() < 0 || FDest.y() < 0 || qint64(FDest.x()) + FRange.width() > IVnGridExcelHelper::MaxSheetCols
        || qint64(FDest.y()) + rows > IVnGridExcelHelper::MaxSheetRows)
        throw EPlainError(VnSheetLimitMessage);
}

void TVnGridExport::PrepareSheet(const QString &ASheetName)
{
    TVnWorksheets &sheets = FBook.Sheets();
    if (!sheets.FindSheet(ASheetName, FSheet)) {
        FSheet = &sheets.AddSheet();
        // Count() is read after AddSheet, so the new sheet is counted in its own number: the first
        // one added to a book without sheets becomes Sheet1.
        FSheet->SetSheetName(ASheetName.isEmpty() ? QStringLiteral("Sheet%1").arg(sheets.Count()) : ASheetName);
    }
    // The grid stores "don't show" and the sheet stores "show", hence the negation; ReadView turns
    // it back the same way.
    FSheet->XlsSheet().EnsureWidnows2().SetShowZeroValue(!FGrid.DontShowZero());
    // WriteRow leaves out rows of the grid's default height, so the sheet's default must be that
    // same height or those rows would change size.
    FSheet->SetDefaultRowHeight(FGrid.DefaultRowHeight());
}

void TVnGridExport::MapRows()
{
    // Starts one above the destination, so that the first exported row gets FDest.y() itself.
    int sheetRow = FDest.y() - 1;
    for (std::int32_t row = FRange.top(); row <= FRange.bottom(); ++row) {
        if (IsExported(row))
            ++sheetRow;
        // Hidden rows get an entry too, which keeps the index equal to row minus FRange.top().
        // With destination row 0 and rows 10 to 13, of which 11 is hidden, the map is 0, 0, 1, 2.
        FRowMap.push_back(sheetRow);
    }
}

template <class F>
void TVnGridExport::ForEachExportedRow(F AWrite)
{
    // Must count as MapRows does, or merged regions would land on other rows than their cells.
    int sheetRow = FDest.y() - 1;
    for (std::int32_t row = FRange.top(); row <= FRange.bottom(); ++row)
        if (IsExported(row))
            AWrite(row, ++sheetRow);
}

void TVnGridExport::WriteRows()
{
    ForEachExportedRow([this](std::int32_t ARow, int ASheetRow) { WriteRow(ARow, ASheetRow); });
}

// A row of the default height and style that is visible writes no ROW.
void TVnGridExport::WriteRow(std::int32_t ARow, int ASheetRow)
{
    // A row without storage, or with storage but no row object, counts as having the default
    // style; without storage its height is the default one as well.
    const TGqGridRow *storage = FGrid.CellStorage().RowIfAny(ARow);
    TGxGridRow *object = storage ? storage->RowObjectIfAny() : nullptr;
    const std::int32_t height = storage ? storage->SavedHeight() : FGrid.DefaultRowHeight();
    const bool defaultStyle = !object || object->IsDefaultStyle();
    const bool visible = FGrid.GetRowVisible(ARow);
    if (height == FGrid.DefaultRowHeight() && defaultStyle && visible)
        return;
    const int xf = defaultStyle ? 0 : AddXF(object->Style(), nullptr, std::nullopt);
    // ReadSizes does the reverse, setting roCustomHeight from a ROW that is not auto height.
    const bool autoHeight = FGrid.AutoRowHeight() && !(object && object->HasOption(roCustomHeight));
    FSheet->AddRowInfo(ASheetRow, height, xf, autoHeight, visible);
}

void TVnGridExport::WriteCells()
{
    ForEachExportedRow([this](std::int32_t ARow, int ASheetRow) {
        // Column visibility is not asked. Hidden columns keep their place and are marked by
        // WriteColumns, which is why columns map by a fixed offset and need no map like the rows.
        for (std::int32_t col = FRange.left(); col <= FRange.right(); ++col)
            WriteCell(col, ARow, ASheetRow);
    });
}

// An empty cell of the default style writes nothing, except at the corners,
// so that the sheet's dimensions cover the whole rectangle.
void TVnGridExport::WriteCell(std::int32_t ACol, std::int32_t ARow, int ASheetRow)
{
    // Has to come before SeekCell and the emptiness test, since both judge the cell by its state
    // at that moment.
    if (FGrid.DelayLoadMode())
        FGrid.GetCells(ACol, ARow).CheckLoad();
    TGxCell *cell = nullptr;
    if (!FGrid.SeekCell(ACol, ARow, cell))
        return;
    const bool corner = (ACol == FRange.left() && ARow == FRange.top())
                        || (ACol == FRange.right() && ARow == FRange.bottom());
    if (cell->IsDefaultStyle() && cell->IsEmpty() && !corner)
        return;
    const int xf = CellXF(*cell, ACol, ARow);
    WriteValue(*cell, ACol - FRange.left() + FDest.x(), ASheetRow, xf);
}

int TVnGridExport::CellXF(TGxCell &ACell, std::int32_t ACol, std::int32_t ARow)
{
    // A cell without a style of its own takes the inherited one with no fill override, so the
    // fixed colours below reach only cells that have their own style.
    if (ACell.IsDefaultStyle())
        return AddXF(InheritedStyle(ACell, ACol), nullptr, std::nullopt);
    TColor fill = ACell.GetColor();
    // Compared in grid rows, not rows of the range. With one fixed row and one fixed column, cell
    // (0, 0) takes the row colour, and the column colour only when the row colour is NoColor.
    if (ARow < FGrid.FixedRowCount() && FOptions.FixedRowColor != IVnGridExcelHelper::NoColor)
        fill = FOptions.FixedRowColor;
    else if (ACol < FGrid.FixedColCount() && FOptions.FixedColColor != IVnGridExcelHelper::NoColor)
        fill = FOptions.FixedColColor;
    return AddXF(ACell.GetStyle(), &ACell, fill);
}

// The row's style, else the column's, else the grid's.
const TGxGridStyle &TVnGridExport::InheritedStyle(TGxCell &ACell, std::int32_t ACol) const
{
    // A row or column style that is still the default is passed over, so that it does not hide the
    // level below it.
    if (TGxGridRow *row = ACell.Container().RowObjectIfAny(); row && !row->IsDefaultStyle())
        return row->Style();
    if (TGxGridColumn *column = FGrid.ColumnIfAny(ACol); column && column->HasOwnStyle() && !column->Style().IsDefault())
        return column->Style();
    return FGrid.Style();
}

void TVnGridExport::WriteValue(TGxCell &ACell, int ACol, int ARow, int AXF)
{
    switch (ACell.ValueType()) {
    // An empty text carries the XF, so a formatted cell without a value keeps its look.
    case zvtNull: FSheet->AddCell(ACol, ARow, QString(), AXF); break;
    case zvtString: FSheet->AddCell(ACol, ARow, ACell.GetAsString(), AXF); break;
    case zvtFormula:
        // A formula goes out as its result, not as a formula: a number when the code's value type
        // is numeric, otherwise the text of the result.
        if (IsNumericValueType(ACell.GetFormulaCode()->GetValueType()))
            FSheet->AddCell(ACol, ARow, double(ACell.GetAsFloat()), AXF);
        else
            FSheet->AddCell(ACol, ARow, ACell.GetAsString(), AXF);
        break;
    case zvtBoolean: FSheet->AddCell(ACol, ARow, ACell.GetAsBoolean(), AXF); break;
    case zvtNumber:
    case zvtInteger: FSheet->AddCell(ACol, ARow, double(ACell.GetAsFloat()), AXF); break;
    }
}

// Regions clipped to the rectangle; one cut down to a single cell is left out.
void TVnGridExport::WriteMerges()
{
    for (std::int32_t i = 0; i < FGrid.GetMergedCellCount(); ++i) {
        const QRect region = FGrid.GetMergedRange(i).intersected(FRange);
        if (region.isEmpty() || (region.width() == 1 && region.height() == 1))
            continue;
        const int firstCol = region.left() - FRange.left() + FDest.x();
        const int lastCol = region.right() - FRange.left() + FDest.x();
        int firstRow = region.top() - FRange.top() + FDest.y();
        int lastRow = region.bottom() - FRange.top() + FDest.y();
        // Reached with a non-empty region, so an empty map can only mean that hidden rows are
        // exported and the offsets above already hold.
        if (!FRowMap.empty()) {
            // A hidden row's entry points at the exported row before it, outside the region if the
            // region starts hidden, so the first visible row gives the top. With none, the region
            // vanishes.
            std::int32_t visible = region.top();
            while (visible <= region.bottom() && !FGrid.GetRowVisible(visible))
                ++visible;
            if (visible > region.bottom())
                continue;
            firstRow = FRowMap[std::size_t(visible - FRange.top())];
            // Here a hidden row's entry is the right one: it names the last exported row up to it.
            // With map 0, 0, 1, 1 for rows 10 to 13, a region over rows 11 to 13 becomes sheet row
            // 1 alone, and remains a merge only if it spans several columns.
            lastRow = FRowMap[std::size_t(region.bottom() - FRange.top())];
            if (lastRow < firstRow || (lastRow == firstRow && firstCol == lastCol))
                continue;
        }
        FSheet->MergeCell(firstCol, firstRow, lastCol, lastRow);
    }
}

void TVnGridExport::WriteColumns()
{
    for (std::int32_t col = FRange.left(); col <= FRange.right(); ++col) {
        TGxGridColumn *column = FGrid.ColumnIfAny(col);
        const bool ownStyle = column && column->HasOwnStyle();
        // A column without its own style takes the default grid style here, while InheritedStyle
        // falls back to the style of this grid.
        const int xf = AddXF(ownStyle ? column->Style() : DefaultGridStyle(), nullptr, std::nullopt);
        VnXlsClasses::TColInfo &info = FSheet->AddColInfo(col - FRange.left() + FDest.x());
        info.Width = FGrid.ColWidths().SavedWidth(col);
        info.XF = xf;
        info.Options = column && !column->Visible() ? TColInfoRecord::OptionHidden : 0;
    }
}

// Frozen rows and columns at or before the rectangle freeze nothing.
void TVnGridExport::WritePane()
{
    // Counts only frozen rows inside the rectangle: ViewLockRow 3 with a range starting at row 1
    // freezes 2. With destination row 4 the split then stands at 6.
    int lockRow = std::max(0, FGrid.ViewLockRow() - FRange.top());
    int lockCol = std::max(0, FGrid.ViewLockCol() - FRange.left());
    if (lockRow == 0 && lockCol == 0)
        return;
    // The destination is added only to a real split, because 0 must go on meaning that nothing is
    // frozen in that direction.
    if (lockCol > 0)
        lockCol += FDest.x();
    if (lockRow > 0)
        lockRow += FDest.y();
    const int firstCol = std::max(0, FGrid.LeftCol() - FRange.left()) + FDest.x();
    const int firstRow = std::max(0, FGrid.TopRow() - FRange.top()) + FDest.y();
    // Pane numbers of the XLS format: 0 bottom right, 1 top right, 2 bottom left, 3 top left. The
    // pane holding the current cell becomes active; with a split in one direction only, 3 is the
    // frozen part.
    int activePane = 0;
    if (lockRow == 0) {
        activePane = FGrid.CurCol() - FRange.left() + FDest.x() < firstCol ? 3 : 1;
    } else if (lockCol == 0) {
        activePane = FGrid.CurRow() - FRange.top() + FDest.y() < firstRow ? 3 : 2;
    } else {
        const bool above = FDest.y() + std::max(0, FGrid.CurRow() - FRange.top()) < lockRow;
        const bool left = FDest.x() + std::max(0, FGrid.CurCol() - FRange.left()) < lockCol;
        activePane = above && left ? 3 : above ? 1 : left ? 2 : 0;
    }
    const auto col = [](int AValue) { return std::min(AValue, VnXlsClasses::XlsMaxCol); };
    const auto row = [](int AValue) { return std::min(AValue, VnXlsClasses::XlsMaxRow); };
    FSheet->XlsSheet().CreatePane(col(lockCol), row(lockRow), col(firstCol), row(firstRow), activePane);
}

// Positions a sheet cannot hold are cut to its last row and column.
void TVnGridExport::WriteSelection()
{
    // Added to a grid position, it gives the sheet position.
    const QPoint offset = FDest - FRange.topLeft();
    const QRect selection = FGrid.Selection().Bounds();
    const auto col = [](qint64 AValue) { return int(std::clamp<qint64>(AValue, 0, VnXlsClasses::XlsMaxCol)); };
    const auto row = [](qint64 AValue) { return int(std::clamp<qint64>(AValue, 0, VnXlsClasses::XlsMaxRow)); };
    // Widened to qint64, so that adding the size of a very large selection below does not overflow
    // before the clamp.
    const qint64 firstCol = std::max(0, selection.left() + offset.x());
    const qint64 firstRow = std::max(0, selection.top() + offset.y());
    FSheet->XlsSheet().CreateSelection(row(FGrid.CurRow() + offset.y()), col(FGrid.CurCol() + offset.x()),
                                       row(firstRow), row(firstRow + selection.height() - 1), col(firstCol),
                                       col(firstCol + selection.width() - 1));
}

int TVnGridExport::AddXF(const TGxGridStyle &AStyle, const TGxCell *ACell, std::optional<TColor> AFill)
{
    // A style with format index 0 leaves the number format to what GetRealStyle finds for the
    // cell. StyleToXFormat repeats this condition; if the two differed, cells with different
    // formats could share one XF.
    const int formatIndex = ACell && AStyle.FormatIndex() == 0 ? ACell->GetRealStyle(uaFormat).FormatIndex() : -1;
    const TVnXFKey key{AStyle.ResHandle(), AStyle.PixelsPerInch(), formatIndex, AFill};
    if (const auto found = FXFs.constFind(key); found != FXFs.constEnd())
        return *found;
    TVnXFormat format = StyleToXFormat(AStyle, ACell);
    // Applied after the conversion, which has set the style's own background.
    if (AFill)
        format.Color = *AFill;
    const int xf = FBook.AddXFormat(format);
    FXFs.insert(key, xf);
    return xf;
}

TVnXFormat TVnGridExport::StyleToXFormat(const TGxGridStyle &AStyle, const TGxCell *ACell)
{
    TVnXFormat format;
    format.Font().Assign(AStyle.Font());
    format.Color = AStyle.BgColor();
    // The casts here and below rely on both enumerations having the same order.
    format.HorzAlign = TVnHorzAlign(AStyle.HorzAlign());
    format.VertAlign = TVnVertAlign(AStyle.VertAlign());
    format.Options = AStyle.Options();
    format.Locked = AStyle.Locked();
    format.Hidden = AStyle.Hidden();
    format.WrapText = AStyle.WrapText();
    format.ShrinkToFit = AStyle.ShrinkToFit();
    format.Indent = std::uint8_t(AStyle.Indent());
    for (int side = gbLeft; side <= gbDiagonalUp; ++side) {
        const TGxGridBorderStyle line = AStyle.GetBorderStyle(TGxGridBorderSide(side));
        const TColor color = AStyle.GetBorderColor(TGxGridBorderSide(side));
        format.BorderStyle[std::size_t(side)] = line == gbsNone && FOptions.BorderAll ? gbsThin : line;
        // The grid's "no colour" marker is no line colour for the book, so it becomes 0.
        format.BorderColor[std::size_t(side)] = color == TVnXFormat::NoColor ? 0 : color;
    }
    const TGxGridStyle &formatStyle = ACell && AStyle.FormatIndex() == 0 ? ACell->GetRealStyle(uaFormat) : AStyle;
    // The format goes over as its string, and the book's format list gives back an index of its
    // own; the grid's index is not carried over.
    format.FormatIndex = FBook.XlsWorkbook().Globals().Formats().AddFormatStr(formatStyle.FormatString());
    const TGxStyleUsedAttribs used = AStyle.UseAttributes();
    for (const auto &[attrib, bit] : VnUsedAttribBits)
        if (used.Contains(attrib))
            format.UseAttribData |= bit;
    return format;
}

} // namespace

void TVornGridExcelHelper::ExportGridToSheet(const QString &ASheetName, TGxCustomGrid &AGrid, const QRect &ARange,
                                             int ADestCol, int ADestRow, bool ABorderAll, TColor AFixedColColor,
                                             TColor AFixedRowColor)
{
    // The exporter is a temporary that lives until Run returns, so its references to the book and
    // grid hold throughout.
    TVnGridExport(*FWorkBook, AGrid, ARange, QPoint(ADestCol, ADestRow),
                  {FIsExportHiddenRow, ABorderAll, AFixedColColor, AFixedRowColor})
        .Run(ASheetName);
}

void TVornGridExcelHelper::ExportGrid(const QString &ASheetName, TGxCustomGrid &AGrid, bool ABorderAll)
{
    ExportGridToSheet(ASheetName, AGrid, AGrid.GetClientRange(), 0, 0, ABorderAll, NoColor, NoColor);
}
