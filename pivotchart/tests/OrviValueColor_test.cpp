/*
 * Exercises how a data value is turned into a colour: range items are tried in list order, and the
 * default colour applies when none matches. A colour is optionally bound to a table and field,
 * InitDataTable then ties it to a data table, and GetColor evaluates single rows. Other tests
 * cover the operators on single items, what happens to a binding when its objects are destroyed,
 * cloning, and the JSON form. Saved names become a live binding again through Fixup, and
 * UpdateToFixup writes the result back into the stored names.
 */
#include "ChartTestSupport.h"
#include "OrviPropDefine.h"
#include "OrviValueColor.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

using charttest::MessageOf;

namespace {

// Red sits in the low byte and blue in the high one, so Blue is written to JSON as 0x00ff0000.
constexpr plat::TColor Red = 0x0000FF;
constexpr plat::TColor Green = 0x008000;
constexpr plat::TColor Blue = 0xFF0000;

// Ownership moves into the colour's list; the returned reference points at the item held there.
// Operators with one bound use AValue1, and callers pass 0 as a filler for the other.
TOrviValueColorItem &AddRange(TOrviValueColor &AColor, TOrviValueOperator AOperator, double AValue1, double AValue2,
                              plat::TColor AItemColor)
{
    auto item = std::make_unique<TOrviValueColorItem>();
    item->ValueOperator = AOperator;
    item->LeftValue().SetAsFloat(AValue1);
    item->RightValue().SetAsFloat(AValue2);
    item->Color = AItemColor;
    return *AColor.RangeColorList().Add(std::move(item));
}

TOrviValueColorItem &AddTextRange(TOrviValueColor &AColor, TOrviValueOperator AOperator, const QString &AValue1,
                                  const QString &AValue2, plat::TColor AItemColor)
{
    // The zeros are placeholders that are overwritten with text just below.
    TOrviValueColorItem &item = AddRange(AColor, AOperator, 0, 0, AItemColor);
    item.LeftValue().SetAsString(AValue1);
    item.RightValue().SetAsString(AValue2);
    return item;
}

// A one-column table of texts, read through a colour field of AType.
class TColumnFixture : public ::testing::Test
{
protected:
    void Bind(TOrviFieldType AType)
    {
        Table.BareSetCaption(QStringLiteral("订单明细"));
        Table.SetObjClassName(QStringLiteral("tableDefine1"));
        Field.SetCaption(QStringLiteral("Day"));
        Field.SetFieldType(AType);
        // The field gets its caption and type first, so both are in place when the colour is bound
        // and prepared.
        Color.BindField(&Table, &Field);
        // The column holds text whatever AType is; how the text is compared follows from the type
        // of the bound field.
        Data.AddColumn(QStringLiteral("f9"), QStringLiteral("DAY"), lftString);
        // The index -1 names no column, so the column has to be found through the bound field. Its
        // caption Day differs from the column's DAY in case.
        Color.InitDataTable(Data, -1);
    }
    // Appends a row per call and evaluates just that row, so rows pile up in Data without
    // affecting later results.
    plat::TColor ColorOf(const QString &AValue)
    {
        TOrviDataRow *row = Data.AddDataRow();
        row->SetAsString(0, AValue);
        return Color.GetColor(*row);
    }

    // Members are destroyed in reverse order, so Color goes before the Field and Table it is bound
    // to.
    TOrviObjectField Table;
    TOrviField Field;
    TOrviValueColor Color;
    TOrviDataTable Data;
};

} // namespace

TEST(TOrviValueColor, the_first_matching_range_gives_the_colour_else_the_default)
{
    TOrviValueColor color;
    color.DefColor = Blue;
    AddRange(color, vroLess, 10, 0, Red);
    AddRange(color, vroLessEqualAndGreaterEqual, 10, 20, Green);
    AddRange(color, vroLessEqual, 100, 0, Red);
    const auto table = charttest::OrderLines({{"a", 5, 0}, {"b", 10, 0}, {"c", 20, 0}, {"d", 21, 0}, {"e", 101, 0}});

    // No field is bound here, so the explicit index 1 selects the second value of each line.
    color.InitDataTable(*table, 1);

    // 5 is below 10, so Red. 10 and 20 also satisfy the later <= 100 range, but the inclusive
    // range from 10 to 20 comes first and gives Green. 21 falls through to <= 100, and 101 matches
    // nothing and gets DefColor.
    const plat::TColor expected[] = {Red, Green, Green, Red, Blue};
    for (int i = 0; i < table->GetDataRowCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(color.GetColor(*table->DataRows(i)), expected[i]);
    }
}

