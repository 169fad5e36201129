/*
 * Builds the page from the form's record sets and keeps items in step with records. Init stores
 * the set list and Rebuild makes the master area first, then a group for each other set that the
 * subclass accepts; UpdateFormValue later fills both with records. Within a group, items are made
 * through InsertItem, which also hooks up the check notice that single selection depends on.
 * Update brackets nest, so an outer one stays open across the inner ones.
 */
#include "OrviFormLayoutModel.h"

#include "OrviBizObject.h"
#include "OrviBizObjectSet.h"
#include "OrviBizObjectSetList.h"
#include "OrviException.h"

#include <QtCore/QScopeGuard>

#include <algorithm>

namespace Orvi_Form_Layout {

// Items.

void TOrviDetailGroupItem::SetChecked(bool AValue)
{
    // The state changes first, so the handler reads the new value. The notice goes out even when
    // the value is the same as before.
    SetCheckedSilently(AValue);
    if (OnCheckChanged)
        OnCheckChanged(*this);
}

// Control lists.

void TOrviCtrlListLayout::BtnCtrlClick(TOrviBizCtrl *, TOrviBizObject *ABizObject, TOrviBizField *ABizField)
{
    if (OnBtnCtrlClick)
        OnBtnCtrlClick(nullptr, ABizObject, ABizField);
}

void TOrviCtrlListLayout::CtrlValueChanged(TOrviBizCtrl *, TOrviBizObject *ABizObject, TOrviBizField *ABizField)
{
    if (OnValueChanged)
        OnValueChanged(nullptr, ABizObject, ABizField);
}

void TOrviCtrlListLayout::LoadImage(TOrviBizCtrl *ASender, bool AIsLoad)
{
    if (AIsLoad && OnLoadImage)
        OnLoadImage(ASender);
}

// Detail groups.

TOrviDetailGroup::~TOrviDetailGroup() = default;

std::vector<std::unique_ptr<TOrviDetailGroupItem>> &TOrviDetailGroup::ItemList()
{
    // An empty list differs from no list: once this has run, CheckItemList passes even with no
    // items left.
    if (!FItemList)
        FItemList.emplace();
    return *FItemList;
}

void TOrviDetailGroup::CheckItemList() const
{
    if (!FItemList)
        RaiseOrviError(QStringLiteral("List还没有构建，无法进行删除, 请联系开发人员检查!"));
}

int TOrviDetailGroup::IndexOfItem(const TOrviDetailGroupItem *AItem) const
{
    for (int i = 0; i < ItemCount(); ++i)
        if (Items(i) == AItem)
            return i;
    return -1;
}

TOrviDetailGroupItem *TOrviDetailGroup::InsertItem(int AIndex, bool IsInsertUp, TOrviBizObject *ABizObject)
{
    std::unique_ptr<TOrviDetailGroupItem> item = CreateItem(AIndex, IsInsertUp, ABizObject);
    // Single selection hangs on this handler, so replacing OnCheckChanged on an item of the group
    // turns it off for that item.
    item->OnCheckChanged = [this](TOrviDetailGroupItem &AItem) { ItemCheckChanged(AItem); };
    ItemList().push_back(std::move(item));
    return ItemList().back().get();
}

void TOrviDetailGroup::ItemCheckChanged(TOrviDetailGroupItem &AItem)
{
    // Unchecking needs no follow-up. When B is checked while A is, A is cleared silently: its own
    // handler does not run, so nothing comes back in here.
    if (!AItem.Checked() || FAllowMultiSelect)
        return;
    for (int i = 0; i < ItemCount(); ++i)
        if (Items(i) != &AItem && Items(i)->Checked())
            Items(i)->SetCheckedSilently(false);
}

TOrviDetailGroupItem *TOrviDetailGroup::AppendItem(TOrviBizObject *ABizObject)
{
    // With three items CreateItem receives 2 and "below"; with none it receives -1, which
    // subclasses must accept.
    return InsertItem(ItemCount() - 1, false, ABizObject);
}

TOrviDetailGroupItem *TOrviDetailGroup::AddItem()
{
    // The record is made first because the item is created from it. A set must be bound;
    // InsertItemAtSelected checks that before coming here.
    TOrviDetailGroupItem *item = AppendItem(FBizObjectSet->AddBizObject());
    UpdateSize();
    return item;
}

TOrviDetailGroupItem *TOrviDetailGroup::InsertItemAtSelected(bool IsInsertUp)
{
    if (!FBizObjectSet)
        RaiseOrviError(QStringLiteral("还未绑定数据集，请联系开发人员检查!"));
    TOrviDetailGroupItem *selected = GetSelect();
    if (!selected)
        return AddItem();
    const int at = IndexOfItem(selected);
    if (!FBizObjectSet->InsertObjects(at, IsInsertUp, 1))
        return nullptr;
    const int index = IsInsertUp ? at : at + 1;
    TOrviDetailGroupItem *item = InsertItem(index, IsInsertUp, FBizObjectSet->GetBizObject(index));
    UpdateSize();
    return item;
}

bool TOrviDetailGroup::DropItem(TOrviDetailGroupItem *AItem)
{
    CheckItemList();
    const auto found = std::find_if(FItemList->begin(), FItemList->end(),
                                    [AItem](const auto &AEntry) { return AEntry.get() == AItem; });
    if (found == FItemList->end())
        return false;
    // Runs while the item is still in the list. Release must not add or remove items of the group,
    // since found has to stay valid for the two steps after it.
    AItem->Release();
    // Out of the list first: freeing the item may reach the group again.
    const std::unique_ptr<TOrviDetailGroupItem> dropped = std::move(*found);
    FItemList->erase(found);
    return true;
}

void TOrviDetailGroup::Delete(int AIndex)
{
    CheckItemList();
    // An index out of range is ignored; a list that was never made raises just above.
    if (AIndex >= 0 && AIndex < ItemCount())
        DropItem(Items(AIndex));
}

void TOrviDetailGroup::Remove(TOrviDetailGroupItem *AItem)
{
    DropItem(AItem);
}

TOrviDetailGroupItem *TOrviDetailGroup::Find(const TOrviBizObject *AObject) const
{
    for (int i = 0; i < ItemCount(); ++i)
        if (Items(i)->BizObject() == AObject)
            return Items(i);
    return nullptr;
}

void TOrviDetailGroup::UpdateValue()
{
    BeginUpdate();
    const auto end = qScopeGuard([this] { EndUpdate(); });
    // Comes before the check for a set, so a group without one ends up empty.
    Clear();
    if (!FBizObjectSet)
        return;
    // The records exist already, so AppendItem is used rather than AddItem, which would add new
    // ones to the set.
    for (int i = 0; i < FBizObjectSet->GetObjectCount(); ++i)
        AppendItem(FBizObjectSet->GetBizObject(i));
}

void TOrviDetailGroup::Clear()
{
    BeginUpdate();
    const auto end = qScopeGuard([this] { EndUpdate(); });
    // The visual parts go while the items still exist, since the subclass may need to walk them.
    ClearItemCtrls();
    if (FItemList) {
        // Moved out first: freeing an item may reach the group again.
        const auto items = std::move(*FItemList);
        // The items are freed at the end of this block, when the group already reports a count of
        // 0. The list itself stays made, so a later Delete does nothing instead of raising.
        FItemList->clear();
    }
}

// The form.

TOrviFormLayout::~TOrviFormLayout() = default;

void TOrviFormLayout::Init(TOrviFormBizObjectSetList &AFormBizObjectSetList)
{
    // Only the address is kept, so the list must outlive its use by this form.
    FFormBizObjectSetList = &AFormBizObjectSetList;
    Rebuild();
}

void TOrviFormLayout::Rebuild()
{
    BeginUpdate();
    // The size is computed after this bracket has closed. Both calls run in a destructor, where an
    // exception would end the program.
    const auto end = qScopeGuard([this] {
        EndUpdate();
        UpdateSize();
    });
    Clear();
    TOrviBizObjectSet *main = FFormBizObjectSetList->GetMainBizObjectSet();
    TOrviBaseInfoManager *manager = CreateBaseInfoManager(main);
    if (OnInitBaseInfo)
        OnInitBaseInfo(main, manager);
    for (int i = 0; i < FFormBizObjectSetList->Count(); ++i) {
        TOrviBizObjectSet *set = FFormBizObjectSetList->GetBizObjectSet(i);
        if (set == main)
            continue;
        std::unique_ptr<TOrviDetailGroup> group = CreateDetailGroup(set);
        if (!group)
            continue;
        // The group joins the list before the event, so a handler can already reach it through
        // FindDetailGroup, and it stays owned if the handler raises.
        FDetailGroupList.push_back(std::move(group));
        if (OnInitDetailTable)
            OnInitDetailTable(set, FDetailGroupList.back().get());
    }
}

TOrviDetailGroup *TOrviFormLayout::FindDetailGroup(TOrviBizObjectSet *ABizObjectSet) const
{
    for (const auto &group : FDetailGroupList)
        if (group->BizObjectSet() == ABizObjectSet)
            return group.get();
    return nullptr;
}

void TOrviFormLayout::UpdateFormValue()
{
    BeginUpdate();
    const auto end = qScopeGuard([this] { EndUpdate(); });
    UpdateMainInfoValue();
    for (const auto &group : FDetailGroupList)
        group->UpdateValue();
}

void TOrviFormLayout::UpdateMainInfoValue()
{
    BeginUpdate();
    const auto end = qScopeGuard([this] { EndUpdate(); });
    // Before Init there is no set list, and the main set may be empty; both show null. With
    // several main records the first one is shown.
    TOrviBizObjectSet *main = FFormBizObjectSetList ? FFormBizObjectSetList->GetMainBizObjectSet() : nullptr;
    ShowMainInfo(main && main->GetObjectCount() > 0 ? main->GetBizObject(0) : nullptr);
}

} // namespace Orvi_Form_Layout
