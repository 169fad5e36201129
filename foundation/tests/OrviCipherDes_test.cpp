#include "DesBlockCipher.h"
#include "Exception.h"
#include "OrviCipherDes.h"
#include "OrviDes.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>

namespace {

QByteArray Hex(const char *AHex)
{
    return QByteArray::fromHex(AHex);
}

QByteArray DecryptBytes(const QByteArray &ACipher, const QString &AKey, TCipherEncoding AEncoding)
{
    QByteArray input = ACipher;
    QBuffer in(&input);
    in.open(QIODevice::ReadOnly);
    QByteArray output;
    QBuffer out(&output);
    out.open(QIODevice::WriteOnly);
    TDesOptions options;
    options.TextEncoding = AEncoding;
    DesDecryptStream(&in, &out, AKey, options);
    return output;
}

} // namespace

TEST(TDesBlockCipher, enciphers_the_standard_test_block_and_back)
{
    const TDesBlockCipher cipher(Hex("133457799BBCDFF1"));

    EXPECT_EQ(cipher.Encrypt(Hex("0123456789ABCDEF")), Hex("85E813540F0AB405"));
    EXPECT_EQ(cipher.Decrypt(Hex("85E813540F0AB405")), Hex("0123456789ABCDEF"));
}

TEST(TDesBlockCipher, long_keys_are_cut_and_short_keys_zero_filled)
{
    EXPECT_EQ(TDesBlockCipher::FitKey("abcdefghXYZ"), QByteArray("abcdefgh"));
    EXPECT_EQ(TDesBlockCipher::FitKey("abc"), QByteArray("abc\0\0\0\0\0", 8));
    EXPECT_EQ(DesEncryptToBytes("secret text", "abcdefghXYZ"), DesEncryptToBytes("secret text", "abcdefgh"));
    EXPECT_EQ(DesEncryptToBytes("secret text", "abc"), DesEncryptToBytes("secret text", QString("abc") + QString(5, QChar())));
}

TEST(OrviCipherCommon, hex_text_converts_pairs_and_names_the_first_bad_pair)
{
    EXPECT_EQ(HexToBytes("0aFf7"), Hex("0AFF"));
    EXPECT_EQ(BytesToHex(Hex("00ab10")), "00AB10");

    try {
        HexToBytes("0A1G");
        FAIL() << "no exception";
    } catch (const EPlainError &e) {
        EXPECT_EQ(e.Message(), "1");
    }
}

TEST(OrviCipherCommon, line_breaks_are_normalised_to_the_mode)
{
    const QString mixed = "a\nb\rc\n\rd";
    const struct {
        TLineBreakMode Mode;
        QString Expected;
    } cases[] = {
        {TLineBreakMode::Unchanged, mixed},
        {TLineBreakMode::CRLF, "a\r\nb\r\nc\r\nd"},
        {TLineBreakMode::LF, "a\nb\nc\nd"},
        {TLineBreakMode::CR, "a\rb\rc\rd"},
        {TLineBreakMode::NoLineBreaks, "abcd"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Mode));
        EXPECT_EQ(NormalizeLineBreaks(mixed, c.Mode), c.Expected);
    }
    EXPECT_EQ(NormalizeLineBreaks("x\r\n\r\ny", TLineBreakMode::LF), "x\n\ny");
}

TEST(OrviCipherDes, empty_input_writes_nothing_in_both_units)
{
    EXPECT_TRUE(DesEncryptToBytes(QString(), "key").isEmpty());
    EXPECT_TRUE(DecryptBytes(QByteArray(), "key", TCipherEncoding::UTF8).isEmpty());
    EXPECT_TRUE(DesEncryptAnsi(QByteArray(), "key").isEmpty());
    EXPECT_TRUE(DesDecryptAnsi(QByteArray(), "key").isEmpty());
}

TEST(OrviCipherDes, deciphering_keeps_a_last_block_of_zeros_and_whole_utf16_units)
{
    const TDesBlockCipher cipher(QByteArray("key"));
    const QByteArray zeroBlock = cipher.Encrypt(QByteArray(8, '\0'));
    const QByteArray threeBytes = DesEncryptToBytes("abc", "key");

    EXPECT_EQ(DecryptBytes(zeroBlock, "key", TCipherEncoding::UTF8), QByteArray(8, '\0'));
    EXPECT_EQ(threeBytes.size(), 8);
    EXPECT_EQ(DecryptBytes(threeBytes, "key", TCipherEncoding::UTF8), QByteArray("abc"));
    EXPECT_EQ(DecryptBytes(threeBytes, "key", TCipherEncoding::UTF16), QByteArray("abc\0", 4));
}

