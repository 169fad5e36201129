/*
 * Keeps the ordered field list of a table and everything that points into it: the caption hash,
 * tree and form code links, sort items, indexes and the links between master and detail tables.
 * Changes to the list go through a few methods that also mark the hash stale or extend it, so code
 * that touches FFields directly must do the same. Fields leave one at a time through TakeField,
 * which drops the links to them first; Clear and the destructor drop all links and then free the
 * fields. Find methods answer null or -1 when nothing fits, while Get methods and Items raise.
 */
#include "OrviTableMap.h"

#include "Exception.h"
#include "OrviFieldMap.h"
#include "OrviStateFieldMap.h"
#include "OrviTableIndex.h"
#include "OrviTableMapHelper.h"

#include <algorithm>
#include <atomic>

// The fields bearing each case-folded caption, in list order.
class TOrviTableMap::TCaptionIndex
{
public:
    // The hash is filled on the first search after an invalidation. The returned list belongs to
    // the index and holds only until the index next changes, so callers use it at once and do not
    // keep it. Case folding makes "Key" and "KEY" one entry.
    const std::vector<TOrviFieldMap *> *Find(const TOrviTableMap &ATable, const QString &ACaption)
    {
        if (!FValid)
            Rebuild(ATable);
        const auto found = FFields.constFind(ACaption.toCaseFolded());
        return found == FFields.cend() ? nullptr : &found.value();
    }
    // Call it after the field is in the table's list. A stale index is left alone, since the
    // coming rebuild reads the whole list and would otherwise hold the field twice.
    void Appended(TOrviFieldMap *AField)
    {
        if (FValid)
            FFields[AField->Caption().toCaseFolded()].push_back(AField);
    }
    // Old entries stay in the hash and may point to freed fields; the flag keeps Find from reading
    // them before Rebuild has cleared them.
    void Invalidate() { FValid = false; }

private:
    void Rebuild(const TOrviTableMap &ATable)
    {
        FFields.clear();
        for (const auto &field : ATable.FFields)
            FFields[field->Caption().toCaseFolded()].push_back(field.get());
        FValid = true;
    }

    QHash<QString, std::vector<TOrviFieldMap *>> FFields;
    bool FValid = false;
};

namespace OrviTableMapP {

// Relaxed order is enough for this counter: each table needs a number of its own, even when tables
// are made on several threads, but no other data depends on it. The first table gets 1.
std::atomic<int> NextObjectNumber{1};

} // namespace OrviTableMapP

TOrviTableMap::TOrviTableMap()
    : FObjectNumber(OrviTableMapP::NextObjectNumber.fetch_add(1, std::memory_order_relaxed)),
      FCaptionIndex(std::make_unique<TCaptionIndex>()), FBizClassPropDefine(std::make_unique<TOrviObjectField>()),
      FDataFieldClass([] { return std::make_unique<TOrviDataFieldMap>(); }),
      FStateFieldClass([] { return std::make_unique<TOrviStateFieldMap>(); }),
      FTableIndexManager(std::make_unique<TOrviTableIndexManager>()),
      FFieldSortItemManager(std::make_unique<TOrviFieldSortItemManager>())
{
    FBizClassPropDefine->SetBizClass(this);
}

TOrviTableMap::TOrviTableMap(TOrviTableMap *AVirtualParaent) : TOrviTableMap()
{
    SetVirtualParent(AVirtualParaent);
}

void TOrviTableMap::FieldsReordered()
{
    FCaptionIndex->Invalidate();
}

// The callback does not bring the old caption, so the entry to correct cannot be looked up and the
// whole index is given up.
void TOrviTableMap::CaptionChanged(TOrviPropDefine *)
{
    FCaptionIndex->Invalidate();
}

void TOrviTableMap::WatchField(TOrviFieldMap &AField)
{
    AField.SetCaptionWatcher(this);
}

TOrviTableMap::~TOrviTableMap()
{
    // Takes this table out of its parent's list, which would otherwise keep a dangling pointer.
    SetVirtualParent(nullptr);
    // Sub-tables are not owned and live on without a parent. The pointer is reset directly because
    // SetVirtualParent would erase from the very list this loop walks.
    for (TOrviTableMap *sub : FVirtualSubTableList)
        sub->FVirtualParaent = nullptr;
    FBizClassPropDefine->SetBizClass(nullptr);
    // Sort items and indexes refer to fields, so they go before the fields do.
    FFieldSortItemManager->Clear();
    FTableIndexManager->Clear();
    FCaptionIndex->Invalidate();
    FFields.clear();
}

