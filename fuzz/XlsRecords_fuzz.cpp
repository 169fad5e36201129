// fuzz-libraries: sheet
//
// Reads the input as a BIFF8 "Workbook" stream: every record through the
// reader, then the fields of what came out, the shared string table loaded
// from its SST chain and the text cells resolved through it. Damage must
// surface as exceptions, never as a crash, a hang or a huge allocation.

#include "Exception.h"
#include "XlsCellRecords.h"
#include "XlsFormatRecords.h"
#include "XlsReader.h"
#include "XlsString.h"

#include <QtCore/QBuffer>

#include <cstdint>

namespace {

void TouchCell(const TCellRecord &ACell)
{
    (void)ACell.XF();
    (void)ACell.ValueType();
    (void)ACell.AsString();
    (void)ACell.AsNumber();
    if (const auto *formula = dynamic_cast<const TFormulaRecord *>(&ACell)) {
        std::uint16_t col = 0, row = 0;
        (void)formula->IsExprToken(col, row);
        (void)formula->Tokens();
    }
}

void TouchFormatting(TXlsRecord &ARecord)
{
    if (auto *font = dynamic_cast<TFontRecord *>(&ARecord)) {
        (void)font->Name();
        (void)font->Style();
        (void)font->Underline();
    } else if (auto *format = dynamic_cast<TFormatRecord *>(&ARecord)) {
        (void)format->FormatString();
    } else if (auto *xf = dynamic_cast<TXFRecord *>(&ARecord)) {
        for (int side = xbsLeft; side <= xbsDiagonalUp; ++side)
            (void)xf->GetBorderStyle(TXlsBorderSide(side));
        TXFMisc misc;
        xf->ReadMisc(misc);
    } else if (auto *sheet = dynamic_cast<TBoundSheetRecord *>(&ARecord)) {
        (void)sheet->Name();
    } else if (auto *palette = dynamic_cast<TPaletteRecord *>(&ARecord)) {
        (void)palette->FindOrAddColor(0x123456);
    }
}

void Touch(TXlsRecord &ARecord, VnXlsClasses::TShareStrList &ATable)
{
    if (auto *sst = dynamic_cast<TSSTRecord *>(&ARecord)) {
        ATable.LoadFromSST(*sst);
    } else if (auto *label = dynamic_cast<TLabelSSTRecord *>(&ARecord)) {
        label->AttactShareStrList(&ATable);
        TouchCell(*label);
    } else if (auto *cell = dynamic_cast<TCellRecord *>(&ARecord)) {
        TouchCell(*cell);
    } else if (auto *multiple = dynamic_cast<TMultipleValueRecord *>(&ARecord)) {
        for (int col = multiple->FirstCol(); col <= multiple->LastCol(); ++col)
            TouchCell(*multiple->Extract(std::uint16_t(col)));
    } else if (auto *ranges = dynamic_cast<TCellRangesRecord *>(&ARecord)) {
        for (int i = 0; i < ranges->Count(); ++i)
            (void)ranges->Range(i);
    } else if (auto *shared = dynamic_cast<TShrFmlaRecord *>(&ARecord)) {
        (void)shared->Tokens();
    } else if (auto *string = dynamic_cast<TStringRecord *>(&ARecord)) {
        (void)string->Value();
    } else {
        TouchFormatting(ARecord);
    }
}

// One record after another until the stream is used up (the made-up EOF at
// its end) or damage is found.
void TouchStream(TXlsReader &AReader, VnXlsClasses::TShareStrList &ATable)
{
    while (auto record = AReader.ReadRecord(TXlsReader::DamagedFileMessage)) {
        Touch(*record, ATable);
        for (const auto &part : record->Continues())
            Touch(*part, ATable);
        if (record->ID() == XlsRecordID::Eof && AReader.IsEof())
            return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    buffer.open(QIODevice::ReadOnly);
    TXlsReader reader(buffer);
    VnXlsClasses::TShareStrList table;
    try {
        TouchStream(reader, table);
    } catch (const Exception &) {
    }
    return 0;
}
