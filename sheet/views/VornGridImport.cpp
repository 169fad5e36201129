// Worksheets read into grids: whole, or pasted at a position.

#include "VornGridExcelHelper_p.h"

#include "Exception.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxFont.h"
#include "GxGridLoadingScope.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "GxNumberFormatMask.h"
#include "VnWorkbook.h"
#include "XlsFormatRecords.h"
#include "XlsRecordLists.h"
#include "XlsWorkbook.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

using namespace VnXlsClasses;

namespace {

// A fill with this index becomes clWindow in ApplyXFRecord instead of being looked up in the
// palette.
constexpr std::uint8_t VnWindowColorIndex = 8;

// Excel's distributed alignments are the grid's justified ones.
TGxGridHorzAlign VnHorzAlign(XF_HOR_ALIGN AAlign)
{
    // Up to centre across selection the two enumerations share their order and the value is cast.
    // In the XLS format that is 6, so distributed, 7, becomes haJustify.
    return AAlign > xha_center_across_selection ? haJustify : TGxGridHorzAlign(AAlign);
}

TGxGridVertAlign VnVertAlign(XF_VERT_ALIGN AAlign)
{
    // Justify is 3 in the XLS format, so distributed, 4, is the value that becomes vaJustify.
    return AAlign > xva_justify ? vaJustify : TGxGridVertAlign(AAlign);
}

// Codes past the last line style draw a thin line.
TGxGridBorderStyle VnLineStyle(std::uint8_t AStyle)
{
    // The XLS format numbers its line styles up to 13, slanted dash-dot. A stored 14 or 15 would
    // otherwise be cast to a value with no enumerator.
    return AStyle > gbsSlanted_dash_dot ? gbsThin : TGxGridBorderStyle(AStyle);
}

// The options an XF adds: hidden, wrap text, shrink to fit (locked is not
// carried over).
TGxCellOptions VnXFOptions(const TXFRecord &AXF)
{
    TXFMisc misc;
    AXF.ReadMisc(misc);
    TGxCellOptions options;
    if (misc.Hidden)
        options += TGxCellOptions{gcoHidden};
    if (misc.WrapText)
        options += TGxCellOptions{gcoWrapText};
    if (misc.ShrinkToFit)
        options += TGxCellOptions{gcoShrinkToFit};
    return options;
}

TGxStyleUsedAttribs VnUsedAttribs(const TXFRecord &AXF)
{
    TGxStyleUsedAttribs used;
    // Reads the bits through the same table StyleToXFormat writes them with, so an attribute added
    // to the table works both ways.
    for (const auto &[attrib, bit] : VnUsedAttribBits)
        if (AXF.UsedAttribData() & bit)
            used += TGxStyleUsedAttribs{attrib};
    return used;
}

// A text as the grid keeps line breaks: every lone line feed becomes CR LF.
QString VnGridLineBreaks(const QString &AText)
{
    QString text;
    // Room for the original length; the text grows past it by one character for each CR inserted.
    text.reserve(AText.size());
    for (qsizetype i = 0; i < AText.size(); ++i) {
        // Looks back in the source text, so an existing CR LF stays as it is. "a LF LF b" becomes
        // "a CR LF CR LF b".
        if (AText[i] == u'\n' && (i == 0 || AText[i - 1] != u'\r'))
            text += u'\r';
        text += AText[i];
    }
    return text;
}

// A formula's cached result as its type says: none for an error, or for a
// value of another type.
std::optional<TXlsVariant> VnCachedResult(TExcelCellValueType AType, const TXlsVariant &AValue)
{
    // evtError appears in no branch and therefore gives no result. A blank matches whatever value
    // comes with it.
    const bool matches = (AType == TExcelCellValueType::evtBlank)
                         || (AType == TExcelCellValueType::evtNumber && std::holds_alternative<double>(AValue))
                         || (AType == TExcelCellValueType::evtString && std::holds_alternative<QString>(AValue))
                         || (AType == TExcelCellValueType::evtBoolean && std::holds_alternative<bool>(AValue));
    if (!matches)
        return std::nullopt;
    // For a blank the value that came along is dropped, and the visitors below see std::monostate.
    return AType == TExcelCellValueType::evtBlank ? TXlsVariant() : AValue;
}

// Joins several lambdas into one callable for std::visit, where overload resolution picks the
// lambda for the type held.
template <class... F>
struct TVnOverloads : F...
{
    using F::operator()...;
};
template <class... F>
TVnOverloads(F...) -> TVnOverloads<F...>;

// Stored with the formula, without calculating; a blank result is an empty text.
void VnStoreFormulaResult(TGxCell &ACell, TExcelCellValueType AType, const TXlsVariant &AValue)
{
    // Without a usable result nothing is stored. std::monostate goes to its own lambda rather than
    // the generic one, because a non-template overload wins over an equally good template.
    if (const std::optional<TXlsVariant> result = VnCachedResult(AType, AValue))
        std::visit(TVnOverloads{[&](std::monostate) { ACell.SetFourmulaValue(QString()); },
                                [&](const auto &AResult) { ACell.SetFourmulaValue(AResult); }},
                   *result);
}

// A formula on a circular chain keeps its cached result as a plain value:
// the grid calculates no circular references.
void VnStoreConstant(TGxCell &ACell, TExcelCellValueType AType, const TXlsVariant &AValue)
{
    // Clearing comes first, so an error or a result of the wrong type leaves the cell without a
    // value. A blank does too, unlike in VnStoreFormulaResult, where it is stored as an empty
    // text.
    ACell.Clear();
    if (const std::optional<TXlsVariant> result = VnCachedResult(AType, AValue))
        std::visit(TVnOverloads{[](std::monostate) {}, [&](double ANumber) { ACell.SetAsFloat(ANumber); },
                                [&](bool ABoolean) { ACell.SetAsBoolean(ABoolean); },
                                [&](const QString &AText) { ACell.SetAsString(AText); }},
                   *result);
}

// An area grown to hold another; an empty one takes the other as it is.
void VnJoin(int &AFirst, int &ALast, int AOtherFirst, int AOtherLast)
{
    // An area is empty when its last index is below its first, such as 0 to -1. Joining 2 to 5
    // with 7 to 7 gives 2 to 7, the gap included.
    if (AOtherLast < AOtherFirst)
        return;
    if (ALast < AFirst) {
        AFirst = AOtherFirst;
        ALast = AOtherLast;
        return;
    }
    AFirst = std::min(AFirst, AOtherFirst);
    ALast = std::max(ALast, AOtherLast);
}

// -1 stands for the grid's fixed column (row) count.
QPoint VnDestination(const TGxCustomGrid &AGrid, int ADestCol, int ADestRow)
{
    // Any negative value is read that way, separately for the column and the row.
    return QPoint(ADestCol < 0 ? AGrid.FixedColCount() : ADestCol, ADestRow < 0 ? AGrid.FixedRowCount() : ADestRow);
}

void VnGrowGrid(TGxCustomGrid &AGrid, int ALastCol, int ALastRow)
{
    // Only ever grows: the arguments are last indices, so 9 asks for 10 columns, and -1 from an
    // empty area asks for 0 and changes nothing.
    AGrid.SetColCount(std::max(AGrid.ColCount(), ALastCol + 1));
    AGrid.SetRowCount(std::max(AGrid.RowCount(), ALastRow + 1));
}

} // namespace

