#pragma once
// The layout of a form drawn as a shape document: it joins the form's
// record sets to the document's tables. Master fields bind by name
// (ignoring case) to the fields of the main table (the one without data
// source name) and its only row; a detail set binds to the data-source
// table named exactly like its business class, where each record gets a
// row of its own, made with its row control. A control naming no business
// field stays unbound; a set without table has no group.
//
// The panel is borrowed and must be loaded in run status before it is
// handed over; a panel without a loaded document (no tables) is a form
// without style, whose brackets and rebuilds do nothing. The layout owns
// the master list, its groups, their rows and every business control.
// Main thread only.

#include "OrviFormControl.h"
#include "OrviFormLayoutModel.h"

#include <spInterface.h>

#include <map>
#include <memory>

class IOrviRow;
class IOrviShapeRoot;
class IOrviTable;

class TOrviShapeFormLayout;

// The master area: one business control per main field the main table knows.
class TOrviBaseInfoShapeList : public Orvi_Form_Layout::TOrviBaseInfoManager
{
public:
    // Raises "基本信息控件表IOrviTable未找到，请联系开发人员检查!" without a main
    // table and "基本信息控件表的控件为空，请联系开发人员检查!" for one with
    // fields but no row; a table without fields leaves the area without row.
    TOrviBaseInfoShapeList(TOrviShapeFormLayout &AOwner, TOrviBizObjectSet *ABizObjectSet);
    ~TOrviBaseInfoShapeList() override;

    const TOrviBizCtrlList &BizCtrlList() const { return FBizCtrlList; }
    IOrviTable *ShapeCtrlTable() const { return FShapeCtrlTable.get(); }
    IOrviRow *ShapeCtrlRow() const { return FShapeCtrlRow.get(); }

    // The controls again, in the set's field order.
    void InitCtrl();
    // Every control binds to the record.
    void UpdateValue(TOrviBizObject *ABizObject);
    // Only for its own table and row: the main set and its first record.
    bool GetBizObject(IOrviTable *AShapeCtrlTable, IOrviRow *AShapeCtrlRow, TOrviBizObjectSet *&ABizObjectSet,
                      TOrviBizObject *&ABizObject) const;

    void BeginUpdate() override;
    void EndUpdate() override;
    void Clear() override { FBizCtrlList.Clear(); }
    void SelectCtrl(TOrviBizField *) override {}

private:
    TOrviShapeFormLayout &FOwner;
    TOrviBizObjectSet *FBizObjectSet;
    TOrviBizCtrlList FBizCtrlList;
    TspRef<IOrviTable> FShapeCtrlTable;
    TspRef<IOrviRow> FShapeCtrlRow;
};

class TOrviDetailShapeList;

// One detail record: its row of the table and a control per mapped field.
// When the record is about to be freed, the row leaves its list.
class TOrviDetailRow : public Orvi_Form_Layout::TOrviDetailGroupItem
{
public:
    TOrviDetailRow(TOrviDetailShapeList &AOwner, TOrviBizObject *ABizObject, const TspRef<IOrviRow> &AShapeCtrlRow);
    ~TOrviDetailRow() override;

    IOrviRow *ShapeCtrlRow() const { return FShapeCtrlRow.get(); }
    // The row leaves the item, for the list to remove from its table.
    TspRef<IOrviRow> TakeShapeCtrlRow() { return std::move(FShapeCtrlRow); }
    const TOrviBizCtrlList &BizCtrlList() const { return FBizCtrlList; }

    bool GetChecked() override { return false; }
    void SetCheckedSilently(bool) override {}
    void UpdateValue() override { FBizCtrlList.UpdateValue(BizObject()); }
    void UpdateCtrlValue(TOrviBizField *ABizField) override { FBizCtrlList.RefreshCtrl(ABizField); }
    void Clear() override {}

private:
    TOrviDetailShapeList &FOwner;
    TspRef<IOrviRow> FShapeCtrlRow;
    TOrviBizCtrlList FBizCtrlList;
    bool FBizObjectDeleting = false;
};

// One detail set on its data-source table.
class TOrviDetailShapeList : public Orvi_Form_Layout::TOrviDetailGroup
{
public:
    // Table field index to business field, for the set's fields the table knows.
    using TFieldIndexMap = std::map<int, TOrviBizField *>;

