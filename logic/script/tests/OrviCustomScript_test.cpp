/*
 * Runs template scripts through the fixture's container and formula engine and checks what crosses
 * between the two. Load gives the container a script, Eval calls its functions from a formula
 * expression, and a failure comes back as text instead of an exception. The first tests cover
 * registration, storage and lifetime, the next ones the conversion of arguments and results. The
 * later fixtures build on one script function that evals its argument, so that a test can try any
 * JavaScript expression, and on that base check the built-in functions, the dialogs and the limits
 * on time, memory and stack.
 */
#include "OrviCustomScript.h"

#include "JsonNode.h"
#include "ScriptFuncs.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using scripttest::RaisedText;
using scripttest::TScriptFuncTest;

// The names and catalogue entries of a container's functions.
QStringList CatalogueOf(const TOrviCustomScript &AScript)
{
    // The catalogue pointer may be null here because the callback ignores it and collects the
    // three texts itself, joined by "|".
    QStringList entries;
    AScript.LoadFunDefine(nullptr, [&](TOrviExpressionCatalog *, const QString &ASyntax, const QString &AUsage,
                                       const QString &AExample) { entries << ASyntax + "|" + AUsage + "|" + AExample; });
    return entries;
}

} // namespace

TEST_F(TScriptFuncTest, top_level_functions_register_in_script_order_without_the_private_ones)
{
    Load("function f(a){return a*2} function _g(){}\n"
         "function 折扣(金额, 折率) { return 金额 * 折率; }");

    EXPECT_EQ(Script.Count(), 2);
    // Script functions carry no usage or example text, hence the two bare separators at the end.
    EXPECT_EQ(CatalogueOf(Script), (QStringList{"f(<a>)||", "折扣(<金额>,<折率>)||"}));
    EXPECT_EQ(Eval("f(2)"), "4");
    EXPECT_EQ(Eval("折扣(100, 0.9)"), "90");
    // The underscore keeps _g from being registered, so the formula engine can't call it; Eval
    // marks the failure with a leading "!".
    EXPECT_TRUE(Eval("_g()").startsWith('!'));
}

TEST_F(TScriptFuncTest, a_call_with_another_argument_count_is_refused_before_the_script_runs)
{
    Load("var calls = 0; function f(a){ calls++; return a*2 } function callCount(){ return calls }");

    EXPECT_TRUE(Eval("f(1,2)").startsWith('!'));
    EXPECT_TRUE(Eval("f()").startsWith('!'));

    // The counter is raised in the first statement of f, so 0 shows that neither refused call
    // entered the script.
    EXPECT_EQ(Eval("callCount()"), "0");
}

TEST_F(TScriptFuncTest, only_names_the_script_defines_as_functions_of_that_arity_register)
{
    // None of the names but twice qualifies: h and g are variables holding functions, k is
    // overwritten with 5 before the script ends, and the others occur only inside a string, a
    // comment and a regular expression. Of the two declarations of twice the later one wins, as in
    // JavaScript, so its arity is 2.
    Load("var h = function() { return 1 }; var g = function h(x) { return 2 };\n"
         "function k(a) {} k = 5;\n"
         "function twice(a) { return 1 } function twice(a, b) { return a + b }\n"
         "var s = \"function fake(a) {}\"; /* function hidden(a) {} */ var r = /function rx(a) {}/;");

    QStringList names;
    for (const auto &func : Script.Funcs())
        names << func->FuncName() + "/" + QString::number(func->ParamNames().size());
    EXPECT_EQ(names, QStringList{"twice/2"});
    EXPECT_EQ(Eval("twice(1, 2)"), "3");
}

