#pragma once
// The enciphered forms of account names and passwords that the platform
// server accepts: DES under the shared key of the setting UserCipherKey, the
// password first reduced to a digest of the chosen hash kind.

#include "OrviHashType.h"

#include <QtCore/QString>

class TOrviUserCipher
{
public:
    TOrviUserCipher() = delete;

    static QString EncryptAccount(const QString &AAcount);
    // Raises EOrviNotHandleEnumException for a hash kind outside the three.
    static QString EncryptPWD(const QString &APassword, TOrviHashType AHashType);
    static void EncryptAccountAndPWD(QString &AAccount, QString &APassword, TOrviHashType AHashType);
};
