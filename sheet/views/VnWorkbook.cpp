/*
 * Turns pixels, colours and cell formats into BIFF8 records and keeps one wrapper per worksheet of
 * the record-level workbook. A new workbook has to be seeded by InitWorkbook before formats are
 * added, since the seed tables refer to fonts and XFs by position; AddXFormat then gives the XF
 * index that the cell and row methods take. Cell records pass through AddRecord, which keeps the
 * ROW records in step. A load parses into a fresh workbook, swaps it in and rebuilds the wrappers,
 * so sheet references taken before it no longer hold.
 */
#include "VnWorkbook.h"

#include "CompoundFile.h"
#include "Exception.h"
#include "GxFont.h"
#include "GxGridStyle.h"
#include "Screen.h"
#include "XlsReader.h"
#include "XlsWorkbook.h"

#include <QtCore/QBuffer>

#include <cmath>

namespace {

// InitWorkbook measures the zero digit of font 0, which has this name, as the unit of default
// column widths; another name here changes those widths.
const QString VnDefaultFontName = QStringLiteral("宋体");
constexpr std::uint16_t VnWindowTextColorIndex = 0x7FFF;
// Given to the seeded fonts and to those of AddFont alike, whatever charset the grid font has.
constexpr std::uint8_t VnChineseCharset = 134;

// The product is formed as a double, so it cannot overflow int, and lround takes halves away from
// zero. A zero divisor gives 0.
int VnRoundMulDiv(int AValue, int AMul, int ADiv)
{
    return ADiv == 0 ? 0 : int(std::lround(double(AValue) * AMul / ADiv));
}

// At 96 pixels per inch, 20 pixels give 20 * 1440 / 96 = 300 twips.
int VnPixelsToTwips(int APixels)
{
    return VnRoundMulDiv(APixels, 1440, plat::PixelsPerInch());
}

} // namespace

// At 96 pixels per inch a pixel is 15 twips, so whole pixels survive the way there and back, while
// 307 twips (20.47 pixels) round to 20.
int VnTwipsToPixels(int ATwips)
{
    return VnRoundMulDiv(ATwips, plat::PixelsPerInch(), 1440);
}

namespace {

// Both limits are the last valid indexes. Checking the int matters because the records hold 16-bit
// positions: row 65536 would be narrowed to row 0.
void VnCheckCell(int ACol, int ARow)
{
    if (ACol < 0 || ACol > VnXlsClasses::XlsMaxCol || ARow < 0 || ARow > VnXlsClasses::XlsMaxRow)
        throw EPlainError(QStringLiteral("超出Excel工作表范围(最多65536行、256列)"));
}

// A row's place in the table is its XF index, and VnDefaultStyles names XFs by it, so a row
// inserted in the middle would shift the styles onto other XFs.
struct TVnDefaultXF
{
    std::uint16_t Font;
    std::uint16_t Format;
    std::uint16_t Protection; // the word at 4
    std::uint8_t UsedAttribs;
};

// The 21 XF records of a new workbook.
constexpr TVnDefaultXF VnDefaultXFs[] = {
    {0, 0, 0xFFF5, 0x00},  {1, 0, 0xFFF5, 0xF4},  {1, 0, 0xFFF5, 0xF4},  {2, 0, 0xFFF5, 0xF4},
    {2, 0, 0xFFF5, 0xF4},  {0, 0, 0xFFF5, 0xF4},  {0, 0, 0xFFF5, 0xF4},  {0, 0, 0xFFF5, 0xF4},
    {0, 0, 0xFFF5, 0xF4},  {0, 0, 0xFFF5, 0xF4},  {0, 0, 0xFFF5, 0xF4},  {0, 0, 0xFFF5, 0xF4},
    {0, 0, 0xFFF5, 0xF4},  {0, 0, 0xFFF5, 0xF4},  {0, 0, 0xFFF5, 0xF4},  {0, 0, 0x0001, 0x00},
    {5, 9, 0xFFF5, 0xF8},  {5, 44, 0xFFF5, 0xF8}, {5, 42, 0xFFF5, 0xF8}, {5, 43, 0xFFF5, 0xF8},
    {5, 41, 0xFFF5, 0xF8},
};

// Built-in styles of a new workbook: XF index and style number.
constexpr std::pair<std::uint16_t, std::uint8_t> VnDefaultStyles[] = {
    {16, 5}, {0, 0}, {17, 4}, {18, 7}, {19, 3}, {20, 6},
};

// Unlike the XFs, a format carries its own number, so the order of the table does not decide what
// an XF's Format refers to.
struct TVnDefaultFormat
{
    std::uint16_t Index;
    const char *Text;
};

const TVnDefaultFormat VnDefaultFormats[] = {
    {5, "\"￥\"#,##0;\"￥\"\\-#,##0"},
    {6, "\"￥\"#,##0;[Red]\"￥\"\\-#,##0"},
    {7, "\"￥\"#,##0.00;\"￥\"\\-#,##0.00"},
    {8, "\"￥\"#,##0.00;[Red]\"￥\"\\-#,##0.00"},
    {42, "_ \"￥\"* #,##0_ ;_ \"￥\"* \\-#,##0_ ;_ \"￥\"* \"-\"_ ;_ @_ "},
    {41, "_ * #,##0_ ;_ * \\-#,##0_ ;_ * \"-\"_ ;_ @_ "},
    {44, "_ \"￥\"* #,##0.00_ ;_ \"￥\"* \\-#,##0.00_ ;_ \"￥\"* \"-\"?\?_ ;_ @_ "},
    {43, "_ * #,##0.00_ ;_ * \\-#,##0.00_ ;_ * \"-\"?\?_ ;_ @_ "},
    {23, "\\$#,##0_);\\(\\$#,##0\\)"},
    {24, "\\$#,##0_);[Red]\\(\\$#,##0\\)"},
    {25, "\\$#,##0.00_);\\(\\$#,##0.00\\)"},
    {26, "\\$#,##0.00_);[Red]\\(\\$#,##0.00\\)"},
};

} // namespace

