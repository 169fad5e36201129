/*
 * Checks the input rules of a field: comparisons chosen by field type, and regular expressions.
 * Each rule set is bound to a field, is given its rules by code or from JSON, and is then asked to
 * judge a cell value. The answer is a pass flag and a message, and the tests compare both. Rules
 * can be changed between two checks, so a result must follow the current rule values.
 */
#include "OrviInputValidate.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "FormatSettings.h"
#include "GxValue.h"
#include "OrviPropDefine.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <memory>

using modeltest::Json;

namespace {

// A field of the given type with one field-type rule.
struct TValidateFixture
{
    TValidateFixture(TOrviFieldType AType, TOrviValidateOperator AOperator, const char *AValue1,
                     const char *AValue2 = "")
        : Rules(&Field)
    {
        Field.SetFieldType(AType);
        // The set starts without rules, so this call has to supply the one that is filled in
        // below.
        TOrviFieldTypeValidateItem *rule = Rules.GetFieldTypeValidateItem();
        rule->ValidateOperator = AOperator;
        rule->Value1 = QString::fromUtf8(AValue1);
        rule->Value2 = QString::fromUtf8(AValue2);
    }

    // The rule set keeps to this field, so the field is declared first: it is built before the set
    // and destroyed after it.
    TOrviField Field;
    TOrviFieldInputValidateSet Rules;
};

// Values are not copyable: the cases share them.
std::shared_ptr<TGxValue> TextCell(const QString &AText)
{
    auto cell = std::make_shared<TGxValue>();
    cell->SetAsString(AText);
    return cell;
}

std::shared_ptr<TGxValue> NumberCell(long double ANumber)
{
    auto cell = std::make_shared<TGxValue>();
    cell->SetAsFloat(ANumber);
    return cell;
}

} // namespace

TEST(TOrviFieldInputValidateSet, field_type_rules_check_values_and_lengths)
{
    struct TCase
    {
        // For the text types the rule measures the length and not the value. Five Chinese
        // characters pass a limit of 5, so characters are counted and not their bytes.
        TOrviFieldType Type;
        TOrviValidateOperator Operator;
        // Bounds are stored as text and converted according to the field type. An integer or float
        // bound that cannot be converted fails with the conversion error, a bad date bound lets
        // the value pass, and an empty bound means there is nothing to check.
        const char *Value1;
        const char *Value2;
        std::shared_ptr<TGxValue> Cell;
        const char *Message; // empty: passes
    };
    // The lvoIn range includes both ends, so 1 and 10 pass while 0 fails, and text such as "11" is
    // compared as a number. Floats are equal within a tolerance, since 0.3 - 0.2 is not exactly
    // 0.1. Float messages show two decimals. The bounds of 3000000000 do not fit 32 bits, so they
    // need the wide integer comparison.
    const TCase cases[] = {
        {lftInteger, lvoIn, "1", "10", NumberCell(1), ""},
        {lftInteger, lvoIn, "1", "10", NumberCell(10), ""},
        {lftInteger, lvoIn, "1", "10", NumberCell(0), "数值应该大于等于1且小于等于10"},
        {lftInteger, lvoIn, "1", "10", TextCell(QStringLiteral("11")), "数值应该大于等于1且小于等于10"},
        {lftString, lvoLessEqual, "5", "", TextCell(QStringLiteral("一二三四五")), ""},
        {lftMemo, lvoLessEqual, "5", "", TextCell(QStringLiteral("一二三四五六")), "文本长度必须小于等于5"},
        {lftFloat, lvoEqual, "0.1", "", NumberCell(0.3 - 0.2), ""},
        {lftDouble, lvoGreater, "1.5", "", NumberCell(1), "数值必须大于1.50"},
        {lftFloat, lvoNotIn, "1", "2", NumberCell(1.5), "数值应该小于1.00且大于2.00"},
        {lftInteger, lvoEqual, "abc", "", NumberCell(1), "'abc' is not a valid integer value"},
        {lftFloat, lvoEqual, "x", "", NumberCell(1), "'x' is not a valid floating point value"},
        {lftDate, lvoGreater, "abc", "", NumberCell(1), ""},
        {lftBigInt, lvoLess, "3000000000", "", TextCell(QStringLiteral("2999999999")), ""},
        {lftBigInt, lvoLess, "3000000000", "", NumberCell(3000000001.0L), "数值必须小于3000000000"},
        {lftInteger, lvoGreater, "", "", NumberCell(0), ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.Value1) + " " + c.Cell->GetAsString().toStdString());
        TValidateFixture fixture(c.Type, c.Operator, c.Value1, c.Value2);
        QString message;

        const bool passed = fixture.Rules.CheckCellValue(*c.Cell, message);

        // An expected message that is empty stands for a pass, so no separate flag is needed in
        // the table.
        EXPECT_EQ(passed, *c.Message == 0);
        EXPECT_EQ(message, QString::fromUtf8(c.Message));
    }
}

