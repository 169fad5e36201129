#include "OrviFormListEventAnalyser.h"

#include "OrviBizClass.h"
#include "OrviBizObject.h"
#include "OrviBizObjectSet.h"
#include "OrviBizView.h"
#include "OrviClientProcedure.h"
#include "OrviFilterDefine.h"
#include "OrviFormCtrlCenter.h"
#include "OrviFormCtrlDefine.h"
#include "OrviFormListConfig.h"
#include "OrviPerformers_p.h"
#include "OrviUserTemplate.h"

// ---- the toolbar

void TOrviFormListEventAnalyser::UpdateToolBar()
{
    if (!ToolBarManager() || IsInPivotTableView())
        return;
    TOrviBaseFormListEventAnalyser::UpdateToolBar();
    TOrviToolBarBtn *open = ToolBarManager()->FindBtn(QStringLiteral("s_open"));
    TOrviToolBarBtn *edit = ToolBarManager()->FindBtn(QStringLiteral("s_edit"));
    if (open && edit && open->Visible() && edit->Visible()) {
        open->SetVisible(false);
        open->Update();
    }
}

bool TOrviFormListEventAnalyser::HasDlgCustomFilter() const
{
    const auto *filter = FSrcTemplate ? dynamic_cast<const TOrviCustomFilterDefine *>(
                                            FSrcTemplate->FormListConfig().FilterDefine().Find(
                                                TOrviCustomFilterDefine::ItemType()))
                                      : nullptr;
    return filter && !filter->Disabled && filter->ShowStyle == cssDlg;
}

void TOrviFormListEventAnalyser::UpdateToolBarBtn(TOrviToolBarBtn &ABtn)
{
    if (!ABtn.Visible())
        return;
    const QString name = ABtn.Name();
    if (name == u"s_designTemplate")
        ABtn.SetVisible(false);
    else if (name == u"s_newChild")
        ABtn.SetVisible(BizTemplate() && BizTemplate()->GetIsTreeStruct());
    else if (name == u"s_showCustomFilter")
        ABtn.SetVisible(HasDlgCustomFilter());
    else if (name == u"s_quickEdit")
        ABtn.SetAutoCheck(true);
}

QString TOrviFormListEventAnalyser::EditCaption()
{
    return BizView().TemplateName() == u"待办事项" ? QStringLiteral("办理") : QStringLiteral("编辑");
}

namespace OrviFormListEventAnalyserModule {

// The record's lock field, as a Boolean; false without one.
bool IsLocked(TOrviBizObjectSet *ASet, TOrviBizObject *ARecord)
{
    TOrviBizField *field = ASet && ARecord ? ARecord->FindField(ASet->LockedFieldName()) : nullptr;
    TOrviBizCell *cell = field ? ARecord->GetCellByField(field) : nullptr;
    return cell && cell->AsBoolean();
}

void ShowLockState(TOrviToolBarBtn &ABtn, bool IsLocked)
{
    ABtn.SetCaption(IsLocked ? QStringLiteral("解锁") : QStringLiteral("锁定"));
    ABtn.SetImageIndex(IsLocked ? 11 : 10);
}

} // namespace OrviFormListEventAnalyserModule

bool TOrviFormListEventAnalyser::BizObjectSelectChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject)
{
    const bool selected = ABizObject != nullptr;
    const bool locked = OrviFormListEventAnalyserModule::IsLocked(ABizObjectSet, ABizObject);
    ForEachShownBtn([&](TOrviToolBarBtn &ABtn, const TOrviToolBarBtnDefine &ADefine) {
        const QString privilege = ADefine.PrivilegeName();
        if (!ADefine.Enabled || privilege.isEmpty())
            return;
        const QString name = ABtn.Name();
        if (name == u"s_newChild") {
            ABtn.SetEnabled(selected && ABizObject->Parent());
        } else if (privilege == u"update") {
            if (name != u"s_quickEdit")
                ABtn.SetEnabled(selected);
            if (selected && name == u"s_edit" && ADefine.Caption() == EditCaption())
                ABtn.SetCaption(ADefine.Caption());
        } else if (privilege == u"query" || privilege == u"delete") {
            ABtn.SetEnabled(selected && !locked);
        } else if (privilege == u"lock") {
            ABtn.SetEnabled(selected);
            if (selected && name == u"s_lock")
                OrviFormListEventAnalyserModule::ShowLockState(ABtn, locked);
        } else {
            ABtn.SetEnabled(ADefine.Enabled);
        }
    });
    return true;
}

// ---- procedures

std::unique_ptr<TOrviProcedureHandler> TOrviFormListEventAnalyser::CreateProcedureHandler()
{
    return std::make_unique<TOrviFormListProcedureHandler>(*this);
}

namespace OrviFormListEventAnalyserModule {

bool IsNoParamListKind(const QString &AKindName)
{
    static const TOrviKindNames kinds = {
        u"assignValue", u"refresh", u"exit", u"break", u"deleteSelectRow", u"lockFormlistForm", u"batchImport",
        u"toggleFormListMultiCheck", u"openCatalog", u"print", u"preview", u"runFile", u"openFile", u"uploadFile",
        u"downloadFile", u"openUrl", u"mediaplay", u"uploadFileForm", u"quickEdit", u"designTemplate",
        u"pivotTableView", u"showCustomFilter", u"SetCtrlProp", u"setObjectProp", u"doFormAction", u"promptView",
        u"messageDlg", u"dataSrc_SelfForm", u"dataSrc_Clipboard", u"dataSrc_Func_ListSelect",
        u"importMultiFormFromExcel", u"exportToExcel", u"exportToCSV", u"openDudedododSearchPage",
        u"batchUpdateImage"};
    return kinds.Contains(AKindName);
}

} // namespace OrviFormListEventAnalyserModule

std::unique_ptr<TOrviProcedurePerformer> TOrviFormListProcedureHandler::CreatePerformer(const QString &AKindName) const
{
    if (AKindName == u"openFormlistForm")
        return std::make_unique<TOrviOpenFormListFormPerformer>();
    if (std::unique_ptr<TOrviProcedurePerformer> performer = OrviListFormKindPerformer(AKindName, FAnalyser))
        return performer;
    if (OrviFormListEventAnalyserModule::IsNoParamListKind(AKindName))
        return std::make_unique<TOrviNoParamPerformer>();
    return nullptr;
}

bool TOrviFormListProcedureHandler::ExecuteProcedure(TOrviClientProcedure &AProcedure, IOrviCodeBlockContext &AContext,
                                                     const TOrviNextExecuteEvent &ANextProc)
{
    return RunPerformer(CreatePerformer(AProcedure.GetName()), AProcedure, ANextProc, AContext);
}
