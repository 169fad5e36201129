/*
 * Keeps a template's tables in one list, creates, names and links them, and carries them to and
 * from the template's JSON. New tables come from CreateTableMap and enter the list through Add,
 * Insert or AddRead, which differ in how they treat names and events. The list owns the tables;
 * the pointers handed out end with Delete. Loops over the detail tables start at index 1, so the
 * master has to stay at index 0. Loading runs from TOrviTemplate::ReadFromJson through Clear and
 * RecoverAddTableMap, and sets the name seed once the tables are in.
 */
#include "OrviTemplate.h"

#include "Exception.h"
#include "OrviFieldMap.h"
#include "OrviFormPermission.h"
#include "OrviModelJson_p.h"
#include "OrviStateFieldMap.h"

TOrviTableMapManager::TOrviTableMapManager(IOrviBizTemplate *ATemplate, TTableMapFactory ATablemapClass)
    : FTemplate(ATemplate),
      FTableMapClass(ATablemapClass ? std::move(ATablemapClass) : [] { return std::make_unique<TOrviTableMap>(); }),
      FDataFieldClass([] { return std::make_unique<TOrviDataFieldMap>(); }),
      FStateFieldClass([] { return std::make_unique<TOrviStateFieldMap>(); })
{
    std::unique_ptr<TOrviTableMap> master = CreateTableMap();
    // Set before Add, which compares against this pointer; otherwise the master would be given a
    // virtual parent like a detail table.
    FMasterTableMap = master.get();
    Add(std::move(master));
    FNameSeed = 1;
}

// Deletes straight from the list, so OnDelTableMap does not fire during destruction.
TOrviTableMapManager::~TOrviTableMapManager()
{
    // Detail tables leave the master before either goes.
    while (Count() > 1)
        FTableList.Delete(Count() - 1);
}

std::unique_ptr<TOrviTableMap> TOrviTableMapManager::CreateTableMap() const
{
    std::unique_ptr<TOrviTableMap> result = FTableMapClass();
    result->SetDataFieldClass(FDataFieldClass);
    result->SetStateFieldClass(FStateFieldClass);
    return result;
}

// Tries the seed's number and moves on while a table holds that name in any letter case. With seed
// 1 and tableDefine1 and tableDefine2 present, it returns tableDefine3 and leaves the seed at 4.
// The seed moves past the number it hands out, so deleting a table does not free its name for the
// next one.
QString TOrviTableMapManager::NewTableName()
{
    for (;; ++FNameSeed) {
        const QString candidate = QStringLiteral("tableDefine") + QString::number(FNameSeed);
        const bool taken = std::any_of(begin(), end(), [&](const TOrviTableMap *ATable) {
            return ATable->Name().compare(candidate, Qt::CaseInsensitive) == 0;
        });
        if (!taken) {
            ++FNameSeed;
            return candidate;
        }
    }
}

void TOrviTableMapManager::Adopt(TOrviTableMap &ATableMap)
{
    ATableMap.SetOwnerTemplate(FTemplate);
    ATableMap.SetStateFieldClass(FStateFieldClass);
    ATableMap.SetDataFieldClass(FDataFieldClass);
    ATableMap.InitCaptionUnique(this);
}

int TOrviTableMapManager::Add(std::unique_ptr<TOrviTableMap> ATableMap)
{
    TOrviTableMap *table = ATableMap.get();
    // Named before it joins the list, so the scan in NewTableName does not meet the table itself.
    // Any name it had is replaced.
    table->SetName(NewTableName());
    FTableList.Add(std::move(ATableMap));
    Adopt(*table);
    if (table != FMasterTableMap)
        table->SetVirtualParent(FMasterTableMap);
    // Fired last, when the table is already named, listed and linked to the master. The handler is
    // still empty while the constructor adds the master.
    if (OnAddTableMap)
        OnAddTableMap(table);
    return Count() - 1;
}

// AIndex must be at least 1, because index 0 belongs to the master. Fires no event;
// RecoverInsertTableMap does that itself. The field factories are not set here and must already be
// in place, as CreateTableMap leaves them.
void TOrviTableMapManager::Insert(int AIndex, std::unique_ptr<TOrviTableMap> ATableMap)
{
    TOrviTableMap *table = ATableMap.get();
    table->SetName(NewTableName());
    if (!table->Caption().isEmpty())
        table->SetCaption(GetUniqueCaption(table, table->Caption()));
    table->InitCaptionUnique(this);
    table->SetOwnerTemplate(FTemplate);
    if (table->FillDirection == lfdNone)
        table->FillDirection = lfdVect;
    table->SetVirtualParent(FMasterTableMap);
    // The list takes over ownership of the released pointer.
    FTableList.Insert(AIndex, ATableMap.release());
}

