#pragma once
// The Excel import's tests: the "销售订单" fixture template, its field
// positions read as worksheet cells (on the grid they sit past its fixed
// row and column), with labels the tests write, and workbook models filled
// in the same layout.
//
//   row 2  订单编号 [C2]   下单日期 [E2]
//   row 3  客户     [C3]   联系人   [E3]
//   row 4  金额合计 [C4]
//   row 5  商品 数量 单价 金额            (B5:E5)
//   row 6… 订单明细 over N template rows (B:E)
//   then   收款计划
//          期数     [C:G]
//          收款金额 [C:G]
//          备注说明 (B:C over two rows)
//          制单人

#include "JsonNode.h"
#include "OrviDataGrid.h"
#include "OrviFieldMap.h"
#include "OrviRangeForm.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "QuillTest.h"
#include "XlsBook.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace excelimporttest {

inline plat::JsonPtr LoadSalesOrder()
{
    QFile file(quilltest::SourceDir() + QStringLiteral("/testing/fixtures/templates/sales_order.template.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return plat::TJsonNode::ParseUtf8(file.readAll());
}

struct TLabel
{
    int Col;
    int Row;
    QString Text;
};

// The first row of each part below the detail table for AFirst, the row after it.
struct TLowerRows
{
    explicit TLowerRows(int AFirst)
        : Plan(AFirst), Period(AFirst + 1), Amount(AFirst + 2), Remark(AFirst + 3), Maker(AFirst + 5)
    {
    }
    int Plan, Period, Amount, Remark, Maker;
};

class TSalesOrderLayout : public ::testing::Test
{
protected:
    static constexpr int DetailTop = 5;
    static constexpr int Fixed = 1;

    void SetUp() override
    {
        Template.ReadFromJson(LoadSalesOrder());
        for (const auto &field : Master())
            if (field->Col >= 0) {
                field->Col += Fixed;
                field->Row += Fixed;
            }
        for (const auto &field : Detail())
            field->Col += Fixed;
        for (const auto &field : Plan())
            field->Col += Fixed;
        Grid.SetColCount(Fixed + 8);
        Grid.SetRowCount(Fixed + 24);
        Book.Sheets.emplace_back();
        LayOut(5);
    }

    TOrviTableMap &Master() const { return *Template.TableMaps().Items(0); }
    TOrviTableMap &Detail() const { return *Template.TableMaps().Items(1); }
    TOrviTableMap &Plan() const { return *Template.TableMaps().Items(2); }
    plat::TXlsSheet &Sheet() { return Book.Sheets.front(); }

    static std::vector<TLabel> Labels(int ADetailRows)
    {
        const TLowerRows lower(DetailTop + ADetailRows);
        return {{1, 1, QStringLiteral("订单编号")}, {3, 1, QStringLiteral("下单日期")}, {1, 2, QStringLiteral("客户")},
                {3, 2, QStringLiteral("联系人")},   {1, 3, QStringLiteral("金额合计")}, {1, 4, QStringLiteral("商品")},
                {2, 4, QStringLiteral("数量")},     {3, 4, QStringLiteral("单价")},     {4, 4, QStringLiteral("金额")},
                {1, lower.Plan, QStringLiteral("收款计划")}, {1, lower.Period, QStringLiteral("期数")},
                {1, lower.Amount, QStringLiteral("收款金额")}, {1, lower.Remark, QStringLiteral("备注说明")},
                {1, lower.Maker, QStringLiteral("制单人")}};
    }

    // The detail table over ADetailRows template rows, everything below it moved to follow.
    void LayOut(int ADetailRows)
    {
        Grid.Split(QRect(0, 0, Grid.ColCount(), Grid.RowCount()));
        for (int row = Fixed; row < Grid.RowCount(); ++row)
            for (int col = Fixed; col < Grid.ColCount(); ++col)
                Grid.GetCells(col, row).SetText(QString());
        Detail().GridRange = {Fixed + 1, Fixed + DetailTop, Fixed + 4, Fixed + DetailTop + ADetailRows - 1};
        for (const auto &field : Detail())
            field->Row = Fixed + DetailTop;
        const TLowerRows lower(DetailTop + ADetailRows);
        Plan().GridRange = {Fixed + 2, Fixed + lower.Period, Fixed + 6, Fixed + lower.Amount};
        Plan().Items(0)->Row = Fixed + lower.Period;
        Plan().Items(1)->Row = Fixed + lower.Amount;
        for (const TLabel &label : Labels(ADetailRows))
            GridLabel(label.Col, label.Row, label.Text);
        GridMerge(QRect(QPoint(1, lower.Remark), QPoint(2, lower.Remark + 1)));
    }

    // A label (a merged area) at worksheet coordinates.
    void GridLabel(int ACol, int ARow, const QString &AText)
    {
        Grid.GetCells(Fixed + ACol, Fixed + ARow).SetText(AText);
    }
    void GridMerge(const QRect &AArea)
    {
        Grid.Merge(AArea.translated(Fixed, Fixed));
    }

    int Format(int ANumFmtId, const QString &AText)
    {
        plat::TXlsFormat format;
        format.NumFmtId = ANumFmtId;
        format.NumberFormat = AText;
        return Book.AddFormat(format);
    }
    void Put(int ACol, int ARow, const QString &AText)
    {
        plat::TXlsCell &cell = Sheet().Cell(ARow, ACol);
        cell.Kind = plat::TXlsCellKind::String;
        cell.Text = AText;
    }
    void Put(int ACol, int ARow, double AValue, int AFormat = 0)
    {
        plat::TXlsCell &cell = Sheet().Cell(ARow, ACol);
        cell.Kind = plat::TXlsCellKind::Float;
        cell.Value = AValue;
        cell.Format = AFormat;
    }

    // The worksheet in the layout with ADataRows detail rows, all filled;
    // 备注说明 takes two rows unless ARemarkRows says one.
    void FillSheet(int ADataRows, int ARemarkRows = 2)
    {
        Sheet().Cells.clear();
        for (TLabel label : Labels(ADataRows)) {
            if (label.Text == QStringLiteral("制单人"))
                label.Row -= 2 - ARemarkRows;
            Put(label.Col, label.Row, label.Text);
        }
        Put(2, 1, QStringLiteral("SO-001"));
        Put(4, 1, 45356, Format(14, QStringLiteral("mm-dd-yy")));
        Put(2, 2, QStringLiteral("华东公司"));
        Put(4, 2, QStringLiteral("张三"));
        Put(2, 3, 1234.5);
        for (int i = 0; i < ADataRows; ++i)
            FillDetailRow(DetailTop + i, i);
        const TLowerRows lower(DetailTop + ADataRows);
        Put(2, lower.Period, 1);
        Put(3, lower.Period, 2);
        Put(2, lower.Amount, 100);
        Put(3, lower.Amount, 200);
    }
    void FillDetailRow(int ARow, int AIndex)
    {
        Put(1, ARow, QStringLiteral("商品%1").arg(AIndex + 1));
        Put(2, ARow, AIndex + 1);
        Put(3, ARow, 2.5);
        Put(4, ARow, (AIndex + 1) * 2.5);
    }

    TOrviUserTemplate Template;
    TOrviDataGrid Grid;
    plat::TXlsBook Book;
    TOrviFormDataTableList Data;
};

} // namespace excelimporttest
