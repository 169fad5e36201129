// The query row of a plain list grid whose rows a filler wrote.
#include "OrviFormListFilerRowHelper.h"

#include "GxCell.h"
#include "GxCellTypes.h"
#include "GxDataGridColumn.h"
#include "OrviColumnFieldMap.h"
#include "OrviDataGrid.h"
#include "OrviFieldMap.h"
#include "OrviFieldTypeToCellStyle.h"
#include "OrviFilterItem.h"
#include "OrviFilterView.h"
#include "OrviTableMap.h"
#include "QuillTest.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

namespace {

struct TFieldSpec
{
    const char16_t *Name;
    const char16_t *Caption;
    TOrviFieldType Type;
};

class TFilerRowHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Build({{u"f1", u"名称", lftString}, {u"f2", u"数量", lftInteger}, {u"f3", u"备注", lftMemo}});
        Helper.InitParam(&Grid, &Manager, [this] { ++Refreshes; });
    }

    // A table map of those fields in columns 1, 2, ..., the grid's columns
    // bound to them and one header row.
    void Build(std::initializer_list<TFieldSpec> AFields)
    {
        Table = std::make_unique<TOrviTableMap>();
        std::int32_t col = 0;
        for (const TFieldSpec &spec : AFields) {
            std::unique_ptr<TOrviFieldMap> field = Table->CreateDataField();
            field->SetName(QString::fromUtf16(spec.Name));
            field->SetCaption(QString::fromUtf16(spec.Caption));
            field->SetFieldType(spec.Type);
            field->Col = ++col;
            field->Row = 1;
            Table->Add(std::move(field));
        }
        Table->GridRange = {1, 1, col, 1};
        Grid.SetRowCount(1);
        TOrviFieldTypeToCellStyle::TableMapToGridColumn(*Table, Grid);
    }
    // Rows as a filler writes them, below the header.
    void Fill(const QList<QStringList> &ARows)
    {
        for (const QStringList &texts : ARows) {
            const std::int32_t row = Grid.RowCount();
            Grid.SetRowCount(row + 1);
            for (int i = 0; i < texts.size(); ++i)
                Grid.GetCells(i + 1, row).SetText(texts[i]);
        }
    }
    void Update() { Helper.UpdateFilerRow(*Table, [this](const TOrviFieldMap &AField) { return ColumnOf(AField); }); }
    std::int32_t ColumnOf(const TOrviFieldMap &AField)
    {
        for (std::int32_t col = Grid.FixedColCount(); col < Grid.ColCount(); ++col)
            if (OrviColumnFieldMap(Grid.Columns(col)) == &AField)
                return col;
        return -1;
    }
    void Type(std::int32_t ACol, const QString &AText)
    {
        Grid.GetCells(ACol, 1).SetText(AText);
        Helper.FilterValueChanged(ACol, 1);
    }
    static void RunPosted() { QCoreApplication::processEvents(); }
    QString ManagerJson() const { return Manager.SaveToJson()->AsJson(); }

    TOrviDataGrid Grid;
    std::unique_ptr<TOrviTableMap> Table;
    TOrviFilterManager Manager;
    TOrviFormListFilerRowHelper Helper;
    int Refreshes = 0;
};

} // namespace

TEST_F(TFilerRowHelperTest, a_one_row_grid_gets_the_query_row_as_its_second_row)
{
    Update();

    EXPECT_EQ(Grid.RowCount(), 2);
    EXPECT_EQ(Grid.GetCells(0, 1).GetText(), u"查询"_qs);
    for (std::int32_t col = 1; col < Grid.ColCount(); ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(Grid.GetCells(col, 1).GetCellType(), cellEllipsisBtn);
    }
    EXPECT_EQ(Grid.FixedColFirstNo(), 0);
}

TEST_F(TFilerRowHelperTest, a_filled_grid_gets_the_query_row_inserted_above_its_rows)
{
    Fill({{u"甲"_qs}, {u"乙"_qs}});

    Update();

    EXPECT_EQ(Grid.RowCount(), 4);
    EXPECT_EQ(Grid.ViewLockRow(), 2);
    EXPECT_EQ(Grid.GetCells(0, 1).GetText(), u"查询"_qs);
    EXPECT_EQ(Grid.GetCells(1, 2).GetText(), u"甲"_qs);
    EXPECT_EQ(Grid.GetCells(1, 3).GetText(), u"乙"_qs);
}

TEST_F(TFilerRowHelperTest, typed_values_filter_text_by_contains_and_numbers_by_equal_with_one_refresh)
{
    Update();

    Type(1, u"abc"_qs);
    Type(2, u"5"_qs);
    Type(3, u"长"_qs);
    const int beforeLoop = Refreshes;
    RunPosted();

    EXPECT_EQ(ManagerJson(), QStringLiteral(R"([{"filterField":"f1","expressionList":)"
                                            R"([{"operator":10,"isAnd":true,"value":"abc"}]},)"
                                            R"({"filterField":"f2","expressionList":)"
                                            R"([{"operator":0,"isAnd":true,"value":"5"}]},)"
                                            R"({"filterField":"f3","expressionList":)"
                                            R"([{"operator":0,"isAnd":true,"value":"长"}]}])"));
    EXPECT_EQ(beforeLoop, 0);
    EXPECT_EQ(Refreshes, 1);
    EXPECT_EQ(Helper.FindFilterItem(1), Manager.Items(0));
    EXPECT_EQ(Manager.Items(0)->FilterKind, lfkFuzzy);
    EXPECT_EQ(Manager.Items(1)->FilterKind, lfkCustom);
    EXPECT_EQ(Grid.GetCells(1, 1).Hint(), Manager.Items(0)->GetHint());
    EXPECT_FALSE(Grid.GetCells(1, 1).Hint().isEmpty());
}

