#pragma once
// Evaluates parameter bindings into parameter values in an expression
// context, binding by binding in list order:
// - the value "templateName" or "prop_tempTempName" (any case) takes the
//   context's named value of that text, as text;
// - any other value is an expression, evaluated by the context; the
//   expression "表名" stands for "本表单.表名", the form's own table name;
// - references, areas, arrays, errors and objects are refused with a top
//   exception "[<param>]的表达式[<expression>]计算结果类型为[<type>], 还不支持，请联系开发人员！";
// - a must-fill binding whose value is null or "" raises
//   EOrviParamEmptyException "<param>值为空，请检查!";
// - the value replaces an earlier one of the same name.
// Evaluation errors pass unchanged.

#include <QtCore/QString>

class IOrviBizObjectExceuteContext;
class TOrviParamBind;
class TOrviParamBindManager;
class TOrviParamValueList;
struct TGxFormulaValue;

class TOrviParamValueBuilder
{
public:
    explicit TOrviParamValueBuilder(IOrviBizObjectExceuteContext &AContext) : FContext(AContext) {}

    // True after the last binding.
    bool Build(const TOrviParamBindManager &AParamBindList, TOrviParamValueList &AParamValueList);

private:
    TGxFormulaValue CalcValue(const TOrviParamBind &AParamBind);

    IOrviBizObjectExceuteContext &FContext;
};
