/*
 * Converts between the bridge's TXlsBook model and the BIFF8 workbook behind the sheet views, one
 * function for each direction. Writing resets the workbook, then turns each model sheet into
 * cells, merges and sizes, making an XF the first time a format is met and remembering its index.
 * Reading walks the records of each sheet and passes their XF indexes to a single TFormatReader,
 * which fills the book's format list along the way. Both directions therefore keep a map between
 * the two index spaces that is valid for one conversion only.
 */
#include "OrviXlsBookAdapter.h"

#include "GxFont.h"
#include "VnWorkbook.h"
#include "XlsBook.h"
#include "XlsCellRecords.h"
#include "XlsFormatRecords.h"
#include "XlsRecordLists.h"
#include "XlsWorkbook.h"

#include <cmath>
#include <functional>
#include <map>

namespace OrviXlsBookAdapter {

// The model keeps colours as 0xRRGGBB, the workbook as 0x00BBGGRR.
std::uint32_t SwapRedBlue(std::uint32_t AColor)
{
    // The exchange is its own inverse, so reading and writing share it: 0x112233 becomes 0x332211
    // and back again. Anything above the low 24 bits is dropped.
    return ((AColor & 0xFF) << 16) | (AColor & 0xFF00) | ((AColor >> 16) & 0xFF);
}

// Palette entries that mean "automatic" rather than a colour.
bool IsAutomaticColor(int AIndex)
{
    return AIndex == 64 || AIndex == 65 || AIndex == 0x7FFF;
}

// The number format is stored by index into ANumberFormats, so that list must belong to the
// workbook that will receive the XF.
TVnXFormat XFormatOf(const plat::TXlsFormat &AFormat, VnXlsClasses::TFormatList &ANumberFormats)
{
    // Both tables are indexed by the model's enum values and must stay in that order. The last
    // entry of each repeats an earlier one, so two model alignments come out alike.
    static const TVnHorzAlign horz[] = {ehaGeneral, ehaLeft,    ehaCenter, ehaRight, ehaFill,
                                        ehaJustify, ehaCenterAcrossSelection, ehaLeft};
    static const TVnVertAlign vert[] = {evaTop, evaCenter, evaBottom, evaJustify, evaCenter};
    TVnXFormat xf;
    TGxFont &font = xf.Font();
    font.SetName(AFormat.FontName);
    // Sizes are whole numbers here, and lround takes halves away from zero: 10.5 becomes 11.
    font.SetSize(int(std::lround(AFormat.FontSize)));
    TFontStyles style;
    if (AFormat.Bold)
        style += {fsBold};
    if (AFormat.Italic)
        style += {fsItalic};
    if (AFormat.Underline)
        style += {fsUnderline};
    if (AFormat.StrikeOut)
        style += {fsStrikeOut};
    font.SetStyle(style);
    if (AFormat.FontColor != plat::TXlsFormat::NoColor)
        font.SetColor(TColor(SwapRedBlue(AFormat.FontColor)));
    if (AFormat.FillColor != plat::TXlsFormat::NoColor)
        xf.Color = TColor(SwapRedBlue(AFormat.FillColor));
    xf.HorzAlign = horz[std::size_t(AFormat.HorzAlign)];
    xf.VertAlign = vert[std::size_t(AFormat.VertAlign)];
    xf.WrapText = AFormat.WrapText;
    xf.ShrinkToFit = AFormat.ShrinkToFit;
    // The line style is set even when it is zero, but a colour only when the model has one;
    // otherwise the XF keeps its initial colour.
    const auto setSide = [&](int ASide, std::uint8_t AStyle, std::uint32_t AColor) {
        xf.BorderStyle[std::size_t(ASide)] = AStyle;
        if (AColor != plat::TXlsFormat::NoColor)
            xf.BorderColor[std::size_t(ASide)] = TColor(SwapRedBlue(AColor));
    };
    // The side number indexes the arrays of the model and of the XF alike, so both must order
    // their four sides as the xbs constants do.
    for (int side = xbsLeft; side <= xbsBottom; ++side)
        setSide(side, AFormat.BorderStyle[std::size_t(side)], AFormat.BorderColor[std::size_t(side)]);
    const int diagonal = int(AFormat.Diagonal); // None, Down, Up, Both
    // The enum value serves as two bits, 1 for down and 2 for up; Both is 3 and passes both tests,
    // giving the two diagonals the same style and colour.
    if (diagonal & 1)
        setSide(xbsDiagonalDown, AFormat.DiagonalStyle, AFormat.DiagonalColor);
    if (diagonal & 2)
        setSide(xbsDiagonalUp, AFormat.DiagonalStyle, AFormat.DiagonalColor);
    xf.FormatIndex = ANumberFormats.AddFormatStr(AFormat.NumberFormat);
    return xf;
}

// The model's format of a cell format (XF) of the workbook.
class TFormatReader
{
public:
    // Only references are kept, so the workbook and the book must outlive the reader.
    TFormatReader(VnXlsClasses::TWorkbook &AWorkbook, plat::TXlsBook &ABook) : FWorkbook(AWorkbook), FBook(ABook) {}

