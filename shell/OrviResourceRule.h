#pragma once
// The server's resource rules: address templates under rule names ("form",
// "formList", "blankForm", "template", "file", "fileList", "query",
// "systemVariableList"), from which views and designers build their request
// addresses. Placeholders in braces ("{templateName}") are filled by the
// users of a rule. Lookups are exact (case-sensitive) and the first rule of
// a name counts, so a list keeps the server's order.

#include "spInterface.h"

#include <QtCore/QString>

#include <vector>

namespace plat {
class JsonPtr;
}
class IOrviSessionInfo;
class TOrviPageService;

struct TOrviResourceItem
{
    QString Name;
    QString Url;
    QString Caption;
};

class TOrviResourceRule
{
public:
    // Empties the list; no value leaves it empty, otherwise an array of
    // {"name", "url", "caption"}. An element without "name" fails the whole
    // reading with EOrviException.
    void ReadFromJson(const plat::JsonPtr &AResourceRuleJo);
    void Assign(const TOrviResourceRule &ASrc) { FItems = ASrc.FItems; }

    // AUrl (and ACaption) empty when no rule of that name exists.
    bool FindResInfo(const QString &ARuleName, QString &AUrl) const;
    bool FindResInfo(const QString &ARuleName, QString &ACaption, QString &AUrl) const;
    // The template of the rule; "fileList" falls back to "{templateName}/file",
    // any other missing rule raises EOrviException.
    QString GetRuleUrl(const QString &ARuleName) const;

    const std::vector<TOrviResourceItem> &Items() const { return FItems; }

private:
    const TOrviResourceItem *Find(const QString &ARuleName) const;

    std::vector<TOrviResourceItem> FItems;
};

// What code outside a page view needs together: the page address, the
// resource rules and the page service (neither owned). Copied by value.
struct TOrviBizPageService
{
    QString Url;
    const TOrviResourceRule *ResourceRule = nullptr;
    TOrviPageService *PageService = nullptr;

    void Init(const QString &AUrl, const TOrviResourceRule *ARule, TOrviPageService *APageService)
    {
        Url = AUrl;
        ResourceRule = ARule;
        PageService = APageService;
    }
    // The session values of the address, resolved by the page service when
    // there is one.
    TspRef<IOrviSessionInfo> CreateSessionInfo() const;
};

// Base of helpers that carry the record.
class TOrviBizPageServiceWrapper
{
public:
    virtual ~TOrviBizPageServiceWrapper() = default;
    virtual void InitBizPageService(const TOrviBizPageService &ABizPageService) { FBizPageService = ABizPageService; }
    const TOrviBizPageService &BizPageService() const { return FBizPageService; }

protected:
    TOrviBizPageService FBizPageService;
};
