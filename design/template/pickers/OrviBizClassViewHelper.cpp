/*
 * Walks a template's table definitions and a table's field definitions and hands them to a combo
 * box, a callback or a tree node. The callback form is the common path: the combo box refill uses
 * it for the detail tables, and the tree builder uses it as well. Items and nodes carry the
 * definition's pointer as their data, and later lookups compare or cast that pointer, so captions
 * may repeat without confusing them.
 */
#include "OrviBizClassViewHelper.h"

#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBizClass.h"
#include "OrviImageComboBox.h"
#include "OrviPropDefine.h"

#include <QtCore/QSignalBlocker>

namespace OrviBizClassViewHelperP {

// Holds the tree's update bracket for a block.
class TTreeUpdate
{
public:
    // The destructor closes the bracket on every way out of the block. Copying is deleted because
    // a copy would call EndUpdate a second time for one BeginUpdate.
    explicit TTreeUpdate(TGxTree &ATree) : FTree(ATree) { FTree.BeginUpdate(); }
    ~TTreeUpdate() { FTree.EndUpdate(); }
    TTreeUpdate(const TTreeUpdate &) = delete;
    TTreeUpdate &operator=(const TTreeUpdate &) = delete;

private:
    TGxTree &FTree;
};

// An empty restriction admits every type. Both tests must pass: a state field of an admitted type
// is still left out unless state fields are asked for.
bool IsFieldShown(const TOrviField &AField, bool AIsShowStateField, TOrviFieldTypes ARestrict)
{
    if (!ARestrict.Empty() && !ARestrict.Contains(AField.FieldType()))
        return false;
    return AIsShowStateField || AField.GetFieldKind() != lfkState;
}

} // namespace OrviBizClassViewHelperP

void TOrviBizClassViewHelper::InitBizClassCtrl(IOrviBizTemplate *ABizTemplate, TOrviImageComboBox &ALoadCtrl,
                                               const QString &ARootName)
{
    // Keeps the box silent while it is cleared, refilled and reset, so listeners do not react to
    // half-filled contents.
    const QSignalBlocker blocker(ALoadCtrl);
    ALoadCtrl.clear();
    if (!ABizTemplate)
        return;
    ALoadCtrl.AddItem(ARootName.isEmpty() ? QStringLiteral("本表单") : ARootName, 0, 0,
                      ABizTemplate->GetBizClassPropDefine());
    InitSubBizClassCtrl(ABizTemplate, [&ALoadCtrl](TOrviObjectField *ATable) {
        const IOrviBizClass *table = ATable->BizClass();
        ALoadCtrl.AddItem(ATable->Caption(), table ? int(table->GetFillDirection()) : 0, 1, ATable);
    });
    // Refilled items leave no item chosen, as a fresh list does.
    ALoadCtrl.setCurrentIndex(-1);
}

void TOrviBizClassViewHelper::InitBizClassCtrl(IOrviBizTemplate *ABizTemplate, const TOrviAddBizClassProc &AAddProc)
{
    if (!ABizTemplate || !AAddProc)
        return;
    AAddProc(ABizTemplate->GetBizClassPropDefine());
    InitSubBizClassCtrl(ABizTemplate, AAddProc);
}

void TOrviBizClassViewHelper::InitSubBizClassCtrl(IOrviBizTemplate *ABizTemplate,
                                                  const TOrviAddBizClassProc &AAddProc)
{
    if (!ABizTemplate || !AAddProc)
        return;
    for (int i = 0; i < ABizTemplate->GetObjPropDefineCount(); ++i)
        if (TOrviObjectField *table = ABizTemplate->GetObjPropDefine(i))
            AAddProc(table);
}

TOrviObjectField *TOrviBizClassViewHelper::GetBizClass(const TOrviImageComboBox &ALoadCtrl, int AItemIndex)
{
    // The cast is unchecked, so the box must hold only items whose data is a TOrviObjectField, as
    // InitBizClassCtrl adds them.
    return static_cast<TOrviObjectField *>(ALoadCtrl.ItemData(AItemIndex));
}

int TOrviBizClassViewHelper::UpdateBizClassCtrlIndex(TOrviImageComboBox &ALoadCtrl,
                                                     const TOrviObjectField *ABizClass)
{
    int index = -1;
    // Stops at the first match. A null definition skips the search, so it cannot match an item
    // without data, and the selection is cleared. Signals are not blocked here, unlike in the
    // refill.
    for (int i = 0; ABizClass && i < ALoadCtrl.count() && index < 0; ++i)
        if (GetBizClass(ALoadCtrl, i) == ABizClass)
            index = i;
    ALoadCtrl.setCurrentIndex(index);
    return index;
}

int TOrviBizClassViewHelper::UpdateBizClassCtrlIndex(TOrviImageComboBox &ALoadCtrl, const IOrviBizClass *ABizClass)
{
    return UpdateBizClassCtrlIndex(ALoadCtrl, ABizClass ? ABizClass->GetBizClassPropDefine() : nullptr);
}

void TOrviBizClassViewHelper::UpdateTableDataProps(TGxTreeNode *AParentNode, const IOrviBizClass *ATable,
                                                   bool AIsShowStateField, TOrviFieldTypes AFieldTypeRestrict,
                                                   int AFieldImgIndex, int AStateFieldImgIndex)
{
    if (!AParentNode)
        return;
    const OrviBizClassViewHelperP::TTreeUpdate update(*AParentNode->Owner());
    // The old children go even when ATable is null, which leaves the node empty.
    AParentNode->DeleteChildren(true);
    for (int i = 0; ATable && i < ATable->GetBasePropDefineCount(); ++i) {
        TOrviField *field = ATable->GetBasePropDefine(i);
        if (!field || !OrviBizClassViewHelperP::IsFieldShown(*field, AIsShowStateField, AFieldTypeRestrict))
            continue;
        TGxTreeNode *node = AParentNode->AddChild();
        node->SetCaption(field->Caption());
        // The note is what IsFieldNode tests before the node's data is cast back to a field, so
        // note and data must be set together.
        node->SetNote(TOrviBizTemplateTreeBuilder::FieldNote);
        node->SetData(field);
        node->SetImageIndex(field->GetFieldKind() == lfkState ? AStateFieldImgIndex : AFieldImgIndex);
    }
}
