/*
 * Tests a cross table made of three linked sets: row headings, column headings and the crossings
 * between them. The tests call Open first, which gives two row headings by three column headings,
 * and then change the headings, the crossings or the grid cells. Crossings are addressed as At(row
 * heading, column heading) but grid cells by column first, so At(v, h) sits in cell (2 + h, 3 +
 * v). Most checks follow what a change to one part does to the crossings: their order numbers,
 * their states and the list of ids to delete.
 */
#include "CrossTableFixture.h"

#include "OrviBizObjectFillDefine.h"

#include <memory>

namespace OrviCrossBizTable_test {

using crosstabletest::LastColor;
using crosstabletest::MessageOf;
using crosstabletest::TCrossTableTest;

// Adds rule items to the shared fixture. A new instance is built for each test, so neither the
// matrix nor the items carry over.
class TOrviCrossBizTableTest : public TCrossTableTest
{
protected:
    // A rule whose items write (or match) the fields of the captions.
    void AddItem(TOrviBizObjectFillDefine &ARule, const char16_t *ACaption, const QString &AExpression,
                 TOrviAssignType AType = latValue)
    {
        // The reference goes to the object behind the unique_ptr, so it stays valid when the
        // vector grows.
        auto &item = *FillItems.emplace_back(std::make_unique<TOrviCustomFillItem>());
        item.DestField = &FieldMap(ACaption);
        item.SrcExpression = AExpression;
        item.AssignType = AType;
        ARule.Add(new TOrviDataFillMapItem(item));
    }

