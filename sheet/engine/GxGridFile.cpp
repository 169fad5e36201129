/*
 * Converts a grid to and from the records of a workbook, which in turn is loaded from or saved to
 * a stream. Writing fills FWorkbook from the grid first and saves it afterwards; reading loads the
 * workbook first and then builds the grid from one of its sheets. Styles travel as numbered XF
 * entries shared by rows, columns and cells, where 0 stands for "nothing of its own" and is not
 * applied on reading. FXFStyleMap, sized at load, keeps styles already decoded, and
 * FGridFontIndex, set at the start of a sheet, lets cells that look like the grid be written
 * without a format.
 */
#include "GxGridFile.h"

#include "Exception.h"
#include "GxCell.h"
#include "GxCellRecords.h"
#include "GxColInfoList.h"
#include "GxCheckBoxCell.h"
#include "GxComboBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxMultiColumnCell.h"
#include "GxTreeGrid.h"
#include "CellClassManager.h"
#include "GxFont.h"
#include "GxFormulaCode.h"
#include "GxFormulaValue.h"
#include "GxGridLoadingScope.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "GxImageRecord.h"
#include "GxNameCells.h"
#include "GxReader.h"
#include "GxSheetRecords.h"
#include "GxWorkbook.h"
#include "Cells.h"
#include "Screen.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

namespace GxGridFileSteps {

constexpr char SingleGridSheetName[] = "VornGrid";
// Written for a row whose level is negative, since the record's field is unsigned; ReadRows turns
// it back into level 0.
constexpr std::uint16_t NoLevel = 0xFFFF;
// Format numbers below this are built-in; above, the format record's text applies.
constexpr int FirstCustomFormat = 49;
// The rows a sheet may have, as in a spreadsheet.
constexpr std::int32_t MaxRows = 1048576;

// Sizes are stored in twips, 1440 to the inch, so they do not depend on the screen. At 96 pixels
// per inch 20 pixels become 300 twips, and a 120-pixel screen reads those as 25 pixels.
int ToTwips(int APixels)
{
    return GxMulDiv(APixels, 1440, plat::PixelsPerInch());
}

int ToPixels(int ATwips)
{
    return GxMulDiv(ATwips, plat::PixelsPerInch(), 1440);
}

template<class T>
const T *As(const TGxDataRecord *ARecord)
{
    // A null record gives null as well, so callers need one test for both a missing record and one
    // of another class.
    return dynamic_cast<const T *>(ARecord);
}

// A tree grid's rows carry their nodes' levels, row object or not; other
// grids' rows without one have no options to write.
TGxGridRow *RowObjectToWrite(TGxCustomGrid &AGrid, std::int32_t ARow)
{
    if (dynamic_cast<TGxCustomTreeGrid *>(&AGrid))
        return &AGrid.GetRowObject(ARow);
    // Both steps may give null, which WriteRows takes as default style, no options and no level.
    TGqGridRow *storage = AGrid.CellStorage().RowIfAny(ARow);
    return storage ? storage->RowObjectIfAny() : nullptr;
}

// The tree column's cells keep their class whatever a cell record says.
bool HoldsTreeCell(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow)
{
    const auto *tree = dynamic_cast<TGxCustomTreeGrid *>(&AGrid);
    // Classes are compared by address, so only the tree's own class object counts, not another of
    // the same kind.
    return tree && &AGrid.CellClass().GetCellClass(ACol, ARow) == &tree->TreeCellClass();
}

// The file's own dimensions bound its cells and columns: a position outside
// them is damage, skipped rather than grown into.
bool InGrid(const TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow)
{
    // Fixed rows and columns count as inside, because a file may have been written with its fixed
    // cells.
    return ACol >= 0 && ACol < AGrid.ColCount() && ARow >= 0 && ARow < AGrid.RowCount();
}

bool HasColumn(const TGxCustomGrid &AGrid, std::int32_t ACol)
{
    return ACol >= 0 && ACol < AGrid.ColCount();
}

// The record joins the sheet first, which links it to the shared strings
// its texts go to.
template<class TRecord>
TRecord &AddControlRecord(TGxWorkSheet &ASheet, void (TGxWorkSheet::*AAdd)(std::unique_ptr<TGxDataRecord>),
                          std::unique_ptr<TRecord> ARecord)
{
    // The reference is taken before the pointer is moved away; the object itself stays where it
    // is, now owned by the sheet, and can still be filled in.
    TRecord &record = *ARecord;
    (ASheet.*AAdd)(std::move(ARecord));
    return record;
}

void WriteCheckBoxData(TGxCheckBoxCell &ACell, TGxWorkSheet &ASheet)
{
    auto &data = AddControlRecord(ASheet, &TGxWorkSheet::AddCheckBoxData,
                                  std::make_unique<TGxCheckBoxDataRecord>(ACell.GetRow(), ACell.GetCol()));
    data.SetCaption(ACell.Caption());
    data.SetGroupName(ACell.GroupName());
}

void WriteComboBoxData(TGxComboBoxCell &ACell, TGxWorkSheet &ASheet)
{
    // The item count is fixed when the record is built, and the loop below then fills the items by
    // index, so both must use the same count.
    auto &data = AddControlRecord(
        ASheet, &TGxWorkSheet::AddComboBoxData,
        std::make_unique<TGxComboBoxDataRecord>(ACell.GetRow(), ACell.GetCol(), ACell.GetItemCount()));
    data.SetSelectIndex(ACell.ItemIndex());
    data.SetAllowInsertText(ACell.AllowInsertText());
    data.SetDropItemCount(std::uint16_t(ACell.DropItemCount()));
    data.SetDataSource(QString());
    for (std::int32_t i = 0; i < ACell.GetItemCount(); ++i)
        data.SetItem(i, ACell.GetItem(i), QString());
}

// Shared by the radio and multiple check boxes, whose records differ in class and in the list they
// join. The filled record is returned so that the caller can add what only its kind has, as the
// radio box does with its selected index.
template<class TRecord>
TRecord &WriteItemsData(TGxMultiColumnCell &ACell, TGxWorkSheet &ASheet,
                        void (TGxWorkSheet::*AAdd)(std::unique_ptr<TGxDataRecord>))
{
    auto &data = AddControlRecord(
        ASheet, AAdd, std::make_unique<TRecord>(ACell.GetRow(), ACell.GetCol(), std::uint16_t(ACell.GetItemCount())));
    data.SetColumnCount(std::uint16_t(ACell.ColumnCount()));
    for (std::int32_t i = 0; i < ACell.GetItemCount(); ++i)
        data.SetItem(i, ACell.GetItem(i), QString());
    return data;
}

// The value texts of the items a record holds; a count beyond the payload
// is cut to the items it has room for.
template<class TRecord>
QStringList ItemValues(const TRecord &ARecord, std::int32_t ACount, std::int32_t AFirstItem)
{
    QStringList values;
    // An item takes eight bytes from offset AFirstItem on. With 44 bytes of data, a first item at
    // 20 and a stated count of 5, (44 - 20) / 8 leaves 3 items. Data shorter than the offset gives
    // 0. ACount must not be negative, as std::clamp needs its bounds in order.
    const std::int32_t count = std::clamp((ARecord.DataSize() - AFirstItem) / 8, 0, ACount);
    for (std::int32_t i = 0; i < count; ++i) {
        QString value, key;
        ARecord.GetItem(i, value, key);
        values << value;
    }
    return values;
}

// The old items go first, so reading into a cell that already has some does not append to them.
void ReplaceItems(TGxCell &ACell, const QStringList &AItems)
{
    ACell.ClearItems();
    for (const QString &item : AItems)
        ACell.AddItem(item);
}

// Each record of a list in order, as the record class it must be.
template<class TRecord, class TFunc>
void ForEachRecord(const TGxRecordList *AList, TFunc AFunc)
{
    // A null list is simply empty, and a record of another class is passed over without ending the
    // walk.
    for (int i = 0; AList && i < AList->Count(); ++i)
        if (const auto *record = As<TRecord>(AList->GetItem(i)))
            AFunc(*record);
}

// Adds the position check to the walk, so the callbacks in ReadControlData can fetch their cell
// without testing it again.
template<class TRecord, class TFunc>
void ForEachCellRecord(const TGxCustomGrid &AGrid, const TGxRecordList *AList, TFunc AFunc)
{
    ForEachRecord<TRecord>(AList, [&](const TRecord &ARecord) {
        if (InGrid(AGrid, ARecord.Col(), ARecord.Row()))
            AFunc(ARecord);
    });
}

} // namespace GxGridFileSteps