TEST_F(TScriptFuncTest, the_json_form_keeps_one_script_and_reads_the_first)
{
    Load("function f(a){return a}");

    // The writer escapes the slash, so the type reads text\/javascript in the stored form.
    EXPECT_EQ(Script.SaveToJson()->AsJson(), R"([{"type":"text\/javascript","script":"function f(a){return a}"}])");

    Script.ReadFromJson(plat::TJsonNode::Parse(
        R"({"scriptList":[{"type":"text/javascript","script":"function a(){return 1}"},{"script":"function b(){}"}]})"));
    EXPECT_EQ(CatalogueOf(Script), QStringList{"a()||"});

    // An object without scriptList drops the functions but leaves the script text as it was, so
    // the text alone doesn't tell whether functions are loaded.
    Script.ReadFromJson(plat::TJsonNode::Parse(R"({"other":1})"));
    EXPECT_EQ(Script.Count(), 0);
    EXPECT_EQ(Script.Script(), "function a(){return 1}");
}

TEST_F(TScriptFuncTest, the_stored_list_initialises_from_its_first_script_and_an_empty_one_drops_the_functions)
{
    // ReadFromList takes the bare array, where ReadFromJson above was given an object with the
    // array under scriptList.
    Script.ReadFromList(plat::TJsonNode::Parse(
        R"([{"type":"text/javascript","script":"function a(){return 1}"},{"script":"function b(){}"}])"));
    EXPECT_EQ(CatalogueOf(Script), QStringList{"a()||"});

    for (const char *list : {"[]", "null"}) {
        SCOPED_TRACE(list);
        Script.ReadFromList(plat::TJsonNode::Parse(list));
        EXPECT_EQ(Script.Count(), 0);
        // Loads a function again so that the next round, and the empty pointer after the loop,
        // have something to drop; otherwise a count of 0 would prove nothing.
        Script.ReadFromList(plat::TJsonNode::Parse(R"([{"script":"function a(){return 1}"}])"));
    }
    Script.ReadFromList(plat::JsonPtr());
    EXPECT_EQ(Script.Count(), 0);
}

TEST_F(TScriptFuncTest, an_invalid_script_raises_the_syntax_error_and_keeps_the_previous_text_without_functions)
{
    Load("function f(a){return a*2}");

    const QString failure = RaisedText([&] { Script.InitScript("function g(a){return a*"); });

    EXPECT_TRUE(failure.startsWith("SyntaxError: ")) << failure.toStdString();
    // After a failed start the text and the functions no longer match: the old text remains, but
    // its functions are gone.
    EXPECT_EQ(Script.Script(), "function f(a){return a*2}");
    EXPECT_EQ(Script.Count(), 0);
}

TEST_F(TScriptFuncTest, top_level_statements_run_once_and_a_failing_one_fails_the_script)
{
    // A second run in the same global scope would find runs already a number and make it 2.
    // Calling count twice also shows that a call doesn't repeat the top-level statements.
    Load("var runs = (typeof runs == 'number' ? runs : 0) + 1; function count() { return runs }");
    EXPECT_EQ(Eval("count()"), "1");
    EXPECT_EQ(Eval("count()"), "1");

    // f is already defined when the throw is reached, yet it isn't registered: the script counts
    // as a whole.
    EXPECT_EQ(RaisedText([&] { Script.InitScript("function f(){} throw new Error('top')"); }), "Error: top");
    EXPECT_EQ(Script.Count(), 0);
}

TEST_F(TScriptFuncTest, functions_of_a_reinitialised_or_freed_container_raise_and_run_nothing)
{
    Load("function f(a){return a}");
    // Declared outside the block so that it outlives the container and still holds g when g is
    // called below.
    TOrviScriptEngine other;
    {
        TOrviCustomScript shortLived("function g(){return 1}");
        shortLived.LoadFuncs(other.UserFunctions());
        EXPECT_EQ(scripttest::EvalIn(other, "g()"), "1");
    }

    // Called directly and without registering the functions again, so the engine still holds the f
    // of the first script. That f must raise rather than run the new code.
    Script.InitScript("function f(a){return a+1}");

    EXPECT_TRUE(Eval("f(1)").contains("脚本函数[f]已失效，请重新加载脚本"));
    EXPECT_TRUE(scripttest::EvalIn(other, "g()").contains("脚本函数[g]已失效，请重新加载脚本"));
}

