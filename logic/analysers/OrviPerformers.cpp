#include "OrviPerformers_p.h"

std::unique_ptr<TOrviProcedurePerformer> OrviListFormKindPerformer(const QString &AKindName,
                                                                   TOrviClientEventAnalyser &AAnalyser)
{
    if (AKindName == u"newForm" || AKindName == u"openFormList")
        return OrviPerformerWithSysParams<TOrviNewFormPerformer>(AAnalyser);
    if (AKindName == u"openForm")
        return OrviPerformerWithSysParams<TOrviOpenFormPerformer>(AAnalyser);
    if (AKindName == u"commitNewForm")
        return std::make_unique<TOrviCommmitNewFormPerformer>();
    if (AKindName == u"deleteForm")
        return std::make_unique<TOrviDelFormPerformer>();
    return nullptr;
}
