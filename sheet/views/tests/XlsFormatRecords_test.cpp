/*
 * Checks the records that describe appearance and workbook structure: cell formats, fonts, the
 * palette, the window, sheet entries and number formats. Records are built in memory and compared
 * with exact bytes, or sent through ReadAll to prove that a loaded record behaves like a created
 * one. Written collects what a TXlsWriter produces, which shows when a record writes nothing and
 * where a later patch lands. The screen font test also changes the pixels-per-inch setting that
 * lies outside its own objects.
 */
#include "Exception.h"
#include "QuillTest.h"
#include "Screen.h"
#include "XlsFormatRecords.h"
#include "XlsTestStreams.h"
#include "XlsWriter.h"

#include <QtGui/QFont>

#include <gtest/gtest.h>

using namespace xlstest;

TEST(TXFRecord, new_record_bytes_and_added_borders)
{
    auto xf = TXFRecord::CreateNew(5, xha_center, xva_bottom);
    const QByteArray fresh = xf->Data();

    xf->SetBorderStyle(xbsLeft, 1);
    xf->SetBorderColorIndex(xbsLeft, 10);
    xf->SetBorderStyle(xbsDiagonalDown, 1);
    xf->SetHasDiagonalDownBorder(true);

    // Byte 6 is 0x22: centre is 2 in the low half and bottom is 2 in the high half. The last word,
    // 0x20C0, packs foreground 64 with background 65 shifted left by seven.
    EXPECT_EQ(fresh, QByteArray::fromHex("0500 0000 0000 2200 0000 00000000 00000004 c020"));
    // Read as the little-endian value 0x400A0001, this has left style 1 in the low four bits, left
    // colour 10 from bit 16 and the diagonal-down flag in bit 30.
    EXPECT_EQ(xf->Data().mid(10, 4), QByteArray::fromHex("01000a40"));
    EXPECT_EQ(xf->Data().mid(14, 4), QByteArray::fromHex("00002004"));
    EXPECT_EQ(xf->GetBorderColorIndex(xbsLeft), 10);
    // Both diagonals share one style field, so the style set through xbsDiagonalDown is read back
    // through xbsDiagonalUp. Which diagonal is drawn depends on the separate flags.
    EXPECT_EQ(xf->GetBorderStyle(xbsDiagonalUp), 1);
    EXPECT_EQ(xf->Pattern(), 1);
    EXPECT_EQ(xf->FgColorIndex(), 64);
    EXPECT_EQ(xf->BgColorIndex(), 65);
}

TEST(TXFRecord, misc_fields_round_trip)
{
    auto xf = TXFRecord::CreateNew(0, xha_general, xva_top);

    xf->WriteMisc(true, false, true, true, 45, 3, 2);
    TXFMisc misc;
    xf->ReadMisc(misc);

    EXPECT_TRUE(misc.Locked);
    EXPECT_FALSE(misc.Hidden);
    EXPECT_TRUE(misc.WrapText);
    EXPECT_TRUE(misc.ShrinkToFit);
    // Rotation is expected as 0 although 45 was passed in, while the other fields come back as
    // written.
    EXPECT_EQ(misc.Rotation, 0);
    EXPECT_EQ(misc.Indent, 3);
    EXPECT_EQ(misc.Parent, 2);
}

TEST(TFontRecord, bold_only_at_weight_700)
{
    // The test is for exactly 700, not for a minimum: 800 does not count as bold.
    const struct
    {
        std::uint16_t Weight;
        bool Bold;
    } cases[] = {{400, false}, {600, false}, {700, true}, {800, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Weight);
        auto font = TFontRecord::CreateNew(QStringLiteral("宋体"));

        font->WriteWord(6, c.Weight);

        EXPECT_EQ(bool(font->Style() & xfsBold), c.Bold);
    }
}

TEST(TFontRecord, screen_font_from_the_record)
{
    plat::PinPixelsPerInch(96);
    auto font = TFontRecord::CreateNew(QString(40, QLatin1Char('F')));
    // Heights are in twentieths of a point, so 250 is 12.5 points. The half point is dropped
    // before scaling: 12 * 96 / 72 = 16 pixels.
    font->SetHeight(250);
    font->SetStyle(xfsBold | xfsItalic);
    font->SetUnderline(TXlsUnderline::xu_Double);

    const QFont &handle = font->Handle();

    EXPECT_EQ(handle.pixelSize(), 16); // 12 whole points at 96 pixels per inch
    EXPECT_TRUE(handle.bold());
    EXPECT_TRUE(handle.italic());
    // The double underline stays in the record and is not passed to the QFont.
    EXPECT_FALSE(handle.underline());
    EXPECT_EQ(handle.family().size(), 31);
    EXPECT_EQ(font->ReadWord(2), 0x0003);
    // The pin outlives this test's objects, so it is set back to 0 to keep 96 from leaking into
    // later tests.
    plat::PinPixelsPerInch(0);
}

