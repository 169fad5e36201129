// The print preview's Excel export read by xlrd: one sheet per page, laid
// out as on paper.

#include "CommonDialogs.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxCustomGridPrinter.h"
#include "GxPreviewForm.h"
#include "Screen.h"
#include "SheetRegistration.h"
#include "XlsPeers.h"

#include <QtCore/QJsonArray>
#include <QtCore/QPointer>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <map>

namespace PreviewExcelInteropTest {
using namespace xlspeers;

namespace {

// The text cells of a sheet of xlrd's dump by (row, column).
std::map<std::pair<int, int>, QString> TextCells(const QJsonObject &ASheet)
{
    // The dump's fields are row, column, type and value. The type isn't looked at: a number would
    // enter the map as an empty string and so fail the comparison with the expected texts.
    std::map<std::pair<int, int>, QString> cells;
    for (const QJsonValue &cell : ASheet["cells"].toArray()) {
        const QJsonArray fields = cell.toArray();
        cells[{fields[0].toInt(), fields[1].toInt()}] = fields[3].toString();
    }
    return cells;
}

} // namespace

// 121 rows of 20 pixels with row 1 as the title row of every page but the
// first: pages of grid rows 1-46, 47-91 and 92-120 at 96 ppi.
TEST(PreviewExcelInterop, three_pages_become_three_sheets_holding_exactly_their_cells_titles_repeated)
{
    plat::PinPixelsPerInch(96);
    // A destructor resets the resolution even when a failed ASSERT leaves the test early.
    struct TScreenBack
    {
        ~TScreenBack() { plat::PinPixelsPerInch(0); }
    } screenBack;
    RegisterSheetClasses();
    TGxCustomGrid grid;
    grid.SetDefaultRowHeight(20);
    grid.SetDefaultColWidth(80);
    grid.SetColCount(3);
    grid.SetRowCount(121);
    // Row 0 gets no text; rows 1 to 120 carry their own number, so a misplaced row is recognisable
    // on any sheet.
    for (int row = 1; row < grid.RowCount(); ++row) {
        grid.GetCells(1, row).SetText(QStringLiteral("a%1").arg(row));
        grid.GetCells(2, row).SetText(QStringLiteral("b%1").arg(row));
    }
    TGxGridPrinter printer;
    printer.SetGrid(&grid);
    printer.PrintRange().TopTitleRow = 1;
    printer.PrintRange().TopTitleRowCount = 1;
    const QString file = quilltest::MakeTempDir(QStringLiteral("preview-excel")) + QStringLiteral("pages.xls");
    plat::TDialogScript script;
    // The answer has to be in place before the click, which asks for a file name.
    script.AnswerFile(plat::TDialogKind::SaveFile, file);
    // A QPointer turns null if the form is destroyed earlier, which makes the delete at the end
    // harmless.
    QPointer<TGxPreviewForm> form = TGxPreviewForm::Show(printer, GxAllPreviewButtons, false);

    form->btnExportExcel->click();

    const QJsonArray sheets = XlrdDump(file)["sheets"].toArray();
    ASSERT_EQ(sheets.size(), 3);
    // The pages take 46, 45 and 29 grid rows. The second has one fewer than the first because the
    // repeated title uses a row's height.
    const int firstRows[] = {1, 47, 92}, lastRows[] = {46, 91, 120};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const QJsonObject sheet = sheets[k].toObject();
        EXPECT_EQ(sheet["name"].toString(), QStringLiteral("Sheet%1").arg(k + 1));
        std::map<std::pair<int, int>, QString> expected;
        // Row 1 is the first page's own first row, so only later pages shift down by one: row 47
        // is expected in sheet row 1 + 47 - 47 = 1, below the title in row 0.
        const int titles = k == 0 ? 0 : 1;
        if (titles) {
            expected[{0, 0}] = "a1";
            expected[{0, 1}] = "b1";
        }
        for (int row = firstRows[k]; row <= lastRows[k]; ++row) {
            expected[{titles + row - firstRows[k], 0}] = QStringLiteral("a%1").arg(row);
            expected[{titles + row - firstRows[k], 1}] = QStringLiteral("b%1").arg(row);
        }
        // Comparing whole maps also catches surplus cells, such as a row repeated from the page
        // before.
        EXPECT_EQ(TextCells(sheet), expected);
    }
    delete form.data();
}

} // namespace PreviewExcelInteropTest
