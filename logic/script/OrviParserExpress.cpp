/*
 * Supplies two functions that evaluate an expression held as text. The first passes its whole call
 * on to a built-in function. The second reads the arguments after the expression as a run of
 * groups, turns them into a tree of variables, then compiles and runs the text in an engine made
 * for that one call. The leading arguments of a group decide its shape and length, so groups of
 * different shapes can follow one another. A malformed group raises before the expression is
 * compiled.
 */
#include "OrviParserExpress.h"

#include "OrviClientFuncs_p.h"
#include "OrviDataObj.h"
#include "OrviScriptObject.h"

#include "GxFormulaFunctionCaller.h"
#include "GxFormulaName.h"
#include "GxFormulaNesting.h"
#include "GxGridCalcExpress.h"
#include "GxStdFunctionList.h"
#include "GxTokenQueue.h"
#include "OrviTextUtils.h"

#include <algorithm>
#include <cmath>

namespace OrviParserExpress {

using TParams = std::span<const TGxFormulaValue>;

constexpr std::uint16_t ErrParam = 8;

// 求值 is the built-in VAL under another name.
TGxFormulaValue Evaluate(TGxFormulaFunctionCaller &ACaller, TParams)
{
    // The parameter span goes unused because VAL is run on the caller itself. The name is looked
    // up on every call, in the function list of the calling engine.
    const TGxStdFunctionList &builtIns = ACaller.CalcExpress().Functions();
    return builtIns.GetItem(builtIns.IndexOf(QStringLiteral("VAL")))->CallFunction(ACaller);
}

[[noreturn]] void RaiseParamError()
{
    RaiseGridFormulaError(ErrParam, {});
}

// Raises both for a value that is no object and for an object of another class, so callers can use
// the reference without a check. The kind is tested before VObject is read.
TOrviScriptArray &ColumnArg(const TGxFormulaValue &AValue)
{
    auto *column = AValue.ValueType == fvObject ? dynamic_cast<TOrviScriptArray *>(AValue.VObject) : nullptr;
    if (!column)
        RaiseParamError();
    return *column;
}

// Helps tell a name and value pair from a four-argument group. Null, an error or an object is no
// scalar, so a text followed by one of these is read as the start of a grouped set.
bool IsScalar(const TGxFormulaValue &AValue)
{
    return AValue.ValueType == fvNumber || AValue.ValueType == fvString || AValue.ValueType == fvBoolean
        || AValue.ValueType == fvDate || AValue.ValueType == fvDateTime;
}

// Builds the variables of 求值2 from the argument groups after the
// expression. Rows are walked from the last to the first, so that of a name
// met twice the first row's value stays.
class TVariableReader
{
public:
    TVariableReader(TParams AParams, TOrviDataObj &ARoot) : FParams(AParams), FRoot(ARoot) {}

    // Every kind of group takes at least two arguments or raises, so FNext moves forward on each
    // turn and the loop ends.
    void Run()
    {
        while (FNext < FParams.size())
            ReadGroup();
    }

private:
    // The group's arguments from the current one; raises when they run past
    // the last argument.
    TParams Take(std::size_t ACount)
    {
        // Compares with what is left instead of adding to FNext, so a large count cannot wrap
        // around; FNext never exceeds the size, which keeps the subtraction valid.
        if (ACount > FParams.size() - FNext)
            RaiseParamError();
        const TParams group = FParams.subspan(FNext, ACount);
        FNext += ACount;
        return group;
    }

    void ReadGroup()
    {
        const TGxFormulaValue &first = FParams[FNext];
        if (first.ValueType == fvNumber)
            return ReadObjectLevels(first.VNumber);
        if (first.ValueType == fvObject)
            return ReadPlainSet(Take(2));
        if (first.ValueType != fvString)
            RaiseParamError();
        // "a", 1 is a pair of two arguments; "A" followed by a column is a grouped set of four:
        // the group value, the group column, the name column and the value column.
        if (FNext + 1 < FParams.size() && IsScalar(FParams[FNext + 1])) {
            const TParams group = Take(2);
            FRoot.AddItem(group[0].VString, group[1]);
            return;
        }
        ReadGroupedSet(Take(4));
    }

    // The group is the level count, that many name columns from the outermost to the innermost,
    // and the value column. A count of 2 therefore takes four arguments.
    void ReadObjectLevels(long double ALevel)
    {
        const long double level = std::trunc(ALevel);
        // The range is checked before the conversion to std::size_t, which would be undefined for
        // a negative or huge number; the negated form rejects NaN too. Take then checks the exact
        // length.
        if (!(level >= 1 && level <= static_cast<long double>(FParams.size())))
            RaiseParamError();
        const TParams group = Take(std::size_t(level) + 2);
        std::vector<TOrviScriptArray *> names;
        for (const TGxFormulaValue &column : group.subspan(1, group.size() - 2))
            names.push_back(&ColumnArg(column));
        TOrviScriptArray &values = ColumnArg(group.back());
        for (std::int32_t row = std::min(names.back()->Count(), values.Count()) - 1; row >= 0; --row) {
            TOrviDataObj *node = &FRoot;
            for (TOrviScriptArray *column : names) {
                // An empty name skips its level instead of ending the row: the names "" and "b"
                // put b directly under the root.
                const QString name = column->GetItemStr(row);
                if (!name.isEmpty())
                    node = &node->AddItem(name);
            }
            // A row whose names are all empty has not left the root and is dropped, so the root
            // itself never receives a value.
            if (node != &FRoot)
                node->SetValue(values.GetItemValue(row));
        }
    }

