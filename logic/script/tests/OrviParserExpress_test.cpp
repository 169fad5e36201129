#include "OrviParserExpress.h"

#include "OrviScriptObject.h"
#include "ScriptEval.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

using scripttest::RaisedText;
using scripttest::ValueText;

// A column of a detail table: texts, with numbers where they parse.
class TTestColumn : public TOrviScriptArray
{
public:
    explicit TTestColumn(QStringList AItems) : FItems(std::move(AItems)) {}

    std::int32_t GetCount() const override { return std::int32_t(FItems.size()); }
    QString GetItemStr(std::int32_t AIndex) override { return FItems[AIndex]; }
    TGxFormulaValue GetItemValue(std::int32_t AIndex) override
    {
        bool isNumber = false;
        const double number = FItems[AIndex].toDouble(&isNumber);
        return isNumber ? NumberValue(fvNumber, number) : TextValue(FItems[AIndex]);
    }

private:
    QStringList FItems;
};

// An engine with the detail columns bound by name.
class TOrviParserExpressTest : public ::testing::Test
{
protected:
    void Bind(const QString &AName, const QStringList &AItems)
    {
        FColumns.push_back(std::make_unique<TTestColumn>(AItems));
        Engine.AddObject(AName, FColumns.back().get());
    }

    QString Eval(const QString &AExpression)
    {
        QString text;
        const QString failure = RaisedText([&] { text = ValueText(Engine.CalcExpression(AExpression)); });
        return failure == u"<no exception>" ? text : u'!' + failure;
    }

    TOrviScriptEngine Engine;

private:
    std::vector<std::unique_ptr<TTestColumn>> FColumns;
};

} // namespace

TEST_F(TOrviParserExpressTest, evaluate_takes_name_and_value_pairs)
{
    EXPECT_EQ(Eval(QStringLiteral(R"(求值("a+b","a",1,"b",2))")), QStringLiteral("3"));
    EXPECT_EQ(Eval(QStringLiteral(R"(求值("a+b","a",1,"b",2,"c"))")), QStringLiteral("3"));
    EXPECT_TRUE(Eval(QStringLiteral(R"(求值("x",1,2))")).endsWith(QStringLiteral("计算出错，原因:#VALUE!")));
    EXPECT_TRUE(Eval(QStringLiteral(R"~(求值("字符串长度(x)","x","ab"))~")).startsWith(u'!'));
    EXPECT_EQ(Eval(QStringLiteral(R"~(求值2("字符串长度(x)","x","ab"))~")), QStringLiteral("2"));
}

TEST_F(TOrviParserExpressTest, evaluate2_reads_variables_from_columns)
{
    Bind(QStringLiteral("名"), {"a", "b"});
    Bind(QStringLiteral("值"), {"1", "2"});
    Bind(QStringLiteral("对象"), {"a", "b"});
    Bind(QStringLiteral("属性"), {"a", "a"});
    Bind(QStringLiteral("组"), {"G1", "g2", "G1"});
    Bind(QStringLiteral("组名"), {"a", "a", "b"});
    Bind(QStringLiteral("组值"), {"10", "20", "30"});

    EXPECT_EQ(Eval(QStringLiteral(R"(求值2("a+b",1,名,值))")), QStringLiteral("3"));
    EXPECT_EQ(Eval(QStringLiteral(R"(求值2("a.a+b.a",2,对象,属性,值))")), QStringLiteral("3"));
    EXPECT_EQ(Eval(QStringLiteral(R"(求值2("a+b","g1",组,组名,组值))")), QStringLiteral("40"));
    EXPECT_EQ(Eval(QStringLiteral(R"(求值2("a*b",名,值))")), QStringLiteral("2"));
    EXPECT_EQ(Eval(QStringLiteral(R"(求值2("a+c",名,值,"c",5))")), QStringLiteral("6"));
}

TEST_F(TOrviParserExpressTest, evaluate2_keeps_the_first_row_of_a_name_met_twice)
{
    Bind(QStringLiteral("名"), {"a", "a", "b"});
    Bind(QStringLiteral("值"), {"1", "7", "2"});

    EXPECT_EQ(Eval(QStringLiteral(R"(求值2("a+b",名,值))")), QStringLiteral("3"));
}

