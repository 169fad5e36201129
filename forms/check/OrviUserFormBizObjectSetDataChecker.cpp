/*
 * Picks a checker by the set's fill direction and runs it on a fresh instance, so the hashes of
 * seen keys hold object pointers for one run. The table checker looks at the tree nodes, collects
 * the key fields and then takes the objects in turn: CheckBizObject tells empty from filled and
 * builds the key text, then CheckEmptyObject or CheckKeyValue decides. The cross checker walks the
 * data part and asks two part checkers for the titles of each crossing. When InnerCheck answers
 * false, the hint has already been shown and the caller has nothing to add.
 */
#include "OrviUserFormBizObjectSetDataChecker.h"

#include "OrviBizCell.h"
#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviBizObjectSet.h"
#include "OrviBizViewIntf.h"
#include "OrviCrossBizTable.h"
#include "OrviDataSpecType.h"
#include "OrviDataPartBizTable.h"
#include "OrviGridBizObjectSet.h"
#include "OrviGridCell.h"
#include "OrviMessageLayer.h"
#include "OrviTableMap.h"
#include "OrviTreeParentKeyCell.h"
#include "OrviUserFormBizObject.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "OrviUserFormBizObjectSet.h"

#include <QtCore/QSet>

#include <algorithm>

namespace OrviDataCheckerParts {

// Keeps neighbouring key texts apart: the keys "a" and "bc" give "a[orvi8]bc[orvi8]", while "ab"
// and "c" give "ab[orvi8]c[orvi8]". IsEmptyKey strips the same text again, so both must use this
// constant.
const QString KeySeparator = QStringLiteral("[orvi8]");
const QString HintCaption = QStringLiteral("提示");
const QString EmptyKeyText = QStringLiteral("主键值不能为空!");

void MoveGridTo(const TGxCell &ACell, bool IsWithCol)
{
    TGxCustomGrid &grid = ACell.Grid();
    grid.SetCurRow(ACell.GetRow());
    if (IsWithCol)
        grid.SetCurCol(ACell.GetCol());
}

// A record that does not move the grid itself goes to the row of its first
// cell on the grid.
void LocateObject(TOrviBizObject &ABizObject)
{
    if (auto *crossObject = dynamic_cast<TOrviCrossDataBizObject *>(&ABizObject))
        return crossObject->Locate();
    auto *userObject = dynamic_cast<TOrviUserFormBizObject *>(&ABizObject);
    if (!userObject)
        return;
    // The first field with a cell on the grid decides the row. A record with none leaves the grid
    // where it was.
    for (int i = 0; i < ABizObject.FieldList().Count(); ++i) {
        TGxCell *cell = nullptr;
        if (userObject->SeekGridSrcCell(ABizObject.FieldList().Items(i), cell) && cell)
            return MoveGridTo(*cell, false);
    }
}

// Takes null as well as cells that lie on no grid; the position set by LocateObject then stays.
void LocateCell(TOrviBizCell *ACell)
{
    auto *gridCell = dynamic_cast<TOrviGridCell *>(ACell);
    TGxCell *cell = nullptr;
    if (!gridCell || !gridCell->TryGetCell(cell) || !cell)
        return;
    MoveGridTo(*cell, true);
    gridCell->Locate();
}

// A grid object brings its own name, such as 记录行:3. Others are named by their index counted from
// one, so index 0 reads "1".
QString RefNameOf(const TOrviBizObject &ABizObject)
{
    const auto *gridObject = dynamic_cast<const TOrviGridBizObject *>(&ABizObject);
    return gridObject ? gridObject->RefName() : QString::number(ABizObject.GetObjectIndex() + 1);
}

// A key field of a set is a primary key whose data spec is no auto number.
bool IsKeyField(TOrviBizObjectSet &ASet, TOrviBizField &AField)
{
    if (!AField.IsPrimaryKey())
        return false;
    if (!AField.HasDataSpec())
        return true;
    // The set may know another type for the field than the field itself, so it is asked first.
    // Auto numbers drop out here, which is why an auto number left blank is not reported as an
    // empty key.
    auto *userSet = dynamic_cast<IOrviUserFormBizObjectSet *>(&ASet);
    const TOrviDataSpecType type = userSet ? userSet->GetFieldDataSpecType(&AField) : AField.GetDataSpecType();
    return type != lrtAutoCode;
}

// Null when the cell's field is of another class; such a cell matches no key field.
TOrviBizField *FieldOfCell(const TOrviBizCell &ACell)
{
    return dynamic_cast<TOrviBizField *>(ACell.Field());
}

// A record without a filled value. A tree child's parent-key cell reads its
// parent's key and is filled by nobody, so it does not count.
bool IsEmptyObject(TOrviBizObject &ABizObject)
{
    if (ABizObject.IsEmpty(true))
        return true;
    // Without a parent the object's own answer stands. A child is looked at again, because its
    // parent-key cell can make it seem filled.
    if (!ABizObject.Parent())
        return false;
    for (int i = 0; i < ABizObject.FieldList().Count(); ++i) {
        const TOrviBizField *field = ABizObject.FieldList().Items(i);
        const TOrviBizCell *cell = ABizObject.GetCell(i);
        // Passes over what the user does not fill in. A child whose one text is the key of its
        // parent is therefore empty, while a child with a quantity is not.
        if (!cell || field->IsSysKeyField() || field->IsButton() || dynamic_cast<const TOrviTreeParentKeyCell *>(cell))
            continue;
        if (!cell->IsValueEmpty(true))
            return false;
    }
    return true;
}

// Objects that are another's parent node.
QSet<const TOrviBizObject *> ParentNodes(const TOrviBizObjectSet &ASet)
{
    // Collected once for the whole set, so that the tree check can look up each object without
    // going through the set again.
    QSet<const TOrviBizObject *> parents;
    for (int i = 0; i < ASet.GetObjectCount(); ++i)
        if (const TOrviBizObject *parent = ASet.GetBizObject(i)->Parent())
            parents.insert(parent);
    return parents;
}

} // namespace OrviDataCheckerParts

