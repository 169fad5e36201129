#include "OrviIdentificationNoFuns.h"

#include "ScriptEval.h"

#include <gtest/gtest.h>

using scripttest::Eval;
using scripttest::ExpectEvals;

TEST(TOrviIdentificationNoFuns, identity_numbers_pass_in_the_order_of_their_checks)
{
    scripttest::PinClock();
    const struct
    {
        const char *Number;
        bool Valid;
    } cases[] = {
        {"11010519491231002X", true},
        {"11010519491231002x", true},
        {"110105194912310021", false},
        {"11010518001231002X", false},       // born in 1800
        {"11010520250101002X", false},       // born after the clock's year
        {"10010519491231002X", false},       // no such region
        {"11010519490229002X", false},       // no 29 February in 1949
        {"11010519491301002X", false},       // month 13
        {"1101051949123100", false},         // too short
        {"1101051949123100AX", false},       // letters before the check character
        {"11010519491231002Y", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Number);
        EXPECT_EQ(TOrviIdentificationNoFuns::IsIdentityNumber(QString::fromUtf8(c.Number)), c.Valid);
    }
}

TEST(TOrviIdentificationNoFuns, birth_date_and_sex_come_from_a_valid_number)
{
    ExpectEvals({
        {R"(验证身份证号码("11010519491231002X"))", "TRUE"},
        {R"(身份证性别("11010519491231002X"))", "女"},
        {R"(身份证出生日期("11010519491231002X"))", "1949-12-31 00:00:00.000"},
        {R"(身份证出生日期("110105194912310021"))",
         "!解析赋值表达式[身份证出生日期(\"110105194912310021\")]时出错, |[110105194912310021]不是有效身份证号码"},
    });
    EXPECT_TRUE(Eval(QStringLiteral(R"(身份证性别("x"))")).endsWith(QStringLiteral("[x]不是有效身份证号码")));
}

TEST(TOrviIdentificationNoFuns, social_credit_codes_check_their_last_character)
{
    EXPECT_TRUE(TOrviIdentificationNoFuns::IsSocialCreditCode(QStringLiteral("91350100M000100Y43")));
    EXPECT_FALSE(TOrviIdentificationNoFuns::IsSocialCreditCode(QStringLiteral("91350100M000100Y44")));
    EXPECT_FALSE(TOrviIdentificationNoFuns::IsSocialCreditCode(QStringLiteral("91350100M000100I43")));
    EXPECT_FALSE(TOrviIdentificationNoFuns::IsSocialCreditCode(QStringLiteral("B1350100M000100Y43")));
    EXPECT_FALSE(TOrviIdentificationNoFuns::IsSocialCreditCode(QStringLiteral("96350100M000100Y43")));
    EXPECT_FALSE(TOrviIdentificationNoFuns::IsSocialCreditCode(QStringLiteral("9135010AM000100Y43")));
    EXPECT_EQ(Eval(QStringLiteral(R"(验证统一社会信用代码("91350100M000100Y43"))")), QStringLiteral("TRUE"));
}
