#pragma once
// The kinds that steer the code block itself:
//
//   "break"       stops the block silently
//   "exit"        {"modalResult": "ok" or "cancel"}: closes the page with
//                 the result 1 (ok) or 2 (cancel); read without the key, or
//                 with any other text, it cancels
//   "promptView"  {"msg", "viewCaption" (text expressions), "isContinue",
//                 "promptType": "info", "warning" or "error" (compared
//                 exactly; any other text is information, written back
//                 "info"), "isVibrateDevice"}: a message box with an OK
//                 button, then the block goes on only with "isContinue"

#include "OrviClientProcedure.h"
#include "OrviDataSrcDefine.h"

#include <cstdint>

class TOrviBreakProcedure : public TOrviProcedureKind<TOrviBreakProcedure, TOrviNoParamProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviBreakProcedure"); }
    QString GetName() const override { return QStringLiteral("break"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

enum TOrviModalResult : std::uint8_t { lmrOk, lmrCancel };

class TOrviModalResultHelper
{
public:
    TOrviModalResultHelper() = delete;
    // "ok" and "cancel", compared exactly; ADefault for any other text.
    static TOrviModalResult GetModalResult(const QString &AText, TOrviModalResult ADefault);
    // Raises "ModalResult的枚举值<value>未处理,请联系开发人员检查!" outside the two.
    static QString GetModalResultStr(TOrviModalResult AValue);
};

class TOrviExitProcedure : public TOrviProcedureKind<TOrviExitProcedure, TOrviNoParamProcedure>
{
public:
    TOrviModalResult ModalResult = lmrOk;

    QString ClassName() const override { return QStringLiteral("TOrviExitProcedure"); }
    QString GetName() const override { return QStringLiteral("exit"); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviPropmtViewDefine : public TOrviProcedureKind<TOrviPropmtViewDefine, TOrviClientProcedure>
{
public:
    QString Msg;
    QString ViewCaption;
    bool IsContinue = false;
    TOrviPromptType PromptType = lptInformation;
    // Kept for the designer; running the kind does not use it.
    bool IsVibrateDevice = false;

    QString ClassName() const override { return QStringLiteral("TOrviPropmtViewDefine"); }
    QString GetName() const override { return QStringLiteral("promptView"); }
    TOrviScopes Scopes() const override { return 0; }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};
