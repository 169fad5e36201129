#pragma once
// The initials of Chinese text: every character of U+4E00 to U+9FA5 that
// GB2312 holds becomes the first letter of its reading; every other
// character stays as it is. Level-1 characters (lead bytes 0xB0 to 0xD7)
// follow their reading order, level-2 ones a table of readings.

#include <QtCore/QString>

enum TOrviPinyinCase : int { pcUpper = 0, pcLower = 1 };

QString GetPinyinInitials(const QString &AText, TOrviPinyinCase ACase);
