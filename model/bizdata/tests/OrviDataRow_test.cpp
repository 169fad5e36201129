/*
 * Checks how a data row reads, compares, copies and stores JSON values by field type. Rows are
 * mostly parsed from short JSON arrays, and the result is checked through the row's JSON text,
 * which shows whether a value was rewritten, converted or left alone. The tests that address
 * values by name build a table first, because the row finds its columns there. The clock is pinned
 * around every test.
 */
#include "OrviDataRow.h"

#include "GxFormulaEnvironment.h"
#include "OrviDataTable.h"
#include "OrviModelTest.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;

namespace {

// Day serial counted from 1899-12-30; the whole part is the day and the fraction is the time of
// day.
constexpr double May1st2024 = 45413;

} // namespace

// Pins the clock in 2024 for the date texts.
class TOrviDataRowTest : public ::testing::Test
{
protected:
    // The clock stands at noon of that day.
    void SetUp() override { TGxFormulaEnvironment::Set({[] { return May1st2024 + 0.5; }, [] { return 0.0L; }}); }
    // The environment is shared by the whole process, so the system one is put back for the tests
    // that follow.
    void TearDown() override { TGxFormulaEnvironment::Set(TGxFormulaEnvironment::System()); }

    static TOrviDataRow RowOf(const char *AJson) { return TOrviDataRow(Json(AJson)); }
};

TEST_F(TOrviDataRowTest, date_reads_parse_texts_and_raise_for_what_is_no_date)
{
    struct TCase
    {
        const char *Row;
        const char *Message;
    };
    const TCase cases[] = {
        {R"(["abc"])", "文本串:abc不是有效的日期文本格式"},
        {R"([true])", "Boolean类型无法转换成日期值"},
        {R"([null])", "获取日期值出错: 值为空"},
        {R"([])", "获取日期值出错: 值为空"},
        {R"([{}])", "Object类型无法转换成日期值"},
    };
    // Each kind of value has its own message. A column beyond the end of the row, as in [], reads
    // like a null.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Row);
        TOrviDataRow row = RowOf(c.Row);

        EXPECT_EQ(MessageOf([&] { row.GetAsDate(0); }), QString::fromUtf8(c.Message));
    }
    // The time and date-time reads word their errors after their own kind, not as a date.
    EXPECT_EQ(MessageOf([&] { RowOf(R"([[1]])").GetAsTime(0); }), QStringLiteral("Array类型无法转换成时间值"));
    EXPECT_EQ(MessageOf([&] { RowOf(R"(["x"])").GetAsDateTime(0); }),
              QStringLiteral("文本串:x不是有效的日期时间文本格式"));
    // A date text and its serial number give the same date.
    EXPECT_EQ(RowOf(R"(["2024-05-01"])").GetAsDate(0), May1st2024);
    EXPECT_EQ(RowOf(R"([45413])").GetAsDate(0), May1st2024);
}

TEST_F(TOrviDataRowTest, expression_reads_of_date_texts_leave_the_serial_in_the_row)
{
    TOrviDataRow row = RowOf(R"(["2024-05-01",""])");

    // The first read parses the text, answers a date and writes the serial back into the row. The
    // second read therefore finds a number and answers fvNumber, so the order of these two lines
    // matters.
    const TGxFormulaValue first = row.AsPropValueByIndex(0, lftDate);
    const TGxFormulaValue second = row.AsPropValueByIndex(0, lftDate);
    // An empty text reads as null and is also stored as null, as the JSON below shows.
    const TGxFormulaValue empty = row.AsPropValueByIndex(1, lftTimestamp);

    EXPECT_EQ(first.ValueType, fvDate);
    EXPECT_EQ(first.VNumber, May1st2024);
    EXPECT_EQ(second.ValueType, fvNumber);
    EXPECT_EQ(empty.ValueType, fvNull);
    EXPECT_EQ(row.SaveToJsonStr(), QStringLiteral("[45413,null]"));
}

TEST_F(TOrviDataRowTest, expression_reads_by_type)
{
    TOrviDataRow row = RowOf(R"([2.5,"7",true,"abc"])");

    // The field type decides the conversion: the same 2.5 reads as 2 for an integer and stays 2.5
    // for a float.
    EXPECT_EQ(row.AsPropValueByIndex(0, lftInteger).VNumber, 2);
    EXPECT_EQ(row.AsPropValueByIndex(0, lftFloat).VNumber, 2.5L);
    EXPECT_EQ(row.AsPropValueByIndex(1, lftBigInt).VNumber, 7);
    EXPECT_TRUE(row.AsPropValueByIndex(2, lftBoolean).VBoolean);
    EXPECT_EQ(row.AsPropValueByIndex(1, lftMemo).VString, QStringLiteral("7"));
    // An index past the last element answers a null value instead of raising.
    EXPECT_EQ(row.AsPropValueByIndex(9, lftString).ValueType, fvNull);
    EXPECT_EQ(MessageOf([&] { row.AsPropValueByIndex(0, TOrviFieldType(12)); }),
              QStringLiteral("数据项类型[12]在[DataRow.GetPropValue]还不支持，请联系开发人员检查!"));
    // A text that is no date is reported, not replaced by a default date.
    EXPECT_EQ(MessageOf([&] { row.AsPropValueByIndex(3, lftDate); }),
              QStringLiteral("文本串:abc不是有效的日期文本格式"));
    // The failed date read has not replaced the text in the row.
    EXPECT_EQ(row.GetAsString(3), QStringLiteral("abc"));
}