TEST(TOrviFieldInputValidateSet, float_bounds_read_a_point_whatever_the_locale)
{
    // The format settings are shared by the whole process, so they are kept here and put back
    // before the checks, leaving later tests unaffected.
    const plat::FormatSettings saved = plat::FormatSettings::Current();
    plat::FormatSettings comma = saved;
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    plat::FormatSettings::Set(comma);
    // If the point were dropped as a thousand separator, the bound would be 15 and the value 2
    // would fail. It passes because the bound is read as 1.5.
    TValidateFixture fixture(lftDouble, lvoGreater, "1.5");
    QString message;

    const bool passed = fixture.Rules.CheckCellValue(*NumberCell(2), message);

    plat::FormatSettings::Set(saved);
    EXPECT_TRUE(passed);
    EXPECT_EQ(message, QString());
}

TEST(TOrviFieldInputValidateSet, patterns_match_anywhere_within_limits)
{
    struct TCase
    {
        const char *Pattern;
        QString Text;
        bool Passes;
        const char *Message;
    };
    // One match anywhere is enough, so a digit inside "a1b" passes. An empty match does not count,
    // which is why "x*" fails on "abc". The nested repeat would take far too long on forty letters
    // and stops at the match limit. A lone surrogate still counts as one character, and an empty
    // pattern checks nothing.
    const TCase cases[] = {
        {R"(^\d+$)", QStringLiteral("123"), true, ""},
        {R"(^\d+$)", QStringLiteral("12a"), false, "请输入数字"},
        {R"(\d)", QStringLiteral("a1b"), true, ""},
        {"x*", QStringLiteral("abc"), false, "请输入数字"},
        {"(a+)+$", QString(40, u'a') + u'b', false, "match limit exceeded"},
        {"(", QStringLiteral("("), false, "missing closing parenthesis"},
        {"^.$", QString(QChar(0xD800)), true, ""},
        {"", QStringLiteral("anything"), true, ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Pattern);
        TOrviField field;
        TOrviFieldInputValidateSet rules(&field);
        rules.GetRegExValidsateItem()->Pattern = QString::fromUtf8(c.Pattern);
        // The hint is the message for text that does not match. A broken pattern or an exceeded
        // limit reports the error of the expression engine instead.
        rules.GetRegExValidsateItem()->Hint = QStringLiteral("请输入数字");
        QString message;

        EXPECT_EQ(rules.CheckCellValue(*TextCell(c.Text), message), c.Passes);
        EXPECT_EQ(message, QString::fromUtf8(c.Message));
    }
}

TEST(TOrviFieldInputValidateSet, rules_are_stored_as_their_kinds_write_them)
{
    TOrviField field;
    field.SetFieldType(lftInteger);
    TOrviFieldInputValidateSet rules(&field);

    // Three entries leave two rules. The one spelled "FieldType" leaves no trace of its value 9,
    // and the field type rule comes first although it was read last.
    rules.ReadFromJson(Json(R"({"validateDefineList":[{"type":"regularExpression"},{"type":"FieldType","value1":"9"},)"
                            R"({"type":"fieldType","value1":"1","value2":"3","operator":0}]})"));

    ASSERT_EQ(rules.Count(), 2);
    EXPECT_NE(rules.FindFieldTypeValidateItem(), nullptr);
    EXPECT_EQ(rules.First(), rules.FindFieldTypeValidateItem());
    EXPECT_EQ(rules.SaveToJson()->AsJson(),
              QStringLiteral(R"({"validateDefineList":[{"type":"fieldType","fieldType":1,"value1":"1","operator":0,)"
                             R"("value2":"3"},{"type":"regularExpression","pattern":"","prompt":""}]})"));
    QString message;
    // With operator 0 both bounds apply, so 4 lies outside 1 to 3.
    EXPECT_FALSE(rules.CheckCellValue(*NumberCell(4), message));

    // Reading again replaces the earlier rules. This operator uses one bound, so the second value
    // is dropped on reading.
    rules.ReadFromJson(Json(R"({"validateDefineList":[{"type":"fieldType","value1":"1","value2":"3","operator":2}]})"));
    EXPECT_EQ(rules.FindFieldTypeValidateItem()->Value2, QString());
    EXPECT_TRUE(rules.CheckCellValue(*NumberCell(1), message));
    rules.ClearContent();
    // A set without rules saves as a null node, and the overload that writes into a holder then
    // adds no key at all.
    EXPECT_EQ(rules.SaveToJson(), plat::JsonPtr());
    EXPECT_TRUE(rules.CheckCellValue(*NumberCell(5), message));
    const plat::JsonPtr holder = plat::TJsonNode::Object();
    rules.SaveToJson(holder, QStringLiteral("validateDefine"));
    EXPECT_EQ(holder->Count(), 0);
}

TEST(TOrviFieldInputValidateSet, checkers_follow_rule_changes)
{
    TValidateFixture fixture(lftInteger, lvoLess, "5");
    QString message;
    // This first check runs before the rule changes, so anything the set prepared for the bound 5
    // would be out of date afterwards.
    EXPECT_TRUE(fixture.Rules.CheckCellValue(*NumberCell(4), message));

    // The rule is changed directly, without telling the set. The value 4 passed below 5 and must
    // now fail against 3.
    fixture.Rules.FindFieldTypeValidateItem()->Value1 = QStringLiteral("3");

    EXPECT_FALSE(fixture.Rules.CheckCellValue(*NumberCell(4), message));
    EXPECT_EQ(message, QStringLiteral("数值必须小于3"));
    // The clone takes over the changed bound, so it refuses 4 as well.
    const auto copy = fixture.Rules.Clone();
    EXPECT_FALSE(copy->CheckCellValue(*NumberCell(4), message));
}
