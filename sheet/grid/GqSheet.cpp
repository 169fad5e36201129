#include "GqSheet.h"

#include "Exception.h"
#include "GxGridRoutines.h"

#include <algorithm>

QString TGqSheet::GetValue(std::int32_t ACol, std::int32_t ARow) const
{
    if (ARow < 0 || std::size_t(ARow) >= FValues.size())
        return {};
    const auto &row = FValues[std::size_t(ARow)];
    return ACol >= 0 && std::size_t(ACol) < row.size() ? row[std::size_t(ACol)] : QString();
}

void TGqSheet::SetValue(std::int32_t ACol, std::int32_t ARow, const QString &AText)
{
    if (ACol < 0 || ARow < 0)
        throw EListError(ACol < 0 ? ACol : ARow);
    if (std::size_t(ARow) >= FValues.size())
        FValues.resize(std::size_t(ARow) + 1);
    auto &row = FValues[std::size_t(ARow)];
    if (std::size_t(ACol) >= row.size())
        row.resize(std::size_t(ACol) + 1);
    row[std::size_t(ACol)] = AText;
    FColCount = std::max(FColCount, ACol + 1);
    FRowCount = std::max(FRowCount, ARow + 1);
}

void TGqSheet::ClearValues()
{
    FValues.clear();
    FColCount = 0;
    FRowCount = 0;
}

void TGqSheet::ResetRowCount()
{
    auto row = std::int32_t(FValues.size()) - 1;
    while (row >= 0 && FValues[std::size_t(row)].empty())
        --row;
    FRowCount = row + 1;
}

void TGqSheet::ParseTexts(const QString &AText)
{
    Parse(AText);
}

void TGqSheet::ParseWideTexts(const QString &AText)
{
    const qsizetype end = AText.indexOf(QChar(u'\0'));
    Parse(end < 0 ? QStringView(AText) : QStringView(AText).left(end));
}

void TGqSheet::StoreField(QStringView AField, std::int32_t ACol, std::int32_t ARow)
{
    qsizetype at = 0;
    SetValue(ACol, ARow, ExtractQuotedText(AField.toString(), at, u'"'));
}

void TGqSheet::Parse(QStringView AText)
{
    ClearValues();
    std::int32_t col = 0, row = 0;
    qsizetype start = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar ch = AText[i];
        if (quoted) {
            if (ch == u'"' && i + 1 < AText.size() && AText[i + 1] == u'"')
                ++i;
            else if (ch == u'"')
                quoted = false;
        } else if (ch == u'"') {
            quoted = true;
        } else if (ch == u'\t') {
            StoreField(AText.mid(start, i - start), col++, row);
            start = i + 1;
        } else if (ch == u'\r') {
            StoreField(AText.mid(start, i - start), col, row++);
            col = 0;
            if (i + 1 < AText.size() && AText[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < AText.size())
        StoreField(AText.mid(start), col, row);
    ResetRowCount();
}
