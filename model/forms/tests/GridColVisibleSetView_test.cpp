// The column-visibility dialog over a data grid, a tree grid and a detail
// table, answered through the modal hook.
#include "DetailBandFixture.h"

#include "GridColVisibleSetView.h"
#include "GxCellTypes.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "GxTreeGrid.h"
#include "OrviModalForm.h"
#include "OrviReporter.h"

#include <QtWidgets/QPushButton>

#include <functional>

using namespace detailbandtest;

namespace {

class TGridColVisibleSetViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid.SetColCount(4);
        Grid.SetRowCount(3);
        const char *titles[] = {"甲", "乙", "丙"};
        for (int col = 1; col <= 3; ++col) {
            Grid.Columns(col).SetTitle(QString::fromUtf8(titles[col - 1]));
            Grid.SetColWidths(col, 60 + col);
        }
        SetShowModalForm([this](QDialog &AForm) {
            auto &view = dynamic_cast<TGridColVisibleSetView &>(AForm);
            Answer(view);
            return view.result();
        });
    }
    void TearDown() override { SetShowModalForm({}); }

    static TGxCell &Check(TGridColVisibleSetView &AView, int ARow)
    {
        return AView.gridList->GetCells(TGridColVisibleSetView::FVisibleCol, ARow);
    }
    static void SetWidthText(TGridColVisibleSetView &AView, int ARow, const QString &AText)
    {
        AView.gridList->GetCells(TGridColVisibleSetView::FWidthCol, ARow).SetText(AText);
    }

    TVornDataGrid Grid;
    TOrviRecordingReporter Reporter;
    TOrviReporterScope Scope{Reporter};
    std::function<void(TGridColVisibleSetView &)> Answer;
};

} // namespace

TEST_F(TGridColVisibleSetViewTest, confirmed_rows_set_visibility_and_widths)
{
    Answer = [](TGridColVisibleSetView &AView) {
        EXPECT_EQ(AView.windowTitle(), QStringLiteral("列可视化设置"));
        EXPECT_EQ(AView.gridList->GetCells(1, 2).GetText(), QStringLiteral("乙"));
        EXPECT_EQ(AView.gridList->GetCells(3, 1).GetText(), QStringLiteral("61"));
        EXPECT_TRUE(Check(AView, 2).GetAsBoolean());
        Check(AView, 2).SetValue(false);
        SetWidthText(AView, 1, QStringLiteral("80"));
        AView.btnOK->click();
    };

    EXPECT_TRUE(TGridColVisibleSetView::Execute(nullptr, Grid, true));

    EXPECT_FALSE(Grid.GetColVisible(2));
    EXPECT_TRUE(Grid.GetColVisible(1));
    EXPECT_EQ(Grid.GetColWidths(1), 80);
    EXPECT_TRUE(Reporter.Messages().empty());
}

TEST_F(TGridColVisibleSetViewTest, all_unchecked_keeps_the_dialog_open_and_changes_nothing)
{
    Answer = [](TGridColVisibleSetView &AView) {
        for (int row = 1; row <= 3; ++row)
            Check(AView, row).SetValue(false);
        EXPECT_FALSE(AView.SaveGridVisible());
        AView.btnVisibleAll->click();
        AView.btnConvertVisible->click();
        EXPECT_FALSE(Check(AView, 1).GetAsBoolean());
        AView.btnClick->click();
    };

    EXPECT_FALSE(TGridColVisibleSetView::Execute(nullptr, Grid, false));

    ASSERT_EQ(Reporter.Messages().size(), 1u);
    EXPECT_EQ(Reporter.Messages()[0].Text, QStringLiteral("请至少保留一列显示!"));
    for (int col = 1; col <= 3; ++col)
        EXPECT_TRUE(Grid.GetColVisible(col));
}

TEST_F(TGridColVisibleSetViewTest, a_width_that_is_no_number_selects_its_cell)
{
    Answer = [](TGridColVisibleSetView &AView) {
        SetWidthText(AView, 2, QStringLiteral("12a"));
        EXPECT_FALSE(AView.SaveGridVisible());
        EXPECT_EQ(AView.gridList->CurCol(), TGridColVisibleSetView::FWidthCol);
        EXPECT_EQ(AView.gridList->CurRow(), 2);
        AView.reject();
    };

    EXPECT_FALSE(TGridColVisibleSetView::Execute(nullptr, Grid, true));

    ASSERT_EQ(Reporter.Messages().size(), 1u);
    EXPECT_EQ(Reporter.Messages()[0].Text, QStringLiteral("列宽必须为数字"));
    EXPECT_EQ(Grid.GetColWidths(2), 62);
}

TEST_F(TGridColVisibleSetViewTest, the_tree_column_is_marked_and_its_check_locked)
{
    TVornTreeGrid tree;
    tree.SetColCount(3);
    tree.SetRowCount(2);
    tree.SetTreeColumn(1);
    Answer = [](TGridColVisibleSetView &AView) {
        EXPECT_EQ(AView.gridList->GetCells(0, 1).GetText(), QStringLiteral("1(树列)"));
        EXPECT_TRUE(Check(AView, 1).GetStyle().Locked());
        EXPECT_FALSE(Check(AView, 2).GetStyle().Locked());
        EXPECT_FALSE(AView.gridList->GetColVisible(TGridColVisibleSetView::FWidthCol));
        AView.reject();
    };

    EXPECT_FALSE(TGridColVisibleSetView::Execute(nullptr, tree, false));
}

class TBizFieldVisibleSetViewTest : public TDetailBandTest
{
};

TEST_F(TBizFieldVisibleSetViewTest, the_detail_adapter_shows_friendly_names_and_has_no_width)
{
    Init();
    TOrviMultiBizFieldVisibleSetView columns(VertSet());
    ASSERT_EQ(columns.GetColCount(), 4);

    EXPECT_EQ(columns.GetCol(1).GetTitle(), Field(VertSet(), u"数量")->FriendlyName());
    EXPECT_EQ(MessageOf([&] { (void)columns.GetCol(0).GetWidth(); }),
              QStringLiteral("OrviGridColumnWrapper的方法GetWidth未实现，请联系开发人员检查!"));

    columns.GetCol(1).SetVisible(false);

    EXPECT_FALSE(Grid.GetColVisible(2));
}
