#pragma once
// The query bodies of list-like requests (form list pages, statistics,
// list-select and tree-select data interfaces, folder children, loading a form
// list for another form): paging, filters, sorting and parameters as one
// JSON object, posted as text in the form field "queryParams". Each body owns
// every manager and list it made; most are made on first use, and a body
// writes only the parts it has:
//   {"pageInfo", "filter": [category tree, query row, advanced query, default
//    parameter filters], "sortList": [{"field", "isDesc"}], "paramList",
//    "systemParamList", "fuzzySearch"}

#include "JsonNode.h"
#include "OrviList.h"
#include "OrviNameValueItem.h"

#include <QtCore/QString>

#include <memory>

class TOrviField;
class TOrviFilterManager;
class TOrviPageInfo;
class TOrviParamValueList;

class TOrviSortInfo
{
public:
    QString StoreFieldCaption;
    bool IsDesc = false;

    // Borrowed; setting it also stores its caption.
    TOrviField *Field() const { return FField; }
    void SetField(TOrviField *AValue);

private:
    TOrviField *FField = nullptr;
};

// The sort keys in order of precedence.
class TOrviSortInfoManager : public TOrviList<TOrviSortInfo>
{
public:
    TOrviSortInfo *AddSortInfo(TOrviField *AField, bool IsDesc);
    // The key of that field object with its direction updated, or a new one.
    TOrviSortInfo *SetSortInfo(TOrviField *AField, bool IsDesc);
    plat::JsonPtr SaveToJson() const;
};

// [{"param", "value"}].
class TOrviQueryParamManager : public TOrviNameValueItemManager
{
public:
    TOrviQueryParamManager();
};

class TOrviQueryBaseInfo
{
public:
    TOrviQueryBaseInfo() = default;
    virtual ~TOrviQueryBaseInfo() = default;
    TOrviQueryBaseInfo(const TOrviQueryBaseInfo &) = delete;
    TOrviQueryBaseInfo &operator=(const TOrviQueryBaseInfo &) = delete;

    virtual plat::JsonPtr SaveToJsonJo() const = 0;
    // Compact, with every character outside ASCII escaped.
    QString SaveToJson() const;
};

class TOrviPageInfoQueryInfo : public TOrviQueryBaseInfo
{
public:
    TOrviPageInfoQueryInfo();
    ~TOrviPageInfoQueryInfo() override;
    TOrviPageInfo &PageInfo() const { return *FPageInfo; }
    // {"pageInfo"}.
    plat::JsonPtr SaveToJsonJo() const override;

private:
    std::unique_ptr<TOrviPageInfo> FPageInfo;
};

class TOrviQueryInfo : public TOrviQueryBaseInfo
{
public:
    TOrviQueryInfo();
    ~TOrviQueryInfo() override;

    // Filters of the category trees, the query row and the advanced query.
    TOrviFilterManager &SortFilterManager();
    TOrviFilterManager &RowFilterManager();
    TOrviFilterManager &CustomFilterManager();
    TOrviSortInfoManager &SortInfoManager();
    // Made on first access; a body that does not page answers none.
    virtual TOrviPageInfo *GetPageInfo();
    TOrviPageInfo *PageInfo() { return GetPageInfo(); }
    virtual bool HasPageInfo() const { return FPageInfo != nullptr; }
    // Empties the managers that exist and clears the page info.
    virtual void Clear();

    plat::JsonPtr SaveToJsonJo() const override;

protected:
    // The body with APageInfo as its page info (none: no "pageInfo").
    plat::JsonPtr QueryBody(const TOrviPageInfo *APageInfo) const;
    TOrviPageInfo *OwnPageInfo() const { return FPageInfo.get(); }
    // Appends the items of AManager that have filter information to
    // "filter", which is added when missing.
    static void AppendFilters(const plat::JsonPtr &ABody, const TOrviFilterManager &AManager);

private:
    std::unique_ptr<TOrviFilterManager> FSortFilterManager;
    std::unique_ptr<TOrviFilterManager> FRowFilterManager;
    std::unique_ptr<TOrviFilterManager> FCustomFilterManager;
    std::unique_ptr<TOrviSortInfoManager> FSortInfoManager;
    std::unique_ptr<TOrviPageInfo> FPageInfo;
};

