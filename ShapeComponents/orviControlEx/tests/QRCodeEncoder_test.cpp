/*
 * Runs the QR encoder on fixed and random texts and compares the results with published codewords,
 * with capacities worked out from the symbol's geometry, and with what the external program
 * zbarimg reads back. Encoder builds a configured encoder; Decode draws its modules into a
 * temporary PNG and returns the bytes the reader prints, so a round trip does not rely on the
 * encoder's own view of the symbol. Fields and MatrixOf turn bit arrays and matrices into forms a
 * test can spell out. The sweep at the end uses Capacity to size random texts for a requested
 * version, once per error level. Tests that call Decode need zbarimg on the search path.
 */
#include "QRCodeEncoder.h"

#include "QRBitArray_p.h"
#include "QREncoder_p.h"
#include "QRMatrixUtil_p.h"
#include "QRVersion_p.h"
#include "QRPatterns.h"

#include "QuillTest.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <random>

namespace {

TErrorCorrectionLevel Level(TQRErrorLevel ALevel)
{
    TErrorCorrectionLevel level;
    level.Assign(ALevel);
    return level;
}

std::vector<std::uint8_t> Bytes(std::initializer_list<int> AValues)
{
    return std::vector<std::uint8_t>(AValues.begin(), AValues.end());
}

// Binary adds -Sbinary, so the payload comes out as raw bytes. Text leaves the option out, and the
// kanji test then compares the output with UTF-8.
enum class TZbarOutput { Binary, Text };

// What zbarimg reads from the encoder's symbol, drawn at 4 px a module inside
// a further 4-module light border; without the one trailing line feed.
QByteArray Decode(const TQRCodeEncoder &AEncoder, TZbarOutput AOutput = TZbarOutput::Binary)
{
    // A version 1 symbol with its quiet zone is 29 modules wide, so its picture is (29 + 8) * 4 =
    // 148 pixels a side.
    constexpr int Scale = 4, Border = 4;
    QImage image((AEncoder.Columns() + 2 * Border) * Scale, (AEncoder.Rows() + 2 * Border) * Scale,
                 QImage::Format_Grayscale8);
    image.fill(255);
    QPainter painter(&image);
    for (int row = 0; row < AEncoder.Rows(); ++row)
        for (int column = 0; column < AEncoder.Columns(); ++column)
            if (AEncoder.GetModule(row, column))
                painter.fillRect((column + Border) * Scale, (row + Border) * Scale, Scale, Scale, Qt::black);
    // The painter has to let go of the image before the image is saved.
    painter.end();
    // Counts the calls within the process, so each symbol gets a file name of its own.
    static int serial = 0;
    const QString path = quilltest::MakeTempDir("qr") + QString("symbol%1.png").arg(++serial);
    EXPECT_TRUE(image.save(path));

    QStringList arguments{"--raw", "-q"};
    if (AOutput == TZbarOutput::Binary)
        arguments << "-Sbinary";
    QProcess zbar;
    zbar.start("zbarimg", arguments << path);
    // Also false when zbarimg cannot be started, so a missing program shows up here and not only
    // as an empty result.
    EXPECT_TRUE(zbar.waitForFinished(60000));
    QByteArray output = zbar.readAllStandardOutput();
    if (output.endsWith('\n'))
        output.chop(1);
    QFile::remove(path);
    return output;
}

TQRCodeEncoder Encoder(const QString &AData, TQRErrorLevel ALevel = ecL, TQRCodeEncoding AEncoding = qrAuto)
{
    TQRCodeEncoder encoder;
    encoder.SetErrorLevels(ALevel);
    encoder.SetEncoding(AEncoding);
    encoder.SetData(AData);
    return encoder;
}

// The values of ACount consecutive ABits-bit fields from AOffset.
std::vector<int> Fields(const TBitArray &ABits, int AOffset, int ABitsEach, int ACount)
{
    std::vector<int> values;
    for (int i = 0; i < ACount; ++i) {
        // The first bit read ends up highest: the bits 1, 0, 1 take the value through 1 and 2 to
        // 5.
        int value = 0;
        for (int b = 0; b < ABitsEach; ++b)
            value = value << 1 | ABits.Get(AOffset + i * ABitsEach + b);
        values.push_back(value);
    }
    return values;
}

// '#' is a dark module and any other character a light one. The width comes from the first row, so
// there must be at least one row and no later row may be shorter.
TByteMatrix MatrixOf(const std::vector<std::string> &ARows)
{
    TByteMatrix matrix(int(ARows[0].size()), int(ARows.size()));
    for (int y = 0; y < matrix.Height(); ++y)
        for (int x = 0; x < matrix.Width(); ++x)
            matrix.SetBoolean(x, y, ARows[y][x] == '#');
    return matrix;
}

} // namespace