TEST(TFontRecord, names_over_255_characters_are_refused)
{
    // The character count is stored in one byte, so 255 is the longest name that fits; sheet names
    // follow the same rule.
    const QString longName(256, QLatin1Char('n'));

    EXPECT_EQ(RaisedMessage([&] { TFontRecord::CreateNew(longName); }), QStringLiteral("无效字符记录"));
    EXPECT_EQ(RaisedMessage([&] { TBoundSheetRecord::CreateNew(longName, TXlsSheetVisibility::xsvVisible); }),
              QStringLiteral("无效字符记录"));
}

TEST(TPaletteRecord, new_colours_take_entries_from_the_last_one_down)
{
    auto palette = TPaletteRecord::CreateStandard();
    const TPaletteRecord::TColor red = 0x0000FF;
    const TPaletteRecord::TColor odd = 0x123456;

    // A colour that already exists returns its index without marking the palette as changed, so
    // Save writes nothing.
    EXPECT_EQ(palette->FindOrAddColor(red), 2);
    EXPECT_FALSE(palette->NeedSave());
    EXPECT_EQ(Written([&](TXlsWriter &w) { palette->Save(w); }), QByteArray());
    EXPECT_EQ(palette->FindOrAddColor(odd), 63);
    EXPECT_EQ(palette->FindOrAddColor(odd), 63);
    // A 4-byte header, a 2-byte count and 56 colours of 4 bytes each: the whole palette is written
    // even for one changed entry.
    EXPECT_EQ(Written([&](TXlsWriter &w) { palette->Save(w); }).size(), 4 + 2 + 56 * 4);
    // With the entry at 63 already taken, these 55 colours use up the rest, down to index 8. The
    // next free entry has then counted from 55 to -1, which is the number in the message.
    for (int i = 1; i < 56; ++i)
        palette->FindOrAddColor(0x200000 + i);
    EXPECT_EQ(RaisedMessage([&] { palette->FindOrAddColor(0x300000); }),
              QStringLiteral("过多的条目 (-1 超过最大支持数55)"));
}

TEST(TPaletteRecord, palette_from_a_file_gives_new_colours_its_last_entries)
{
    auto standard = TPaletteRecord::CreateStandard();
    const auto records = ReadAll(Rec(XlsRecordID::Palette, standard->Data()));
    auto &loaded = static_cast<TPaletteRecord &>(*records[0]);

    EXPECT_EQ(loaded.GetColor(10), 0x0000FFu);
    EXPECT_EQ(loaded.FindOrAddColor(0x123456), 63);
    EXPECT_EQ(loaded.FindOrAddColor(0x654321), 62);
}

TEST(TWindow1Record, defaults)
{
    const TWindow1Record window;

    EXPECT_EQ(window.Data(), QByteArray::fromHex("e001 4b00 8b29 a023 3800 0000 0000 0100 5802"));
}

TEST(TBoundSheetRecord, offset_is_patched_where_it_was_written)
{
    auto sheet = TBoundSheetRecord::CreateNew(QStringLiteral("表1"), TXlsSheetVisibility::xsvVisible);

    const QByteArray stream = Written([&](TXlsWriter &w) {
        // The records around the sheet entry give it a non-zero position and show that the patch,
        // made after more output, leaves its neighbours intact. Save has to run first, since it
        // fixes the place that FixSheetOffset writes to.
        w.WriteHeader(0x00E1, 0);
        sheet->Save(w);
        w.WriteHeader(0x00E2, 0);
        sheet->FixSheetOffset(w, 0x01020304);
    });
    const auto records = ReadAll(stream);

    ASSERT_EQ(records.size(), 4u);
    const auto &read = static_cast<const TBoundSheetRecord &>(*records[1]);
    EXPECT_EQ(read.SheetOffset(), 0x01020304u);
    EXPECT_EQ(read.Name(), QStringLiteral("表1"));
    EXPECT_EQ(records[2]->ID(), 0x00E2);
}

TEST(XlsBuiltInFormats, texts_by_index)
{
    // Index 25 is known but has an empty text, while 59 is not built in and gives nullopt; callers
    // must tell the two apart. The escaped question mark keeps the compiler from seeing a
    // trigraph.
    const struct
    {
        int Index;
        std::optional<QString> Text;
    } cases[] = {
        {0, QStringLiteral("General")}, {14, QStringLiteral("M/D/YY")}, {13, QStringLiteral("#?\?/??")},
        {25, QString()},                {49, QStringLiteral("@")},      {58, QStringLiteral("m\"月\"d\"日\"")},
        {59, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Index);

        EXPECT_EQ(XlsBuiltInFormatString(c.Index), c.Text);
    }
}

TEST(TFormatRecord, format_text_round_trip)
{
    auto format = TFormatRecord::CreateNew(164, QStringLiteral("0.00\"元\""));

    const auto records = ReadAll(Rec(XlsRecordID::Format, format->Data()));
    const auto &read = static_cast<const TFormatRecord &>(*records[0]);

    EXPECT_EQ(read.FormatIndex(), 164);
    EXPECT_EQ(read.FormatString(), QStringLiteral("0.00\"元\""));
}