    // Owns the items behind the rules. Rules are locals of the test bodies and are gone before the
    // fixture, so an item outlives each rule built from it.
    std::vector<std::unique_ptr<TOrviCustomFillItem>> FillItems;
};

TEST_F(TOrviCrossBizTableTest, a_matrix_built_from_the_grid_orders_its_crossings_row_by_row)
{
    Open();

    ASSERT_EQ(Rows().GetObjectCount(), 2);
    ASSERT_EQ(Cols().GetObjectCount(), 3);
    ASSERT_EQ(Data().GetObjectCount(), 6);
    for (int v = 0; v < 2; ++v)
        for (int h = 0; h < 3; ++h) {
            SCOPED_TRACE(QStringLiteral("%1,%2").arg(v).arg(h).toStdString());
            // Orders count from 1 along a row and on into the next: At(0, 2) holds 3, At(1, 0)
            // holds 4 and At(1, 2) holds 1 * 3 + 2 + 1 = 6.
            EXPECT_EQ(At(v, h).GetRecOrder(), v * 3 + h + 1);
            EXPECT_TRUE(At(v, h).IsAtGridCell(2 + h, 3 + v));
        }
    // Neighbours wrap at the end of a row, and the first and last crossing of the matrix have null
    // on their outer side.
    EXPECT_EQ(Data().FindNext(0, 2), &At(1, 0));
    EXPECT_EQ(Data().FindPre(1, 0), &At(0, 2));
    EXPECT_EQ(Data().FindNext(1, 2), nullptr);
    EXPECT_EQ(Data().FindPre(0, 0), nullptr);
    // Get takes the column heading first, the reverse of At. Get(1, 2) therefore asks for a third
    // row, which this matrix does not have, and throws.
    EXPECT_EQ(Data().Get(2, 1), &At(1, 2));
    EXPECT_EQ(MessageOf([&] { Data().Get(1, 2); }), QStringLiteral("todo"));
    EXPECT_EQ(At(1, 2).RefName(), QStringLiteral("2行,3列"));
    EXPECT_EQ(Cross().GetMapTableType(), QStringLiteral("交叉表"));
    EXPECT_EQ(Data().GetMapTableType(), QStringLiteral("交叉表数据区域块"));
}

TEST_F(TOrviCrossBizTableTest, the_fields_split_into_row_headings_column_headings_and_values)
{
    Open();

    EXPECT_NE(Rows().FindFieldByCaption(QStringLiteral("地区")), nullptr);
    EXPECT_NE(Cols().FindFieldByCaption(QStringLiteral("月份")), nullptr);
    EXPECT_NE(Data().FindFieldByCaption(QStringLiteral("销量")), nullptr);
    EXPECT_EQ(Cross().FieldList().Count(), 0);
    EXPECT_TRUE(FieldMap(u"地区").IsPrimaryKey);
    EXPECT_TRUE(FieldMap(u"月份").IsPrimaryKey);
    EXPECT_EQ(Rows().GetFillDirection(), lfdVect);
    EXPECT_EQ(Cols().GetFillDirection(), lfdHorz);
    int index = 0;
    // The lookup succeeds for headings too, and the index tells which part holds the field: below
    // zero for a column heading, FieldCount or more for a row heading.
    ASSERT_TRUE(Data().GetBizFieldIndex(QStringLiteral("月份"), index));
    EXPECT_LT(index, 0);
    ASSERT_TRUE(Data().GetBizFieldIndex(QStringLiteral("地区"), index));
    EXPECT_GE(index, Data().FieldCount());
}

TEST_F(TOrviCrossBizTableTest, a_new_column_takes_orders_between_its_neighbours_in_each_row)
{
    Open();
    // Row 0 now holds the orders 1, 2, 2, while row 1 keeps 4, 5, 6.
    At(0, 2).SetRecOrder(2);

    // With false the new heading goes after index 1, so it becomes index 2 and the former column 2
    // moves on to index 3.
    Cols().InsertObjects(1, false, 1);

    ASSERT_EQ(Cols().GetObjectCount(), 4);
    EXPECT_DOUBLE_EQ(At(0, 2).GetRecOrder(), 2.5);
    // Halfway between the neighbours 5 and 6 of this row.
    EXPECT_DOUBLE_EQ(At(1, 2).GetRecOrder(), 5.5);
    EXPECT_EQ(Data().GetObjectCount(), 8);
    EXPECT_TRUE(At(0, 2).IsAtGridCell(4, 3));
}

TEST_F(TOrviCrossBizTableTest, a_new_column_between_equal_orders_goes_half_a_step_on)
{
    Open();
    At(0, 2).SetRecOrder(2);
    At(0, 1).SetRecOrder(2);

    // Between 2 and 2 there is no free number, so the new crossing takes 2 + 0.5.
    Cols().InsertObjects(1, false, 1);

    EXPECT_DOUBLE_EQ(At(0, 2).GetRecOrder(), 2.5);
}

TEST_F(TOrviCrossBizTableTest, a_new_top_row_counts_down_to_the_first_crossing)
{
    Open();

    Rows().InsertObjects(0, true, 1);

    ASSERT_EQ(Rows().GetObjectCount(), 3);
    // Nothing precedes the new row, so its orders run backwards from the old first crossing, which
    // keeps 1: 0 for the last column, then -1 and -2.
    EXPECT_DOUBLE_EQ(At(0, 0).GetRecOrder(), -2);
    EXPECT_DOUBLE_EQ(At(0, 1).GetRecOrder(), -1);
    EXPECT_DOUBLE_EQ(At(0, 2).GetRecOrder(), 0);
    EXPECT_DOUBLE_EQ(At(1, 0).GetRecOrder(), 1);
}

TEST_F(TOrviCrossBizTableTest, a_heading_moved_to_the_middle_numbers_its_crossings_between_both_neighbours)
{
    Open();
    Rows().InsertObjects(1, false, 1);
    // The row about to move gets 7, 8, 9. Left as they are, these orders would fail the checks
    // below, so the move has to renumber the row.
    for (int h = 0; h < 3; ++h)
        At(2, h).SetRecOrder(7 + h);

    Rows().MoveObject(Rows().GetDetailBizObject(2), Rows().GetDetailBizObject(1));

    // The moved row now lies between a crossing numbered 3 and the old second row, which began
    // with 4 when the matrix was built.
    EXPECT_DOUBLE_EQ(At(0, 2).GetRecOrder(), 3);
    EXPECT_GT(At(1, 0).GetRecOrder(), 3);
    EXPECT_LT(At(1, 2).GetRecOrder(), At(2, 0).GetRecOrder());
}

TEST_F(TOrviCrossBizTableTest, deleting_one_of_several_row_headings_deletes_its_crossings_and_lists_their_ids)
{
    Open();
    SaveAll();

    Rows().DelObject(1);

    EXPECT_EQ(Data().GetObjectCount(), 3);
    // The ids follow the d-row-column pattern given by SaveAll, and this check also fixes their
    // order.
    EXPECT_EQ(Removed(), (QStringList{"d10", "d11", "d12"}));
}

TEST_F(TOrviCrossBizTableTest, deleting_the_only_row_heading_keeps_its_crossings_as_new_empty_records)
{
    Open();
    // The second row goes before SaveAll, so its crossings have no saved ids that could turn up in
    // the list checked at the end.
    Rows().DelObject(1);
    SaveAll();
    Grid.GetCells(2, 3).SetValue(QVariant(5));
    // Puts the crossing back to unchanged after the value was written, so it counts as a saved
    // record with content.
    At(0, 0).SetState(ldsNone);

    Rows().DelObject(0);

    ASSERT_EQ(Data().GetObjectCount(), 3);
    // The matrix keeps one row at least: the three crossings stay in place but lose value and
    // identity, while their old ids go to the delete list.
    for (int h = 0; h < 3; ++h) {
        EXPECT_TRUE(At(0, h).IsNew());
        EXPECT_EQ(At(0, h).State(), ldsNew);
        EXPECT_TRUE(At(0, h).IsEmpty(true));
    }
    QStringList removed = Removed();
    removed.sort();
    EXPECT_EQ(removed, (QStringList{"d00", "d01", "d02"}));
}

TEST_F(TOrviCrossBizTableTest, recreating_a_saved_crossing_lists_its_id_once_and_a_new_one_nothing)
{
    Open();
    At(0, 0).SetObjectID(QStringLiteral("A"));
    At(0, 0).SetState(ldsNone);

    // The first call lists the id and makes the record new. The second then finds a new record and
    // lists nothing, as does the call on At(0, 1), which was never saved.
    At(0, 0).Recreate();
    At(0, 0).Recreate();
    At(0, 1).Recreate();

    EXPECT_EQ(Removed(), QStringList{QStringLiteral("A")});
    EXPECT_TRUE(At(0, 0).IsNew());
}

TEST_F(TOrviCrossBizTableTest, changing_a_heading_value_marks_its_crossings_modified_and_lists_no_id)
{
    Open();
    SaveAll();

    Grid.GetCells(1, 3).SetText(QStringLiteral("华南"));

    // Cell (1, 3) heads row 0, so only that row's crossings change state. They keep their
    // identity, which is why no id is listed.
    for (int h = 0; h < 3; ++h) {
        EXPECT_EQ(At(0, h).State(), ldsModify);
        EXPECT_EQ(At(1, h).State(), ldsNone);
        EXPECT_FALSE(At(0, h).IsNew());
    }
    EXPECT_TRUE(Removed().isEmpty());
    EXPECT_TRUE(Cross().Changed());
}

TEST_F(TOrviCrossBizTableTest, typing_into_a_crossing_of_the_last_row_heading_appends_a_row_heading)
{
    Open();
    // The last heading holds a value, as after loading (an empty one is not
    // extended); typing it would extend the table by itself.
    CrossMap().SetIsAllowExtendData(false);
    Grid.GetCells(1, 4).SetText(QStringLiteral("华北"));
    CrossMap().SetIsAllowExtendData(true);
    ASSERT_EQ(Rows().GetObjectCount(), 2);

    // Cell (2, 4) is At(1, 0), in the last row. The appended heading brings three crossings, 3 * 3
    // = 9 in all.
    Grid.GetCells(2, 4).SetText(QStringLiteral("7"));

    EXPECT_EQ(Rows().GetObjectCount(), 3);
    EXPECT_EQ(Data().GetObjectCount(), 9);
    EXPECT_EQ(At(1, 0).State(), ldsNew);
    EXPECT_FALSE(At(1, 0).IsEmpty(true));
    EXPECT_TRUE(Cross().Changed());
}

TEST_F(TOrviCrossBizTableTest, handlers_given_to_the_cross_table_answer_for_the_cells_of_all_three_parts)
{
    Open();
    QStringList asked;
    QStringList clicked;
    Cross().SetOnCellCanEdit([&](TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *AField, bool &AAllow) {
        asked << AField->Caption();
        AAllow = false;
    });
    Cross().SetOnCellButtonClick([&](TOrviBizObjectSet *, TOrviBizObject *ARecord, TOrviBizField *AField) {
        // A missing record or field is noted as an empty text, so it fails the comparison with the
        // caption instead of crashing the test.
        clicked << (ARecord && AField ? AField->Caption() : QString());
    });
    const struct
    {
        QPoint Cell;
        const char *Caption;
    } cases[] = {{{2, 3}, "销量"}, {{1, 4}, "地区"}, {{3, 2}, "月份"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Caption);
        asked.clear();
        clicked.clear();
        // Starts as true, so that false afterwards can only come from the handler.
        bool allow = true;

        Grid.OnCellCanEdit(&Grid, c.Cell, allow);
        Grid.OnCellButtonClick(&Grid, c.Cell.x(), c.Cell.y());

        EXPECT_FALSE(allow);
        EXPECT_EQ(asked, QStringList{QString::fromUtf8(c.Caption)});
        EXPECT_EQ(clicked, QStringList{QString::fromUtf8(c.Caption)});
    }
}

TEST_F(TOrviCrossBizTableTest, a_fill_rule_writes_into_the_part_of_its_fields)
{
    Open();
    TOrviMathchDefine values(QString(), false);
    AddItem(values, u"销量", QStringLiteral("1"));
    TOrviMathchDefine rows(QString(), false);
    AddItem(rows, u"地区", QStringLiteral("\"华南\""));
    TOrviMathchDefine mixed(QString(), false);
    AddItem(mixed, u"地区", QStringLiteral("\"华南\""));
    AddItem(mixed, u"销量", QStringLiteral("1"));
    TOrviMathchDefine empty(QString(), false);

    // Both sides are compared as the interface type, because converting to a base class can change
    // a pointer's address.
    EXPECT_EQ(Cross().GetFillBizObjectSet(&values), static_cast<IOrviBizObjectSet *>(&Data()));
    EXPECT_EQ(Cross().GetFillBizObjectSet(&rows), static_cast<IOrviBizObjectSet *>(&Rows()));
    // A row heading and a value lie in different parts, so no single set can take the rule, and
    // the call throws instead of choosing one.
    EXPECT_EQ(
        MessageOf([&] { Cross().GetFillBizObjectSet(&mixed); }),
        QStringLiteral("无法确定交叉表的填报区域，交叉表只支持对行(列)标题执行插入，删除动作，请联系开人员检查!"));
    EXPECT_EQ(MessageOf([&] { Cross().GetFillBizObjectSet(&empty); }),
              QStringLiteral("调用GetFillBizObjectSet方法时, 填报区域数据项列表为空, 请联系人员检查!"));
}

TEST_F(TOrviCrossBizTableTest, a_match_rule_of_row_and_column_headings_finds_exactly_one_crossing)
{
    Open();
    Grid.GetCells(1, 3).SetText(QStringLiteral("华东"));
    Grid.GetCells(1, 4).SetText(QStringLiteral("华北"));
    for (int h = 0; h < 3; ++h)
        Grid.GetCells(2 + h, 2).SetText(QStringList{"一月", "二月", "三月"}[h]);
    TOrviMathchDefine match(QString(), true);
    // One condition picks row 1 and the other column 1, so only their crossing satisfies both.
    AddItem(match, u"地区", QStringLiteral("\"华北\""), latRowColMatch);
    AddItem(match, u"月份", QStringLiteral("\"二月\""), latRowColMatch);
    crosstabletest::TCrossContext context;
    TOrviBizObjectList found;

    ASSERT_TRUE(Data().FindBizObject(context, match, found));

    EXPECT_EQ(found, TOrviBizObjectList{&At(1, 1)});
}

TEST_F(TOrviCrossBizTableTest, operations_of_a_plain_set_are_refused)
{
    Open();

    // Crossings come and go with their headings, so single inserts and deletes on the data part
    // throw, as does a delete on the table as a whole.
    EXPECT_EQ(MessageOf([&] { Cross().DelObject(0); }),
              QStringLiteral("CrossBizTable的方法DelObject不应该被调用，请联系开发人员检查!"));
    EXPECT_EQ(MessageOf([&] { Data().InsertObjects(0, false, 1); }),
              QStringLiteral("赋值数据区域，不应该调用InsertObjects方法，请联系开发人员检查!"));
    EXPECT_EQ(MessageOf([&] { Data().DelObject(0); }),
              QStringLiteral("DataPartBizTable的方法DelObject不应该被调用，请联系开发人员检查!"));
}

TEST_F(TOrviCrossBizTableTest, a_crossing_reads_its_headings_values_by_caption)
{
    Open();
    Grid.GetCells(1, 4).SetText(QStringLiteral("华北"));
    Grid.GetCells(3, 2).SetText(QStringLiteral("二月"));
    TGxFormulaValue value;

    At(1, 1).GetPropValue(QStringLiteral("地区"), value);
    EXPECT_EQ(value.VString, QStringLiteral("华北"));
    At(1, 1).GetPropValue(QStringLiteral("月份"), value);
    EXPECT_EQ(value.VString, QStringLiteral("二月"));
    EXPECT_EQ(MessageOf([&] { At(1, 1).GetPropValue(QStringLiteral("金额"), value); }),
              QStringLiteral("属性[金额]未找到!"));
}

TEST_F(TOrviCrossBizTableTest, a_new_column_heading_styles_its_crossings_from_the_template_lines)
{
    Open();

    Cols().InsertObjects(2, false, 1);

    // The new heading has index 3, hence grid column 5; the two rows checked are those of the two
    // row headings.
    ASSERT_EQ(Cols().GetObjectCount(), 4);
    EXPECT_EQ(Grid.GetCells(5, 3).GetStyle().BgColor(), LastColor);
    EXPECT_EQ(Grid.GetCells(5, 4).GetStyle().GetBorderStyle(gbBottom), gbsThick);
}

} // namespace OrviCrossBizTable_test