TEST(TQRCodeEncoder, worked_example_01234567_at_1_M_gives_the_standards_codewords)
{
    const TQRCode code = TEncoder::Encode("01234567", qrAuto, Level(ecM), 0);

    // Mode (4 bits), count (10) and the digits 012, 345 and 67 (10 + 10 + 7) make 41 bits, which
    // with terminator and fill are the first 6 bytes. EC and 11 then alternate up to the 16 data
    // bytes of 1-M.
    ASSERT_EQ(code.Version, 1);
    // An assertion that ends the test, because Blocks[0] is read right after it.
    ASSERT_EQ(code.Blocks.size(), 1u);
    EXPECT_EQ(code.Blocks[0].DataBytes, Bytes({0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC, 0x11, 0xEC,
                                               0x11, 0xEC, 0x11, 0xEC, 0x11}));
    EXPECT_EQ(code.Blocks[0].ErrorCorrectionBytes,
              Bytes({0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55}));
    EXPECT_EQ(Decode(Encoder("01234567", ecM)), "01234567");
}

TEST(TQRCodeEncoder, format_and_version_information_are_the_standards_bch_codes)
{
    const std::uint32_t masked = TMatrixUtil::MakeTypeInfoBits(Level(ecM), 0b101);

    // Taking off the fixed XOR pattern lays the code bare: its top five bits are 00 for level M
    // and 101 for mask 5, followed by ten check bits.
    EXPECT_EQ(masked ^ 0x5412, 0b001010011011100u);
    EXPECT_EQ(masked, 0b100000011001110u);
    // The top six of the 18 bits are 000111, the version number 7; the other twelve are check
    // bits.
    EXPECT_EQ(TMatrixUtil::MakeVersionInfoBits(7), 0x07C94u);
}

TEST(TQRCodeEncoder, automatic_encoding_picks_the_mode_and_the_bytes)
{
    struct TCase { QString Text; TMode Mode; QByteArray Decoded; };
    // Text within Latin-1 takes one byte a character, so é is the single byte E9. The Chinese text
    // does not fit there and is written as UTF-8, three bytes a character.
    const TCase cases[] = {
        {"0123", qmNumeric, "0123"},
        {"HELLO WORLD", qmAlphanumeric, "HELLO WORLD"},
        {QString::fromUtf8("héllo"), qmByte, QByteArray::fromHex("68E96C6C6F")},
        {QString::fromUtf8("中文"), qmByte, QByteArray::fromHex("E4B8ADE69687")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());

        const TQRCode code = TEncoder::Encode(c.Text, qrAuto, Level(ecL), 0);

        EXPECT_EQ(code.Mode, c.Mode);
        EXPECT_EQ(Decode(Encoder(c.Text)), c.Decoded);
    }
}

TEST(TQRCodeEncoder, explicit_encodings_filter_and_convert_the_text)
{
    struct TCase { QString Text; TQRCodeEncoding Encoding; QByteArray Decoded; };
    // Characters the chosen encoding cannot hold are dropped, not replaced: 12a3 leaves 123, and
    // é中 leaves E9. The two Unicode encodings write the low byte first, so "a" is 61 00, after FF
    // FE when the mark is asked for.
    const TCase cases[] = {
        {"12a3", qrNumeric, "123"},
        {"a", qrUTF8BOM, QByteArray::fromHex("EFBBBF61")},
        {"a", qrUnicodeNoBOM, QByteArray::fromHex("6100")},
        {"a", qrUnicodeBOM, QByteArray::fromHex("FFFE6100")},
        {QString::fromUtf8("é中"), qrISO88591, QByteArray::fromHex("E9")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text.toStdString() + " as " + std::to_string(c.Encoding));

        EXPECT_EQ(Decode(Encoder(c.Text, ecL, c.Encoding)), c.Decoded);
    }
}

