#pragma once
// A plain table of texts by column and row, the form in which tab-separated
// text moves into and out of grids. Rows are made as they are written; a
// made row holds its texts up to its last written column, so a table read
// from text costs one string per field.

#include <QtCore/QString>

#include <cstdint>
#include <vector>

class TGqSheet
{
public:
    // Empty where nothing is stored.
    QString GetValue(std::int32_t ACol, std::int32_t ARow) const;
    // Raises ColCount and RowCount to hold the position; a negative one
    // raises EListError.
    void SetValue(std::int32_t ACol, std::int32_t ARow, const QString &AText);
    void ClearValues();
    // RowCount := the highest stored row + 1.
    void ResetRowCount();

    // Tab-separated text: tabs end fields and carriage returns end rows
    // (a line feed after one is skipped), both outside double-quoted spans.
    // A field that begins with a quote is the text up to the quote closing
    // it (an unclosed span runs to the end of the text), doubled quotes made
    // single, the rest of the field dropped. The sheet is cleared first.
    void ParseTexts(const QString &AText);
    // The same, ending at the first U+0000, fields unquoted with
    // ExtractQuotedText.
    void ParseWideTexts(const QString &AText);

    std::int32_t ColCount() const { return FColCount; }
    void SetColCount(std::int32_t AValue) { FColCount = AValue; }
    std::int32_t RowCount() const { return FRowCount; }
    void SetRowCount(std::int32_t AValue) { FRowCount = AValue; }

private:
    using TDequote = QString (*)(QStringView AField);
    void Parse(QStringView AText, TDequote ADequote);

    // By row, then column; an empty row was never written.
    std::vector<std::vector<QString>> FValues;
    std::int32_t FColCount = 0;
    std::int32_t FRowCount = 0;
};
