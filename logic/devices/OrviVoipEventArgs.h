#pragma once
// The arguments of a form's call-centre events as client expressions see
// them ("事件参数.来电号码"): each answers its captions and passes any other
// to the base.

#include "OrviEventArgs.h"

#include <QtCore/QString>

#include <cstdint>

class TOrviVoipIncomingCallEventArgs : public TOrviEventArgs
{
public:
    TOrviVoipIncomingCallEventArgs(const QString &ACallId, const QString &ACaller, const QString &ANickName)
        : FCallId(ACallId), FCaller(ACaller), FNickName(ANickName)
    {
    }

    // "会话号", "来电号码", "来电别名": texts.
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;
    std::unique_ptr<TOrviEventArgs> Clone() const override;

private:
    QString FCallId;
    QString FCaller;
    QString FNickName;
};

class TOrviAgentStateChangedEventArgs : public TOrviEventArgs
{
public:
    TOrviAgentStateChangedEventArgs(std::int32_t AState, std::int32_t ACode) : FState(AState), FCode(ACode) {}

    // "座席状态", "返回值": numbers.
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;
    std::unique_ptr<TOrviEventArgs> Clone() const override;

private:
    std::int32_t FState;
    std::int32_t FCode;
};

class TOrviCMCOperateResultEventArgs : public TOrviEventArgs
{
public:
    TOrviCMCOperateResultEventArgs(std::int32_t AOperate, std::int32_t ACode, const QString &AError)
        : FOperate(AOperate), FCode(ACode), FError(AError)
    {
    }

    // "操作类型", "返回值": numbers; "错误信息": text.
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;
    std::unique_ptr<TOrviEventArgs> Clone() const override;

private:
    std::int32_t FOperate;
    std::int32_t FCode;
    QString FError;
};
