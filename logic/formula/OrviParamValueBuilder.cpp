/*
 * Turns each parameter binding into a value and stores it under the parameter's name, checking the
 * type first and then the must-fill rule. Values are stored one by one, so when a binding raises,
 * those before it are already in the list.
 */
#include "OrviParamValueBuilder.h"

#include "ApiView.h"
#include "OrviBizObjectExceuteContext.h"
#include "OrviParamBindManager.h"
#include "OrviParamValueList.h"
#include "OrviScriptEngine.h"

namespace {

bool IsContextValueName(const QString &AValue)
{
    return AValue.compare(u"templateName", Qt::CaseInsensitive) == 0 ||
           AValue.compare(u"prop_tempTempName", Qt::CaseInsensitive) == 0;
}

// Kinds not listed count as supported, fvNull among them, so an optional binding may deliver null.
bool IsSupportedType(TGxFormulaValueType AType)
{
    switch (AType) {
    case fvRef:
    case fvArea:
    case fvArray:
    case fvError:
    case fvObject:
        return false;
    default:
        return true;
    }
}

// Only null and the zero-length string are empty: 0 or a single space satisfies a must-fill
// binding.
bool IsEmptyValue(const TGxFormulaValue &AValue)
{
    return AValue.ValueType == fvNull || (AValue.ValueType == fvString && AValue.VString.isEmpty());
}

} // namespace

bool TOrviParamValueBuilder::Build(const TOrviParamBindManager &AParamBindList, TOrviParamValueList &AParamValueList)
{
    for (const TOrviParamBind *bind : AParamBindList) {
        const TGxFormulaValue value = CalcValue(*bind);
        if (!IsSupportedType(value.ValueType))
            throw EOrviTopException::CreateFmt(
                QStringLiteral("[%1]的表达式[%2]计算结果类型为[%3], 还不支持，请联系开发人员！"), false, bind->Param,
                bind->Value, TOrviScriptEngine::GetTypeStr(value.ValueType));
        if (bind->MustFill && IsEmptyValue(value))
            throw EOrviParamEmptyException(bind->Param, bind->Value);
        // SetValue reports through this flag, which is not needed here.
        bool same = false;
        AParamValueList.SetValue(bind->Param, value, same);
    }
    return true;
}

TGxFormulaValue TOrviParamValueBuilder::CalcValue(const TOrviParamBind &AParamBind)
{
    TGxFormulaValue result;
    // Tested before evaluation, so these two names never reach the expression evaluator. The name
    // is passed on in the case it was written in.
    if (IsContextValueName(AParamBind.Value)) {
        result.ValueType = fvString;
        result.VString = FContext.GetValue(AParamBind.Value);
        return result;
    }
    if (AParamBind.Value == u"表名")
        return FContext.CalcExpression(QStringLiteral("%1.%2").arg(QStringLiteral("本表单"), QStringLiteral("表名")));
    return FContext.CalcExpression(AParamBind.Value);
}