TVnXFormat::TVnXFormat() : FFontStyle(std::make_unique<TGxGridStyle>()) {}

// The font style is cloned, so changing the font of a copy leaves the source alone. The list is
// written by hand because the unique_ptr rules out a generated copy; a new field has to be added
// here too.
TVnXFormat::TVnXFormat(const TVnXFormat &AOther)
    : Color(AOther.Color), HorzAlign(AOther.HorzAlign), VertAlign(AOther.VertAlign), BorderStyle(AOther.BorderStyle),
      BorderColor(AOther.BorderColor), Options(AOther.Options), FormatIndex(AOther.FormatIndex),
      Locked(AOther.Locked), Hidden(AOther.Hidden), WrapText(AOther.WrapText), ShrinkToFit(AOther.ShrinkToFit),
      Rotation(AOther.Rotation), Indent(AOther.Indent), ParentStyleIndex(AOther.ParentStyleIndex),
      UseAttribData(AOther.UseAttribData), FFontStyle(std::make_unique<TGxGridStyle>(*AOther.FFontStyle))
{
}

// Defined here, where TGxGridStyle is complete; the header only declares it, and the unique_ptr
// needs the full type to delete it.
TVnXFormat::~TVnXFormat() = default;

// The reference is writable even on a const format, since constness does not reach through the
// pointer.
TGxFont &TVnXFormat::Font() const
{
    return FFontStyle->Font();
}

QString TVnWorksheet::SheetName() const
{
    return FXlsSheet.SheetName();
}

void TVnWorksheet::SetSheetName(const QString &AName)
{
    FXlsSheet.SetSheetName(AName);
}

// Without a default width record 8 characters are assumed: with a zero digit 8 pixels wide, 64
// pixels. The result is 0 until the workbook is seeded or loaded, because ZeroWidth is 0 before
// that.
int TVnWorksheet::DefaultColWidth() const
{
    const int chars = FXlsSheet.DefaultCol() ? FXlsSheet.DefaultCol()->Width() : 8;
    return chars * FWorkbook.ZeroWidth();
}

int TVnWorksheet::DefaultRowHeight() const
{
    return VnTwipsToPixels(FXlsSheet.DefaultRow().Height());
}

