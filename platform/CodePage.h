#pragma once
// The 8-bit "ANSI" code page of the data this system exchanges: GBK (code
// page 936). Characters that GBK cannot hold become "?", as the Windows
// conversion with its default character does; undecodable bytes become "?".

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace plat {

QByteArray ToAnsi(const QString &AText);
QString FromAnsi(const QByteArray &ABytes);

// Shift JIS (code page 932), for data that a standard defines in it (the Kanji
// mode of QR codes); unmappable characters become "?" as in ToAnsi.
QByteArray ToShiftJis(const QString &AText);

} // namespace plat
