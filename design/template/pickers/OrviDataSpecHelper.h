#pragma once
// How the designers reach the data interfaces of the server: the catalogue
// and definition managers (made on first use, given the page), and the
// data-interface selection view, whose choices go to the helper's select
// callback and whose edits to its changed callback. The selection view is
// built by a later piece and installed at start-up (SetSelectViewMaker);
// without one the helper has no view. Main thread.

#include "OrviDataSpecType.h"
#include "OrviResourceRule.h"

#include <QtCore/QList>
#include <QtCore/qobjectdefs.h>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

class IOrviTemplateFuncInfo;
class QWidget;
class TOrviDataSpecCatalogManager;
class TOrviDataSpecDefineManager;
class TOrviQueryFuncDataSrc;
class TOrviUserTemplate;
class TTemplateFuncDefineLoader;

// A chosen or edited interface and the caption of the source it came from.
using TOrviFuncDataSrcEvent = std::function<void(const IOrviTemplateFuncInfo &AFuncInfo, const QString &ASrcCaption)>;

// The template designer as the data-interface views opened from it see it.
class IOrviUserTemplateDeisgnContent
{
public:
    virtual ~IOrviUserTemplateDeisgnContent() = default;
    virtual void SetIsChanged(bool AValue) = 0;
    // Saves the designer when ATemplate is new or the designer changed; a
    // template other than the designer's own then takes over the
    // designer's. True when saved or when nothing needed saving.
    virtual bool SaveTemplate(TOrviUserTemplate &ATemplate) = 0;
};

class IOrviDataSpecSelectView
{
public:
    virtual ~IOrviDataSpecSelectView() = default;
    virtual void InitSpecManagers(const TOrviBizPageService &APageService, TOrviDataSpecDefineManager &ADefineManager,
                                  TOrviDataSpecCatalogManager &ACatalogManager) = 0;
    virtual void SetSelectEvent(TOrviFuncDataSrcEvent AEvent) = 0;
    virtual void SetModifyEvent(TOrviFuncDataSrcEvent AEvent) = 0;
    // The template whose own interfaces the view also lists.
    virtual void UpdateOwnerTemplate(TOrviUserTemplate *ATemplate) = 0;
    // The template given last; none before.
    virtual TOrviUserTemplate *OwnerTemplate() const { return nullptr; }
    // Lists only interfaces of that kind; none lists every kind. A view
    // that cannot filter lists every kind.
    virtual void FilterSpecType(const std::optional<TOrviDataSpecType> &) {}
    // Lists only interfaces of these kinds; a view that cannot filter by
    // several kinds lists one kind alone, or every kind for several.
    virtual void FilterSpecTypes(const QList<TOrviDataSpecType> &AKinds)
    {
        FilterSpecType(AKinds.size() == 1 ? std::optional(AKinds.front()) : std::nullopt);
    }
    // Shows the catalogue positioned on ADataSrc (none: the start); true
    // when an interface was chosen.
    virtual bool Execute(const TOrviQueryFuncDataSrc *ADataSrc) = 0;
    // Shows the owner template's interfaces to be designed; edits mark
    // AContent changed. A view without design style does nothing.
    virtual void ShowDesignView(IOrviUserTemplateDeisgnContent &) {}
};

class TOrviDataSpecHelper
{
public:
    using TSelectViewMaker = std::function<std::unique_ptr<IOrviDataSpecSelectView>()>;

    TOrviDataSpecHelper();
    virtual ~TOrviDataSpecHelper();

    static void SetSelectViewMaker(TSelectViewMaker AMaker);
    static bool HasSelectViewMaker();
    // A new selection view given the page and both managers; none without a maker.
    static std::unique_ptr<IOrviDataSpecSelectView> CreateSelectView(const TOrviBizPageService &APageService,
                                                                     TOrviDataSpecDefineManager &ADefineManager,
                                                                     TOrviDataSpecCatalogManager &ACatalogManager);

    void InitPageService(const TOrviBizPageService &ABizPageService) { FBizPageServices = ABizPageService; }
    const TOrviBizPageService &BizPageService() const { return FBizPageServices; }
    TOrviDataSpecCatalogManager &GetSpecCatalogManager();
    TOrviDataSpecDefineManager &GetSpecDefineManager();
    // Built on first use and handed both callbacks; none without a maker.
    virtual IOrviDataSpecSelectView *GetSpecSelectView();
    void UpdateSepcSelectView(TOrviFuncDataSrcEvent ASelectSpecProc, TOrviFuncDataSrcEvent AChangedSpecProc);
    const TOrviFuncDataSrcEvent &SelectSpecProc() const { return FSelectSpecProc; }
    const TOrviFuncDataSrcEvent &ChangedSpecProc() const { return FChangedSpecProc; }
    // A definition loader for ATemplate (borrowed, as are both managers,
    // which the loader must not outlive), a window of AOwner.
    virtual std::unique_ptr<TTemplateFuncDefineLoader> BuildTemplateFuncDefineLoader(QWidget *AOwner,
                                                                                   TOrviUserTemplate *ATemplate);
    // Frees the view; the next request builds another. A view that is a
    // QObject and is freed elsewhere is forgotten by itself.
    void ForgetSpecSelectView();
    // A new view, given the page and both managers; none without a maker.
    virtual std::unique_ptr<IOrviDataSpecSelectView> BuildSelectView();

private:
    void HandCallbacks(IOrviDataSpecSelectView &AView) const;
    void WatchSpecSelectView();

    TOrviBizPageService FBizPageServices;
    std::unique_ptr<TOrviDataSpecCatalogManager> FSpecCatalogManager;
    std::unique_ptr<TOrviDataSpecDefineManager> FSpecDefineManager;
    TOrviFuncDataSrcEvent FSelectSpecProc;
    TOrviFuncDataSrcEvent FChangedSpecProc;
    std::unique_ptr<IOrviDataSpecSelectView> FSpecSelectView;
    QMetaObject::Connection FSpecSelectViewGone;
};