TEST_F(TOrviParserExpressTest, malformed_groups_raise_the_param_error)
{
    Bind(QStringLiteral("名"), {"a"});
    Bind(QStringLiteral("值"), {"1"});

    const QString cases[] = {
        QStringLiteral(R"(求值2("a",0,名,值))"),
        QStringLiteral(R"(求值2("a",2,名,值))"),
        QStringLiteral(R"(求值2("a",1,名,"x"))"),
        QStringLiteral(R"(求值2("a",TRUE,名,值))"),
        QStringLiteral(R"(求值2("a","g",名,值))"),
    };
    for (const QString &expression : cases) {
        SCOPED_TRACE(expression.toStdString());
        EXPECT_TRUE(Eval(expression).contains(QStringLiteral("#PARAM!")));
    }
    EXPECT_EQ(Eval(QStringLiteral(R"(求值2("  ",0,名,值))")), QStringLiteral("<null>"));
}

TEST_F(TOrviParserExpressTest, an_evaluate2_error_names_the_variables)
{
    Bind(QStringLiteral("对象"), {"a"});
    Bind(QStringLiteral("属性"), {"x"});
    Bind(QStringLiteral("值"), {"1"});

    const QString missing = Eval(QStringLiteral(R"(求值2("a+b+c","a",1,"b",2))"));
    const QString nested = Eval(QStringLiteral(R"(求值2("a.y",2,对象,属性,值))"));

    EXPECT_TRUE(missing.contains(QStringLiteral("公式【a+b+c】计算错误（变量定义：a=1,b=2）"))) << missing.toStdString();
    EXPECT_TRUE(nested.contains(QStringLiteral("公式【a.y】计算错误（变量定义：a.x=1）"))) << nested.toStdString();
}

namespace {

// 求值2 that calls itself ALevels deep: each level evaluates the same text
// with v one character shorter, and the last one evaluates "1".
QString NestedEvaluate2(int ALevels)
{
    QString quoted = QStringLiteral(R"~(求值2(IF(LEN(v)>1,e,"1"),"e",e,"v",MID(v,2,999)))~");
    quoted.replace(u'"', QStringLiteral("\"\""));
    return QStringLiteral(R"~(求值2("%1","e","%1","v","%2"))~").arg(quoted, QString(ALevels - 1, u'x'));
}

} // namespace

TEST_F(TOrviParserExpressTest, evaluate2_nests_sixty_levels_deep)
{
    EXPECT_EQ(Eval(NestedEvaluate2(60)), QStringLiteral("1"));
}

TEST_F(TOrviParserExpressTest, evaluate2_past_sixty_four_levels_raises_the_nesting_error)
{
    const QString self = QStringLiteral(R"~(求值2("求值2(v,""v"",v)","v","求值2(v,""v"",v)"))~");

    const QString endless = Eval(self);
    const QString deep = Eval(NestedEvaluate2(65));

    // The message names the text as the caller wrote it.
    EXPECT_TRUE(endless.endsWith(QStringLiteral(R"(公式【求值2(v,"v",v)】计算错误（求值嵌套超过64层）)")))
        << endless.toStdString();
    EXPECT_TRUE(deep.contains(QStringLiteral("】计算错误（求值嵌套超过64层）"))) << deep.toStdString();
    // The count starts again after the error.
    EXPECT_EQ(Eval(NestedEvaluate2(64)), QStringLiteral("1"));
}

// VAL and 求值 (which is VAL) count with 求值2: a text that evaluates itself
// through them ends at the one limit with the nesting reason.
TEST_F(TOrviParserExpressTest, val_and_evaluate_share_the_nesting_limit_of_evaluate2)
{
    const QString endless = Eval(QStringLiteral(R"~(VAL("VAL(v,""v"",v)","v","VAL(v,""v"",v)"))~"));
    const QString mixed = Eval(QStringLiteral(R"~(求值2("求值(v,""v"",v)","v","VAL(v,""v"",v)"))~"));

    EXPECT_TRUE(endless.endsWith(QStringLiteral("原因:求值嵌套超过64层"))) << endless.toStdString();
    EXPECT_TRUE(mixed.contains(QStringLiteral("求值嵌套超过64层"))) << mixed.toStdString();
}