using namespace GxGridFileSteps;

// ---------------------------------------------------------------- fix-up

void TGxFormulaFixup::Add(TGxValue &ACell, const TGxFormulaRecord &AFormula, std::int32_t ASourceCol,
                          std::int32_t ASourceRow)
{
    // Only the addresses are kept, so both the cell and the formula record, which belongs to the
    // loaded workbook, must stay alive and in place until Fixup has run.
    FList.push_back({&ACell, &AFormula, ASourceCol, ASourceRow});
}

void TGxFormulaFixup::Fixup()
{
    for (const auto &item : FList) {
        // The formula has to be assigned before its value, because the code object that takes the
        // value belongs to the assigned formula. It may be null, and then the saved result is
        // dropped. The list is not emptied here, so a second call would assign everything again.
        item.Cell->AssignFormula(item.FormulaRecord->Formula(), item.SourceCol, item.SourceRow, false);
        if (auto *code = item.Cell->GetFormulaCode())
            code->SetValue(item.FormulaRecord->FormulaValue());
    }
}

// ---------------------------------------------------------------- file

TGxGridFile::TGxGridFile()
    : FWorkbook(std::make_unique<TGxWorkbook>())
{
}

TGxGridFile::~TGxGridFile() = default;

int TGxGridFile::SheetCount() const
{
    return FWorkbook->Sheets().Count();
}

QString TGxGridFile::GetSheetName(int AIndex) const
{
    return FWorkbook->Sheets()[AIndex].SheetName();
}

TGxWorkbookGlobals &TGxGridFile::GetGlobals()
{
    return FWorkbook->Globals();
}

void TGxGridFile::Open(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Cannot open file \"%1\". %2").arg(AFileName, file.errorString()));
    LoadFromStream(file);
}

void TGxGridFile::LoadFromStream(QIODevice &AStream)
{
    FWorkbook->LoadFromStream(AStream);
    // XF numbers have a meaning only within one workbook, so styles decoded from an earlier file
    // must go. Clearing before resizing leaves one empty slot for each XF of the new file;
    // resizing alone would keep the old entries.
    FXFStyleMap.clear();
    FXFStyleMap.resize(std::size_t(GetGlobals().XFList().Count()));
}

void TGxGridFile::Save(const QString &AFileName)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(). If
    // SaveToStream throws, commit() is not reached and a file already there keeps its content.
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EWriteError(QStringLiteral("Cannot create file \"%1\". %2").arg(AFileName, file.errorString()));
    SaveToStream(file);
    if (!file.commit())
        throw EWriteError(QStringLiteral("Cannot create file \"%1\". %2").arg(AFileName, file.errorString()));
}

