/*
 * Keeps the indexes and sort items of a table and converts both to and from JSON. Both point to
 * fields that live elsewhere: on reading, a finder given by the caller turns a stored name or
 * caption into a field, and entries it cannot resolve are left out. A field list watches its
 * fields and drops them when they are destroyed. The index manager names each index as it is
 * added, except while it reads stored ones.
 */
#include "OrviTableIndex.h"

#include "OrviBizClass.h"
#include "OrviModelExceptions.h"
#include "OrviPropDefine.h"

// The list borrows its fields: removing an entry does not delete the field.
TOrviFieldRefList::TOrviFieldRefList() : TOrviList(TOwnership::Borrow) {}

TOrviFieldRefList::~TOrviFieldRefList() = default;

int TOrviFieldRefList::ItemExistCount(const TOrviField *AField) const
{
    return int(std::count(begin(), end(), AField));
}

void TOrviFieldRefList::Notify(TOrviField *AItem, TOrviListNotification AAction)
{
    if (AAction == TOrviListNotification::lnAdded) {
        if (!FFieldObserver) {
            // The observer is made with the first field. Its callback captures this, so the list
            // must stay at the same address for as long as the observer lives.
            FFieldObserver = std::make_unique<TOrviComponentObserver>();
            FFieldObserver->OnComponentNotifyEvent = [this](TOrviComponent *AComponent, TOperation AOperation) {
                if (AOperation == TOperation::opRemove)
                    FieldDestroyed(AComponent);
            };
        }
        FFieldObserver->RegistNotification(AItem);
    } else if (FFieldObserver && AItem != FDyingField && !Contains(AItem)) {
        // Reached only when the last occurrence has gone. If a field is held twice, Contains still
        // finds it after the first removal and the link to the observer stays.
        FFieldObserver->RemoveRegistNotification(AItem);
    }
}

// Every occurrence goes. The field is being destroyed and has already
// dropped its link to the observer, so it is not asked to again.
void TOrviFieldRefList::FieldDestroyed(const void *AField)
{
    // Set before the loop because each Delete leads to Notify, which compares the removed item
    // with it.
    FDyingField = AField;
    // Counting down keeps a deletion from shifting items that are still to be checked. With the
    // field at positions 1 and 2, counting up would delete the first, move the second to 1 and
    // step past it.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i) == AField)
            Delete(i);
    FDyingField = nullptr;
}

void TOrviTableIndex::ReadFromJson(const plat::JsonPtr &ATableIndexJo, const IOrviFindFieldByNameCaption *AFieldFinder)
{
    // The fields are cleared before the input is checked, so a refused document leaves no fields
    // but keeps the earlier name, caption and type.
    FFieldList.Clear();
    if (!ATableIndexJo || !ATableIndexJo->IsKind(plat::TJsonKind::Object) || !AFieldFinder)
        return;
    FName = ATableIndexJo->GetString(QStringLiteral("name"));
    Caption = ATableIndexJo->GetString(QStringLiteral("caption"));
    // Any other word, or none, reads as a normal index.
    IndexType = ATableIndexJo->GetString(QStringLiteral("type")).compare(u"Unique", Qt::CaseInsensitive) == 0
                    ? itUnique
                    : itNormal;
    const plat::JsonPtr fields = ATableIndexJo->Get(QStringLiteral("fieldList"));
    if (!fields)
        return;
    // A caption without a field is skipped and the order of the rest is kept: stored A, B, C with
    // B unknown gives A, C.
    for (const plat::JsonPtr &caption : fields->Elements())
        if (TOrviField *field = AFieldFinder->FindFieldByCaption(caption->AsString()))
            FFieldList.Add(field);
}

plat::JsonPtr TOrviTableIndex::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("name"), FName);
    result->SetString(QStringLiteral("caption"), Caption);
    result->SetString(QStringLiteral("type"), IndexType == itUnique ? QStringLiteral("Unique") : QStringLiteral("Normal"));
    plat::JsonPtr fields = plat::TJsonNode::Array();
    for (const TOrviField *field : FFieldList) {
        const TOrviFieldType type = field->FieldType();
        // Memo, image and file fields stay in the list in memory but are not written, so an index
        // read back from this document no longer has them.
        if (type != lftMemo && type != lftImage && type != lftFile)
            fields->Append(plat::TJsonNode::String(field->Caption()));
    }
    result->Set(QStringLiteral("fieldList"), fields);
    return result;
}

TOrviTableIndex *TOrviTableIndexManager::AddObj()
{
    // Adding runs Notify, so outside of reading the returned index already has a name and a
    // caption.
    return Add(std::make_unique<TOrviTableIndex>());
}

