#pragma once
// Storing the cookies that an answer sets. Set-Cookie and Set-Cookie2
// entries are read (a Set-Cookie whose name a Set-Cookie2 entry also sets is
// dropped); each entry gives name and value (a value of two double quotes is
// empty), its Domain (else the host of the address) and Path (else "/").
// Expiry is not used. A Domain that the host does not domain-match is
// dropped, so that no server sets cookies for another.

#include <HttpTransfer.h>

#include <QtCore/QString>

struct TOrviSetCookie
{
    QString Domain;
    QString Path;
    QString Name;
    QString Value;
};

// The cookies that the headers set for an answer from AURL, in order.
QList<TOrviSetCookie> ParseSetCookies(const QString &AURL, const plat::THttpHeaders &AHeaders);
// Stores them in the process cookie store.
void StoreAnswerCookies(const QString &AURL, const plat::THttpHeaders &AHeaders);