void TGxGridFile::SaveToStream(QIODevice &AStream)
{
    FWorkbook->SaveToStream(AStream);
}

// The grid's pictures go first, without keys: cells refer to them by index.
void TGxGridFile::WriteWorkBook(TGxCustomGrid &AGrid, bool ASaveFixedCells)
{
    // Cells save their picture index unchanged, so the pictures have to enter the list in the
    // grid's own order.
    for (int i = 0; i < AGrid.GetImageCount(); ++i)
        GetGlobals().Images().AddImage(QString(), AGrid.GetImages(i));
    WriteSheet(AGrid, QString::fromLatin1(SingleGridSheetName), zsvVisible, ASaveFixedCells);
}

void TGxGridFile::ReadWorkBook(TGxCustomGrid &AGrid, int ASheetIndex, bool AAutoCalcFormula)
{
    // The scope lasts to the end of the method, so adding pictures, reading the sheet and
    // calculating all take place inside it.
    TGxGridLoadingScope loading(AGrid);
    // An empty picture record still takes its index.
    TGxImageRecordList &images = GetGlobals().Images();
    for (int i = 0; i < images.Count(); ++i) {
        const auto *record = dynamic_cast<const TGxImageRecord *>(images.GetItem(i));
        AGrid.AddImage(record ? record->CreateGraph().get() : nullptr);
    }
    // Formulas arrive with the results saved in the file. Calculation waits until the whole sheet
    // is in place, and without AAutoCalcFormula the saved results are what the grid shows.
    ReadSheet(AGrid, ASheetIndex);
    if (AAutoCalcFormula)
        AGrid.Calculate();
}

// Takes the first sheet whose name matches exactly, case included. When none does, the grid is
// left untouched and no error is raised.
void TGxGridFile::ReadSheet(TGxCustomGrid &AGrid, const QString &ASheetName)
{
    for (int i = 0; i < SheetCount(); ++i)
        if (GetSheetName(i) == ASheetName)
            return ReadSheet(AGrid, i);
}

// ---------------------------------------------------------------- formats

int TGxGridFile::AddXF(const TGxGridStyle &AStyle, int AFontIndex, TColor AFontColor)
{
    const TGxStyleRecord style = AStyle.Record();
    // The text is registered under the style's format number, so that ApplyXF can look it up from
    // the number alone.
    GetGlobals().FormatStrings().AddFormat(style.FormatIndex, AStyle.FormatString());
    TGxXFData data;
    data.FontIndex = std::uint16_t(AFontIndex);
    data.FormatIndex = style.FormatIndex;
    for (int side = 0; side < GxBorderSideCount; ++side) {
        data.BorderColor[std::size_t(side)] = style.BorderColor[side];
        data.BorderStyle[std::size_t(side)] = style.BorderStyle[side];
    }
    data.HorzAlign = style.HorzAlign;
    data.VertAlign = style.VertAlign;
    // Only the low eight bits are stored: options 0x1A3 would be saved as 0xA3.
    data.Options = style.Options & 0xFF;
    data.Pattern = style.Pattern;
    data.BgColor = style.BgColor;
    data.FgColor = AFontColor;
    data.UseAtrrib = style.UseAttributes;
    data.ImageAlign = style.ImageAlign;
    return GetGlobals().XFList().SmartAdd(std::make_unique<TGxXFRecord>(data));
}

int TGxGridFile::AddFontXF(const TGxGridStyle &AStyle)
{
    // The font must be in the font list first, since the XF holds only its index.
    return AddXF(AStyle, GetGlobals().Fonts().AddFont(&AStyle.Font()), AStyle.FontColor());
}

void TGxGridFile::ApplyXF(TGxGridStyle &AStyle, bool ARemember, int AXF)
{
    const auto *record = As<TGxXFRecord>(GetGlobals().XFList().GetItem(AXF));
    // XF 0 and a record of another class leave the style exactly as it was, which lets it go on
    // showing what it inherits.
    if (AXF == 0 || !record)
        return;
    // A style decoded earlier is copied whole, which spares looking up format text and font again
    // for every cell that shares the XF. The size is tested first because the map only covers the
    // XFs present at load.
    if (std::size_t(AXF) < FXFStyleMap.size() && FXFStyleMap[std::size_t(AXF)]) {
        AStyle.Assign(*FXFStyleMap[std::size_t(AXF)]);
        return;
    }
    const TGxXFData data = record->XFData();
    for (int side = 0; side < GxBorderSideCount; ++side) {
        AStyle.SetBorderColor(TGxGridBorderSide(side), data.BorderColor[std::size_t(side)]);
        AStyle.SetBorderStyle(TGxGridBorderSide(side), TGxGridBorderStyle(data.BorderStyle[std::size_t(side)]));
    }
    AStyle.SetHorzAlign(TGxGridHorzAlign(data.HorzAlign));
    AStyle.SetVertAlign(TGxGridVertAlign(data.VertAlign));
    AStyle.SetOptions(TGxCellOptions::FromBits(data.Options));
    AStyle.SetPattern(data.Pattern);
    AStyle.SetBgColor(data.BgColor);
    // A format number of 48 is set as it is, while 49 or more is replaced by the text found under
    // that number.
    if (data.FormatIndex >= FirstCustomFormat)
        AStyle.SetFormatString(GetGlobals().FormatStrings().GetFormatString(data.FormatIndex));
    else
        AStyle.SetFormatIndex(data.FormatIndex);
    AStyle.SetFontColor(data.FgColor);
    // Font index 0 means no font was recorded: height, charset, style and name stay as they are,
    // although the colour above is still taken.
    const auto *font = data.FontIndex == 0 ? nullptr : As<TGxFontRecord>(GetGlobals().Fonts().GetItem(data.FontIndex));
    if (font) {
        AStyle.Font().SetHeight(font->Height());
        AStyle.Font().SetCharset(font->Charset());
        AStyle.Font().SetStyle(TFontStyles::FromBits(font->Style()));
        AStyle.Font().SetName(font->Name());
    }
    const std::uint16_t version = GetGlobals().Version();
    // Files below version 0x0900 do not have their image alignment applied, and the style keeps
    // the one it has.
    if (version >= 0x0900)
        AStyle.SetImageAlign(TGxCellImageAlign(data.ImageAlign));
    // The stored bits say which attributes the style sets itself. Up to and including version
    // 0x0900 the font bit is added whenever a font record was found; in later files the stored
    // bits decide alone.
    auto used = TGxStyleUsedAttribs::FromBits(data.UseAtrrib);
    if (version <= 0x0900 && font)
        used += TGxStyleUsedAttribs{uaFont};
    // Set after the other properties, so that the set taken from the file is the one that stands,
    // whatever the setters above did to it.
    AStyle.SetUseAttributes(used);
    // A copy is kept, not the target itself, so later changes to the cell or column do not reach
    // others with the same XF.
    if (ARemember && std::size_t(AXF) < FXFStyleMap.size())
        FXFStyleMap[std::size_t(AXF)] = std::make_unique<TGxGridStyle>(AStyle);
}

