#include "GxFormulaTestHost.h"

#include "GxFormulaCompiler.h"
#include "GxFormulaFunction.h"
#include "GxFormulaName.h"
#include "GxStdFunctionList.h"

#include "FormatSettings.h"

using formulatest::Dump;
using formulatest::ExpectCompiles;
using formulatest::TFormulaCase;
using formulatest::TTestHost;

namespace {

// Each text raises a compile error with the expected message.
void ExpectCompileErrors(std::span<const TFormulaCase> ACases)
{
    for (const TFormulaCase &c : ACases) {
        const QString text = QString::fromUtf16(c.Text);
        SCOPED_TRACE(text.toStdString());
        TTestHost host;
        try {
            host.Compile(text);
            ADD_FAILURE() << "no error";
        } catch (const EGxError &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf16(c.Expected));
        }
    }
}

} // namespace

TEST(TGxFormulaCompiler, compiles_to_reverse_polish_order)
{
    const TFormulaCase cases[] = {
        {u"=SUM(A1,2)*-B1", u"A1 2 , () SUM/2 B1 u- *"},
        {u"=1+2", u"1 2 +"},
        {u"1+2", u"1 2 +"},
        {u"==1", u"1 ="},
        {u"-2^2", u"2 2 ^ u-"},
        {u"2^3^2", u"2 3 ^ 2 ^"},
        {u"2^3%", u"2 3 ^ %"},
        {u"-1+2", u"1 u- 2 +"},
        {u"1+2&3", u"1 2 + 3 &"},
        {u"1<2=TRUE", u"1 2 < TRUE ="},
        {u"1<=2 and 3<>4 or 5>=6", u"1 2 <= 3 4 <> and 5 6 >= or"},
        {u"1 并且 2 或者 3", u"1 2 and 3 or"},
        {u"ABS(-1)", u"1 u- () ABS"},
        {u"PI()", u"() PI"},
        {u"IF(A1,,2)", u"A1 null , 2 , () IF/3"},
        {u"1,2", u"1 2 ,"},
        {u"(1,2)", u"1 2 , ()"},
        {u"SUM(1,2", u"1 2 , () SUM/2"},
        {u"SUM(ABS(1", u"1 () ABS () SUM/1"},
        {u"\"a\"\"b\"&'c''d'", u"\"a\"b\" \"c'd\" &"},
        {u"''", u"null"},
        {u"#n/a", u"#7:"},
        {u"#DIV/0!+#PARAM!", u"#2: #8: +"},
        {u"1.5e2+.5", u"150 5 . +"},
        {u"1.", u"1"},
    };
    TTestHost host;
    ExpectCompiles(host, cases);
}

TEST(TGxFormulaCompiler, reads_cell_and_area_references)
{
    const TFormulaCase cases[] = {
        {u"IV1", u"IV1"},
        {u"IZ1", u"IZ1"},
        {u"JA1", u"#5:JA1"},
        {u"AAA1", u"#5:AAA1"},
        {u"a1", u"A1"},
        {u"$A1+A$1+$A$1", u"A1$1 A1$2 + A1$3 +"},
        {u"A1:B2", u"area(0,0:1,1)"},
        {u"B2:A1", u"area(1,1:0,0)"},
        {u"A:B", u"area(0,-1:1,-1)"},
        {u"$1:$3", u"area(-1,0:-1,2)"},
        {u"A1:B", u"#5:A1:B"},
        {u"A1:B2:C3", u"#5:A1:B2:C3"},
        {u"AAAAAAAAAAAAAAAAAAAA1:B2", u"#5:AAAAAAAAAAAAAAAAAAAA1:B2"},
        {u"A99999999999:B2", u"#5:A99999999999:B2"},
        {u"1:3", u"1 #5::3"},
        {u"A0:B0", u"#5:A0:B0"},
        {u"Sheet1!B2", u"0!B2"},
        {u"'2020'!B2", u"1!B2"},
        {u"'2020'!a1:b2", u"1!area(0,0:1,1)"},
        {u"Sheet1!X", u"#5:X"},
        {u"\nA1", u"A1"},
        {u"\n12", u"#5:12"},
        {u"A1\t", u"A1"},
        {u"A5000", u"nil"},
    };
    TTestHost host;
    ExpectCompiles(host, cases);
}

TEST(TGxFormulaCompiler, words_that_are_no_reference_become_names_or_name_errors)
{
    TTestHost host;
    host.Engine.Names().Add(QStringLiteral("a"), 0, true);
    host.Engine.Names().Add(QStringLiteral("bb"), 0, true);
    host.Engine.Names().Add(QStringLiteral("obj"), 0, true);
    host.Engine.Names().Add(QStringLiteral("obj.prop"), 0, true);
    const TFormulaCase cases[] = {
        {u"a and -bb", u"var:0 var:1 u- and"},
        {u"-bb", u"var:1 u-"},
        {u"foo", u"#5:foo"},
        {u"1\n+2", u"1 #5: 2 +"},
        {u"SUM (1)", u"#5:SUM 1 ()"},
        {u"obj.prop", u"var:3"},
        {u"obj.m()", u"var:2 () method:0/1"},
        {u"obj.m(1,2)", u"var:2 1 2 , () method:0/3"},
        {u"obj.x", u"var:2 id:x ."},
        {u"OBJ.Prop", u"var:3"},
        {u"obj.Xy", u"var:2 id:Xy ."},
        {u"]", u"#5:]"},
    };
    ExpectCompiles(host, cases);
}