    // Each XF is read once and its book index remembered. An index outside the workbook's XF list
    // gives format 0, and that answer is remembered too.
    int FormatOf(int AXF)
    {
        const auto found = FRead.find(AXF);
        if (found != FRead.end())
            return found->second;
        const int format = AXF >= 0 && AXF < FWorkbook.Globals().XFs().Count() ? FBook.AddFormat(Read(AXF)) : 0;
        FRead[AXF] = format;
        return format;
    }

private:
    std::uint32_t Color(int AIndex)
    {
        return IsAutomaticColor(AIndex) ? plat::TXlsFormat::NoColor
                                        : SwapRedBlue(FWorkbook.Globals().Palette().GetColor(AIndex));
    }

    void ReadFont(int AFontIndex, plat::TXlsFormat &AFormat)
    {
        const int position = AFontIndex > 4 ? AFontIndex - 1 : AFontIndex; // BIFF has no font 4
        // A font index past the list leaves the model's default font fields in place.
        if (position >= FWorkbook.Globals().Fonts().Count())
            return;
        const TFontRecord &font = *FWorkbook.Globals().Fonts().Font(position);
        AFormat.FontName = font.Name();
        // BIFF keeps heights in twentieths of a point; dividing by 20.0 keeps the fraction, so 210
        // gives 10.5.
        AFormat.FontSize = font.Height() / 20.0;
        AFormat.Bold = font.Style() & xfsBold;
        AFormat.Italic = font.Style() & xfsItalic;
        AFormat.StrikeOut = font.Style() & xfsStrikeOut;
        AFormat.Underline = font.Underline() != TXlsUnderline::xu_None;
        AFormat.FontColor = Color(font.ColorIndex());
    }

    // A format index without a FORMAT record names a built-in format, whose
    // id the model keeps; BIFF's own list lacks the Chinese ones.
    void ReadNumberFormat(int AIndex, plat::TXlsFormat &AFormat) const
    {
        QString numberFormat = FWorkbook.Globals().Formats().FormatStringOf(AIndex);
        constexpr int firstCustomFormat = 164;
        // A FORMAT record wins even for an index below 164; the id is kept only when the workbook
        // does not define the index itself.
        if (AIndex < firstCustomFormat && !FWorkbook.Globals().Formats().HasFormatRecord(AIndex)) {
            AFormat.NumFmtId = AIndex;
            if (numberFormat.isEmpty())
                numberFormat = plat::XlsBuiltInNumberFormat(AIndex);
        }
        // The model writes the general format as an empty string, whatever the case of its name in
        // the workbook.
        AFormat.NumberFormat =
            numberFormat.compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0 ? QString() : numberFormat;
    }

