#include "OrviClientDefineBaseView.h"

#include "ExpressView.h"
#include "OrviBizClass.h"
#include "OrviClientEventHandler.h"
#include "OrviClientFormula.h"
#include "OrviCustomScriptCatalog.h"
#include "OrviExpressViewBuilder.h"
#include "OrviFieldParam.h"
#include "OrviOutsideProgram.h"
#include "OrviSession.h"

#include <QtCore/QPointer>

void TOrviClientDefineBaseView::InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper,
                                          TOrviClientFormula *AClientFormula,
                                          TOrviTemplatePrivilegeList *APrivilegeManager, IOrviBizTemplate *ATemplate)
{
    SetCaller(ACaller);
    FDataSpecHelper = ADataSpecHelper;
    FClientFormula = AClientFormula;
    FSrcTemplate = ATemplate;
    FPrivilegeManager = APrivilegeManager;
}

void TOrviClientDefineBaseView::InitEvent(TOrviClientEventHandler *AEvent, bool IsFormList)
{
    FEvent = AEvent;
    FIsFormList = IsFormList;
}

void TOrviClientDefineBaseView::InitParamByView(const TOrviClientDefineBaseView &AView)
{
    InitEvent(AView.FEvent, AView.FIsFormList);
    InitBizPageService(AView.FBizPageService);
    InitParam(AView.FCaller, AView.FDataSpecHelper, AView.FClientFormula, AView.FPrivilegeManager,
              AView.FSrcTemplate);
}

bool TOrviClientDefineBaseView::PrepareExpressView(TExpressView *&AView)
{
    if (!AView) {
        if (!TOrviExpressViewBuilder::BuildExpressView(this, FBizPageService, false, etClientValue, AView))
            return false;
        AView->SetSelfTemplate(FSrcTemplate);
    }
    if (FSrcTemplate)
        TOrviExpressViewBuilder::UpdateDataSrcToExpressView(*AView, *FSrcTemplate, FIsFormList, true);
    InitExpressView(*AView);
    UpdateEventParams(FEvent, AView);
    return true;
}

void TOrviClientDefineBaseView::InitExpressView(TExpressView &AView)
{
    // A host may keep the editor beyond this page.
    AView.SetOnAdjustExpressionList([page = QPointer<TOrviClientDefineBaseView>(this)](TOrviExpressionManager &AList) {
        if (page)
            page->AdjustExpressionList(AList);
    });
    if (FSrcTemplate && FIsFormList && FSrcTemplate->GetIsTreeStruct())
        AView.UpdateSelectData(*FSrcTemplate, QStringLiteral("父表单"));
}

void TOrviClientDefineBaseView::AdjustExpressionList(TOrviExpressionManager &AExpressionList)
{
    if (FClientFormula)
        LoadCustomScriptFuncs(FClientFormula->ScriptFuncs(), AExpressionList);
}

void TOrviClientDefineBaseView::UpdateEventParams(TOrviClientEventHandler *AEvent, TExpressView *AView)
{
    if (!AView)
        return;
    if (!AEvent) {
        AView->UpdateEventParamData(nullptr);
        return;
    }
    TOrviEventParamDefineList params;
    AEvent->BuildParamDefineList(params);
    AView->UpdateEventParamData(&params);
    if (FIsFormList || !FSrcTemplate)
        return;
    const IOrviBizClass *trigger = AEvent->GetTriggerBizClass();
    if (trigger && trigger->GetBizObject() != FSrcTemplate->GetBizObject())
        AView->UpdateSelectData(*FSrcTemplate, *trigger);
}

TOrviDeviceProgramStarter TOrviClientDefineBaseView::DeviceProgramStarter()
{
    return [this](const QString &AExeFile, const QString &AParameters) {
        const TspRef<IOrviSessionInfo> session = FBizPageService.CreateSessionInfo();
        const QString templateName = FSrcTemplate ? FSrcTemplate->GetName() : QString();
        if (session)
            TOrviOutsideProgram::StartWithConsent(*session, AExeFile, AParameters, templateName, this);
    };
}