void TOrviTableMapManager::AddRead(std::unique_ptr<TOrviTableMap> ATableMap)
{
    // This path, unlike the rest of the method, fires OnAddTableMap, since Add does.
    if (ATableMap->Name().isEmpty()) {
        Add(std::move(ATableMap));
        return;
    }
    TOrviTableMap *table = ATableMap.get();
    // The name is kept without a check against the other tables, and the seed does not move.
    // NewTableName still avoids the name because it scans the list.
    FTableList.Add(std::move(ATableMap));
    Adopt(*table);
    if (table->FillDirection == lfdNone)
        table->FillDirection = lfdVect;
    table->SetVirtualParent(FMasterTableMap);
}

void TOrviTableMapManager::Delete(int AIndex)
{
    TOrviTableMap *table = Items(AIndex);
    if (table == FMasterTableMap)
        return;
    // The handler runs while the table is still listed and linked, so it can ask for its index or
    // read its fields. After the last line of this method the pointer is dead.
    if (OnDelTableMap)
        OnDelTableMap(table);
    table->SetVirtualParent(nullptr);
    FTableList.Delete(AIndex);
}

int TOrviTableMapManager::Remove(const TOrviTableMap *ADelTableMap)
{
    const int index = IndexOf(ADelTableMap);
    if (index >= 0)
        Delete(index);
    return index;
}

void TOrviTableMapManager::Clear()
{
    // Goes through Delete, so OnDelTableMap fires for each detail table, last one first. The
    // master object itself survives, and pointers to it stay valid.
    while (Count() > 1)
        Delete(Count() - 1);
    FMasterTableMap->Clear();
}

void TOrviTableMapManager::ClearNoFieldDetailTableMap()
{
    // Runs backwards so that a deletion does not shift the tables still to be visited, and stops
    // before the master at index 0.
    for (int i = Count() - 1; i > 0; --i)
        if (Items(i)->IsEmpty())
            Delete(i);
}

TOrviTableMap *TOrviTableMapManager::FindByName(const QString &AName) const
{
    const auto found = std::find_if(begin(), end(), [&](const TOrviTableMap *ATable) { return ATable->Name() == AName; });
    return found == end() ? nullptr : *found;
}

TOrviTableMap *TOrviTableMapManager::GetByName(const QString &AName) const
{
    if (TOrviTableMap *table = FindByName(AName))
        return table;
    throw EPlainError(QStringLiteral("数据表[%1]不存在").arg(AName));
}

TOrviTableMap *TOrviTableMapManager::FindByField(const TOrviField *AFieldMap) const
{
    const auto found =
        std::find_if(begin(), end(), [&](const TOrviTableMap *ATable) { return ATable->IndexOf(AFieldMap) >= 0; });
    return found == end() ? nullptr : *found;
}

QString TOrviTableMapManager::GetUniqueCaption(const QString &APreSuffix) const
{
    // A number is added even when the bare prefix is free: with captions 表1 and 表3 the prefix 表
    // gives 表2. Captions of master fields are not considered, unlike in the overload that takes an
    // object.
    for (int number = 1;; ++number) {
        const QString candidate = APreSuffix + QString::number(number);
        if (std::none_of(begin(), end(), [&](const TOrviTableMap *ATable) {
                return ATable->Caption().compare(candidate, Qt::CaseInsensitive) == 0;
            }))
            return candidate;
    }
}

void TOrviTableMapManager::SetDataFieldClass(TOrviTableMap::TFieldFactory AValue)
{
    // Stored for tables created or adopted later, then passed to those already in the list.
    FDataFieldClass = std::move(AValue);
    for (TOrviTableMap *table : *this)
        table->SetDataFieldClass(FDataFieldClass);
}

void TOrviTableMapManager::SetStateFieldClass(TOrviTableMap::TFieldFactory AValue)
{
    FStateFieldClass = std::move(AValue);
    for (TOrviTableMap *table : *this)
        table->SetStateFieldClass(FStateFieldClass);
}

void TOrviTableMapManager::AdjustTableMapInnerID()
{
    for (TOrviTableMap *table : *this)
        table->AdjustFieldInnerID();
}

void TOrviTableMapManager::UpdateToNew()
{
    for (TOrviTableMap *table : *this)
        table->UpdateToNew();
}

void TOrviTableMapManager::SaveToTemplate(const plat::JsonPtr &ATemplateJo, bool IsSaveFieldControlConfig,
                                          bool IsSaveServerConfig) const
{
    const plat::JsonPtr tables = plat::TJsonNode::Array();
    // The array is attached while still empty and filled afterwards, which relies on Set keeping
    // this same node.
    ATemplateJo->Set(QStringLiteral("tableMapList"), tables);
    for (TOrviTableMap *table : *this)
        tables->Append(table->SaveToJson(false, IsSaveFieldControlConfig, IsSaveServerConfig));
    ATemplateJo->SetInteger(QStringLiteral("tableMapNameSeed"), FNameSeed);
}

