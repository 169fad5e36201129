#include "OrviAPITemplate.h"

#include "JsonNode.h"

namespace {

const QString RemoteNameKey = QStringLiteral("remoteName");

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
    TOrviUserTemplate::ReadFromJson(ADocument);
    IsUpdateOnDuplicateKey = false;
    if (ADocument && ADocument->IsKind(plat::TJsonKind::Object))
        ADocument->ReadBoolean(QStringLiteral("isUpdateOnDuplicateKey"), IsUpdateOnDuplicateKey);
}

std::unique_ptr<TOrviUserTemplate> TOrviAPITemplate::CreateBlank() const
{
    return std::make_unique<TOrviAPITemplate>();
}
