#include "OrviUserCipher.h"

#include "OrviCipher.h"
#include "OrviException.h"

#include <gtest/gtest.h>

namespace {

const QString DefaultUserKey = QStringLiteral("7E1F4A39");

QString Plain(const QString &AEnciphered)
{
    return TOrviCipher::OrviDESDecrypt(AEnciphered, DefaultUserKey);
}

} // namespace

TEST(TOrviUserCipher, enciphers_the_account_and_the_password_digest_under_the_default_key)
{
    EXPECT_EQ(Plain(TOrviUserCipher::EncryptAccount(QStringLiteral("u1"))), "u1");

    const struct
    {
        TOrviHashType Type;
        QString Digest;
    } cases[] = {
        {lhtMD5, TOrviCipher::MD5_32AsHex(QStringLiteral("p1"))},
        {lhtSHA1, QStringLiteral("b78f576611ec06f96af3ca654c22172a5d746c40")},
        {lhtBase64, QStringLiteral("cDE=")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Type));
        EXPECT_EQ(Plain(TOrviUserCipher::EncryptPWD(QStringLiteral("p1"), c.Type)), c.Digest);
    }

    QString account = QStringLiteral("u1");
    QString password = QStringLiteral("p1");
    TOrviUserCipher::EncryptAccountAndPWD(account, password, lhtMD5);
    EXPECT_EQ(account, TOrviUserCipher::EncryptAccount(QStringLiteral("u1")));
    EXPECT_EQ(password, TOrviUserCipher::EncryptPWD(QStringLiteral("p1"), lhtMD5));
}

TEST(TOrviUserCipher, an_unknown_hash_kind_names_the_action)
{
    try {
        TOrviUserCipher::EncryptPWD(QStringLiteral("p1"), TOrviHashType(7));
        FAIL();
    } catch (const EOrviException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("在Hash处理时未处理7枚举变量，请联系开发人员检查"));
    }
}