bool TOrviTableMapManager::IsUniqueCaption(const void *AObject, const QString &ACaption)
{
    const bool clash = std::any_of(begin(), end(), [&](const TOrviTableMap *ATable) {
        // The object is recognised by address alone, so callers must pass the TOrviTableMap
        // pointer itself; a pointer to one of its bases may differ. Null exempts no table.
        return ATable != AObject && ATable->Caption().compare(ACaption, Qt::CaseInsensitive) == 0;
    });
    if (clash)
        return false;
    // A detail table's caption is also tested against the master's fields, with null so that no
    // field is exempt. The master skips this test.
    return AObject == FMasterTableMap || FMasterTableMap->IsUniqueCaption(nullptr, ACaption);
}

QString TOrviTableMapManager::GetUniqueCaption(const void *AObject, const QString &ACaption)
{
    const QString first = ACaption.isEmpty() ? QStringLiteral("明细表") : ACaption;
    if (IsUniqueCaption(AObject, first))
        return first;
    // If 订单 is taken, 订单1 is tried next, then 订单2, until one passes both the table and the master
    // field test.
    for (int number = 1;; ++number) {
        const QString candidate = ACaption + QString::number(number);
        if (IsUniqueCaption(AObject, candidate))
            return candidate;
    }
}

TOrviTemplate::TOrviTemplate() : TOrviTemplate(TOrviTableMapManager::TTableMapFactory{}) {}

TOrviTemplate::TOrviTemplate(TOrviTableMapManager::TTableMapFactory ATableMapClass)
    : FTableMapList(std::make_unique<TOrviTableMapManager>(this, std::move(ATableMapClass)))
{
    // Installed only after the manager has built its master table, so that first Add reaches no
    // handler.
    FTableMapList->OnAddTableMap = [](TOrviTableMap *) {};
    FTableMapList->OnDelTableMap = [](TOrviTableMap *) {};
}

// Defined here, where TOrviFormPermissions is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TOrviTemplate::~TOrviTemplate() = default;

TOrviFormPermissions &TOrviTemplate::Permissions()
{
    // Created on first use; later calls return the same object.
    if (!FPermissions)
        FPermissions = std::make_unique<TOrviFormPermissions>();
    return *FPermissions;
}

void TOrviTemplate::SetName(const QString &AValue)
{
    TOrviBaseTemplate::SetName(AValue);
    // RecoverAddTableMap tells the master from detail tables by this equality of caption and
    // template name.
    GetMasterTableMap()->SetCaption(AValue);
}

TOrviTableMap *TOrviTemplate::FindTableMapByCaption(const QString &ATableCaption) const
{
    for (TOrviTableMap *table : *FTableMapList)
        if (table->Caption().compare(ATableCaption, Qt::CaseInsensitive) == 0)
            return table;
    return nullptr;
}

TOrviTableMap *TOrviTemplate::FindTableMapByName(const QString &ATableName) const
{
    for (TOrviTableMap *table : *FTableMapList)
        if (table->Name().compare(ATableName, Qt::CaseInsensitive) == 0)
            return table;
    return nullptr;
}

bool TOrviTemplate::FindFieldByNamePath(const QString &ANamePath, TOrviField *&AField) const
{
    AField = nullptr;
    const qsizetype dot = ANamePath.indexOf(u'.');
    // Rejects a path with no dot, a leading dot or nothing after the dot. For tableDefine1.price
    // the dot is at 12, giving tableDefine1 and price. Only the first dot splits, so further dots
    // stay in the field part.
    if (dot <= 0 || dot == ANamePath.size() - 1)
        return false;
    if (const TOrviTableMap *table = FindTableMapByName(ANamePath.left(dot)))
        AField = table->FindFieldMap(ANamePath.mid(dot + 1));
    return AField != nullptr;
}

TOrviTableMap *TOrviTemplate::AddNewTableMap(const plat::JsonPtr &ATableMapJo)
{
    std::unique_ptr<TOrviTableMap> table = FTableMapList->CreateTableMap();
    // Read before Add, so the generated name replaces one from the JSON and the event handler gets
    // a filled table.
    table->ReadFromJson(ATableMapJo, true, true);
    TOrviTableMap *added = table.get();
    FTableMapList->Add(std::move(table));
    return added;
}

TOrviTableMap *TOrviTemplate::AddNewTableMap(const QString &ACaption)
{
    std::unique_ptr<TOrviTableMap> table = FTableMapList->CreateTableMap();
    table->SetCaption(ACaption);
    TOrviTableMap *added = table.get();
    FTableMapList->Add(std::move(table));
    return added;
}