TEST(TGxFormulaCompiler, without_a_cell_event_references_are_names)
{
    TGxGridCalcExpress engine;
    TGxTokenQueue queue;

    engine.Compile(QStringLiteral("A1"), queue, 0, true);
    const QString unknown = Dump(engine, queue);
    engine.Names().Add(QStringLiteral("A1"), 7, true);
    engine.Compile(QStringLiteral("A1"), queue, 0, true);

    EXPECT_EQ(unknown, QStringLiteral("#5:A1"));
    EXPECT_EQ(Dump(engine, queue), QStringLiteral("var:0"));
}

TEST(TGxFormulaCompiler, reports_compile_errors_when_raising)
{
    const TFormulaCase cases[] = {
        {u")", u"括号不匹配"},
        {u"1+2)", u"括号不匹配"},
        {u"-A1:B2", u"在位置[-A1:B2]处有错误，单目运算符之后必须直接跟操作数"},
        {u"-*2", u"在位置[-*2]处有错误，单目运算符之后必须直接跟操作数"},
        {u"\"abc", u"string error"},
        {u"'abc", u"string error"},
        {u"[book", u"ref error"},
        {u"Nope!A1", u"公式中存在一个或多个无效的引用"},
        {u"ABS(1,2)", u"方法[ABS]参数太多了"},
        {u"ROUND(1)", u"方法[ROUND]参数太少了"},
        {u"SUM()", u"方法[SUM]参数太少了"},
    };
    ExpectCompileErrors(cases);
}

TEST(TGxFormulaCompiler, skips_compile_errors_when_not_raising)
{
    const TFormulaCase cases[] = {
        {u")", u""},
        {u"Nope!B2", u"B2"},
        {u"\"abc", u""},
        {u"ABS(1,2)", u"1 2 , () ABS"},
    };
    for (const TFormulaCase &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Text).toStdString());
        TTestHost host;
        EXPECT_EQ(Dump(host.Engine, host.Compile(QString::fromUtf16(c.Text), 0, false)), QString::fromUtf16(c.Expected));
    }
}

TEST(TGxFormulaCompiler, an_unknown_error_literal_ends_the_compilation_there)
{
    TTestHost host;

    const TGxTokenQueue queue = host.Compile(QStringLiteral("1+#foo+2"));

    EXPECT_EQ(Dump(host.Engine, queue), QStringLiteral("1 +"));
}

TEST(TGxFormulaCompiler, a_number_that_does_not_convert_raises_even_when_not_raising)
{
    TTestHost host;

    EXPECT_THROW(host.Compile(QStringLiteral("1e+"), 0, false), EGxError);
}

TEST(TGxFormulaCompiler, deep_nesting_is_an_error_not_a_crash)
{
    const QString cases[] = {
        QString(5000, u'(') + u'1',
        QStringLiteral("SUM(").repeated(5000) + u'1',
        QString(100000, u'-') + u'1',
    };
    for (const QString &text : cases) {
        TTestHost host;
        try {
            host.Compile(text, 0, false);
            ADD_FAILURE() << "no error";
        } catch (const EGxError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("公式嵌套层数太多"));
        }
    }
}

TEST(TGxFormulaCompiler, moderate_nesting_compiles)
{
    TTestHost host;
    const QString text = QString(200, u'(') + u'1' + QString(200, u')');

    const TGxTokenQueue queue = host.Compile(text);

    EXPECT_EQ(host.Engine.BuildFormula(queue), text);
}

TEST(TGxFormulaCompiler, the_decimal_separator_is_always_a_full_stop)
{
    const plat::FormatSettings saved = plat::FormatSettings::Current();
    plat::FormatSettings comma = saved;
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    plat::FormatSettings::Set(comma);
    TTestHost host;

    const QString sum = Dump(host.Engine, host.Compile(QStringLiteral("SUM(1,2)")));
    const QString rendered = host.Render(QStringLiteral("1.25+SUM(1,2)"));
    plat::FormatSettings::Set(saved);

    EXPECT_EQ(sum, QStringLiteral("1 2 , () SUM/2"));
    EXPECT_EQ(rendered, QStringLiteral("1.25+SUM(1,2)"));
}

TEST(TGxFormulaCompiler, user_functions_are_found_before_built_ins)
{
    TTestHost host;
    TGxUserFunctionList user;
    user.AddFunction(QStringLiteral("F"), QStringLiteral("Number"), 0, -1, QStringLiteral("Number"));
    user.AddFunction(QStringLiteral("Sum"), QStringLiteral("Number"), 1, 1, QStringLiteral("Number"));
    host.Engine.SetUserFunctions(&user);

    TGxTokenQueue queue = host.Compile(QStringLiteral("SUM(F(1,))"));
    std::int32_t number = -1;
    queue.First();
    while (queue.CurType() != ttFunc)
        queue.Next();
    queue.PeekInteger(number);

    EXPECT_EQ(Dump(host.Engine, queue), QStringLiteral("1 null , () F/2 () Sum"));
    EXPECT_EQ(number, 1);
    EXPECT_EQ(host.Engine.BuildFormula(queue), QStringLiteral("Sum(F(1,))"));
}

TEST(TGxFormulaCompiler, two_letter_cells_reach_column_iz)
{
    TTestHost host;
    std::vector<TGxObject *> refs;

    host.Engine.GetRefList(host.Compile(QStringLiteral("IV1+IZ1+$B$2")), refs);

    EXPECT_EQ(refs, (std::vector<TGxObject *>{host.Cell(0, 255, 0), host.Cell(0, 259, 0), host.Cell(0, 1, 1)}));
}
