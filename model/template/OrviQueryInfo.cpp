/*
 * Builds the JSON bodies of the query requests. SaveToJson turns into text whatever body
 * SaveToJsonJo of the concrete type returns, and derived queries extend the body of their parent
 * instead of building their own. Filters from several managers end up in one "filter" array. Many
 * parts are created on first access, while saving looks at the stored pointers directly, so a part
 * nobody asked for is left out.
 */
#include "OrviQueryInfo.h"

#include "OrviFilterItem.h"
#include "OrviPageInfo.h"
#include "OrviParamValueList.h"
#include "OrviPropDefine.h"

namespace OrviQueryInfoP {

// The accessors built on this create the object even if the caller only wants to look. Later calls
// return the same object.
template <class T>
T &MadeOnFirstUse(std::unique_ptr<T> &AOwned)
{
    if (!AOwned)
        AOwned = std::make_unique<T>();
    return *AOwned;
}

void ClearIfMade(const std::unique_ptr<TOrviFilterManager> &AManager)
{
    if (AManager)
        AManager->Clear();
}

// Existence decides, not content: a list that was once requested is written even when it is empty.
void SetParamList(const plat::JsonPtr &ABody, const QString &AKey, const std::unique_ptr<TOrviParamValueList> &AList)
{
    if (AList)
        ABody->Set(AKey, AList->SaveToJson());
}

} // namespace OrviQueryInfoP

void TOrviSortInfo::SetField(TOrviField *AValue)
{
    FField = AValue;
    // A null field leaves the stored caption alone, so the caption of the last real field remains
    // available.
    if (AValue)
        StoreFieldCaption = AValue->Caption();
}

TOrviSortInfo *TOrviSortInfoManager::AddSortInfo(TOrviField *AField, bool IsDesc)
{
    TOrviSortInfo *info = Add(std::make_unique<TOrviSortInfo>());
    info->SetField(AField);
    info->IsDesc = IsDesc;
    return info;
}

TOrviSortInfo *TOrviSortInfoManager::SetSortInfo(TOrviField *AField, bool IsDesc)
{
    for (TOrviSortInfo *info : *this) {
        // Fields are compared by pointer. A known field keeps its position: with keys A, B,
        // setting B to descending gives A, B descending, while a new field C goes to the end.
        if (info->Field() == AField) {
            info->IsDesc = IsDesc;
            return info;
        }
    }
    return AddSortInfo(AField, IsDesc);
}

plat::JsonPtr TOrviSortInfoManager::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviSortInfo *info : *this) {
        plat::JsonPtr key = plat::TJsonNode::Object();
        // A key without a field is still written, with an empty name.
        key->SetString(QStringLiteral("field"), info->Field() ? info->Field()->Name() : QString());
        key->SetBoolean(QStringLiteral("isDesc"), info->IsDesc);
        result->Append(key);
    }
    return result;
}

TOrviQueryParamManager::TOrviQueryParamManager()
{
    SetSavePropName(QStringLiteral("param"), QStringLiteral("value"));
}

QString TOrviQueryBaseInfo::SaveToJson() const
{
    // SaveToJsonWithPageInfo makes its text separately, so a change of the text form has to be
    // made there too.
    return SaveToJsonJo()->AsJson(plat::TJsonForm::Escaped);
}

TOrviPageInfoQueryInfo::TOrviPageInfoQueryInfo() : FPageInfo(std::make_unique<TOrviPageInfo>()) {}

TOrviPageInfoQueryInfo::~TOrviPageInfoQueryInfo() = default;

plat::JsonPtr TOrviPageInfoQueryInfo::SaveToJsonJo() const
{
    plat::JsonPtr body = plat::TJsonNode::Object();
    body->Set(QStringLiteral("pageInfo"), FPageInfo->SaveToJson());
    return body;
}

TOrviQueryInfo::TOrviQueryInfo() = default;

TOrviQueryInfo::~TOrviQueryInfo() = default;

TOrviFilterManager &TOrviQueryInfo::SortFilterManager()
{
    return OrviQueryInfoP::MadeOnFirstUse(FSortFilterManager);
}

TOrviFilterManager &TOrviQueryInfo::RowFilterManager()
{
    return OrviQueryInfoP::MadeOnFirstUse(FRowFilterManager);
}

TOrviFilterManager &TOrviQueryInfo::CustomFilterManager()
{
    return OrviQueryInfoP::MadeOnFirstUse(FCustomFilterManager);
}

TOrviSortInfoManager &TOrviQueryInfo::SortInfoManager()
{
    return OrviQueryInfoP::MadeOnFirstUse(FSortInfoManager);
}