TEST(TOrviValueColorItem, operators_on_numbers)
{
    // In the two-sided operators the first word describes the left bound and the second the right
    // one. With bounds 10 and 20, vroLessEqualAndGreater means 10 <= value < 20, and
    // vroLessAndGreaterEqual means 10 < value <= 20.
    const struct
    {
        TOrviValueOperator Operator;
        double Value;
        bool Matches;
    } cases[] = {
        {vroEqual, 10, true},       {vroEqual, 10.000001, false}, {vroGreater, 10, false},
        {vroGreaterEqual, 10, true}, {vroLess, 9.5, true},       {vroLessEqual, 10.5, false},
        {vroLessAndGreater, 10, false}, {vroLessAndGreater, 15, true}, {vroLessAndGreater, 20, false},
        {vroLessEqualAndGreater, 10, true}, {vroLessEqualAndGreater, 20, false},
        {vroLessAndGreaterEqual, 10, false}, {vroLessAndGreaterEqual, 20, true},
        {vroLessEqualAndGreaterEqual, 20, true}, {vroNotEqual, 0, true}, {vroNotEqual, 10, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Operator) << " " << c.Value);
        TOrviValueColorItem item;
        item.ValueOperator = c.Operator;
        item.LeftValue().SetAsFloat(10);
        item.RightValue().SetAsFloat(20);
        EXPECT_EQ(item.CanOperator(c.Value), c.Matches);
    }
}

TEST(TOrviValueColorItem, not_equal_zero_matches_every_number_but_zero)
{
    TOrviValueColorItem item;
    item.ValueOperator = vroNotEqual;
    item.LeftValue().SetAsFloat(0);

    EXPECT_FALSE(item.CanOperator(0.0));
    // Negative zero compares equal to zero, so it does not match either.
    EXPECT_FALSE(item.CanOperator(-0.0));
    // 1e-300 must match, which rules out a comparison with a tolerance around zero.
    for (const double value : {-1.0, 1e-300, 3.5, 1e300})
        EXPECT_TRUE(item.CanOperator(value)) << value;
}

TEST_F(TColumnFixture, on_a_text_field_only_equal_and_not_equal_match_ignoring_case)
{
    Bind(lftString);
    Color.DefColor = Blue;
    // The ranges are added after InitDataTable has run, so they must be taken into account without
    // preparing the colour again. Both Green ranges would win if text were ordered: "m" lies
    // between "a" and "z", yet it ends up with the default.
    AddTextRange(Color, vroGreater, QStringLiteral("a"), {}, Green);
    AddTextRange(Color, vroLessEqualAndGreaterEqual, QStringLiteral("a"), QStringLiteral("z"), Green);
    AddTextRange(Color, vroEqual, QStringLiteral("Beijing"), {}, Red);

    EXPECT_EQ(ColorOf(QStringLiteral("BEIJING")), Red);
    EXPECT_EQ(ColorOf(QStringLiteral("m")), Blue);
    EXPECT_EQ(ColorOf(QString()), Blue);
}

TEST_F(TColumnFixture, on_a_date_field_a_range_matches_the_dates_strictly_between)
{
    Bind(lftDate);
    Color.DefColor = Blue;
    AddTextRange(Color, vroLessAndGreater, QStringLiteral("2023-01-01 00:00:00"), QStringLiteral("2023-12-31 00:00:00"),
                 Red);

    // A date without a time counts as midnight and so equals the lower bound, which is excluded.
    // One second before midnight at the end of 2023-12-30 is still inside, while the upper bound
    // itself is not.
    EXPECT_EQ(ColorOf(QStringLiteral("2023-01-01")), Blue);
    EXPECT_EQ(ColorOf(QStringLiteral("2023-01-02")), Red);
    EXPECT_EQ(ColorOf(QStringLiteral("2023-12-30 23:59:59")), Red);
    EXPECT_EQ(ColorOf(QStringLiteral("2023-12-31 00:00:00")), Blue);
    EXPECT_EQ(ColorOf(QStringLiteral("2024-06-01")), Blue);
}

