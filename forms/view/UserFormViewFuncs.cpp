// The sheet form view's side of the operations that client procedures ask
// of a form: each goes to the form's controller.

#include "UserFormView.h"

#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviBizObjectSet.h"
#include "OrviDataTable.h"
#include "OrviGridBizObjectSet.h"
#include "OrviUserFormBizObject.h"
#include "OrviUserFormController.h"

// Passes what client procedures ask of the form to the form controller, mostly as plain calls with
// the same values. Some steps do more: the control lookup falls back on the base view,
// BuildReturnData chooses which tables to hand to the reservoir, and the horizontal merges reorder
// their arguments. Autosizing a record and setting up its controls go to the record itself, which
// is first cast to its concrete type. Records, sets and fields arrive as pointers owned elsewhere,
// and the methods here keep none of them.
IOrviFormCtrl *TUserFormView::FindFormCtrl(const QString &ACtrlClassName, const QString &ACtrlName)
{
    IOrviFormCtrl *ctrl = FormController().FindFormCtrl(ACtrlClassName, ACtrlName);
    // The controller's answer wins, so a form control hides one that the base view knows under the
    // same class and name; the base is asked just when the controller finds none.
    return ctrl ? ctrl : TOrviFormFillBaseView::FindFormCtrl(ACtrlClassName, ACtrlName);
}

// Fills a table the caller supplies and reports the outcome as a bool; the overload below takes a
// class name and a filter instead and hands the caller a table it then owns.
bool TUserFormView::BuildSrcDataTable(IOrviBizObjectExceuteContext &AContext, TOrviDataSrcDefine &ADataSrcDefine,
                                      TOrviDataTable &ADataTable)
{
    return FormController().BuildSrcDataTable(AContext, ADataSrcDefine, ADataTable);
}

std::unique_ptr<TOrviDataTable> TUserFormView::BuildSrcDataTable(const QString &ABizClassName,
                                                                 const IOrviFitlerInfo &AFitlerInfo)
{
    return FormController().BuildSrcDataTable(ABizClassName, AFitlerInfo);
}

// Builds the table whose name the reservoir asks for and saves it there together with the form's
// main table. When the requested class is the main one, a single table plays both parts.
void TUserFormView::BuildReturnData()
{
    IOrviFormReturnDataReservoir *reservoir = ReturnDataReservoir();
    const QString name = reservoir ? reservoir->GetReturnDataName() : QString();
    // A missing reservoir and an empty name end here alike, because the name stays empty without a
    // reservoir. The code below can therefore use the reservoir without testing it again.
    if (name.isEmpty())
        return;
    std::unique_ptr<TOrviDataTable> table = FormController().BuildSrcDataTable(name, true);
    if (FormController().IsMainBizClass(name)) {
        // The reference is taken before the pointer is moved. Dereferencing table within the call
        // itself could come after the move, as the order in which arguments are evaluated is not
        // fixed; the table object stays at its address when its owner changes.
        TOrviDataTable &main = *table;
        reservoir->SaveDataTable(main, std::move(table));
        return;
    }
    const std::unique_ptr<TOrviDataTable> main = FormController().BuildMainDataTable();
    // Here the main table is lent by reference and destroyed when this method returns, while the
    // requested table changes owner.
    reservoir->SaveDataTable(*main, std::move(table));
}

IOrviBizClass *TUserFormView::FindBizClass(const QString &ABizClassName)
{
    return FormController().FindBizClass(ABizClassName);
}

IOrviBizClass *TUserFormView::FindBizClassByField(const TOrviField *AField)
{
    return FormController().FindBizClassByField(AField);
}

// Returns the controller's list by reference, so what the caller changes in it is changed for the
// form, not in a copy.
TOrviExtraObjectList &TUserFormView::GetExtraObjectList(const QString &AName)
{
    return FormController().GetExtraObjectList(AName);
}

void TUserFormView::SetMasterFieldPositionVisible(const QString &AFieldName, bool AVisible, bool IsRow)
{
    FormController().SetMasterFieldPositionVisible(AFieldName, AVisible, IsRow);
}

void TUserFormView::SetDetailFieldColVisible(const QString &ABizClassName, const QString &AFieldName, bool AVisible)
{
    FormController().SetDetailFieldColVisible(ABizClassName, AFieldName, AVisible);
}