void TOrviTableMap::SetName(const QString &AValue)
{
    if (AValue != Name())
        TOrviComponent::SetName(AValue);
    // Done even when the component name did not change, so that the class name held by the prop
    // define agrees with it again.
    FBizClassPropDefine->SetObjClassName(AValue);
}

QString TOrviTableMap::Caption() const
{
    return FBizClassPropDefine->Caption();
}

void TOrviTableMap::SetCaption(const QString &AValue)
{
    FBizClassPropDefine->SetCaption(AValue);
}

QString TOrviTableMap::GetUniquneCaption(const QString &ACaption)
{
    const QString caption = ACaption.trimmed();
    // The table's present caption skips the checker, so setting it again never adds a number. The
    // comparison is exact: a change of case alone does go to the checker.
    if (caption != Caption() && FCaptionUnique)
        return FCaptionUnique->GetUniqueCaption(this, caption);
    return caption;
}

QString TOrviTableMap::SafeSetCaption(const QString &ACaption)
{
    const QString caption = GetUniquneCaption(ACaption);
    if (caption != Caption())
        SetCaption(caption);
    return caption;
}

QString TOrviTableMap::TreeKeyFieldName() const
{
    return TreeKeyField ? TreeKeyField->Name() : QString();
}

QString TOrviTableMap::TreeParentKeyFieldName() const
{
    return TreeParentKeyField ? TreeParentKeyField->Name() : QString();
}

void TOrviTableMap::SetDataFieldClass(TFieldFactory AFactory)
{
    // Calling an empty std::function would throw only later, when a field is created; the check
    // raises where the factory is set and keeps the former one.
    if (!AFactory)
        throw EPlainError(QStringLiteral("数据数据项类不能置空,请联系开发人员检查!"));
    FDataFieldClass = std::move(AFactory);
}

void TOrviTableMap::SetStateFieldClass(TFieldFactory AFactory)
{
    if (!AFactory)
        throw EPlainError(QStringLiteral("状态数据项类不能置空,请联系开发人员检查!"));
    FStateFieldClass = std::move(AFactory);
}

std::unique_ptr<TOrviFieldMap> TOrviTableMap::CreateDataField() const
{
    return FDataFieldClass();
}

std::unique_ptr<TOrviFieldMap> TOrviTableMap::CreateStateField() const
{
    return FStateFieldClass();
}

TOrviFieldMap *TOrviTableMap::Items(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(AIndex);
    return FFields[std::size_t(AIndex)].get();
}

// Compares addresses and never reads the field, so null or a pointer to a field already freed can
// be passed and gives -1. AdjustFieldSortList and IsStatePropDefine build on this.
int TOrviTableMap::IndexOf(const TOrviField *AFieldMap) const
{
    const auto found = std::find_if(FFields.begin(), FFields.end(),
                                    [AFieldMap](const auto &AField) { return AField.get() == AFieldMap; });
    return found == FFields.end() ? -1 : int(found - FFields.begin());
}

// The first match in list order wins, ignoring case. An empty name finds the first field that has
// no name yet.
int TOrviTableMap::GetFieldIndex(const QString &AFieldName) const
{
    const auto found = std::find_if(FFields.begin(), FFields.end(), [&](const auto &AField) {
        return AField->Name().compare(AFieldName, Qt::CaseInsensitive) == 0;
    });
    return found == FFields.end() ? -1 : int(found - FFields.begin());
}

TOrviFieldMap *TOrviTableMap::FindFieldMap(const QString &AFieldName) const
{
    const int index = GetFieldIndex(AFieldName);
    return index < 0 ? nullptr : FFields[std::size_t(index)].get();
}

TOrviFieldMap *TOrviTableMap::FindFieldMapByCaption(const QString &AFieldCaption) const
{
    const std::vector<TOrviFieldMap *> *fields = FCaptionIndex->Find(*this, AFieldCaption);
    // An entry is made only when a field is put into it, so a list that is found has at least one
    // field. With duplicate captions the first in list order is returned.
    return fields ? fields->front() : nullptr;
}

