#pragma once
// The templates of other forms that one designer, dialog or configuration
// view needs, loaded from the server by name on first use and kept until
// the view frees the cache. Keyed by the name exactly (case-sensitive); no
// version, no expiry, no size limit. The cache owns its templates.

#include "OrviResourceRule.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class TOrviTableMap;
class TOrviTreeTemplate;
class TOrviUserTemplate;

class TOrviUserTemplateBuffer
{
public:
    TOrviUserTemplateBuffer();
    explicit TOrviUserTemplateBuffer(const TOrviBizPageService &ABizPageService);
    ~TOrviUserTemplateBuffer();
    TOrviUserTemplateBuffer(const TOrviUserTemplateBuffer &) = delete;
    TOrviUserTemplateBuffer &operator=(const TOrviUserTemplateBuffer &) = delete;

    void InitBizPageService(const TOrviBizPageService &ABizPageService);
    const TOrviBizPageService &BizPageService() const { return FBizPageService; }
    int Count() const { return int(FTemplates.size()); }

    // Nothing for an empty name; a failed load raises with the context
    // "加载模板信息出错<name>" and caches nothing.
    TOrviUserTemplate *GetTemplate(const QString &AName);
    // Whether the last failed GetTemplate failed because the server says it
    // has no such template (error code 404), rather than for want of an
    // answer (refused, closed, timed out, TLS) or with an error of its own.
    bool LastFailureMissing() const { return FLastFailureMissing; }
    // As GetTemplate, but a failed load is shown to the user and gives nothing.
    TOrviUserTemplate *FindTemplate(const QString &AName);
    // The named table of the template ("本表单" and "基本信息" the master),
    // the master without a caption; true when a table was found.
    bool GetTableMapByPath(const QString &ATemplateName, const QString &ATableCaption, TOrviTableMap *&ATable,
                           TOrviUserTemplate *&ATemplate);
    // "<template>" or "<template>.<table caption>", split at the first point.
    bool GetTableMapByPath(const QString &ATablePath, TOrviUserTemplate *&ATemplate, TOrviTableMap *&ATable);
    // The path of a table held by a cached template; empty for any other.
    QString GetTablePath(const TOrviTableMap *ATable) const;

    // Process-wide templates of the view's own use, read-only.
    static std::unique_ptr<TOrviUserTemplate> CreateEventDataTemplate();
    static TOrviUserTemplate &GetClipboardTemplate();
    static TOrviTreeTemplate &GetTreeFuncTemplate();

private:
    TOrviUserTemplate *Cached(const QString &AName) const;
    TOrviUserTemplate *Load(const QString &AName);

    TOrviBizPageService FBizPageService;
    QString FTemplateUrl;
    std::vector<std::unique_ptr<TOrviUserTemplate>> FTemplates;
    bool FLastFailureMissing = false;
};

// Opens the form page of a cached template.
class TOrviTemplateViewOpener
{
public:
    // A cache it does not own.
    explicit TOrviTemplateViewOpener(TOrviUserTemplateBuffer &ABuffer);
    // A cache of its own on the page service.
    explicit TOrviTemplateViewOpener(const TOrviBizPageService &ABizPageService);
    ~TOrviTemplateViewOpener();

    TOrviUserTemplateBuffer &Buffer() const { return *FBuffer; }
    // The "form" address of the template's class template name and form id,
    // opened by the page service in a new page.
    void OpenTemplateView(const QString &AName);

private:
    std::unique_ptr<TOrviUserTemplateBuffer> FOwnedBuffer;
    TOrviUserTemplateBuffer *FBuffer;
};