bool TOrviUserFormBizObjectSetDataChecker::CheckSet(TOrviBizObjectSet &AObjectSet, IOrviMsgDlg *AHintTarget)
{
    switch (AObjectSet.GetFillDirection()) {
    case lfdCross:
        return Check<TOrviCrossTableDataChecker>(AObjectSet, AHintTarget);
    case lfdNone:
        return Check<TOrviSingleBizObjectSetDataChecker>(AObjectSet, AHintTarget);
    // The remaining directions are checked row by row.
    default:
        return Check<TOrviUserFormBizTableDataChecker>(AObjectSet, AHintTarget);
    }
}

void TOrviUserFormBizObjectSetDataChecker::ShowHint(const QString &AText) const
{
    // A target gets the message type and no caption; the caption goes with the hint layer alone.
    if (FHintTarget)
        FHintTarget->ShowMsg(lmtWarning, AText);
    else
        ShowHintMsg(AText, OrviDataCheckerParts::HintCaption);
}

void TOrviUserFormBizTableDataChecker::Init(TOrviBizObjectSet &AObjectSet)
{
    // Cleared first, so that a second Init does not add to the fields of the first. The pointers
    // are not owned, and the set has to outlive them. They stand in the set's field order, and the
    // first one is the field an empty-key error names.
    FKeyFieldList.clear();
    for (int i = 0; i < AObjectSet.FieldCount(); ++i) {
        TOrviBizField *field = AObjectSet.GetBizField(i);
        if (field && OrviDataCheckerParts::IsKeyField(AObjectSet, *field))
            FKeyFieldList.push_back(field);
    }
}

QString TOrviUserFormBizTableDataChecker::GetKeyFieldsCaption() const
{
    QStringList names;
    for (const TOrviBizField *field : FKeyFieldList)
        names << field->FriendlyName();
    return names.join(u',');
}

void TOrviUserFormBizTableDataChecker::ShowCheckError(TOrviBizObject &ADataBizObj, TOrviBizCell *AErrorCell,
                                                      const QString &AEror) const
{
    // The record goes first and the cell second, so the cell's position wins where it has one.
    // Without a cell the grid stays on the record's row and the field name in the text is blank.
    OrviDataCheckerParts::LocateObject(ADataBizObj);
    OrviDataCheckerParts::LocateCell(AErrorCell);
    const QString fieldName = AErrorCell ? AErrorCell->Field()->FriendlyName() : QString();
    ShowHint(QStringLiteral("[%1]数据项填报出现问题:%2").arg(fieldName, AEror));
}