// AddRecord copies this height into each ROW record it makes, so a later change does not reach
// rows that already exist.
void TVnWorksheet::SetDefaultRowHeight(int APixels)
{
    FXlsSheet.DefaultRow().WriteWord(2, std::uint16_t(VnPixelsToTwips(APixels)));
}

// Text has to arrive as a QString: a bare character literal converts to bool sooner than to
// QString and would select this overload.
void TVnWorksheet::AddCell(int ACol, int ARow, bool AValue, int AXFIndex)
{
    VnCheckCell(ACol, ARow);
    AddRecord(ACol, ARow, TBoolErrRecord::CreateNew(std::uint16_t(ARow), std::uint16_t(ACol), std::uint16_t(AXFIndex), AValue));
}

void TVnWorksheet::AddCell(int ACol, int ARow, double AValue, int AXFIndex)
{
    VnCheckCell(ACol, ARow);
    AddRecord(ACol, ARow, TNumberRecord::CreateNew(std::uint16_t(ARow), std::uint16_t(ACol), std::uint16_t(AXFIndex), AValue));
}

void TVnWorksheet::AddCell(int ACol, int ARow, const QString &AValue, int AXFIndex)
{
    // Checked before AddStr, so that a refused cell leaves no string behind in the shared table.
    VnCheckCell(ACol, ARow);
    const auto row = std::uint16_t(ARow);
    const auto col = std::uint16_t(ACol);
    const auto xf = std::uint16_t(AXFIndex);
    if (AValue.isEmpty()) {
        AddRecord(ACol, ARow, TBlankRecord::CreateNew(row, col, xf));
        return;
    }
    // The record stores only the string's index in the workbook's shared table, which is why the
    // table is attached to it as well.
    auto label = TLabelSSTRecord::CreateNew(row, col, xf, std::uint32_t(FWorkbook.XlsWorkbook().Globals().ShareStrList().AddStr(AValue)));
    label->AttactShareStrList(&FWorkbook.XlsWorkbook().Globals().ShareStrList());
    AddRecord(ACol, ARow, std::move(label));
}

void TVnWorksheet::AddErrorCell(int ACol, int ARow, const QString &AError, int AXFIndex)
{
    // A text that is no known error takes the path of ordinary text, so an empty one ends as a
    // BLANK record.
    const std::optional<std::uint8_t> code = ErrorTextToCode(AError);
    if (!code) {
        AddCell(ACol, ARow, AError, AXFIndex);
        return;
    }
    VnCheckCell(ACol, ARow);
    AddRecord(ACol, ARow, TBoolErrRecord::CreateError(std::uint16_t(ARow), std::uint16_t(ACol), std::uint16_t(AXFIndex), *code));
}

// The record must carry the same row and column as the arguments: the cell list takes the
// record's, the ROW record is found and widened by the arguments.
void TVnWorksheet::AddRecord(int ACol, int ARow, std::unique_ptr<TCellRecord> ARecord)
{
    VnCheckCell(ACol, ARow);
    FXlsSheet.Cells().AddCell(std::move(ARecord));
    if (TRowRecord *row = FXlsSheet.Rows().Items(ARow)) {
        // A row spanning columns 3 to 5 that gets a cell in column 8 then spans 3 to 8; a cell in
        // column 4 leaves it unchanged.
        row->WriteWord(2, std::min<std::uint16_t>(row->MinCol(), std::uint16_t(ACol)));
        row->WriteWord(4, std::max<std::uint16_t>(row->MaxCol(), std::uint16_t(ACol)));
        return;
    }
    FXlsSheet.Rows().Add(TRowRecord::CreateNew(std::uint16_t(ARow), std::uint16_t(ACol), std::uint16_t(ACol),
                                               FXlsSheet.DefaultRow().Height(), 0));
}

void TVnWorksheet::MergeCell(int AFirstCol, int AFirstRow, int ALastCol, int ALastRow)
{
    VnCheckCell(AFirstCol, AFirstRow);
    VnCheckCell(ALastCol, ALastRow);
    // The record takes both rows first and then both columns, unlike the column-before-row pairs
    // of this method.
    FXlsSheet.MergedCells().Add(std::uint16_t(AFirstRow), std::uint16_t(ALastRow), std::uint16_t(AFirstCol),
                                std::uint16_t(ALastCol));
}

