/*
 * Builds catalogue lists out of JSON answers and decides which list the manager speaks for.
 * UpdateExpression picks the active list; for a server type it goes through ServerList, which
 * calls LoadServerList to fetch the text and ReadServerList to parse it, and those hand each
 * catalogue and entry to ReadCatalog and ReadItem. GetCount, GetCatalog and GetBindExpressionItems
 * then read from the active list, so a type has to be selected before they give anything.
 */
#include "OrviExpressionManager.h"

#include "OrviBizViewUrl.h"
#include "OrviClientExpressionList.h"
#include "OrviException.h"
#include "OrviFormPersister.h"

#include <JsonNode.h>

namespace OrviExpressionManagerModule {

void ReadItem(TOrviExpressionCatalog &ACatalog, const plat::JsonPtr &AItemJo)
{
    auto item = std::make_unique<TOrviExpressionItem>();
    item->Caption = AItemJo->GetString(QStringLiteral("caption"));
    item->Desc = AItemJo->GetString(QStringLiteral("desc"));
    item->Expression = AItemJo->GetString(QStringLiteral("expression"));
    item->Name = AItemJo->GetString(QStringLiteral("name"));
    const plat::JsonPtr types = AItemJo->Get(QStringLiteral("fieldTypeList"));
    if (types && types->IsKind(plat::TJsonKind::Array))
        for (const plat::JsonPtr &type : types->Elements()) {
            // With the list [3, 16, -1, 15] only 3 and 15 pass the range test, and the set becomes
            // (1 << 3) | (1 << 15) = 0x8008. The test has to come before the shift, as shifting by
            // a negative count is undefined.
            const std::int64_t member = type->AsInteger();
            // The set holds members 0 to 15; others cannot be in it.
            if (member >= 0 && member < 16)
                item->FieldTypeSet |= TOrviFieldTypeSet(1u << member);
        }
    ACatalog.Add(std::move(item));
}

void ReadCatalog(TOrviExpressionList &AList, const plat::JsonPtr &ACatalogJo)
{
    if (!ACatalogJo->IsKind(plat::TJsonKind::Object))
        return;
    // The catalogue is added before its entries are looked at, so one with a missing or empty
    // "functionList" still takes a place in the list.
    TOrviExpressionCatalog &catalog = AList.AddCatalog(ACatalogJo->GetString(QStringLiteral("catalog")));
    const plat::JsonPtr items = ACatalogJo->Get(QStringLiteral("functionList"));
    if (items && items->IsKind(plat::TJsonKind::Array))
        for (const plat::JsonPtr &item : items->Elements())
            if (item->IsKind(plat::TJsonKind::Object))
                ReadItem(catalog, item);
}

} // namespace OrviExpressionManagerModule

TOrviExpressionManager::TOrviExpressionManager() = default;
TOrviExpressionManager::~TOrviExpressionManager() = default;

void TOrviExpressionManager::UpdateExpression(TOrviExpressionType AExpressionType)
{
    // Cleared first, so a request that throws below, or a value outside the enum, leaves no active
    // list rather than the previous type's.
    FActiveExpressionList = nullptr;
    switch (AExpressionType) {
    case etClientValue:
        if (!FClientExpressList)
            FClientExpressList = std::make_unique<TOrviClientExpressionList>();
        FActiveExpressionList = FClientExpressList.get();
        break;
    case etServerSelect:
        FActiveExpressionList = ServerList(FServerSelectExpressionList, QStringLiteral("select"));
        break;
    case etServerWhere:
        FActiveExpressionList = ServerList(FServerFilterExpressionList, QStringLiteral("where"));
        break;
    case etServerScript:
        FActiveExpressionList = ServerList(FServerScriptExpressionList, QStringLiteral("script"));
        break;
    case etServerVerifiCode:
        FActiveExpressionList = ServerList(FServerVerifiCodeExpressionList, QStringLiteral("verifiCode"));
        break;
    }
}

int TOrviExpressionManager::GetCount() const
{
    return FActiveExpressionList ? FActiveExpressionList->GetCount() : 0;
}

TOrviExpressionCatalog *TOrviExpressionManager::GetCatalog(int AIndex) const
{
    return FActiveExpressionList ? FActiveExpressionList->GetCatalog(AIndex) : nullptr;
}

void TOrviExpressionManager::GetBindExpressionItems(int AFieldType,
                                                    std::vector<const TOrviExpressionItem *> &AItemList) const
{
    // With no active list the count is 0, so the null that GetCatalog would return is not
    // dereferenced here.
    for (int i = 0; i < GetCount(); ++i)
        GetCatalog(i)->GetBindExpressionItems(AFieldType, AItemList);
}

std::unique_ptr<TOrviExpressionList> TOrviExpressionManager::ReadServerList(const QString &AJsonText)
{
    const plat::JsonPtr root = plat::TJsonNode::Parse(AJsonText);
    // Null means "not JSON" and makes ServerList ask again later; JSON that is not an array gives
    // an empty list, which counts as loaded.
    if (!root)
        return nullptr;
    auto list = std::make_unique<TOrviExpressionList>();
    if (root->IsKind(plat::TJsonKind::Array))
        for (const plat::JsonPtr &catalog : root->Elements())
            OrviExpressionManagerModule::ReadCatalog(*list, catalog);
    return list;
}

std::unique_ptr<TOrviExpressionList> TOrviExpressionManager::LoadServerList(const QString &ATemplateName) const
{
    if (!FBizPageService.PageService)
        throw EOrviNullParamException(QStringLiteral("TOrviExpressionManager.LoadServerList"),
                                      QStringLiteral("PageService"));
    const QString url = TOrviBizPageServiceUrl::GetFormUri(FBizPageService, OrviUrlPathSegment(ATemplateName),
                                                           OrviUrlPathSegment(QStringLiteral("函数列表")));
    QString json;
    TOrviFormReader::LoadForm(*FBizPageService.PageService, url, json);
    return ReadServerList(json);
}

TOrviExpressionList *TOrviExpressionManager::ServerList(std::unique_ptr<TOrviExpressionList> &AList,
                                                        const QString &ATemplateName)
{
    // If the load throws, the slot stays empty and the next selection tries again.
    if (!AList)
        AList = LoadServerList(ATemplateName);
    return AList.get();
}
