// The record streams that seed the record reader's fuzz target. Each stream
// must read back whole; the files under testing/fixtures are made here when
// missing and must stay equal to what the writer produces.

#include "Exception.h"
#include "GxCellRecords.h"
#include "GxGlobalRecords.h"
#include "GxImageRecord.h"
#include "GxReader.h"
#include "GxShareStrList.h"
#include "GxSheetRecords.h"
#include "GxStreamBytes.h"
#include "GxWriter.h"
#include "QuillTest.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

QByteArray Stream(const std::vector<std::unique_ptr<TGxDataRecord>> &ARecords)
{
    return WrittenBytes([&](QIODevice &AStream) {
        TGxWriter writer(AStream);
        for (const auto &record : ARecords)
            writer.WriteRecord(*record);
    });
}

template<class... T>
std::vector<std::unique_ptr<TGxDataRecord>> Records(std::unique_ptr<T>... ARecords)
{
    std::vector<std::unique_ptr<TGxDataRecord>> records;
    (records.push_back(std::move(ARecords)), ...);
    return records;
}

QByteArray GlobalsSeed()
{
    TGxXFData xf;
    xf.FontIndex = 1;
    const TGxGraphic metafile{ikMetafile, {}, QByteArray::fromHex("d7cdc69a00000000")};
    auto font = std::make_unique<TGxFontRecord>();
    font->SetName(QStringLiteral("宋体"));
    return Stream(Records(std::make_unique<TGxBOFRecord>(BOFTypeGlobals, CurrentFileVersion), std::move(font),
                          std::make_unique<TGxXFRecord>(xf), std::make_unique<TGxFormatRecord>(49, QStringLiteral("0.00")),
                          std::make_unique<TGxBoundSheetRecord>(QStringLiteral("表1"), zsvVisible, 0),
                          std::make_unique<TGxImageRecord>(QString(), &metafile),
                          std::make_unique<TGxShareStringRecord>(QString()),
                          std::make_unique<TGxShareStringRecord>(QStringLiteral("甲")),
                          std::make_unique<TGxGlobalCustomDataRecord>(QStringLiteral("{}")),
                          std::make_unique<TGxEOFRecord>()));
}

QByteArray SheetSeed()
{
    auto merged = std::make_unique<TGxMergedCellsRecord>();
    merged->AddRange(1, 2, 1, 3);
    auto formula = std::make_unique<TGxFormulaRecord>(3, 0, 0, 0, QStringLiteral("=A1+1"));
    formula->SetFormulaFloatValue(2);
    auto combo = std::make_unique<TGxComboBoxDataRecord>(4, 0, 2);
    combo->SetSelectIndex(-1);
    return Stream(Records(
        std::make_unique<TGxBOFRecord>(BOFTypeSheet, CurrentFileVersion),
        std::make_unique<TGxDimensionsRecord>(1, 99, 1, 9), std::make_unique<TGxRowRecord>(1, 0, 10, 300, 2),
        std::make_unique<TGxColInfoRecord>(1, 3, 2, 800, 0, 0), std::move(merged),
        std::make_unique<TGxViewLockRecord>(2, 1), std::make_unique<TGxSheetXFRecord>(1),
        std::make_unique<TGxSheetNoteRecord>(), std::make_unique<TGxPageMarginRecord>(),
        std::make_unique<TGxPageSetupRecord>(9, 100, 1), std::make_unique<TGxPrintRangeRecord>(prfPrintAll),
        std::make_unique<TGxReportTitleRecord>(QStringLiteral("标题"), 1, 40, true),
        std::make_unique<TGxPageHeaderRecord>(QStringLiteral("页"), 1, 0, 0, 20, true),
        std::make_unique<TGxNumberRecord>(1, 1, 2, 0, 1.5L), std::make_unique<TGxIntegerRecord>(1, 2, 0, 0, 7),
        std::make_unique<TGxBooleanRecord>(1, 3, 0, 0, true), std::make_unique<TGxLabelSSTRecord>(nullptr, 2, 1, 0, 0, QString()),
        std::make_unique<TGxLabelRecord>(2, 2, 0, 0, QStringLiteral("abc")), std::make_unique<TGxBlankRecord>(2, 3, 1, 0),
        std::move(formula), std::move(combo), std::make_unique<TGxRadioBoxDataRecord>(5, 0, 2),
        std::make_unique<TGxCheckBoxDataRecord>(6, 0), std::make_unique<TGxTagRecord>(1, 1, QStringLiteral("注")),
        std::make_unique<TGxColNameRecord>(1, QStringLiteral("名")), std::make_unique<TGxCellImageIndexRecord>(1, 1, 0),
        std::make_unique<TGxShapeRecord>(QStringLiteral("TRect"), QStringLiteral("{}")),
        std::make_unique<TGxEOFRecord>()));
}

struct TSeed
{
    const char *Name;
    QByteArray Bytes;
    bool Damaged;
};

std::vector<TSeed> Seeds()
{
    return {
        {"globals.bin", GlobalsSeed(), false},
        {"sheet.bin", SheetSeed(), false},
        {"huge_length.bin", QByteArray::fromHex("0002 ffff ffffff7f 0000"), true},
        {"short_row_col.bin", QByteArray::fromHex("0220 0300 010203"), true},
    };
}

void ReadToEnd(const QByteArray &ABytes)
{
    ReadBytes(ABytes, [](QIODevice &AStream) {
        TGxReader reader(AStream);
        while (reader.ReadRecord()) {
        }
    });
}

} // namespace

TEST(TGxReader, seed_streams_read_whole_or_raise_damage)
{
    const QString folder = quilltest::SourceDir() + QStringLiteral("/testing/fixtures/fuzz/GxWorkbookRecord/");
    QDir().mkpath(folder);
    for (const TSeed &seed : Seeds()) {
        SCOPED_TRACE(seed.Name);

        if (seed.Damaged)
            EXPECT_THROW(ReadToEnd(seed.Bytes), Exception);
        else
            EXPECT_NO_THROW(ReadToEnd(seed.Bytes));

        QFile file(folder + QLatin1String(seed.Name));
        if (!file.exists()) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(seed.Bytes);
        } else {
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), seed.Bytes);
        }
    }
}
