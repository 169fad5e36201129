// The import position dialog on tab-separated files: the mapping row, the
// start row, its checks and the copy into a load grid.
#include "OrviImportDataSetView.h"

#include "GxCell.h"
#include "GxComboBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "NetViewsModalSpy.h"
#include "QuillTest.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

namespace {

const QStringList ImportItems{"编号", "姓名", "部门"};

class TImportDataSetViewTest : public ::testing::Test
{
protected:
    // A text file of the lines, tab-separated, UTF-8 with its byte-order
    // mark, in the test's folder.
    QString TextFile(const QStringList &ALines) const
    {
        const QString name = FDir.filePath("data.txt");
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBF" + ALines.join(QStringLiteral("\r\n")).toUtf8());
        return name;
    }
    QString Staff() const { return TextFile({"编号\t名字\t部门", "1\t张三\t销售", "2\t李四\t财务", "3\t王五\t销售"}); }
    void Open(const QString &AFileName)
    {
        FView = std::make_unique<TImportDataSetView>();
        FView->InitView(ImportItems, AFileName, 0, 2);
    }
    TGxCell &Mapping(int ACol) const { return FView->SrcGrid().GetCells(ACol, 1); }
    void SetStartRow(const QString &AText) const { FView->StartRowBox().setCurrentText(AText); }
    bool Confirms() const
    {
        FView->setResult(0);
        FView->OKClick();
        return FView->result() == mrOk;
    }

    QTemporaryDir FDir;
    netviewstest::TModalSpy FSpy;
    std::unique_ptr<TImportDataSetView> FView;
};

} // namespace

TEST_F(TImportDataSetViewTest, headings_naming_an_item_are_preselected_in_the_mapping_row)
{
    Open(Staff());

    EXPECT_EQ(Mapping(0).GetAsString(), "数据项设置");
    EXPECT_EQ(Mapping(1).GetAsString(), "编号");
    EXPECT_EQ(Mapping(2).GetAsString(), "");
    EXPECT_EQ(Mapping(3).GetAsString(), "部门");
    TGxComboBoxCell &items = FView->SrcGrid().GetComboBoxCells(2, 1);
    EXPECT_EQ(items.GetItemCount(), 4);
    EXPECT_EQ(items.GetItem(0), "");
    EXPECT_EQ(FView->StartRowBox().currentText(), "2");
}

TEST_F(TImportDataSetViewTest, the_start_row_must_be_a_whole_number_within_the_rows)
{
    Open(Staff());
    const int rows = FView->SrcGrid().RowCount();
    const struct
    {
        QString StartRow;
        bool IsAccepted;
        QString Message;
    } cases[] = {
        {QString::number(rows - 2), true, QString()},
        {QString::number(rows - 1), false, QStringLiteral("请输入大于0且小于%1的整数行!").arg(rows - 1)},
        {QStringLiteral("0"), false, QStringLiteral("请输入大于0且小于%1的整数行!").arg(rows - 1)},
        {QStringLiteral("x"), false, QStringLiteral("请输入整数开始行!")},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.StartRow.toStdString());
        FSpy.Shown.clear();
        SetStartRow(test.StartRow);

        const bool accepted = Confirms();

        EXPECT_EQ(accepted, test.IsAccepted);
        if (!test.IsAccepted) {
            ASSERT_EQ(FSpy.Shown.size(), 1);
            EXPECT_EQ(FSpy.Shown[0], "警告|" + test.Message);
        }
    }
}

TEST_F(TImportDataSetViewTest, repeated_or_missing_mappings_are_refused)
{
    Open(Staff());

    Mapping(2).SetAsString("编号");
    const bool repeated = Confirms();
    const QPoint current(FView->SrcGrid().CurCol(), FView->SrcGrid().CurRow());
    for (int col = 1; col <= 3; ++col)
        Mapping(col).SetAsString(QString());
    const bool none = Confirms();

    EXPECT_FALSE(repeated);
    EXPECT_FALSE(none);
    EXPECT_EQ(current, QPoint(2, 1));
    EXPECT_EQ(FSpy.Shown, (QStringList{"提示|引用了相同的数据项名, 请检查", "提示|没有建立有效的列映射关系, 请检查！"}));
}

TEST_F(TImportDataSetViewTest, the_mapping_names_the_columns_and_the_rows_left_empty)
{
    Open(TextFile({"编号\t名字\t部门", "1\t\t", "\t张三\t", "\t\t销售"}));
    Mapping(2).SetAsString("姓名");

    ASSERT_TRUE(Confirms());

    int col = -1;
    EXPECT_EQ(FView->MappedColCount(), 3);
    EXPECT_TRUE(FView->FindMappedCol("姓名", col));
    EXPECT_EQ(col, 2);
    EXPECT_FALSE(FView->FindMappedCol("名字", col));
    EXPECT_EQ(FView->DataStartRow(), 3);
    EXPECT_FALSE(FView->IsRowEmpty(3));
    EXPECT_FALSE(FView->IsRowEmpty(5));
    EXPECT_TRUE(FView->IsRowEmpty(FView->SrcGrid().RowCount()));
}

TEST_F(TImportDataSetViewTest, confirming_copies_the_mapped_columns_into_the_load_grid_and_cancel_copies_nothing)
{
    const QString file = Staff();
    TVornDataGrid load;
    load.SetColCount(4);
    load.Columns(2).SetTitle("部门");
    load.Columns(3).SetTitle("编号");
    const auto mapper = [](TVornDataGrid &AGrid, const QString &AItem) {
        for (int col = 1; col < AGrid.ColCount(); ++col)
            if (AGrid.Columns(col).Title() == AItem)
                return col;
        return -1;
    };
    FSpy.OnView = [](TApiView &AView) { AView.SetModalResult(mrCancel); };
    const bool cancelled = TImportDataSetView::Execute(load, mapper, ImportItems, file, 0);
    const QString untouched = load.GetCells(3, 1).GetAsString();
    FSpy.OnView = [](TApiView &AView) { dynamic_cast<TImportDataSetView &>(AView).OKClick(); };

    const bool confirmed = TImportDataSetView::Execute(load, mapper, ImportItems, file, 0);

    EXPECT_FALSE(cancelled);
    EXPECT_EQ(untouched, "");
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(load.GetCells(3, 1).GetAsString(), "1");
    EXPECT_EQ(load.GetCells(3, 3).GetAsString(), "3");
    EXPECT_EQ(load.GetCells(2, 2).GetAsString(), "财务");
    EXPECT_EQ(load.GetCells(1, 1).GetAsString(), "");
}
