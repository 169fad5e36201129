/*
 * Stores texts in rows of uneven length and fills them from tab-separated text. Both public
 * parsers run the same scanner, Parse, and differ in where the text ends and in the function that
 * unquotes a field. Parse finds the field borders and hands each raw field, quotes included, to
 * that function before SetValue stores the result. The column and row counts are kept apart from
 * the storage, so they can also be set by hand.
 */
#include "GqSheet.h"

#include "Exception.h"
#include "GxGridRoutines.h"

#include <algorithm>

namespace {

// A field that begins with a quote is the text up to the quote that closes
// it, or to its end, with doubled quotes made single; the rest is dropped.
QString DequoteField(QStringView AField)
{
    // Without a leading quote the field is kept as it is, including quotes further in.
    if (!AField.startsWith(u'"'))
        return AField.toString();
    QString text;
    // The raw field "a""b"c gives a"b: the doubled quote becomes one, the next quote closes the
    // span and the c is dropped.
    for (qsizetype i = 1; i < AField.size(); ++i) {
        if (AField[i] != u'"') {
            text += AField[i];
        } else if (i + 1 < AField.size() && AField[i + 1] == u'"') {
            text += u'"';
            ++i;
        } else {
            break;
        }
    }
    return text;
}

QString ExtractField(QStringView AField)
{
    qsizetype at = 0;
    return ExtractQuotedText(AField.toString(), at, u'"');
}

} // namespace

QString TGqSheet::GetValue(std::int32_t ACol, std::int32_t ARow) const
{
    if (ARow < 0 || std::size_t(ARow) >= FValues.size())
        return {};
    const auto &row = FValues[std::size_t(ARow)];
    return ACol >= 0 && std::size_t(ACol) < row.size() ? row[std::size_t(ACol)] : QString();
}

void TGqSheet::SetValue(std::int32_t ACol, std::int32_t ARow, const QString &AText)
{
    // The exception carries the offending index, the column's when both are negative.
    if (ACol < 0 || ARow < 0)
        throw EListError(ACol < 0 ? ACol : ARow);
    if (std::size_t(ARow) >= FValues.size())
        FValues.resize(std::size_t(ARow) + 1);
    auto &row = FValues[std::size_t(ARow)];
    if (std::size_t(ACol) >= row.size())
        row.resize(std::size_t(ACol) + 1);
    row[std::size_t(ACol)] = AText;
    // Writing only ever raises the counts, so a larger count set by hand stays.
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
    // Only trailing rows without storage are passed over. A row holding just an empty text still
    // counts, because SetValue gave it an element.
    auto row = std::int32_t(FValues.size()) - 1;
    while (row >= 0 && FValues[std::size_t(row)].empty())
        --row;
    FRowCount = row + 1;
}

void TGqSheet::ParseTexts(const QString &AText)
{
    Parse(AText, &DequoteField);
}

void TGqSheet::ParseWideTexts(const QString &AText)
{
    // indexOf gives -1 when there is no U+0000, and then the whole text is parsed.
    const qsizetype end = AText.indexOf(QChar(u'\0'));
    Parse(end < 0 ? QStringView(AText) : QStringView(AText).left(end), &ExtractField);
}

void TGqSheet::Parse(QStringView AText, TDequote ADequote)
{
    ClearValues();
    std::int32_t col = 0, row = 0;
    qsizetype start = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar ch = AText[i];
        if (quoted) {
            // A doubled quote is stepped over as a pair, so it does not end the span. The quotes
            // stay in the raw field for ADequote to resolve.
            if (ch == u'"' && i + 1 < AText.size() && AText[i + 1] == u'"')
                ++i;
            else if (ch == u'"')
                quoted = false;
        } else if (ch == u'"') {
            // A quote opens a span anywhere in a field, not just at its start; tabs and carriage
            // returns inside it are then plain text.
            quoted = true;
        } else if (ch == u'\t') {
            SetValue(col++, row, ADequote(AText.mid(start, i - start)));
            start = i + 1;
        } else if (ch == u'\r') {
            // This also runs for a blank line, which becomes a row with one empty text. For a,
            // tab, b, carriage return, c the texts land at (0,0), (1,0) and (0,1).
            SetValue(col, row++, ADequote(AText.mid(start, i - start)));
            col = 0;
            if (i + 1 < AText.size() && AText[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // Text that ends with a row end leaves nothing here, so no extra row is added.
    if (start < AText.size())
        SetValue(col, row, ADequote(AText.mid(start)));
    ResetRowCount();
}
