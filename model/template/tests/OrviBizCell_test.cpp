#include "OrviBizCell.h"

#include "QuillTest.h"
#include "TestBizCell.h"

#include <gtest/gtest.h>

using modeltest::TCountingObserver;
using modeltest::TTestCellOf;

namespace OrviBizCellTest {

constexpr double OneSecond = 1.0 / 86400;
constexpr double TenOClock = 10.0 / 24;

// A cell of the type with an observer registered.
struct TWatchedCell : TTestCellOf
{
    explicit TWatchedCell(TOrviFieldType AType) : TTestCellOf(AType) { Cell.RegiesterDataObserver(&Observer); }
    TCountingObserver Observer;
};

} // namespace OrviBizCellTest

using OrviBizCellTest::TenOClock;
using OrviBizCellTest::TWatchedCell;

TEST(TOrviBizCell, an_integer_into_a_null_cell_is_a_change_the_same_integer_again_is_not)
{
    TWatchedCell c(lftBigInt);

    c.Cell.SetAsInteger(0);
    c.Cell.SetAsInteger(0);

    EXPECT_FALSE(c.Cell.IsNull());
    EXPECT_EQ(c.Cell.AsInteger(), 0);
    EXPECT_EQ(c.Observer.Count, 1);
}

TEST(TOrviBizCell, writes_inside_a_loading_bracket_notify_nobody_also_when_it_closes)
{
    TWatchedCell c(lftString);

    c.Cell.BeginLoad();
    c.Cell.BeginLoad();
    c.Cell.SetAsString(QStringLiteral("a"));
    c.Cell.SetAsInteger(7);
    c.Cell.EndLoad();
    c.Cell.SetNullValue(false);
    c.Cell.SetAsString(QStringLiteral("b"));
    c.Cell.EndLoad();

    EXPECT_FALSE(c.Cell.IsLoading());
    EXPECT_EQ(c.Cell.AsString(), QStringLiteral("b"));
    EXPECT_EQ(c.Observer.Count, 0);
}

TEST(TOrviBizCell, values_within_the_tolerance_of_their_type_are_no_change)
{
    TWatchedCell number(lftDouble);
    TWatchedCell time(lftTime);
    number.Cell.SetAsFloat(0.1 + 0.2);
    time.Cell.SetAsTime(TenOClock);

    number.Cell.SetAsFloat(0.3);
    time.Cell.SetAsTime(TenOClock + 0.0004 * OrviBizCellTest::OneSecond);

    EXPECT_EQ(number.Observer.Count, 1);
    EXPECT_EQ(time.Observer.Count, 1);
    time.Cell.SetAsTime(TenOClock + OrviBizCellTest::OneSecond);
    EXPECT_EQ(time.Observer.Count, 2);
}

TEST(TOrviBizCell, a_date_time_outside_a_bracket_is_stored_and_told_once)
{
    TWatchedCell c(lftTimestamp);

    c.Cell.SetAsDateTime(45413.5);

    EXPECT_DOUBLE_EQ(c.Cell.AsDateTime(), 45413.5);
    EXPECT_EQ(c.Observer.Count, 1);
}

TEST(TOrviBizCell, the_empty_text_leaves_a_null_cell_null)
{
    TWatchedCell c(lftString);

    c.Cell.SetAsString(QString());

    EXPECT_TRUE(c.Cell.IsNull());
    EXPECT_EQ(c.Observer.Count, 0);
}

TEST(TOrviBizCell, set_null_reports_whether_the_cell_was_null_and_tells_only_a_change)
{
    TWatchedCell c(lftInteger);
    bool same = false;

    c.Cell.SetNullValue(false, same);
    EXPECT_TRUE(same);
    EXPECT_EQ(c.Observer.Count, 0);

    c.Cell.SetAsInteger(5);
    c.Cell.SetNullValue(true, same);

    EXPECT_FALSE(same);
    EXPECT_TRUE(c.Cell.IsNull());
    EXPECT_EQ(c.Observer.Count, 2);
}

TEST(TOrviBizCell, an_observer_registered_twice_is_told_twice_until_unregistered_once)
{
    TTestCellOf c(lftString);
    TCountingObserver observer;
    c.Cell.RegiesterDataObserver(&observer);
    c.Cell.RegiesterDataObserver(&observer);

    c.Cell.SetAsString(QStringLiteral("a"));
    EXPECT_EQ(observer.Count, 2);

    c.Cell.FreeRegiesterDataObserver(&observer);
    c.Cell.SetAsString(QStringLiteral("b"));
    EXPECT_EQ(observer.Count, 3);
}

TEST(TOrviBizCell, cells_compare_by_emptiness_then_by_their_field_type)
{
    TTestCellOf date(lftDate);
    auto empty1 = date.Make();
    auto empty2 = date.Make();
    auto morning = date.Make();
    auto evening = date.Make();
    morning->SetAsDate(45413.25);
    evening->SetAsDate(45413.75);

    EXPECT_TRUE(empty1->IsSameValue(*empty2));
    EXPECT_FALSE(empty1->IsSameValue(*morning));
    EXPECT_FALSE(morning->IsSameValue(*empty1));
    EXPECT_TRUE(morning->IsSameValue(*evening));
}

TEST(TOrviBizCell, text_follows_the_field_type)
{
    const struct
    {
        TOrviFieldType Type;
        const char *Text;
    } cases[] = {
        {lftDate, "2024-05-01"},
        {lftTime, "12:00:00"},
        {lftTimestamp, "2024-05-01 12:00:00"},
        {lftDouble, "45413.5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(OrviFieldTypeName(c.Type).toStdString());
        TTestCellOf cell(c.Type);
        EXPECT_EQ(cell.Cell.Text(), QString());

        cell.Cell.SetAsFloat(45413.5);

        EXPECT_EQ(cell.Cell.Text(), QString::fromUtf8(c.Text));
    }
}
