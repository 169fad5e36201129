#pragma once
// The object set whose records are shown in, and edited through, the cells
// of a form grid. It observes the form's grid event manager: the manager
// hands a cell event to the first registered set whose IsInMapGrid claims
// the cell, so a set claims only the cells of its own records. Every event
// has a default here (most do nothing); the layout-specific sets override
// what they handle. The selection and print operations that a layout does
// not answer raise EOrviDevMethodNoImpException.
//
// The set borrows the event manager and unregisters from it when freed, so
// a set freed before the manager leaves no observer behind; the manager must
// outlive the set or forget it first (Clear). The set owns its popup menu,
// made on the first InitPopupMenu. Main thread only.

#include "OrviBizObject.h"
#include "OrviBizObjectSet.h"
#include "OrviComboItems.h"
#include "OrviFormGridEvents.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
class QObject;
class IOrviPrintParams;
class TGxComboBoxCell;
class TGxComboItems;
class TOrviCellStyleDefine;
class TOrviGridBizObject;
class TOrviGridCell;

using TOrviBizObjectSetMenuPopupEvent =
    std::function<void(TOrviBizObjectSet *ABizObjectSet, const QString &ATriggerGridName, QMenu *APopupMenu)>;
using TOrviGridBizObjectList = std::vector<TOrviGridBizObject *>;

class TOrviGridBizObjectSet : public TOrviBizObjectSet, public IOrviGridEventsObserver
{
public:
    TOrviGridBizObjectSet();
    ~TOrviGridBizObjectSet() override;

    // Fired just before the set's popup menu is shown.
    TOrviBizObjectSetMenuPopupEvent OnMenuPopup;

    // Makes the menu on the first call; clears its items on every call.
    virtual void InitPopupMenu();
    // Null before the first InitPopupMenu.
    QMenu *PopupMenu() const { return FPopupMenu.get(); }
    // Pops the menu up at the grid's client point; an empty menu is not
    // shown (false).
    bool ShowPopupMenu(TGxCustomGrid &AGrid, int X, int Y) const;

    // Keeps the manager (borrowed) and registers the set with it.
    virtual void InitGridEventManager(TOrviFormGridEvents &AEventManager);
    TOrviFormGridEvents *GridEventManager() const { return FGridEventManager; }

    // The set claims the cell; false here, so a set that does not answer
    // gets no cell events.
    virtual bool IsInMapGrid(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow);
    bool IsInGrid(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;

    // The event defaults that differ from the observer's.
    void DoGridEnter(TGxCustomGrid *AGrid, bool &AStop) override;
    void DoCellTextChanging(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow, QString &ANewText,
                            bool &AAccept) override;
    void DoMouseLeave(TGxCustomGrid *AGrid, bool &AStop) override;
    // Allowed as far as the set allows editing.
    void DoBeforePaste(TGxCustomGrid *AGrid, const QRect &ARange, bool &AAllow) override;
    void DoBeforeFillPasteInGrid(TGxCustomGrid *AGrid, const QRect &ARange, bool &AAllow) override;
    void DoClipboardBitmapPaste(TGxCustomGrid *AGrid, const QRect &ARange, const TOrviClipboardBitmapGettor &AGettor,
                                bool &AHandled) override;

    // What the page, the scripts and the toolbar ask of a grid-bound set.
    virtual void SetFocus(TOrviBizField *AField) { (void)AField; }
    // The record's cell of the field becomes its grid's current cell, its
    // row ATopRowOffset rows below the grid's top when given; IsSetFocus
    // also focuses the field in a grid set.
    static void LocateBizField(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, bool IsSetFocus,
                               std::optional<int> ATopRowOffset, TOrviBizField *AField);
    virtual void SetFieldVisible(const QString &AFieldName, bool AVisible);
    virtual void Merge(TOrviBizField *AField, int AStartObjIndex, int AEndObjIndex);
    virtual void Preview(IOrviBizObjectExceuteContext *AContext, const QString &APrintArea,
                         QObject *APrinterContainer);
    virtual void Print(IOrviBizObjectExceuteContext *AContext, const QString &APrintArea, QObject *APrinterContainer,
                       IOrviPrintParams *APrintParams);
    virtual void FinishEdit() {}
    virtual void FixedSelect() {}
    virtual bool DelSelectRow();
    virtual bool DelSelectCol();
    virtual TOrviGridBizObject *GetSelect();
    virtual void GetSelects(TOrviGridBizObjectList &ASelects);
    virtual TOrviBizField *GetSelectField();
    // Every record's Resize, index 0 upward.
    virtual void Resize();

private:
    [[noreturn]] static void RaiseNoImp(const char16_t *AMethodName);

    TOrviFormGridEvents *FGridEventManager = nullptr;
    std::unique_ptr<QMenu> FPopupMenu;
};

using TOrviGridBizCellProc = std::function<void(TOrviGridCell *ACell)>;

// One record bound to grid cells; its control fields' cells are grid cells.
class TOrviGridBizObject : public TOrviBizObject
{
public:
    using TOrviBizObject::TOrviBizObject;

    // Detail records hide; these always show.
    virtual bool GetVisible() const { return true; }
    virtual void SetVisible(bool AValue) { (void)AValue; }
    bool Visible() const { return GetVisible(); }
    // The record's name in formulas, and its cell's of a field.
    virtual QString RefName() const = 0;
    virtual QString PosRefName(TOrviBizField *AField) const = 0;
    virtual void AutoSize() {}
    // The cell of every control field, in field order; null does nothing.
    virtual void ForAllCtrlCell(const TOrviGridBizCellProc &ACellProc);
    virtual void ApplyStyle(const TOrviCellStyleDefine *AStyle);
    virtual void Locate() {}
    void Resize();
};

// The items of a grid combo-box cell handed to the page's handler; cell and
// list are borrowed for the handler's duration.
class TOrviCellComboItems : public TOrviComboItems
{
public:
    TOrviCellComboItems(TGxComboBoxCell *AGridComboBoxCell, TGxComboItems &AItems);

    int Add(const QString &AItem);
    void Add(const QString &AItem, const QString &AData) override;
    void Clear() override;
    void SetDropItemCount(int AValue) override;
    int DropItemCount() const override;

private:
    TGxComboItems &FItems;
    TGxComboBoxCell *FGridComboBoxCell;
};
