/*
 * Looks up and maintains the parts of an in-memory workbook: cells and sizes, shared formats,
 * sheet names, number format texts and cell names. The sheet lookups are const and add nothing to
 * the maps; a missing size falls back to the sheet's default. AddFormat and AddSheet only append,
 * so indexes handed out earlier keep their meaning.
 */
#include "XlsBook.h"

#include <algorithm>
#include <map>

namespace plat {

const std::array<std::uint32_t, 56> XlsStandardPalette{
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

QString XlsBuiltInNumberFormat(int AId)
{
    static const std::map<int, const char *> formats = {
        {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}, {9, "0%"}, {10, "0.00%"}, {11, "0.00E+00"},
        {12, "# ?/?"}, {13, "# ?\?/?\?"}, {14, "mm-dd-yy"}, {15, "d-mmm-yy"}, {16, "d-mmm"}, {17, "mmm-yy"},
        {18, "h:mm AM/PM"}, {19, "h:mm:ss AM/PM"}, {20, "h:mm"}, {21, "h:mm:ss"}, {22, "m/d/yy h:mm"},
        {27, "yyyy\"年\"m\"月\""}, {28, "m\"月\"d\"日\""}, {29, "m\"月\"d\"日\""}, {30, "m-d-yy"},
        {31, "yyyy\"年\"m\"月\"d\"日\""}, {32, "h\"时\"mm\"分\""}, {33, "h\"时\"mm\"分\"ss\"秒\""},
        {34, "上午/下午h\"时\"mm\"分\""}, {35, "上午/下午h\"时\"mm\"分\"ss\"秒\""}, {36, "yyyy\"年\"m\"月\""},
        {37, "#,##0 ;(#,##0)"}, {38, "#,##0 ;[Red](#,##0)"}, {39, "#,##0.00;(#,##0.00)"},
        {40, "#,##0.00;[Red](#,##0.00)"}, {45, "mm:ss"}, {46, "[h]:mm:ss"}, {47, "mmss.0"}, {48, "##0.0E+0"},
        {49, "@"}, {50, "yyyy\"年\"m\"月\""}, {51, "m\"月\"d\"日\""}, {52, "yyyy\"年\"m\"月\""},
        {53, "m\"月\"d\"日\""}, {54, "m\"月\"d\"日\""}, {55, "上午/下午h\"时\"mm\"分\""},
        {56, "上午/下午h\"时\"mm\"分\"ss\"秒\""}, {57, "yyyy\"年\"m\"月\""}, {58, "m\"月\"d\"日\""}};
    const auto found = formats.find(AId);
    return found == formats.end() ? QString() : QString::fromUtf8(found->second);
}

QString XlsDisplayNumberFormat(const TXlsFormat &AFormat)
{
    switch (AFormat.NumFmtId) {
    case 14: return QStringLiteral("yyyy/m/d");
    case 22: return QStringLiteral("yyyy/m/d h:mm");
    default: return AFormat.NumberFormat;
    }
}

// Unlike Cell(), which creates a blank cell when there is none, this returns null and leaves the
// sheet's extent as it was.
const TXlsCell *TXlsSheet::FindCell(int ARow, int ACol) const
{
    const auto found = Cells.find({ARow, ACol});
    return found == Cells.end() ? nullptr : &found->second;
}

int TXlsSheet::ColWidth(int ACol) const
{
    const auto found = ColWidths.find(ACol);
    return found == ColWidths.end() ? DefaultColWidth : found->second;
}

int TXlsSheet::RowHeight(int ARow) const
{
    const auto found = RowHeights.find(ARow);
    return found == RowHeights.end() ? DefaultRowHeight : found->second;
}

int TXlsSheet::LastRow() const
{
    // Keys sort by row first, so the last key has the greatest row.
    return Cells.empty() ? -1 : Cells.rbegin()->first.first;
}

int TXlsSheet::LastCol() const
{
    int last = -1;
    // The order says nothing about the greatest column, so every cell is visited: with cells (0,
    // 9) and (3, 2) the last key has column 2, but the answer is 9.
    for (const auto &[position, cell] : Cells)
        last = std::max(last, position.second);
    return last;
}

int TXlsBook::AddFormat(const TXlsFormat &AFormat)
{
    // Compares all fields of each format in turn. The default format is already at index 0, so
    // adding an equal one returns 0.
    const auto found = std::find(Formats.begin(), Formats.end(), AFormat);
    if (found != Formats.end())
        return int(found - Formats.begin());
    Formats.push_back(AFormat);
    return int(Formats.size()) - 1;
}

TXlsSheet &TXlsBook::AddSheet(const QString &AName)
{
    // The reference is good only until the next sheet is added, which may move the vector's
    // elements.
    TXlsSheet &sheet = Sheets.emplace_back();
    // The new sheet is already counted, so a nameless first sheet becomes "Sheet1".
    sheet.Name = AName.isEmpty() ? QStringLiteral("Sheet%1").arg(Sheets.size()) : AName;
    return sheet;
}

int TXlsBook::IndexOfSheet(const QString &AName) const
{
    for (int i = int(Sheets.size()) - 1; i >= 0; --i)
        if (Sheets[std::size_t(i)].Name.compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TXlsBook::ExcelSheetName(const QString &AName, const std::vector<QString> &AEarlier)
{
    QString base = AName.left(31);
    for (QChar &c : base)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = QLatin1Char('_');
    const auto taken = [&](const QString &ACandidate) {
        return std::any_of(AEarlier.begin(), AEarlier.end(), [&](const QString &AEarlierName) {
            return AEarlierName.compare(ACandidate, Qt::CaseInsensitive) == 0;
        });
    };
    QString name = base;
    // Each try starts again from base, so suffixes never pile up. A taken name of 31 characters
    // keeps its first 27 and gets " (2)", which makes 31 again.
    for (int n = 2; taken(name); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        name = base.left(31 - suffix.size()) + suffix;
    }
    return name;
}

QString XlsCellName(int ARow, int ACol)
{
    QString letters;
    // Letters count from 1 with no zero digit, hence the c - 1. Column 27 starts with c = 28,
    // giving B, then c = 1, giving A: "AB".
    for (int c = ACol + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(ARow + 1);
}

} // namespace plat