TWorkSheet &TVornGridExcelHelper::Sheet(int AIndex) const
{
    // The public readers go through this before touching a grid, so a bad index throws with the
    // grid unchanged.
    if (AIndex < 0 || AIndex >= FWorkBook->XlsWorkbook().SheetCount())
        throw EListError(AIndex);
    return FWorkBook->XlsWorkbook().Sheets(AIndex);
}

// DIMENSIONS, cut to what a sheet holds, else the ROW records, joined with
// where the cells really are: a wrong size neither allocates much nor hides
// a cell.
TVornGridExcelHelper::TUsedArea TVornGridExcelHelper::UsedArea(const TWorkSheet &ASheet)
{
    TUsedArea area;
    if (const TDimensionsRecord *dims = ASheet.Dimensions(); dims && dims->HasBIFF8Layout()) {
        // DIMENSIONS stores the row and column after the last, so the ends are cut to one past the
        // maximum and then lowered by one: 10 becomes 9, and 0 becomes -1, an empty area. Cutting
        // before the cast to int keeps large 32-bit values from turning negative.
        area.FirstRow = int(std::min<std::uint32_t>(dims->FirstRow(), XlsMaxRow));
        area.LastRow = int(std::min<std::uint32_t>(dims->LastRow(), XlsMaxRow + 1)) - 1;
        area.FirstCol = std::min<int>(dims->FirstCol(), XlsMaxCol);
        area.LastCol = std::min<int>(dims->LastCol(), XlsMaxCol + 1) - 1;
    } else if (!ASheet.Cells().Rows().Rows().empty()) {
        const TXlsIndexInfo info = ASheet.Cells().Rows().CalcIndexInfo();
        // The ends from CalcIndexInfo are lowered by one in the same way.
        area = {info.FirstUsedRow, info.LastUsedRow - 1, info.FirstUsedCol, std::min(info.LastUsedCol, XlsMaxCol + 1) - 1};
    }
    const auto &cellRows = ASheet.Cells().CellRows();
    for (const auto &[row, cells] : cellRows)
        if (!cells.Cells().empty()) {
            VnJoin(area.FirstRow, area.LastRow, row, row);
            // Relies on a row's cells being ordered by column, so the first and last entries give
            // its extent. If the record claims rows 0 to 4 and a cell stands in row 9, the area
            // becomes 0 to 9.
            VnJoin(area.FirstCol, area.LastCol, cells.Cells().begin()->first, cells.Cells().rbegin()->first);
        }
    return area;
}