// ---------------------------------------------------------------- writing

void TGxGridFile::WriteSheet(TGxCustomGrid &AGrid, const QString &ASheetName, TGxSheetVisibility AVisibility,
                             bool ASaveFixedCells)
{
    GetGlobals().BoundSheets().Add(std::make_unique<TGxBoundSheetRecord>(ASheetName, AVisibility, 0));
    // Registered before the sheet's other styles, because rows, columns and cells below write XF 0
    // when they have no format of their own.
    AddXF(DefaultGridStyle(), 0, clWindowText);
    auto &sheet = FWorkbook->Sheets().Add();
    // Decides only where the writing of rows and cells starts. The dimensions below count the
    // fixed part either way, so it comes back with its size even when its cells are not saved.
    const QPoint first = ASaveFixedCells ? QPoint(0, 0) : QPoint(AGrid.FixedColCount(), AGrid.FixedRowCount());
    // The first row and column are the fixed counts and the last ones are inclusive. With 2 fixed
    // rows out of 10 the record says 2 and 9, from which ReadGridFrame gets 2 and 9 + 1.
    sheet.SetDimensions(std::make_unique<TGxDimensionsRecord>(AGrid.FixedRowCount(), AGrid.RowCount() - 1,
                                                              AGrid.FixedColCount(), AGrid.ColCount() - 1));
    sheet.SetNote(AGrid.TagStr());
    // Must be set before WriteRows, since WriteCell compares each cell's font with it to find
    // cells that look like the grid.
    FGridFontIndex = GetGlobals().Fonts().AddFont(&AGrid.Style().Font());
    sheet.SetSheetXF(std::uint16_t(AddXF(AGrid.Style(), FGridFontIndex, AGrid.Style().FontColor())));
    WriteRows(AGrid, sheet, first);
    for (int i = 0; i < AGrid.GetMergedCellCount(); ++i) {
        const QRect range = AGrid.GetMergedRange(i);
        sheet.MergedCells().AddRange(range.top(), range.bottom(), range.left(), range.right());
    }
    WriteColumns(AGrid, sheet);
    for (int i = 0; i < AGrid.NameCells().Count(); ++i) {
        const TGxCell &cell = *AGrid.NameCells().GetCellFromIndex(i);
        sheet.AddCellName(std::make_unique<TGxCellNameRecord>(cell.GetRow(), cell.GetCol(),
                                                              AGrid.NameCells().GetNameFromIndex(i)));
    }
    for (int i = 0; i < AGrid.BindFieldCells().Count(); ++i) {
        const TGxCell &cell = *AGrid.BindFieldCells().GetCellFromIndex(i);
        sheet.AddCellFieldName(std::make_unique<TGxCellFieldNameRecord>(
            cell.GetRow(), cell.GetCol(), AGrid.BindFieldCells().GetNameFromIndex(i)));
    }
    WritePrintSettings(AGrid, sheet);
    // A lock that matches the fixed rows and columns is not written; without a record, ReadSheet
    // does not touch the lock.
    if (AGrid.ViewLockCol() != AGrid.FixedColCount() || AGrid.ViewLockRow() != AGrid.FixedRowCount())
        sheet.SetViewLock(std::make_unique<TGxViewLockRecord>(AGrid.ViewLockRow(), AGrid.ViewLockCol()));
    WriteShapes(AGrid, sheet);
}

