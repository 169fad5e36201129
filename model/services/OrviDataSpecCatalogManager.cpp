#include "OrviDataSpecCatalogManager.h"

#include "OrviBizViewUrl.h"
#include "OrviException.h"
#include "OrviFormPersister.h"
#include "OrviModelExceptions.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviResourceRule.h"

#include <JsonNode.h>

namespace {

const QString CatalogHeadListName = QStringLiteral("数据规范");

bool CatalogSameText(const QString &A, const QString &B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

}

TOrviDataSpecItem &TOrviDataSpecCatalog::AddItem(const QString &AOwnerId, const QString &AOwnerName,
                                                 bool IsAllowInput, bool IsCreateOnSave, const QString &ACaption,
                                                 const QString &ADataSpecSysName, const QString &ADataSpecName)
{
    FItems.push_back(std::make_unique<TOrviDataSpecItem>(TOrviDataSpecItem{
        ACaption, AOwnerId, AOwnerName, ADataSpecName, ADataSpecSysName, IsCreateOnSave, IsAllowInput,
        FDataSpecType}));
    return *FItems.back();
}

TOrviDataSpecItem *TOrviDataSpecCatalog::FindItem(const QString &AOwnerId, const QString &ADataSpecName) const
{
    if (ADataSpecName.isEmpty())
        return nullptr;
    for (const auto &item : FItems)
        if (CatalogSameText(item->OwnerId, AOwnerId) && CatalogSameText(item->DataSpecName, ADataSpecName))
            return item.get();
    return nullptr;
}

TOrviDataSpecItem *TOrviDataSpecCatalog::FindItemByOwnerName(const QString &AOwnerName,
                                                             const QString &ADataSpecName) const
{
    if (ADataSpecName.isEmpty())
        return nullptr;
    for (const auto &item : FItems)
        if (CatalogSameText(item->OwnerName, AOwnerName) && CatalogSameText(item->DataSpecName, ADataSpecName))
            return item.get();
    return nullptr;
}

TOrviDataSpecCatalogManager::TOrviDataSpecCatalogManager()
{
    const std::pair<QString, TOrviDataSpecType> catalogs[] = {
        {QStringLiteral("系统变量"), lrtSystemVariant}, {QStringLiteral("自动编号"), lrtAutoCode},
        {QStringLiteral("下拉列表"), lrtDropList},      {QStringLiteral("列表选择"), lrtListSelect},
        {QStringLiteral("树型选择"), lrtTreeSelect}};
    for (const auto &[caption, type] : catalogs)
        AddCatalog(caption, type);
}

TOrviDataSpecCatalogManager::~TOrviDataSpecCatalogManager() = default;

TOrviDataSpecCatalog &TOrviDataSpecCatalogManager::AddCatalog(const QString &ACatalog,
                                                              TOrviDataSpecType ADataSpecType)
{
    FCatalogs.push_back(std::make_unique<TOrviDataSpecCatalog>(ACatalog, ADataSpecType));
    return *FCatalogs.back();
}

TOrviDataSpecCatalog &TOrviDataSpecCatalogManager::CatalogOf(const QString &ACatalog,
                                                             TOrviDataSpecType ADataSpecType)
{
    for (const auto &catalog : FCatalogs)
        if (CatalogSameText(catalog->Catalog(), ACatalog))
            return *catalog;
    return AddCatalog(ACatalog, ADataSpecType);
}

void TOrviDataSpecCatalogManager::InitPageService(const TOrviBizPageService &APageService)
{
    try {
        if (!APageService.PageService)
            throw EOrviNullParamException(QStringLiteral("TOrviDataSpecCatalogManager.InitPageService"),
                                          QStringLiteral("PageService"));
        QString headListJson;
        TOrviFormReader::LoadFormList(*APageService.PageService,
                                      TOrviBizPageServiceUrl::GetFormListRuleUri(APageService), CatalogHeadListName,
                                      headListJson);
        ReadHeadList(headListJson);
    } catch (const std::exception &E) {
        throw EOrviDataSpecHeadListHttpException(E);
    }
}

void TOrviDataSpecCatalogManager::ReadHeadList(const QString &AHeadListJson)
{
    const plat::JsonPtr heads = plat::TJsonNode::Parse(AHeadListJson);
    if (!heads || !heads->IsKind(plat::TJsonKind::Array))
        RaiseOrviError(QStringLiteral("数据接口头部信息不是JSON数组"));
    for (const plat::JsonPtr &head : heads->Elements()) {
        if (!head->IsKind(plat::TJsonKind::Object))
            RaiseOrviError(QStringLiteral("数据接口头部信息不是JSON对象"));
        const auto type = static_cast<TOrviDataSpecType>(head->GetInteger(QStringLiteral("type")));
        const bool isAllowInput =
            type == lrtSystemVariant || (type != lrtAutoCode && head->GetBoolean(QStringLiteral("isAllowInput")));
        const bool isCreateOnSave = type == lrtAutoCode && head->GetBoolean(QStringLiteral("isCreateOnSave"));
        CatalogOf(head->GetString(QStringLiteral("typeName")), type)
            .AddItem(head->GetString(QStringLiteral("ownerId")), head->GetString(QStringLiteral("ownerName")),
                     isAllowInput, isCreateOnSave, head->GetString(QStringLiteral("caption")), QString(),
                     head->GetString(QStringLiteral("name")));
    }
}

void TOrviDataSpecCatalogManager::AddDataSpecItem(const QString &AOwnerId, const QString &AOwnerName,
                                                  TOrviDataSpecType ADataSpecType, const QString &ACaption,
                                                  const QString &ADataSpecSysName, const QString &ADataSpecName)
{
    for (const auto &catalog : FCatalogs)
        if (catalog->DataSpecType() == ADataSpecType) {
            catalog->AddItem(AOwnerId, AOwnerName, false, true, ACaption, ADataSpecSysName, ADataSpecName);
            return;
        }
}

bool TOrviDataSpecCatalogManager::FindCatalogItem(const QString &AOwnerId, const QString &ADataSpecName,
                                                  TOrviDataSpecItem *&AItem) const
{
    TOrviDataSpecCatalog *catalog = nullptr;
    return FindCatalogItem(AOwnerId, ADataSpecName, AItem, catalog);
}

bool TOrviDataSpecCatalogManager::FindCatalogItem(const QString &AOwnerId, const QString &ADataSpecName,
                                                  TOrviDataSpecItem *&AItem, TOrviDataSpecCatalog *&ACatalog) const
{
    for (const auto &catalog : FCatalogs)
        if ((AItem = catalog->FindItem(AOwnerId, ADataSpecName))) {
            ACatalog = catalog.get();
            return true;
        }
    ACatalog = nullptr;
    return false;
}

bool TOrviDataSpecCatalogManager::FindCatalogItemByOwnerName(const QString &AOwnerName, const QString &ADataSpecName,
                                                             TOrviDataSpecItem *&AItem) const
{
    TOrviDataSpecCatalog *catalog = nullptr;
    return FindCatalogItemByOwnerName(AOwnerName, ADataSpecName, AItem, catalog);
}

bool TOrviDataSpecCatalogManager::FindCatalogItemByOwnerName(const QString &AOwnerName, const QString &ADataSpecName,
                                                             TOrviDataSpecItem *&AItem,
                                                             TOrviDataSpecCatalog *&ACatalog) const
{
    for (const auto &catalog : FCatalogs)
        if ((AItem = catalog->FindItemByOwnerName(AOwnerName, ADataSpecName))) {
            ACatalog = catalog.get();
            return true;
        }
    ACatalog = nullptr;
    return false;
}

TOrviDataSpecItem &TOrviDataSpecCatalogManager::FoundItem(const QString &AOwnerId, const QString &ADataSpecName,
                                                          TOrviDataSpecCatalog *&ACatalog) const
{
    TOrviDataSpecItem *item = nullptr;
    if (!FindCatalogItem(AOwnerId, ADataSpecName, item, ACatalog))
        throw EOrviTemplateFuncNotFoundException(ADataSpecName);
    return *item;
}

void TOrviDataSpecCatalogManager::GetDataSpecCaption(const QString &AOwnerId, const QString &ADataSpecName,
                                                     QString &ACaption) const
{
    ACaption.clear();
    if (ADataSpecName.isEmpty())
        return;
    TOrviDataSpecCatalog *catalog = nullptr;
    ACaption = FoundItem(AOwnerId, ADataSpecName, catalog).Caption;
}

void TOrviDataSpecCatalogManager::GetDataSpecCaption(const TOrviQueryFuncDataSrc *ADataSrc, QString &ACaption) const
{
    ACaption.clear();
    if (ADataSrc)
        GetDataSpecCaption(ADataSrc->TemplateID(), ADataSrc->DataSpecName, ACaption);
}

void TOrviDataSpecCatalogManager::GetDataSpecCatalog(const QString &AOwnerId, const QString &ADataSpecName,
                                                     QString &ACatalog) const
{
    TOrviDataSpecItem *item = nullptr;
    TOrviDataSpecCatalog *catalog = nullptr;
    ACatalog = FindCatalogItem(AOwnerId, ADataSpecName, item, catalog) ? catalog->Catalog() : QString();
}

TOrviDataSpecType TOrviDataSpecCatalogManager::GetDataSpecType(const QString &AOwnerId,
                                                               const QString &ADataSpecName) const
{
    TOrviDataSpecCatalog *catalog = nullptr;
    FoundItem(AOwnerId, ADataSpecName, catalog);
    return catalog->DataSpecType();
}
