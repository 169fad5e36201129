/*
 * Shows addresses, ready HTML or search results in a web view and passes the page window's
 * commands to the web control. The static entry points get the view through ExecuteUrl or ViewIn
 * and start the load; the constructor binds the handlers, which later act on that view's control.
 */
#include "OrviHtmlFormMB.h"

#include "OrviPageApp.h"
#include "OrviPageEvent.h"
#include "OrviProtocol.h"
#include "WkeWebbrowser.h"

namespace OrviHtmlFormMBImpl {

constexpr int ChromeUserAgent = 2;

} // namespace OrviHtmlFormMBImpl

TOrviHtmlFormMB::TOrviHtmlFormMB(QWidget *AOwner) : TOrviCustomHtmlForm(AOwner, OrviHtmlFormMBImpl::ChromeUserAgent)
{
    if (FApp)
        BindPageEvents();
}

void TOrviHtmlFormMB::Execute(IOrviViewContainer &AContainer, TOrviPageService &APageService, const QString &AUrl)
{
    ExecuteUrl<TOrviHtmlFormMB>(AContainer, APageService, AUrl);
}

void TOrviHtmlFormMB::ExecuteHTML(IOrviViewContainer &AContainer, TOrviPageService &APageService,
                                  const QString &AUrl, const QString &AHTML)
{
    TOrviHtmlFormMB &view = ViewIn<TOrviHtmlFormMB>(AContainer, APageService);
    view.BeginLoad(AUrl);
    view.FWebbrowser->LoadHTML(AHTML, AUrl);
    view.Show();
}

void TOrviHtmlFormMB::ExecuteSearchText(IOrviViewContainer &AContainer, TOrviPageService &APageService,
                                        const QString &AText)
{
    // The text is turned into a search address first, so it is not tried as an address itself.
    ViewIn<TOrviHtmlFormMB>(AContainer, APageService).Open(SearchUrlOf(AText));
}

void TOrviHtmlFormMB::BindPageEvents()
{
    // FApp is dereferenced without a test, so a caller must check it first, as the constructor
    // does.
    TOrviPageEvents &events = FApp->Events;
    events.FOnCloseQuery = [this](QObject *, bool, bool &) { FWebbrowser->Stop(); };
    events.FOnRefreshUrl = [this](QObject *, TOrviDataAccessType) {
        if (!IsHandingOver())
            FWebbrowser->Refresh();
    };
    events.FOnStop = [this](QObject *) { FWebbrowser->Stop(); };
    // The index is not used: a back command is one GoBack call and is reported as handled.
    events.FOnGoBack = [this](QObject *, int, bool &AHandled) {
        FWebbrowser->GoBack();
        AHandled = true;
    };
    events.FOnGoForward = [this](QObject *, int, bool &AHandled) {
        FWebbrowser->GoForward();
        AHandled = true;
    };
    events.FOnQuestButtonState = [this](QObject *, bool &bGoForward, bool &bGoBack, bool &bStop, bool &bRefresh) {
        bGoForward = FWebbrowser->CanGoForward();
        bGoBack = FWebbrowser->CanGoBack();
        // bStop is read here, not set: it keeps the caller's value, and true gives bRefresh false.
        bRefresh = !bStop;
    };
    events.FOnBookmark = [this](QObject *, const QString &ABookmark) {
        FWebbrowser->Navigate(TOrviProtocol::ChangeBookmark(FWebbrowser->LocationURL(), ABookmark));
    };
}