VnXlsClasses::TColInfo &TVnWorksheet::AddColInfo(int ACol)
{
    // Only the column is in question, so row 0 stands in for the row.
    VnCheckCell(ACol, 0);
    return FXlsSheet.Columns().Add(ACol);
}

// A missing row is made first and then goes through the same writes as an existing one, so the
// outcome does not depend on whether cells were added before. A row made here starts with the
// column span 0 to 0, which AddRecord widens.
void TVnWorksheet::AddRowInfo(int ARow, int AHeight, int AXF, bool AAutoHeight, bool AVisible)
{
    VnCheckCell(0, ARow);
    const auto twips = std::uint16_t(VnPixelsToTwips(AHeight));
    TRowRecord *row = FXlsSheet.Rows().Items(ARow);
    if (!row) {
        FXlsSheet.Rows().Add(TRowRecord::CreateNew(std::uint16_t(ARow), 0, 0, twips, std::uint16_t(AXF)));
        row = FXlsSheet.Rows().Items(ARow);
    }
    // The height has 15 bits; the top bit of the word is kept clear.
    row->WriteWord(6, twips & 0x7FFF);
    row->SetXF(std::uint16_t(AXF));
    AAutoHeight ? row->AutoHeight() : row->ManualHeight();
    // Read only after the height mode is set, so that writing the word back with the hidden bit
    // changed keeps whatever that call did to the options.
    const std::uint16_t options = row->Options();
    row->WriteWord(12, AVisible ? (options & ~TRowRecord::OptionHidden) : (options | TRowRecord::OptionHidden));
}

// The wrapper goes to the same place as the sheet, since RebuildSheets pairs the two lists by
// index. An index below 0 or past the end appends.
TVnWorksheet &TVnWorksheets::AddSheet(int AIndex)
{
    VnXlsClasses::TWorkSheet &sheet = FWorkbook.XlsWorkbook().AddSheet(AIndex);
    auto wrapper = std::make_unique<TVnWorksheet>(FWorkbook, sheet);
    // Taken before the pointer is moved away; the wrapper itself stays put on the heap, so the
    // reference also survives later growth of the list.
    TVnWorksheet &added = *wrapper;
    if (AIndex < 0 || AIndex >= Count())
        FList.push_back(std::move(wrapper));
    else
        FList.insert(FList.begin() + AIndex, std::move(wrapper));
    return added;
}

bool TVnWorksheets::FindSheet(const QString &AName, TVnWorksheet *&ASheet) const
{
    // Works on its own copy of the text. Letters beyond a-z are compared exactly, so "sheet1"
    // finds "Sheet1" but "é" does not find "É".
    const auto asciiUpper = [](QString AText) {
        for (QChar &c : AText)
            if (c >= u'a' && c <= u'z')
                c = QChar(c.unicode() - 32);
        return AText;
    };
    const QString wanted = asciiUpper(AName);
    for (const auto &sheet : FList)
        if (asciiUpper(sheet->SheetName()) == wanted) {
            ASheet = sheet.get();
            return true;
        }
    ASheet = nullptr;
    return false;
}

// Wrappers hold references into the XLS workbook, so all of them are remade once that has been
// replaced.
void TVnWorksheets::RebuildSheets()
{
    FList.clear();
    for (int i = 0; i < FWorkbook.XlsWorkbook().SheetCount(); ++i)
        FList.push_back(std::make_unique<TVnWorksheet>(FWorkbook, FWorkbook.XlsWorkbook().Sheets(i)));
}

TVnWorkbook::TVnWorkbook() : FXlsWorkbook(std::make_unique<VnXlsClasses::TWorkbook>()), FSheets(*this) {}

TVnWorkbook::~TVnWorkbook() = default;

void TVnWorkbook::LoadFromExcel(const QString &AFileName)
{
    LoadWorkbookStream(plat::TCompoundFile::ReadStream(AFileName, QStringLiteral("Workbook")));
}

