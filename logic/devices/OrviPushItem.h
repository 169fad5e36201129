#pragma once
// The notices the call-centre service pushes to a page about its agent: the
// agent's state and the results of call-centre operations. Each arrives as
// JSON text from the service process:
//
//     {"type": "ivrAgentState", "state": <agent state>, "result": <code>}
//     {"type": "cmcOperateResult", "op": <TOrviCMCOperateType>, "result": <code>,
//      "error": <text, only when the code is not 0>}
//
// A code of 0 is success. Members of another type or missing read as 0 or "".

#include "OrviServiceIntent.h"

#include <QtCore/QString>

#include <cstdint>

enum TOrviCMCOperateType : std::int32_t {
    lotMonitor, lotAgentTransfer, lotAgentReady, lotAgentConsult, lotAgentShift, lotAgentConsultBack,
    lotTripartiteTalk, lotAgentMuteUser, lotAgentUnMuteUser, lotAgentMakeCall, lotAgentInsert, lotAgentBreak
};

class TOrviPushItem : public TOrviServiceIntent
{
public:
    using TOrviServiceIntent::TOrviServiceIntent;

    // The kind, written as "type".
    virtual QString GetType() const = 0;
    // One line for the log.
    virtual QString GetDisplay() const = 0;
    plat::JsonPtr SaveToJson() const override;
};

class TOrviAgentStatePush : public TOrviPushItem
{
public:
    using TOrviPushItem::TOrviPushItem;

    plat::UINT GetMsg() const override { return plat::WM_USER + 220; }
    QString GetType() const override { return QStringLiteral("ivrAgentState"); }
    // "类型:座席状态改变,座席状态:<state>,代码:<code>".
    QString GetDisplay() const override;
    void ReadFromJson(const plat::JsonPtr &ABeanJo) override;
    plat::JsonPtr SaveToJson() const override;
    bool IsSucc() const { return Result == 0; }

    // 0 preparing, 1 idle, 2 locked, 3 in a call, 4 busy.
    std::int32_t State = 0;
    std::int32_t Result = 0;
};

class TOrviCMCOperateResult : public TOrviPushItem
{
public:
    using TOrviPushItem::TOrviPushItem;

    plat::UINT GetMsg() const override { return plat::WM_USER + 222; }
    QString GetType() const override { return QStringLiteral("cmcOperateResult"); }
    // "类型:CMC操作结果,操作:<op>,代码:<code>,错误信息:<error>".
    QString GetDisplay() const override;
    void ReadFromJson(const plat::JsonPtr &ABeanJo) override;
    plat::JsonPtr SaveToJson() const override;
    bool IsSucc() const { return Result == 0; }

    std::int32_t Op = lotMonitor;
    std::int32_t Result = 0;
    QString Error;
};
