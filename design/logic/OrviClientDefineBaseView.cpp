#include "OrviClientDefineBaseView.h"

void TOrviClientDefineBaseView::InitParam(TOrviFormTemplateDesignerView *ACaller,
                                          TOrviDataSpecHelper *ADataSpecHelper, IOrviBizTemplate *ATemplate,
                                          TOrviTemplatePrivilegeList *APrivilegeManager,
                                          TOrviClientFormula *AClientFormula)
{
    FCaller = ACaller;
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