TEST_F(TScriptFuncTest, a_call_from_another_thread_raises_and_leaves_the_heap_alone)
{
    Load("var n = 0; function f(a){ n++; return n }");
    QString failure;

    // Joined at once, so failure is written before it is read. The call goes straight to the
    // function object, and the exception is caught inside the thread, where an escaping one would
    // end the process.
    std::thread([&] { failure = RaisedText([&] { Script.Funcs().front()->Call({}); }); }).join();

    EXPECT_EQ(failure, "脚本只能在加载它的线程中运行");
    // The counter reaches 1 only now, so the refused call did not run the body, and the script
    // still works on its own thread.
    EXPECT_EQ(Eval("f(0)"), "1");
}

TEST_F(TScriptFuncTest, arguments_arrive_as_script_values)
{
    // Fixes the clock, because one case below compares the current date digit by digit.
    scripttest::PinClock();
    TOrviScriptEngine engine;
    scripttest::TTextColumn column;
    column.Items = {NumberValue(fvNumber, 1), TextValue("a"), BooleanValue(true), TGxFormulaValue()};
    engine.AddObject("列", &column);
    // null is tested first because typeof null is "object" in JavaScript.
    Script.InitScript("function kind(x){ return x === null ? 'null' : typeof x + ':' + x }\n"
                      "function column(x){ return Array.isArray(x) + ':' + JSON.stringify(x) }");
    Script.LoadFuncs(engine.UserFunctions());

    // A date arrives as a plain serial number, not as a Date: the fraction .5515625 is 47655 of
    // 86400 seconds, or 13:14:15. A column arrives as a real array, with its empty value as null.
    const scripttest::TEvalCase cases[] = {
        {"kind(当前日期)", "number:45418.5515625"},
        {"kind(2.5)", "number:2.5"},
        {"kind(\"x\")", "string:x"},
        {"kind(1>0)", "boolean:true"},
        {"kind(常量.空)", "null"},
        {"column(列)", "true:[1,\"a\",true,null]"},
    };
    for (const scripttest::TEvalCase &c : cases) {
        SCOPED_TRACE(c.Expression);
        EXPECT_EQ(scripttest::EvalIn(engine, QString::fromUtf8(c.Expression)), QString::fromUtf8(c.Expected));
    }
}

TEST_F(TScriptFuncTest, results_come_back_as_engine_values)
{
    // eval lets each case supply its own result expression, so one loaded script serves the whole
    // table.
    Load("function r(s){ return eval(s) }");
    struct TCase
    {
        const char *Script;
        TGxFormulaValueType Kind;
        const char *Text;
    };
    // A Date gives a date-time even at midnight, never a plain date, and undefined becomes null
    // just like null itself.
    const TCase cases[] = {
        {"new Date(2020,0,1)", fvDateTime, "2020-01-01 00:00:00.000"},
        {"new Date(2020,0,1,8,5,3)", fvDateTime, "2020-01-01 08:05:03.000"},
        {"null", fvNull, "<null>"},
        {"undefined", fvNull, "<null>"},
        {"true", fvBoolean, "TRUE"},
        {"2.5", fvNumber, "2.5"},
        {"'x'", fvString, "x"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Script);
        // The source is placed between double quotes unchanged, so the cases must use single
        // quotes for their own texts.
        const TGxFormulaValue value = Engine.CalcExpression(QStringLiteral("r(\"%1\")").arg(c.Script));
        EXPECT_EQ(value.ValueType, c.Kind);
        EXPECT_EQ(scripttest::ValueText(value), c.Text);
    }
    // The serial counts days, so midnight gives a whole number; local midnight must not shift by a
    // time zone offset.
    EXPECT_EQ(double(Engine.CalcExpression("r(\"new Date(2020,0,1)\")").VNumber), 43831.0);
}