void TGxGridFile::WriteRows(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet, QPoint AFirst)
{
    for (std::int32_t row = AFirst.y(); row < AGrid.RowCount(); ++row) {
        TGxGridRow *object = RowObjectToWrite(AGrid, row);
        const std::int32_t height = AGrid.RowHeights().GetHeight(row);
        const bool defaultStyle = !object || object->IsDefaultStyle();
        const std::uint8_t options = object ? object->Options() : 0;
        const std::int32_t level = object ? object->GetLevel() : -1;
        // A row gets a record only when something differs from the defaults. Level 0 is a real
        // level and is enough to need one; only a negative level is none.
        if (height != AGrid.DefaultRowHeight() || !defaultStyle || options != 0 || level >= 0) {
            // A row's XF is made with font 0 and the standard text colour, so its font is not
            // carried, unlike a column's.
            const int xf = defaultStyle ? 0 : AddXF(object->Style(), 0, clWindowText);
            auto record = std::make_unique<TGxRowRecord>(row, AFirst.x(), AGrid.ColCount(), ToTwips(height), xf);
            record->SetLevel(level < 0 ? NoLevel : std::uint16_t(level));
            record->SetOptions(options);
            ASheet.Rows().Add(std::move(record));
        }
        // Cells are looked for only where the row has storage. This does not depend on the row
        // record above: a row of default height and style may still hold cells.
        if (AGrid.CellStorage().RowIfAny(row))
            for (std::int32_t col = AFirst.x(); col < AGrid.ColCount(); ++col)
                WriteCell(AGrid, ASheet, col, row);
    }
}

void TGxGridFile::WriteCell(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet, std::int32_t ACol, std::int32_t ARow)
{
    TGxCell *cell = nullptr;
    // A position without a cell is skipped, leaving nothing in the file for it.
    if (!AGrid.SeekCell(ACol, ARow, cell))
        return;
    // Texts and control data come before the test that may return early, so an empty cell with
    // default looks still keeps its note, hint or picture.
    WriteCellTexts(*cell, ASheet);
    WriteControlData(*cell, ASheet);
    // The font is taken from the style that really supplies it for this cell, which need not be
    // the cell's own.
    const TGxGridStyle &fontStyle = cell->GetRealStyle(uaFont);
    const int fontIndex = GetGlobals().Fonts().AddFont(&fontStyle.Font());
    const TColor fontColor = fontStyle.FontColor();
    const bool plain = cell->IsDefaultStyle();
    // True when the cell's kind needs no record: type 0, or the class its column gives it anyway.
    const bool columnKind = cell->GetCellType() == 0 || AGrid.CellClass().GetColCellClass(ACol).IsClassOf(*cell);
    // Nothing is lost by leaving such a cell out, as it has no value, no style, no special font
    // and no kind of its own.
    if (cell->IsEmpty() && plain && fontIndex == 0 && fontColor == clWindowText && columnKind)
        return;
    // If the grid's font has index 3 and a plain cell shows font 3 in the grid's colour, XF 0 is
    // enough, because ApplyXF then leaves the cell to the grid's style. A plain cell with another
    // font gets the default style combined with that font.
    const bool gridFormat = plain && fontIndex == FGridFontIndex && fontColor == AGrid.Style().FontColor();
    const int xf = gridFormat ? 0 : AddXF(plain ? DefaultGridStyle() : cell->GetStyle(), fontIndex, fontColor);
    WriteCellValue(*cell, ASheet, std::uint16_t(xf));
}

void TGxGridFile::WriteCellTexts(TGxCell &ACell, TGxWorkSheet &ASheet)
{
    const std::int32_t row = ACell.GetRow();
    const std::int32_t col = ACell.GetCol();
    if (const QString note = ACell.Note(); !note.isEmpty())
        ASheet.TagList().Add(std::make_unique<TGxTagRecord>(row, col, note));
    if (const QString hint = ACell.Hint(); !hint.isEmpty())
        ASheet.HintList().Add(std::make_unique<TGxHintRecord>(row, col, hint));
    if (const QString postil = ACell.Postil(); !postil.isEmpty())
        ASheet.PostilList().Add(std::make_unique<TGxPostilRecord>(row, col, postil));
    // Index 0 is a valid picture, so the test is for negative, not for zero. The picture counts
    // one more reference for each cell that shows it.
    if (const std::int32_t image = ACell.GetImageIndex(); image >= 0) {
        ASheet.AddCellImageIndex(std::make_unique<TGxCellImageIndexRecord>(row, col, image));
        if (auto *picture = dynamic_cast<TGxImageRecord *>(GetGlobals().Images().GetItem(image)))
            picture->AddRef();
    }
}

// Kinds whose class is not the one the type names (an older check box)
// write no control data.
void TGxGridFile::WriteControlData(TGxCell &ACell, TGxWorkSheet &ASheet)
{
    switch (ACell.GetCellType()) {
    case cellCheckBox:
        if (auto *cell = dynamic_cast<TGxCheckBoxCell *>(&ACell))
            WriteCheckBoxData(*cell, ASheet);
        break;
    case cellComboBox:
    case cellDropDownList:
        if (auto *cell = dynamic_cast<TGxComboBoxCell *>(&ACell))
            WriteComboBoxData(*cell, ASheet);
        break;
    case cellRadioBox:
        // The selected index is the cell's value read as an integer. The multiple check box below
        // writes columns and items only.
        if (auto *cell = dynamic_cast<TGxRadioBoxCell *>(&ACell))
            WriteItemsData<TGxRadioBoxDataRecord>(*cell, ASheet, &TGxWorkSheet::AddRadioBoxData)
                .SetSelectIndex(std::uint16_t(cell->GetAsInteger()));
        break;
    case cellMultiCheckBox:
        if (auto *cell = dynamic_cast<TGxMultiCheckBoxCell *>(&ACell))
            WriteItemsData<TGxMultiCheckBoxDataRecord>(*cell, ASheet, &TGxWorkSheet::AddMultiCheckBoxData);
        break;
    default:
        break;
    }
}