TEST_F(TColumnFixture, a_freed_colour_field_takes_the_table_and_its_caption_along)
{
    Bind(lftInteger);
    {
        // The inner scope ends this field's life while Table lives on, so the lost data source can
        // be put down to the field alone.
        TOrviField gone;
        gone.SetCaption(QStringLiteral("Gone"));
        Color.BindField(&Table, &gone);
        EXPECT_EQ(Color.FixFieldCaption(), "Gone");
    }

    EXPECT_EQ(Color.Field(), nullptr);
    EXPECT_EQ(Color.DataSource(), nullptr);
    EXPECT_EQ(Color.FixFieldCaption(), QString());
    EXPECT_FALSE(Color.HasBindField());
}

TEST(TOrviValueColor, a_freed_colour_table_is_forgotten)
{
    TOrviValueColor color;
    TOrviField field;
    {
        TOrviObjectField table;
        color.BindField(&table, &field);
    }

    EXPECT_EQ(color.DataSource(), nullptr);
    // The reverse case is not symmetrical: losing the table keeps the field bound, and the JSON
    // merely leaves out dataSource.
    EXPECT_EQ(color.Field(), &field);
    EXPECT_EQ(color.SaveToJson()->Contains(QStringLiteral("dataSource")), false);
}

TEST(TOrviValueColorItem, a_clone_puts_the_two_numbers_of_a_range_in_order)
{
    TOrviValueColor color;
    // Bounds given the wrong way round: 30 < value <= 10 can match nothing. In the clone they are
    // swapped to 10 < value <= 30, with the operator unchanged.
    TOrviValueColorItem &item = AddRange(color, vroLessAndGreaterEqual, 30, 10, Red);
    TOrviValueColorItem &texts = AddTextRange(color, vroLessAndGreater, QStringLiteral("b"), QStringLiteral("a"), Red);
    TOrviValueColorItem &single = AddRange(color, vroLess, 30, 10, Red);

    const std::unique_ptr<TOrviValueColor> copy = color.Clone();

    const TOrviValueColorItem &cloned = *copy->RangeColorList().Items(0);
    EXPECT_EQ(cloned.LeftValue().AsFloat(), 10);
    EXPECT_EQ(cloned.RightValue().AsFloat(), 30);
    EXPECT_EQ(cloned.LeftValue().AsString(), "10");
    EXPECT_EQ(cloned.ValueOperator, vroLessAndGreaterEqual);
    EXPECT_EQ(cloned.Color, Red);
    // Cloning sorts the copy; the source item keeps its 30.
    EXPECT_EQ(item.LeftValue().AsFloat(), 30);
    // Text bounds stay as they were, "b" before "a". So does the one-sided item, where a swap
    // would turn < 30 into < 10.
    EXPECT_EQ(copy->RangeColorList().Items(1)->LeftValue().AsString(), texts.LeftValue().AsString());
    EXPECT_EQ(copy->RangeColorList().Items(2)->LeftValue().AsFloat(), single.LeftValue().AsFloat());
}

TEST(TOrviValueColor, ranges_are_written_with_quoted_texts_and_numbers)
{
    TOrviValueColor color;
    color.DefColor = Blue;
    AddTextRange(color, vroEqual, QStringLiteral("abc"), {}, Red);
    AddRange(color, vroLessEqualAndGreater, 1.5, 3, Green);

    const QString text = color.SaveToJsonStr();
    TOrviValueColor read;
    read.ReadFromJson(text);

    // Text values carry their own quotes inside the JSON string, while numbers are written bare,
    // and this is what lets the reader restore the value type. The equal item uses one value, so
    // value2 is left out.
    EXPECT_EQ(text, R"({"def":"0x00ff0000","rangeColorList":[)"
                    R"({"operator":"equal","value1":"\"abc\"","color":"0x000000ff"},)"
                    R"({"operator":"lessEqualAndGreater","value1":1.5,"value2":3,"color":"0x00008000"}]})");
    EXPECT_EQ(read.SaveToJsonStr(), text);
    EXPECT_EQ(read.RangeColorList().Items(0)->LeftValue().ValueType(), ccvtString);
    EXPECT_EQ(read.RangeColorList().Items(0)->LeftValue().AsString(), "abc");
}

