/*
 * Implements the text functions and hands two static tables to the shared client helpers:
 * TextFuncs with the code to run, TextDefines with the catalogue texts. When an expression calls a
 * function, its lambda unpacks the arguments and passes them to a plain helper such as SubText or
 * ReplaceText, then wraps the result as a formula value. The helpers keep no state between calls.
 * The lambdas index their arguments without checking how many there are, so the counts in a table
 * row must agree with what its lambda reads.
 */
#include "OrviTextFuncs.h"

#include "OrviClientFuncs_p.h"

#include "OrviException.h"
#include "OrviTextUtils.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace OrviTextFuncs {

using TParams = std::span<const TGxFormulaValue>;

enum class TReplaceAll { First, All };

// The letters a to z moved by AShift; every other character stays.
QString ShiftLetters(QString AText, char16_t AFirst, int AShift)
{
    // AText is the function's own copy, so changing it in place leaves the argument alone.
    for (QChar &c : AText) {
        // The window is the 26 code units from AFirst: with u'a' and -32, "b" (98) becomes "B"
        // (66), while an accented or Chinese character falls outside and is kept.
        if (c.unicode() >= AFirst && c.unicode() < AFirst + 26)
            c = QChar(char16_t(c.unicode() + AShift));
    }
    return AText;
}

QString ReplaceText(const QString &AText, const QString &AOld, const QString &ANew, TReplaceAll AAll,
                    Qt::CaseSensitivity ACase)
{
    // An empty search text is found at every position without moving forward, so the loop below
    // would never end when replacing all.
    if (AOld.isEmpty())
        return AText;
    QString result;
    qsizetype from = 0;
    // The search runs over the original text and resumes behind the last match, so inserted text
    // is never searched again: replacing "a" by "aa" in "aba" gives "aabaa" and stops. Overlapping
    // matches count once, so "aa" to "b" turns "aaa" into "ba".
    for (qsizetype found = AText.indexOf(AOld, 0, ACase); found >= 0; found = AText.indexOf(AOld, from, ACase)) {
        result += QStringView(AText).mid(from, found - from);
        result += ANew;
        from = found + AOld.size();
        if (AAll == TReplaceAll::First)
            break;
    }
    // Adds what follows the last match; with no match from is still 0 and this is the whole text.
    result += QStringView(AText).mid(from);
    return result;
}

QString SubText(const QString &AText, std::int32_t AStart, std::int32_t ALength)
{
    // A start below 1 is moved to 1 without shortening the length: start 0 and length 2 on "abc"
    // give "ab".
    const std::int32_t start = std::max(AStart, 1);
    if (ALength < 1 || start > AText.size())
        return {};
    // mid stops at the end of the text, so start 5 and length 10 on "abcdef" give "ef".
    return AText.mid(start - 1, ALength);
}

QString TextSegment(const QString &AText, const QString &ADelimiter, std::int32_t AIndex)
{
    if (ADelimiter.isEmpty())
        RaiseOrviError(QStringLiteral("文本版断的分隔符参数不能为空值"));
    // Empty parts are kept so that positions stay stable: in "a;;c" segment 2 is empty and segment
    // 3 is "c". An index out of range gives the empty text too, so a caller can't tell the two
    // apart.
    const QStringList parts = AText.split(ADelimiter, Qt::KeepEmptyParts);
    if (AIndex < 1 || AIndex > parts.size())
        return {};
    return parts[AIndex - 1];
}

// Reversed character by character; a surrogate pair stays one character.
QString Reversed(const QString &AText)
{
    QString result;
    result.reserve(AText.size());
    for (qsizetype end = AText.size(); end > 0;) {
        // Two units are taken together only when a low surrogate follows its high one; a lone
        // surrogate moves as a single unit. Swapping the halves of a pair would make invalid
        // UTF-16.
        const qsizetype length = end > 1 && AText[end - 1].isLowSurrogate() && AText[end - 2].isHighSurrogate() ? 2 : 1;
        end -= length;
        result += QStringView(AText).mid(end, length);
    }
    return result;
}

