/*
 * Carries out a form action: works out its URL, then either opens that address or sends the
 * request and handles the answer. A GET meant for a dialog or another page is only navigated to,
 * with the fields put into the address. Everything else goes through Send, whose answer is either
 * nothing, a form delta applied to the current form, or a redirect that arrives as an exception.
 * The returned bool tells the code block whether to go on, and it is false only when a redirect
 * has taken over the form's own page.
 */
#include "OrviDoFormActionProcedure.h"

#include "OrviBizContentType.h"
#include "OrviBizFormProcedureExecutor.h"
#include "OrviBizObjectSet.h"
#include "OrviBizTableSelectFunc.h"
#include "OrviBizViewIntf.h"
#include "OrviBizViewUrl.h"
#include "OrviCodeBlockContext.h"
#include "OrviException.h"
#include "OrviFormActionExecutor.h"
#include "OrviFormProcedureExecutor.h"
#include "OrviHttpException.h"
#include "OrviHttpFormInfo.h"
#include "OrviNetResponse.h"
#include "OrviPageService.h"

#include <JsonNode.h>

namespace OrviDoFormAction {

const QString DeltaContentType = QStringLiteral("application/x-orvi-form-delta+json");

QString RedirectTarget(TOrviActionTarget ATarget)
{
    switch (ATarget) {
    case latDlg: return QStringLiteral("dlg");
    case latPage: return QStringLiteral("_blank");
    case latTop: return QStringLiteral("_top");
    case latSelf: break;
    }
    // Reached by latSelf and by a value outside the enum, so the form's own page is the fallback.
    return QStringLiteral("_self");
}

// True when the target is the page the form is in. It decides both whether a GET is sent instead
// of opened and whether the block stops after a redirect.
bool IsOwnPage(TOrviActionTarget ATarget)
{
    return ATarget == latSelf || ATarget == latTop;
}

class TExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TExecutor(const TOrviDoFormActionProcedure &AProcedure) : FAction(AProcedure.FormAction()) {}

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        const QString url = TOrviBizViewUrl::GetUri(ActionRecord(), FBizForm, FAction.Action, TOrviGetUrlParamValue());
        // A URL that cannot be opened skips the action without an error, and the block goes on.
        if (!OrviIsOpenableUrl(FBizForm->GetFullUrl(url)))
            return true;
        // The method is compared without regard to case. A GET to latDlg or latPage passes on to
        // be opened; a GET to latSelf or latTop, and a POST to any target, is sent.
        if (FAction.Method.compare(u"GET", Qt::CaseInsensitive) != 0 || IsOwnPage(FAction.Target))
            return Send(url);
        // An opened address carries no body, so the field values have to travel in the URL.
        const QString address = TOrviCombinParamToUrl::Combin(url, *FBizForm, FAction.FieldList());
        if (FAction.Target == latDlg)
            FBizForm->Navatage(address, QString(), QStringLiteral("dlg"), false);
        else if (TOrviPageService *service = FBizForm->GetPageService())
            service->OpenUrl(address, QString(), QString(), false);
        return true;
    }

