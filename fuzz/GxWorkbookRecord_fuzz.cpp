// fuzz-libraries: sheet
//
// Reads the input as a workbook record stream, the way a sheet block is read:
// every record through the reader at each layout version, then every field
// of what came out, pictures decoded, texts resolved through a shared string
// table. Damage must surface as the engine's exceptions, never as a crash or
// a huge allocation.

#include "Exception.h"
#include "GxCellRecords.h"
#include "GxFormulaValue.h"
#include "GxGlobalRecords.h"
#include "GxImageRecord.h"
#include "GxReader.h"
#include "GxShareStrList.h"
#include "GxSheetRecords.h"

#include <QtCore/QBuffer>

#include <cstdint>

namespace {

// The same bytes are read once per layout version, each pass with its own reader and string table.
// Every record is stamped with the version, then sorted by its runtime type to the getters that
// suit it. Shared strings join the table as they arrive, so a later cell or control resolves its
// text against the strings read before it. An engine exception ends only the pass it occurs in.
void Touch(TGxCellRecord &ACell, TGxShareStrList &ATable)
{
    (void)ACell.Row();
    (void)ACell.XF();
    (void)ACell.CellType();
    (void)ACell.Value();
    // Labels and formulas get the table before their text or value is asked for. Other cells are
    // asked for a string only when their value type says they hold one.
    if (auto *label = dynamic_cast<TGxLabelSSTRecord *>(&ACell)) {
        label->AttachSST(&ATable);
        (void)label->StringValue();
    } else if (auto *formula = dynamic_cast<TGxFormulaRecord *>(&ACell)) {
        formula->AttachSST(&ATable);
        (void)formula->FormulaValue();
        (void)formula->Formula();
    } else if (auto *check = dynamic_cast<TGxCheckBoxCellRecord *>(&ACell)) {
        (void)check->GroupName();
    } else if (ACell.ValueType() == zvtString) {
        (void)ACell.StringValue();
    }
}

void TouchControl(TGxStringsDataRecord &AData, TGxShareStrList &ATable)
{
    AData.AttachSST(&ATable);
    QString value, key;
    // The cap bounds the work whatever count the record reports: with 1000 items, only 0 to 63 are
    // read.
    if (auto *combo = dynamic_cast<TGxComboBoxDataRecord *>(&AData))
        for (int i = 0; i < combo->ItemCount() && i < 64; ++i)
            combo->GetItem(i, value, key);
    if (auto *multi = dynamic_cast<TGxMultiColumnBoxDataRecord *>(&AData))
        for (int i = 0; i < multi->ItemCount() && i < 64; ++i)
            multi->GetItem(i, value, key);
}

void Touch(TGxDataRecord &ARecord, TGxShareStrList &ATable)
{
    // The first matching type wins, and a record of no listed type is passed over. The cast also
    // selects the overload for cells; passing ARecord itself would call this function again
    // without end.
    if (auto *cell = dynamic_cast<TGxCellRecord *>(&ARecord))
        Touch(*cell, ATable);
    else if (auto *data = dynamic_cast<TGxStringsDataRecord *>(&ARecord))
        TouchControl(*data, ATable);
    else if (auto *text = dynamic_cast<TGxRowColStringRecord *>(&ARecord))
        (void)text->StringValue();
    else if (auto *shape = dynamic_cast<TGxShapeRecord *>(&ARecord))
        (void)shape->ShapeData();
    else if (auto *image = dynamic_cast<TGxImageRecord *>(&ARecord))
        (void)image->CreateGraph();
    else if (auto *shared = dynamic_cast<TGxShareStringRecord *>(&ARecord))
        ATable.AddRecord(std::make_unique<TGxShareStringRecord>(shared->Str()));
    else if (auto *sheet = dynamic_cast<TGxBoundSheetRecord *>(&ARecord))
        (void)sheet->SheetName();
    else if (auto *font = dynamic_cast<TGxFontRecord *>(&ARecord))
        (void)font->Name();
    else if (auto *merged = dynamic_cast<TGxMergedCellsRecord *>(&ARecord))
        for (int i = 0; i < merged->Count(); ++i)
            (void)merged->GetRange(i);
}

void ReadAll(const QByteArray &ABytes, std::uint16_t AVersion)
{
    QBuffer buffer;
    // The data must be set before opening, since QBuffer ignores setData while it is open.
    buffer.setData(ABytes);
    buffer.open(QIODevice::ReadOnly);
    TGxReader reader(buffer);
    // The table is declared outside the loop because strings must outlast the records that brought
    // them; AddRecord is given a newly built record, not the one the loop holds.
    TGxShareStrList table;
    try {
        while (auto record = reader.ReadRecord()) {
            // The version is set after the record is read but before Touch, so every getter runs
            // under the chosen layout.
            record->SetSheetVersion(AVersion);
            Touch(*record, table);
        }
    } catch (const Exception &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const QByteArray bytes(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    // ReadAll catches the engine's exceptions itself, so damage that stops the 0x0600 pass still
    // leaves the other three to run from the first byte.
    for (const std::uint16_t version : {0x0600, 0x0700, 0x0800, 0x0900})
        ReadAll(bytes, version);
    return 0;
}