// Adapts a function from text to text to the engine's call form. AOf is captured by value because
// the returned function outlives this call.
template <typename TOf>
TGxFormulaFunction OfText(TOf AOf)
{
    return [AOf](TGxFormulaFunctionCaller &, TParams AParams) { return TextValue(AOf(AParams[0].VString)); };
}

template <typename TOf>
TGxFormulaFunction TextAndCount(TOf AOf)
{
    return [AOf](TGxFormulaFunctionCaller &, TParams AParams) {
        const std::int32_t count = IntArg(AParams[1]);
        // The count is tested first because left and right return the whole text for a negative
        // count, where these functions give an empty one.
        return TextValue(count <= 0 ? QString() : AOf(AParams[0].VString, count));
    };
}

// Each row holds the name, the parameter types, the result type, the two argument counts and the
// code. Registration follows the row order.
const TOrviFuncRegistration TextFuncs[] = {
    {u"取子串", {ptString, ptNumber, ptNumber}, ptString, 3, 3,
     [](TGxFormulaFunctionCaller &, TParams AParams) {
         return TextValue(SubText(AParams[0].VString, IntArg(AParams[1]), IntArg(AParams[2])));
     }},
    {u"字符串长度", {ptString}, ptNumber, 1, 1,
     [](TGxFormulaFunctionCaller &, TParams AParams) { return NumberValue(fvNumber, AParams[0].VString.size()); }},
    {u"转大写", {ptString}, ptString, 1, 1, OfText([](const QString &AText) { return ShiftLetters(AText, u'a', -32); })},
    {u"转小写", {ptString}, ptString, 1, 1, OfText([](const QString &AText) { return ShiftLetters(AText, u'A', 32); })},
    {u"文本片段", {ptString, ptString, ptNumber}, ptString, 3, 3,
     [](TGxFormulaFunctionCaller &, TParams AParams) {
         return TextValue(TextSegment(AParams[0].VString, AParams[1].VString, IntArg(AParams[2])));
     }},
    {u"子串位置", {ptString, ptString}, ptNumber, 2, 2,
     [](TGxFormulaFunctionCaller &, TParams AParams) {
         const QString &part = AParams[0].VString;
         // indexOf counts from 0 and gives -1 for no match, so adding 1 yields both the position
         // from 1 and the 0 for "not found": "b" in "abc" is 1 + 1 = 2. An empty part would be
         // found at the start and is set to 0 instead.
         return NumberValue(fvNumber, part.isEmpty() ? 0 : AParams[1].VString.indexOf(part) + 1);
     }},
    {u"文本替换", {ptString, ptString, ptString}, ptString, 3, 3,
     [](TGxFormulaFunctionCaller &, TParams AParams) {
         return TextValue(ReplaceText(AParams[0].VString, AParams[1].VString, AParams[2].VString, TReplaceAll::All,
                                      Qt::CaseInsensitive));
     }},
    {u"文本替换2", {ptString, ptString, ptString, ptBoolean, ptBoolean}, ptString, 5, 5,
     [](TGxFormulaFunctionCaller &, TParams AParams) {
         return TextValue(ReplaceText(AParams[0].VString, AParams[1].VString, AParams[2].VString,
                                      AParams[3].VBoolean ? TReplaceAll::All : TReplaceAll::First,
                                      AParams[4].VBoolean ? Qt::CaseInsensitive : Qt::CaseSensitive));
     }},
    {u"取左子串", {ptString, ptNumber}, ptString, 2, 2,
     TextAndCount([](const QString &AText, std::int32_t ACount) { return AText.left(ACount); })},
    {u"取右子串", {ptString, ptNumber}, ptString, 2, 2,
     TextAndCount([](const QString &AText, std::int32_t ACount) { return AText.right(ACount); })},
    {u"RMB", {ptNumber}, ptString, 1, 1,
     [](TGxFormulaFunctionCaller &, TParams AParams) {
         return TextValue(MoneyToChineseUpper(double(AParams[0].VNumber)));
     }},
    {u"去左空格", {ptString}, ptString, 1, 1, OfText(TrimLeftBlanks)},
    {u"去右空格", {ptString}, ptString, 1, 1, OfText(TrimRightBlanks)},
    {u"去两端空格", {ptString}, ptString, 1, 1, OfText(TrimBlanks)},
    {u"左包含", {ptString, ptString}, ptBoolean, 2, 2,
     [](TGxFormulaFunctionCaller &, TParams AParams) {
         return BooleanValue(AParams[1].VString.startsWith(AParams[0].VString));
     }},
    {u"右包含", {ptString, ptString}, ptBoolean, 2, 2,
     [](TGxFormulaFunctionCaller &, TParams AParams) {
         const QString &part = AParams[0].VString;
         // endsWith accepts an empty part, so the first test is what makes the answer FALSE for
         // it.
         return BooleanValue(!part.isEmpty() && AParams[1].VString.endsWith(part));
     }},
    {u"文本反转", {ptString}, ptString, 1, 1, OfText(Reversed)},
};