void TGxGridFile::WriteCellValue(TGxCell &ACell, TGxWorkSheet &ASheet, std::uint16_t AXF)
{
    const std::int32_t row = ACell.GetRow();
    const std::int32_t col = ACell.GetCol();
    const auto type = std::uint16_t(ACell.GetCellType());
    switch (ACell.ValueType()) {
    case zvtNull:
        // A blank record still carries the XF and the cell type, which is why an empty cell with a
        // style or kind of its own is written at all.
        ASheet.AddCell(std::make_unique<TGxBlankRecord>(row, col, AXF, type));
        break;
    case zvtNumber:
        ASheet.AddCell(std::make_unique<TGxNumberRecord>(row, col, AXF, type, ACell.GetAsFloat()));
        break;
    case zvtString:
        // Mind the order: this call takes the column before the row, while the record constructors
        // here take the row first.
        ASheet.AddStringCell(col, row, ACell.GetAsString(), AXF, type);
        break;
    case zvtFormula: {
        auto record = std::make_unique<TGxFormulaRecord>(row, col, AXF, type, ACell.GetFormula());
        // The shared string list is attached before the result is set, since a text result needs
        // it.
        record->AttachSST(&GetGlobals().ShareStrList());
        // The result is saved beside the formula so that the sheet can be shown without
        // calculating. Other result types save the formula alone.
        switch (ACell.GetFormulaCode()->GetValueType()) {
        case fvNumber: record->SetFormulaFloatValue(ACell.GetAsFloat()); break;
        case fvString: record->SetFormulaStringValue(ACell.GetAsString()); break;
        case fvBoolean: record->SetFormulaBooleanValue(ACell.GetAsBoolean()); break;
        default: break;
        }
        ASheet.AddCell(std::move(record));
        break;
    }
    case zvtInteger:
        ASheet.AddCell(std::make_unique<TGxIntegerRecord>(row, col, AXF, type, ACell.GetAsInteger()));
        break;
    case zvtBoolean:
        ASheet.AddCell(std::make_unique<TGxBooleanRecord>(row, col, AXF, type, ACell.GetAsBoolean()));
        break;
    }
}

void TGxGridFile::WriteColumns(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet)
{
    // Starts at column 0 whatever was chosen for fixed cells, so widths and names of fixed columns
    // are saved too.
    for (std::int32_t col = 0; col < AGrid.ColCount(); ++col) {
        TGxGridColumn *column = AGrid.ColumnIfAny(col);
        const std::int32_t width = AGrid.ColWidths().SavedWidth(col);
        const bool hidden = !AGrid.GetColVisible(col);
        const bool ownStyle = column && column->HasOwnStyle() && !column->Style().IsDefault();
        // The column pointer may be null here; the cast then gives null and the cell type falls
        // back to 0.
        const auto *dataColumn = dynamic_cast<TGxDataGridColumn *>(column);
        const std::uint16_t cellType = dataColumn ? dataColumn->CellType() : 0;
        // Hiding is a reason of its own for a record, as a hidden column may have the default
        // width. Width and the hidden bit are stored apart, so the width is known when the column
        // is shown again.
        if (width != AGrid.DefaultColWidth() || ownStyle || hidden || cellType != 0) {
            TGxColInfo &info = ASheet.Columns().Add(std::uint16_t(col));
            info.Width = std::uint16_t(ToTwips(width));
            info.XF = ownStyle ? std::uint16_t(AddFontXF(column->Style())) : 0;
            info.Options = hidden ? 1 : 0;
            info.CellType = cellType;
        }
        // Name, tag, formula and field name live in the column object, so a column without one is
        // finished here. They go to lists of their own and need no column record above.
        if (!column)
            continue;
        if (!column->ColName.isEmpty())
            ASheet.AddColName(std::make_unique<TGxColNameRecord>(col, column->ColName));
        if (!column->Tag.isEmpty())
            ASheet.AddColTag(std::make_unique<TGxColTagRecord>(col, column->Tag));
        if (const QString formula = column->GetFormula(); !formula.isEmpty())
            ASheet.ColFormulaList().Add(std::make_unique<TGxColFormulaRecord>(col, formula));
        if (!column->BindFieldName.isEmpty())
            ASheet.AddColFieldName(std::make_unique<TGxColFieldNameRecord>(col, column->BindFieldName));
    }
}

// ---------------------------------------------------------------- reading

void TGxGridFile::ReadSheet(TGxCustomGrid &AGrid, int ASheetIndex)
{
    TGxGridReadBracket bracket(AGrid);
    if (ASheetIndex < 0 || ASheetIndex >= SheetCount())
        return;
    TGxWorkSheet &sheet = FWorkbook->Sheets()[ASheetIndex];
    ReadGridFrame(AGrid, sheet);
    ReadColumns(AGrid, sheet);
    ReadRows(AGrid, sheet);
    ReadCells(AGrid, sheet);
    const auto &merged = sheet.MergedCells();
    for (int i = 0; i < merged.Count(); ++i) {
        const auto range = merged.GetRange(i);
        // Both corners are inclusive: columns 1 to 2 and rows 3 to 4 make a range two wide and two
        // high, the same edges WriteSheet took from the merged range.
        AGrid.Merge(QRect(QPoint(range.FirstCol, range.FirstRow), QPoint(range.LastCol, range.LastRow)));
    }
    ReadCellTexts(AGrid, sheet);
    // Print settings and control data are read only into data grids.
    if (auto *dataGrid = dynamic_cast<TGxCustomDataGrid *>(&AGrid)) {
        ReadPrintSettings(AGrid, sheet);
        ReadControlData(*dataGrid, sheet);
    }
    // Follows ReadGridFrame, which sets the row and column counts. HSplit is the row and VSplit
    // the column, in the order WriteSheet passed them.
    if (const auto *lock = sheet.ViewLock()) {
        AGrid.SetViewLockRow(lock->HSplit());
        AGrid.SetViewLockCol(lock->VSplit());
    }
    ReadShapes(AGrid, sheet);
}

