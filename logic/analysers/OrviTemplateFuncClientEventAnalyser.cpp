#include "OrviTemplateFuncClientEventAnalyser.h"

#include "OrviClientProcedure.h"
#include "OrviPerformers_p.h"

std::unique_ptr<TOrviProcedureHandler> TOrviTemplateFuncClientEventAnalyser::CreateProcedureHandler()
{
    return std::make_unique<OrviTemplateFuncClientEventAnalyser::TOrviInnerProcedureHandler>(*this);
}

namespace OrviTemplateFuncClientEventAnalyser {

bool IsNoParamPickKind(const QString &AKindName)
{
    static const TOrviKindNames kinds = {
        u"refresh", u"exit", u"break", u"openCatalog", u"batchImport", u"print", u"preview", u"runFile",
        u"openFile", u"uploadFile", u"downloadFile", u"openUrl", u"mediaplay", u"designTemplate",
        u"pivotTableView", u"doFormAction", u"SetCtrlProp", u"setObjectProp", u"dataSrc_SelfForm",
        u"dataSrc_Clipboard", u"dataSrc_Func_ListSelect", u"importMultiFormFromExcel", u"exportToExcel",
        u"exportToCSV"};
    return kinds.Contains(AKindName);
}

std::unique_ptr<TOrviProcedurePerformer> TOrviInnerProcedureHandler::CreatePerformer(const QString &AKindName) const
{
    if (std::unique_ptr<TOrviProcedurePerformer> performer = OrviListFormKindPerformer(AKindName, FAnalyser))
        return performer;
    if (IsNoParamPickKind(AKindName))
        return std::make_unique<TOrviNoParamPerformer>();
    return nullptr;
}

bool TOrviInnerProcedureHandler::ExecuteProcedure(TOrviClientProcedure &AProcedure, IOrviCodeBlockContext &AContext,
                                                  const TOrviNextExecuteEvent &ANextProc)
{
    return RunPerformer(CreatePerformer(AProcedure.GetName()), AProcedure, ANextProc, AContext);
}

} // namespace OrviTemplateFuncClientEventAnalyser