TEST(TQRCodeEncoder, shift_jis_text_is_written_as_thirteen_bit_kanji)
{
    const QString text = QString::fromUtf8("点茗");

    const TSegment segment = TEncoder::EncodeSegment(text, qrShift_JIS);

    EXPECT_EQ(segment.Mode, qmKanji);
    EXPECT_EQ(ModeIndicator(segment.Mode), 0b1000);
    EXPECT_EQ(segment.Count, 2);
    // 点 is 935F in Shift JIS; less 8140 that is 121F, and 12 * C0 + 1F = D9F in hexadecimal. 茗 is
    // E4AA, in the upper range, where C140 is taken off instead: 236A gives 1AAA.
    EXPECT_EQ(Fields(segment.DataBits, 0, 13, 2), (std::vector<int>{0xD9F, 0x1AAA}));
    EXPECT_EQ(Decode(Encoder(text, ecL, qrShift_JIS), TZbarOutput::Text), text.toUtf8());
}

TEST(TQRCodeEncoder, kanji_data_ends_at_the_first_character_without_a_kanji_code)
{
    const TSegment segment = TEncoder::EncodeSegment(QString::fromUtf8("点a茗"), qrShift_JIS);

    // 茗 has a kanji code too, but it stands behind the "a". The data stops there and does not skip
    // the gap, so one 13-bit field remains.
    EXPECT_EQ(segment.Count, 1);
    EXPECT_EQ(segment.DataBits.GetSize(), 13);
}

TEST(TQRCodeEncoder, empty_text_makes_a_version_1_byte_symbol_with_count_0)
{
    const TQRCode code = TEncoder::Encode("", qrAuto, Level(ecL), 0);
    TQRCodeEncoder encoder;
    encoder.SetData("x");

    encoder.SetData("");

    EXPECT_EQ(code.Version, 1);
    EXPECT_EQ(code.MatrixWidth, 21);
    EXPECT_EQ(code.Mode, qmByte);
    EXPECT_EQ(code.Count, 0);
    // The encoder counts the quiet zone, 21 + 2 * 4 = 29, while MatrixWidth above is the bare
    // symbol.
    EXPECT_EQ(encoder.Rows(), 29);
    EXPECT_EQ(encoder.Columns(), 29);
}

TEST(TQRCodeEncoder, a_new_encoder_has_encoded_nothing)
{
    const TQRCodeEncoder encoder;

    // The version reads 1 even without a symbol, so 0 rows is what marks an encoder that has
    // encoded nothing. A text that was too long leaves 8 rows instead.
    EXPECT_EQ(encoder.Rows(), 0);
    EXPECT_EQ(encoder.CurrModelVersion(), 1);
    EXPECT_FALSE(encoder.GetModule(0, 0));
}

TEST(TQRCodeEncoder, model_version_requests_choose_the_symbol_size)
{
    struct TCase { int Request; int Stored; int Version; };
    // A negative request adds to the smallest version that fits: "A1" fits version 1, so -2 gives
    // 3, and -40 stops at 40. Requests beyond 40 either way are stored as 0, which picks the
    // smallest version.
    const TCase cases[] = {{5, 5, 5}, {-2, -2, 3}, {-40, -40, 40}, {41, 0, 1}, {-41, 0, 1}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Request);
        TQRCodeEncoder encoder;
        encoder.SetData("A1");

        // The data is already set, so the setter itself has to encode again for the size below to
        // come out.
        encoder.SetModelVersion(c.Request);

        EXPECT_EQ(encoder.ModelVersion(), c.Stored);
        EXPECT_EQ(encoder.CurrModelVersion(), c.Version);
        EXPECT_EQ(encoder.Rows(), 17 + 4 * c.Version + 8);
    }
}

TEST(TQRCodeEncoder, quiet_zone_frames_the_symbol)
{
    TQRCodeEncoder encoder;
    encoder.SetData("HELLO");

    encoder.SetQuietZone(101);

    // 101 is not accepted and the zone stays at 4. GetModule takes row and column with the zone
    // included, so (4, 4) is the dark corner of the finder pattern and (3, 4) lies one row above
    // it.
    EXPECT_EQ(encoder.QuietZone(), 4);
    EXPECT_FALSE(encoder.GetModule(0, 0));
    EXPECT_TRUE(encoder.GetModule(4, 4));
    EXPECT_FALSE(encoder.GetModule(3, 4));
    encoder.SetQuietZone(0);
    EXPECT_EQ(encoder.Rows(), 21);
    EXPECT_TRUE(encoder.GetModule(0, 0));
    // The rows run from 0 to 20. Reading outside them gives a light module, not an error.
    EXPECT_FALSE(encoder.GetModule(21, 0));
    EXPECT_FALSE(encoder.GetModule(-1, 0));
}

