// Grids exported to .xlsx as LibreOffice, which shares no code with ours,
// reads them: its comma-separated text of the sheet against the grid.

#include "GxCell.h"
#include "OrviDataGrid.h"
#include "OrviExcelXlsxHelper.h"
#include "QuillTest.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>

#include <gtest/gtest.h>

namespace {

// The fields of comma-separated text, quotes doubled inside quoted fields.
std::vector<QStringList> CsvRows(const QString &AText)
{
    // There is an open last row from the start; a line feed outside quotes closes it and opens the
    // next.
    std::vector<QStringList> rows(1);
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar c = AText[i];
        // This test must come before the one for a single quote, which would end the field at the
        // first of two. "a""b" gives a"b, and the extra step skips the second quote.
        if (quoted && c == u'"' && i + 1 < AText.size() && AText[i + 1] == u'"') {
            field += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && c == u',') {
            rows.back() << std::exchange(field, QString());
        } else if (!quoted && c == u'\n') {
            rows.back() << std::exchange(field, QString());
            rows.emplace_back();
        } else if (quoted || c != u'\r') {
            // A carriage return outside quotes is dropped, so both kinds of line end work; inside
            // quotes it is text, like commas and line feeds.
            field += c;
        }
    }
    // A final line feed leaves an empty row that never got a field, which is removed; an empty
    // text thus gives no rows. Without that line feed the last field is still pending.
    if (rows.back().isEmpty() && field.isEmpty())
        rows.pop_back();
    else
        rows.back() << field;
    return rows;
}

// Numbers, texts (with commas, quotes and Chinese) and formulas in turn.
void FillGrid(TOrviDataGrid &AGrid, int ARows, int ACols)
{
    // One row and one column more than asked, because the loops fill from 1 and leave row 0 and
    // column 0 alone.
    AGrid.SetRowCount(ARows + 1);
    AGrid.SetColCount(ACols + 1);
    for (int row = 1; row <= ARows; ++row)
        for (int col = 1; col <= ACols; ++col) {
            TGxCell &cell = AGrid.GetCells(col, row);
            // The sum shifts the kinds by one column per row. Row 1 starts with the integer 1, a
            // formula, 1 * 0.25 + 3 = 3.25 and a text.
            switch ((row + col) % 4) {
            case 0: cell.SetAsFloat(row * 0.25 + col); break;
            case 1: cell.SetAsString(QStringLiteral("文本%1,\"%2\"").arg(row).arg(col)); break;
            case 2: cell.SetAsInteger(row * col); break;
            // The left neighbour has remainder 2 and is an integer; column 1 takes column 2
            // instead, a float with remainder 0. So no formula refers to another formula.
            default: cell.SetFormula(AGrid.GetCellRefName(col == 1 ? 2 : col - 1, row) + QStringLiteral("+1"));
            }
        }
}

} // namespace

TEST(OrviXlsxGridInterop, libreoffice_reads_the_shown_texts_of_a_100000_cell_export)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const QString folder = quilltest::MakeTempDir(QStringLiteral("xlsxgridlo"));
    TOrviDataGrid grid;
    FillGrid(grid, 1000, 100);
    TOrviExcelXlsxHelper::SaveSheetToXlsx(grid, QStringLiteral("S"), folder + QStringLiteral("grid.xlsx"), QString(),
                                          QString());
    QProcess office;

    // The profile inside the test's folder keeps the run apart from the user's own LibreOffice.
    // The timeout of 240 seconds ends a hanging soffice before the wait of 300 seconds below gives
    // up.
    office.start(QStringLiteral("timeout"),
                 {QStringLiteral("240"), QStringLiteral("soffice"),
                  QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(folder + QStringLiteral("profile")).toString(),
                  QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                  QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), QStringLiteral("--outdir"), folder,
                  folder + QStringLiteral("grid.xlsx")});
    ASSERT_TRUE(office.waitForFinished(300000));

    QFile file(folder + QStringLiteral("grid.csv"));
    // A failed conversion shows here as a missing file, with the process's error text in the
    // message.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << office.readAllStandardError().toStdString();
    const std::vector<QStringList> rows = CsvRows(QString::fromUtf8(file.readAll()));
    // Row 0 and column 0 are exported too, which makes 1001 rows of 101 fields, and the same
    // indexes serve the text and the grid.
    ASSERT_EQ(rows.size(), 1001u);
    int compared = 0;
    for (int row = 1; row <= 1000; ++row) {
        ASSERT_EQ(rows[std::size_t(row)].size(), 101) << row;
        for (int col = 1; col <= 100; ++col, ++compared)
            ASSERT_EQ(rows[std::size_t(row)][col], grid.GetCells(col, row).GetText()) << "row " << row << " col " << col;
    }
    EXPECT_EQ(compared, 100000);
}
