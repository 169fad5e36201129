#include "OrviParamBindHelper.h"

#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "OrviModalForm.h"
#include "OrviParamBindManager.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

namespace bizclasshelpertest {

// The master fields of 销售订单 (订单编号, 客户, 联系人, 下单日期, 金额合计, 状态)
// on a grid of the binding columns, with or without "operator".
template <class THelper>
class TBizClassHelperFixture : public ::testing::Test
{
protected:
    void Lay(bool AWithOperator = true)
    {
        const std::vector<std::pair<const char *, TGxCellType>> columns =
            AWithOperator ? std::vector<std::pair<const char *, TGxCellType>>{{"name", cellDefault},
                                                                              {"operator", cellDefault},
                                                                              {"express", cellEllipsisBtn},
                                                                              {"mustFill", cellCheckBox}}
                          : std::vector<std::pair<const char *, TGxCellType>>{
                                {"name", cellDefault}, {"express", cellEllipsisBtn}, {"mustFill", cellCheckBox}};
        Grid.SetColCount(int(columns.size()) + 1);
        for (int col = 1; col <= int(columns.size()); ++col) {
            Grid.Columns(col).ColName = QString::fromLatin1(columns[std::size_t(col - 1)].first);
            Grid.Columns(col).SetCellType(columns[std::size_t(col - 1)].second);
        }
        ExpressCol = AWithOperator ? 3 : 2;
        Helper.Init(Grid);
        Helper.OnChanged = [this](TOrviParamBindManager &) { ++Changes; };
        Helper.OnLoadParamBindError = [this](const TOrviParamBind &ABind) { Dropped << ABind.Param; };
        Helper.InitParamBindGrid(Template.get());
    }
    QString Name(int ARow) { return Grid.GetCells(1, ARow).GetText(); }
    QString Express(int ARow) { return Grid.GetCells(ExpressCol, ARow).GetText(); }
    TOrviParamBind *Bound(int ARow) { return static_cast<TOrviParamBind *>(Grid.GetRowObject(ARow).Data); }

    std::unique_ptr<TOrviUserTemplate> Template = logicdesigntest::MakeTemplate();
    TVornDataGrid Grid;
    TOrviParamBindManager Binds;
    THelper Helper;
    int ExpressCol = 3;
    int Changes = 0;
    QStringList Dropped;
};

using TOrviBizClassParamBindHelperTest = TBizClassHelperFixture<TOrviBizClassParamBindHelper>;

TEST_F(TOrviBizClassParamBindHelperTest, a_row_per_field_with_its_caption_and_the_equal_operator)
{
    Lay();

    ASSERT_EQ(Grid.RowCount(), 7);
    EXPECT_EQ(Name(1), QStringLiteral("订单编号"));
    EXPECT_EQ(Grid.GetCells(2, 1).GetText(), QStringLiteral("="));
    EXPECT_EQ(Express(1), QString());
    EXPECT_EQ(Name(6), QStringLiteral("状态"));
    EXPECT_EQ(Bound(1), nullptr);
}

TEST_F(TOrviBizClassParamBindHelperTest, typed_values_bind_the_field_name_and_saved_ones_match_name_or_caption)
{
    Lay();
    Binds.AddParamBind(QStringLiteral("联系人"), QStringLiteral("'王'"), true);
    Binds.AddParamBind(QStringLiteral("f2"), QStringLiteral("'甲'"), false);
    Binds.AddParamBind(QStringLiteral("已删除"), QStringLiteral("1"), false);

    Helper.UpdateParamBindGrid(&Binds);
    Grid.GetCells(3, 1).SetText(QStringLiteral("'001'"));

    EXPECT_EQ(Express(2), QStringLiteral("'甲'"));
    EXPECT_EQ(Express(3), QStringLiteral("'王'"));
    EXPECT_TRUE(Grid.GetCheckBoxCells(4, 3).Checked());
    EXPECT_EQ(Dropped, QStringList{"已删除"});
    ASSERT_EQ(Binds.Count(), 3);
    EXPECT_EQ(Binds.Items(2)->Param, QStringLiteral("f1"));
    EXPECT_EQ(Bound(1), Binds.Items(2));
    EXPECT_EQ(Changes, 2);
}

TEST_F(TOrviBizClassParamBindHelperTest, the_operator_column_may_be_missing)
{
    Lay(false);

    ASSERT_EQ(Grid.RowCount(), 7);
    EXPECT_EQ(Name(2), QStringLiteral("客户"));
    EXPECT_EQ(Express(2), QString());
    Helper.InitParamBindGrid(nullptr);
    EXPECT_EQ(Grid.RowCount(), 1);
}

using TOrviBizClasInitValueParamBindHelperTest = TBizClassHelperFixture<TOrviBizClasInitValueParamBindHelper>;

TEST_F(TOrviBizClasInitValueParamBindHelperTest, bound_rows_stand_in_list_order_above_the_empty_ones)
{
    Lay();
    Binds.AddParamBind(QStringLiteral("f5"), QStringLiteral("100"), false);
    Binds.AddParamBind(QStringLiteral("f3"), QStringLiteral("'王'"), false);

    Helper.UpdateParamBindGrid(&Binds);

    EXPECT_EQ(Name(1), QStringLiteral("金额合计"));
    EXPECT_EQ(Name(2), QStringLiteral("联系人"));
    EXPECT_EQ(Bound(2), Binds.Items(1));
    EXPECT_EQ(Name(3), QStringLiteral("订单编号"));

    Grid.GetCells(3, 1).SetText(QString());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    ASSERT_EQ(Binds.Count(), 1);
    EXPECT_EQ(Name(1), QStringLiteral("联系人"));
    EXPECT_EQ(Bound(1), Binds.Items(0));
    EXPECT_EQ(Bound(6), nullptr);
}

TEST_F(TOrviBizClasInitValueParamBindHelperTest, moving_a_bound_row_moves_its_binding)
{
    Lay();
    Binds.AddParamBind(QStringLiteral("f5"), QStringLiteral("100"), false);
    Binds.AddParamBind(QStringLiteral("f3"), QStringLiteral("'王'"), false);
    Helper.UpdateParamBindGrid(&Binds);
    Grid.ChangeCurrent(QPoint(3, 2), true, true);

    Helper.MoveUpSelectRow();

    EXPECT_EQ(Binds.Items(0)->Param, QStringLiteral("f3"));
    EXPECT_EQ(Name(1), QStringLiteral("联系人"));
    EXPECT_EQ(Changes, 1);
}

TEST_F(TOrviBizClasInitValueParamBindHelperTest, deleting_selected_rows_asks_and_moves_the_emptied_rows_down)
{
    Lay();
    Binds.AddParamBind(QStringLiteral("f5"), QStringLiteral("100"), false);
    Binds.AddParamBind(QStringLiteral("f3"), QStringLiteral("'王'"), false);
    Helper.UpdateParamBindGrid(&Binds);
    QStringList asked;
    SetShowModalForm([&asked](QDialog &AForm) {
        asked << AForm.windowTitle();
        return int(mrYes);
    });
    Grid.SelectRange(QRect(3, 1, 1, 1));

    Helper.DelSelectRow();
    SetShowModalForm({});

    EXPECT_EQ(asked, QStringList{"询问"});
    ASSERT_EQ(Binds.Count(), 1);
    EXPECT_EQ(Name(1), QStringLiteral("联系人"));
    EXPECT_EQ(Bound(1), Binds.Items(0));
}

} // namespace bizclasshelpertest
