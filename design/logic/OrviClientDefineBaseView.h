#pragma once
// The base of the client formula editor's pages: the designer context a
// page works in (caller, data spec helper, client formula, template,
// privilege list, event, form-list flag, page service and the owner's
// capabilities), handed over by the editor before the page is shown.
// Everything but the page-service record is borrowed.

#include "OrviFormTemplateDesignerView.h"
#include "OrviPropertyView.h"
#include "OrviResourceRule.h"

class IOrviBizTemplate;
class TOrviClientEventHandler;
class TOrviClientFormula;
class TOrviDataSpecHelper;
class TOrviTemplatePrivilegeList;

class TOrviClientDefineBaseView : public TPropertyView
{
public:
    using TPropertyView::TPropertyView;

    virtual void InitParam(TOrviFormTemplateDesignerView *ACaller, TOrviDataSpecHelper *ADataSpecHelper,
                           IOrviBizTemplate *ATemplate, TOrviTemplatePrivilegeList *APrivilegeManager,
                           TOrviClientFormula *AClientFormula);
    virtual void InitEvent(TOrviClientEventHandler *AEvent, bool IsFormList);
    // Which kind of block hosts the page; nothing here.
    virtual void InitCmd(const QString &ACmd) { Q_UNUSED(ACmd); }
    void InitBizPageService(const TOrviBizPageService &ABizPageService) { FBizPageService = ABizPageService; }
    void InitOwnerCapablitys(TOrviLogicCapablitys ACapablitys) { FOwnerCapablitys = ACapablitys; }

    TOrviFormTemplateDesignerView *Caller() const { return FCaller; }
    TOrviDataSpecHelper *DataSpecHelper() const { return FDataSpecHelper; }
    TOrviClientFormula *ClientFormula() const { return FClientFormula; }
    IOrviBizTemplate *SrcTemplate() const { return FSrcTemplate; }
    TOrviTemplatePrivilegeList *PrivilegeManager() const { return FPrivilegeManager; }
    TOrviClientEventHandler *Event() const { return FEvent; }
    bool IsFormList() const { return FIsFormList; }
    const TOrviBizPageService &GetBizPageService() const { return FBizPageService; }
    TOrviLogicCapablitys OwnerCapablitys() const { return FOwnerCapablitys; }

private:
    TOrviFormTemplateDesignerView *FCaller = nullptr;
    TOrviDataSpecHelper *FDataSpecHelper = nullptr;
    TOrviClientFormula *FClientFormula = nullptr;
    IOrviBizTemplate *FSrcTemplate = nullptr;
    TOrviTemplatePrivilegeList *FPrivilegeManager = nullptr;
    TOrviClientEventHandler *FEvent = nullptr;
    bool FIsFormList = false;
    TOrviBizPageService FBizPageService;
    TOrviLogicCapablitys FOwnerCapablitys = 0;
};
