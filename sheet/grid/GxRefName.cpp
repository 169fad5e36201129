/*
 * Converts between column and row numbers and reference names, and leaves the parser's outputs
 * untouched when it fails.
 */
#include "GxRefName.h"

QString ColNumberToName(std::int32_t N)
{
    QString name;
    // Digits run from 1 to 26, so 1 is taken off before each step: 28 gives B, then 27 / 26 = 1
    // gives A, making "AB".
    for (std::int64_t n = N; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + char16_t((n - 1) % 26)));
    return name;
}

QString ColRowToRefName(std::int32_t ACol, std::int32_t ARow)
{
    return ColNumberToName(ACol) + QString::number(ARow);
}

QString RangeRefName(std::int32_t ACol1, std::int32_t ARow1, std::int32_t ACol2, std::int32_t ARow2)
{
    return ColRowToRefName(ACol1, ARow1) + u':' + ColRowToRefName(ACol2, ARow2);
}

bool RefNameToColRow(const QString &AName, std::int32_t &ACol, std::int32_t &ARow)
{
    qsizetype letters = 0;
    while (letters < AName.size() && AName[letters].unicode() < 128 && AName[letters].isLetter())
        ++letters;
    const QString colPart = AName.left(letters).toUpper();
    const QString rowPart = AName.mid(letters);
    if (colPart.isEmpty() || colPart.size() > 3 || rowPart.isEmpty())
        return false;
    bool ok = false;
    const std::int32_t row = rowPart.toInt(&ok);
    if (!ok)
        return false;
    std::int32_t col = 0;
    // "AB" gives 1 * 26 + 2 = 28; three letters reach at most 18278, so this cannot overflow.
    for (const QChar c : colPart)
        col = col * 26 + (c.unicode() - u'A' + 1);
    ACol = col;
    ARow = row;
    return true;
}