TEST_F(TScriptFuncTest, a_result_the_engine_has_no_kind_for_is_the_unknown_type_error)
{
    Load("function r(s){ return eval(s) }");

    // Arrays are refused as results although columns are accepted as arguments, and a boxed number
    // is refused because it is an object.
    for (const char *script : {"({})", "[1]", "(function(){})", "Symbol('s')", "new Number(1)"}) {
        SCOPED_TRACE(script);
        const QString failure = Eval(QStringLiteral("r(\"%1\")").arg(script));
        EXPECT_TRUE(failure.contains("计算出错，原因:未知数据类型")) << failure.toStdString();
    }
}

TEST_F(TScriptFuncTest, an_engine_object_is_read_when_the_script_reads_it_and_null_once_freed)
{
    auto order = std::make_unique<scripttest::TOrderObject>();
    Engine.AddObject("订单", order.get());
    // keep stores the wrapper in a global, so later calls use it after the call that received it
    // has ended.
    Load("var kept; function keep(o){ kept = o; return o.数量 } function read(){ return kept.数量 }\n"
         "function describe(o){ return o.名称 + '/' + (o + 1) + '/' + String(o) + '/' + o.toString() }");

    EXPECT_EQ(Eval("keep(订单)"), "3");
    order->Quantity = NumberValue(fvNumber, 7);
    EXPECT_EQ(Eval("read()"), "7");
    // Adding to the object uses its default value, the text "是", so 1 is appended and not summed.
    // String and toString don't consult the default value.
    EXPECT_EQ(Eval("describe(订单)"), "订单一/是1/[object Object]/[object Object]");

    // Taken out of the engine before it is freed, so the engine isn't left with a pointer to a
    // dead object. The script's own reference stays in kept, and reading it must give null.
    Engine.RemoveObject("订单");
    order.reset();

    EXPECT_EQ(Eval("read()"), "<null>");
}

TEST_F(TScriptFuncTest, an_object_that_tells_nothing_of_its_end_is_null_after_the_call)
{
    scripttest::TPlainOrderObject order;
    Engine.AddObject("订单", &order);
    Load("var kept; function keep(o){ kept = o; return o.数量 } function read(){ return kept.数量 }");

    EXPECT_EQ(Eval("keep(订单)"), "5");

    // The object is still alive here. Since it can't announce its end, the wrapper is cut off as
    // soon as the call that received it returns.
    EXPECT_EQ(Eval("read()"), "<null>");
}

TEST_F(TScriptFuncTest, an_engine_object_refuses_changes_and_reports_unknown_properties)
{
    scripttest::TOrderObject order;
    Engine.AddObject("订单", &order);
    // probe returns the message of what it catches, which shows that refusals by the engine reach
    // the script as ordinary exceptions it can handle.
    Load("function probe(o, s){ try { eval(s); return 'no error' } catch (e) { return e.message } }\n"
         "function quantity(o){ return o.数量 }");

    EXPECT_EQ(Eval("probe(订单, \"o.数量 = 5\")"), "对象属性[数量]只读，不能修改");
    EXPECT_EQ(Eval("probe(订单, \"delete o.数量\")"), "对象属性[数量]只读，不能删除");
    // An unknown property raises instead of reading as undefined, so a misspelt name in a script
    // is noticed.
    EXPECT_EQ(Eval("probe(订单, \"o.单价\")"), "属性[单价]未找到!");
    EXPECT_EQ(Eval("quantity(订单)"), "3");
    // fail is defined nowhere: were any key listed, calling it would throw and its message would
    // replace "no error". So listing the keys must work and give none.
    EXPECT_EQ(Eval("probe(订单, \"Object.keys(o).length == 0 || fail()\")"), "no error");
}