// A form list page: always pages, and adds the list's default parameter filters.
class TOrviFormListViewQueryInfo : public TOrviQueryInfo
{
public:
    TOrviFormListViewQueryInfo();
    ~TOrviFormListViewQueryInfo() override;

    TOrviFilterManager &DefParamFilterManager() const { return *FDefParamFilterManager; }
    void Clear() override;
    plat::JsonPtr SaveToJsonJo() const override;

private:
    std::unique_ptr<TOrviFilterManager> FDefParamFilterManager;
};

// A statistics query: pages only when asked, sends its parameter values and
// a second set of default parameter filters of its own.
class TOrviStatQueryInfo : public TOrviFormListViewQueryInfo
{
public:
    TOrviStatQueryInfo();
    ~TOrviStatQueryInfo() override;

    bool IsUsePageInfo = false;
    TOrviParamValueList &ParamValueList();
    TOrviFilterManager &DefParamFilterManager() const { return *FStatDefParamFilterManager; }

    bool HasPageInfo() const override;
    void Clear() override;
    plat::JsonPtr SaveToJsonJo() const override;

private:
    std::unique_ptr<TOrviFilterManager> FStatDefParamFilterManager;
    std::unique_ptr<TOrviParamValueList> FParamValueList;
};

// The data of a list-select or tree-select data interface.
class TOrviListSelectQueryInfo : public TOrviQueryInfo
{
public:
    explicit TOrviListSelectQueryInfo(bool AIsUsePageInfo);
    ~TOrviListSelectQueryInfo() override;

    bool IsUsePageInfo() const { return FIsUsePageInfo; }
    // Switching it on makes the page info when missing.
    void SetIsUsePageInfo(bool AValue);
    TOrviParamValueList &ParamValueList();
    TOrviParamValueList &SystemParamValueList();
    QString FuzzySearch;

    TOrviPageInfo *GetPageInfo() override;
    bool HasPageInfo() const override;
    plat::JsonPtr SaveToJsonJo() const override;
    // The body with APageInfo in place of its own page info, which stays.
    QString SaveToJsonWithPageInfo(const TOrviPageInfo &APageInfo) const;

private:
    plat::JsonPtr ListSelectBody(const TOrviPageInfo *APageInfo) const;

    bool FIsUsePageInfo = false;
    std::unique_ptr<TOrviParamValueList> FParamValueList;
    std::unique_ptr<TOrviParamValueList> FSystemParamValueList;
};

// Loading the form list of another form: page 0 of 10000 rows.
class TOrviQueryFormListInfo : public TOrviQueryBaseInfo
{
public:
    TOrviQueryFormListInfo();
    ~TOrviQueryFormListInfo() override;

    TOrviFilterManager &ParamFilterManager() const { return *FParamFilterManager; }
    TOrviPageInfo &PageInfo() const { return *FPageInfo; }
    plat::JsonPtr SaveToJsonJo() const override;

private:
    std::unique_ptr<TOrviFilterManager> FParamFilterManager;
    std::unique_ptr<TOrviPageInfo> FPageInfo;
};

// The children of a folder: one filter on "m_parentId".
class TOrviFolderQueryInfo : public TOrviQueryBaseInfo
{
public:
    TOrviFolderQueryInfo(const QString &ATemplateName, const QString &AParentCatalogID);
    ~TOrviFolderQueryInfo() override;

    QString TemplateName;
    TOrviFilterManager &SortFilterManager() const { return *FSortFilterManager; }
    plat::JsonPtr SaveToJsonJo() const override;

    // The body text; empty for an empty parent id.
    static QString GetQueryInfo(const QString &ATemplateName, const QString &AParentCatalogID);

private:
    // Declared first: the filter item borrows it.
    std::unique_ptr<TOrviField> FFolderField;
    std::unique_ptr<TOrviFilterManager> FSortFilterManager;
};
