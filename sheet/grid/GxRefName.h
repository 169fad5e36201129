#pragma once
// Cell reference names: 1-based column numbers written as letters in
// bijective base 26 (1 A, 26 Z, 27 AA) followed by the 1-based row.

#include <QtCore/QString>

#include <cstdint>

// Empty for 0 or less.
QString ColNumberToName(std::int32_t N);
QString ColRowToRefName(std::int32_t ACol, std::int32_t ARow);
QString RangeRefName(std::int32_t ACol1, std::int32_t ARow1, std::int32_t ACol2, std::int32_t ARow2);
// "b12" gives column 2, row 12; false without letters, with more than three
// letters, or without an integer after them.
bool RefNameToColRow(const QString &AName, std::int32_t &ACol, std::int32_t &ARow);
