#pragma once
// The client's index of every data interface on the server ("数据接口"): per interface
// its owner template (id and name), name, caption, kind and the two flags
// the form runtime needs (input allowed, auto number created on save). Items
// sit in catalogues, one kind per catalogue; a new manager holds the five
// kinds' catalogues ("系统变量", "自动编号", "下拉列表", "列表选择",
// "树型选择"), and a caption the server names otherwise adds a catalogue of
// its own. Searches go catalogue by catalogue in list order, comparing owner
// ids, owner names and interface names ignoring case; the first match counts.
// Loaded once from the form list "数据规范"; main thread.

#include "OrviDataSpecType.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class TOrviQueryFuncDataSrc;
struct TOrviBizPageService;

struct TOrviDataSpecItem
{
    QString Caption;
    QString OwnerId;
    QString OwnerName;
    QString DataSpecName;
    // Empty for items loaded from the server.
    QString DataSpecSysName;
    bool IsCreateOnSave = false;
    bool IsAllowInput = false;
    TOrviDataSpecType DataSpecType = lrtSystemVariant;
};

class TOrviDataSpecCatalog
{
public:
    TOrviDataSpecCatalog(const QString &ACatalog, TOrviDataSpecType ADataSpecType)
        : FCatalog(ACatalog), FDataSpecType(ADataSpecType)
    {
    }

    const QString &Catalog() const { return FCatalog; }
    TOrviDataSpecType DataSpecType() const { return FDataSpecType; }
    int Count() const { return int(FItems.size()); }
    TOrviDataSpecItem &Items(int AIndex) const { return *FItems.at(AIndex); }

    TOrviDataSpecItem &AddItem(const QString &AOwnerId, const QString &AOwnerName, bool IsAllowInput,
                               bool IsCreateOnSave, const QString &ACaption, const QString &ADataSpecSysName,
                               const QString &ADataSpecName);
    // Nothing for an empty interface name.
    TOrviDataSpecItem *FindItem(const QString &AOwnerId, const QString &ADataSpecName) const;
    TOrviDataSpecItem *FindItemByOwnerName(const QString &AOwnerName, const QString &ADataSpecName) const;

private:
    QString FCatalog;
    TOrviDataSpecType FDataSpecType;
    std::vector<std::unique_ptr<TOrviDataSpecItem>> FItems;
};

class TOrviDataSpecCatalogManager
{
public:
    TOrviDataSpecCatalogManager();
    ~TOrviDataSpecCatalogManager();

    int Count() const { return int(FCatalogs.size()); }
    TOrviDataSpecCatalog &Items(int AIndex) const { return *FCatalogs.at(AIndex); }

    // Loads the server's form list "数据规范"; any failure raises
    // EOrviDataSpecHeadListHttpException with the cause's message.
    void InitPageService(const TOrviBizPageService &APageService);
    // Adds the interfaces of the form list's answer: a JSON array of objects
    // {"type", "typeName", "name", "caption", "ownerName", "ownerId",
    // "isCreateOnSave" or "isAllowInput"}; other text raises EOrviException.
    void ReadHeadList(const QString &AHeadListJson);
    // Into the first catalogue of the kind (input not allowed, created on
    // save); nothing when no catalogue has the kind.
    void AddDataSpecItem(const QString &AOwnerId, const QString &AOwnerName, TOrviDataSpecType ADataSpecType,
                         const QString &ACaption, const QString &ADataSpecSysName, const QString &ADataSpecName);

    bool FindCatalogItem(const QString &AOwnerId, const QString &ADataSpecName, TOrviDataSpecItem *&AItem) const;
    bool FindCatalogItem(const QString &AOwnerId, const QString &ADataSpecName, TOrviDataSpecItem *&AItem,
                         TOrviDataSpecCatalog *&ACatalog) const;
    bool FindCatalogItemByOwnerName(const QString &AOwnerName, const QString &ADataSpecName,
                                    TOrviDataSpecItem *&AItem) const;
    bool FindCatalogItemByOwnerName(const QString &AOwnerName, const QString &ADataSpecName,
                                    TOrviDataSpecItem *&AItem, TOrviDataSpecCatalog *&ACatalog) const;

    // Empty for an empty interface name; a missing interface raises
    // EOrviTemplateFuncNotFoundException "数据接口(内部名称[<name>]), 没有找到!".
    void GetDataSpecCaption(const QString &AOwnerId, const QString &ADataSpecName, QString &ACaption) const;
    // The same by the data source's template id and interface name; empty without one.
    void GetDataSpecCaption(const TOrviQueryFuncDataSrc *ADataSrc, QString &ACaption) const;
    // The caption of the holding catalogue; empty when none holds the interface.
    void GetDataSpecCatalog(const QString &AOwnerId, const QString &ADataSpecName, QString &ACatalog) const;
    // The holding catalogue's kind; raises like GetDataSpecCaption.
    TOrviDataSpecType GetDataSpecType(const QString &AOwnerId, const QString &ADataSpecName) const;

private:
    TOrviDataSpecCatalog &AddCatalog(const QString &ACatalog, TOrviDataSpecType ADataSpecType);
    TOrviDataSpecCatalog &CatalogOf(const QString &ACatalog, TOrviDataSpecType ADataSpecType);
    TOrviDataSpecItem &FoundItem(const QString &AOwnerId, const QString &ADataSpecName,
                                 TOrviDataSpecCatalog *&ACatalog) const;

    std::vector<std::unique_ptr<TOrviDataSpecCatalog>> FCatalogs;
};