TOrviFieldMap *TOrviTableMap::GetFieldMap(const QString &AFieldName) const
{
    if (TOrviFieldMap *field = FindFieldMap(AFieldName))
        return field;
    throw EPlainError(QStringLiteral("表定义[%1]中字段名[%2]未找到，请联系开发人员!").arg(Caption(), AFieldName));
}

TOrviFieldMap *TOrviTableMap::GetFieldMapByCaption(const QString &AFieldCaption) const
{
    if (TOrviFieldMap *field = FindFieldMapByCaption(AFieldCaption))
        return field;
    throw EPlainError(QStringLiteral("表定义[%1]中字段标题[%2]未找到，请联系开发人员!").arg(Caption(), AFieldCaption));
}

TOrviFieldMap *TOrviTableMap::FindFieldByInnerID(int AID) const
{
    const auto found =
        std::find_if(FFields.begin(), FFields.end(), [AID](const auto &AField) { return AField->InnerID == AID; });
    return found == FFields.end() ? nullptr : found->get();
}

// Which coordinates count depends on the fill direction; where several fields fit, the first in
// list order is returned.
TOrviFieldMap *TOrviTableMap::FindFieldMap(const QString &AGridName, int ACol, int ARow) const
{
    const auto first = [this](auto AMatch) -> TOrviFieldMap * {
        const auto found = std::find_if(FFields.begin(), FFields.end(), [&](const auto &AField) { return AMatch(*AField); });
        return found == FFields.end() ? nullptr : found->get();
    };
    switch (FillDirection) {
    case lfdNone:
        return first([&](const TOrviFieldMap &AField) {
            return AField.GridName() == AGridName && AField.Col == ACol && AField.Row == ARow;
        });
    case lfdVect:
        // Records run down the rows, so the row only has to lie in the range and the column picks
        // the field. With rows 3 to 10 and a field in column 2, cell column 2, row 7 finds it and
        // row 11 gives null.
        if (GridName != AGridName || ARow < GridRange.Top || ARow > GridRange.Bottom)
            return nullptr;
        return first([&](const TOrviFieldMap &AField) { return AField.Col == ACol; });
    case lfdHorz:
        if (GridName != AGridName || ACol < GridRange.Left || ACol > GridRange.Right)
            return nullptr;
        return first([&](const TOrviFieldMap &AField) { return AField.Row == ARow; });
    case lfdCross:
        if (GridName != AGridName)
            return nullptr;
        return first([&](const TOrviFieldMap &AField) {
            return IsCellInRange(ACol, ARow, TOrviTableMapHelper::GetFieldArea(*this, AField));
        });
    }
    return nullptr;
}

bool TOrviTableMap::HasPrimaryKey() const
{
    return std::any_of(FFields.begin(), FFields.end(), [](const auto &AField) { return AField->IsPrimaryKey; });
}

void TOrviTableMap::ForAll(void *ASender, const std::function<void(void *, TOrviFieldMap *, int)> &AFieldProc) const
{
    if (!AFieldProc)
        return;
    // Count is read again on each turn, so a procedure that removes fields does not run past the
    // end. The field after a removed one is skipped, though: removing number 1 moves number 2 into
    // its place while the loop goes on to 2.
    for (int i = 0; i < Count(); ++i)
        AFieldProc(ASender, Items(i), i);
}

void TOrviTableMap::ForAll(void *ASender, const std::function<void(void *, TOrviFieldMap *)> &AFieldProc2) const
{
    if (AFieldProc2)
        ForAll(ASender, [&](void *ASender2, TOrviFieldMap *AField, int) { AFieldProc2(ASender2, AField); });
}

void TOrviTableMap::GetFieldNameList(QStringList &AFieldList) const
{
    for (const auto &field : FFields)
        AFieldList.append(field->Name());
}