// Does the fill check and the key text in one pass over the cells. It shows nothing itself: on
// false the caller passes AErrorCell and AErrorText to ShowCheckError.
bool TOrviUserFormBizTableDataChecker::CheckBizObject(TOrviBizObject &ABizObject, bool &AIsEmpty,
                                                      QString &AErrorText, TOrviBizCell *&AErrorCell,
                                                      QString &AKeyStr) const
{
    AErrorCell = nullptr;
    AKeyStr.clear();
    AIsEmpty = OrviDataCheckerParts::IsEmptyObject(ABizObject);
    // An empty object skips the fill rules, so a must-fill field raises no error in a row that
    // nobody has begun.
    if (AIsEmpty)
        return true;
    for (int i = 0; i < ABizObject.FieldList().Count(); ++i) {
        TOrviBizCell *cell = ABizObject.GetCell(i);
        if (!cell)
            continue;
        auto *gridCell = dynamic_cast<TOrviGridCell *>(cell);
        // Cells of other classes have no fill check here but can still add to the key.
        if (gridCell && !gridCell->CheckFill(AErrorText)) {
            AErrorCell = cell;
            return false;
        }
        const TOrviBizField *field = OrviDataCheckerParts::FieldOfCell(*cell);
        // An empty key cell adds its separator too. With the keys 商品 = A and 单价 blank the text is
        // "A[orvi8][orvi8]", so the gap keeps its place.
        if (HasPrimaryKey() && std::find(FKeyFieldList.begin(), FKeyFieldList.end(), field) != FKeyFieldList.end())
            AKeyStr += cell->Text() + OrviDataCheckerParts::KeySeparator;
    }
    return true;
}

bool TOrviUserFormBizTableDataChecker::IsEmptyKey(const QString &AKeyStr)
{
    // Two blank keys make "[orvi8][orvi8]", which is not an empty string, hence the second test.
    // "A[orvi8][orvi8]" leaves "A", so one filled key field is enough. The text is copied because
    // remove changes the string it works on.
    return AKeyStr.isEmpty() || QString(AKeyStr).remove(OrviDataCheckerParts::KeySeparator).isEmpty();
}

// Needs at least one key field for front(); the callers reach it when HasPrimaryKey holds. It
// returns false so that they can fail in one expression.
bool TOrviUserFormBizTableDataChecker::FailEmptyKey(TOrviBizObject &ABizObject) const
{
    ShowCheckError(ABizObject, ABizObject.GetCellByField(FKeyFieldList.front()), OrviDataCheckerParts::EmptyKeyText);
    return false;
}

bool TOrviUserFormBizTableDataChecker::CheckKeyValue(TOrviBizObject &ABizObject, bool AIsEmpty,
                                                     const QString &AKeyStr)
{
    if (IsEmptyKey(AKeyStr))
        return AIsEmpty || FailEmptyKey(ABizObject);
    // The hash gives null for an unknown key, so null means first seen. With the keys A, B, A the
    // third row finds the first one, and the hint names row 3 before row 1.
    const TOrviBizObject *first = FKeyList.value(AKeyStr);
    if (!first) {
        FKeyList.insert(AKeyStr, &ABizObject);
        return true;
    }
    OrviDataCheckerParts::LocateObject(ABizObject);
    ShowHint(QStringLiteral("主键[%1]值在[%2与%3]出现重复,请检查!")
                 .arg(GetKeyFieldsCaption(), OrviDataCheckerParts::RefNameOf(ABizObject), OrviDataCheckerParts::RefNameOf(*first)));
    return false;
}

// An empty row of a detail table passes even when the table has key fields; the checker for a
// single object overrides this.
bool TOrviUserFormBizTableDataChecker::CheckEmptyObject(TOrviBizObject &)
{
    return true;
}