TEST(TOrviValueColor, an_older_string_is_the_default_colour_alone)
{
    TOrviValueColor color;
    AddRange(color, vroLess, 1, 0, Green);

    // The input is a JSON string and not an object. It replaces the default colour and also drops
    // the ranges already there.
    color.ReadFromJson(QStringLiteral(R"("0x000000ff")"));

    EXPECT_EQ(color.DefColor, Red);
    EXPECT_FALSE(color.HasRangeColor());
}

TEST(TOrviValueColor, a_missing_colour_only_clears_the_ranges)
{
    TOrviValueColor color;
    color.ReadFromJson(
        QStringLiteral(R"({"def":"0x00ff0000","dataSource":{"name":"tableDefine1","path":"订单明细"},"field":"数量"})"));
    AddRange(color, vroLess, 1, 0, Green);

    // A null node is not the same as an empty setting: the default colour and the stored names
    // survive, and just the ranges go.
    color.ReadFromJson(plat::JsonPtr());

    EXPECT_EQ(color.DefColor, Blue);
    EXPECT_EQ(color.DataSourceName(), "tableDefine1");
    EXPECT_EQ(color.DataSourceCaption(), "订单明细");
    EXPECT_EQ(color.FixFieldCaption(), "数量");
    EXPECT_FALSE(color.HasRangeColor());
    // An object, by contrast, replaces what was there: an empty def gives clNone, and the absent
    // dataSource clears the stored name.
    color.ReadFromJson(QStringLiteral(R"({"def":""})"));
    EXPECT_EQ(color.DefColor, plat::clNone);
    EXPECT_EQ(color.DataSourceName(), QString());
}

TEST(TOrviValueColorItem, reading_words_and_values)
{
    TOrviValueColorItem item;

    // Operator words are read without regard to case, and a string without inner quotes is parsed
    // as a number. The "x" in value2 raises nothing, as less needs one value.
    item.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(R"({"operator":"LESS","value1":"12.5","value2":"x"})")));
    EXPECT_EQ(item.ValueOperator, vroLess);
    EXPECT_EQ(item.LeftValue().ValueType(), ccvtFloat);
    EXPECT_EQ(item.LeftValue().AsFloat(), 12.5);
    EXPECT_EQ(item.Color, plat::clNone);

    // An unknown operator word falls back to vroEqual. The value consists of two quote characters,
    // which makes it an empty text and not a missing number.
    item.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(R"({"operator":"x","value1":"\"\""})")));
    EXPECT_EQ(item.ValueOperator, vroEqual);
    EXPECT_EQ(item.LeftValue().ValueType(), ccvtString);
    EXPECT_EQ(item.LeftValue().AsString(), QString());

    EXPECT_EQ(MessageOf([&] { item.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(R"({"value1":"abc"})"))); }),
              "'abc' is not a valid floating point value");
    // A missing value1 raises as well; it is not taken as zero.
    EXPECT_TRUE(quilltest::Raised<EConvertError>([&] { item.ReadFromJson(plat::TJsonNode::Object()); }));
}

TEST(TOrviValueColorItem, an_operator_outside_the_ten_cannot_be_written)
{
    TOrviValueColorItem item;
    item.ValueOperator = TOrviValueOperator(10);

    // Reading would turn an unknown word into vroEqual, so writing raises instead of saving a
    // changed meaning.
    EXPECT_EQ(MessageOf([&] { item.SaveToJson(); }), "Opeartor枚举值转文本时失败，请联系开发人员检查！");
}