void TVornGridExcelHelper::GrowCaches()
{
    const VnXlsClasses::TWorkbookGlobals &globals = FWorkBook->XlsWorkbook().Globals();
    // Sizes only go up and entries already built are kept, so an XF or font index has to go on
    // naming the same record between reads. Called before any cell is read, since an index beyond
    // the cache is converted afresh each time.
    FGridStyleMaps.resize(std::max<std::size_t>(FGridStyleMaps.size(), std::size_t(globals.XFs().Count())));
    FGridFontMaps.resize(std::max<std::size_t>(FGridFontMaps.size(), std::size_t(globals.Fonts().Count())));
}

// The first application of an XF builds the style; later ones copy it.
void TVornGridExcelHelper::ApplyXFToStyle(int AXF, TGxGridStyle &AStyle)
{
    const bool cached = AXF >= 0 && std::size_t(AXF) < FGridStyleMaps.size();
    if (cached && FGridStyleMaps[std::size_t(AXF)]) {
        // Replaces the whole style, unlike ApplyXFRecord, which sets its properties one by one.
        AStyle.Assign(*FGridStyleMaps[std::size_t(AXF)]);
        return;
    }
    // An index without a record leaves the style as it was.
    if (const auto *xf = static_cast<const TXFRecord *>(FWorkBook->XlsWorkbook().Globals().XFs().Items(AXF)))
        ApplyXFRecord(*xf, AStyle);
    if (cached)
        FGridStyleMaps[std::size_t(AXF)] = std::make_unique<TGxGridStyle>(AStyle);
}

