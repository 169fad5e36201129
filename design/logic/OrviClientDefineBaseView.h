#pragma once
// The base of the logic designer's pages (event pages, code block views,
// form-control define views, procedure configuration views): the designer
// context a page works in (caller, data spec helper, client formula,
// template, privilege list, event, form-list flag, page service and the
// owner's capabilities), handed over by the host before the page is shown,
// and the preparation of the expression editors the page opens.
// Everything but the page-service record is borrowed. Main thread.
//
// A host hands its own context to an embedded page with InitParamByView;
// InitParam always runs SetCaller first, so a page that probes the caller
// for faces (OrviCallerIntf.h) overrides SetCaller.

#include "OrviCallerIntf.h"
#include "OrviDeviceDefine.h"
#include "OrviPropertyView.h"
#include "OrviResourceRule.h"

class IOrviBizTemplate;
class TExpressView;
class TOrviClientEventHandler;
class TOrviClientFormula;
class TOrviDataSpecHelper;
class TOrviExpressionManager;
class TOrviTemplatePrivilegeList;

class TOrviClientDefineBaseView : public TPropertyView
{
public:
    using TPropertyView::TPropertyView;

    // SetCaller, then keeps the rest. Overrides call this first.
    virtual void InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper,
                           TOrviClientFormula *AClientFormula, TOrviTemplatePrivilegeList *APrivilegeManager,
                           IOrviBizTemplate *ATemplate);
    virtual void InitEvent(TOrviClientEventHandler *AEvent, bool IsFormList);
    // Which kind of block hosts the page ("CondtionBlock", "SingeBlock"); nothing here.
    virtual void InitCmd(const QString &ACmd) { Q_UNUSED(ACmd); }
    void InitBizPageService(const TOrviBizPageService &ABizPageService) { FBizPageService = ABizPageService; }
    void InitOwnerCapablitys(TOrviLogicCapablitys ACapablitys) { FOwnerCapablitys = ACapablitys; }
    // AView's event and form-list flag, page service, then its InitParam context.
    void InitParamByView(const TOrviClientDefineBaseView &AView);

    // Makes the editor in AView (made here, owned by this page, when AView
    // holds none) offer this page's template, functions and event
    // parameters. False, AView untouched, when no editor could be made (the
    // builder has shown why).
    bool PrepareExpressView(TExpressView *&AView);
    // The event's parameters, and its trigger table unless the template
    // itself is that table or the logic is a form list's; no event clears
    // the parameters. Nothing without an editor.
    void UpdateEventParams(TOrviClientEventHandler *AEvent, TExpressView *AView);

    // Starts a device program for this page's template once the user allows
    // it, as a running form starts one (the asking page's session decides).
    TOrviDeviceProgramStarter DeviceProgramStarter();

    IOrviCaller *Caller() const { return FCaller; }
    TOrviDataSpecHelper *DataSpecHelper() const { return FDataSpecHelper; }
    TOrviClientFormula *ClientFormula() const { return FClientFormula; }
    IOrviBizTemplate *SrcTemplate() const { return FSrcTemplate; }
    TOrviTemplatePrivilegeList *PrivilegeManager() const { return FPrivilegeManager; }
    TOrviClientEventHandler *Event() const { return FEvent; }
    bool IsFormList() const { return FIsFormList; }
    const TOrviBizPageService &GetBizPageService() const { return FBizPageService; }
    TOrviLogicCapablitys OwnerCapablitys() const { return FOwnerCapablitys; }

protected:
    // The editor's function lists take the client formula's own functions;
    // a tree-structured form list's template is offered again as "父表单".
    virtual void InitExpressView(TExpressView &AView);
    virtual void SetCaller(IOrviCaller *ACaller) { FCaller = ACaller; }
    // Adds the client formula's script functions, when there is a formula.
    virtual void AdjustExpressionList(TOrviExpressionManager &AExpressionList);

private:
    TOrviDataSpecHelper *FDataSpecHelper = nullptr;
    TOrviClientFormula *FClientFormula = nullptr;
    IOrviBizTemplate *FSrcTemplate = nullptr;
    TOrviClientEventHandler *FEvent = nullptr;
    bool FIsFormList = false;
    TOrviBizPageService FBizPageService;
    TOrviTemplatePrivilegeList *FPrivilegeManager = nullptr;
    IOrviCaller *FCaller = nullptr;
    TOrviLogicCapablitys FOwnerCapablitys = 0;
};