    plat::TXlsFormat Read(int AXF)
    {
        const auto &xf = *static_cast<const TXFRecord *>(FWorkbook.Globals().XFs().Items(AXF));
        plat::TXlsFormat format;
        ReadFont(xf.FontIndex(), format);
        ReadNumberFormat(xf.FormatIndex(), format);
        // Whatever the pattern is, the model gets only its foreground colour as a fill; pattern 0
        // means no fill.
        if (xf.Pattern() != 0)
            format.FillColor = Color(xf.FgColorIndex());
        // The limits keep the casts within the enums: higher values become CenterAcross and
        // Justify.
        format.HorzAlign = plat::TXlsHorzAlign(std::min<int>(xf.HorzAlign(), int(plat::TXlsHorzAlign::CenterAcross)));
        format.VertAlign = plat::TXlsVertAlign(std::min<int>(xf.VertAlign(), int(plat::TXlsVertAlign::Justify)));
        TXFMisc misc;
        xf.ReadMisc(misc);
        format.WrapText = misc.WrapText;
        format.ShrinkToFit = misc.ShrinkToFit;
        for (int side = xbsLeft; side <= xbsBottom; ++side) {
            format.BorderStyle[std::size_t(side)] = xf.GetBorderStyle(TXlsBorderSide(side));
            // A side without a line keeps the model's default colour, so a leftover colour index
            // does not make two formats differ.
            if (format.BorderStyle[std::size_t(side)])
                format.BorderColor[std::size_t(side)] = Color(xf.GetBorderColorIndex(TXlsBorderSide(side)));
        }
        // The same bits as XFormatOf tests: down gives 1, up 2, both 3.
        const int diagonal = (xf.HasDiagonalDownBorder() ? 1 : 0) | (xf.HasDiagonalUpBorder() ? 2 : 0);
        const std::uint8_t diagonalStyle = xf.GetBorderStyle(xbsDiagonalDown);
        // The model has one style and colour for both diagonals, and a direction flag without a
        // line style counts as no diagonal.
        if (diagonal && diagonalStyle) {
            format.Diagonal = plat::TXlsDiagonal(diagonal);
            format.DiagonalStyle = diagonalStyle;
            format.DiagonalColor = Color(xf.GetBorderColorIndex(xbsDiagonalDown));
        }
        return format;
    }

    VnXlsClasses::TWorkbook &FWorkbook;
    plat::TXlsBook &FBook;
    std::map<int, int> FRead;
};

// Formula kinds share the branch of their plain kind, so the cached value is what gets written.
// The sheet's calls take the column before the row, the reverse of the parameters here.
void WriteCell(TVnWorksheet &ASheet, int ARow, int ACol, const plat::TXlsCell &ACell, int AXF)
{
    switch (ACell.Kind) {
    case plat::TXlsCellKind::Bool:
    case plat::TXlsCellKind::FormulaBool:
        ASheet.AddCell(ACol, ARow, ACell.Bool, AXF);
        break;
    case plat::TXlsCellKind::Float:
    case plat::TXlsCellKind::FormulaFloat:
        ASheet.AddCell(ACol, ARow, ACell.Value, AXF);
        break;
    case plat::TXlsCellKind::Blank:
        ASheet.AddCell(ACol, ARow, QString(), AXF);
        break;
    case plat::TXlsCellKind::Error:
    case plat::TXlsCellKind::FormulaError:
        ASheet.AddErrorCell(ACol, ARow, ACell.Text, AXF);
        break;
    default:
        ASheet.AddCell(ACol, ARow, ACell.Text, AXF);
    }
}

void WriteSheet(const plat::TXlsSheet &AModel, const QString &AName, TVnWorksheet &ASheet,
                const std::function<int(int)> &AXFOf)
{
    ASheet.SetSheetName(AName);
    for (const auto &[position, cell] : AModel.Cells)
        WriteCell(ASheet, position.first, position.second, cell, AXFOf(cell.Format));
    // The model's ranges list rows first, MergeCell wants columns first.
    for (const plat::TXlsRange &range : AModel.Merges)
        ASheet.MergeCell(range.FirstCol, range.FirstRow, range.LastCol, range.LastRow);
    for (const auto &[col, width] : AModel.ColWidths)
        ASheet.AddColInfo(col).Width = width;
    for (const auto &[row, height] : AModel.RowHeights)
        ASheet.AddRowInfo(row, height, AXFOf(0), false, !AModel.HiddenRows.count(row));
}

// Leaves the cell's Format alone, since that needs the reader kept by the caller.
plat::TXlsCell ReadCell(const TCellRecord &ARecord)
{
    plat::TXlsCell cell;
    switch (ARecord.ValueType()) {
    case TExcelCellValueType::evtBlank:
        break;
    case TExcelCellValueType::evtNumber:
        cell.Kind = plat::TXlsCellKind::Float;
        cell.Value = ARecord.AsNumber();
        break;
    case TExcelCellValueType::evtString:
        cell.Kind = plat::TXlsCellKind::String;
        cell.Text = ARecord.AsString();
        break;
    case TExcelCellValueType::evtBoolean:
        cell.Kind = plat::TXlsCellKind::Bool;
        cell.Bool = ARecord.AsBoolean();
        break;
    case TExcelCellValueType::evtError:
        cell.Kind = plat::TXlsCellKind::Error;
        cell.Text = ARecord.AsString();
        break;
    }
    if (const auto *formula = dynamic_cast<const TFormulaRecord *>(&ARecord)) {
        static const plat::TXlsCellKind formulaKinds[] = {
            plat::TXlsCellKind::FormulaFloat, plat::TXlsCellKind::FormulaBool, plat::TXlsCellKind::FormulaError,
            plat::TXlsCellKind::FormulaFloat, plat::TXlsCellKind::FormulaString};
        // The kind read above picks its formula counterpart, so the table must follow the order of
        // the plain kinds: Bool becomes FormulaBool. The cached value already stored in the cell
        // stays.
        cell.Kind = formulaKinds[int(cell.Kind)];
        cell.Formula = formula->GetFormulaStr({});
    }
    return cell;
}

} // namespace OrviXlsBookAdapter