bool TOrviUserFormBizTableDataChecker::CheckTreeNodes(TOrviBizObjectSet &AObjectSet) const
{
    const TOrviTableMap *table = AObjectSet.TableMap();
    // The map's key field is found again in the set by its caption. If there is none, the tree
    // check has nothing to compare and passes.
    TOrviBizField *keyField = table && table->TreeKeyField
                                  ? AObjectSet.FindFieldByCaption(table->TreeKeyField->Caption())
                                  : nullptr;
    if (!keyField)
        return true;
    const QSet<const TOrviBizObject *> parents = OrviDataCheckerParts::ParentNodes(AObjectSet);
    QSet<QString> seen;
    for (int i = 0; i < AObjectSet.GetObjectCount(); ++i) {
        TOrviBizObject &object = *AObjectSet.GetBizObject(i);
        TOrviBizCell *cell = object.GetCellByField(keyField);
        const QString key = cell ? cell->Text() : QString();
        const bool empty = OrviDataCheckerParts::IsEmptyObject(object);
        // An empty node is passed over unless it has children: they hang on its key, so it must
        // have one.
        if (empty && !parents.contains(&object))
            continue;
        if (key.isEmpty()) {
            ShowCheckError(object, cell, QStringLiteral("树形节点数据项值【%1】不能为空!").arg(keyField->FriendlyName()));
            return false;
        }
        // Compares over the whole tree and not per branch, so 01 under two different parents is a
        // repeat. This set is separate from FKeyList, so the node key must be unique even when it
        // is not a primary key.
        if (seen.contains(key)) {
            ShowCheckError(object, cell,
                           QStringLiteral("树形节点数据项值【%1】出现重复值【%2】!").arg(keyField->FriendlyName(), key));
            return false;
        }
        seen.insert(key);
    }
    return true;
}

bool TOrviUserFormBizTableDataChecker::InnerCheck(TOrviBizObjectSet &AObjectSet)
{
    // Comes before the loop, so a fault in the tree is reported ahead of a cell's fill rule or a
    // repeated primary key.
    if (AObjectSet.GetFillDirection() == lfdVect && AObjectSet.GetIsTreeStruct() && !CheckTreeNodes(AObjectSet))
        return false;
    Init(AObjectSet);
    FKeyList.clear();
    for (int i = 0; i < AObjectSet.GetObjectCount(); ++i) {
        TOrviBizObject &object = *AObjectSet.GetBizObject(i);
        bool empty = false;
        QString errorText;
        TOrviBizCell *errorCell = nullptr;
        QString keyStr;
        if (!CheckBizObject(object, empty, errorText, errorCell, keyStr)) {
            ShowCheckError(object, errorCell, errorText);
            return false;
        }
        // Three ways out: an empty object goes to CheckEmptyObject, a filled one passes if there
        // are no key fields, and otherwise its key is checked. CheckKeyValue is thus called from
        // here with AIsEmpty false.
        const bool passed = empty ? CheckEmptyObject(object)
                                  : !HasPrimaryKey() || CheckKeyValue(object, empty, keyStr);
        if (!passed)
            return false;
    }
    return true;
}

// A single object has no other to clash with, so its key is not kept and just must not be empty.
bool TOrviSingleBizObjectSetDataChecker::CheckKeyValue(TOrviBizObject &ABizObject, bool, const QString &AKeyStr)
{
    return !IsEmptyKey(AKeyStr) || FailEmptyKey(ABizObject);
}

// Unlike an empty detail row, an empty master fails as soon as the table has a key field.
bool TOrviSingleBizObjectSetDataChecker::CheckEmptyObject(TOrviBizObject &ABizObject)
{
    return !HasPrimaryKey() || FailEmptyKey(ABizObject);
}