void TVornGridExcelHelper::ApplyXFRecord(const TXFRecord &AXF, TGxGridStyle &AStyle)
{
    // The pattern's foreground colour, which is the one a solid fill shows in an XLS file.
    const std::uint8_t fill = AXF.FgColorIndex();
    AStyle.SetBgColor(fill == VnSystemColorIndex  ? clNone
                      : fill == VnWindowColorIndex ? clWindow
                                                   : FWorkBook->XlsWorkbook().Globals().Palette().GetColor(fill));
    const TFormatList &formats = FWorkBook->XlsWorkbook().Globals().Formats();
    // The short date stays an index only while the workbook has no record of its own for it. A
    // workbook that defines it, like any other format, hands over its string.
    if (AXF.FormatIndex() == GxShortDateFormatIndex && !formats.HasFormatRecord(GxShortDateFormatIndex))
        AStyle.SetFormatIndex(GxShortDateFormatIndex);
    else
        AStyle.SetFormatString(formats.FormatStringOf(AXF.FormatIndex()));
    ApplyXFBorders(AXF, AStyle);
    // Font index 4 is never used in XLS files, so higher indices stand one place earlier in the
    // list: 5 is position 4, while 3 stays 3. ApplyFont takes the position.
    ApplyFont(AXF.FontIndex() > 4 ? AXF.FontIndex() - 1 : AXF.FontIndex(), AStyle);
    AStyle.SetHorzAlign(VnHorzAlign(AXF.HorzAlign()));
    AStyle.SetVertAlign(VnVertAlign(AXF.VertAlign()));
    // Options are added to those the style already has; none is taken away.
    AStyle.SetOptions(AStyle.Options() + VnXFOptions(AXF));
    AStyle.SetUseAttributes(VnUsedAttribs(AXF));
}

// The four edges, and the diagonals the XF draws.
void TVornGridExcelHelper::ApplyXFBorders(const TXFRecord &AXF, TGxGridStyle &AStyle)
{
    TPaletteRecord &palette = FWorkBook->XlsWorkbook().Globals().Palette();
    const auto lineColor = [&](std::uint8_t AIndex) {
        return AIndex == VnSystemColorIndex ? clWindowText : palette.GetColor(AIndex);
    };
    // The side is cast from one enumeration to the other, so both must number the edges and
    // diagonals alike.
    for (int side = xbsLeft; side <= xbsBottom; ++side)
        AStyle.SetBorder(TGxGridBorderSide(side), VnLineStyle(AXF.GetBorderStyle(TXlsBorderSide(side))),
                         lineColor(AXF.GetBorderColorIndex(TXlsBorderSide(side))));
    // A diagonal the XF does not draw is set to no line explicitly, so one already in the style
    // does not remain.
    const auto diagonal = [&](TXlsBorderSide ASide, bool AHas) {
        AStyle.SetBorder(TGxGridBorderSide(ASide), AHas ? VnLineStyle(AXF.GetBorderStyle(ASide)) : gbsNone,
                         AHas ? lineColor(AXF.GetBorderColorIndex(ASide)) : 0);
    };
    diagonal(xbsDiagonalDown, AXF.HasDiagonalDownBorder());
    diagonal(xbsDiagonalUp, AXF.HasDiagonalUpBorder());
}

void TVornGridExcelHelper::ApplyFont(int APosition, TGxGridStyle &AStyle)
{
    const bool cached = APosition >= 0 && std::size_t(APosition) < FGridFontMaps.size();
    if (cached && FGridFontMaps[std::size_t(APosition)]) {
        // The cache keeps a whole style for each font, but only its font is read back.
        AStyle.Font().Assign(FGridFontMaps[std::size_t(APosition)]->Font());
        return;
    }
    const TFontRecord *font = FWorkBook->XlsWorkbook().Globals().Fonts().Font(APosition);
    // Without a font record the style keeps the font it had.
    if (!font)
        return;
    TGxFont &target = AStyle.Font();
    target.SetName(font->Name());
    target.SetCharset(font->Charset());
    target.SetColor(FWorkBook->XlsWorkbook().Globals().Palette().GetColor(font->ColorIndex()));
    // The record holds twips, twentieths of a point, so 200 is a 10-point font. A negative height
    // follows the Windows convention of measuring the characters without the internal leading.
    target.SetHeight(-VnTwipsToPixels(font->Height()));
    TFontStyles style;
    if (font->Style() & xfsBold)
        style += TFontStyles{fsBold};
    if (font->Style() & xfsItalic)
        style += TFontStyles{fsItalic};
    if (font->Style() & xfsStrikeOut)
        style += TFontStyles{fsStrikeOut};
    // Each kind of underline other than none becomes the one the grid's font style has.
    if (font->Underline() != TXlsUnderline::xu_None)
        style += TFontStyles{fsUnderline};
    target.SetStyle(style);
    if (cached)
        FGridFontMaps[std::size_t(APosition)] = std::make_unique<TGxGridStyle>(AStyle);
}