int TOrviTableMap::Add(std::unique_ptr<TOrviFieldMap> AFieldMap)
{
    TOrviFieldMap *field = AFieldMap.get();
    // -1 stands for no inner id; an id the field already has is kept.
    if (field->InnerID == -1)
        field->InnerID = field->ObjectID();
    // The field is not in the list yet, so null is passed and no listed field is excepted from the
    // check. This comes before WatchField, so the new caption does not make the index stale and a
    // run of Add calls can keep extending it. An empty caption stays empty.
    if (!field->Caption().isEmpty())
        field->SetCaption(GetUniqueCaption(nullptr, field->Caption()));
    field->InitCaptionUnique(this);
    FFields.push_back(std::move(AFieldMap));
    FCaptionIndex->Appended(field);
    WatchField(*field);
    return Count() - 1;
}

TOrviFieldMap *TOrviTableMap::InsertByJson(int AIndex, const plat::JsonPtr &AFieldJo)
{
    // A missing document counts as a data field.
    const bool isState = AFieldJo && TOrviField::IsStateField(AFieldJo->GetString(QStringLiteral("fieldKind")));
    std::unique_ptr<TOrviFieldMap> field = isState ? CreateStateField() : CreateDataField();
    field->ReadFromJson(AFieldJo, true, true);
    TOrviFieldMap *inserted = field.get();
    // An index outside the list is pulled to the nearest end: with 3 fields, 9 appends and -1
    // inserts at the front. Unlike Add, a caption already in use is not changed.
    FFields.insert(FFields.begin() + std::clamp(AIndex, 0, Count()), std::move(field));
    FCaptionIndex->Invalidate();
    WatchField(*inserted);
    ReadFieldBinding(*inserted, AFieldJo);
    return inserted;
}

// Indexes are not handled here, because their field lists forget a field by themselves when it is
// destroyed.
void TOrviTableMap::UnlinkField(const TOrviFieldMap *AField)
{
    if (FormCodeField == AField)
        FormCodeField = nullptr;
    if (TreeKeyField == AField)
        TreeKeyField = nullptr;
    if (TreeParentKeyField == AField)
        TreeParentKeyField = nullptr;
    if (TreeColumnField == AField)
        TreeColumnField = nullptr;
    // Every sort item of the field goes, so that none is left pointing at it.
    while (FFieldSortItemManager->DelItemByField(AField)) {
    }
}

std::unique_ptr<TOrviFieldMap> TOrviTableMap::TakeField(int AIndex)
{
    // Called for its range check: a bad index raises before any link or the list has been touched.
    Items(AIndex);
    UnlinkField(FFields[std::size_t(AIndex)].get());
    std::unique_ptr<TOrviFieldMap> field = std::move(FFields[std::size_t(AIndex)]);
    FFields.erase(FFields.begin() + AIndex);
    FCaptionIndex->Invalidate();
    // The field may outlive its place in the list and must no longer report to this table.
    field->SetCaptionWatcher(nullptr);
    return field;
}

bool TOrviTableMap::Delete(int AIndex)
{
    // The returned pointer is dropped at once, which frees the field. A bad index raises, so false
    // is never returned.
    TakeField(AIndex);
    return true;
}

bool TOrviTableMap::Remove(const TOrviFieldMap *AFieldMap)
{
    const int index = IndexOf(AFieldMap);
    if (index < 0)
        return false;
    TakeField(index);
    return true;
}

void TOrviTableMap::MoveField(int AOldIndex, int ANewIndex)
{
    // Both indexes are checked before the field is moved out, so an error leaves the list whole.
    Items(AOldIndex);
    Items(ANewIndex);
    std::unique_ptr<TOrviFieldMap> field = std::move(FFields[std::size_t(AOldIndex)]);
    FFields.erase(FFields.begin() + AOldIndex);
    // ANewIndex is the final position, counted after the removal: moving 0 to 2 in a, b, c, d
    // gives b, c, a, d.
    FFields.insert(FFields.begin() + ANewIndex, std::move(field));
    FCaptionIndex->Invalidate();
}

void TOrviTableMap::MoveField(const TOrviFieldMap *AFieldMap, bool IsMoveUp)
{
    const int index = IndexOf(AFieldMap);
    const int target = IsMoveUp ? index - 1 : index + 1;
    // An unlisted field has index -1, and moving it down would give target 0, hence the check of
    // both numbers.
    if (index >= 0 && target >= 0 && target < Count())
        MoveField(index, target);
}