TEST(TQRCodeEncoder, capacity_at_level_L_ends_at_version_40)
{
    std::mt19937 random(7);
    QString bytes;
    // Codes 1 to 255 take one byte each. Version 40-L holds 2956 data bytes, 23648 bits; less 4
    // mode and 16 count bits, 23628 are left, enough for 2953 characters. The fixed seed repeats
    // the same text on each run.
    for (int i = 0; i < 2953; ++i)
        bytes += QChar(ushort(1 + random() % 255));
    TQRCodeEncoder encoder = Encoder(bytes);
    QByteArray expected;
    for (QChar c : bytes)
        expected.append(char(c.unicode()));

    EXPECT_EQ(encoder.CurrModelVersion(), 40);
    EXPECT_EQ(Decode(encoder), expected);
    encoder.SetData(bytes + "x");
    // A text that does not fit leaves no modules, so only the quiet zone is counted, 4 + 4, and
    // the version falls back to 1.
    EXPECT_EQ(encoder.Rows(), 8);
    EXPECT_EQ(encoder.Columns(), 8);
    EXPECT_EQ(encoder.CurrModelVersion(), 1);
    EXPECT_FALSE(encoder.GetModule(4, 4));
    // Digits pack three to 10 bits: 23648 - 4 - 14 leaves 23630 bits, exactly 2363 groups or 7089
    // digits.
    encoder.SetData(QString(7089, u'7'));
    EXPECT_EQ(encoder.CurrModelVersion(), 40);
    encoder.SetData(QString(7090, u'7'));
    EXPECT_EQ(encoder.Rows(), 8);
}

TEST(TQRCodeEncoder, penalty_rules_score_small_matrices)
{
    // A run of five scores 3 and each further module 1. The columns here are one module high and
    // score nothing.
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule1(MatrixOf({"#####"})), 3);
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule1(MatrixOf({"######"})), 4);
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule1(MatrixOf({"####.#"})), 0);
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule2(MatrixOf({"##.", "##.", "..#"})), 3);
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule3(MatrixOf({"....#.###.#"})), 40);
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule3(MatrixOf({".#.###.#"})), 40); // the border counts as light
    // Three light modules on each side are too few; the pattern needs four on one of them.
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule3(MatrixOf({"#...#.###.#...#"})), 0);
    std::vector<std::string> rows(20, std::string(20, '.'));
    // Darkens 11 of the 20 rows, 220 of 400 modules or 55 %, the first step of 5 % away from half.
    // One module less is 54.75 % and scores nothing.
    for (int i = 0; i < 220; ++i)
        rows[i / 20][i % 20] = '#';
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule4(MatrixOf(rows)), 10);
    rows[10][19] = '.';
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule4(MatrixOf(rows)), 0);
}

TEST(TQRCodeEncoder, the_lowest_penalty_wins_and_ties_go_to_the_lower_mask)
{
    for (const char *text : {"", "1", "HELLO WORLD", "https://example.com/x?y=1", "0123456789012345"}) {
        SCOPED_TRACE(text);
        const TQRCode code = TEncoder::Encode(text, qrAuto, Level(ecH), 0);
        const TBitArray bits = TEncoder::InterleaveWithECBytes(code.Blocks);
        std::vector<int> penalties;
        for (int mask = 0; mask < 8; ++mask) {
            TByteMatrix matrix(code.MatrixWidth, code.MatrixWidth);
            TMatrixUtil::BuildMatrix(bits, code.ECLevel, code.Version, mask, matrix);
            penalties.push_back(TMaskUtil::CalculateMaskPenalty(matrix));
        }

        // min_element returns the first of equal values, which is the lower mask.
        const auto lowest = std::min_element(penalties.begin(), penalties.end());

        EXPECT_EQ(code.MaskPattern, lowest - penalties.begin());
    }
}

