#include "OrviInnerProcedureHandler.h"

#include "OrviClientEventAnalyser.h"
#include "OrviClientProcedure.h"
#include "OrviFormProcedurePerformer.h"
#include "OrviParamBindManager.h"
#include "OrviPerformers_p.h"

namespace OrviInnerProcedureHandlerModule {

// The kinds that run without parameters.
bool IsNoParamKind(const QString &AKindName)
{
    static const TOrviKindNames kinds = {
        u"exit", u"break", u"assignValue", u"refresh", u"addSlibingNode", u"deleteNode", u"addNode", u"upNodeLevel",
        u"downNodeLevel", u"upMoveNode", u"downMoveNode", u"insertRow", u"deleteSelectRow", u"deleteRow",
        u"insertCol", u"deleteSelectCol", u"openCatalog", u"lockForm", u"setFormOption", u"nextForm", u"saveForm",
        u"print", u"preview", u"runFile", u"openUrl", u"openFile", u"uploadFile", u"downloadFile", u"mediaplay",
        u"addFormAttachment", u"doFormAction", u"addExtraData", u"checkForm", u"positionVisible",
        u"detailFieldVisible", u"setMasterTableRowVisible", u"setMasterTableColVisible", u"setDetailTableRowVisible",
        u"setDetailTableColVisible", u"location", u"SetCtrlProp", u"setObjectProp", u"setToolbarBtnProp",
        u"setDataCellStyle", u"setDataRowCellStyle", u"setDataRowStyle", u"voipLogin", u"acceptCall", u"releaseCall",
        u"registVoipClient", u"unregistVoipClient", u"promptView", u"messageDlg", u"previewTemplate",
        u"dataSrc_SelfForm", u"dataSrc_Clipboard", u"dataSrc_Func_ListSelect", u"excelDataSrc", u"mergeifsamevalue",
        u"horzMergeCells", u"autoRowHeight", u"setRowPagebreak", u"showFilterRow", u"importMultiFormFromExcel",
        u"exportToExcel", u"exportToCSV"};
    return kinds.Contains(AKindName);
}

} // namespace OrviInnerProcedureHandlerModule

std::unique_ptr<TOrviProcedurePerformer> TOrviInnerProcedureHandler::CreatePerformer(const QString &AKindName) const
{
    if (AKindName == u"newForm" || AKindName == u"openFormList")
        return OrviPerformerWithSysParams<TOrviNewFormPerformer>(FAnalyser);
    if (AKindName == u"sendCommandToDevice")
        return std::make_unique<TOrviParamBindProceudrePerformer>();
    if (AKindName == u"commitNewForm")
        return std::make_unique<TOrviCommmitNewFormPerformer>();
    if (AKindName == u"deleteForm")
        return std::make_unique<TOrviDelFormPerformer>();
    if (AKindName == u"openForm")
        return std::make_unique<TOrviOpenFormPerformer>();
    if (AKindName == u"appLogin")
        return std::make_unique<TOrviLoginFormPerformer>();
    if (AKindName == u"makeCall")
        return std::make_unique<TOrviMakeCallPerformer>();
    if (AKindName == u"saveFormToFile" || AKindName == u"loadFormFromFile" || AKindName == u"addAttachment")
        return std::make_unique<TOrviFilePerformer>();
    if (OrviInnerProcedureHandlerModule::IsNoParamKind(AKindName))
        return std::make_unique<TOrviNoParamPerformer>();
    return nullptr;
}

bool TOrviInnerProcedureHandler::ExecuteProcedure(TOrviClientProcedure &AProcedure, IOrviCodeBlockContext &AContext,
                                                  const TOrviNextExecuteEvent &ANextProc)
{
    return RunPerformer(CreatePerformer(AProcedure.GetName()), AProcedure, ANextProc, AContext);
}