void TOrviTableMap::ExChangeField(const TOrviFieldMap *AChange1Field, const TOrviFieldMap *AChange2Field)
{
    const int first = IndexOf(AChange1Field);
    const int second = IndexOf(AChange2Field);
    if (first < 0 || second < 0)
        return;
    std::swap(FFields[std::size_t(first)], FFields[std::size_t(second)]);
    FCaptionIndex->Invalidate();
}

// The search starts after the seed. With seed 3 and "f4" taken it returns "f5"; IsIncNameSeed then
// sets the seed to 5, so the number is not given out again even if its field goes. Without it a
// repeated call can return the same name.
QString TOrviTableMap::GetUnqiueName(bool IsIncNameSeed)
{
    for (int number = FNameSeed + 1;; ++number) {
        const QString candidate = QStringLiteral("f") + QString::number(number);
        const bool taken = std::any_of(FFields.begin(), FFields.end(), [&](const auto &AField) {
            return !AField->Name().isEmpty() && AField->Name().compare(candidate, Qt::CaseInsensitive) == 0;
        });
        if (taken)
            continue;
        if (IsIncNameSeed)
            FNameSeed = number;
        return candidate;
    }
}

void TOrviTableMap::FixedUpFieldName()
{
    for (const auto &field : FFields)
        if (field->Name().isEmpty())
            field->SetName(GetUnqiueName(true));
}

// Replaces ids that are already set, so a lookup by an old inner id no longer works afterwards.
void TOrviTableMap::AdjustFieldInnerID()
{
    for (const auto &field : FFields)
        field->InnerID = field->ObjectID();
}

// System columns that name this field follow it: if KeyFieldName is "key" and field "key" becomes
// "code", KeyFieldName becomes "code" too. The match is exact, and an empty column name does not
// follow an unnamed field.
void TOrviTableMap::AdjustFieldName(TOrviField *AField, const QString &ANewName)
{
    const QString current = AField->Name();
    for (QString *column : {&VersionFieldName, &KeyFieldName, &ValueFieldName, &ObjIdFieldName, &RecOrderFieldName,
                            &LockedFieldName, &FormViewClassIdFieldName})
        if (!column->isEmpty() && *column == current)
            *column = ANewName;
    AField->SetName(ANewName);
}

void TOrviTableMap::AdjustFieldSortList()
{
    // Runs backwards so that a deletion does not shift items still to be checked.
    for (int i = FFieldSortItemManager->Count() - 1; i >= 0; --i)
        if (IndexOf(FFieldSortItemManager->Items(i)->FieldMap) < 0)
            FFieldSortItemManager->Delete(i);
}

// The range only widens, and only across the fill direction: with columns 2 to 5 and rows filled
// down, a field in column 7 moves Right to 7, while Top and Bottom stay.
void TOrviTableMap::AdjustGridRange()
{
    for (const auto &field : FFields) {
        if (FillDirection == lfdVect) {
            GridRange.Left = std::min(GridRange.Left, field->Col);
            GridRange.Right = std::max(GridRange.Right, field->Col);
        } else if (FillDirection == lfdHorz) {
            GridRange.Top = std::min(GridRange.Top, field->Row);
            GridRange.Bottom = std::max(GridRange.Bottom, field->Row);
        }
    }
}

// Everything that points to fields is emptied before the fields are freed. The name seed, the
// settings and the sub-table links are kept.
void TOrviTableMap::Clear()
{
    FFieldSortItemManager->Clear();
    FTableIndexManager->Clear();
    FormCodeField = nullptr;
    TreeKeyField = nullptr;
    TreeParentKeyField = nullptr;
    TreeColumnField = nullptr;
    FCaptionIndex->Invalidate();
    FFields.clear();
}

TOrviTableMap *TOrviTableMap::SubTableMap(int AIndex) const
{
    if (AIndex < 0 || AIndex >= SubTableMapCount())
        return nullptr;
    return FVirtualSubTableList[std::size_t(AIndex)];
}

TOrviTableMap *TOrviTableMap::FindSubTableMap(const QString &ATableCaption) const
{
    for (TOrviTableMap *sub : FVirtualSubTableList)
        if (sub->Caption().compare(ATableCaption, Qt::CaseInsensitive) == 0)
            return sub;
    return nullptr;
}