TEST(TOrviColorCompareValue, quoting_rules)
{
    // Quotes are stripped from either end even when unpaired, so a" and "a both become a and are
    // requoted as "a". A lone quote counts as quoted: it dequotes to nothing, yet requoting
    // returns it unchanged instead of giving a pair.
    const struct
    {
        const char *Text;
        bool Quoted;
        const char *Dequoted;
        const char *Requoted;
    } cases[] = {
        {"", false, "", "\"\""},
        {"\"", true, "", "\""},
        {"\"a\"", true, "a", "\"a\""},
        {"a\"", false, "a", "\"a\""},
        {"\"a", false, "a", "\"a\""},
        {"abc", false, "abc", "\"abc\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        const QString text = QString::fromUtf8(c.Text);
        EXPECT_EQ(TOrviColorCompareValue::IsQuotedStr(text), c.Quoted);
        EXPECT_EQ(TOrviColorCompareValue::DequotedStrValue(text), QString::fromUtf8(c.Dequoted));
        EXPECT_EQ(TOrviColorCompareValue::QuotedStrValue(text), QString::fromUtf8(c.Requoted));
    }
    TOrviColorCompareValue value;
    EXPECT_EQ(value.ValueType(), ccvtFloat);
    value.SetAsString(QStringLiteral("\"abc\""));
    EXPECT_EQ(value.AsString(), "abc");
    EXPECT_EQ(value.AsQuotedString(), "\"abc\"");
    // Reading a text value as a number gives 0 and does not raise.
    EXPECT_EQ(value.AsFloat(), 0);
}

TEST(TOrviValueColor, bind_data_types_by_field_type)
{
    TOrviField field;
    const struct
    {
        TOrviFieldType Type;
        TOrviValueBindDataType Expected;
    } cases[] = {
        {lftString, vbtString},   {lftBoolean, vbtString},   {lftMemo, vbtString},   {lftImage, vbtString},
        {lftFile, vbtString},     {lftDate, vbtDateTime},    {lftTime, vbtDateTime}, {lftTimestamp, vbtDateTime},
        {lftInteger, vbtFloat},   {lftFloat, vbtFloat},      {lftDouble, vbtFloat},  {lftBigInt, vbtFloat},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Type));
        field.SetFieldType(c.Type);
        EXPECT_EQ(TOrviValueColor::GetBindDataType(&field, vbtString), c.Expected);
    }
    // The second argument is the answer for a null field. vbtDateTime is passed so that the result
    // cannot be mistaken for the vbtString used in the loop.
    EXPECT_EQ(TOrviValueColor::GetBindDataType(nullptr, vbtDateTime), vbtDateTime);
}

TEST(TOrviValueColor, fixup_binds_the_colour_field_and_update_stores_it_back)
{
    const std::unique_ptr<TOrviUserTemplate> templ = charttest::SalesOrder();
    TOrviValueColor color;
    // The saved path is outdated. The table is found by its name, and UpdateToFixup then replaces
    // "old" with the table's current caption.
    color.ReadFromJson(
        QStringLiteral(R"({"def":"0x00ff0000","dataSource":{"name":"tableDefine1","path":"old"},"field":"单价"})"));

    EXPECT_TRUE(color.Fixup(templ.get()));
    color.UpdateToFixup();

    ASSERT_NE(color.Field(), nullptr);
    EXPECT_EQ(color.Field()->Caption(), "单价");
    EXPECT_EQ(color.DataSourceCaption(), "订单明细");
    EXPECT_EQ(color.SaveToJson()->AsJson(),
              R"({"def":"0x00ff0000","dataSource":{"name":"tableDefine1","path":"订单明细"},"field":"单价"})");
    TOrviValueColor unknown;
    unknown.ReadFromJson(QStringLiteral(R"({"dataSource":{"name":"tableDefine9"},"field":"单价"})"));
    // Fixup returns true even though no such table exists, so its result does not tell whether a
    // binding was made; HasBindField does.
    EXPECT_TRUE(unknown.Fixup(templ.get()));
    EXPECT_FALSE(unknown.HasBindField());
    // With nothing bound, storing back clears the saved name, so the reference to tableDefine9 is
    // gone after this call.
    unknown.UpdateToFixup();
    EXPECT_EQ(unknown.DataSourceName(), QString());
}