TOrviTableMap *TOrviTemplate::RecoverAddTableMap(const plat::JsonPtr &ATableMapJo)
{
    const QString caption = ATableMapJo ? ATableMapJo->GetString(QStringLiteral("tableCaption")) : QString();
    // An exact, case-sensitive match. A null element counts as having an empty caption.
    if (caption == GetName()) {
        GetMasterTableMap()->ReadFromJson(ATableMapJo, false, false);
        return GetMasterTableMap();
    }
    std::unique_ptr<TOrviTableMap> table = FTableMapList->CreateTableMap();
    table->ReadFromJson(ATableMapJo, false, false);
    TOrviTableMap *added = table.get();
    FTableMapList->AddRead(std::move(table));
    return added;
}

TOrviTableMap *TOrviTemplate::RecoverInsertTableMap(int AIndex, const plat::JsonPtr &ATableMapJo)
{
    if (ATableMapJo && ATableMapJo->GetString(QStringLiteral("tableCaption")) == GetName())
        return GetMasterTableMap();
    std::unique_ptr<TOrviTableMap> created = FTableMapList->CreateTableMap();
    TOrviTableMap *table = created.get();
    if (AIndex == FTableMapList->Count()) {
        FTableMapList->AddRead(std::move(created));
    } else {
        FTableMapList->Insert(AIndex, std::move(created));
        // Insert fires nothing, so the event is raised here. In the other branch a nameless table
        // gets its event from Add.
        if (FTableMapList->OnAddTableMap)
            FTableMapList->OnAddTableMap(table);
    }
    // Read after the event, so handlers see the table before its content arrives.
    table->ReadFromJson(ATableMapJo, true, true);
    return table;
}

void TOrviTemplate::CloneTableMaps(TOrviTemplate &AAssignTo) const
{
    // Copies by a round trip through JSON with both configuration flags on, then sets the name and
    // DBName explicitly. For a detail table this replaces the name AddNewTableMap has just
    // generated.
    const auto copyTable = [](TOrviTableMap &ASource, TOrviTableMap &ATarget) {
        ATarget.ReadFromJson(ASource.SaveToJson(false, true, true), true, true);
        ATarget.SetName(ASource.Name());
        ATarget.DBName = ASource.DBName;
    };
    copyTable(*GetMasterTableMap(), *AAssignTo.GetMasterTableMap());
    TOrviTableMapManager &target = AAssignTo.TableMaps();
    // AAssignTo must be another template; cloning onto itself would delete the detail tables
    // before they are copied.
    while (target.Count() > 1)
        target.Delete(target.Count() - 1);
    for (int i = 1; i < FTableMapList->Count(); ++i) {
        TOrviTableMap *source = FTableMapList->Items(i);
        copyTable(*source, *AAssignTo.AddNewTableMap(source->Caption()));
    }
    // Comes last because each AddNewTableMap above moves the target's seed.
    target.SetNameSeed(FTableMapList->NameSeed());
}

plat::JsonPtr TOrviTemplate::SaveToJson() const
{
    plat::JsonPtr result = TOrviBaseTemplate::SaveToJson();
    result->SetString(QStringLiteral("attachmentTableCaption"), AttachmentTableCaption);
    SaveTableMapsToJson(result);
    result->Set(QStringLiteral("dataTableList"), plat::TJsonNode::Array());
    return result;
}

void TOrviTemplate::SaveTableMapsToJson(const plat::JsonPtr &ATemplateJo) const
{
    // Leaves out field control and server configuration. Being virtual, this is where a derived
    // template can save its tables differently.
    FTableMapList->SaveToTemplate(ATemplateJo, false, false);
}

void TOrviTemplate::ReadFromJson(const plat::JsonPtr &ATemplateJson)
{
    // The base part goes first because RecoverAddTableMap compares each caption with GetName().
    TOrviBaseTemplate::ReadFromJson(ATemplateJson);
    if (!ATemplateJson || !ATemplateJson->IsKind(plat::TJsonKind::Object))
        return;
    ATemplateJson->ReadString(QStringLiteral("attachmentTableCaption"), AttachmentTableCaption);
    // Reached only for a JSON object; with null or another kind the present tables stay.
    FTableMapList->Clear();
    const plat::JsonPtr tables = OrviMember(ATemplateJson, QStringLiteral("tableMapList"));
    if (OrviIsArray(tables))
        for (const plat::JsonPtr &element : tables->Elements())
            RecoverAddTableMap(element);
    // Set after the tables, since a nameless one goes through Add and moves the seed. A seed that
    // is too low does no harm to names, as NewTableName skips those taken.
    FTableMapList->SetNameSeed(int(ATemplateJson->GetInteger(QStringLiteral("tableMapNameSeed"))));
    TOrviFormPermissionReader::ReadFromJson(Permissions(), ATemplateJson->Get(QStringLiteral("permissionList")));
}
