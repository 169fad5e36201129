/*
 * Maps between a stored pattern and an index in the designer's choice list, and tests a pattern on
 * a text. InitCtrl, GetCtrlIndex and GetPatternAndHint share one numbering, in which example i of
 * the vector has index i + 1, so a change to one of them must be made in all three. The examples
 * are built when first asked for and then kept in the object.
 */
#include "OrviRegExExamples.h"

#include "OrviRegEx.h"

void TOrviTableViewRegExExamples::InitCtrl(QStringList &AItems)
{
    AItems.clear();
    AItems << QStringLiteral("无");
    for (const TOrviRegExample &example : Examples())
        AItems << example.Title;
    AItems << QStringLiteral("自定义");
}

int TOrviTableViewRegExExamples::GetCtrlIndex(const QString &APattern)
{
    if (APattern.isEmpty())
        return 0;
    const std::vector<TOrviRegExample> &examples = Examples();
    for (std::size_t i = 0; i < examples.size(); ++i)
        if (examples[i].Pattern.compare(APattern, Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    // A pattern that equals no example is the user's own: with 11 examples this is index 12.
    return CustomIndex();
}

bool TOrviTableViewRegExExamples::GetPatternAndHint(int AIndex, QString &APattern, QString &AHint)
{
    // Negative indexes count as "无" too, which covers the -1 that Qt controls report when nothing
    // is selected.
    if (AIndex <= 0) {
        APattern.clear();
        AHint.clear();
        return true;
    }
    // The custom entry has no pattern of its own, so the caller keeps the one it already holds.
    if (AIndex >= CustomIndex())
        return false;
    const TOrviRegExample &example = Examples()[std::size_t(AIndex - 1)];
    APattern = example.Pattern;
    AHint = example.Hint;
    return true;
}

int TOrviTableViewRegExExamples::CustomIndex()
{
    return int(Examples().size()) + 1;
}

const std::vector<TOrviRegExample> &TOrviTableViewRegExExamples::Examples()
{
    if (FHasInit)
        return FExamples;
    FHasInit = true;
    // Position decides the control index, so inserting an entry shifts those after it and the
    // custom index. Changing a pattern's text makes templates that stored the former text show as
    // "自定义".
    FExamples = {
        {QStringLiteral("邮编"), QStringLiteral(R"(^[1-9]{1}(\d){5}$)"), QStringLiteral("请输入正确的邮政编码")},
        {QStringLiteral("邮箱"), QStringLiteral(R"(^[a-z0-9]+([._\\-]*[a-z0-9])*@([a-z0-9]+[-a-z0-9]*[a-z0-9]+.){1,63}[a-z0-9]+$)"),
         QStringLiteral("请输入正确的邮箱地址")},
        {QStringLiteral("18位身份证号"), QStringLiteral(R"(^(\d{6})(\d{4})(\d{2})(\d{2})(\d{3})([0-9]|X)$)"),
         QStringLiteral("请输入正确的身份证号")},
        {QStringLiteral("手机号"), QStringLiteral(R"(^((\+86)|(86))?(1)\d{10}$|^(1)\d{10}$)"),
         QStringLiteral("请输入正确的手机号")},
        {QStringLiteral("电话号码"), QStringLiteral(R"(\d{3}-\d{8}|\d{4}-\d{7,8})"), QStringLiteral("请输入正确的电话号码")},
        {QStringLiteral("手机号或电话号码"),
         QStringLiteral(R"(^(((\+86)|(86))?(1)\d{10}$|^(1)\d{10})|(\d{3}-\d{8}|\d{4}-\d{7,8})$)"),
         QStringLiteral("请输入正确的电话号码或者手机号")},
        {QStringLiteral("Url地址"), QStringLiteral(R"([a-zA-z]+://[^\s]*)"), QStringLiteral("请输入正确的Url网址")},
        {QStringLiteral("12个月"), QStringLiteral(R"(^(0?[1-9]|1[0-2])$)"), QStringLiteral("请输入有效的数字")},
        {QStringLiteral("日期"), QStringLiteral(R"(^\d{4}-(0?[1-9]|1[0-2])-(0?[1-9]|[1-2][1-9]|30|31)$)"),
         QStringLiteral("请输入正确的日期")},
        {QStringLiteral("数字"), QStringLiteral(R"(^[0-9]*$)"), QStringLiteral("请输入有效的数字")},
        {QStringLiteral("非零的正整数"), QStringLiteral(R"(^\+?[1-9][0-9]*$)"), QStringLiteral("请输入非零的正整数")},
    };
    return FExamples;
}

bool TOrviRegularExpressionChecker::Check(const QString &APattern, const QString &AExpression)
{
    TOrviRegEx regex;
    if (!regex.Compile(APattern))
        throw EOrviRegExError(regex.CompileError());
    // An empty match counts as a match, so "^[0-9]*$" accepts an empty text.
    const int result = regex.Match(AExpression, TOrviRegEx::TEmptyMatch::Counts);
    // Negative results other than NoMatch are matcher errors; they are raised so that they do not
    // pass for a text that fails the pattern.
    if (result < 0 && result != TOrviRegEx::NoMatch)
        throw EOrviRegExError(TOrviRegEx::ErrorText(result));
    return result >= 0;
}