TOrviPageInfo *TOrviQueryInfo::GetPageInfo()
{
    return &OrviQueryInfoP::MadeOnFirstUse(FPageInfo);
}

// Parts are emptied but not destroyed, so references handed out by the accessors stay valid.
void TOrviQueryInfo::Clear()
{
    OrviQueryInfoP::ClearIfMade(FSortFilterManager);
    OrviQueryInfoP::ClearIfMade(FRowFilterManager);
    OrviQueryInfoP::ClearIfMade(FCustomFilterManager);
    if (FSortInfoManager)
        FSortInfoManager->Clear();
    if (FPageInfo)
        FPageInfo->Clear();
}

plat::JsonPtr TOrviQueryInfo::SaveToJsonJo() const
{
    return QueryBody(HasPageInfo() ? FPageInfo.get() : nullptr);
}

plat::JsonPtr TOrviQueryInfo::QueryBody(const TOrviPageInfo *APageInfo) const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    if (APageInfo)
        result->Set(QStringLiteral("pageInfo"), APageInfo->SaveToJson());
    plat::JsonPtr filters = plat::TJsonNode::Array();
    // The managers add to the same array in this order: sort, row, custom. With no entry at all,
    // "filter" is omitted instead of being written empty.
    for (const auto *manager : {FSortFilterManager.get(), FRowFilterManager.get(), FCustomFilterManager.get()})
        if (manager)
            manager->GetFilterJson(filters);
    if (filters->Count() > 0)
        result->Set(QStringLiteral("filter"), filters);
    if (FSortInfoManager && FSortInfoManager->Count() > 0)
        result->Set(QStringLiteral("sortList"), FSortInfoManager->SaveToJson());
    return result;
}

void TOrviQueryInfo::AppendFilters(const plat::JsonPtr &ABody, const TOrviFilterManager &AManager)
{
    if (AManager.Count() == 0)
        return;
    // The array already in the body is extended, since setting a new one would replace the filters
    // written by QueryBody. A new array is attached before it is filled, which relies on the body
    // sharing the node.
    plat::JsonPtr filters = ABody->Get(QStringLiteral("filter"));
    if (!filters) {
        filters = plat::TJsonNode::Array();
        ABody->Set(QStringLiteral("filter"), filters);
    }
    AManager.GetFilterJson(filters);
}

TOrviFormListViewQueryInfo::TOrviFormListViewQueryInfo()
    : FDefParamFilterManager(std::make_unique<TOrviFilterManager>())
{
    // Creates the page info at construction, so saving finds it without a caller having asked for
    // it.
    TOrviQueryInfo::GetPageInfo();
}

TOrviFormListViewQueryInfo::~TOrviFormListViewQueryInfo() = default;

void TOrviFormListViewQueryInfo::Clear()
{
    TOrviQueryInfo::Clear();
    // Needs no null test, unlike the parts cleared by the base, because the constructor creates
    // this manager.
    FDefParamFilterManager->Clear();
}

plat::JsonPtr TOrviFormListViewQueryInfo::SaveToJsonJo() const
{
    plat::JsonPtr result = TOrviQueryInfo::SaveToJsonJo();
    AppendFilters(result, *FDefParamFilterManager);
    return result;
}

TOrviStatQueryInfo::TOrviStatQueryInfo() : FStatDefParamFilterManager(std::make_unique<TOrviFilterManager>()) {}

TOrviStatQueryInfo::~TOrviStatQueryInfo() = default;

TOrviParamValueList &TOrviStatQueryInfo::ParamValueList()
{
    return OrviQueryInfoP::MadeOnFirstUse(FParamValueList);
}

bool TOrviStatQueryInfo::HasPageInfo() const
{
    // Paging needs both conditions; turning IsUsePageInfo off does not discard the page settings.
    return TOrviFormListViewQueryInfo::HasPageInfo() && IsUsePageInfo;
}

void TOrviStatQueryInfo::Clear()
{
    TOrviFormListViewQueryInfo::Clear();
    FStatDefParamFilterManager->Clear();
}

plat::JsonPtr TOrviStatQueryInfo::SaveToJsonJo() const
{
    plat::JsonPtr result = TOrviFormListViewQueryInfo::SaveToJsonJo();
    OrviQueryInfoP::SetParamList(result, QStringLiteral("paramList"), FParamValueList);
    // Goes last, so the array order is sort, row, custom, default parameters and then the
    // statistics defaults.
    AppendFilters(result, *FStatDefParamFilterManager);
    return result;
}

TOrviListSelectQueryInfo::TOrviListSelectQueryInfo(bool AIsUsePageInfo)
{
    SetIsUsePageInfo(AIsUsePageInfo);
}

TOrviListSelectQueryInfo::~TOrviListSelectQueryInfo() = default;