// Each row is syntax, usage and example. Nothing here ties a row to its function in TextFuncs, so
// a change to one has to be carried over by hand.
const TOrviFunDefineText TextDefines[] = {
    {u"取子串(<文本>, <起始位置>,<截取长度>)", u"从起始位置(从1开始)起截取至多截取长度个字符",
     u"取子串(\"abcdef\", 2, 3)"},
    {u"字符串长度(<文本>)", u"返回文本的字符个数", u"字符串长度(\"abc\")"},
    {u"转大写(<文本>)", u"把字母a到z转为大写", u"转大写(\"abc\")"},
    {u"转小写(<文本>)", u"把字母A到Z转为小写", u"转小写(\"ABC\")"},
    {u"文本片段(<文本>, <分隔符>, <序号>)", u"按分隔符切分文本，返回第几段(从1开始)",
     u"文本片段(\"a;b;c\", \";\", 2)"},
    {u"子串位置(<子串>, <文本>)", u"返回子串在文本中第一次出现的位置，区分大小写，没有时为0",
     u"子串位置(\"b\", \"abc\")"},
    {u"文本替换(<文本>,<旧子串>,<新子串>)", u"把文本中所有的旧子串替换为新子串，不区分大小写",
     u"文本替换(\"aAb\", \"a\", \"x\")"},
    {u"文本替换2(<文本>,<旧子串>,<新子串>, <忽略大小写>, <全部替换>)",
     u"把文本中的旧子串替换为新子串：第四个参数为是时替换全部，否则只替换第一个；第五个参数为是时不区分大小写",
     u"文本替换2(\"aAb\", \"a\", \"x\", 否, 是)"},
    {u"取左子串(<文本>, <字符个数>)", u"返回文本左边的若干个字符", u"取左子串(\"abc\", 2)"},
    {u"取右子串(<文本>, <字符个数>)", u"返回文本右边的若干个字符", u"取右子串(\"abc\", 2)"},
    {u"去左空格(<文本>)", u"去掉文本左边的空格和控制字符", u"去左空格(\"  abc\")"},
    {u"去右空格(<文本>)", u"去掉文本右边的空格和控制字符", u"去右空格(\"abc  \")"},
    {u"去两端空格(<文本>)", u"去掉文本两端的空格和控制字符", u"去两端空格(\" abc \")"},
    {u"左包含(<子文本>,<全文本>)", u"全文本是否以子文本开头，区分大小写", u"左包含(\"ab\", \"abc\")"},
    {u"右包含(<子文本>,<全文本>)", u"全文本是否以子文本结尾，区分大小写", u"右包含(\"bc\", \"abc\")"},
    {u"文本反转(<字符串>)", u"把文本的字符倒序排列", u"文本反转(\"abc\")"},
};

} // namespace OrviTextFuncs

void TOrviTextFuncs::LoadFunDefine(TOrviExpressionCatalog *ASender, const TOrviFunDefineLoader &ADefineLoader)
{
    LoadClientFunDefines(ASender, ADefineLoader, OrviTextFuncs::TextDefines);
}

void TOrviTextFuncs::LoadFuncs(TGxUserFunctionList *AFuncList)
{
    RegisterClientFuncs(AFuncList, OrviTextFuncs::TextFuncs);
}
