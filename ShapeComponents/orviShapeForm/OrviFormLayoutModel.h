#pragma once
// The model of a form page that shows business data in controls rather
// than in sheet cells: one master area (the fields of the form's main
// record) and one detail group per detail set, each group holding one item
// per record of its set. Subclasses make the areas, groups and items and
// their controls; the control-form filler drives the model through
// IOrviCtrlFormLayout. The form owns its groups and a group its items;
// record sets and records are borrowed. Main thread only.
//
// TOrviFormLayout here is not the template designer's sheet layout of the
// same name, hence the unit's namespace.

#include "OrviCtrlFormLayoutIntf.h"
#include "OrviFormCtrlEventBind.h"
#include "OrviNotRefIntfObject.h"
#include "OrviUpdateController.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class IOrviBizView;

namespace Orvi_Form_Layout {

class TOrviBaseInfoManager;
class TOrviDetailGroup;
class TOrviDetailGroupItem;

using TOrviGroupItemEvent = std::function<void(TOrviDetailGroupItem &AItem)>;
using TOrviOnCtrlEvent = std::function<void(TOrviBizCtrl *ASender, TOrviBizObject *ABizObject,
                                            TOrviBizField *ABizField)>;
using TOrviImageCtrlEvent = std::function<void(TOrviBizCtrl *ASender)>;
using TOrviBizDetailTableInitEvent = std::function<void(TOrviBizObjectSet *ABizTable, TOrviDetailGroup *AGroup)>;
using TOrviBizBaseInfoInitEvent =
    std::function<void(TOrviBizObjectSet *AMainBizTable, TOrviBaseInfoManager *ABaseInfoManager)>;

// What every part of the page has: an update bracket and room for one
// object of the owner's.
class TOrvBaseLayout : public TOrviNotRefIntfObject
{
public:
    void *DataObject = nullptr;

    virtual void Clear() = 0;
    virtual void BeginUpdate() { FUpdateCtrler.BeginUpdate(); }
    virtual void EndUpdate() { FUpdateCtrler.EndUpdate(); }
    virtual bool IsUpdating() const { return FUpdateCtrler.IsUpdating(); }
    virtual void UpdateSize() {}
    virtual void ResetFocus() {}

private:
    TOrviUpdateController FUpdateCtrler;
};

// One record of a detail group.
class TOrviDetailGroupItem : public TOrvBaseLayout, public IOrviCtrlDetailGroupItem
{
public:
    explicit TOrviDetailGroupItem(TOrviBizObject *ABizDataObject) : FBizObject(ABizDataObject) {}

    TOrviBizObject *BizObject() const override { return FBizObject; }

    // Runs before the group drops the item.
    virtual void Release() {}
    virtual bool GetChecked() = 0;
    // Without the check-changed notice.
    virtual void SetCheckedSilently(bool AValue) = 0;
    // Then the check-changed notice.
    virtual void SetChecked(bool AValue);
    bool Checked() { return GetChecked(); }
    // Every control shows the record again.
    virtual void UpdateValue() = 0;
    // The field's control shows its value again.
    virtual void UpdateCtrlValue(TOrviBizField *ABizField) = 0;

    TOrviGroupItemEvent OnCheckChanged;

private:
    TOrviBizObject *FBizObject;
};

// A part of the page that holds controls; their reports become its events.
class TOrviCtrlListLayout : public TOrvBaseLayout, public IOrviFormCtrlEventBind
{
public:
    virtual void SelectCtrl(TOrviBizField *ABizFiled) = 0;

    // IOrviFormCtrlEventBind: the sender is not passed on.
    void BtnCtrlClick(TOrviBizCtrl *ASender, TOrviBizObject *ABizObject, TOrviBizField *ABizField) override;
    void CtrlValueChanged(TOrviBizCtrl *ASender, TOrviBizObject *ABizObject, TOrviBizField *ABizField) override;
    void LoadImage(TOrviBizCtrl *ASender, bool AIsLoad) override;

    TOrviImageCtrlEvent OnLoadImage;
    TOrviOnCtrlEvent OnBtnCtrlClick;
    TOrviOnCtrlEvent OnValueChanged;
};

// The master area: the fields of the main record.
class TOrviBaseInfoManager : public TOrviCtrlListLayout
{};

// One detail set. Items are kept in the order they were made, whatever
// position their record has; the list itself is made on first use.
class TOrviDetailGroup : public TOrviCtrlListLayout, public IOrviCtrlDetailGroup
{
public:
    explicit TOrviDetailGroup(TOrviBizObjectSet *ABizObjectSet) : FBizObjectSet(ABizObjectSet) {}
    ~TOrviDetailGroup() override;

    int ItemCount() const { return FItemList ? int(FItemList->size()) : 0; }
    TOrviDetailGroupItem *Items(int AIndex) const { return (*FItemList)[std::size_t(AIndex)].get(); }
    TOrviBizObjectSet *BizObjectSet() const override { return FBizObjectSet; }
    bool AllowMultiSelect() const { return FAllowMultiSelect; }
    virtual void SetAllowMultiSelect(bool AValue) { FAllowMultiSelect = AValue; }
    virtual void SetCaption(const QString &AValue) = 0;