TEST(OrviCipherDes, texts_round_trip_in_every_encoding_and_form)
{
    const QString text = "多行\r\n文本 with ASCII, 和更多的字符";
    for (const TCipherEncoding encoding : {TCipherEncoding::UTF8, TCipherEncoding::UTF16, TCipherEncoding::Ansi}) {
        SCOPED_TRACE(int(encoding));
        TDesOptions options;
        options.TextEncoding = encoding;

        EXPECT_EQ(DesDecryptFromBytes(DesEncryptToBytes(text, "钥匙", options), "钥匙", options), text);
        EXPECT_EQ(DesDecryptFromHex(DesEncryptToHex(text, "k", options), "k", options), text);
    }
}

TEST(OrviCipherDes, undecodable_result_gives_the_empty_text)
{
    const QByteArray cipher = TDesBlockCipher(QByteArray("k")).Encrypt(Hex("FFFEFDFC41424344"));

    EXPECT_EQ(DesDecryptFromBytes(cipher, "k"), QString());
}

TEST(OrviCipherDes, progress_reports_every_step_and_a_stop_keeps_what_was_written)
{
    QByteArray input("sixteen bytes!!!and more");
    QBuffer in(&input);
    in.open(QIODevice::ReadOnly);
    QByteArray output;
    QBuffer out(&output);
    out.open(QIODevice::WriteOnly);
    QList<std::pair<int, int>> steps;
    TDesOptions options;
    options.Progress = [&](bool &AStop, int AStep, int ATotal) {
        steps.append({AStep, ATotal});
        AStop = AStep == 4;
    };

    DesEncryptStream(&in, &out, "k", options);

    EXPECT_EQ(steps, (QList<std::pair<int, int>>{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}}));
    EXPECT_EQ(output.size(), 16);
}

TEST(OrviCipherDes, a_count_takes_bytes_from_the_current_position)
{
    QByteArray input("skipTAKEN");
    QBuffer in(&input);
    in.open(QIODevice::ReadOnly);
    in.seek(4);
    QByteArray output;
    QBuffer out(&output);
    out.open(QIODevice::WriteOnly);
    TDesOptions options;
    options.Count = 100;

    DesEncryptStream(&in, &out, "k", options);

    EXPECT_EQ(output, DesEncryptToBytes("TAKEN", "k"));
}

TEST(OrviCipherDes, missing_streams_are_named)
{
    QBuffer buffer;
    const struct {
        QIODevice *In;
        QIODevice *Out;
        QString Expected;
    } cases[] = {
        {nullptr, &buffer, "Error: InStream is nil."},
        {&buffer, nullptr, "Error: OutStream is nil."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Expected.toStdString());
        try {
            DesEncryptStream(c.In, c.Out, "k");
            ADD_FAILURE() << "no exception";
        } catch (const EPlainError &e) {
            EXPECT_EQ(e.Message(), c.Expected);
        }
    }
}

TEST(OrviDes, eight_bit_texts_round_trip_in_hex_and_use_standard_des)
{
    const QByteArray key = Hex("133457799BBCDFF1");

    EXPECT_EQ(DesEncryptAnsiToHex(Hex("0123456789ABCDEF"), key), QByteArray("85E813540F0AB405"));
    EXPECT_EQ(DesDecryptAnsiFromHex("85e813540f0ab405", key), Hex("0123456789ABCDEF"));
    EXPECT_EQ(DesDecryptAnsi(DesEncryptAnsi("nine char", "pw"), "pw"), QByteArray("nine char"));
    EXPECT_EQ(DesEncryptAnsi("nine char", "pw").size(), 16);
}

TEST(OrviDes, bad_input_raises_a_clear_error)
{
    const struct {
        std::function<void()> Run;
        QString Expected;
    } cases[] = {
        {[] { DesEncryptAnsi(QByteArray("ab\0", 3), "k"); }, "Error: the last char is NULL char."},
        {[] { DesDecryptAnsiFromHex("12zz", "k"); }, "Error: not a Hex String"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Expected.toStdString());
        try {
            c.Run();
            ADD_FAILURE() << "no exception";
        } catch (const EPlainError &e) {
            EXPECT_EQ(e.Message(), c.Expected);
        }
    }
}