bool TOrviPartChecker::CheckObj(TOrviBizObject &APartObj, bool &IsEmpty, QString &ARowKeyStr)
{
    // A title row is shared by the crossings along it. With 2 rows and 3 columns, six crossings
    // ask 12 times but only 5 titles need checking; the other answers come from here with the same
    // key text.
    if (const auto found = FChecked.constFind(&APartObj); found != FChecked.cend()) {
        IsEmpty = found->IsEmpty;
        ARowKeyStr = found->IsEmpty ? QString() : found->KeyStr;
        return true;
    }
    QString errorText;
    TOrviBizCell *errorCell = nullptr;
    if (!CheckBizObject(APartObj, IsEmpty, errorText, errorCell, ARowKeyStr)) {
        ShowCheckError(APartObj, errorCell, errorText);
        return false;
    }
    // Failures are not kept, because the first one ends the whole check.
    FChecked.insert(&APartObj, {IsEmpty, ARowKeyStr});
    return true;
}

bool TOrviCrossTableDataChecker::InnerCheck(TOrviBizObjectSet &AObjectSet)
{
    auto *cross = dynamic_cast<TOrviCrossBizTable *>(&AObjectSet);
    if (!cross)
        return true;
    if (cross->GetVertPart().GetObjectCount() == 0 || cross->GetHorzPart().GetObjectCount() == 0) {
        ShowHint(QStringLiteral("交叉表行/列标题的数量不能为0, 请检查！"));
        return false;
    }
    // The part checkers live for one run, so a kept title result cannot outlast a change to the
    // title. They show their own errors and so need the same hint target, and Init has to come
    // before CheckObj because it finds the fields that make up the key text.
    TOrviPartChecker vertChecker;
    vertChecker.SetHintTarget(HintTarget());
    vertChecker.Init(cross->GetVertPart());
    TOrviPartChecker horzChecker;
    horzChecker.SetHintTarget(HintTarget());
    horzChecker.Init(cross->GetHorzPart());
    FKeyStrList.clear();
    TOrviDataPartBizTable &data = cross->GetDataPart();
    for (int i = 0; i < data.GetObjectCount(); ++i)
        if (!CheckDataObject(*data.GetBizObject(i), vertChecker, horzChecker))
            return false;
    return true;
}

bool TOrviCrossTableDataChecker::CheckDataObject(TOrviBizObject &ADataObj, TOrviPartChecker &AVertChecker,
                                                 TOrviPartChecker &AHorzChecker)
{
    auto *dataObj = dynamic_cast<TOrviCrossDataBizObject *>(&ADataObj);
    // A crossing lacking one of its titles cannot be compared and is passed over.
    if (!dataObj || !dataObj->BizVertPartRow() || !dataObj->BizHorzPartRow())
        return true;
    const bool dataEmpty = ADataObj.IsEmpty(true);
    bool vertEmpty = false;
    bool horzEmpty = false;
    QString vertKey;
    QString horzKey;
    // The row title is checked first; if it fails, the column title is not looked at, so there is
    // one hint.
    if (!AVertChecker.CheckObj(*dataObj->BizVertPartRow(), vertEmpty, vertKey) ||
        !AHorzChecker.CheckObj(*dataObj->BizHorzPartRow(), horzEmpty, horzKey))
        return false;
    if (!dataEmpty && (vertEmpty || horzEmpty)) {
        OrviDataCheckerParts::LocateObject(ADataObj);
        ShowHint(QStringLiteral("数据区域[%1]有值时，行列标题均不能为空,请检查!").arg(OrviDataCheckerParts::RefNameOf(ADataObj)));
        return false;
    }
    // The crossing has no value here. Blank titles are left out of the comparison, or two of them
    // would count as alike.
    if (vertEmpty || horzEmpty)
        return true;
    // The column title comes first: 1月 over 华东 gives "1月[orvi8][orvi8]华东[orvi8]", as each title
    // text already ends in a separator. Crossings without a value are entered too, so repeated
    // titles are found even in a blank data part.
    const QString crossKey = horzKey + OrviDataCheckerParts::KeySeparator + vertKey;
    const TOrviBizObject *first = FKeyStrList.value(crossKey);
    if (!first) {
        FKeyStrList.insert(crossKey, &ADataObj);
        return true;
    }
    OrviDataCheckerParts::LocateObject(ADataObj);
    ShowHint(QStringLiteral("行列标题值出现了重复:[%1],[%2],请检查！").arg(OrviDataCheckerParts::RefNameOf(ADataObj), OrviDataCheckerParts::RefNameOf(*first)));
    return false;
}
