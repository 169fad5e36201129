#include "OrviCipher.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QCryptographicHash>

TEST(TOrviCipher, digests_are_the_standard_ones_in_upper_case_hex)
{
    EXPECT_EQ(TOrviCipher::MD5_32AsHex("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(TOrviCipher::SHA1("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    // The MD5 reads UTF-8 and the SHA-1 the 8-bit code page.
    EXPECT_EQ(TOrviCipher::MD5_32AsHex("中"), "AED1DFBC31703955E64806B799B67645");
    EXPECT_EQ(TOrviCipher::SHA1("中"), QString::fromLatin1(
        QCryptographicHash::hash(QByteArray("\xD6\xD0"), QCryptographicHash::Sha1).toHex().toUpper()));
}

TEST(TOrviCipher, base64_breaks_lines_after_every_76th_character)
{
    const QString full = TOrviCipher::OrviEncodeBase64(QString(57, u'a'), TCipherEncoding::UTF8);
    const QString longer = TOrviCipher::OrviEncodeBase64(QString(60, u'a'), TCipherEncoding::UTF8);

    EXPECT_EQ(full.size(), 78);
    EXPECT_TRUE(full.endsWith("\r\n"));
    EXPECT_EQ(longer.indexOf("\r\n"), 76);
    EXPECT_FALSE(longer.endsWith("\r\n"));
    EXPECT_EQ(TOrviCipher::OrviDescodeBase64(longer, TCipherEncoding::UTF8), QString(60, u'a'));
}

TEST(TOrviCipher, base64_decoding_skips_foreign_characters_and_reads_the_code_page)
{
    EXPECT_EQ(TOrviCipher::OrviDescodeBase64("1tD!\r\nO xA==", TCipherEncoding::UTF8), "中文");
}

TEST(TOrviCipher, des_text_encryption_round_trips_chinese_in_both_forms)
{
    const QString texts[] = {
        "中文密码 abc",
        QString(40, u'长') + " 多于一行的文本，使 Base64 换行",
        "x",
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());

        const QString base64 = TOrviCipher::OrviDESEncrpt(text, "Key12345");
        const QString hex = TOrviCipher::LocalDESEncrpt(text, "本地钥匙");

        EXPECT_EQ(TOrviCipher::OrviDESDecrypt(base64, "Key12345"), text);
        EXPECT_EQ(TOrviCipher::LocalDESDecrypt(hex, "本地钥匙"), text);
        EXPECT_NE(TOrviCipher::OrviDESDecrypt(base64, "OtherKey"), text);
    }
}

TEST(TOrviCipher, des_text_encryption_gives_the_agreed_bytes)
{
    EXPECT_EQ(TOrviCipher::OrviDESEncrpt("abc", "Key12345"), "EPzAcUfrjN8=");
    EXPECT_EQ(TOrviCipher::VipTokenEncrpt("abc", "Key12345"), "10FCC07147EB8CDF");
    EXPECT_EQ(TOrviCipher::LocalDESEncrpt("abc", "k"), "D1012FDBBBC0E9FB");
}

TEST(TOrviCipher, des_decryption_trims_blanks_and_control_characters)
{
    const QString base64 = TOrviCipher::OrviDESEncrpt("  padded\t\r\n", "k");

    EXPECT_EQ(TOrviCipher::OrviDESDecrypt(base64, "k"), "padded");
}

TEST(TOrviCipher, vip_token_is_the_hex_form_of_the_same_cipher_bytes)
{
    const QString base64 = TOrviCipher::OrviDESEncrpt("token 令牌", "vipkey");

    const QString hex = TOrviCipher::VipTokenEncrpt("token 令牌", "vipkey");

    EXPECT_EQ(hex, QString::fromLatin1(QByteArray::fromBase64(base64.toLatin1()).toHex().toUpper()));
}

TEST(TOrviCipher, local_des_of_empty_text_is_empty)
{
    EXPECT_EQ(TOrviCipher::LocalDESEncrpt(QString(), "k"), QString());
    EXPECT_EQ(TOrviCipher::LocalDESDecrypt(QString(), "k"), QString());
}
