#pragma once
// The window controls that stand in grid cells of extended cell types
// (rich text, memos and the like), one per record and field, in the order
// they were added. The controls are borrowed: their cells own them. The
// update bracket keeps the cells from echoing changes they make themselves.
// Main thread only.

#include "OrviUpdateController.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <vector>

class TOrviBizField;
class TOrviGridCell;
class TOrviUserFormBizObject;

struct TOrviExTypeCellCtrlItem
{
    TOrviUserFormBizObject *BizObject = nullptr;
    TOrviBizField *Field = nullptr;
    QPointer<QWidget> Control;
};

class TOrviExTypeCellCtrlManager : public TOrviUpdateController
{
public:
    int Count() const { return int(FItemList.size()); }
    void Add(TOrviUserFormBizObject *ABizObject, TOrviBizField *AField, QWidget *AControl);
    // Null when absent.
    QWidget *Find(const TOrviUserFormBizObject *ABizObject, const TOrviBizField *AField) const;
    // Raises "无法找到[<position>]绑定的控件，请联系开发人员检查！".
    QWidget &Get(TOrviUserFormBizObject *ABizObject, TOrviBizField *AField) const;
    bool ContainsObj(const TOrviUserFormBizObject *ABizObject) const;
    bool ContainsField(const TOrviBizField *AField) const;
    void RemoveBy(const TOrviUserFormBizObject *ABizObject);
    // Every cell of the record runs Init.
    void InitBizObject(TOrviUserFormBizObject *ABizObject) const;
    void Resize() const;
    void UpdateAllowEdit(bool IsAllowEdit) const;
    void FinishEdit() const;
    // Some control has the focus.
    bool IsEditing() const;
    bool GetEditingCell(TOrviUserFormBizObject *&ABizObject, TOrviBizField *&AField) const;

private:
    static TOrviGridCell *CellOf(const TOrviExTypeCellCtrlItem &AItem);
    const TOrviExTypeCellCtrlItem *FocusedItem() const;

    std::vector<TOrviExTypeCellCtrlItem> FItemList;
};
