#include "OrviMaseterDataTable.h"

#include "OrviException.h"

#include <JsonNode.h>

namespace {

plat::JsonPtr ParsedObject(const QString &AJson)
{
    const plat::JsonPtr json = plat::TJsonNode::Parse(AJson);
    if (!json || !json->IsKind(plat::TJsonKind::Object))
        RaiseOrviError(QStringLiteral("保存后的表单数据格式不正确"));
    return json;
}

plat::JsonPtr FirstTable(const plat::JsonPtr &AFormJo)
{
    const plat::JsonPtr tables = AFormJo->Get(QStringLiteral("dataTableList"));
    return tables && tables->IsKind(plat::TJsonKind::Array) && tables->Count() > 0 ? tables->At(0)
                                                                                   : plat::JsonPtr();
}

} // namespace

void TOrviMaseterDataTable::ReadFromJson(const QString &AFormJson)
{
    const plat::JsonPtr json = ParsedObject(AFormJson);
    InitDataTable(FirstTable(json));
    FVersion = 0;
    json->ReadInteger(QStringLiteral("orviVersion"), FVersion);
}

void TOrviMaseterDataTable::InitCommitedDataTable(const QString &ACommitedJosnStr)
{
    if (ACommitedJosnStr.isEmpty())
        return;
    const plat::JsonPtr json = ParsedObject(ACommitedJosnStr);
    json->ReadInteger(QStringLiteral("orviVersion"), FVersion);
    const plat::JsonPtr table = FirstTable(json);
    if (!table || !table->IsKind(plat::TJsonKind::Object))
        return;
    SetTableCaption(table->GetString(QStringLiteral("tableCaption")));
    if (const plat::JsonPtr metaList = table->Get(QStringLiteral("metaList")))
        InitColumnsFromFieldList(metaList);
    else
        InitColumnsFromNames(table->Get(QStringLiteral("fieldList")));
    LoadRowsFromJson(false, table->Get(QStringLiteral("updatedRecList")));
}