TEST(TVersion, table_agrees_with_the_symbol_geometry)
{
    for (int number = 1; number <= 40; ++number) {
        SCOPED_TRACE(number);
        const TVersion &version = TVersion::GetVersionForNumber(number);
        const int alignments = number == 1 ? 0 : number / 7 + 2;
        // Modules left for data once the fixed patterns are taken out. Version 7: (112 + 128) * 7
        // + 64 = 1744, less 140 for its alignment patterns and 36 for two version blocks of 18, is
        // 1568, or 196 codewords.
        int dataModules = (16 * number + 128) * number + 64;
        if (number >= 2)
            dataModules -= (25 * alignments - 10) * alignments - 55;
        if (number >= 7)
            dataModules -= 36;

        // The division drops remainder bits: version 2 has 359 modules, 44 codewords and 7 bits
        // over.
        EXPECT_EQ(version.TotalCodewords, dataModules / 8);
        EXPECT_EQ(int(version.AlignmentPatternCenters.size()), alignments);
        for (int ordinal = 0; ordinal < 4; ++ordinal) {
            const TECBlocks &blocks = version.ECBlocks[ordinal];
            EXPECT_EQ(blocks.TotalDataCodewords() + blocks.TotalECCodewords(), version.TotalCodewords) << ordinal;
            // The second group of blocks is optional; where it exists, its blocks are one data
            // codeword longer.
            if (blocks.ECBlocks[1].Count > 0) {
                EXPECT_EQ(blocks.ECBlocks[1].DataCodewords, blocks.ECBlocks[0].DataCodewords + 1) << ordinal;
            }
        }
        TBitArray full;
        for (int i = 0; i < version.TotalCodewords; ++i)
            full.AppendBits(0xA5, 8);
        TByteMatrix matrix(version.GetDimension(), version.GetDimension());
        // Exactly TotalCodewords bytes fit the free modules. With one more, bits are left over and
        // BuildMatrix reports false.
        EXPECT_TRUE(TMatrixUtil::BuildMatrix(full, Level(ecL), number, 0, matrix));
        full.AppendBits(0xA5, 8);
        EXPECT_FALSE(TMatrixUtil::BuildMatrix(full, Level(ecL), number, 0, matrix));
    }
}

namespace {

// The longest text of AMode that fits AVersion at ALevel.
int Capacity(TMode AMode, int AVersion, TQRErrorLevel ALevel)
{
    const int dataBits = TVersion::GetVersionForNumber(AVersion).ECBlocks[ALevel].TotalDataCodewords() * 8;
    const int room = dataBits - 4 - CharacterCountBits(AMode, AVersion);
    switch (AMode) {
    // Two digits left over take 7 bits and one takes 4. Version 1-L has 152 - 4 - 10 = 138 bits:
    // 13 groups make 39 digits, and the 8 bits over hold 2 more, 41 in all.
    case qmNumeric: return room / 10 * 3 + (room % 10 >= 7 ? 2 : room % 10 >= 4 ? 1 : 0);
    case qmAlphanumeric: return room / 11 * 2 + (room % 11 >= 6 ? 1 : 0);
    default: return room / 8;
    }
}

// A text drawn for one mode may happen to suit a denser one, such as a single digit drawn as
// alphanumeric. It then needs less room, so it still fits.
QString RandomText(TMode AMode, int ALength, std::mt19937 &ARandom)
{
    static const QString Alphanumeric = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    QString text;
    for (int i = 0; i < ALength; ++i)
        switch (AMode) {
        case qmNumeric: text += QChar(ushort(u'0' + ARandom() % 10)); break;
        case qmAlphanumeric: text += Alphanumeric[int(ARandom() % 45)]; break;
        default: text += QChar(ushort(1 + ARandom() % 255));
        }
    return text;
}

class TQRCodeSweep : public testing::TestWithParam<TQRErrorLevel>
{
};

} // namespace

TEST_P(TQRCodeSweep, every_version_decodes_byte_exactly)
{
    const TMode modes[] = {qmNumeric, qmAlphanumeric, qmByte};
    // Each level gets its own texts, and the same ones on every run, so a failure can be repeated.
    std::mt19937 random(GetParam() + 1);
    for (int version = 1; version <= 40; ++version) {
        const TMode mode = modes[version % 3];
        // The length runs from 1 to the full capacity, so the text fits the requested version.
        const QString text = RandomText(mode, 1 + random() % Capacity(mode, version, GetParam()), random);
        SCOPED_TRACE(testing::Message() << "version " << version << ", mode " << mode << ", " << text.size() << " characters");
        TQRCodeEncoder encoder;
        encoder.SetErrorLevels(GetParam());
        encoder.SetModelVersion(version);

        encoder.SetData(text);

        ASSERT_EQ(encoder.CurrModelVersion(), version);
        EXPECT_TRUE(HasFunctionPatterns(encoder));
        QByteArray expected;
        for (QChar c : text)
            expected.append(char(c.unicode()));
        EXPECT_EQ(Decode(encoder), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TQRCodeSweep, testing::Values(ecL, ecM, ecQ, ecH));
