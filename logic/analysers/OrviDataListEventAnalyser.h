#pragma once
// The event analyser that every list-like view builds on: it sorts the list
// events of a client formula ("onFormListToolBarBtnClick",
// "onFormListTimer", "onFormListShortCut" and the double click
// "onFormListRowDbClick", of which the last handler wins), shows a button
// only with the list's permission for its privilege, and enables the
// buttons by the selected record. While the view shows a pivot table
// (its property "prop_isInPivotTableView") selection changes leave the
// toolbar alone. Subclasses decide which procedure kinds run. Main thread.

#include "OrviClientEventAnalyser.h"

class TOrviBizObject;
class TOrviBizObjectSet;
class TOrviClientFormula;
class TOrviFormPermissions;

class TOrviDataListEventAnalyser : public TOrviClientEventAnalyser
{
public:
    using TOrviClientEventAnalyser::TOrviClientEventAnalyser;

    const TOrviFormPermissions *PermissionList() const { return FPermissionList; }
    // None while the formula has no double-click handler.
    TOrviClientEventHandler *GridRowDbClick() const { return FGridRowDbClick; }

    // False also for a view that does not know the property.
    virtual bool IsInPivotTableView();
    // The toolbar, timer and shortcut lists and the double-click slot.
    virtual void ClearEventLists();
    // The formula's handlers of other events; lists keep none.
    virtual void AddOtherEventHandler(TOrviClientEventHandler &AHandler) { (void)AHandler; }
    // The permissions are borrowed; the view then calls InitView.
    virtual void InitClientFormula(const TOrviClientFormula &AClientFormula,
                                   const TOrviFormPermissions *APermissionList);
    // With a privilege name, a button shows only with that permission.
    bool IsToolBarBtnAllowed(const TOrviToolBarBtnDefine &ABtnDefine) override;
    // ABizObject is the selected record, none without one. Answers true.
    virtual bool BizObjectSelectChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject);

protected:
    void HandlerFreed(TOrviComponent *AHandler) override;
    // Unless the view shows a pivot table: AProc for every visible button
    // that has a definition, then the button's Update.
    void ForEachShownBtn(
        const std::function<void(TOrviToolBarBtn &ABtn, const TOrviToolBarBtnDefine &ADefine)> &AProc);

private:
    const TOrviFormPermissions *FPermissionList = nullptr;
    TOrviClientEventHandler *FGridRowDbClick = nullptr;
};
