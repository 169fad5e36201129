#pragma once
// The router of a page window. It picks the view engine by the address's
// scheme, lets the engine open the address, follows the server's redirects
// (four at most; a redirect to the product scheme becomes a new navigation of
// the page) and opens the address again when the engine has chosen another
// web kernel for the site. While a navigation runs in this process,
// GetIsInRoute is true: a login the server asks for then becomes a
// navigation to the login page instead of a dialog. Main thread of the page
// process.

#include "OrviDataAccessType.h"

#include <QtCore/QString>

#include <memory>
#include <utility>
#include <vector>

class IOrviViewContainer;
class TOrviPageApp;

class TOrviViewEngine
{
public:
    virtual ~TOrviViewEngine() = default;

    virtual void InitPageApp(TOrviPageApp *APageApp) { FPageApp = APageApp; }
    // Shows the address in the container; raises EOrviRedirectException for
    // a redirect and EOrviKernelModeException to be asked again.
    virtual bool OpenView(IOrviViewContainer &AContainer, const QString &AUrl, const QString &ABookmark,
                          const QString &AHeaders, TOrviDataAccessType ADataAccessType) = 0;

protected:
    TOrviPageApp *FPageApp = nullptr;
};

class TOrviRoute
{
public:
    TOrviRoute();
    ~TOrviRoute();
    TOrviRoute(const TOrviRoute &) = delete;
    TOrviRoute &operator=(const TOrviRoute &) = delete;

    void InitPageApp(TOrviPageApp *APageApp) { FPageApp = APageApp; }
    void InitDefViewEngine(std::unique_ptr<TOrviViewEngine> AViewEngine);
    // A scheme key ("quillgrid://") already registered raises EListError.
    void Regeist(const QString &AScheme, std::unique_ptr<TOrviViewEngine> AViewEngine);

    // AHeaders: "name:value" lines separated by CR LF; ABookmark: the
    // fragment to reach once loaded.
    void Navigate(IOrviViewContainer &APage, const QString &AUrl, const QString &ABookmark, const QString &AHeaders,
                  TOrviDataAccessType ADataAccessType);

    // Whether a navigation runs in this process.
    static bool GetIsInRoute();
    // The process's bracket of running navigations; made at start-up and
    // freed at the end (a navigation before that makes it).
    static void CreateUpdateController();
    static void FreeUpdateController();

private:
    TOrviViewEngine *FindEngine(const QString &AUrl) const;
    void Follow(IOrviViewContainer &APage, const QString &AUrl, const QString &ABookmark, const QString &AHeaders,
                TOrviDataAccessType ADataAccessType);

    TOrviPageApp *FPageApp = nullptr;
    std::unique_ptr<TOrviViewEngine> FDefViewEngine;
    std::vector<std::pair<QString, std::unique_ptr<TOrviViewEngine>>> FViewEngineList;
};
