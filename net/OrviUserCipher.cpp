#include "OrviUserCipher.h"

#include "OrviCipher.h"
#include "OrviEnumNames.h"
#include "OrviException.h"
#include "OrviPlatformSettings.h"

namespace {

constexpr TOrviEnumName<TOrviHashType> UserCipherHashNames[] = {
    {lhtMD5, u"lhtMD5"}, {lhtSHA1, u"lhtSHA1"}, {lhtBase64, u"lhtBase64"}};

QString UserCipherKey()
{
    return TOrviPlatformSettings::Current().UserCipherKey();
}

QString PasswordDigest(const QString &APassword, TOrviHashType AHashType)
{
    switch (AHashType) {
    case lhtMD5:
        return TOrviCipher::MD5_32AsHex(APassword);
    case lhtSHA1:
        return TOrviCipher::SHA1(APassword).toLower();
    case lhtBase64:
        return QString::fromLatin1(APassword.toUtf8().toBase64());
    }
    EOrviNotHandleEnumException<TOrviHashType>(QStringLiteral("Hash处理"), AHashType, UserCipherHashNames).Raise();
}

} // namespace

QString TOrviUserCipher::EncryptAccount(const QString &AAcount)
{
    return TOrviCipher::OrviDESEncrpt(AAcount, UserCipherKey());
}

QString TOrviUserCipher::EncryptPWD(const QString &APassword, TOrviHashType AHashType)
{
    return TOrviCipher::OrviDESEncrpt(PasswordDigest(APassword, AHashType), UserCipherKey());
}

void TOrviUserCipher::EncryptAccountAndPWD(QString &AAccount, QString &APassword, TOrviHashType AHashType)
{
    AAccount = EncryptAccount(AAccount);
    APassword = EncryptPWD(APassword, AHashType);
}
