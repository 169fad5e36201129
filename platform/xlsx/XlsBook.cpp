#include "XlsBook.h"

#include <algorithm>

namespace plat {

const std::array<std::uint32_t, 56> XlsStandardPalette{
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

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
    return Cells.empty() ? -1 : Cells.rbegin()->first.first;
}

int TXlsSheet::LastCol() const
{
    int last = -1;
    for (const auto &[position, cell] : Cells)
        last = std::max(last, position.second);
    return last;
}

int TXlsBook::AddFormat(const TXlsFormat &AFormat)
{
    const auto found = std::find(Formats.begin(), Formats.end(), AFormat);
    if (found != Formats.end())
        return int(found - Formats.begin());
    Formats.push_back(AFormat);
    return int(Formats.size()) - 1;
}

TXlsSheet &TXlsBook::AddSheet(const QString &AName)
{
    TXlsSheet &sheet = Sheets.emplace_back();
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
    for (int n = 2; taken(name); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        name = base.left(31 - suffix.size()) + suffix;
    }
    return name;
}

QString XlsCellName(int ARow, int ACol)
{
    QString letters;
    for (int c = ACol + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(ARow + 1);
}

} // namespace plat