TOrviTableMap *TOrviTableMap::FindSubTableMapByName(const QString &AName) const
{
    for (TOrviTableMap *sub : FVirtualSubTableList)
        if (sub->Name().compare(AName, Qt::CaseInsensitive) == 0)
            return sub;
    return nullptr;
}

// A biz class that is not a table map, like null, leaves the table without a parent. Setting the
// same parent again moves the table to the end of its list, which changes the index
// GetObjPropDefine knows it by.
void TOrviTableMap::SetVirtualParent(IOrviBizClass *ATableMap)
{
    if (FVirtualParaent)
        std::erase(FVirtualParaent->FVirtualSubTableList, this);
    FVirtualParaent = dynamic_cast<TOrviTableMap *>(ATableMap);
    if (FVirtualParaent)
        FVirtualParaent->FVirtualSubTableList.push_back(this);
}

// Fields and sub-tables share one set of captions. AObject may keep its own caption; with null
// every field bearing the caption counts as a clash.
bool TOrviTableMap::IsUniqueCaption(const void *AObject, const QString &ACaption)
{
    if (const std::vector<TOrviFieldMap *> *fields = FCaptionIndex->Find(*this, ACaption))
        if (std::any_of(fields->begin(), fields->end(), [AObject](const TOrviFieldMap *AField) { return AField != AObject; }))
            return false;
    return !FindSubTableMap(ACaption);
}

QString TOrviTableMap::GetUniqueCaption(const void *AObject, const QString &ACaption)
{
    const QString base = ACaption.isEmpty() ? QStringLiteral("数据项") : ACaption;
    if (IsUniqueCaption(AObject, base))
        return base;
    // The number is put after the whole base: with "a" and "a1" taken, "a" gives "a2", while "a1"
    // gives "a11".
    for (int number = 1;; ++number) {
        const QString candidate = base + QString::number(number);
        if (IsUniqueCaption(AObject, candidate))
            return candidate;
    }
}

TOrviField *TOrviTableMap::FindFieldByName(const QString &AName) const
{
    return FindFieldMap(AName);
}

TOrviField *TOrviTableMap::FindFieldByCaption(const QString &ACaption) const
{
    return FindFieldMapByCaption(ACaption);
}

// Gives null for an index out of range, whereas GetBasePropDefine raises through Items.
TOrviObjectField *TOrviTableMap::GetObjPropDefine(int AIndex) const
{
    TOrviTableMap *sub = SubTableMap(AIndex);
    return sub ? sub->FBizClassPropDefine.get() : nullptr;
}

TOrviField *TOrviTableMap::GetBasePropDefine(int AIndex) const
{
    return Items(AIndex);
}

TOrviField *TOrviTableMap::FindBasePropDefineByCaption(const QString &ACaption) const
{
    return FindFieldMapByCaption(ACaption);
}

TOrviField *TOrviTableMap::FindBasePropDefineByName(const QString &AName) const
{
    return FindFieldMap(AName);
}

bool TOrviTableMap::IsStatePropDefine(const TOrviField *AField) const
{
    // Membership is tested first, so null or a field of another table is never read.
    return IndexOf(AField) >= 0 && AField->GetFieldKind() == lfkState;
}

// The alias replaces only the caption of the topmost table: for a sub-table "B" of "A", an empty
// alias gives "A.B" and alias "t" gives "t.B".
QString TOrviTableMap::GetPath(const QString &ARootAlias) const
{
    if (FVirtualParaent)
        return FVirtualParaent->GetPath(ARootAlias) + u'.' + Caption();
    return ARootAlias.isEmpty() ? Caption() : ARootAlias;
}

bool TOrviTableMap::IsSame(const IOrviBizClass *ABizClass) const
{
    // Each table creates its own prop define, so sharing one means being the same table; a copy
    // with equal content is not the same.
    return ABizClass && ABizClass->GetBizClassPropDefine() == FBizClassPropDefine.get();
}

IOrviBizTemplate *TOrviTableMap::QueryBizTemplate() const
{
    // Only a table without a parent answers; for a sub-table the result is null even when it has
    // an owner template set.
    return FVirtualParaent ? nullptr : FOwnerTemplate;
}