// Reduces the set and the field to their names, so the controller gets no particular record set,
// just a class and a column. Both pointers are dereferenced and must not be null.
void TUserFormView::SetColVisible(TOrviBizObjectSet *ABizObjectSet, TOrviBizField *AField, bool AVisible)
{
    FormController().SetColVisible(ABizObjectSet->GetBizClassName(), AField->FieldName(), AVisible);
}

// Styles and the cursor.

void TUserFormView::SetBizObjectStyle(TOrviBizObject *ABizObject, const TOrviCellStyleDefine *AStyle)
{
    FormController().SetBizObjectStyle(ABizObject, AStyle);
}

// The condition is passed on as text along with the context it is to be worked out in; nothing is
// evaluated here. The other methods that take a condition work the same way.
void TUserFormView::SetBizObjectSetStyle(IOrviBizObjectExceuteContext &AContext, const QString &ABizClassName,
                                         const TOrviCellStyleDefine *AStyle, const QString &ACondition)
{
    FormController().SetBizObjectSetStyle(AContext, ABizClassName, AStyle, ACondition);
}

void TUserFormView::SetBizCellStyle(TOrviBizObject *ABizObject, TOrviBizField *AField,
                                    const TOrviCellStyleDefine *AStyle)
{
    FormController().SetBizCellStyle(ABizObject, AField, AStyle);
}

// An empty ATopRowOffset reaches the controller as empty, which keeps "no offset given" apart from
// an offset of 0.
void TUserFormView::LocateBizField(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, bool IsSetFocus,
                                   std::optional<int> ATopRowOffset, TOrviBizField *AField)
{
    FormController().LocateBizField(ABizObjectSet, ABizObject, IsSetFocus, ATopRowOffset, AField);
}

// Tree nodes.

void TUserFormView::AddChildNode(const QString &ABizClassName)
{
    FormController().AddChildNode(ABizClassName);
}

// Like the other tree steps, this passes a class name and no node, so which node is meant is left
// to the controller.
void TUserFormView::AddSlibingNode(const QString &ABizClassName)
{
    FormController().AddSlibingNode(ABizClassName);
}

void TUserFormView::UpSelectNodeLevel(const QString &ABizClassName)
{
    FormController().UpSelectNodeLevel(ABizClassName);
}

void TUserFormView::DownSelectNodeLevel(const QString &ABizClassName)
{
    FormController().DownSelectNodeLevel(ABizClassName);
}

void TUserFormView::UpMoveSelectNode(const QString &ABizClassName)
{
    FormController().UpMoveSelectNode(ABizClassName);
}

void TUserFormView::DownMoveSelectNode(const QString &ABizClassName)
{
    FormController().DownMoveSelectNode(ABizClassName);
}

// Merges.

void TUserFormView::HorzMergeCells(const QString &ABizClassName, TOrviBizObject *ABizObject,
                                   bool IsTriggerValueChanged, int ASpan, int AStartCol)
{
    // The controller takes the start column before the span, the reverse of this method's order.
    // Both are ints, so a swap would compile unnoticed: ASpan 3 with AStartCol 2 must arrive as 2,
    // 3.
    FormController().MergeCellAtSelectRow(ABizClassName, ABizObject, AStartCol, ASpan, IsTriggerValueChanged);
}

void TUserFormView::HorzMergeCellsByCondition(const QString &ABizClassName, IOrviBizObjectExceuteContext &AContext,
                                              bool IsTriggerValueChanged, int ASpan, int AStartCol,
                                              const QString &ACondition)
{
    // The condition moves forward to stand beside its context, and the start column again goes
    // before the span.
    FormController().MergeCellAtRowByCondition(ABizClassName, AContext, ACondition, AStartCol, ASpan,
                                               IsTriggerValueChanged);
}

void TUserFormView::HorzMergeAllRowCells(const QString &ABizClassName, int AStartCol, bool IsTriggerValueChanged,
                                         int ASpan)
{
    // The span and the flag change places here. An int and a bool convert into one another
    // silently, so the compiler would not reject the wrong order.
    FormController().MergeCellAtAllRow(ABizClassName, AStartCol, ASpan, IsTriggerValueChanged);
}

