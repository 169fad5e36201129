#pragma once
// What the web page views of both kernels share: one web control inside the
// page window, tied to the tab. Caption, address, status text and loading
// state of the tab follow the page; addresses of the client's own scheme
// leave the page and are handed to the tab's router; new windows become new
// tabs. Each kernel's view binds the tab's commands its own way. Main thread
// of the page process.

#include "ApiView.h"
#include "OrviViewContainer.h"

#include <memory>

class TOrviCookies;
class TOrviPageApp;
class TOrviPageService;
class TWkeWebbrowser;

class TOrviCustomHtmlForm : public TApiView
{
public:
    ~TOrviCustomHtmlForm() override;

    TWkeWebbrowser &Webbrowser() const { return *FWebbrowser; }
    // Once the tab is handed over, the page refuses every navigation.
    bool IsHandingOver() const { return !FRedirectUrl.isEmpty(); }

protected:
    // AUserAgentKind: the kind of the client's user agent the page sends.
    TOrviCustomHtmlForm(QWidget *AOwner, int AUserAgentKind);

    // The view of class TView already in the container, or a new one.
    template <class TView>
    static TView &ViewIn(IOrviViewContainer &AContainer, TOrviPageService &APageService);
    // The view of class TView shows the address; an address that is no
    // valid address becomes a web search.
    template <class TView>
    static void ExecuteUrl(IOrviViewContainer &AContainer, TOrviPageService &APageService, const QString &AUrl);
    // The web search address for a text.
    static QString SearchUrlOf(const QString &AText);

    // Binds the tab's commands to the page; a view binds them when made and
    // before every load (another view of the tab may have bound them).
    virtual void BindPageEvents() = 0;
    // A main-frame navigation the filter let through.
    virtual void NavigationAccepted(const QString &AUrl) { Q_UNUSED(AUrl); }
    virtual void DocumentCompleted() {}

    void Open(const QString &AUrl);
    void BeginLoad(const QString &AUrl);
    // Drops a pending hand-over: the view still goes, but the tab opens
    // nothing in its place.
    void ForgetHandOver();

    TOrviPageApp *FApp = nullptr;
    TWkeWebbrowser *FWebbrowser; // a child widget of the view

private:
    // Hides the page's side bars and finds the first child control that
    // AIsView accepts.
    static TOrviCustomHtmlForm *FindIn(IOrviViewContainer &AContainer, TOrviPageService &APageService,
                                       const std::function<bool(QWidget &AControl)> &AIsView);
    // AUrl when it is a valid address, else the web search for it.
    static QString WebAddressOf(const QString &AUrl);
    void BindWebEvents();
    // The file a download is saved to, as the user chose it in a save
    // dialog preset with AFileName; empty when the user declined.
    QString AskSaveFile(const QString &AFileName);
    void ClearPageEvents();
    void RecordUrl(const QString &AUrl);
    // True cancels the navigation.
    bool Filter(const QString &AUrl);
    void HandOver(const QString &ATarget, const QString &ABookmark);

    TOrviPageService *FPageService = nullptr;

    std::unique_ptr<TOrviCookies> FCookies;
    QString FConsoleSite;
    QString FRedirectUrl;
    QString FBookmark;
    QString FNavigateUrl;
    QString FNavigateCaption;
    QString FNavigateStatusText;
};

template <class TView>
TView &TOrviCustomHtmlForm::ViewIn(IOrviViewContainer &AContainer, TOrviPageService &APageService)
{
    auto *view = static_cast<TView *>(
        FindIn(AContainer, APageService, [](QWidget &AControl) { return dynamic_cast<TView *>(&AControl) != nullptr; }));
    if (!view) {
        view = static_cast<TView *>(AContainer.CreateView([](QWidget *AOwner) { return new TView(AOwner); }));
        // It fills the page at once: a page that is not resized after it
        // (another view went before it) would keep it at a window's first size.
        AContainer.AlignView(*view);
    }
    view->FPageService = &APageService;
    return *view;
}

template <class TView>
void TOrviCustomHtmlForm::ExecuteUrl(IOrviViewContainer &AContainer, TOrviPageService &APageService,
                                     const QString &AUrl)
{
    ViewIn<TView>(AContainer, APageService).Open(WebAddressOf(AUrl));
}

// Makes the views of both kernels the web views of the router and the page
// service.
void InstallWebViews();
