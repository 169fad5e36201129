#include "OrviTextFuncs.h"

#include "OrviMathFuncs.h"
#include "ScriptEval.h"

#include <gtest/gtest.h>

using scripttest::Eval;
using scripttest::ExpectEvals;

TEST(TOrviTextFuncs, parts_of_texts)
{
    ExpectEvals({
        {R"(取子串("abc",0,2))", "ab"},
        {R"(取子串("abcdef",2,3))", "bcd"},
        {R"(取子串("abc",3,9))", "c"},
        {R"(取子串("abc",4,1))", ""},
        {R"(取子串("abc",1,0))", ""},
        {R"(字符串长度("a中c"))", "3"},
        {R"(文本片段("a;b;",";",3))", ""},
        {R"(文本片段("a;;b",";",2))", ""},
        {R"(文本片段("a;;b",";",3))", "b"},
        {R"(文本片段("a;;b",";",0))", ""},
        {R"(文本片段("a;;b",";",4))", ""},
        {R"(文本片段("a<>b","<>",2))", "b"},
        {R"(取左子串("abc",2))", "ab"},
        {R"(取左子串("abc",9))", "abc"},
        {R"(取左子串("abc",-1))", ""},
        {R"(取右子串("abc",2))", "bc"},
        {R"(取右子串("abc",0))", ""},
    });
    EXPECT_EQ(Eval(QStringLiteral(R"(文本片段("a;b","",1))")),
              QStringLiteral("!解析赋值表达式[文本片段(\"a;b\",\"\",1)]时出错, |文本版断的分隔符参数不能为空值"));
}

TEST(TOrviTextFuncs, case_search_and_replacement)
{
    ExpectEvals({
        {R"(转大写("aé"))", "Aé"},
        {R"(转大写("ab-Z"))", "AB-Z"},
        {R"(转小写("ÉA"))", "Éa"},
        {R"(子串位置("b","abcb"))", "2"},
        {R"(子串位置("B","abc"))", "0"},
        {R"(子串位置("","abc"))", "0"},
        {R"(文本替换("aAb","a","x"))", "xxb"},
        {R"(文本替换("ab","","x"))", "ab"},
        {R"(文本替换2("bAa","a","x",FALSE,TRUE))", "bxa"},
        {R"(文本替换2("bAa","a","x",TRUE,FALSE))", "bAx"},
        {R"(文本替换2("bAa","a","x",TRUE,TRUE))", "bxx"},
        {R"(文本替换2("bAa","a","x",FALSE,FALSE))", "bAx"},
        {R"(左包含("","x"))", "TRUE"},
        {R"(右包含("","x"))", "FALSE"},
        {R"(左包含("A","abc"))", "FALSE"},
        {R"(右包含("bc","abc"))", "TRUE"},
    });
}

TEST(TOrviTextFuncs, trimming_reversing_and_money)
{
    ExpectEvals({
        {"去左空格(\" \ta \")", "a "},
        {"去右空格(\" a \t\")", " a"},
        {"去两端空格(\" a \")", "a"},
        {R"(文本反转("a中b"))", "b中a"},
        {"RMB(16)", "壹拾陆元整"},
    });
    EXPECT_EQ(Eval(QStringLiteral("文本反转(\"a\U0001F600b\")")), QStringLiteral("b\U0001F600a"));
}

TEST(TOrviMathFuncs, remainders_take_the_sign_of_the_dividend)
{
    ExpectEvals({
        {"求余数(-7,2)", "-1"},
        {"求余数(7,-2)", "1"},
        {"余数(7.9,2.9)", "1"},
        {"求余数(-9223372036854775808,-1)", "0"},
    });
    EXPECT_TRUE(Eval(QStringLiteral("求余数(7,0)")).contains(QStringLiteral("Division by zero")));
    EXPECT_TRUE(Eval(QStringLiteral("求余数(1E300,7)")).contains(QStringLiteral("Integer overflow")));
}

TEST(TOrviTextFuncs, catalogues_leave_rmb_and_the_short_remainder_out)
{
    QStringList text;
    QStringList math;
    const auto into = [](QStringList &AList) {
        return [&AList](TOrviExpressionCatalog *, const QString &ASyntax, const QString &, const QString &) {
            AList.append(ASyntax);
        };
    };

    TOrviTextFuncs::LoadFunDefine(nullptr, into(text));
    TOrviMathFuncs::LoadFunDefine(nullptr, into(math));

    EXPECT_EQ(text.size(), 16);
    EXPECT_EQ(text.filter(QStringLiteral("RMB")).size(), 0);
    EXPECT_EQ(text[7], QStringLiteral("文本替换2(<文本>,<旧子串>,<新子串>, <忽略大小写>, <全部替换>)"));
    EXPECT_EQ(math, QStringList({"求余数(<被除数>, <除数>)"}));
}
