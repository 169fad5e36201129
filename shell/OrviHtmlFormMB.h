#pragma once
// The web page view of a tab: one web control inside the page window, tied
// to the tab. Caption, address, status text and loading state of the tab
// follow the page; the tab's back, forward, refresh and stop reach it;
// addresses of the client's own scheme leave the page and are handed to the
// tab's router; new windows become new tabs. Main thread of the page process.

#include "ApiView.h"

#include <memory>

class IOrviViewContainer;
class TOrviCookies;
class TOrviPageApp;
class TOrviPageService;
class TWkeWebbrowser;

class TOrviHtmlFormMB : public TApiView
{
public:
    explicit TOrviHtmlFormMB(QWidget *AOwner);
    ~TOrviHtmlFormMB() override;

    // The view already in the container, or a new one, shows the address;
    // an address that is no valid address becomes a web search.
    static void Execute(IOrviViewContainer &AContainer, TOrviPageService &APageService, const QString &AUrl);
    // Ready HTML with AUrl as base address.
    static void ExecuteHTML(IOrviViewContainer &AContainer, TOrviPageService &APageService, const QString &AUrl,
                            const QString &AHTML);
    static void ExecuteSearchText(IOrviViewContainer &AContainer, TOrviPageService &APageService,
                                  const QString &AText);

    TWkeWebbrowser &Webbrowser() const { return *FWebbrowser; }
    // Once the tab is handed over, the page refuses every navigation.
    bool IsHandingOver() const { return !FRedirectUrl.isEmpty(); }

private:
    static TOrviHtmlFormMB &ViewIn(IOrviViewContainer &AContainer, TOrviPageService &APageService);
    void BindWebEvents();
    void BindPageEvents();
    void ClearPageEvents();
    void BeginLoad(const QString &AUrl);
    void RecordUrl(const QString &AUrl);
    // True cancels the navigation.
    bool Filter(const QString &AUrl);
    void HandOver(const QString &ATarget, const QString &ABookmark);

    TOrviPageApp *FApp = nullptr;
    TWkeWebbrowser *FWebbrowser; // a child widget of the view
    TOrviPageService *FPageService = nullptr;
    std::unique_ptr<TOrviCookies> FCookies;
    QString FConsoleSite;
    QString FRedirectUrl;
    QString FBookmark;
    QString FNavigateUrl;
    QString FNavigateCaption;
    QString FNavigateStatusText;
};

// Makes this view the web view of both kernels for the router and the page
// service.
void InstallWebViews();