// Formulas are collected: into the fix-up when one runs, else into
// APending, which the caller assigns once the sheet's cells are read.
void TVornGridExcelHelper::ReadCell(TGxCell &ACell, const TCellRecord &ARecord, const TWorkSheet &ASheet,
                                    std::vector<TVnFormulaFixupItem> &APending)
{
    ApplyXFToStyle(ARecord.XF(), ACell.GetStyle());
    if (const auto *formula = dynamic_cast<const TFormulaRecord *>(&ARecord)) {
        // The item names its cell by grid, column and row, and the cell is looked up again when
        // the formula is assigned, so the grid must live until then. The source position is the
        // formula's place in the sheet plus the fixed counts, not the paste offset: with one fixed
        // column, sheet column 2 gives 3 wherever the cell lands.
        TGxCustomGrid &grid = ACell.Grid();
        (FFormulaFixup ? *FFormulaFixup : APending)
            .push_back({&grid, ACell.GetCol(), ACell.GetRow(), ASheet.FormulaText(*formula),
                        formula->Col() + grid.FixedColCount(), formula->Row() + grid.FixedRowCount(),
                        formula->FormulaValue(), formula->ValueType()});
        return;
    }
    switch (ARecord.ValueType()) {
    case TExcelCellValueType::evtBlank: ACell.SetText(QString()); break;
    case TExcelCellValueType::evtNumber: ACell.SetAsFloat(ARecord.AsNumber()); break;
    case TExcelCellValueType::evtString: ACell.SetAsString(VnGridLineBreaks(ARecord.AsString())); break;
    case TExcelCellValueType::evtBoolean: ACell.SetAsBoolean(ARecord.AsBoolean()); break;
    // An error cell gets its style but no value.
    case TExcelCellValueType::evtError: break;
    }
}

void TVornGridExcelHelper::EndFormulaFixup()
{
    // The list is moved out first, so the fix-up is already over while the formulas are assigned.
    // Without a running fix-up this does nothing.
    if (const std::unique_ptr<std::vector<TVnFormulaFixupItem>> items = std::move(FFormulaFixup))
        AssignFormulas(*items);
}

// In the order read; then the formulas that read themselves through a chain
// of references are left with their cached results.
void TVornGridExcelHelper::AssignFormulas(const std::vector<TVnFormulaFixupItem> &AItems)
{
    std::vector<std::pair<TGxCell *, const TVnFormulaFixupItem *>> assigned;
    for (const TVnFormulaFixupItem &item : AItems) {
        TGxCell *cell = nullptr;
        // Items without a grid, and those whose cell no longer exists, are passed over.
        if (!item.Grid || !item.Grid->SeekCell(item.Col, item.Row, cell))
            continue;
        cell->AssignFormula(item.FormulaStr, item.SourceCol, item.SourceRow, false);
        VnStoreFormulaResult(*cell, item.ValueType, item.FormulaValue);
        assigned.emplace_back(cell, &item);
    }
    std::vector<const TGxValue *> values;
    for (const auto &[cell, item] : assigned)
        values.push_back(cell);
    // Asked only after the loop above, since a circle can close through a formula assigned later:
    // with A1 reading B1 and B1 reading A1, there is no circle until both are in place.
    const std::vector<const TGxValue *> circular = TGxValue::CircularValues(values);
    const std::unordered_set<const TGxValue *> onChain(circular.begin(), circular.end());
    for (const auto &[cell, item] : assigned)
        if (onChain.contains(cell))
            VnStoreConstant(*cell, item->ValueType, item->FormulaValue);
}

