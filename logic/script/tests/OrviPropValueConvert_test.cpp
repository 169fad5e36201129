#include "OrviPropValueConvert.h"

#include "Exception.h"
#include "GxFormulaEnvironment.h"
#include "QuillTest.h"

#include <QtCore/QDate>
#include <QtCore/QVariant>

#include <gtest/gtest.h>

namespace {

QString ToPropValueMessage(const QVariant &AValue)
{
    try {
        TOrviPropValueConvert::ToPropValue(AValue);
    } catch (const Exception &E) {
        return E.Message();
    }
    return QStringLiteral("<no exception>");
}

} // namespace

TEST(TOrviPropValueConvert, integers_round_halves_to_even_in_64_bits)
{
    struct TCase
    {
        long double Number;
        std::int64_t Expected;
    };
    const TCase cases[] = {
        {2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {2.6L, 3}, {9007199254740993.0L, 9007199254740993LL},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(double(c.Number));

        EXPECT_EQ(TOrviPropValueConvert::ToInt(NumberValue(fvNumber, c.Number)), c.Expected);
    }
    EXPECT_EQ(TOrviPropValueConvert::ToInt(TextValue(QStringLiteral("7"))), 7);
    EXPECT_THROW(TOrviPropValueConvert::ToInt(NumberValue(fvNumber, 1e30L)), EIntOverflow);
}

TEST(TOrviPropValueConvert, texts_are_read_with_the_client_rules)
{
    TGxFormulaEnvironment::Set({[] { return 45413.5; }, [] { return 0.0L; }});

    EXPECT_TRUE(TOrviPropValueConvert::ToBoolean(TextValue(QStringLiteral("是"))));
    EXPECT_FALSE(TOrviPropValueConvert::ToBoolean(TextValue(QStringLiteral("abc"))));
    EXPECT_TRUE(TOrviPropValueConvert::ToBoolean(NumberValue(fvNumber, 2)));
    EXPECT_EQ(TOrviPropValueConvert::ToDouble(TextValue(QStringLiteral("1.25"))), 1.25);
    EXPECT_THROW(TOrviPropValueConvert::ToDouble(TextValue(QStringLiteral("abc"))), EConvertError);
    EXPECT_EQ(TOrviPropValueConvert::ToDate(TextValue(QStringLiteral("2024-05-01"))), 45413);
    EXPECT_EQ(TOrviPropValueConvert::ToDate(NumberValue(fvNumber, 12.5)), 12.5);
    EXPECT_EQ(TOrviPropValueConvert::ToStr(BooleanValue(true)), QStringLiteral("TRUE"));

    TGxFormulaEnvironment::Set(TGxFormulaEnvironment::System());
}

TEST(TOrviPropValueConvert, variants_become_formula_values)
{
    const TGxFormulaValue number = TOrviPropValueConvert::ToPropValue(2.6);
    const TGxFormulaValue big = TOrviPropValueConvert::ToPropValue(qint64(9007199254740993LL));
    const TGxFormulaValue date = TOrviPropValueConvert::ToPropValue(QDate(2024, 5, 1));

    EXPECT_EQ(number.ValueType, fvNumber);
    EXPECT_EQ(number.VNumber, 3);
    EXPECT_EQ(std::int64_t(big.VNumber), 9007199254740993LL);
    EXPECT_EQ(date.ValueType, fvDate);
    EXPECT_EQ(date.VNumber, 45413);
    EXPECT_EQ(TOrviPropValueConvert::ToPropValue(QVariant()).ValueType, fvNull);
    EXPECT_EQ(TOrviPropValueConvert::ToPropValue(QStringLiteral("x")).VString, QStringLiteral("x"));
    EXPECT_TRUE(TOrviPropValueConvert::ToPropValue(true).VBoolean);
    EXPECT_EQ(ToPropValueMessage(QVariantList{1, 2}), QStringLiteral("不支持的数据类型: 8204"));
}

TEST(TOrviPropValueConvert, formula_values_become_variants)
{
    EXPECT_TRUE(TOrviPropValueConvert::ToVariant(TGxFormulaValue()).isNull());
    EXPECT_EQ(TOrviPropValueConvert::ToVariant(NumberValue(fvDate, 45413)).toDouble(), 45413);
    EXPECT_EQ(TOrviPropValueConvert::ToVariant(ErrorValue(1)).toString(), QString());
}