    // A new record at the end of the set, with its item.
    TOrviDetailGroupItem *AddItem();
    // A record above or below the selected item's (none when the set
    // refuses it), else as AddItem. Without a set it raises
    // "还未绑定数据集，请联系开发人员检查!".
    TOrviDetailGroupItem *InsertItemAtSelected(bool IsInsertUp);
    // Both raise "List还没有构建，无法进行删除, 请联系开发人员检查!" before the
    // first item was made.
    virtual void Delete(int AIndex);
    virtual void Remove(TOrviDetailGroupItem *AItem);
    // The first item of the record; null when none.
    TOrviDetailGroupItem *Find(const TOrviBizObject *AObject) const;
    virtual void LocateBottomInView() {}
    virtual TOrviDetailGroupItem *GetSelect() = 0;

    // IOrviCtrlDetailGroup
    void UpdateValue() override;
    bool IsVisible(TOrviBizObject *) override { return true; }
    void Clear() override;
    void BeginUpdate() override { TOrvBaseLayout::BeginUpdate(); }
    void EndUpdate() override { TOrvBaseLayout::EndUpdate(); }

    TOrviOnDetailGroupItemEvent OnExandItem;

protected:
    // The item of a record that takes position AIndex, above it or below.
    virtual std::unique_ptr<TOrviDetailGroupItem> CreateItem(int AIndex, bool IsInsertUp,
                                                             TOrviBizObject *ABizObject) = 0;
    // Drops the visual parts of every item.
    virtual void ClearItemCtrls() = 0;
    virtual TOrviDetailGroupItem *InsertItem(int AIndex, bool IsInsertUp, TOrviBizObject *ABizObject);
    TOrviDetailGroupItem *AppendItem(TOrviBizObject *ABizObject);
    // Releases and frees the item; false when it is none of the group's.
    bool DropItem(TOrviDetailGroupItem *AItem);
    int IndexOfItem(const TOrviDetailGroupItem *AItem) const;

private:
    void ItemCheckChanged(TOrviDetailGroupItem &AItem);
    std::vector<std::unique_ptr<TOrviDetailGroupItem>> &ItemList();
    void CheckItemList() const;

    std::optional<std::vector<std::unique_ptr<TOrviDetailGroupItem>>> FItemList;
    bool FAllowMultiSelect = false;
    TOrviBizObjectSet *FBizObjectSet;
};

// The whole page: the master area (the subclass keeps it) and the groups.
class TOrviFormLayout : public TOrvBaseLayout, public virtual IOrviCtrlFormLayout
{
public:
    explicit TOrviFormLayout(IOrviBizView *AFormClient) : FFormClient(AFormClient) {}
    ~TOrviFormLayout() override;

    IOrviBizView *FormClient() const { return FFormClient; }
    TOrviFormBizObjectSetList *FormBizObjectSetList() const { return FFormBizObjectSetList; }
    // Writing it changes nothing.
    bool Locked() const { return FLocked; }
    void SetLocked(bool) {}

    // IOrviCtrlFormLayout
    void Init(TOrviFormBizObjectSetList &AFormBizObjectSetList) override;
    int DetailGroupCount() const override { return int(FDetailGroupList.size()); }
    TOrviDetailGroup *DetailGroup(int AIndex) const override { return FDetailGroupList[std::size_t(AIndex)].get(); }
    TOrviDetailGroup *FindDetailGroup(TOrviBizObjectSet *ABizObjectSet) const override;
    void UpdateFormValue() override;
    void UpdateMainInfoValue() override;
    void UpdateSize() override { TOrvBaseLayout::UpdateSize(); }
    void BeginUpdate() override { TOrvBaseLayout::BeginUpdate(); }
    void EndUpdate() override { TOrvBaseLayout::EndUpdate(); }
    void Clear() override { FDetailGroupList.clear(); }

    virtual void LocateGroupInView(TOrviDetailGroup *ADetailGroup) = 0;
    virtual void FinishEdit() {}

    TOrviBizDetailTableInitEvent OnInitDetailTable;
    TOrviBizBaseInfoInitEvent OnInitBaseInfo;

protected:
    virtual TOrviBaseInfoManager *CreateBaseInfoManager(TOrviBizObjectSet *AMainBizObjectSet) = 0;
    // Null leaves the set without group.
    virtual std::unique_ptr<TOrviDetailGroup> CreateDetailGroup(TOrviBizObjectSet *ABizObjectSet) = 0;
    virtual void ShowMainInfo(TOrviBizObject *ABizObject) = 0;
    // The master area and the groups again, inside an update bracket that
    // closes (and the size follows) also when a step raises.
    virtual void Rebuild();

private:
    bool FLocked = false;
    std::vector<std::unique_ptr<TOrviDetailGroup>> FDetailGroupList;
    IOrviBizView *FFormClient;
    TOrviFormBizObjectSetList *FFormBizObjectSetList = nullptr;
};

} // namespace Orvi_Form_Layout
