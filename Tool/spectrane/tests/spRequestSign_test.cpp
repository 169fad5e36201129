#include "spRequestSign.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>

TEST(spRequestSign, signature_is_the_upper_case_md5_of_stamp_and_key)
{
    const QString stamp = EpochMsText(25569.0 + 8.0 / 24.0);

    EXPECT_EQ(stamp, "28800000");
    EXPECT_EQ(SignWithKey("key", stamp),
              QString::fromLatin1(QCryptographicHash::hash("28800000key", QCryptographicHash::Md5).toHex().toUpper()));
    EXPECT_EQ(SignWithKey("", stamp), MD5HexUTF8("28800000"));
    EXPECT_EQ(MD5HexUTF8(u"中"_qs), "AED1DFBC31703955E64806B799B67645");
}

TEST(spRequestSign, header_is_digest_comma_and_utc_plus_eight_stamp)
{
    const qint64 before = QDateTime::currentMSecsSinceEpoch() + 28800000;

    const QString sign = BuildRequestSign("app-key");

    const qint64 after = QDateTime::currentMSecsSinceEpoch() + 28800000;
    const QRegularExpressionMatch match = QRegularExpression("^([0-9A-F]{32}),(\\d+)$").match(sign);
    ASSERT_TRUE(match.hasMatch()) << sign.toStdString();
    const qint64 stamp = match.captured(2).toLongLong();
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    EXPECT_EQ(match.captured(1), SignWithKey("app-key", match.captured(2)));
}

TEST(spRequestSign, bias_is_the_local_offset_with_its_sign_turned)
{
    EXPECT_EQ(GetTimeZoneBias(), -QDateTime::currentDateTime().offsetFromUtc() / 60);
}
