#include "OrviVoipEventArgs.h"

#include <GxFormulaValue.h>

void TOrviVoipIncomingCallEventArgs::GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult)
{
    if (APropCaption == u"会话号")
        SetFormulaString(AResult, FCallId);
    else if (APropCaption == u"来电号码")
        SetFormulaString(AResult, FCaller);
    else if (APropCaption == u"来电别名")
        SetFormulaString(AResult, FNickName);
    else
        TOrviEventArgs::GetPropValue(APropCaption, AResult);
}

std::unique_ptr<TOrviEventArgs> TOrviVoipIncomingCallEventArgs::Clone() const
{
    return std::make_unique<TOrviVoipIncomingCallEventArgs>(FCallId, FCaller, FNickName);
}

void TOrviAgentStateChangedEventArgs::GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult)
{
    if (APropCaption == u"座席状态")
        SetFormulaInteger(AResult, FState);
    else if (APropCaption == u"返回值")
        SetFormulaInteger(AResult, FCode);
    else
        TOrviEventArgs::GetPropValue(APropCaption, AResult);
}

std::unique_ptr<TOrviEventArgs> TOrviAgentStateChangedEventArgs::Clone() const
{
    return std::make_unique<TOrviAgentStateChangedEventArgs>(FState, FCode);
}

void TOrviCMCOperateResultEventArgs::GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult)
{
    if (APropCaption == u"操作类型")
        SetFormulaInteger(AResult, FOperate);
    else if (APropCaption == u"返回值")
        SetFormulaInteger(AResult, FCode);
    else if (APropCaption == u"错误信息")
        SetFormulaString(AResult, FError);
    else
        TOrviEventArgs::GetPropValue(APropCaption, AResult);
}

std::unique_ptr<TOrviEventArgs> TOrviCMCOperateResultEventArgs::Clone() const
{
    return std::make_unique<TOrviCMCOperateResultEventArgs>(FOperate, FCode, FError);
}
