#include "OrviScriptFuncLexer.h"

#include <gtest/gtest.h>

namespace {

// The declarations as "name(a,b)" joined by " ".
std::string LexedDeclarations(const QString &AText)
{
    QStringList listed;
    for (const TOrviScriptFuncDecl &decl : TOrviScriptFuncLexer(AText).Declarations())
        listed << decl.Name + u'(' + decl.Params.join(u',') + u')';
    return listed.join(u' ').toStdString();
}

struct TLexCase
{
    const char *Text;
    const char *Declared;
};

void ExpectDeclared(std::initializer_list<TLexCase> ACases)
{
    for (const TLexCase &c : ACases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(LexedDeclarations(QString::fromUtf8(c.Text)), c.Declared);
    }
}

} // namespace

TEST(TOrviScriptFuncLexer, lists_top_level_declarations_in_text_order)
{
    ExpectDeclared({
        {"function f(a){return a*2} function _g(){}", "f(a) _g()"},
        {"function 折扣(金额, 折率) { return 金额 * 折率; }", "折扣(金额,折率)"},
        {"function outer(a) { function inner(b) {} return inner }", "outer(a)"},
        {"var x = 1\nfunction after(a) {}", "after(a)"},
        {"var x = 1; function after(a) {}", "after(a)"},
        {"var g = function named(a) {}", ""},
        {"x = y\n(function iife(a) {})()", ""},
        {"call(function cb(a) {}); function real() {}", "real()"},
        {"function /* c */ spaced /* c */ ( a /* c */ , b ) {}", "spaced(a,b)"},
        {"function bad(a b) {} function good(c) {}", "good(c)"},
        {"function $d_1(x) {}", "$d_1(x)"},
    });
}

TEST(TOrviScriptFuncLexer, skips_what_strings_comments_and_regular_expressions_hold)
{
    ExpectDeclared({
        {"var s = \"}; function inString(a) {\"; function after() {}", "after()"},
        {"var s = '\\'; function escaped() {'; function after() {}", "after()"},
        {"// function lineComment() {}\nfunction after() {}", "after()"},
        {"/* } function blockComment() { */ function after() {}", "after()"},
        {"var r = /}; function inRegExp() {/g; function after() {}", "after()"},
        {"var r = /[/}]function inClass(){/; function after() {}", "after()"},
        {"var q = a / b; function after(x) {} var z = c / d", "after(x)"},
        {"var t = `}; function inTemplate() {`; function after() {}", "after()"},
        {"if (x) { } /re/.test(s); function after() {}", "after()"},
    });
}

TEST(TOrviScriptFuncLexer, reads_broken_texts_to_their_end)
{
    for (const char *text : {"function", "function f(", "function f(a,", "'open", "/* open", "/open", "}}}) function",
                             "function f(a) { { {", "\\", "`", "a\\"}) {
        SCOPED_TRACE(text);
        EXPECT_NO_THROW(TOrviScriptFuncLexer(QString::fromUtf8(text)).Declarations());
    }
    EXPECT_EQ(LexedDeclarations("}}} function f() {}"), "f()");
}