void TVornGridExcelHelper::ReadSizes(TGxCustomGrid &AGrid, const TWorkSheet &ASheet, int AColOffset, int ARowOffset)
{
    for (const auto &[index, record] : ASheet.Cells().Rows().Rows()) {
        const int row = ARowOffset + index;
        // A stored height of 0 leaves the row's height and its custom-height option alone.
        if (record->Height() != 0) {
            AGrid.SetRowHeights(row, VnTwipsToPixels(record->Height()));
            AGrid.GetRowObject(row).SetOption(roCustomHeight, !record->IsAutoHeight());
        }
        // Sets visibility both ways, while the column loop below only hides.
        AGrid.SetRowVisible(row, !record->IsHidden());
        ApplyXFToStyle(record->XF(), AGrid.GetRowObject(row).Style());
    }
    const TColInfoList &columns = ASheet.Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        const TColInfo &info = columns.Items(i);
        const int col = AColOffset + info.Col;
        AGrid.SetColWidths(col, info.Width);
        if (info.IsHide())
            AGrid.SetColVisible(col, false);
        ApplyXFToStyle(info.XF, AGrid.GetColumns(col).Style());
    }
}

std::vector<TGxCell *> TVornGridExcelHelper::ReadCells(TGxCustomGrid &AGrid, const TWorkSheet &ASheet,
                                                       int AColOffset, int ARowOffset)
{
    std::vector<TGxCell *> read;
    // Stays empty while a fix-up runs, as ReadCell then collects there; the formulas wait for
    // EndFormulaFixup.
    std::vector<TVnFormulaFixupItem> formulas;
    for (const auto &[row, cells] : ASheet.Cells().CellRows())
        for (const auto &[col, record] : cells.Cells()) {
            // The address is kept in the result, so a cell must not move while later ones are
            // created.
            TGxCell &cell = AGrid.GetCells(AColOffset + col, ARowOffset + row);
            ReadCell(cell, *record, ASheet, formulas);
            read.push_back(&cell);
        }
    // Left until the whole sheet is read, because a formula may refer to cells that come after it.
    AssignFormulas(formulas);
    return read;
}

// Regions outside the grid's rows and columns are cut to them.
void TVornGridExcelHelper::ReadMerges(TGxCustomGrid &AGrid, const TWorkSheet &ASheet, int AColOffset, int ARowOffset)
{
    // Taken from the present column and row counts, so the grid must have been grown before this
    // runs.
    const QRect gridRange(0, 0, AGrid.ColCount(), AGrid.RowCount());
    const TMergedRangeList &merged = ASheet.MergedCells();
    for (int i = 0; i < merged.Count(); ++i) {
        const TCellRange &range = merged.Items(i);
        // A range whose end lies before its start is dropped.
        if (range.LastRow < range.FirstRow || range.LastCol < range.FirstCol)
            continue;
        // Built from two corner points, both inclusive: columns 1 to 3 make a width of 3.
        const QRect region = QRect(QPoint(AColOffset + range.FirstCol, ARowOffset + range.FirstRow),
                                   QPoint(AColOffset + range.LastCol, ARowOffset + range.LastRow))
                                 .intersected(gridRange);
        if (!region.isEmpty())
            AGrid.Merge(region);
    }
}

void TVornGridExcelHelper::ReadView(TGxCustomGrid &AGrid, const TWorkSheet &ASheet, int AColOffset, int ARowOffset)
{
    const TWindow2Record *window = ASheet.Window2();
    if (!window)
        return;
    AGrid.SetDontShowZero(!window->ShowZeroValue());
    const TPaneRecord *pane = ASheet.Pane();
    // Only a frozen pane counts its split in rows and columns; otherwise the XLS format gives a
    // distance, which would make no sense as a lock count.
    if (!window->PanesAreFrozen() || !pane)
        return;
    // VSplit counts columns and HSplit rows. With an offset of 1, two frozen columns lock the grid
    // at 3, so the grid's own leading column is locked too.
    AGrid.SetViewLockCol(AColOffset + pane->VSplit());
    AGrid.SetViewLockRow(ARowOffset + pane->HSplit());
    if (AColOffset + pane->FirstCol() < AGrid.ColCount())
        AGrid.SetLeftCol(AColOffset + pane->FirstCol());
    AGrid.SetTopRow(ARowOffset + pane->FirstRow());
}