void TVnWorkbook::LoadFromStorage(const QByteArray &AStorage)
{
    LoadWorkbookStream(plat::TCompoundFile::ReadStreamFromBytes(AStorage, QStringLiteral("Workbook")));
}

// No stream: no compound file, or one without "Workbook" (BIFF5 has "Book").
void TVnWorkbook::LoadWorkbookStream(const std::optional<QByteArray> &AStream)
{
    if (!AStream)
        throw EReadError(TXlsReader::DamagedFileMessage);
    QBuffer buffer;
    buffer.setData(*AStream);
    buffer.open(QIODevice::ReadOnly);
    LoadFromStream(buffer);
}

void TVnWorkbook::LoadFromStream(QIODevice &AStream)
{
    // Parsed into a separate object: if the stream is damaged and this raises, the current
    // workbook and its wrappers stay as they were.
    auto loaded = std::make_unique<VnXlsClasses::TWorkbook>();
    loaded->LoadFromStream(AStream);
    FXlsWorkbook = std::move(loaded);
    FZeroWidth = FXlsWorkbook->ZeroWidth();
    // Keeps InitWorkbook from adding the seed records to a loaded file, whose indexes are already
    // settled.
    FWorkbookInited = true;
    FSheets.RebuildSheets();
}

void TVnWorkbook::SaveToExcel(const QString &AFileName)
{
    // The whole stream is built in memory first, so an error while building it is raised before
    // the file is touched.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SaveToStream(buffer);
    plat::TCompoundFile file;
    file.AddStream(QStringLiteral("Workbook"), buffer.data());
    file.SaveToFile(AFileName);
}

void TVnWorkbook::SaveToStream(QIODevice &AStream)
{
    InitWorkbook();
    FXlsWorkbook->SaveToStream(AStream);
}

// AddXFormat does not call this itself. Run after formats were added, it would find fonts and XFs
// already in the places that the seed tables count on.
void TVnWorkbook::InitWorkbook()
{
    if (FWorkbookInited)
        return;
    FWorkbookInited = true;
    AddDefaultFonts();
    AddDefaultXFs();
    AddDefaultStyles();
    AddDefaultFormats();
    // Needs font 0, hence after AddDefaultFonts. The width is kept here and handed to the XLS
    // workbook too, so both measure columns alike.
    FZeroWidth = XlsZeroWidthOf(FXlsWorkbook->Globals().Fonts().Font(0));
    FXlsWorkbook->SetZeroWidth(FZeroWidth);
}

void TVnWorkbook::AddDefaultFonts()
{
    for (const std::uint16_t height : {240, 240, 240, 240, 240, 180}) {
        auto font = TFontRecord::CreateNew(VnDefaultFontName);
        font->SetHeight(height);
        font->SetColorIndex(VnWindowTextColorIndex);
        font->SetCharset(VnChineseCharset);
        FXlsWorkbook->Globals().Fonts().Add(std::move(font));
    }
}

void TVnWorkbook::AddDefaultXFs()
{
    for (const TVnDefaultXF &entry : VnDefaultXFs) {
        auto xf = TXFRecord::CreateNew(entry.Font, xha_general, xva_center);
        xf->SetFormatIndex(entry.Format);
        xf->SetPattern(0);
        xf->WriteWord(4, entry.Protection);
        xf->SetUsedAttribData(entry.UsedAttribs);
        FXlsWorkbook->Globals().XFs().Add(std::move(xf));
    }
}

void TVnWorkbook::AddDefaultStyles()
{
    // Packs XF, style number and level into one word: {16, 5} becomes 0xFF058010, with 0x8000
    // marking the style as built in.
    for (const auto &[xf, style] : VnDefaultStyles)
        FXlsWorkbook->Globals().Styles().Add(
            TStyleRecord::CreateBuiltIn(std::uint32_t(xf | 0x8000) | std::uint32_t(style) << 16 | 0xFF000000u));
}

void TVnWorkbook::AddDefaultFormats()
{
    for (const TVnDefaultFormat &format : VnDefaultFormats)
        FXlsWorkbook->Globals().Formats().Add(TFormatRecord::CreateNew(format.Index, QString::fromUtf8(format.Text)));
}

