// Sheets of the bridge's workbook model read into grids: whole, or pasted
// at a position.

#include "OrviExcelXlsxHelper.h"

#include "Exception.h"
#include "GxCell.h"
#include "GxCellRecords.h"
#include "GxCustomGrid.h"
#include "GxFormulaValue.h"
#include "GxGridLoadingScope.h"
#include "GxGridRowColumn.h"
#include "GxGridSelection.h"
#include "GxGridShapes.h"
#include "GxGridStyle.h"
#include "GxImageRecord.h"
#include "OrviXlsxGridImport_p.h"
#include "OrviXlsxGridStyle_p.h"
#include "XlsBook.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <limits>
#include <set>
#include <unordered_set>

namespace OrviXlsxGridImport {

// Tells ReadCells what becomes of a formula cell. AsFormulas keeps it live in the grid.
// AsShownText writes its cached result as text, and only a formula without one is calculated.
enum class TFormulaCells { AsFormulas, AsShownText };

// A negative destination stands for the grid's fixed column (row) count.
QPoint Destination(const TGxCustomGrid &AGrid, int ADestCol, int ADestRow)
{
    return QPoint(ADestCol < 0 ? AGrid.FixedColCount() : ADestCol, ADestRow < 0 ? AGrid.FixedRowCount() : ADestRow);
}

// ALastCol and ALastRow are zero-based indexes, so a last column of 9 asks for 10 columns. Taking
// the larger count keeps a bigger grid as it is.
void Grow(TGxCustomGrid &AGrid, int ALastCol, int ALastRow)
{
    AGrid.SetColCount(std::max(AGrid.ColCount(), ALastCol + 1));
    AGrid.SetRowCount(std::max(AGrid.RowCount(), ALastRow + 1));
}

// A formula's cached result as the grid shows it.
QString ShownText(const plat::TXlsCell &ACell)
{
    switch (ACell.Kind) {
    // Fifteen significant digits hide binary rounding noise: a stored 0.30000000000000004 is shown
    // as 0.3.
    case plat::TXlsCellKind::FormulaFloat: return QString::number(ACell.Value, 'g', 15);
    case plat::TXlsCellKind::FormulaBool: return ACell.Bool ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default: return ACell.Text;
    }
}

// A calculated result as a stored one is shown.
QString ShownText(const TGxFormulaValue &AValue)
{
    // Dates come out as their plain serial number, with the same 15 digits as the other overload,
    // so a pasted result reads the same whether it was stored or calculated here. Value types not
    // listed give an empty string.
    switch (AValue.ValueType) {
    case fvNumber:
    case fvDate:
    case fvDateTime: return QString::number(double(AValue.VNumber), 'g', 15);
    case fvBoolean: return AValue.VBoolean ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case fvString: return AValue.VString;
    case fvError: return GxErrorCodeStr(AValue.VErrorCode);
    default: return QString();
    }
}

// Puts the stored result behind an assigned formula, so that the formula need not be calculated
// after loading. The kind picks the overload; a formula of another kind, such as one that ended in
// an error, gets no result here.
void StoreFormulaResult(TGxCell &ACell, const plat::TXlsCell &ASource)
{
    switch (ASource.Kind) {
    case plat::TXlsCellKind::FormulaFloat: ACell.SetFourmulaValue(ASource.Value); break;
    case plat::TXlsCellKind::FormulaBool: ACell.SetFourmulaValue(ASource.Bool); break;
    case plat::TXlsCellKind::FormulaString: ACell.SetFourmulaValue(ASource.Text); break;
    default: break;
    }
}

// The cell (column or row) AAt pixels from the grid's left (top) edge and the offset into it.
std::pair<int, int> GridCellAt(const TGxCustomGrid &AGrid, bool AColumns, int AAt)
{
    const int count = AColumns ? AGrid.ColCount() : AGrid.RowCount();
    int index = 0;
    int left = AAt;
    // With widths 20, 64 and 64, AAt 100 leaves 80 after the first column and 16 after the second,
    // giving {2, 16}. A position exactly on a border belongs to the next cell: 20 gives {1, 0}.
    // The walk stops at the last column (row), so a position beyond the grid stays there with an
    // offset larger than the cell.
    for (int size = 0; index < count - 1 && left >= (size = AColumns ? AGrid.GetColWidths(index)
                                                                      : AGrid.GetRowHeights(index));
         ++index)
        left -= size;
    return {index, left};
}

// Reads one sheet into a grid. Each format's grid style is made the first
// time it is applied and copied after that.
class TOrviXlsxGridImport
{
public:
    // The book and the grid are held by reference and must outlive the importer. FStyles starts
    // with one empty slot for each format of the book, under the same index.
    TOrviXlsxGridImport(const plat::TXlsBook &ABook, TGxCustomGrid &AGrid, QPoint ADest)
        : FBook(ABook), FGrid(AGrid), FDest(ADest), FStyles(ABook.Formats.size())
    {
    }

