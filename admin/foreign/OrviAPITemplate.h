#pragma once
// The model of a proxy template over a registered API data source: a user
// template whose tables and fields each keep, beside their local name, the
// caption of the remote item they stand for ("remoteName"). The server relays
// the data between the two by these names.

#include "JsonNode.h"
#include "OrviFieldMap.h"
#include "OrviStateFieldMap.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"

#include <memory>

// A field that keeps the caption of the remote field it stands for, written
// as "remoteName" after the field's own keys; an empty or missing one reads
// as the field's name. Copying from a field of the same class copies it.
template <class TFieldBase>
class TOrviRemoteField : public TFieldBase
{
public:
    QString RemoteName;

    void ReadFromJson(const plat::JsonPtr &AJson, bool IsIncludeControlConfig, bool IsIncludeServerConfig) override
    {
        TFieldBase::ReadFromJson(AJson, IsIncludeControlConfig, IsIncludeServerConfig);
        QString remoteName;
        if (AJson && AJson->IsKind(plat::TJsonKind::Object))
            AJson->ReadString(QStringLiteral("remoteName"), remoteName);
        RemoteName = remoteName.isEmpty() ? this->Name() : remoteName;
    }
    plat::JsonPtr SaveToJson(bool IsIncludeInnerID, bool IsIncludeControlConfig,
                             bool IsIncludeServerConfig) const override
    {
        plat::JsonPtr result = TFieldBase::SaveToJson(IsIncludeInnerID, IsIncludeControlConfig, IsIncludeServerConfig);
        result->SetString(QStringLiteral("remoteName"), RemoteName);
        return result;
    }
    using TFieldBase::ReadFromJson;
    using TFieldBase::SaveToJson;
    void SimpleAssign(const TOrviFieldMap &ASrc) override
    {
        TFieldBase::SimpleAssign(ASrc);
        if (const auto *source = dynamic_cast<const TOrviRemoteField *>(&ASrc))
            RemoteName = source->RemoteName;
    }
};

class TOrviRemoteDataField : public TOrviRemoteField<TOrviDataFieldMap>
{
protected:
    std::unique_ptr<TOrviFieldMap> NewInstance() const override { return std::make_unique<TOrviRemoteDataField>(); }
};

class TOrviRemoteStateField : public TOrviRemoteField<TOrviStateFieldMap>
{
protected:
    std::unique_ptr<TOrviFieldMap> NewInstance() const override { return std::make_unique<TOrviRemoteStateField>(); }
};

class TOrviRemoteTableMap : public TOrviTableMap
{
public:
    QString RemoteName;

    // A table written without remote name takes its database name afterwards,
    // so that only its first document carries an empty "remoteName".
    plat::JsonPtr SaveToJson(bool IsIncludeInnerID, bool IncludeControlConfig, bool IncludeServerconfig) override;
    void ReadFromJson(const plat::JsonPtr &ATableMapJo, bool IncludeInputValidateconfig,
                      bool IncludeServerconfig) override;
    // Exact letter case; nothing when no field stands for that remote name.
    TOrviFieldMap *FindRemoteField(const QString &ARemoteFieldName) const;
};

// The remote name of a field of a proxy template, empty for any other field.
QString RemoteNameOf(const TOrviFieldMap &AField);
void SetRemoteNameOf(TOrviFieldMap &AField, const QString &ARemoteName);

class TOrviAPITemplate : public TOrviUserTemplate
{
public:
    TOrviAPITemplate();

    bool IsUpdateOnDuplicateKey = false;

    // Ignoring case; nothing when no table stands for that remote table.
    TOrviRemoteTableMap *FindTableMapByRemoteName(const QString &ARemoteName) const;

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &ADocument) override;
    std::unique_ptr<TOrviUserTemplate> CreateBlank() const override;
    // The element read as the master table, as the template's own, also when
    // it no longer carries the template's name as its caption.
    TOrviTableMap *RecoverAddTableMap(const plat::JsonPtr &ATableMapJo) override;

private:
    // While reading: the document's master element when no element carries
    // the template's name, else none.
    plat::JsonPtr FRenamedMasterElement;
};
