#include "OrviQueryStateViewEventAnalyser.h"

#include "OrviClientProcedure.h"
#include "OrviPerformers_p.h"

std::unique_ptr<TOrviProcedureHandler> TOrviQueryStateViewEventAnalyser::CreateProcedureHandler()
{
    return std::make_unique<OrviQueryStateViewEventAnalyser::TOrviInnerProcedureHandler>(*this);
}

namespace OrviQueryStateViewEventAnalyser {

bool IsNoParamStatKind(const QString &AKindName)
{
    static const TOrviKindNames kinds = {
        u"refresh", u"exit", u"break", u"openCatalog", u"batchImport", u"print", u"preview", u"runFile", u"openFile",
        u"uploadFile", u"downloadFile", u"openUrl", u"mediaplay", u"designTemplate", u"pivotTableView",
        u"showCustomFilter", u"doFormAction", u"SetCtrlProp", u"setObjectProp", u"promptView", u"messageDlg",
        u"dataSrc_SelfForm", u"dataSrc_Clipboard", u"dataSrc_Func_ListSelect", u"openDudedododSearchPage",
        u"importMultiFormFromExcel", u"exportToExcel", u"exportToCSV"};
    return kinds.Contains(AKindName);
}

std::unique_ptr<TOrviProcedurePerformer> TOrviInnerProcedureHandler::CreatePerformer(const QString &AKindName) const
{
    if (std::unique_ptr<TOrviProcedurePerformer> performer = OrviListFormKindPerformer(AKindName, FAnalyser))
        return performer;
    if (IsNoParamStatKind(AKindName))
        return std::make_unique<TOrviNoParamPerformer>();
    return nullptr;
}

bool TOrviInnerProcedureHandler::ExecuteProcedure(TOrviClientProcedure &AProcedure, IOrviCodeBlockContext &AContext,
                                                  const TOrviNextExecuteEvent &ANextProc)
{
    return RunPerformer(CreatePerformer(AProcedure.GetName()), AProcedure, ANextProc, AContext);
}

} // namespace OrviQueryStateViewEventAnalyser
