#pragma once
// What the control-form filler and the shape form views drive of a
// control-based form page: one master area and one detail group per detail
// table (a table without a group is not shown), each group holding one
// item per record of its set. The concrete page is the shape form layout;
// these classes name only what its drivers call. Main thread only.

#include <functional>

class IOrviRow;
class IOrviTable;
class TDrawPanel;
class TOrviBizCell;
class TOrviBizField;
class TOrviBizObject;
class TOrviBizObjectSet;
class TOrviFormBizObjectSetList;

class IOrviCtrlDetailGroupItem
{
public:
    virtual ~IOrviCtrlDetailGroupItem() = default;
    virtual TOrviBizObject *BizObject() const = 0;
};

class IOrviCtrlDetailGroup
{
public:
    // Before an item goes; clearing IsContinue keeps it.
    using TOrviOnEditDetailGroupItemEvent = std::function<void(IOrviCtrlDetailGroupItem &AItem, bool &IsContinue)>;
    using TOrviOnDetailGroupItemEvent = std::function<void(IOrviCtrlDetailGroup &AGroup, IOrviCtrlDetailGroupItem &AItem)>;

    virtual ~IOrviCtrlDetailGroup() = default;
    // Not owned.
    virtual TOrviBizObjectSet *BizObjectSet() const = 0;
    // One item per record of the set, in record order, the old ones dropped.
    virtual void UpdateValue() = 0;
    // Whether the group shows the record.
    virtual bool IsVisible(TOrviBizObject *AObject) = 0;
    virtual void Clear() = 0;
    // Brackets nest; the outermost end shows the changes.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;

    TOrviOnEditDetailGroupItemEvent OnDeletingItem;
    TOrviOnDetailGroupItemEvent OnClickItem;
};

class IOrviCtrlFormLayout
{
public:
    virtual ~IOrviCtrlFormLayout() = default;
    // Keeps the list (not owned) and rebuilds the master area and the groups.
    virtual void Init(TOrviFormBizObjectSetList &AFormBizObjectSetList) = 0;
    virtual int DetailGroupCount() const = 0;
    virtual IOrviCtrlDetailGroup *DetailGroup(int AIndex) const = 0;
    // The first group of the set; null when the set has none.
    virtual IOrviCtrlDetailGroup *FindDetailGroup(TOrviBizObjectSet *ABizObjectSet) const = 0;
    // The master values, then every group's, in order.
    virtual void UpdateFormValue() = 0;
    // The first record of the master set.
    virtual void UpdateMainInfoValue() = 0;
    virtual void UpdateSize() = 0;
    virtual void SelectCtrl(TOrviBizField *ABizFiled) = 0;
    // Moves the user to the control of the cell.
    virtual void Locate(TOrviBizCell *ABizCell) = 0;
    // Brackets nest; the outermost end shows the changes.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    // Drops the groups.
    virtual void Clear() = 0;
};

// The layout of a form drawn as shapes: bound to the draw panel whose
// document it shows, it finds the record behind a data control's row.
class IOrviShapeFormLayout : public virtual IOrviCtrlFormLayout
{
public:
    // Not owned; a panel whose root is no shape root raises.
    virtual void InitDrawPanel(TDrawPanel &AShapeDrawPanel) = 0;
    // False when no area knows the table.
    virtual bool GetBizObject(IOrviTable *AShapeCtrlTable, IOrviRow *AShapeCtrlRow,
                              TOrviBizObjectSet *&ABizObjectSet, TOrviBizObject *&ABizObject) = 0;
};
