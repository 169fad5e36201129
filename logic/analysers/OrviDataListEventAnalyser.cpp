#include "OrviDataListEventAnalyser.h"

#include "OrviBizObject.h"
#include "OrviBizView.h"
#include "OrviClientFormula.h"
#include "OrviCtrlEventHandler.h"
#include "OrviFormCtrlCenter.h"
#include "OrviFormCtrlDefine.h"
#include "OrviFormPermission.h"
#include "OrviPropValueConvert.h"

#include <GxFormulaValue.h>

bool TOrviDataListEventAnalyser::IsInPivotTableView()
{
    TGxFormulaValue value;
    return BizView().FindData(QStringLiteral("prop_isInPivotTableView"), value) &&
           TOrviPropValueConvert::ToBoolean(value);
}

void TOrviDataListEventAnalyser::ClearEventLists()
{
    ClearControlEvents();
    FGridRowDbClick = nullptr;
}

namespace OrviDataListEventAnalyserModule {

template <class T>
T *ListHandlerAs(TOrviClientEventHandler &AHandler)
{
    return dynamic_cast<T *>(&AHandler);
}

} // namespace OrviDataListEventAnalyserModule

void TOrviDataListEventAnalyser::InitClientFormula(const TOrviClientFormula &AClientFormula,
                                                   const TOrviFormPermissions *APermissionList)
{
    using OrviDataListEventAnalyserModule::ListHandlerAs;
    FPermissionList = APermissionList;
    ClearEventLists();
    for (TOrviClientEventHandler *handler : AClientFormula) {
        const QString &name = handler->EventName();
        if (name == u"onFormListToolBarBtnClick") {
            if (auto *button = ListHandlerAs<TOrviToolBtnClickEventHandler>(*handler))
                AddToolBtnClickEvent(button);
        } else if (name == u"onFormListTimer") {
            if (auto *timer = ListHandlerAs<TOrviTimerEventHandler>(*handler))
                AddTimerEvent(timer);
        } else if (name == u"onFormListShortCut") {
            if (auto *shortCut = ListHandlerAs<TOrviShortCutEventHandler>(*handler))
                AddShortCutEvent(shortCut);
        } else if (name == u"onFormListRowDbClick") {
            FGridRowDbClick = handler;
            FollowHandler(handler);
        } else {
            AddOtherEventHandler(*handler);
        }
    }
}

void TOrviDataListEventAnalyser::HandlerFreed(TOrviComponent *AHandler)
{
    TOrviClientEventAnalyser::HandlerFreed(AHandler);
    if (FGridRowDbClick == AHandler)
        FGridRowDbClick = nullptr;
}

bool TOrviDataListEventAnalyser::IsToolBarBtnAllowed(const TOrviToolBarBtnDefine &ABtnDefine)
{
    const QString privilege = ABtnDefine.PrivilegeName();
    return privilege.isEmpty() || (FPermissionList && FPermissionList->HasPermission(privilege));
}

void TOrviDataListEventAnalyser::ForEachShownBtn(
    const std::function<void(TOrviToolBarBtn &ABtn, const TOrviToolBarBtnDefine &ADefine)> &AProc)
{
    if (!ToolBarManager() || IsInPivotTableView())
        return;
    for (int i = 0; i < ToolBarManager()->BtnCount(); ++i) {
        TOrviToolBarBtn &btn = *ToolBarManager()->Btns(i);
        const TOrviToolBarBtnDefine *define = btn.Visible() ? FindToolBarBtnDefine(btn.Name()) : nullptr;
        if (!define)
            continue;
        AProc(btn, *define);
        btn.Update();
    }
}

bool TOrviDataListEventAnalyser::BizObjectSelectChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject)
{
    (void)ABizObjectSet;
    ForEachShownBtn([&](TOrviToolBarBtn &ABtn, const TOrviToolBarBtnDefine &ADefine) {
        const QString privilege = ADefine.PrivilegeName();
        if (!ADefine.Enabled || privilege.isEmpty())
            return;
        if (ABtn.Name() == u"s_newChild")
            ABtn.SetEnabled(ABizObject && ABizObject->Parent());
        else if (privilege == u"update" || privilege == u"query" || privilege == u"delete")
            ABtn.SetEnabled(true);
    });
    return true;
}