void TUserFormView::MergeSameValue(const QString &ABizClassName)
{
    FormController().MergeSameValue(ABizClassName);
}

// Records.

void TUserFormView::AutoSize(TOrviBizObject *ABizObject)
{
    // The cast to a reference throws std::bad_cast for a record that is not a grid record, so a
    // wrong type ends in an exception instead of being skipped. ABizObject must not be null.
    dynamic_cast<TOrviGridBizObject &>(*ABizObject).AutoSize();
}

void TUserFormView::InitCtrl(TOrviBizObject *ABizObject, bool IsInitDataSpecMap, bool IsAutoCalcFormula)
{
    // Needs a record of the user form's own type, with the same std::bad_cast for another;
    // HasInitedCtrl below has the same precondition.
    dynamic_cast<TOrviUserFormBizObject &>(*ABizObject).InitCtrl(IsInitDataSpecMap, IsAutoCalcFormula);
}

bool TUserFormView::HasInitedCtrl(TOrviBizObject *ABizObject)
{
    return dynamic_cast<TOrviUserFormBizObject &>(*ABizObject).HasInitedCtrl();
}

// Rows and columns.

void TUserFormView::InsertRowsAtSelected(const QString &ABizClassName, bool IsUpInsert, int ACount)
{
    FormController().InsertRowsAtSelected(ABizClassName, IsUpInsert, ACount);
}

void TUserFormView::DeleSelectRow(const QString &ABizClassName)
{
    FormController().DeleSelectRow(ABizClassName);
}

void TUserFormView::ClearRows(const QString &ABizClassName)
{
    FormController().ClearRows(ABizClassName);
}

// Unlike DeleSelectRow, which relies on the selection, this names its rows by a condition, so the
// context has to come along.
void TUserFormView::DeleRowByCondition(const QString &ABizClassName, IOrviBizObjectExceuteContext &AContext,
                                       const QString &ACondition)
{
    FormController().DeleRowByCondition(ABizClassName, AContext, ACondition);
}

void TUserFormView::RemoveEmptyObject(const QString &ABizClassName)
{
    FormController().RemoveEmptyObject(ABizClassName);
}

void TUserFormView::InsertColsAtSelected(const QString &ABizClassName, bool IsLeftInsert, int ACount)
{
    FormController().InsertColsAtSelected(ABizClassName, IsLeftInsert, ACount);
}

void TUserFormView::DeleSelectCol(const QString &ABizClassName)
{
    FormController().DeleSelectCol(ABizClassName);
}

// Row heights, filter rows and page breaks.

void TUserFormView::AutoRowHeight(const QString &ABizClassName, TOrviBizObject *ABizObject)
{
    FormController().AutoRowHeight(ABizClassName, ABizObject);
}

void TUserFormView::AutoRowHeightByCondition(const QString &ABizClassName, IOrviBizObjectExceuteContext &AContext,
                                             const QString &ACondition)
{
    FormController().AutoRowHeightByCondition(ABizClassName, AContext, ACondition);
}

void TUserFormView::AutoAllRowHeight(const QString &ABizClassName)
{
    FormController().AutoAllRowHeight(ABizClassName);
}

void TUserFormView::SetFilterRowVisible(const QString &ABizClassName, bool AVisible)
{
    FormController().SetFilterRowVisible(ABizClassName, AVisible);
}

void TUserFormView::SetCurRowPagebreak(bool APageBreak)
{
    FormController().SetCurRowPagebreak(APageBreak);
}

void TUserFormView::SetAllRowPagebreak(bool APageBreak)
{
    FormController().SetAllRowPagebreak(APageBreak);
}

// The row number is handed on as it came, with no shift between counting from 0 and from 1. The
// page break methods take no class name, so the number does not refer to a particular table here.
void TUserFormView::SetRowPagebreak(int ARowNo, bool APageBreak)
{
    FormController().SetRowPagebreak(ARowNo, APageBreak);
}

// Matches come back through AList, which this method neither clears nor checks; the caller owns
// the list.
void TUserFormView::Find(IOrviBizObjectExceuteContext &AContent, const TOrviTargetMatchInfo &AMatchInfo,
                         TOrviBizObjectList &AList)
{
    FormController().Find(AContent, AMatchInfo, AList);
}