void TGxGridFile::ReadGridFrame(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet)
{
    if (const auto *dims = ASheet.Dimensions()) {
        // Fixed rows are built one by one: a damaged size must not ask for
        // billions of them.
        if (dims->FirstRow() < 0 || dims->LastRow() >= GxGridFileSteps::MaxRows || dims->FirstRow() > dims->LastRow() + 1
            || dims->FirstCol() > dims->LastCol() + 1)
            throw EReadError(TGxReader::DamagedFileMessage);
        AGrid.SetFixedRowCount(dims->FirstRow());
        AGrid.SetFixedColCount(dims->FirstCol());
        AGrid.SetRowCount(dims->LastRow() + 1);
        AGrid.SetColCount(dims->LastCol() + 1);
    }
    // The grid's style is in place before columns, rows and cells are read, since those with XF 0
    // rely on it.
    if (ASheet.HasSheetXF())
        ApplyXF(AGrid.Style(), true, ASheet.SheetXF());
    AGrid.SetTagStr(ASheet.Note());
}

void TGxGridFile::ReadColumns(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet)
{
    TGxColInfoList &columns = ASheet.Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        const TGxColInfo &info = *columns.GetItem(i);
        AGrid.SetColWidths(info.Col, ToPixels(info.Width));
        // Bit 0 of the options is the hidden mark set by WriteColumns.
        AGrid.SetColVisible(info.Col, !(info.Options & 1));
        if (info.XF != 0)
            ApplyXF(AGrid.GetColumns(info.Col).Style(), true, info.XF);
        // A tree grid refuses kinds for its tree column.
        if (auto *column = dynamic_cast<TGxDataGridColumn *>(&AGrid.GetColumns(info.Col));
            column && info.CellType < GxCellTypeCount)
            column->SetCellType(TGxCellType(info.CellType));
    }
}

void TGxGridFile::ReadRows(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet)
{
    for (int i = 0; i < ASheet.Rows().Count(); ++i) {
        const auto *record = As<TGxRowRecord>(ASheet.Rows().GetItem(i));
        if (!record)
            continue;
        AGrid.SetRowHeights(record->Row(), ToPixels(record->Height()));
        TGxGridRow &row = AGrid.GetRowObject(record->Row());
        if (record->XF() != 0)
            ApplyXF(row.Style(), true, record->XF());
        // Options and level are passed together; a row saved without a level starts at 0.
        row.InitOptions(record->Options(), record->Level() == NoLevel ? 0 : record->Level());
    }
}

void TGxGridFile::ReadCells(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet)
{
    for (int i = 0; i < ASheet.Cells().Count(); ++i) {
        const auto *record = As<TGxCellRecord>(ASheet.Cells().GetItem(i));
        if (!record || !InGrid(AGrid, record->Col(), record->Row()))
            continue;
        // Before version 0x0700 the record's cell type is not used, and the value is taken over as
        // text whatever it was.
        const bool typed = ASheet.Version() >= 0x0700;
        // The class is settled before GetCells below, so the cell fetched there is already of that
        // kind when it takes its value. Type 0, a number beyond the known types and a type without
        // a class all leave the cell the class it has.
        if (typed && record->CellType() != 0 && record->CellType() < GxCellTypeCount
            && !HoldsTreeCell(AGrid, record->Col(), record->Row()))
            if (const TGxCellClass *kind = TGxCellTypeManager::CellClass(TGxCellType(record->CellType())))
                AGrid.CellClass().SetCellClass(record->Col(), record->Row(), *kind);
        TGxCell &cell = AGrid.GetCells(record->Col(), record->Row());
        if (typed)
            ReadCellValue(cell, *record);
        else
            cell.SetAsString(record->Value().toString());
        if (record->XF() != 0)
            ApplyXF(cell.GetStyle(), true, record->XF());
    }
}

void TGxGridFile::ReadCellValue(TGxCell &ACell, const TGxDataRecord &ARecord)
{
    // The value type decides which record class the casts below assume. They are not checked at
    // run time, so the two must agree for every record class.
    switch (static_cast<const TGxCellRecord &>(ARecord).ValueType()) {
    case zvtNull:
        ACell.Clear();
        break;
    case zvtNumber:
        ACell.SetAsFloat(static_cast<const TGxNumberRecord &>(ARecord).NumberValue());
        break;
    case zvtString:
        ACell.SetAsString(static_cast<const TGxCellRecord &>(ARecord).StringValue());
        break;
    case zvtFormula: {
        const auto &formula = static_cast<const TGxFormulaRecord &>(ARecord);
        // With a fixer set, the formula is only queued together with its own position, and the
        // cell gets neither formula nor result until Fixup runs. Without one, both are set at
        // once, formula first, because its code object takes the result.
        if (FFormulaFixer) {
            FFormulaFixer->Add(ACell, formula, formula.Col(), formula.Row());
            break;
        }
        ACell.SetFormula(formula.Formula());
        if (auto *code = ACell.GetFormulaCode())
            code->SetValue(formula.FormulaValue());
        break;
    }
    case zvtInteger:
        ACell.SetAsInteger(static_cast<const TGxIntegerRecord &>(ARecord).IntegerValue());
        break;
    case zvtBoolean:
        ACell.SetAsBoolean(static_cast<const TGxBooleanRecord &>(ARecord).BooleanValue());
        break;
    }
}

