#include "OrviAPITemplate.h"

#include "JsonNode.h"

#include <QtCore/QScopeGuard>

namespace {

const QString RemoteNameKey = QStringLiteral("remoteName");
const QString TableCaptionKey = QStringLiteral("tableCaption");

// A template written with its master table first, none of whose tables is
// captioned with the template's name: one renamed while its master kept its
// caption (the remote table's).
plat::JsonPtr RenamedMasterElement(const plat::JsonPtr &ADocument)
{
    if (!ADocument || !ADocument->IsKind(plat::TJsonKind::Object))
        return {};
    const plat::JsonPtr tables = ADocument->Get(QStringLiteral("tableMapList"));
    if (!tables || !tables->IsKind(plat::TJsonKind::Array) || tables->Count() == 0)
        return {};
    const QString name = ADocument->GetString(QStringLiteral("templateName"));
    for (const plat::JsonPtr &table : tables->Elements())
        if (table && table->IsKind(plat::TJsonKind::Object) && table->GetString(TableCaptionKey) == name)
            return {};
    return tables->At(0);
}

} // namespace

QString RemoteNameOf(const TOrviFieldMap &AField)
{
    if (const auto *data = dynamic_cast<const TOrviRemoteDataField *>(&AField))
        return data->RemoteName;
    if (const auto *state = dynamic_cast<const TOrviRemoteStateField *>(&AField))
        return state->RemoteName;
    return {};
}

void SetRemoteNameOf(TOrviFieldMap &AField, const QString &ARemoteName)
{
    if (auto *data = dynamic_cast<TOrviRemoteDataField *>(&AField))
        data->RemoteName = ARemoteName;
    else if (auto *state = dynamic_cast<TOrviRemoteStateField *>(&AField))
        state->RemoteName = ARemoteName;
}

plat::JsonPtr TOrviRemoteTableMap::SaveToJson(bool IsIncludeInnerID, bool IncludeControlConfig,
                                              bool IncludeServerconfig)
{
    plat::JsonPtr result = TOrviTableMap::SaveToJson(IsIncludeInnerID, IncludeControlConfig, IncludeServerconfig);
    result->SetString(RemoteNameKey, RemoteName);
    if (RemoteName.isEmpty())
        RemoteName = DBName;
    return result;
}

void TOrviRemoteTableMap::ReadFromJson(const plat::JsonPtr &ATableMapJo, bool IncludeInputValidateconfig,
                                       bool IncludeServerconfig)
{
    TOrviTableMap::ReadFromJson(ATableMapJo, IncludeInputValidateconfig, IncludeServerconfig);
    if (ATableMapJo && ATableMapJo->IsKind(plat::TJsonKind::Object))
        ATableMapJo->ReadString(RemoteNameKey, RemoteName);
}

TOrviFieldMap *TOrviRemoteTableMap::FindRemoteField(const QString &ARemoteFieldName) const
{
    for (const std::unique_ptr<TOrviFieldMap> &field : *this)
        if (RemoteNameOf(*field) == ARemoteFieldName)
            return field.get();
    return nullptr;
}

TOrviAPITemplate::TOrviAPITemplate() : TOrviUserTemplate([] { return std::make_unique<TOrviRemoteTableMap>(); })
{
    TableMaps().SetDataFieldClass([] { return std::make_unique<TOrviRemoteDataField>(); });
    TableMaps().SetStateFieldClass([] { return std::make_unique<TOrviRemoteStateField>(); });
}

TOrviRemoteTableMap *TOrviAPITemplate::FindTableMapByRemoteName(const QString &ARemoteName) const
{
    for (TOrviTableMap *table : TableMaps()) {
        auto *remote = static_cast<TOrviRemoteTableMap *>(table);
        if (remote->RemoteName.compare(ARemoteName, Qt::CaseInsensitive) == 0)
            return remote;
    }
    return nullptr;
}

plat::JsonPtr TOrviAPITemplate::SaveToJson() const
{
    plat::JsonPtr result = TOrviUserTemplate::SaveToJson();
    result->SetBoolean(QStringLiteral("isUpdateOnDuplicateKey"), IsUpdateOnDuplicateKey);
    return result;
}

void TOrviAPITemplate::ReadFromJson(const plat::JsonPtr &ADocument)
{
    FRenamedMasterElement = RenamedMasterElement(ADocument);
    const auto forget = qScopeGuard([this] { FRenamedMasterElement = nullptr; });
    TOrviUserTemplate::ReadFromJson(ADocument);
    IsUpdateOnDuplicateKey = false;
    if (ADocument && ADocument->IsKind(plat::TJsonKind::Object))
        ADocument->ReadBoolean(QStringLiteral("isUpdateOnDuplicateKey"), IsUpdateOnDuplicateKey);
}

std::unique_ptr<TOrviUserTemplate> TOrviAPITemplate::CreateBlank() const
{
    return std::make_unique<TOrviAPITemplate>();
}

// The master table reads the element and keeps the template's name as its
// caption, as after every rename.
TOrviTableMap *TOrviAPITemplate::RecoverAddTableMap(const plat::JsonPtr &ATableMapJo)
{
    if (!FRenamedMasterElement || ATableMapJo != FRenamedMasterElement)
        return TOrviUserTemplate::RecoverAddTableMap(ATableMapJo);
    TOrviTableMap *master = GetMasterTableMap();
    master->ReadFromJson(ATableMapJo, false, false);
    master->SetCaption(GetName());
    return master;
}
