/*
 * Fills a grid from tab-separated text and writes it back out. Loading from a stream or file
 * decodes the whole text first and then goes through LoadFromStringEx, which parses it, sizes the
 * grid and sets the cells. Saving runs through ForEachLine, which builds one row at a time and
 * hands it to a callback that either collects a string or writes to a stream.
 */
#include "GxGridTextDocument.h"

#include "CodePage.h"
#include "Exception.h"
#include "GqSheet.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridRoutines.h"

#include <QtCore/QIODevice>
#include <QtCore/QSaveFile>

namespace {

// The first grid index the text fills, the fixed count and the total count.
struct TGxTextAxis
{
    std::int32_t Start;
    std::int32_t Fixed;
    std::int32_t Count;
};

// With a fixed count given, the text covers the grid from index 0: 1 fixed and 5 text rows give
// {0, 1, 5}. With 0, the grid's own fixed part stays in front: 2 fixed and 5 text rows give {2, 2,
// 7}.
TGxTextAxis TextAxis(std::int32_t AFixed, std::int32_t AGridFixed, std::int32_t ATextCount)
{
    if (AFixed != 0)
        return {0, AFixed, ATextCount};
    return {AGridFixed, AGridFixed, ATextCount + AGridFixed};
}

void WriteAnsi(QIODevice &AStream, const QString &AText)
{
    // The size compared is that of the converted bytes, which can differ from the character count.
    // A short write counts as a failure too.
    const QByteArray bytes = plat::ToAnsi(AText);
    if (AStream.write(bytes) != bytes.size())
        throw EWriteError(QStringLiteral("Stream write error: %1").arg(AStream.errorString()));
}

} // namespace

void TGxGridTextDocument::LoadFromStringEx(const QString &AStr, std::int32_t AFixedRow, std::int32_t AFixedCol)
{
    TGqSheet sheet;
    sheet.ParseTexts(AStr);
    // Both axes are worked out before any setter runs, because the grid's present fixed counts are
    // an input to them.
    const TGxTextAxis cols = TextAxis(AFixedCol, FGrid.FixedColCount(), sheet.ColCount());
    const TGxTextAxis rows = TextAxis(AFixedRow, FGrid.FixedRowCount(), sheet.RowCount());
    FGrid.SetColCount(cols.Count);
    FGrid.SetFixedColCount(cols.Fixed);
    FGrid.SetRowCount(rows.Count);
    FGrid.SetFixedRowCount(rows.Fixed);
    FGrid.BeginUpdate();
    try {
        FGrid.Clear(false);
        for (std::int32_t row = 0; row < sheet.RowCount(); ++row)
            for (std::int32_t col = 0; col < sheet.ColCount(); ++col)
                FGrid.GetCells(cols.Start + col, rows.Start + row).SetText(sheet.GetValue(col, row));
    } catch (...) {
        // EndUpdate must match BeginUpdate on the error path as well, or the grid would stay in
        // its update state. Cells set before the error keep their new text.
        FGrid.EndUpdate();
        throw;
    }
    FGrid.EndUpdate();
}

void TGxGridTextDocument::LoadFromStreamEx(QIODevice &AStream, std::int32_t AFixedRow, std::int32_t AFixedCol)
{
    LoadFromStringEx(GxDecodeText(AStream.readAll()), AFixedRow, AFixedCol);
}

void TGxGridTextDocument::LoadFromFile(const QString &AFileName, std::int32_t AFixedRow, std::int32_t AFixedCol)
{
    // The file is read and decoded before the grid is touched, so a read error leaves the grid
    // unchanged.
    LoadFromStringEx(GxReadTextFile(AFileName), AFixedRow, AFixedCol);
}

void TGxGridTextDocument::ForEachLine(bool AIncludeFixedRow, bool AIncludeFixedCol,
                                      const std::function<void(const QString &)> &ALine) const
{
    const std::int32_t firstRow = AIncludeFixedRow ? 0 : FGrid.FixedRowCount();
    const std::int32_t firstCol = AIncludeFixedCol ? 0 : FGrid.FixedColCount();
    for (std::int32_t row = firstRow; row < FGrid.RowCount(); ++row) {
        QString line;
        for (std::int32_t col = firstCol; col < FGrid.ColCount(); ++col) {
            // The tab depends on the column alone, not on whether a cell is found, so later fields
            // keep their place: "A", no cell, "C" gives A, two tabs, C.
            if (col != firstCol)
                line += u'\t';
            if (TGxCell *cell = nullptr; FGrid.SeekCell(col, row, cell))
                line += cell->GetEditText();
        }
        if (row != FGrid.RowCount() - 1)
            line += QLatin1String("\r\n");
        ALine(line);
    }
}

QString TGxGridTextDocument::SaveToStringEx(bool AIncludeFixedRow, bool AIncludeFixedCol) const
{
    QString text;
    ForEachLine(AIncludeFixedRow, AIncludeFixedCol, [&text](const QString &ALine) { text += ALine; });
    return text;
}

void TGxGridTextDocument::SaveToStreamEx(QIODevice &AStream, bool AIncludeFixedRow, bool AIncludeFixedCol) const
{
    ForEachLine(AIncludeFixedRow, AIncludeFixedCol, [&AStream](const QString &ALine) { WriteAnsi(AStream, ALine); });
}

void TGxGridTextDocument::SaveToFile(const QString &AFileName, bool AIncludeFixedRow, bool AIncludeFixedCol) const
{
    // QSaveFile writes to a temporary file and replaces the target in commit. If a write throws,
    // commit is not reached and an existing file stays as it was.
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EWriteError(QStringLiteral("Cannot create file \"%1\". %2").arg(AFileName, file.errorString()));
    SaveToStreamEx(file, AIncludeFixedRow, AIncludeFixedCol);
    if (!file.commit())
        throw EWriteError(QStringLiteral("Cannot create file \"%1\". %2").arg(AFileName, file.errorString()));
}