    TOrviDetailShapeList(TOrviShapeFormLayout &AOwner, TOrviBizObjectSet *ABizObjectSet,
                         const TspRef<IOrviTable> &AShapeCtrlTable);
    // Empties the table.
    ~TOrviDetailShapeList() override;

    TOrviShapeFormLayout &Owner() const { return FOwner; }
    IOrviTable *ShapeCtrlTable() const { return FShapeCtrlTable.get(); }
    const TFieldIndexMap &ShapeItemIndexMap() const { return FShapeItemIndexMap; }

    // Each item's row leaves the table (with its row control) first.
    void Delete(int AIndex) override;
    void Remove(Orvi_Form_Layout::TOrviDetailGroupItem *AItem) override;
    // True for its own table, also when no item has that row (the record is then untouched).
    bool GetBizObject(IOrviTable *AShapeCtrlTable, IOrviRow *AShapeCtrlRow, TOrviBizObjectSet *&ABizObjectSet,
                      TOrviBizObject *&ABizObject) const;

    Orvi_Form_Layout::TOrviDetailGroupItem *GetSelect() override { return nullptr; }
    void SelectCtrl(TOrviBizField *) override {}
    void SetCaption(const QString &) override {}
    // With the table's brackets, which hold back the data source's realignment.
    void BeginUpdate() override;
    void EndUpdate() override;

protected:
    std::unique_ptr<Orvi_Form_Layout::TOrviDetailGroupItem> CreateItem(int AIndex, bool IsInsertUp,
                                                                       TOrviBizObject *ABizObject) override;
    void ClearItemCtrls() override;

private:
    void RemoveRowOf(Orvi_Form_Layout::TOrviDetailGroupItem *AItem);

    TOrviShapeFormLayout &FOwner;
    TspRef<IOrviTable> FShapeCtrlTable;
    TFieldIndexMap FShapeItemIndexMap;
};

class TOrviShapeFormLayout : public Orvi_Form_Layout::TOrviFormLayout, public IOrviShapeFormLayout
{
public:
    explicit TOrviShapeFormLayout(IOrviBizView *AFormClient);
    ~TOrviShapeFormLayout() override;

    IOrviShapeRoot *ShapeCtrlRoot() const { return FShapeCtrlRoot.get(); }
    TDrawPanel *ShapeDrawPanel() const { return FShapeDrawPanel; }
    TOrviBaseInfoShapeList *BaseInfoShapeList() const { return FBaseInfoShapeList.get(); }
    bool HasNoStyle() const { return FHasNoStyle; }
    void SetHasNoStyle(bool AValue) { FHasNoStyle = AValue; }

    // IOrviShapeFormLayout. A root without IOrviShapeRoot raises
    // "图形控件ShapeRoot未找到，请联系开发人员检查!".
    void InitDrawPanel(TDrawPanel &AShapeDrawPanel) override;
    // The master area first, then every group in order.
    bool GetBizObject(IOrviTable *AShapeCtrlTable, IOrviRow *AShapeCtrlRow, TOrviBizObjectSet *&ABizObjectSet,
                      TOrviBizObject *&ABizObject) override;

    void BeginUpdate() override;
    void EndUpdate() override;
    // The master area goes, then the groups.
    void Clear() override;
    void Locate(TOrviBizCell *) override {}
    void SelectCtrl(TOrviBizField *) override {}
    void LocateGroupInView(Orvi_Form_Layout::TOrviDetailGroup *) override {}

protected:
    Orvi_Form_Layout::TOrviBaseInfoManager *CreateBaseInfoManager(TOrviBizObjectSet *AMainBizObjectSet) override;
    std::unique_ptr<Orvi_Form_Layout::TOrviDetailGroup> CreateDetailGroup(TOrviBizObjectSet *ABizObjectSet) override;
    void ShowMainInfo(TOrviBizObject *ABizObject) override;
    void Rebuild() override;

private:
    TspRef<IOrviShapeRoot> FShapeCtrlRoot;
    TDrawPanel *FShapeDrawPanel = nullptr;
    std::unique_ptr<TOrviBaseInfoShapeList> FBaseInfoShapeList;
    bool FHasNoStyle = false;
};