void XlsBookToVnWorkbook(const plat::TXlsBook &ABook, TVnWorkbook &AWorkbook)
{
    AWorkbook.InitWorkbook();
    std::map<int, int> xfs; // the book's format index → XF index
    // An index outside the book's list is folded to 0 before the lookup, so the book needs at
    // least one format, and all such cells share one XF.
    const auto xfOf = [&](int AFormat) {
        if (AFormat < 0 || AFormat >= int(ABook.Formats.size()))
            AFormat = 0;
        const auto found = xfs.find(AFormat);
        if (found != xfs.end())
            return found->second;
        return xfs[AFormat] = AWorkbook.AddXFormat(OrviXlsBookAdapter::XFormatOf(
                   ABook.Formats[std::size_t(AFormat)], AWorkbook.XlsWorkbook().Globals().Formats()));
    };
    std::vector<QString> names;
    for (const plat::TXlsSheet &sheet : ABook.Sheets) {
        // Excel wants sheet names unique within a workbook, so the names given so far are passed
        // along.
        names.push_back(plat::TXlsBook::ExcelSheetName(sheet.Name, names));
        OrviXlsBookAdapter::WriteSheet(sheet, names.back(), AWorkbook.Sheets().AddSheet(), xfOf);
    }
}

plat::TXlsBook VnWorkbookToXlsBook(TVnWorkbook &AWorkbook)
{
    plat::TXlsBook book;
    book.Format = plat::TXlsFileFormat::Excel97;
    // Declared outside the loop so that sheets using the same XF share one entry in the book.
    OrviXlsBookAdapter::TFormatReader formats(AWorkbook.XlsWorkbook(), book);
    for (int i = 0; i < AWorkbook.Sheets().Count(); ++i) {
        const VnXlsClasses::TWorkSheet &source = AWorkbook.Sheets().Items(i).XlsSheet();
        plat::TXlsSheet &sheet = book.Sheets.emplace_back();
        sheet.Name = source.SheetName();
        for (const auto &[row, cells] : source.Cells().CellRows())
            for (const auto &[col, record] : cells.Cells()) {
                // The reference stays valid while FormatOf adds to the book, because formats and
                // cells live in separate containers.
                plat::TXlsCell &cell = sheet.Cells[{row, col}] = OrviXlsBookAdapter::ReadCell(*record);
                cell.Format = formats.FormatOf(record->XF());
            }
        for (int m = 0; m < source.MergedCells().Count(); ++m) {
            const TXlsCellRange &range = source.MergedCells().Items(m);
            sheet.Merges.push_back({range.FirstRow, range.FirstCol, range.LastRow, range.LastCol});
        }
    }
    return book;
}
