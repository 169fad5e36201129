/*
 * Steers a running code block: stop it, close the page, or show a message and then go on or stop.
 * The procedures store the settings and the executors in flowprocs carry them out, with the result
 * of DoExecute deciding whether the block continues. The exit and prompt executors refer back to
 * their procedure and read its settings when they run, so the procedure must outlive them.
 */
#include "OrviFlowProcedures.h"

#include "ApiView.h"
#include "OrviBizFormProcedureExecutor.h"
#include "OrviEnumNames.h"
#include "OrviMessageLayer.h"

namespace flowprocs {

// Used in both directions, by GetModalResult and GetModalResultStr, so a new result needs one
// entry here to be read and written.
inline constexpr TOrviEnumName<TOrviModalResult> ModalResultNames[] = {{lmrOk, u"ok"}, {lmrCancel, u"cancel"}};

class TOrviBreakExecutor : public TOrviBizProcessBaseExecutor
{
protected:
    bool DoExecute(TOrviParamValueList *) override { return false; }
};

class TOrviExitExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOrviExitExecutor(TOrviExitProcedure &AProcedure) : FProcedure(AProcedure) {}

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        // The values are mapped and not cast: lmrOk is 0 and lmrCancel is 1, while the page
        // results are 1 and 2, so a cast of lmrCancel would close with ok. There is no return
        // statement, so RaiseClosePage must not come back.
        RaiseClosePage(FProcedure.ModalResult == lmrOk ? mrOk : mrCancel);
    }

private:
    TOrviExitProcedure &FProcedure;
};

class TOrviPromptViewExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOrviPromptViewExecutor(TOrviPropmtViewDefine &AProcedure) : FProcedure(AProcedure) {}

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        // Both texts are evaluated before the box opens, so an error in either expression means
        // that no message is shown.
        const QString caption = CalcStrExpression(FProcedure.ViewCaption);
        const QString message = CalcStrExpression(FProcedure.Msg);
        ShowMsgOfType(message, caption, DlgType(FProcedure.PromptType));
        return FProcedure.IsContinue;
    }

private:
    static TOrviMsgDlgType DlgType(TOrviPromptType AType)
    {
        switch (AType) {
        case lptWarning:
            return mtWarning;
        case lptError:
            return mtError;
        // Shares the return below with any value outside the enum.
        case lptInformation:
            break;
        }
        return mtInformation;
    }

    TOrviPropmtViewDefine &FProcedure;
};

} // namespace flowprocs

TspRef<IOrviProcedureExecutor> TOrviBreakProcedure::CreateExecuter()
{
    return spNew<flowprocs::TOrviBreakExecutor>();
}

TOrviModalResult TOrviModalResultHelper::GetModalResult(const QString &AText, TOrviModalResult ADefault)
{
    for (const auto &entry : flowprocs::ModalResultNames)
        if (AText == QStringView(entry.Name.data(), qsizetype(entry.Name.size())))
            return entry.Value;
    return ADefault;
}

QString TOrviModalResultHelper::GetModalResultStr(TOrviModalResult AValue)
{
    const QString text = EnumToName(flowprocs::ModalResultNames, AValue);
    // An empty name means the value is not in the table; raising here keeps an unreadable
    // "modalResult" out of the JSON.
    if (text.isEmpty())
        RaiseOrviErrorFmt(QStringLiteral("ModalResult的枚举值%1未处理,请联系开发人员检查!"), int(AValue));
    return text;
}

plat::JsonPtr TOrviExitProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviNoParamProcedure::SaveToJson();
    result->SetString(QStringLiteral("modalResult"), TOrviModalResultHelper::GetModalResultStr(ModalResult));
    return result;
}

void TOrviExitProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviNoParamProcedure::ReadFromJson(AProcedureJson);
    // The fallback differs from a new object's default: a fresh procedure holds lmrOk, but reading
    // JSON without the key, or no JSON, sets lmrCancel.
    ModalResult = TOrviModalResultHelper::GetModalResult(
        AProcedureJson ? AProcedureJson->GetString(QStringLiteral("modalResult")) : QString(), lmrCancel);
}

TspRef<IOrviProcedureExecutor> TOrviExitProcedure::CreateExecuter()
{
    return spNew<flowprocs::TOrviExitExecutor>(*this);
}

plat::JsonPtr TOrviPropmtViewDefine::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    result->SetString(QStringLiteral("msg"), Msg);
    result->SetString(QStringLiteral("viewCaption"), ViewCaption);
    result->SetBoolean(QStringLiteral("isContinue"), IsContinue);
    result->SetString(QStringLiteral("promptType"), TOrviMessageDlgDataSrcDefine::GetPromptTypeStr(PromptType));
    result->SetBoolean(QStringLiteral("isVibrateDevice"), IsVibrateDevice);
    return result;
}

void TOrviPropmtViewDefine::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    // An empty object stands in for missing JSON, so the reads below reset every field: empty
    // texts, false flags and the information type.
    const plat::JsonPtr json = AProcedureJson ? AProcedureJson : plat::TJsonNode::Object();
    Msg = json->GetString(QStringLiteral("msg"));
    ViewCaption = json->GetString(QStringLiteral("viewCaption"));
    IsContinue = json->GetBoolean(QStringLiteral("isContinue"));
    PromptType = TOrviMessageDlgDataSrcDefine::GetPromptType(json->GetString(QStringLiteral("promptType")));
    IsVibrateDevice = json->GetBoolean(QStringLiteral("isVibrateDevice"));
}

TspRef<IOrviProcedureExecutor> TOrviPropmtViewDefine::CreateExecuter()
{
    return spNew<flowprocs::TOrviPromptViewExecutor>(*this);
}