void TOrviListSelectQueryInfo::SetIsUsePageInfo(bool AValue)
{
    // Switching paging off keeps an existing page object, so switching it on again brings back the
    // same settings.
    FIsUsePageInfo = AValue;
    if (AValue)
        TOrviQueryInfo::GetPageInfo();
}

TOrviParamValueList &TOrviListSelectQueryInfo::ParamValueList()
{
    return OrviQueryInfoP::MadeOnFirstUse(FParamValueList);
}

TOrviParamValueList &TOrviListSelectQueryInfo::SystemParamValueList()
{
    return OrviQueryInfoP::MadeOnFirstUse(FSystemParamValueList);
}

TOrviPageInfo *TOrviListSelectQueryInfo::GetPageInfo()
{
    // Callers must expect null while paging is off. The qualified call reaches the base method; an
    // unqualified one would call this method again.
    return FIsUsePageInfo ? TOrviQueryInfo::GetPageInfo() : nullptr;
}

bool TOrviListSelectQueryInfo::HasPageInfo() const
{
    return FIsUsePageInfo && TOrviQueryInfo::HasPageInfo();
}

plat::JsonPtr TOrviListSelectQueryInfo::SaveToJsonJo() const
{
    return ListSelectBody(HasPageInfo() ? OwnPageInfo() : nullptr);
}

// Takes the page from the caller and leaves the query's own page info untouched. While paging is
// off, APageInfo is ignored.
QString TOrviListSelectQueryInfo::SaveToJsonWithPageInfo(const TOrviPageInfo &APageInfo) const
{
    return ListSelectBody(FIsUsePageInfo ? &APageInfo : nullptr)->AsJson(plat::TJsonForm::Escaped);
}

// Both ways of saving come through here, so their bodies can differ only in the page info.
plat::JsonPtr TOrviListSelectQueryInfo::ListSelectBody(const TOrviPageInfo *APageInfo) const
{
    plat::JsonPtr result = QueryBody(APageInfo);
    OrviQueryInfoP::SetParamList(result, QStringLiteral("paramList"), FParamValueList);
    OrviQueryInfoP::SetParamList(result, QStringLiteral("systemParamList"), FSystemParamValueList);
    if (!FuzzySearch.isEmpty())
        result->SetString(QStringLiteral("fuzzySearch"), FuzzySearch);
    return result;
}

TOrviQueryFormListInfo::TOrviQueryFormListInfo()
    : FParamFilterManager(std::make_unique<TOrviFilterManager>()), FPageInfo(std::make_unique<TOrviPageInfo>())
{
    // The page info is written in each body of this query, so these presets go out unless the
    // caller changes them.
    FPageInfo->PageSize = 10000;
    FPageInfo->PageIndex = 0;
}

TOrviQueryFormListInfo::~TOrviQueryFormListInfo() = default;

plat::JsonPtr TOrviQueryFormListInfo::SaveToJsonJo() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->Set(QStringLiteral("pageInfo"), FPageInfo->SaveToJson());
    if (FParamFilterManager->Count() > 0)
        result->Set(QStringLiteral("filter"), FParamFilterManager->SaveToJson());
    return result;
}

TOrviFolderQueryInfo::TOrviFolderQueryInfo(const QString &ATemplateName, const QString &AParentCatalogID)
    : TemplateName(ATemplateName), FFolderField(std::make_unique<TOrviField>()),
      FSortFilterManager(std::make_unique<TOrviFilterManager>())
{
    const QString name = QStringLiteral("m_parentId");
    FFolderField->SetName(name);
    FFolderField->BareSetCaption(name);
    TOrviFilterItem *item = FSortFilterManager->Add(std::make_unique<TOrviFilterItem>());
    // The item receives a plain pointer to the field, so FFolderField must live as long as the
    // filter is used.
    item->SetField(FFolderField.get());
    item->AddFilterExpression(lfoEqual, AParentCatalogID, true);
}

TOrviFolderQueryInfo::~TOrviFolderQueryInfo() = default;

plat::JsonPtr TOrviFolderQueryInfo::SaveToJsonJo() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("templateName"), TemplateName);
    // Written without a count test, as the constructor has already added the parent filter.
    result->Set(QStringLiteral("filter"), FSortFilterManager->SaveToJson());
    return result;
}

QString TOrviFolderQueryInfo::GetQueryInfo(const QString &ATemplateName, const QString &AParentCatalogID)
{
    // An empty parent id gives an empty string, not a body with an empty condition, so callers
    // must be ready for a result that is no JSON.
    if (AParentCatalogID.isEmpty())
        return {};
    return TOrviFolderQueryInfo(ATemplateName, AParentCatalogID).SaveToJson();
}
