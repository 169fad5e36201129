/*
 * Checks the geometry and naming helpers for tables laid out on a grid. Rectangles are written
 * left, top, right, bottom with both ends included, and the column and row of a field decide how
 * it fills in a cross table.
 */
#include "OrviTableMapHelper.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "OrviFieldMap.h"
#include "OrviTemplate.h"

#include <gtest/gtest.h>

using modeltest::MessageOf;

namespace {

// The raw pointer is taken before the move because the table owns the field afterwards; it is
// usable only while the table keeps the field.
TOrviFieldMap *Place(TOrviTableMap &ATable, const char *ACaption, int ACol, int ARow)
{
    auto field = ATable.CreateDataField();
    field->BareSetCaption(QString::fromUtf8(ACaption));
    field->Col = ACol;
    field->Row = ARow;
    TOrviFieldMap *added = field.get();
    ATable.Add(std::move(field));
    return added;
}

} // namespace

TEST(TOrviTableMapHelper, cross_table_fields_fill_by_their_place)
{
    TOrviTableMap cross;
    cross.SetCaption(QStringLiteral("明细"));
    cross.FillDirection = lfdCross;
    // Columns 2 to 6 and rows 3 to 4. The data field sits on the top left cell, the row field in
    // the left column 2 but below the range, the column field in the top row 3 but to the right of
    // it.
    cross.GridRange = {2, 3, 6, 4};
    TOrviFieldMap *data = Place(cross, "数据", 2, 3);
    TOrviFieldMap *row = Place(cross, "行", 2, 5);
    TOrviFieldMap *col = Place(cross, "列", 9, 3);

    EXPECT_EQ(TOrviTableMapHelper::GetFieldFillType(cross, *data), cftData);
    EXPECT_EQ(TOrviTableMapHelper::GetFieldFillType(cross, *row), cftRow);
    EXPECT_EQ(TOrviTableMapHelper::GetFieldFillType(cross, *col), cftCol);
    // The full range grows to the outermost fields: right edge 9 from the column field, bottom
    // edge 5 from the row field.
    EXPECT_EQ(TOrviTableMapHelper::GetCrossTableRange(cross), (plat::TRect{2, 3, 9, 5}));
    EXPECT_EQ(cross.FindFieldMap(QString(), 9, 4), col);
    // Column 4, row 5 is off both the left column 2 and the top row 3, and outside the grid range,
    // so no fill type fits and the call must fail.
    TOrviFieldMap *misplaced = Place(cross, "x", 4, 5);
    EXPECT_EQ(MessageOf([&] { TOrviTableMapHelper::GetFieldFillType(cross, *misplaced); }),
              "交叉表[明细]中字段[x]位置信息有误,请检查!");
}

TEST(TOrviTableMapHelper, ranges_overlap_when_they_share_a_cell)
{
    // A shared corner cell counts as overlap, while ending at column 3 and starting at column 4
    // does not. The third pair crosses like a plus sign with no corner inside the other range, and
    // in the fourth one range encloses the other.
    const struct
    {
        plat::TRect A;
        plat::TRect B;
        bool Overlap;
    } cases[] = {
        {{1, 1, 3, 3}, {3, 3, 5, 5}, true},
        {{1, 1, 3, 3}, {4, 1, 6, 3}, false},
        {{1, 5, 10, 5}, {5, 1, 5, 10}, true},
        {{1, 1, 10, 10}, {4, 4, 5, 5}, true},
    };
    for (const auto &example : cases) {
        SCOPED_TRACE(testing::Message() << example.A.Left << "," << example.B.Left);
        EXPECT_EQ(IsRangeOverlap(example.A, example.B), example.Overlap);
        EXPECT_EQ(IsRangeOverlap(example.B, example.A), example.Overlap);
    }
    // Columns 2 to 3 are shared both times. The rows make the difference: 1 to 3 against 1 to 4
    // fails, equal rows pass.
    EXPECT_FALSE(IsRangeColsCrossing({1, 1, 3, 3}, {2, 1, 5, 4}));
    EXPECT_TRUE(IsRangeColsCrossing({1, 1, 3, 3}, {2, 1, 5, 3}));
}

TEST(TOrviTableMapHelper, remainders_are_the_part_beside_the_other_range)
{
    plat::TRect rest;

    EXPECT_TRUE(GetRangeColRemainder({1, 1, 3, 5}, {2, 2, 6, 4}, rest));
    EXPECT_EQ(rest, (plat::TRect{4, 2, 6, 5}));
    // Both ranges start at column 1, so nothing is reported although columns 4 to 6 stick out on
    // the right.
    EXPECT_FALSE(GetRangeColRemainder({1, 1, 3, 5}, {1, 2, 6, 4}, rest));
    // The second range sticks out above in rows 1 to 2 and below in rows 7 to 8; the part above is
    // the one returned.
    EXPECT_TRUE(GetRangeRowRemainder({1, 3, 5, 6}, {1, 1, 5, 8}, rest));
    EXPECT_EQ(rest, (plat::TRect{1, 1, 5, 2}));
}

TEST(TOrviTableMapHelper, index_captions_count_on_from_the_start_exactly)
{
    TOrviTableMap table;
    Place(table, "数据项1", -1, -1);
    Place(table, "数据项2", -1, -1);
    Place(table, "DATA3", -1, -1);

    EXPECT_EQ(TOrviTableMapHelper::BuildFieldIndexCaption(table, QStringLiteral("数据项"), 1), "数据项3");
    // The comparison is exact: DATA3 does not block data3.
    EXPECT_EQ(TOrviTableMapHelper::BuildFieldIndexCaption(table, QStringLiteral("data"), 3), "data3");
}

TEST(TOrviTableMapHelper, for_all_sub_visits_each_detail_table_once)
{
    TOrviTemplate templ;
    templ.AddNewTableMap(QStringLiteral("A"));
    templ.AddNewTableMap(QStringLiteral("B"));
    QStringList visited;

    TOrviTableMapHelper::ForAllSub(nullptr, templ.GetMasterTableMap(), [&](void *ASender, TOrviTableMap *ASub) {
        // The lambda returns its sender, here null, so a null result must not end the walk before
        // B.
        visited << ASub->Caption();
        return ASender;
    });

    EXPECT_EQ(visited, (QStringList{"A", "B"}));
    EXPECT_FALSE(TOrviTableMapHelper::HasHorzFill(templ.TableMaps()));
    EXPECT_EQ(MessageOf([&] { TOrviTableMapHelper::IsCrossDetailTable({0, 0, 1, 1}, *templ.GetMasterTableMap()); }),
              QStringLiteral("调用IsCrossDetailTable方法时，%1不是明细表，联系开发人员检查！").arg(""));
}