TEST_F(TFilerRowHelperTest, the_filter_view_text_changes_nothing_and_a_cleared_cell_drops_its_filter)
{
    Update();
    Type(1, u"abc"_qs);
    RunPosted();

    Type(2, u"<...>"_qs);
    RunPosted();
    const int afterMark = Refreshes;
    Type(1, QString());
    RunPosted();

    EXPECT_EQ(afterMark, 1);
    EXPECT_EQ(Refreshes, 2);
    EXPECT_EQ(Manager.Count(), 0);
    EXPECT_EQ(Helper.FindFilterItem(1), nullptr);
    EXPECT_EQ(Helper.FindFilterItem(2), nullptr);
    EXPECT_EQ(Grid.GetCells(1, 1).GetText(), QString());
    EXPECT_EQ(Grid.GetCells(1, 1).Hint(), QString());
}

TEST_F(TFilerRowHelperTest, the_filter_view_offers_a_blank_first_then_each_text_once_in_row_order)
{
    Fill({{QString()}, {u"b"_qs}, {u"a"_qs}, {QString()}, {u"b"_qs}});
    Update();

    Helper.FilerButtonClick(1, 1);

    ASSERT_NE(Helper.FilterView(), nullptr);
    QStringList offered;
    for (int i = 0; i < Helper.FilterView()->cbbValue1->count(); ++i)
        offered << Helper.FilterView()->cbbValue1->itemText(i);
    EXPECT_EQ(offered, (QStringList{QString(), u"b"_qs, u"a"_qs}));
    EXPECT_TRUE(Helper.FilterView()->AllowFuzzyFilter());
    EXPECT_FALSE(Helper.FilterView()->AutoHide());
    EXPECT_EQ(Helper.FilterView()->FilterItem(), Helper.FindFilterItem(1));
    Helper.FilterView()->hide();
}

TEST_F(TFilerRowHelperTest, a_new_query_row_keeps_filters_by_name_else_by_caption_and_deletes_the_rest)
{
    Update();
    Type(1, u"abc"_qs);
    Type(2, u"5"_qs);
    Type(3, u"长"_qs);
    RunPosted();

    Build({{u"f1", u"名称", lftString}, {u"g2", u"数量", lftInteger}, {u"f4", u"部门", lftString}});
    Update();

    ASSERT_EQ(Manager.Count(), 2);
    EXPECT_EQ(Manager.Items(0)->FieldName(), u"f1"_qs);
    EXPECT_EQ(Manager.Items(1)->FieldName(), u"g2"_qs);
    EXPECT_EQ(Helper.FindFilterItem(1), Manager.Items(0));
    EXPECT_EQ(Helper.FindFilterItem(2), Manager.Items(1));
    EXPECT_EQ(Helper.FindFilterItem(3), nullptr);
    EXPECT_EQ(Grid.GetCells(1, 1).GetText(), u"abc"_qs);
    EXPECT_EQ(Grid.GetCells(2, 1).GetText(), u"5"_qs);
    EXPECT_EQ(Grid.GetCells(2, 1).Hint(), Manager.Items(1)->GetHint());
}

TEST_F(TFilerRowHelperTest, clearing_empties_every_query_cell_and_the_manager)
{
    Update();
    Type(1, u"abc"_qs);
    Type(2, u"5"_qs);

    Helper.ClearFilerInfo();

    EXPECT_EQ(Manager.Count(), 0);
    for (std::int32_t col = 1; col <= 2; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(Helper.FindFilterItem(col), nullptr);
        EXPECT_EQ(Grid.GetCells(col, 1).GetText(), QString());
        EXPECT_EQ(Grid.GetCells(col, 1).Hint(), QString());
    }
}

TEST_F(TFilerRowHelperTest, an_item_the_filter_view_saves_shows_in_its_cell_and_a_removed_one_leaves)
{
    Update();
    Helper.FilerButtonClick(2, 1);
    TOrviFilterItem &item = *Helper.FindFilterItem(2);
    item.AddFilterExpression(lfoGreater, u"3"_qs, true);
    TFilterView &view = *Helper.FilterView();
    view.hide();

    view.OnSaveFilterItem(&item, false);
    RunPosted();
    const QString shown = Grid.GetCells(2, 1).GetText();
    view.OnSaveFilterItem(&item, true);
    RunPosted();

    EXPECT_EQ(shown, u"<...>"_qs);
    EXPECT_EQ(Refreshes, 2);
    EXPECT_EQ(Manager.Count(), 0);
    EXPECT_EQ(Helper.FindFilterItem(2), nullptr);
    EXPECT_EQ(Grid.GetCells(2, 1).GetText(), QString());
}