int TVnWorkbook::AddFont(const TGxFont &AFont)
{
    auto font = TFontRecord::CreateNew(AFont.Name());
    // Grid font heights are negative pixels, hence abs: -16 at 96 pixels per inch gives 240 twips.
    font->SetHeight(std::uint16_t(VnPixelsToTwips(std::abs(AFont.Height()))));
    font->SetColorIndex(std::uint16_t(FXlsWorkbook->Globals().Palette().FindOrAddColor(plat::ColorToRGB(AFont.Color()))));
    font->SetCharset(VnChineseCharset);
    const TFontStyles style = AFont.Style();
    TXlsFontStyles xlsStyle = 0;
    if (style.Contains(fsBold))
        xlsStyle |= xfsBold;
    if (style.Contains(fsItalic))
        xlsStyle |= xfsItalic;
    if (style.Contains(fsStrikeOut))
        xlsStyle |= xfsStrikeOut;
    font->SetStyle(xlsStyle);
    // Underline is a kind of its own in the FONT record, not one of the style flags.
    font->SetUnderline(style.Contains(fsUnderline) ? TXlsUnderline::xu_Single : TXlsUnderline::xu_None);
    return FXlsWorkbook->Globals().Fonts().SmartAdd(std::move(font));
}

// Builds the complete XF before SmartAdd, which answers its index. The font is added first because
// the XF stores the font's index.
int TVnWorkbook::AddXFormat(const TVnXFormat &AXF)
{
    TPaletteRecord &palette = FXlsWorkbook->Globals().Palette();
    const auto colorIndex = [&](TColor AColor) {
        return std::uint8_t(palette.FindOrAddColor(plat::ColorToRGB(AColor)));
    };
    // The alignments are cast by number, so the order of TVnHorzAlign and TVnVertAlign has to keep
    // matching the XLS enums.
    auto xf = TXFRecord::CreateNew(std::uint16_t(AddFont(AXF.Font())), XF_HOR_ALIGN(AXF.HorzAlign),
                                   XF_VERT_ALIGN(AXF.VertAlign));
    if (AXF.Color == plat::SystemColor(plat::COLOR_WINDOW) || AXF.Color == TVnXFormat::NoColor) {
        xf->SetFgColorIndex(VnSystemColorIndex);
        xf->SetPattern(0);
    } else {
        xf->SetPattern(1);
        xf->SetFgColorIndex(colorIndex(AXF.Color));
    }
    for (int side = xbsLeft; side <= xbsDiagonalUp; ++side) {
        const std::uint8_t style = AXF.BorderStyle[std::size_t(side)];
        // Both diagonals share one style and colour in a BIFF8 XF. Writing the absent one would
        // wipe out the other: with down 1 and up 0, skipping up keeps the 1. The two flags set
        // after the loop tell which diagonals are drawn.
        if (style == 0 && side > xbsBottom)
            continue;
        const TColor color = AXF.BorderColor[std::size_t(side)];
        // Black counts as no colour and becomes the system index, so black lines take no palette
        // entry.
        const bool hasColor = color != TVnXFormat::NoColor && plat::ColorToRGB(color) != 0;
        xf->SetBorderStyle(TXlsBorderSide(side), style);
        xf->SetBorderColorIndex(TXlsBorderSide(side), hasColor ? colorIndex(color) : VnSystemColorIndex);
    }
    xf->SetHasDiagonalDownBorder(AXF.BorderStyle[xbsDiagonalDown] != 0);
    xf->SetHasDiagonalUpBorder(AXF.BorderStyle[xbsDiagonalUp] != 0);
    xf->SetFormatIndex(std::uint16_t(AXF.FormatIndex));
    xf->SetUsedAttribData(AXF.UseAttribData);
    xf->WriteMisc(AXF.Locked, AXF.Hidden, AXF.WrapText, AXF.ShrinkToFit, AXF.Rotation, AXF.Indent,
                  AXF.ParentStyleIndex);
    return FXlsWorkbook->Globals().XFs().SmartAdd(std::move(xf));
}
