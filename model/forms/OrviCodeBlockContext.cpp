#include "OrviCodeBlockContext.h"

#include "OrviBizViewIntf.h"
#include "OrviEventArgs.h"
#include "OrviPropValueConvert.h"
#include "OrviScriptEngine.h"

TOrviCodeBlockContext::TOrviCodeBlockContext(IOrviBizView *ABizForm, const TOrviEventArgs *AEventArgs,
                                             TOrviEventArgsInEngine AIsAddEventArgsToExpressionEngine)
    : TOrviCodeBlockContext(ABizForm, AEventArgs ? AEventArgs->Clone() : nullptr, AIsAddEventArgsToExpressionEngine)
{
}

TOrviCodeBlockContext::TOrviCodeBlockContext(IOrviBizView *ABizForm, std::unique_ptr<TOrviEventArgs> AEventArgs,
                                             TOrviEventArgsInEngine AIsAddEventArgsToExpressionEngine)
    : FBizForm(ABizForm), FEventArgs(std::move(AEventArgs))
{
    if (FEventArgs && AIsAddEventArgsToExpressionEngine == TOrviEventArgsInEngine::Yes)
        GetScriptEngine().AddObject(QStringLiteral("事件参数"), FEventArgs.get());
}

// The engine, freed after the arguments, must not keep their name.
TOrviCodeBlockContext::~TOrviCodeBlockContext()
{
    if (FEventArgs)
        GetScriptEngine().RemoveObject(QStringLiteral("事件参数"));
}

QString TOrviCodeBlockContext::GetValue(const QString &AName)
{
    const TGxFormulaValue value = FBizForm->GetData(AName);
    return value.ValueType == fvNull ? QString() : TOrviPropValueConvert::ToStr(value);
}

TOrviBizField *TOrviCodeBlockContext::GetTriggerBizField()
{
    return FEventArgs ? FEventArgs->GetTriggerBizField() : nullptr;
}

TOrviBizObject *TOrviCodeBlockContext::GetTriggerBizObject()
{
    return FEventArgs ? FEventArgs->GetTriggerBizObject() : nullptr;
}

TOrviBizObjectSet *TOrviCodeBlockContext::GetTriggerBizObjectSet()
{
    return FEventArgs ? FEventArgs->GetTriggerBizObjectSet() : nullptr;
}