namespace OrviTableIndexP {

// APrefix followed by the smallest number from 1 that ATaken refuses.
template <typename TTaken>
QString FirstFree(const QString &APrefix, TTaken ATaken)
{
    // The loop has no upper limit and ends because a finite list cannot take every number. Gaps
    // are reused: with i1 and i3 taken, the result is i2.
    for (int n = 1;; ++n) {
        const QString candidate = APrefix + QString::number(n);
        if (!ATaken(candidate))
            return candidate;
    }
}

} // namespace OrviTableIndexP

void TOrviTableIndexManager::Notify(TOrviTableIndex *AItem, TOrviListNotification AAction)
{
    if (AAction != TOrviListNotification::lnAdded || !FIsNaming)
        return;
    // Turns a getter into a test for FirstFree, so that names and captions share one comparison.
    // Case is ignored, so an index named I1 also blocks i1.
    const auto taken = [this](auto AValueOf) {
        return [this, AValueOf](const QString &ACandidate) {
            return std::any_of(begin(), end(), [&](const TOrviTableIndex *AIndex) {
                return AValueOf(*AIndex).compare(ACandidate, Qt::CaseInsensitive) == 0;
            });
        };
    };
    // Name and caption are numbered separately, so their numbers can differ. Whatever name or
    // caption the added index brought with it is overwritten below.
    const QString name = OrviTableIndexP::FirstFree(
        QStringLiteral("i"), taken([](const TOrviTableIndex &AIndex) { return AIndex.Name(); }));
    const QString caption = OrviTableIndexP::FirstFree(
        QStringLiteral("索引"), taken([](const TOrviTableIndex &AIndex) { return AIndex.Caption; }));
    AItem->SetName(name);
    AItem->Caption = caption;
}

void TOrviTableIndexManager::ReadFromJson(const plat::JsonPtr &ATableIndexListJo,
                                          const IOrviFindFieldByNameCaption *AFieldFinder)
{
    Clear();
    if (!ATableIndexListJo || !ATableIndexListJo->IsKind(plat::TJsonKind::Array) || !AFieldFinder)
        return;
    // Stored indexes keep their names: naming is off while reading, also
    // when reading fails.
    struct TNamingOff
    {
        bool &FFlag;
        ~TNamingOff() { FFlag = true; }
    } namingOff{FIsNaming};
    FIsNaming = false;
    for (const plat::JsonPtr &element : ATableIndexListJo->Elements())
        AddObj()->ReadFromJson(element, AFieldFinder);
}

plat::JsonPtr TOrviTableIndexManager::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviTableIndex *index : *this)
        result->Append(index->SaveToJson());
    return result;
}

bool TOrviFieldSortItemManager::HasFieldMap(const TOrviField *AField) const
{
    return std::any_of(begin(), end(), [AField](const TOrviFieldSortItem *AItem) { return AItem->FieldMap == AField; });
}

bool TOrviFieldSortItemManager::DelItemByField(const TOrviField *AField)
{
    // Removes at most one item, the last one for the field. If a field has two items, a second
    // call is needed to remove the other.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->FieldMap == AField) {
            Delete(i);
            return true;
        }
    return false;
}

void TOrviFieldSortItemManager::ReadFromJson(const plat::JsonPtr &AFieldSortItemsJo,
                                             const IOrviFindFieldByNameCaption *AFieldHelper)
{
    Clear();
    if (!AFieldSortItemsJo || !AFieldSortItemsJo->IsKind(plat::TJsonKind::Array) || !AFieldHelper)
        return;
    for (const plat::JsonPtr &element : AFieldSortItemsJo->Elements()) {
        QString key;
        TOrviField *field = nullptr;
        // The caption is tried only when the name is missing or empty. A name that matches no
        // field is not tried again by caption, and the item is dropped.
        if (element->ReadString(QStringLiteral("name"), key) && !key.isEmpty())
            field = AFieldHelper->FindFieldByName(key);
        else if (element->ReadString(QStringLiteral("caption"), key))
            field = AFieldHelper->FindFieldByCaption(key);
        if (!field)
            continue;
        auto item = std::make_unique<TOrviFieldSortItem>();
        item->FieldMap = field;
        element->ReadBoolean(QStringLiteral("isDesc"), item->IsDesc);
        Add(std::move(item));
    }
}

plat::JsonPtr TOrviFieldSortItemManager::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviFieldSortItem *item : *this) {
        plat::JsonPtr element = plat::TJsonNode::Object();
        // Every item must have a field by now. ReadFromJson keeps to this by adding no item
        // without one; code that adds items itself must do the same.
        element->SetString(QStringLiteral("name"), item->FieldMap->Name());
        element->SetString(QStringLiteral("caption"), item->FieldMap->Caption());
        element->SetBoolean(QStringLiteral("isDesc"), item->IsDesc);
        result->Append(element);
    }
    return result;
}
