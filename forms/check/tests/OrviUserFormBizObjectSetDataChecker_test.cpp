/*
 * Runs the form checks on object sets laid over a grid, with one fixture for the sales order's
 * master and detail tables and one for a cross table. A table test sets its field flags first,
 * then calls Init, fills cells as text and runs the check; a cross table test calls Open and fills
 * headings. Results are read from the answer, from the hints the spy caught as "caption|text" and,
 * in some tests, from the grid's current cell.
 */
#include "OrviUserFormBizObjectSetDataChecker.h"

#include "../../../model/forms/tests/CrossTableFixture.h"
#include "../../../model/forms/tests/DetailBandFixture.h"
#include "../../../net/views/tests/NetViewsModalSpy.h"
#include "OrviBizCell.h"
#include "OrviBizObject.h"
#include "OrviBizViewIntf.h"
#include "OrviDataPartBizTable.h"
#include "OrviQueryFuncDataSrc.h"

#include <gtest/gtest.h>

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace OrviUserFormBizObjectSetDataChecker_test {

// Expects the object to have a cell for the field.
void SetText(TOrviBizObject &AObject, TOrviBizField *AField, const QString &AText)
{
    AObject.GetCellByField(AField)->SetAsString(AText);
}

// The sales order's sets over the grid, with the hints the checks show.
class TTableCheckTest : public detailbandtest::TDetailBandTest
{
protected:
    // Rows of 订单明细 as (商品, 数量) texts; an empty pair leaves the row empty.
    void FillRows(const std::vector<std::pair<QString, QString>> &ARows)
    {
        // Entry i goes to record i. A blank text sets nothing, so that cell stays as Init left it.
        for (std::size_t i = 0; i < ARows.size(); ++i) {
            TOrviDetailBizObject &record = Record(VertSet(), int(i));
            if (!ARows[i].first.isEmpty())
                SetText(record, Field(VertSet(), u"商品"), ARows[i].first);
            if (!ARows[i].second.isEmpty())
                SetText(record, Field(VertSet(), u"数量"), ARows[i].second);
        }
    }
    bool Check(TOrviBizObjectSet &ASet) { return TOrviUserFormBizObjectSetDataChecker::CheckSet(ASet); }
    // The master's set is the first one, in step with item 0 of the table maps, where the tests
    // set its flags.
    TOrviBizObjectSet &MasterSet() const { return *Manager->GetBizObjectSet(0); }

    netviewstest::TModalSpy Spy;
};

TEST_F(TTableCheckTest, two_rows_with_one_key_fail_on_the_later_row_naming_both)
{
    // The flag is set before Init, so that the sets are built with it.
    FieldMap(Vert(), u"商品").IsPrimaryKey = true;
    Init();
    FillRows({{"A", "1"}, {"B", "2"}, {"A", "3"}});

    EXPECT_FALSE(Check(VertSet()));

    EXPECT_EQ(Spy.Shown, QStringList{"提示|主键[商品]值在[记录行:3与记录行:1]出现重复,请检查!"});
    // The cursor stands on the later of the two rows. Records start at grid row 5, so the third
    // one is at row 7.
    EXPECT_EQ(Grid.CurColRow().y(), 7);
}

// A view's own messages: a silent view logs its hints instead.
struct THintTarget : IOrviMsgDlg
{
    void ShowMsg(TOrviMsgType AMsgType, const QString &AText) override { Hints << std::make_pair(AMsgType, AText); }
    QList<std::pair<TOrviMsgType, QString>> Hints;
};

TEST_F(TTableCheckTest, a_check_given_a_target_hands_its_hint_there_and_shows_nothing)
{
    FieldMap(Vert(), u"商品").IsPrimaryKey = true;
    Init();
    FillRows({{"A", "1"}, {"A", "3"}});
    THintTarget target;

    // Calls CheckSet directly because the fixture's Check passes no target.
    EXPECT_FALSE(TOrviUserFormBizObjectSetDataChecker::CheckSet(VertSet(), &target));

    EXPECT_TRUE(Spy.Shown.isEmpty());
    ASSERT_EQ(target.Hints.size(), 1);
    EXPECT_EQ(target.Hints.front().first, lmtWarning);
    EXPECT_EQ(target.Hints.front().second, QStringLiteral("主键[商品]值在[记录行:2与记录行:1]出现重复,请检查!"));
}

TEST_F(TTableCheckTest, an_empty_must_fill_cell_of_a_filled_row_shows_the_cells_own_fault)
{
    FieldMap(Vert(), u"商品").MustFill = true;
    Init();
    // The quantity makes the second row count as filled, and so the must-fill rule of 商品 applies
    // to it.
    FillRows({{"A", "1"}, {"", "2"}});

    EXPECT_FALSE(Check(VertSet()));

    ASSERT_EQ(Spy.Shown.size(), 1);
    EXPECT_EQ(Spy.Shown[0], "提示|[商品]数据项填报出现问题:[商品]不能为空值");
    // The cursor is on the faulty cell and not just on its row: column 1, and row 6 for the second
    // record.
    EXPECT_EQ(Grid.CurColRow(), QPoint(1, 6));
}

TEST_F(TTableCheckTest, a_filled_row_whose_keys_are_all_empty_has_no_key)
{
    FieldMap(Vert(), u"商品").IsPrimaryKey = true;
    FieldMap(Vert(), u"单价").IsPrimaryKey = true;
    Init();
    // The quantities keep the rows from being empty while both key cells are blank, so the key
    // text is made of separators alone. The check stops at the first row, hence one hint for two
    // faulty rows, and it names the first key field.
    FillRows({{"", "1"}, {"", "2"}});

    EXPECT_FALSE(Check(VertSet()));

    EXPECT_EQ(Spy.Shown, QStringList{"提示|[商品]数据项填报出现问题:主键值不能为空!"});
}

TEST_F(TTableCheckTest, two_keys_with_one_value_make_distinct_key_texts)
{
    FieldMap(Vert(), u"商品").IsPrimaryKey = true;
    FieldMap(Vert(), u"单价").IsPrimaryKey = true;
    Init();
    FillRows({{"A", "1"}, {"B", "2"}});
    // The first row keeps a blank price and its key is "A[orvi8][orvi8]", which still counts as a
    // key.
    SetText(Record(VertSet(), 1), Field(VertSet(), u"单价"), QStringLiteral("5"));

    EXPECT_TRUE(Check(VertSet()));

    EXPECT_TRUE(Spy.Shown.isEmpty());
}

TEST_F(TTableCheckTest, a_table_without_keys_skips_its_empty_rows)
{
    Init();
    // Blank rows stand on both sides of the filled one, so neither a leading nor a trailing one
    // may fail.
    FillRows({{"", ""}, {"A", "1"}, {"", ""}});

    EXPECT_TRUE(Check(VertSet()));

    EXPECT_TRUE(Spy.Shown.isEmpty());
}

TEST_F(TTableCheckTest, an_auto_number_key_may_stay_empty)
{
    FieldMap(*Template->TableMaps().Items(0), u"订单编号").IsPrimaryKey = true;
    Init();
    // Fills another field so that the record is not empty and the check goes past the empty-object
    // case. The auto number is no key field, so its blank cell is no fault.
    SetText(*MasterSet().GetBizObject(0), MasterSet().FindFieldByCaption(QStringLiteral("联系人")), QStringLiteral("张三"));

    EXPECT_TRUE(Check(MasterSet()));

    EXPECT_TRUE(Spy.Shown.isEmpty());
}

TEST_F(TTableCheckTest, an_empty_master_with_a_key_has_no_key)
{
    FieldMap(*Template->TableMaps().Items(0), u"客户").IsPrimaryKey = true;
    // Nothing is filled in, so the fault comes from the single object's own rule for an empty
    // record.
    Init();

    EXPECT_FALSE(Check(MasterSet()));

    EXPECT_EQ(Spy.Shown, QStringList{"提示|[客户]数据项填报出现问题:主键值不能为空!"});
}

// The cross table 销售矩阵: 2 row headings 地区, 3 column headings 月份.
class TCrossCheckTest : public crosstabletest::TCrossTableTest
{
protected:
    bool Check() { return TOrviUserFormBizObjectSetDataChecker::CheckSet(Cross()); }
    // Expects the heading's text in its first cell.
    static void SetHeading(TOrviBizObjectSet &APart, int AIndex, const QString &AText)
    {
        TOrviBizObject &heading = *APart.GetBizObject(AIndex);
        heading.GetCell(0)->SetAsString(AText);
    }
    void FillHeadings()
    {
        SetHeading(Rows(), 0, QStringLiteral("华东"));
        SetHeading(Rows(), 1, QStringLiteral("华南"));
        // Gives 1月, 2月 and 3月, so no two column headings are alike.
        for (int i = 0; i < Cols().GetObjectCount(); ++i)
            SetHeading(Cols(), i, QStringLiteral("%1月").arg(i + 1));
    }

    netviewstest::TModalSpy Spy;
};

TEST_F(TCrossCheckTest, a_cross_table_without_column_headings_fails_before_its_data)
{
    Open();
    FillHeadings();
    // The columns go after they were filled, which leaves their number as the one fault.
    Cols().Clear();
    ASSERT_EQ(Cols().GetObjectCount(), 0);

    EXPECT_FALSE(Check());

    EXPECT_EQ(Spy.Shown, QStringList{"提示|交叉表行/列标题的数量不能为0, 请检查！"});
}

TEST_F(TCrossCheckTest, filled_headings_over_an_empty_data_part_pass)
{
    Open();
    FillHeadings();

    // Two rows by three columns give six different title pairs, so nothing repeats.
    EXPECT_TRUE(Check());

    EXPECT_TRUE(Spy.Shown.isEmpty());
}

TEST_F(TCrossCheckTest, a_value_under_an_empty_row_heading_fails)
{
    Open();
    // The row headings stay blank on purpose: one missing title is enough to fail a crossing that
    // has a value.
    for (int i = 0; i < Cols().GetObjectCount(); ++i)
        SetHeading(Cols(), i, QStringLiteral("%1月").arg(i + 1));
    At(0, 0).GetCell(0)->SetAsString(QStringLiteral("12"));

    EXPECT_FALSE(Check());

    EXPECT_EQ(Spy.Shown, QStringList{"提示|数据区域[1行,1列]有值时，行列标题均不能为空,请检查!"});
}

TEST_F(TCrossCheckTest, two_row_headings_alike_fail_on_the_later_crossing)
{
    Open();
    FillHeadings();
    SetHeading(Rows(), 1, QStringLiteral("华东"));

    EXPECT_FALSE(Check());

    // No value was entered, yet the repeat is found. The clash shows at the first crossing of the
    // second row, against the crossing above it.
    EXPECT_EQ(Spy.Shown, QStringList{"提示|行列标题值出现了重复:[2行,1列],[1行,1列],请检查！"});
}

} // namespace OrviUserFormBizObjectSetDataChecker_test