    void Read(const plat::TXlsSheet &ASheet);
    void Paste(const plat::TXlsSheet &ASheet);

private:
    void ApplyFormat(int AFormat, TGxGridStyle &AStyle);
    void ReadRows(const plat::TXlsSheet &ASheet);
    void ReadColumns(const plat::TXlsSheet &ASheet, int ALastCol);
    // Every cell at its place moved by AOffset; answers the cells written.
    std::vector<TGxCell *> ReadCells(const plat::TXlsSheet &ASheet, QPoint AOffset, TFormulaCells AFormulas);
    using TFormulaList = std::vector<std::pair<TGxCell *, const plat::TXlsCell *>>;
    void AssignFormula(TGxCell &ACell, const plat::TXlsCell &ASource, QPoint AOffset) const;
    void AssignFormulas(const TFormulaList &AFormulas, QPoint AOffset);
    void PasteCalculated(const TFormulaList &AFormulas, QPoint AOffset);
    void ReadMerges(const plat::TXlsSheet &ASheet, QPoint AOffset);
    void ReadPane(const plat::TXlsSheet &ASheet);
    void ReadPictures(const plat::TXlsSheet &ASheet);
    QRect PictureRect(const plat::TXlsSheet &ASheet, const plat::TXlsPicture &APicture) const;