TEST_F(TScriptFuncTest, a_function_named_like_a_library_function_leaves_the_library_function_in_place)
{
    Load("function 字符串长度(s){ return -1 } function mine(s){ return 字符串长度(s) }");

    // A formula resolves the name to the library function, while code inside the script calls the
    // script's own function. The same name therefore gives 3 here and -1 below.
    EXPECT_EQ(Eval("字符串长度(\"abc\")"), "3");
    EXPECT_EQ(Eval("mine(\"abc\")"), "-1");
}

namespace {

// Evaluates JavaScript expressions inside a script function, as a template's
// function would.
class TScriptGlobalsTest : public TScriptFuncTest
{
protected:
    void SetUp() override { Load("function js(s){ return eval(s) }"); }

    QString Js(const char *ASource)
    {
        // Double quotes in the source are escaped, because the source travels as a text literal
        // inside a formula expression.
        return Eval(QStringLiteral("js(\"%1\")").arg(QString::fromUtf8(ASource).replace('"', "\\\"")));
    }

    // The failure of a runaway script, after which the container still works.
    QString Runaway(const char *ASource)
    {
        const QString failure = Js(ASource);
        // Evaluated after the failure to show that the container survived it and still gives
        // results.
        EXPECT_EQ(Js("6*7"), "42");
        return failure;
    }

    void ExpectJs(std::initializer_list<scripttest::TEvalCase> ACases)
    {
        for (const scripttest::TEvalCase &c : ACases) {
            SCOPED_TRACE(c.Expression);
            EXPECT_EQ(Js(c.Expression).toStdString(), c.Expected);
        }
    }

    scripttest::TQueuedDialogs Dialogs;
};

} // namespace

TEST_F(TScriptGlobalsTest, the_number_functions_follow_the_dialect)
{
    // Several results differ from standard JavaScript: isNaN(true) is true, parseFloat reads
    // booleans and null as numbers, and "12px" is no number at all rather than 12. What can't be
    // converted becomes null, as does 1e300, which is too large for parseInt. A Date counts as its
    // serial, so noon is 43831 + 12/24 = 43831.5.
    ExpectJs({
        {"isFinite(1/0)", "FALSE"},
        {"isFinite(1)", "TRUE"},
        {"isFinite('x')", "FALSE"},
        {"isNaN('abc')", "TRUE"},
        {"isNaN('12.5')", "FALSE"},
        {"isNaN(null)", "FALSE"},
        {"isNaN(3)", "FALSE"},
        {"isNaN(0/0)", "TRUE"},
        {"isNaN(undefined)", "TRUE"},
        {"isNaN(true)", "TRUE"},
        {"parseFloat(true)", "1"},
        {"parseFloat(false)", "0"},
        {"parseFloat(null)", "0"},
        {"parseFloat(' 3.5 ')", "3.5"},
        {"parseFloat('12px')", "<null>"},
        {"parseFloat(new Date(2020,0,1,12))", "43831.5"},
        {"parseInt('3.9')", "3"},
        {"parseInt(-3.9)", "-3"},
        {"parseInt('x')", "<null>"},
        {"parseInt(1e300)", "<null>"},
        {"Number('7')", "7"},
        {"Number(true)", "1"},
        {"Number('seven')", "<null>"},
        {"Number.MAX_VALUE > 1e300", "TRUE"},
        {"typeof new Number(2)", "object"},
    });
}

TEST_F(TScriptGlobalsTest, string_writes_null_undefined_dates_and_objects_the_dialects_way)
{
    // Arrays are written like objects, not as "1,2", and dates lose their milliseconds. The last
    // rows check that the replacement is still usable as the standard String, with fromCharCode
    // and as a constructor.
    ExpectJs({
        {"String(null)", "null"},
        {"String(undefined)", "undefined"},
        {"String(new Date(2020,0,1,8,5,3))", "2020-01-01 08:05:03"},
        {"String({a: 1})", "[object Object]"},
        {"String([1, 2])", "[object Object]"},
        {"String(12.5) + String(true)", "12.5true"},
        {"String(Symbol('s'))", "Symbol(s)"},
        {"String()", ""},
        {"String.fromCharCode(65)", "A"},
        {"typeof String", "function"},
        {"new String('a') instanceof String", "TRUE"},
    });
}

