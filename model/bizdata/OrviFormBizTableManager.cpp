/*
 * Builds the object sets of a form from its template, loads them from data tables, writes their
 * changes out and applies the answer to a save. The list owns the sets, while the main set pointer
 * only refers to one of its entries. When data comes in, tables and sets are paired by caption,
 * not by position. Build must run before loading or saving, since those walk whatever sets the
 * list holds. Saving hands each set's sent objects to the writer, and a delta answer is later
 * checked against them.
 */
#include "OrviFormBizTableManager.h"

#include "OrviBizContentType.h"
#include "OrviBizObjectSetLoader.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFormIOLoad.h"
#include "OrviFormIOSave.h"
#include "OrviFormObjectSet.h"
#include "OrviRangeForm.h"
#include "OrviTemplate.h"

namespace OrviFormBizTableManager {

TOrviFormBizTableManager::TOrviFormBizTableManager() = default;

TOrviFormBizTableManager::~TOrviFormBizTableManager() = default;

void TOrviFormBizTableManager::Add(std::unique_ptr<TOrviBizObjectSet> ABizObjSet)
{
    // A null argument or a set of another class fails the cast and raises while ABizObjSet still
    // owns the object, so it is destroyed on the way out. Ownership is given up only after this
    // check.
    auto *formSet = dynamic_cast<TOrviFormObjectSet *>(ABizObjSet.get());
    if (!formSet)
        throw EOrviErrorInvokeMethodException(QStringLiteral("TOrviFormBizTableManager"), QStringLiteral("Add"));
    ABizObjSet.release();
    FFormObjectSetList.emplace_back(formSet);
    // The first main set stays the main one; a later one joins the list but leaves the pointer as
    // it is.
    if (auto *mainSet = dynamic_cast<TOrviMainObjectSet *>(formSet); mainSet && !FMainBizObjectSet)
        FMainBizObjectSet = mainSet;
}

TOrviBizObjectSet *TOrviFormBizTableManager::GetBizObjectSet(int AIndex) const
{
    return GetFormObjectSet(AIndex);
}

void TOrviFormBizTableManager::Clear()
{
    // The pointer does not own its set, so it is reset before the list destroys the object behind
    // it.
    FMainBizObjectSet = nullptr;
    FFormObjectSetList.clear();
}

TOrviBizObjectSet *TOrviFormBizTableManager::GetMainBizObjectSet() const
{
    return FMainBizObjectSet;
}

TOrviBizObject *TOrviFormBizTableManager::MainBizObject() const
{
    return FMainBizObjectSet ? FMainBizObjectSet->MainObject() : nullptr;
}

void TOrviFormBizTableManager::Build(const TOrviTemplate &ATemplate, bool IsAutoAddSysKeyField)
{
    Clear();
    for (TOrviTableMap *tableMap : ATemplate.TableMaps()) {
        if (tableMap->Caption().compare(ATemplate.AttachmentTableCaption, Qt::CaseInsensitive) == 0)
            continue;
        std::unique_ptr<TOrviFormObjectSet> set;
        // The fill direction alone decides the class: a template with maps lfdNone then lfdVect
        // yields a main set at index 0 and a detail set at index 1.
        switch (tableMap->FillDirection) {
        case lfdVect:
        case lfdHorz:
            set = std::make_unique<TOrviFormObjectSet>();
            break;
        case lfdNone:
            set = std::make_unique<TOrviMainObjectSet>();
            break;
        default:
            RaiseOrviError(QStringLiteral("暂时只支持基础数据,明细表"));
        }
        // The set is fully set up before it enters the list. The call is virtual, so a derived
        // manager can add fields of its own here.
        InitBizObjectSet(tableMap, *set, IsAutoAddSysKeyField);
        Add(std::move(set));
    }
}

void TOrviFormBizTableManager::InitBizObjectSet(TOrviTableMap *ATableMap, TOrviFormObjectSet &ASet,
                                                bool IsAutoAddSysKeyField)
{
    (void)IsAutoAddSysKeyField;
    ASet.Init(ATableMap);
    ASet.AddSysKeyField(ATableMap->RecOrderFieldName, lftDouble);
    ASet.AddSysKeyField(ATableMap->ObjIdFieldName, lftString);
    ASet.SetAllowEdit(true);
}

void TOrviFormBizTableManager::InitValue(const TOrviDataTableList *ADataTableList)
{
    if (!ADataTableList)
        return;
    for (const auto &set : FFormObjectSetList)
        if (TOrviDataTable *table = ADataTableList->Find(set->GetBizClassCaption()))
            TOrviBizObjectSetLoader::ExecuteInit(*set, *table, false);
}

void TOrviFormBizTableManager::InitValue(TOrviDataTable &ADataTable)
{
    // Stops at the first match, so a second set with the same caption is not loaded; without a
    // match nothing changes.
    for (const auto &set : FFormObjectSetList) {
        if (set->GetBizClassCaption().compare(ADataTable.GetTableCaption(), Qt::CaseInsensitive) == 0) {
            TOrviBizObjectSetLoader::ExecuteInit(*set, ADataTable, false);
            return;
        }
    }
}

void TOrviFormBizTableManager::ForAll(void *ASender, const TSetProc &AProc) const
{
    if (!AProc)
        return;
    // The procedure gets a borrowed pointer and must not add or clear sets, which would invalidate
    // this loop.
    for (const auto &set : FFormObjectSetList)
        AProc(ASender, set.get());
}

// Stricter than InitValue: a table "items" does not find a set "Items" here, though InitValue
// would load that set.
TOrviFormObjectSet *TOrviFormBizTableManager::FindFormObjectSet(const QString &ACaption) const
{
    for (const auto &set : FFormObjectSetList)
        if (set->GetBizClassCaption() == ACaption)
            return set.get();
    return nullptr;
}

// Saving.

void TOrviUserFormBizTableManager::SaveChangedData(TOrviFormDataTableList &ADataTableList)
{
    // A set without changes still gets its table, so the tables added follow the order of the
    // sets.
    for (int i = 0; i < GetCount(); ++i)
        OrviFormIOSave::TOrviUserFormObjDataSaver::ExecuteSaveChanged<OrviFormIOSave::TOrviMultiBizObjectDataSaver>(
            *GetFormObjectSet(i), *ADataTableList.AddDataTable());
}

void TOrviUserFormBizTableManager::UpdateAfterSave(const TOrviDataTableList &ADataTableList,
                                                   const QString &AFormContentType)
{
    const auto isType = [&](const char *AType) {
        return TOrviBizContentTypeHelper::IsContentType(AFormContentType, QString::fromLatin1(AType));
    };
    if (isType("application/x-orvi-form-delta+json") || isType("application/json"))
        UpdateByDelta(ADataTableList);
    else if (isType("application/x-orvi-form+json"))
        UpdateByWholeForm(ADataTableList);
}

void TOrviUserFormBizTableManager::UpdateByDelta(const TOrviDataTableList &ADataTableList)
{
    using namespace OrviFormIOLoad;
    // The answer's tables drive the loop: a table no set is named after is passed over, and a set
    // without a table is not updated.
    for (int i = 0; i < ADataTableList.Count(); ++i) {
        TOrviDataTable &table = *ADataTableList.GetItem(i);
        TOrviFormObjectSet *set = FindFormObjectSet(table.GetTableCaption());
        if (!set)
            continue;
        if (set == GetMainBizObjectSet())
            TOrviFormObjectSetLoader::ExecuteAfterSave<TOrviMainTableLoader>(*set, table);
        else
            TOrviFormObjectSetLoader::ExecuteAfterSave<TOrviMultiBizObjectSetLoader>(*set, table);
    }
    // Inserting them again with the next save would duplicate them.
    QString lacking;
    // TakeLackingID stands on the left of the && so that it runs for every set, even once a
    // caption is found. If the first two sets both lack ids, both are asked but only the first is
    // named.
    for (int i = 0; i < GetCount(); ++i)
        if (GetFormObjectSet(i)->SentObjects().TakeLackingID() && lacking.isEmpty())
            lacking = GetFormObjectSet(i)->GetBizClassCaption();
    if (!lacking.isEmpty())
        RaiseOrviErrorFmt(QStringLiteral("数据表[%1]的保存结果缺少记录标识，请联系开发人员检查!"), lacking);
}

void TOrviUserFormBizTableManager::UpdateByWholeForm(const TOrviDataTableList &ADataTableList)
{
    // Values are reloaded first, then the sent objects are restarted for every set. Removed
    // records are forgotten only where the answer holds the set's table; elsewhere they stay
    // listed as deletions.
    InitValue(&ADataTableList);
    for (int i = 0; i < GetCount(); ++i) {
        TOrviFormObjectSet &set = *GetFormObjectSet(i);
        set.SentObjects().Begin();
        if (ADataTableList.Find(set.GetBizClassCaption()))
            set.ClearRemovedObject();
    }
}

} // namespace OrviFormBizTableManager
