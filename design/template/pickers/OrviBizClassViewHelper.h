#pragma once
// Lists a template's tables in an image combo box or through a callback,
// and puts a table's fields under a tree node. The template comes first,
// stored as its own property definition, then its detail tables in order.

#include "OrviBizTemplateTreeBuilder.h"

#include <functional>

class TOrviImageComboBox;

using TOrviAddBizClassProc = std::function<void(TOrviObjectField *ABizClass)>;

class TOrviBizClassViewHelper
{
public:
    TOrviBizClassViewHelper() = delete;

    // Refills the box: ARootName ("本表单" when empty) at image 0, indent 0,
    // then each detail table at the image of its fill direction, indent 1.
    // Without a template the box stays empty.
    static void InitBizClassCtrl(IOrviBizTemplate *ABizTemplate, TOrviImageComboBox &ALoadCtrl,
                                 const QString &ARootName);
    static void InitBizClassCtrl(IOrviBizTemplate *ABizTemplate, const TOrviAddBizClassProc &AAddProc);
    static void InitSubBizClassCtrl(IOrviBizTemplate *ABizTemplate, const TOrviAddBizClassProc &AAddProc);
    // Null outside the items.
    static TOrviObjectField *GetBizClass(const TOrviImageComboBox &ALoadCtrl, int AItemIndex);
    // Selects the item that stores the definition and answers its index;
    // -1, nothing selected, when none does.
    static int UpdateBizClassCtrlIndex(TOrviImageComboBox &ALoadCtrl, const TOrviObjectField *ABizClass);
    static int UpdateBizClassCtrlIndex(TOrviImageComboBox &ALoadCtrl, const IOrviBizClass *ABizClass);
    // Replaces the node's children by the table's fields of the admitted
    // types (state fields only when shown).
    static void UpdateTableDataProps(TGxTreeNode *AParentNode, const IOrviBizClass *ATable, bool AIsShowStateField,
                                     TOrviFieldTypes AFieldTypeRestrict, int AFieldImgIndex,
                                     int AStateFieldImgIndex);
};