TEST_F(TScriptGlobalsTest, engine_objects_convert_through_their_default_value)
{
    scripttest::TOrderObject order;
    order.Default = TextValue("12");
    Engine.AddObject("订单", &order);
    // The results are joined into one text so that null shows as the word; returned alone, null
    // and undefined would look the same to the formula.
    Load("function num(o){ return parseFloat(o) + ':' + isNaN(o) + ':' + Number(o) }");

    EXPECT_EQ(Eval("num(订单)"), "12:false:12");
    order.Default = TextValue("多");
    // A default value that is no number gives null from both conversions, not NaN.
    EXPECT_EQ(Eval("num(订单)"), "null:true:null");
}

TEST_F(TScriptGlobalsTest, the_dialogs_ask_the_installed_answerer)
{
    // Answers are handed out in order, and nullopt stands for a cancelled dialog. There are four,
    // one for each of the first four calls, so the last prompt finds none left and must give null
    // as well.
    Dialogs.Answers = {QString("ok"), std::nullopt, QString("typed"), std::nullopt};

    EXPECT_EQ(Js("confirm('sure?')"), "TRUE");
    EXPECT_EQ(Js("confirm('again?')"), "FALSE");
    EXPECT_EQ(Js("prompt('name', 'Ann')"), "typed");
    EXPECT_EQ(Js("prompt('name', null) === null"), "TRUE");
    EXPECT_EQ(Js("alert(new Date(2020,0,1))"), "<null>");
    EXPECT_EQ(Js("prompt('x') === null"), "TRUE");

    // A prompt is recorded with its default text after the bar; a null default and a missing one
    // both appear as empty. The alert shows that a date is written as String would write it.
    EXPECT_EQ(Dialogs.Questions, (QStringList{"confirm sure?", "confirm again?", "prompt name|Ann", "prompt name|",
                                              "alert 2020-01-01 00:00:00", "prompt x|"}));
}

TEST_F(TScriptGlobalsTest, nothing_outside_the_language_is_reachable)
{
    // typeof is used because it gives "undefined" for an unknown name instead of throwing. The
    // next two rows reach the global object and the Function constructor by indirect ways, so
    // hiding Duktape behind a local name would not be enough. ActiveXObject does exist, but it
    // throws with or without new, and a script can catch that and read the message.
    ExpectJs({
        {"[typeof require, typeof module, typeof print, typeof Duktape, typeof process, typeof XMLHttpRequest,"
         " typeof setTimeout].join()",
         "undefined,undefined,undefined,undefined,undefined,undefined,undefined"},
        {"Function('return this')().Duktape === undefined", "TRUE"},
        {"this.constructor.constructor('return typeof Duktape')()", "undefined"},
        {"JSON.stringify(Object.keys(window))", "[\"view\"]"},
        {"Object.keys(window.view).length", "0"},
        {"try { new ActiveXObject('WScript.Shell') } catch (e) { e.message }", "不支持ActiveXObject"},
    });
    EXPECT_TRUE(Js("ActiveXObject('Scripting.FileSystemObject')").contains("不支持ActiveXObject"));
    EXPECT_EQ(Js("1+1"), "2");
}

namespace {

// A container whose calls may run for 0.2 s.
class TScriptLimitsTest : public TScriptGlobalsTest
{
protected:
    void SetUp() override
    {
        // Set before the base class loads the script, so the limit is already in force during
        // loading.
        Script.SetTimeLimit(std::chrono::milliseconds(200));
        TScriptGlobalsTest::SetUp();
    }
};

} // namespace

