// A worksheet analysed against the "销售订单" layout: its 订单明细 run to
// 5,000 rows (goal ≤ 300 ms), and the same layout with 10 rows and one
// stray cell at XFD1048576 (goal ≤ 50 ms).

#include "JsonNode.h"
#include "OrviDataGrid.h"
#include "OrviExcelSheet.h"
#include "OrviFieldMap.h"
#include "OrviImportExcelHelper.h"
#include "OrviRangeForm.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "XlsBook.h"

#include "../sheet/BenchApplication.h"

#include <QtCore/QFile>

#include <benchmark/benchmark.h>

namespace {

// Sets up both sides of a worksheet import in memory and times matching one against the other.
// TImportLayout holds a template and a grid carrying its labels, ImportBook makes a workbook with
// the same labels, and Analyse hands both to the import helper. ImportLabels serves both sides, so
// the texts agree while the rows below the detail band move with its length. Layout and workbook
// are made before the timed loop.
constexpr int ImportDetailTop = 5;

void PutImportText(plat::TXlsSheet &ASheet, int ACol, int ARow, const QString &AText)
{
    // Cell takes the row first, while this helper and ImportLabels give the column first.
    plat::TXlsCell &cell = ASheet.Cell(ARow, ACol);
    cell.Kind = plat::TXlsCellKind::String;
    cell.Text = AText;
}

void PutImportNumber(plat::TXlsSheet &ASheet, int ACol, int ARow, double AValue)
{
    plat::TXlsCell &cell = ASheet.Cell(ARow, ACol);
    cell.Kind = plat::TXlsCellKind::Float;
    cell.Value = AValue;
}

// The labels of the layout, the rows below the detail band for ADetailRows of it.
std::vector<std::tuple<int, int, QString>> ImportLabels(int ADetailRows)
{
    // With 5 detail rows the labels below start at row 10, with 5,000 at row 5005; those above the
    // band stay put.
    const int below = ImportDetailTop + ADetailRows;
    return {{1, 1, QStringLiteral("订单编号")}, {3, 1, QStringLiteral("下单日期")}, {1, 2, QStringLiteral("客户")},
            {3, 2, QStringLiteral("联系人")},   {1, 3, QStringLiteral("金额合计")}, {1, 4, QStringLiteral("商品")},
            {2, 4, QStringLiteral("数量")},     {3, 4, QStringLiteral("单价")},     {4, 4, QStringLiteral("金额")},
            {1, below, QStringLiteral("收款计划")}, {1, below + 1, QStringLiteral("期数")},
            {1, below + 2, QStringLiteral("收款金额")}};
}

// The fixture's positions read as worksheet cells, past the grid's fixed row and column.
class TImportLayout
{
public:
    // The application must stand before the grid is made.
    TImportLayout()
    {
        QFile file(QStringLiteral(QUILL_SOURCE_DIR "/testing/fixtures/templates/sales_order.template.json"));
        file.open(QIODevice::ReadOnly);
        Template.ReadFromJson(plat::TJsonNode::ParseUtf8(file.readAll()));
        for (TOrviTableMap *table : Template.TableMaps()) {
            for (const auto &field : *table)
                if (field->Col >= 0) {
                    // Negative positions are left alone: adding one to -1 would give 0, which then
                    // reads as a real column.
                    ++field->Col;
                    ++field->Row;
                }
            if (table->GridRange.Left >= 0)
                table->GridRange = {table->GridRange.Left + 1, table->GridRange.Top + 1, table->GridRange.Right + 1,
                                    table->GridRange.Bottom + 1};
        }
        Grid.SetColCount(9);
        Grid.SetRowCount(25);
        // The layout's own band has five rows, whatever the workbook holds. The + 1 matches the
        // shift given to the fields, so the label at (1, 1) lands in grid cell (2, 2).
        for (const auto &[col, row, text] : ImportLabels(5))
            Grid.GetCells(col + 1, row + 1).SetText(text);
    }

    void Analyse(const plat::TXlsBook &ABook)
    {
        // Sheet, results and helper are new on each call, so no iteration starts with the results
        // of the one before.
        const TOrviExcelSheet sheet(ABook, 0);
        TOrviFormDataTableList data;
        TOrviImportExcelHelper helper;
        helper.Analyse(Template.TableMaps(), Grid, data, sheet);
    }

    TOrviUserTemplate Template;
    TOrviDataGrid Grid;
};

plat::TXlsBook ImportBook(int ADetailRows)
{
    plat::TXlsBook book;
    plat::TXlsSheet &sheet = book.AddSheet(QStringLiteral("S"));
    for (const auto &[col, row, text] : ImportLabels(ADetailRows))
        PutImportText(sheet, col, row, text);
    PutImportText(sheet, 2, 1, QStringLiteral("SO-001"));
    PutImportText(sheet, 4, 1, QStringLiteral("2024-03-05"));
    for (int i = 0; i < ADetailRows; ++i) {
        // The last of 5,000 rows is 5 + 4999 = 5004, directly above the first label below the
        // band.
        const int row = ImportDetailTop + i;
        PutImportText(sheet, 1, row, QStringLiteral("商品%1").arg(i));
        PutImportNumber(sheet, 2, row, i);
        PutImportNumber(sheet, 3, row, 2.5);
        PutImportNumber(sheet, 4, row, i * 2.5);
    }
    return book;
}

void BM_AnalyseDetail5k(benchmark::State &AState)
{
    BenchApplication();
    TImportLayout layout;
    const plat::TXlsBook book = ImportBook(5000);
    for (auto _ : AState)
        layout.Analyse(book);
}
BENCHMARK(BM_AnalyseDetail5k)->Unit(benchmark::kMillisecond);

void BM_AnalyseStrayCell(benchmark::State &AState)
{
    BenchApplication();
    TImportLayout layout;
    plat::TXlsBook book = ImportBook(10);
    // Zero-based indexes of the last cell of an xlsx sheet, which has 16384 columns and 1048576
    // rows.
    PutImportText(book.Sheets.front(), 16383, 1048575, QStringLiteral("stray"));
    for (auto _ : AState)
        layout.Analyse(book);
}
BENCHMARK(BM_AnalyseStrayCell)->Unit(benchmark::kMillisecond);

} // namespace