    void ReadGroupedSet(TParams AGroup)
    {
        const QString &groupValue = AGroup[0].VString;
        TOrviScriptArray &groups = ColumnArg(AGroup[1]);
        TOrviScriptArray &names = ColumnArg(AGroup[2]);
        TOrviScriptArray &values = ColumnArg(AGroup[3]);
        // A shorter group column leaves the rows it lacks out.
        const std::int32_t rows = std::min({names.Count(), values.Count(), groups.Count()});
        for (std::int32_t row = rows - 1; row >= 0; --row) {
            const QString name = names.GetItemStr(row);
            // Group texts match without regard to case, so the group value "A" also selects rows
            // marked "a".
            if (groups.GetItemStr(row).compare(groupValue, Qt::CaseInsensitive) == 0 && !name.isEmpty())
                FRoot.AddItem(name, values.GetItemValue(row));
        }
    }

    void ReadPlainSet(TParams AGroup)
    {
        TOrviScriptArray &names = ColumnArg(AGroup[0]);
        TOrviScriptArray &values = ColumnArg(AGroup[1]);
        for (std::int32_t row = std::min(names.Count(), values.Count()) - 1; row >= 0; --row) {
            const QString name = names.GetItemStr(row);
            if (!name.isEmpty())
                FRoot.AddItem(name, values.GetItemValue(row));
        }
    }

    TParams FParams;
    // Borrowed from the caller, which reads the finished variables from it after Run.
    TOrviDataObj &FRoot;
    // Index of the first argument not yet taken; only Take moves it.
    std::size_t FNext = 0;
};

constexpr std::uint16_t ErrValue = 3;
[[noreturn]] void RaiseEvaluate2Error(std::uint16_t ACode, const QString &AExpression, const QString &AReason)
{
    // The two-argument arg fills both places in one pass, so a "%2" inside the expression stays as
    // it was typed.
    RaiseGridFormulaError(ACode, QStringLiteral("公式【%1】计算错误（%2）").arg(AExpression, AReason));
}

TGxFormulaValue Evaluate2(TGxFormulaFunctionCaller &ACaller, TParams AParams)
{
    // A blank expression returns a default value at once, before the variable arguments are read
    // or checked.
    const QString expression = TrimBlanks(AParams[0].VString);
    if (expression.isEmpty())
        return {};
    // Stays in scope until the function ends, because the error report below asks it whether the
    // nesting overflowed.
    const TGxFormulaNesting level;
    if (!level.Enter())
        RaiseEvaluate2Error(ErrValue, expression, TGxFormulaNesting::Reason());
    TOrviDataObj variables;
    TVariableReader(AParams.subspan(1), variables).Run();
    TGxGridCalcExpress engine;
    // With the user functions shared, the inner text may itself call an evaluating function; the
    // nesting guard above bounds that.
    engine.SetUserFunctions(ACaller.CalcExpress().UserFunctions());
    // Only the direct items of the root become names, each with its index as the tag. Deeper
    // levels are not names of their own.
    for (std::int32_t i = 0; i < variables.GetCount(); ++i)
        engine.Names().Add(variables.ItemNames(i), i, true).SetValue(variables.Items(i).RefValue());
    TGxTokenQueue queue;
    engine.Compile(expression, queue, ACaller.SheetIndex(), true);
    TGxFormulaValue result;
    engine.Execute(queue, result, TGxSheetCellCoord{ACaller.SheetIndex(), ACaller.Col(), ACaller.Row()}, false);
    // Raised rather than returned: an error value keeps only its code on the
    // calling engine's stack, and the text must reach the caller's message.
    if (result.ValueType == fvError)
        RaiseEvaluate2Error(result.VErrorCode, expression,
                            level.Overflowed() ? TGxFormulaNesting::Reason()
                                               : QStringLiteral("变量定义：") + variables.VarDefine({}));
    return result;
}

const TOrviFuncRegistration ParserFuncs[] = {
    {u"求值", {ptString, ptVar}, ptVar, 1, -1, Evaluate},
    {u"求值2", {ptString, ptVar, ptVar}, ptVar, 3, -1, Evaluate2},
};

const TOrviFunDefineText ParserDefines[] = {
    {u"求值(<表达式>,<变量名>,<变量值>,...,<变量名>,<变量值>)", u"用给出的变量计算表达式文本，只能使用内置函数",
     u"求值(\"a+b\", \"a\", 1, \"b\", 2)"},
    {u"求值2(<表达式>,<分组值>,<分组值数据项>,<变量对象层级>,<变量名数据项>,<变量名数据项>,...,<变量值数据项>,"
     u"<变量对象层级>,<变量名数据项>,<变量名数据项>,...,<变量值数据项>,...)",
     u"用明细表的变量名列和变量值列(可按分组列筛选，或按层级组成对象)定义的变量计算表达式文本",
     u"求值2(\"a+b\", 1, 明细.变量名, 明细.变量值)"},
};

} // namespace OrviParserExpress

void TOrviParserExpress::LoadFunDefine(TOrviExpressionCatalog *ASender, const TOrviFunDefineLoader &ADefineLoader)
{
    LoadClientFunDefines(ASender, ADefineLoader, OrviParserExpress::ParserDefines);
}

void TOrviParserExpress::LoadFuncs(TGxUserFunctionList *AFuncList)
{
    RegisterClientFuncs(AFuncList, OrviParserExpress::ParserFuncs);
}