TEST_F(TScriptLimitsTest, a_call_that_runs_too_long_ends_with_the_time_out_whatever_it_catches)
{
    // The first three sources are endless loops, two of which catch the error and carry on, so the
    // time-out must be raised again after each catch. The long join and the regular expression
    // spend their time in native code that runs no bytecode, where the native stack check has to
    // stop them. The last one makes the same text each time, which Duktape stores once, so time
    // runs out before memory does.
    for (const char *source : {"while(true){}", "try { while(true){} } catch (e) { while(true){} }",
                               "for (;;) { try { Array(4294967295).join() } catch (e) {} }",
                               "/(a+)+b/.test('aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa')",
                               "for(var a=[];;)a.push(new Array(1e5).join('x'))"}) {
        SCOPED_TRACE(source);
        EXPECT_TRUE(Runaway(source).endsWith("RangeError: execution timeout"));
    }
}

TEST_F(TScriptGlobalsTest, a_script_that_takes_too_much_memory_ends_with_the_memory_error)
{
    // The first source more than doubles a new text in each round, so memory fills step by step.
    // The other two ask for one huge block at once, which must fail with the same error.
    for (const char *source : {"for (var a = [], s = 'x'; ; s += s + a.length) a.push(s)", "new ArrayBuffer(1e8)",
                               "'x'.repeat(1e9)"}) {
        SCOPED_TRACE(source);
        EXPECT_TRUE(Runaway(source).endsWith("Error: alloc failed"));
    }
}

namespace {

// A container whose calls may run long enough for the stack to give out
// first, however slow the machine.
class TScriptStackTest : public TScriptGlobalsTest
{
protected:
    void SetUp() override
    {
        Script.SetTimeLimit(std::chrono::minutes(2));
        TScriptGlobalsTest::SetUp();
    }
};

} // namespace

TEST_F(TScriptStackTest, runaway_recursion_ends_with_a_stack_error)
{
    struct TCase
    {
        const char *Source;
        const char *Failure;
    };
    // The plain recursion ends at the call stack limit because tail calls are switched off; with
    // them it would loop until the time-out. Recursion through map or toString passes through
    // native code at each level, so the C stack gives out first. Array(2400).join makes 2399
    // nested levels, beyond the compiler's limit of 1000.
    const TCase cases[] = {
        {"function r(){return r()} r()", "RangeError: callstack limit"},
        {"function q(){return [1].map(q)} q()", "RangeError: C stack depth limit"},
        {"var o = {}; o.toString = function(){ return String(this) + o }; '' + o", "RangeError: C stack depth limit"},
        {"eval(Array(2400).join('x={a:') + 1)", "RangeError: compiler recursion limit (line 1)"},
        // Deep native recursion that compiles a deeply nested text at every level.
        {"var deep = Array(990).join('(function(){return ') + 1 + Array(990).join('})()');"
         "function v(){ try { eval(deep) } catch (e) {} var o = {}; o.valueOf = v; return o + 1 } v()",
         "RangeError: C stack depth limit"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Source);
        EXPECT_TRUE(Runaway(c.Source).endsWith(c.Failure));
    }
}

TEST_F(TScriptLimitsTest, time_in_a_dialog_does_not_count)
{
    // Two dialogs of 150 ms make 300 ms, more than the limit of 200 ms, so the script finishes
    // only if the clock stands still while a dialog is open.
    Dialogs.Delay = std::chrono::milliseconds(150);

    EXPECT_EQ(Js("alert(1); alert(2); 'done'"), "done");
}

TEST_F(TScriptLimitsTest, a_dialog_may_run_the_script_again)
{
    Dialogs.WhileOpen = [this] {
        Dialogs.WhileOpen = nullptr;
        EXPECT_EQ(Js("'inner'"), "inner");
    };

    // The inner call runs in the same container while the outer one waits in its dialog. The outer
    // result shows that the nested call left the state of the waiting one intact.
    EXPECT_EQ(Js("alert('outer'); 'outer'"), "outer");
    EXPECT_EQ(Dialogs.Questions, QStringList{"alert outer"});
}