private:
    // The trigger record, else the selected record of the main table.
    TOrviBizObject *ActionRecord()
    {
        if (TOrviBizObject *trigger = GetCurBizObject())
            return trigger;
        // Gives null if the view offers no table selection; the URL is then built without a
        // record. A view without a main table asks for the selection with an empty class name.
        auto *select = dynamic_cast<IOrviBizTableSelectFunc *>(FBizForm);
        TOrviBizObjectSet *main = FBizForm->GetMainBizObjectSet();
        return select ? select->GetSelectBizObject(main ? main->GetBizClassName() : QString()) : nullptr;
    }

    bool Send(const QString &AUrl)
    {
        // The evaluated URL goes into a clone, so the definition keeps its expression and the next
        // run evaluates it again for the record of that time.
        const std::unique_ptr<TOrviFormActionInfo> action = FAction.Clone();
        action->Action = AUrl;
        TOrviStringResponse response;
        try {
            // A redirect is a normal outcome here, so its handler stands before the general one,
            // which reports a failure together with the URL.
            TOrviFormActionExecutor::Execute(FBizForm, *action, response);
        } catch (const EOrviRedirectException &E) {
            return FollowRedirect(E.RedirectUrl);
        } catch (std::exception &E) {
            ReraiseWithContextFmt(QStringLiteral("访问%1时出错"), E, TOrviAppend::NoAppend, AUrl);
        }
        // Comes before the saved flag, so an answer that cannot be applied raises and leaves the
        // flag unset.
        ApplyAnswer(response);
        if (FAction.SetSavedFlag)
            FBizForm->SetSavedFlag();
        return true;
    }

    void ApplyAnswer(TOrviStringResponse &AResponse)
    {
        // An empty answer is a success with nothing to show, whatever its content type.
        if (AResponse.GetContent().isEmpty())
            return;
        // This check and the next run after the request, so the server has already acted when
        // either of them raises.
        if (!TOrviBizContentTypeHelper::IsContentType(AResponse.ContentType(), DeltaContentType))
            RaiseOrviErrorFmt(QStringLiteral("执行DoFormAction操作, 服务器返回内容类型[%1]还未实现，请联系开发人员!"),
                              AResponse.ContentType());
        // A delta changes the data of the form that is already open, so no other target can show
        // it.
        if (FAction.Target != latSelf)
            RaiseOrviError(QStringLiteral("增量表单内容不支持在非本窗体显示, 请联系开发人员检查Target属性"));
        FBizForm->UpdateFormData(DeltaContentType, plat::TJsonNode::Parse(AResponse.GetContent()));
    }

    // False when the view's own page shows the redirect.
    bool FollowRedirect(const QString &AUrl)
    {
        // Raised inside a catch block of Send, so the general handler beside it does not catch
        // this error and it reaches the caller unchanged. The saved flag is not set in this case.
        if (FAction.OnRedirectStyle() == orsRetryData)
            RaiseOrviErrorFmt(QStringLiteral("未处理再跳转[%1]"), AUrl);
        // Set before the navigation, which may replace the form, and also when the redirect
        // address turns out not to be openable.
        if (FAction.SetSavedFlag)
            FBizForm->SetSavedFlag();
        if (!OrviIsOpenableUrl(FBizForm->GetFullUrl(AUrl)))
            return true;
        FBizForm->Navatage(AUrl, QString(), RedirectTarget(FAction.Target), false);
        // False for latSelf and latTop, where later steps would run on a page being replaced; true
        // for latDlg and latPage, where the form stays.
        return !IsOwnPage(FAction.Target);
    }

    // Refers to the action inside the procedure, which must therefore outlive the executor.
    const TOrviFormActionInfo &FAction;
};

} // namespace OrviDoFormAction

// The action exists from construction on, so saving and reading can use it without a null check.
TOrviDoFormActionProcedure::TOrviDoFormActionProcedure() : FFormAction(std::make_unique<TOrviFormActionInfo>()) {}

TOrviDoFormActionProcedure::~TOrviDoFormActionProcedure() = default;

plat::JsonPtr TOrviDoFormActionProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    // Writes into the same object as the base class, so the action's keys lie beside the
    // procedure's own and not in a nested node.
    FFormAction->SaveToJson(result);
    return result;
}

void TOrviDoFormActionProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    // Anything but an object leaves the action's current values in place.
    if (AProcedureJson && AProcedureJson->IsKind(plat::TJsonKind::Object))
        FFormAction->ReadJosn(AProcedureJson);
}

TspRef<IOrviProcedureExecutor> TOrviDoFormActionProcedure::CreateExecuter()
{
    return spNew<OrviDoFormAction::TExecutor>(*this);
}