void TGxGridFile::ReadCellTexts(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet)
{
    // One walk serves notes, hints and postils, with the setter passed as a member pointer.
    // Records outside the grid are skipped before GetCells is called.
    const auto apply = [&AGrid](TGxRecordList &AList, void (TGxCell::*ASetter)(const QString &)) {
        for (int i = 0; i < AList.Count(); ++i)
            if (const auto *record = As<TGxRowColStringRecord>(AList.GetItem(i));
                record && InGrid(AGrid, record->Col(), record->Row()))
                (AGrid.GetCells(record->Col(), record->Row()).*ASetter)(record->StringValue());
    };
    apply(ASheet.TagList(), &TGxCell::SetNote);
    apply(ASheet.HintList(), &TGxCell::SetHint);
    apply(ASheet.PostilList(), &TGxCell::SetPostil);
    if (auto *images = ASheet.CellImageIndexList())
        for (int i = 0; i < images->Count(); ++i)
            if (const auto *record = As<TGxCellImageIndexRecord>(images->GetItem(i));
                record && InGrid(AGrid, record->Col(), record->Row()))
                AGrid.GetCells(record->Col(), record->Row()).SetImageIndex(record->Value());
    // The same idea for texts kept in plain fields of the column, so a field pointer replaces the
    // setter. Column formulas below need SetFormula and therefore have their own loop.
    const auto columnTexts = [&AGrid](TGxRecordList &AList, QString TGxGridColumn::*AField) {
        for (int i = 0; i < AList.Count(); ++i)
            if (const auto *record = As<TGxIndexStringRecord>(AList.GetItem(i));
                record && HasColumn(AGrid, record->IndexValue()))
                AGrid.GetColumns(record->IndexValue()).*AField = record->StrValue();
    };
    columnTexts(ASheet.ColNameList(), &TGxGridColumn::ColName);
    columnTexts(ASheet.ColTagList(), &TGxGridColumn::Tag);
    columnTexts(ASheet.ColFieldNameList(), &TGxGridColumn::BindFieldName);
    for (int i = 0; i < ASheet.ColFormulaList().Count(); ++i)
        if (const auto *record = As<TGxIndexStringRecord>(ASheet.ColFormulaList().GetItem(i));
            record && HasColumn(AGrid, record->IndexValue()))
            AGrid.GetColumns(record->IndexValue()).SetFormula(record->StrValue());
    const auto names = [&AGrid](TGxRecordList *AList, TGxNameCells &AIndex) {
        // The index is emptied even when the file has no such list, so names from the grid's
        // earlier content do not survive the load.
        AIndex.Clear();
        for (int i = 0; AList && i < AList->Count(); ++i)
            if (const auto *record = As<TGxRowColStringRecord>(AList->GetItem(i));
                record && InGrid(AGrid, record->Col(), record->Row()))
                AIndex.SetCellName(AGrid.GetCells(record->Col(), record->Row()), record->StringValue());
    };
    names(ASheet.CellNameList(), AGrid.NameCells());
    names(ASheet.CellFieldNameList(), AGrid.BindFieldCells());
}

void TGxGridFile::ReadControlData(TGxCustomDataGrid &AGrid, TGxWorkSheet &ASheet)
{
    ForEachCellRecord<TGxCheckBoxDataRecord>(AGrid, ASheet.CheckBoxDataList(), [&AGrid](const TGxCheckBoxDataRecord &AData) {
        TGxCheckBoxCell &cell = AGrid.GetCheckBoxCells(AData.Col(), AData.Row());
        cell.SetCaption(AData.Caption());
        cell.SetGroupName(AData.GroupName());
    });
    ForEachCellRecord<TGxRadioBoxDataRecord>(AGrid, ASheet.RadioBoxDataList(), [&AGrid](const TGxRadioBoxDataRecord &AData) {
        TGxRadioBoxCell &cell = AGrid.GetRadioBoxCells(AData.Col(), AData.Row());
        cell.SetColumnCount(AData.ColumnCount());
        // The items of radio and multiple check boxes start at byte 20 of the data.
        ReplaceItems(cell, ItemValues(AData, AData.ItemCount(), 20));
    });
    ForEachCellRecord<TGxComboBoxDataRecord>(AGrid, ASheet.ComboBoxDataList(), [&AGrid](const TGxComboBoxDataRecord &AData) {
        TGxComboBoxCell &cell = AGrid.GetComboBoxCells(AData.Col(), AData.Row());
        cell.SetAllowInsertText(AData.AllowInsertText());
        cell.SetDropItemCount(AData.DropItemCount());
        // Combo box items start at byte 34, so 50 bytes of data have room for (50 - 34) / 8 = 2
        // items, however many the record claims.
        ReplaceItems(cell, ItemValues(AData, AData.ItemCount(), 34));
        // Set after the items are replaced, because the index refers to the new list.
        cell.SetItemIndex(AData.SelectIndex());
    });
    ForEachCellRecord<TGxMultiCheckBoxDataRecord>(
        AGrid, ASheet.MultiCheckBoxDataList(), [&AGrid](const TGxMultiCheckBoxDataRecord &AData) {
            TGxMultiCheckBoxCell &cell = AGrid.GetMultiCheckBoxCells(AData.Col(), AData.Row());
            cell.SetColumnCount(AData.ColumnCount());
            ReplaceItems(cell, ItemValues(AData, AData.ItemCount(), 20));
            // Comes last, as the checks can only be matched to items that are already there.
            cell.LoadCheckedItems();
        });
}