void TVornGridExcelHelper::ReadSheetToGrid(TGxCustomGrid &AGrid, int ASheetIndex, int ADestRow, int ADestCol)
{
    const TWorkSheet &sheet = Sheet(ASheetIndex);
    // Sheet cell (0, 0) lands on the destination here, so empty leading rows and columns are kept.
    // Note the order of the parameters: row first in this method, column first in VnDestination.
    const QPoint offset = VnDestination(AGrid, ADestCol, ADestRow);
    GrowCaches();
    const TUsedArea area = UsedArea(sheet);
    {
        // The bracket ends with the block, so the protection below is set only after loading is
        // over.
        TGxGridReadBracket bracket(AGrid);
        VnGrowGrid(AGrid, offset.x() + area.LastCol, offset.y() + area.LastRow);
        // Comes before ReadSizes, which then sets the widths the sheet gives for single columns.
        AGrid.SetDefaultColWidth(FWorkBook->Sheets().Items(ASheetIndex).DefaultColWidth());
        ReadSizes(AGrid, sheet, offset.x(), offset.y());
        ReadCells(AGrid, sheet, offset.x(), offset.y());
        ReadMerges(AGrid, sheet, offset.x(), offset.y());
        ReadView(AGrid, sheet, offset.x(), offset.y());
    }
    AGrid.SetIsProtected(sheet.Protection());
}

// The used area's first cell lands on the destination.
void TVornGridExcelHelper::ImportSheetToGrid(TGxCustomGrid &AGrid, int ASheetIndex, int ADestRow, int ADestCol)
{
    const TWorkSheet &sheet = Sheet(ASheetIndex);
    const QPoint dest = VnDestination(AGrid, ADestCol, ADestRow);
    GrowCaches();
    const TUsedArea area = UsedArea(sheet);
    // A sheet with nothing in it leaves the grid and its selection untouched.
    if (area.LastRow < area.FirstRow || area.LastCol < area.FirstCol)
        return;
    // May be negative. With the used area starting at column 3, row 2 and a destination of (1, 1),
    // the offset is (-2, -1), and a last used column of 5 ends up at 3.
    const QPoint offset = dest - QPoint(area.FirstCol, area.FirstRow);
    const QRect pasted(dest, offset + QPoint(area.LastCol, area.LastRow));
    std::vector<TGxCell *> read;
    {
        TGxGridReadBracket bracket(AGrid);
        VnGrowGrid(AGrid, pasted.right(), pasted.bottom());
        // Only cells and merged regions are pasted; row and column sizes and the frozen view stay
        // those of the grid.
        read = ReadCells(AGrid, sheet, offset.x(), offset.y());
        ReadMerges(AGrid, sheet, offset.x(), offset.y());
    }
    // Runs after the bracket has closed and the cells are filled, so whatever reacts to a change
    // finds the complete paste.
    for (TGxCell *cell : read)
        cell->ValueChanged();
    AGrid.Selection().Select(pasted, true);
    AGrid.DoAfterPaste(pasted);
}

void TVornGridExcelHelper::ReadSheetByName(TGxCustomGrid &AGrid, const QString &ASheetName)
{
    // An unknown name leaves the grid as it is. The -1 values place the sheet after the grid's
    // fixed rows and columns.
    if (const int index = IndexOfSheet(ASheetName); index >= 0)
        ReadSheetToGrid(AGrid, index, -1, -1);
}

bool TVornGridExcelHelper::GetFrozenPanes(int ASheetIndex, int &ARowIndex, int &AColIndex)
{
    const TWorkSheet &sheet = Sheet(ASheetIndex);
    const TWindow2Record *window = sheet.Window2();
    if (!window || !window->PanesAreFrozen() || !sheet.Pane()) {
        // Both indices are set on this path as well, so the caller never reads stale values after
        // false.
        ARowIndex = AColIndex = -1;
        return false;
    }
    // Counts within the sheet, with no grid offset added, unlike the locks ReadView sets.
    ARowIndex = sheet.Pane()->HSplit();
    AColIndex = sheet.Pane()->VSplit();
    return true;
}