TEST_F(TOrviDataRowTest, copy_if_different_copies_what_differs_and_reports_it)
{
    struct TCase
    {
        const char *Dest;
        const char *Source;
        TOrviFieldType Type;
        bool Same;
        const char *After;
    };
    // A value counted as the same leaves the target as it was: 1.0000000001 stays although the
    // source is 1. A differing one is copied raw: 1.6 over the integer 1 is stored as 1.6. The
    // serial 45413.25 is six hours into the day, so it matches 2024-05-01 as a date but not as a
    // timestamp.
    const TCase cases[] = {
        {R"(["ABC"])", R"(["abc"])", lftString, false, R"(["abc"])"},
        {R"([null])", R"([null])", lftInteger, true, "[null]"},
        {R"([1])", R"([null])", lftInteger, false, "[null]"},
        {R"([null])", R"([3])", lftFloat, false, "[3]"},
        {R"([1.0000000001])", R"([1])", lftFloat, true, "[1.0000000001]"},
        {R"([1])", R"([1.6])", lftInteger, false, "[1.6]"},
        {R"(["2024-05-01"])", R"([45413.25])", lftDate, true, R"(["2024-05-01"])"},
        {R"(["2024-05-01"])", R"([45413.25])", lftTimestamp, false, "[45413.25]"},
        {R"([true])", R"(["true"])", lftBoolean, true, "[true]"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.Dest) + " <- " + c.Source);
        TOrviDataRow dest = RowOf(c.Dest);
        const TOrviDataRow source = RowOf(c.Source);
        // Starts as the opposite of the expected answer, so a call that never sets it fails the
        // case.
        bool same = !c.Same;

        dest.SetValue(0, c.Type, source, 0, same);

        EXPECT_EQ(same, c.Same);
        EXPECT_EQ(dest.SaveToJsonStr(), QString::fromUtf8(c.After));
    }
}

TEST_F(TOrviDataRowTest, copy_if_different_refuses_images_and_files)
{
    TOrviDataRow dest = RowOf(R"(["a"])");
    const TOrviDataRow source = RowOf(R"(["b"])");
    bool same = true;

    EXPECT_EQ(MessageOf([&] { dest.SetValue(0, lftImage, source, 0, same); }),
              QStringLiteral("数据项类型[lftImage]在[DataRow.SetValue]还不支持，请联系开发人员检查!"));
    // The comparison ignores case, whereas the string copy above treats "ABC" and "abc" as
    // different. It also shows that the refused copy left "a" in place.
    EXPECT_TRUE(dest.IsSameValue(0, lftString, RowOf(R"(["A"])"), 0));
}

TEST_F(TOrviDataRowTest, storing_formula_values_writes_only_what_changed)
{
    struct TCase
    {
        const char *Row;
        TOrviFieldType Type;
        TGxFormulaValue Value;
        bool Same;
        const char *After;
    };
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the value must not pass through
    // one on its way into the row. A null value equals an empty text, and false equals a null, so
    // neither is written. For a date the 10:00 in the text is ignored, and the stored text stays.
    const TCase cases[] = {
        {R"([null])", lftBigInt, NumberValue(fvNumber, 9007199254740993.0L), false, "[9007199254740993]"},
        {R"([null])", lftInteger, NumberValue(fvNumber, 2.5L), false, "[2]"},
        {R"([2])", lftInteger, NumberValue(fvNumber, 2.4L), true, "[2]"},
        {R"([""])", lftString, TGxFormulaValue(), true, R"([""])"},
        {R"(["a"])", lftString, TGxFormulaValue(), false, "[null]"},
        {R"(["ABC"])", lftString, TextValue(QStringLiteral("abc")), false, R"(["abc"])"},
        {R"([null])", lftBoolean, BooleanValue(false), true, "[null]"},
        {R"(["2024-05-01"])", lftDate, TextValue(QStringLiteral("2024/05/01 10:00:00")), true, R"(["2024-05-01"])"},
        {R"([null])", lftDate, NumberValue(fvDate, May1st2024), false, "[45413]"},
        {R"([1.5])", lftFloat, TextValue(QStringLiteral("1.5")), true, "[1.5]"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Row);
        TOrviDataRow row = RowOf(c.Row);
        // Set against the expectation, so the call has to write it.
        bool same = !c.Same;

        row.SetValue(0, c.Type, c.Value, same);

        EXPECT_EQ(same, c.Same);
        EXPECT_EQ(row.SaveToJsonStr(), QString::fromUtf8(c.After));
    }
}