    const plat::TXlsBook &FBook;
    TGxCustomGrid &FGrid;
    const QPoint FDest;
    std::vector<std::unique_ptr<TGxGridStyle>> FStyles;
};

void TOrviXlsxGridImport::ApplyFormat(int AFormat, TGxGridStyle &AStyle)
{
    // A format index outside the book's list falls back to format 0.
    if (AFormat < 0 || std::size_t(AFormat) >= FStyles.size())
        AFormat = 0;
    // A reference to the slot, so that the assignment at the end fills the cache itself.
    std::unique_ptr<TGxGridStyle> &made = FStyles[std::size_t(AFormat)];
    if (made)
        return AStyle.Assign(*made);
    OrviXlsFormatToStyle(FBook.Formats[std::size_t(AFormat)], AStyle);
    // The copy is taken right after the conversion, before a caller adds anything of its own. The
    // gcoHidden that ReadRows and ReadColumns include afterwards therefore stays out of other
    // cells with the same format.
    made = std::make_unique<TGxGridStyle>(AStyle);
}

// Loads the whole sheet in a fixed order: the grid is grown first because the later steps address
// rows and columns by index, and cells follow rows and columns so that a cell's own format is
// applied last.
void TOrviXlsxGridImport::Read(const plat::TXlsSheet &ASheet)
{
    {
        const int lastCol = ASheet.LastCol();
        TGxGridReadBracket bracket(FGrid);
        Grow(FGrid, FDest.x() + lastCol, FDest.y() + ASheet.LastRow());
        FGrid.SetDefaultColWidth(ASheet.DefaultColWidth);
        ReadRows(ASheet);
        ReadColumns(ASheet, lastCol);
        ReadCells(ASheet, FDest, TFormulaCells::AsFormulas);
        ReadMerges(ASheet, FDest);
        ReadPane(ASheet);
        ReadPictures(ASheet);
    }
    // Protection is set only when all content is in and the bracket has closed.
    FGrid.SetIsProtected(ASheet.Protected);
}

// The used area's first cell lands on the destination.
void TOrviXlsxGridImport::Paste(const plat::TXlsSheet &ASheet)
{
    // A sheet without cells leaves the grid, its selection and the after-paste event untouched.
    if (ASheet.Cells.empty())
        return;
    int firstCol = ASheet.Cells.begin()->first.second;
    int lastCol = firstCol;
    // Cells are keyed by (row, column) in ascending order, so the first entry gives the top row
    // but not necessarily the leftmost column. With cells at (2, 5) and (3, 1) the used area
    // starts at row 2, column 1, which takes a scan of all of them.
    for (const auto &[position, cell] : ASheet.Cells) {
        firstCol = std::min(firstCol, position.second);
        lastCol = std::max(lastCol, position.second);
    }
    const QPoint first(firstCol, ASheet.Cells.begin()->first.first);
    // QRect built from two points includes both corners, so right() and bottom() are the last
    // indexes that Grow expects. A used area from column 1, row 2 to column 5, row 3, pasted at
    // (1, 1), ends at column 5, row 2.
    const QRect block(FDest, QPoint(lastCol, ASheet.LastRow()) - first + FDest);
    std::vector<TGxCell *> written;
    {
        TGxGridReadBracket bracket(FGrid);
        Grow(FGrid, block.right(), block.bottom());
        written = ReadCells(ASheet, FDest - first, TFormulaCells::AsShownText);
        ReadMerges(ASheet, FDest - first);
    }
    // The cells are told of their new values only after the bracket has closed. The pointers come
    // from ReadCells, so nothing between that call and this loop may destroy or replace cells; the
    // grid has already grown before they are collected.
    for (TGxCell *cell : written)
        cell->ValueChanged();
    FGrid.Selection().Select(block, true);
    FGrid.DoAfterPaste(block);
}

// The rows the sheet says something of, up to its last row with a cell.
void TOrviXlsxGridImport::ReadRows(const plat::TXlsSheet &ASheet)
{
    // The set joins hidden rows, rows with a height and rows with a format, without duplicates and
    // in ascending order.
    std::set<int> rows(ASheet.HiddenRows.begin(), ASheet.HiddenRows.end());
    for (const auto &entry : ASheet.RowHeights)
        rows.insert(entry.first);
    for (const auto &entry : ASheet.RowFormats)
        rows.insert(entry.first);
    for (const int row : rows) {
        // Because the rows ascend, the first one past the last row ends the work.
        if (row > ASheet.LastRow())
            break;
        const int gridRow = FDest.y() + row;
        const bool hidden = ASheet.HiddenRows.count(row) > 0;
        // A stored height of zero counts as no height: the grid row keeps its size and is not
        // marked as custom.
        if (const auto height = ASheet.RowHeights.find(row); height != ASheet.RowHeights.end() && height->second) {
            FGrid.SetRowHeights(gridRow, height->second);
            FGrid.GetRowObject(gridRow).SetOption(roCustomHeight, true);
        }
        // Called for shown rows too, so a grid row that was hidden before becomes visible again if
        // the sheet lists it.
        FGrid.SetRowVisible(gridRow, !hidden);
        if (const auto format = ASheet.RowFormats.find(row); format != ASheet.RowFormats.end())
            ApplyFormat(format->second, FGrid.GetRowObject(gridRow).Style());
        // Comes after ApplyFormat, which writes the row's style, so that the option is added on
        // top of the format.
        if (hidden)
            FGrid.GetRowObject(gridRow).Style().IncludeOptions(gcoHidden);
    }
}

void TOrviXlsxGridImport::ReadColumns(const plat::TXlsSheet &ASheet, int ALastCol)
{
    // Unlike rows, every column up to the last used one gets a width, since ColWidth is asked for
    // each of them. A hidden column gets its width as well.
    for (int col = 0; col <= ALastCol; ++col) {
        const int gridCol = FDest.x() + col;
        const bool hidden = ASheet.HiddenCols.count(col) > 0;
        FGrid.SetColWidths(gridCol, ASheet.ColWidth(col));
        if (hidden)
            FGrid.SetColVisible(gridCol, false);
        if (const auto format = ASheet.ColFormats.find(col); format != ASheet.ColFormats.end())
            ApplyFormat(format->second, FGrid.GetColumns(gridCol).Style());
        if (hidden)
            FGrid.GetColumns(gridCol).Style().IncludeOptions(gcoHidden);
    }
}

// Formulas are assigned once every value is in place; error cells keep only their style.
std::vector<TGxCell *> TOrviXlsxGridImport::ReadCells(const plat::TXlsSheet &ASheet, QPoint AOffset,
                                                      TFormulaCells AFormulas)
{
    std::vector<TGxCell *> written;
    TFormulaList formulas;
    for (const auto &[position, source] : ASheet.Cells) {
        // The key holds the row first, while the offset and GetCells take the column first. With
        // an offset of (1, 1), key (0, 2) goes to column 3, row 1.
        TGxCell &cell = FGrid.GetCells(AOffset.x() + position.second, AOffset.y() + position.first);
        ApplyFormat(source.Format, cell.GetStyle());
        // Recorded before the formula branch, so the list also holds the formula and error cells
        // and Paste notifies them too.
        written.push_back(&cell);
        // Deferred here are all formulas when loading, but only those without a cached result when
        // pasting. A pasted formula with a cached result goes on to the switch and ends in its
        // default branch.
        if (source.IsFormula() && (AFormulas == TFormulaCells::AsFormulas || !source.HasCachedResult)) {
            formulas.emplace_back(&cell, &source);
            continue;
        }
        switch (source.Kind) {
        // A blank cell still writes an empty text, which replaces what the destination held.
        case plat::TXlsCellKind::Blank: cell.SetText(QString()); break;
        case plat::TXlsCellKind::Bool: cell.SetAsBoolean(source.Bool); break;
        case plat::TXlsCellKind::String: cell.SetAsString(source.Text); break;
        case plat::TXlsCellKind::Float: cell.SetAsFloat(source.Value); break;
        case plat::TXlsCellKind::Error: break;
        default: cell.SetAsString(ShownText(source)); break;
        }
    }
    if (AFormulas == TFormulaCells::AsFormulas)
        AssignFormulas(formulas, AOffset);
    else
        PasteCalculated(formulas, AOffset);
    return written;
}

void TOrviXlsxGridImport::AssignFormula(TGxCell &ACell, const plat::TXlsCell &ASource, QPoint AOffset) const
{
    // Taking AOffset away gives the cell's position on the sheet, and the fixed counts move that
    // to the grid's client area. With one fixed column and row, sheet cell C3 at (2, 2) that
    // landed on (6, 6) by an offset of (4, 4) passes 3 and 3, wherever it was placed.
    ACell.AssignFormula(ASource.Formula, ACell.GetCol() - AOffset.x() + FGrid.FixedColCount(),
                        ACell.GetRow() - AOffset.y() + FGrid.FixedRowCount(), false);
}

// Each formula was written for its sheet cell, whose A1 is the grid's first
// client cell. Formulas that reach themselves through a chain of references
// keep their cached results as plain values: the grid calculates no cycles.
// A formula stored without its result is calculated once, reading what the
// others cached.
void TOrviXlsxGridImport::AssignFormulas(const TFormulaList &AFormulas, QPoint AOffset)
{
    std::vector<const TGxValue *> values;
    for (const auto &[cell, source] : AFormulas) {
        AssignFormula(*cell, *source, AOffset);
        if (source->HasCachedResult)
            StoreFormulaResult(*cell, *source);
        values.push_back(cell);
    }
    // Cycles can be found only when all formulas are assigned, because a chain may run through a
    // cell that comes later in the list.
    const std::vector<const TGxValue *> circular = TGxValue::CircularValues(values);
    const std::unordered_set<const TGxValue *> onChain(circular.begin(), circular.end());
    for (const auto &[cell, source] : AFormulas) {
        if (!onChain.contains(cell))
            continue;
        // The formula has to go before its result is stored as a plain value. A result that is
        // neither number, boolean nor string leaves the cell empty.
        cell->Clear();
        if (source->Kind == plat::TXlsCellKind::FormulaFloat)
            cell->SetAsFloat(source->Value);
        else if (source->Kind == plat::TXlsCellKind::FormulaBool)
            cell->SetAsBoolean(source->Bool);
        else if (source->Kind == plat::TXlsCellKind::FormulaString)
            cell->SetAsString(source->Text);
    }
    // Runs after the circular cells have become plain values, so a formula that reads one of them
    // gets its stored result.
    for (const auto &[cell, source] : AFormulas)
        if (!source->HasCachedResult && !onChain.contains(cell))
            cell->Calculate();
}

// A paste brings values: a formula stored without its result is calculated
// where it lands, reading the pasted cells, and keeps only the result's text,
// as a stored result is pasted. One on a circular chain pastes nothing.
void TOrviXlsxGridImport::PasteCalculated(const TFormulaList &AFormulas, QPoint AOffset)
{
    std::vector<const TGxValue *> values;
    for (const auto &[cell, source] : AFormulas) {
        AssignFormula(*cell, *source, AOffset);
        values.push_back(cell);
    }
    const std::vector<const TGxValue *> circular = TGxValue::CircularValues(values);
    const std::unordered_set<const TGxValue *> onChain(circular.begin(), circular.end());
    for (const auto &[cell, source] : AFormulas)
        if (!onChain.contains(cell))
            cell->Calculate();
    // All texts are collected before the first cell is cleared. If one formula reads another,
    // replacing the second by text too early could change what the first one yields.
    std::vector<QString> shown;
    for (const auto &[cell, source] : AFormulas)
        shown.push_back(onChain.contains(cell) ? QString() : ShownText(cell->AsFormulaValue()));
    // The entries of shown and AFormulas match by index. A circular cell has an empty string here,
    // so its formula is removed and no text remains.
    for (std::size_t i = 0; i < AFormulas.size(); ++i) {
        AFormulas[i].first->Clear();
        AFormulas[i].first->SetAsString(shown[i]);
    }
}

// Areas outside the grid's rows and columns are cut to them.
void TOrviXlsxGridImport::ReadMerges(const plat::TXlsSheet &ASheet, QPoint AOffset)
{
    // This form takes a width and height, so 5 columns reach from 0 to 4. The regions below are
    // built from two inclusive corners instead.
    const QRect gridRange(0, 0, FGrid.ColCount(), FGrid.RowCount());
    for (const plat::TXlsRange &range : ASheet.Merges) {
        const QRect region = QRect(QPoint(range.FirstCol, range.FirstRow) + AOffset,
                                   QPoint(range.LastCol, range.LastRow) + AOffset)
                                 .intersected(gridRange);
        // A region cut down to one cell needs no merge, and one wholly outside the grid comes back
        // from intersected() with zero width and height, so both are passed over.
        if (region.width() > 1 || region.height() > 1)
            FGrid.Merge(region);
    }
}

void TOrviXlsxGridImport::ReadPane(const plat::TXlsSheet &ASheet)
{
    // A pane that is merely split, not frozen, locks nothing.
    if (ASheet.Pane.Kind != plat::TXlsPaneKind::Frozen && ASheet.Pane.Kind != plat::TXlsPaneKind::FrozenSplit)
        return;
    const int col = FDest.x() + ASheet.Pane.LeftCol;
    const int row = FDest.y() + ASheet.Pane.TopRow;
    FGrid.SetViewLockCol(col);
    FGrid.SetViewLockRow(row);
    // If the frozen columns reach the grid's right end, there is no column left to scroll to.
    if (col < FGrid.ColCount())
        FGrid.SetLeftCol(col);
    FGrid.SetTopRow(row);
}

// Pixels from the grid's first column (row): its size, then the sheet's
// sizes up to the marker's cell, then the offset into it.
QRect TOrviXlsxGridImport::PictureRect(const plat::TXlsSheet &ASheet, const plat::TXlsPicture &APicture) const
{
    const auto x = [&](int ACol, int ADx) {
        // Summed in 64 bits and capped at the largest int, so a far marker cannot wrap round to a
        // negative position. With a first grid column of 20 and sheet columns of 64, marker column
        // 2 with offset 5 gives 20 + 5 + 128 = 153.
        qint64 pixels = qint64(FGrid.GetColWidths(0)) + ADx;
        for (int col = 0; col < ACol; ++col)
            pixels += ASheet.ColWidth(col);
        return int(std::min<qint64>(pixels, std::numeric_limits<int>::max()));
    };
    const auto y = [&](int ARow, int ADy) {
        qint64 pixels = qint64(FGrid.GetRowHeights(0)) + ADy;
        for (int row = 0; row < ARow; ++row)
            pixels += ASheet.RowHeight(row);
        return int(std::min<qint64>(pixels, std::numeric_limits<int>::max()));
    };
    // Built from two points, the rectangle returns the second marker's exact pixels from right()
    // and bottom(), which ReadPictures turns back into cells.
    return QRect(QPoint(x(APicture.FromCol, APicture.FromDx), y(APicture.FromRow, APicture.FromDy)),
                 QPoint(x(APicture.ToCol, APicture.ToDx), y(APicture.ToRow, APicture.ToDy)));
}

// Each picture becomes an image shape that moves and sizes with its cells;
// a metafile, which no picture class here draws, is left out.
void TOrviXlsxGridImport::ReadPictures(const plat::TXlsSheet &ASheet)
{
    // The factory can be empty or answer null; the picture is then skipped without a warning.
    const auto &create = GxGridShapeFactories().CreateImageShape;
    for (std::size_t i = 0; i < ASheet.Pictures.size(); ++i) {
        const std::unique_ptr<TGxGraphic> graphic = TOrviExcelXlsxHelper::LoadGraphic(ASheet.Pictures[i].Bytes);
        if (!graphic) {
            qWarning().noquote() << QStringLiteral("跳过工作表%1的第%2张图片: 不支持图元文件").arg(ASheet.Name).arg(i + 1);
            continue;
        }
        const std::shared_ptr<IGxImageShape> shape = create ? create(FGrid) : nullptr;
        if (!shape)
            continue;
        // The graphic is only lent to the shape by pointer; this loop owns it and frees it at the
        // end of the pass.
        shape->SetPicture(graphic.get());
        const QRect rect = PictureRect(ASheet, ASheet.Pictures[i]);
        // Going through pixels finds the cell by the grid's own sizes and evens out offsets larger
        // than their cell: an offset of 70 in a 64 pixel column becomes offset 6 in the next one.
        const auto [leftCol, leftDx] = GridCellAt(FGrid, true, rect.left());
        const auto [topRow, topDy] = GridCellAt(FGrid, false, rect.top());
        const auto [rightCol, rightDx] = GridCellAt(FGrid, true, rect.right());
        const auto [bottomRow, bottomDy] = GridCellAt(FGrid, false, rect.bottom());
        shape->SetAnchorType(satAnchorPosSize);
        shape->SetAnchorLeftTopCoord(QPoint(leftCol, topRow));
        shape->SetAnchorLeftTopOffset(QPoint(leftDx, topDy));
        shape->SetAnchorRightBottomCoord(QPoint(rightCol, bottomRow));
        shape->SetAnchorRightBottomOffset(QPoint(rightDx, bottomDy));
        // Stacking follows the order of the sheet's pictures; a skipped picture leaves a gap in
        // the numbers.
        shape->SetZOrder(std::int32_t(i));
        FGrid.AddShape(shape);
        // Placed last, when the shape belongs to the grid and both anchors are set.
        shape->Relocate(false);
    }
}

} // namespace OrviXlsxGridImport

