#pragma once
// Texts between QString and Duktape. Duktape keeps strings as CESU-8: each
// UTF-16 unit on its own, a surrogate as three bytes. Encoding every unit
// that way keeps JavaScript's view of a text (its length counts units, lone
// surrogates survive); decoding also takes the four-byte sequences Duktape
// may hold for characters beyond the basic plane, and reads any byte that
// starts no valid sequence as U+FFFD.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

QByteArray ToDuktapeText(const QString &AText);
QString FromDuktapeText(QByteArrayView ABytes);
