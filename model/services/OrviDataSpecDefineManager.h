#pragma once
// The definitions of data interfaces that belong to other templates, fetched
// from the server on first use ("template" address of "t/<id>/<name>", both
// encoded as path segments) and kept until the manager goes or RemoveBuffer
// drops one. One owning list per kind; a definition is found by its owner
// id and name, both exactly.

#include "OrviDataSpecType.h"
#include "OrviResourceRule.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class TOrviAutoCodeDefine;
class TOrviDataSpecDefine;
class TOrviDropListDataSpecDefine;
class TOrviListSelectDefine;
class TOrviTreeSelectDataSpecDefine;

class TOrviDataSpecDefineManager
{
public:
    TOrviDataSpecDefineManager();
    ~TOrviDataSpecDefineManager();
    TOrviDataSpecDefineManager(const TOrviDataSpecDefineManager &) = delete;
    TOrviDataSpecDefineManager &operator=(const TOrviDataSpecDefineManager &) = delete;

    // The page's "template" address with "%s" for its template name or form id.
    void InitBizPageService(const TOrviBizPageService &ABizPageService);
    const QString &DataSpecDefineUrl() const { return FDataSpecDefineUrl; }

    // Owned by the manager; nothing for an empty interface name. Errors of the
    // fetch pass unchanged and cache nothing.
    TOrviAutoCodeDefine *GetAutoCodeSpecDefine(const QString &ATemplateId, const QString &ASpecName);
    TOrviDropListDataSpecDefine *GetDropListSpecDefine(const QString &ATemplateId, const QString &ASpecName);
    TOrviListSelectDefine *GetListSelectSpecDefine(const QString &ATemplateId, const QString &ASpecName);
    TOrviTreeSelectDataSpecDefine *GetTreeListSpecDefine(const QString &ATemplateId, const QString &ASpecName);
    // The first cached definition of the kind with that name, of whatever
    // template; nothing for a system variable or an unknown kind.
    void RemoveBuffer(const QString &ASpecName, TOrviDataSpecType AKind);

private:
    using TDefineList = std::vector<std::unique_ptr<TOrviDataSpecDefine>>;

    template <class TDefine>
    TDefine *GetSpecDefine(TDefineList &AList, const QString &ATemplateId, const QString &ASpecName);
    void Fetch(TOrviDataSpecDefine &ADefine, const QString &ATemplateId, const QString &ASpecName) const;
    TDefineList *ListOf(TOrviDataSpecType AKind);

    QString FDataSpecDefineUrl;
    TOrviBizPageService FBizPageService;
    TDefineList FListSelectSpecList;
    TDefineList FDropListSpecList;
    TDefineList FTreeListSpecList;
    TDefineList FAutoCodeSpecList;
};