// The importer lives for this one call, so its made styles are not shared between sheets.
void OrviReadXlsSheet(const plat::TXlsBook &ABook, const plat::TXlsSheet &ASheet, TGxCustomGrid &AGrid, QPoint ADest)
{
    OrviXlsxGridImport::TOrviXlsxGridImport(ABook, AGrid, ADest).Read(ASheet);
}

// An index below zero or past the last sheet throws EListError with that index. The reference
// points into the helper's book and holds only as long as its Sheets list is unchanged.
const plat::TXlsSheet &TOrviExcelXlsxHelper::SheetAt(int AIndex) const
{
    if (AIndex < 0 || AIndex >= SheetCount())
        throw EListError(AIndex);
    return FXLSReadWrite->Sheets[std::size_t(AIndex)];
}

void TOrviExcelXlsxHelper::ReadSheet(TGxCustomGrid &AGrid, int ASheetIndex, int ADestRow, int ADestCol)
{
    // The parameters name the row first, but Destination takes the column first. A bad sheet index
    // throws before the grid is changed.
    OrviReadXlsSheet(*FXLSReadWrite, SheetAt(ASheetIndex), AGrid,
                     OrviXlsxGridImport::Destination(AGrid, ADestCol, ADestRow));
}

void TOrviExcelXlsxHelper::CopySheet(TGxCustomGrid &AGrid, int ASheetIndex, int ADestRow, int ADestCol)
{
    const QPoint dest = OrviXlsxGridImport::Destination(AGrid, ADestCol, ADestRow);
    OrviXlsxGridImport::TOrviXlsxGridImport(*FXLSReadWrite, AGrid, dest).Paste(SheetAt(ASheetIndex));
}

// Answers the frozen position in the sheet's own zero-based coordinates, without the destination
// that ReadPane adds. If nothing is frozen, both outputs are -1, so a caller's old values never
// remain.
bool TOrviExcelXlsxHelper::IsSheetViewLock(int ASheetIndex, int &ARow, int &ACol)
{
    const plat::TXlsPane &pane = SheetAt(ASheetIndex).Pane;
    if (pane.Kind != plat::TXlsPaneKind::Frozen && pane.Kind != plat::TXlsPaneKind::FrozenSplit) {
        ARow = ACol = -1;
        return false;
    }
    ARow = pane.TopRow;
    ACol = pane.LeftCol;
    return true;
}