TEST_F(TOrviDataRowTest, property_writes_convert_to_the_columns_kind)
{
    TOrviDataTable table;
    table.AddColumn(QStringLiteral("id"), QStringLiteral("编号"), lftBigInt);
    table.AddColumn(QStringLiteral("d"), QStringLiteral("日期"), lftDate);
    table.AddColumn(QStringLiteral("f"), QStringLiteral("是否"), lftBoolean);
    // A field type with no conversion, used for the error below.
    table.AddColumn(QStringLiteral("x"), QStringLiteral("怪"), TOrviFieldType(20));
    TOrviDataRow &row = *table.AddDataRow();

    // The columns are addressed by caption here, not by name, and each value is converted to its
    // column's type: the text 是 becomes true.
    row.SetPropValue(QStringLiteral("编号"), NumberValue(fvNumber, 9007199254740993.0L));
    row.SetPropValue(QStringLiteral("日期"), TextValue(QStringLiteral("2024-05-01")));
    row.SetPropValue(QStringLiteral("是否"), TextValue(QStringLiteral("是")));

    // Only three elements appear for four columns, because the row reaches no further than the
    // last column written.
    EXPECT_EQ(row.SaveToJsonStr(), QStringLiteral("[9007199254740993,45413,true]"));
    EXPECT_EQ(MessageOf([&] { row.SetPropValue(QStringLiteral("怪"), NumberValue(fvNumber, 1)); }),
              QStringLiteral("数据行获取属性[怪]中有未处理的类型"));
    // Assigning a null value clears the element instead of storing 0.
    row.SetPropValue(QStringLiteral("编号"), TGxFormulaValue());
    EXPECT_TRUE(row.IsNull(0));
}

TEST_F(TOrviDataRowTest, sameness_with_formula_values_and_date_numbers)
{
    TOrviDataRow row = RowOf(R"(["Abc",null,"2024-05-01 08:00:00",45413.5,"",3])");

    EXPECT_TRUE(row.IsSameValue(0, lftString, TextValue(QStringLiteral("aBC"))));
    EXPECT_TRUE(row.IsSameValue(1, lftInteger, TGxFormulaValue()));
    EXPECT_TRUE(row.IsSameValue(4, lftString, TGxFormulaValue()));
    // Null and 0 are different integers here, while a null value does match the empty text in
    // column 4.
    EXPECT_FALSE(row.IsSameValue(1, lftInteger, NumberValue(fvNumber, 0)));
    // Date and time compare their own half of the moment: column 2 matches the day on its own and
    // 08:00, a third of a day, on its own.
    EXPECT_TRUE(row.IsSameDate(2, May1st2024));
    EXPECT_TRUE(row.IsSameTime(2, 8.0 / 24));
    // Column 3 lies half a day after the given midnight.
    EXPECT_FALSE(row.IsSameDateTime(3, May1st2024));
    // The integer 3 is not accepted as the day with serial 3.
    EXPECT_FALSE(row.IsSameDate(5, 3));
    EXPECT_EQ(MessageOf([&] { row.IsSameValue(0, TOrviFieldType(13), row, 0); }),
              QStringLiteral("DataRow.IsSameValue还有[13]类型未处理，请联系开发人员检查！"));
}

TEST_F(TOrviDataRowTest, element_edits_and_copies)
{
    TOrviDataRow row = RowOf(R"([1,"a",true])");
    row.SetState(ldsModify);

    // Cloned before the edits, so the copy keeps three elements and the ldsModify state while the
    // row goes on changing.
    const std::unique_ptr<TOrviDataRow> copy = row.Clone();
    // Delete shifts the rest to the left, leaving two elements. Writing index 4 then fills 2 and 3
    // with nulls, which gives five.
    row.Delete(0);
    row.SetAsInt64(4, 5);
    // Sets each element to null but keeps their number.
    copy->NullValue();

    EXPECT_EQ(row.SaveToJsonStr(), QStringLiteral(R"(["a",true,null,null,5])"));
    EXPECT_EQ(copy->SaveToJsonStr(), QStringLiteral("[null,null,null]"));
    EXPECT_EQ(copy->State(), ldsModify);
    EXPECT_TRUE(row.IsEmpty(2));
    // Zero is a value; a null and an empty text count as empty.
    EXPECT_FALSE(RowOf("[0]").IsEmpty(0));
    EXPECT_TRUE(RowOf(R"([""])").IsEmpty(0));
}

TEST_F(TOrviDataRowTest, update_values_stores_members_named_like_columns)
{
    TOrviDataTable table;
    table.AddColumn(QStringLiteral("a"), lftString);
    table.AddColumn(QStringLiteral("b"), lftInteger);
    TOrviDataRow &row = *table.AddDataRow();

    // Members are matched to columns without regard to case and in any order: "B" goes to column
    // b, while "zz" has no column and is skipped.
    row.UpdateValues(Json(R"({"B":2,"zz":1,"a":"x"})"));

    EXPECT_EQ(row.SaveToJsonStr(), QStringLiteral(R"(["x",2])"));
    EXPECT_EQ(row.GetIntValue(QStringLiteral("b")), 2);
    EXPECT_EQ(row.GetStringValue(QStringLiteral("A")), QStringLiteral("x"));
}
