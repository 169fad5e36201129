#include "OrviHtmlFormMB.h"

#include "OrviCookies.h"
#include "OrviNetInfo.h"
#include "OrviPageApp.h"
#include "OrviPageEvent.h"
#include "OrviPageService.h"
#include "OrviPlatformSettings.h"
#include "OrviProtocol.h"
#include "OrviSearchEngines.h"
#include "OrviViewHooks.h"
#include "OrviViewContainer.h"
#include "OrviWebFilter.h"
#include "WkeWebbrowser.h"

#include <QtWidgets/QVBoxLayout>

namespace OrviHtmlFormMBImpl {

constexpr int WebPageIcon = 6;
constexpr int StateLoading = 1;
constexpr int StateLoaded = 2;

TOrviPageApp *PageAppOf(QWidget *AOwner)
{
    auto *page = dynamic_cast<IOrviPageWindow *>(AOwner);
    return page ? &page->PageApp() : nullptr;
}

} // namespace OrviHtmlFormMBImpl

using namespace OrviHtmlFormMBImpl;

TOrviHtmlFormMB::TOrviHtmlFormMB(QWidget *AOwner)
    : TApiView(AOwner), FWebbrowser(new TWkeWebbrowser(this)),
      FConsoleSite(TOrviPlatformSettings::Current().ConsoleSite())
{
    setWindowFlag(Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FWebbrowser);
    FWebbrowser->SetUserAgent(GetUserAgent(2, TOrviAgentVersion::With));
    BindWebEvents();
    FApp = PageAppOf(AOwner);
    if (!FApp)
        return;
    FApp->SetStateVisible(true);
    FApp->UpdateIcon(WebPageIcon);
    BindPageEvents();
    FCookies = FApp->GetRemoteCookies(QString());
}

TOrviHtmlFormMB::~TOrviHtmlFormMB()
{
    ClearPageEvents();
    FWebbrowser->Stop();
    FCookies.reset();
    if (FApp && IsHandingOver())
        FApp->Navigate(FRedirectUrl, FBookmark, QString());
    FApp = nullptr;
}

TOrviHtmlFormMB &TOrviHtmlFormMB::ViewIn(IOrviViewContainer &AContainer, TOrviPageService &APageService)
{
    APageService.HideAllSideBar();
    TOrviHtmlFormMB *view = nullptr;
    AContainer.EnumControls([&view](QWidget &AControl) {
        view = dynamic_cast<TOrviHtmlFormMB *>(&AControl);
        return view == nullptr;
    });
    if (!view)
        view = static_cast<TOrviHtmlFormMB *>(
            AContainer.CreateView([](QWidget *AOwner) { return new TOrviHtmlFormMB(AOwner); }));
    view->FPageService = &APageService;
    return *view;
}

void TOrviHtmlFormMB::Execute(IOrviViewContainer &AContainer, TOrviPageService &APageService, const QString &AUrl)
{
    if (!TOrviProtocol::IsValidUrl(AUrl)) {
        ExecuteSearchText(AContainer, APageService, TOrviProtocol::DeleteProtocol(AUrl));
        return;
    }
    TOrviHtmlFormMB &view = ViewIn(AContainer, APageService);
    view.BeginLoad(AUrl);
    view.FWebbrowser->Navigate(AUrl);
    view.Show();
}

void TOrviHtmlFormMB::ExecuteHTML(IOrviViewContainer &AContainer, TOrviPageService &APageService,
                                  const QString &AUrl, const QString &AHTML)
{
    TOrviHtmlFormMB &view = ViewIn(AContainer, APageService);
    view.BeginLoad(AUrl);
    view.FWebbrowser->LoadHTML(AHTML, AUrl);
    view.Show();
}

void TOrviHtmlFormMB::ExecuteSearchText(IOrviViewContainer &AContainer, TOrviPageService &APageService,
                                        const QString &AText)
{
    const QString url = TOrviSearchEngines().SearchUrl(AText);
    TOrviHtmlFormMB &view = ViewIn(AContainer, APageService);
    view.BeginLoad(url);
    view.FWebbrowser->Navigate(url);
    view.Show();
}

void TOrviHtmlFormMB::BeginLoad(const QString &AUrl)
{
    if (!FApp)
        return;
    BindPageEvents();
    RecordUrl(AUrl);
    FApp->UpdateState(StateLoading);
}

void TOrviHtmlFormMB::RecordUrl(const QString &AUrl)
{
    if (!FApp || AUrl == FNavigateUrl || IsHandingOver())
        return;
    FNavigateUrl = AUrl;
    FApp->SetUrl(AUrl, false);
}

void TOrviHtmlFormMB::BindWebEvents()
{
    TWkeWebbrowser &web = *FWebbrowser;
    web.OnTitleChanged = [this](TWkeWebbrowser &, const QString &ATitle) {
        if (!FApp || ATitle == FNavigateCaption)
            return;
        FNavigateCaption = ATitle;
        FApp->SetCaption(ATitle);
    };
    web.OnURLChanged = [this](TWkeWebbrowser &, const QString &AURL) { RecordUrl(AURL); };
    web.OnStatusTextChanged = [this](TWkeWebbrowser &, const QString &AText) {
        if (!FApp || AText == FNavigateStatusText)
            return;
        FNavigateStatusText = AText;
        FApp->SetStateVisible(true);
        FApp->SetState(0, AText);
    };
    web.OnBeforeNavigate = [this](TWkeWebbrowser &, wkeNavigationType, const QString &AURL, bool &ACancel) {
        ACancel = Filter(AURL);
        if (!ACancel && FApp && !AURL.startsWith(u"javascript:", Qt::CaseInsensitive))
            FApp->UpdateState(StateLoading);
    };
    web.OnNewWindow = [this](TWkeWebbrowser &, wkeNavigationType, const QString &AURL, TWkeWebbrowser *&) {
        if (FApp && !AURL.isEmpty())
            FApp->NewPage(AURL, QString(), QString(), false);
    };
    web.OnDocumentComplete = [this](TWkeWebbrowser &, const QString &) {
        if (FApp)
            FApp->UpdateState(StateLoaded);
    };
    web.OnWindowClosing = [this](TWkeWebbrowser &, bool &) {
        if (FApp)
            FApp->ClosePage();
    };
    web.OnSetCookie = [this](TWkeWebbrowser &, const QString &ADomain, const QString &APath, const QString &AName,
                             const QString &AValue) {
        if (FCookies)
            FCookies->SetValue(ADomain, APath, AName, AValue);
    };
}

void TOrviHtmlFormMB::BindPageEvents()
{
    TOrviPageEvents &events = FApp->Events;
    events.FOnCloseQuery = [this](QObject *, bool, bool &) { FWebbrowser->Stop(); };
    events.FOnRefreshUrl = [this](QObject *, TOrviDataAccessType) {
        if (!IsHandingOver())
            FWebbrowser->Refresh();
    };
    events.FOnStop = [this](QObject *) { FWebbrowser->Stop(); };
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
        bRefresh = !bStop;
    };
    events.FOnBookmark = [this](QObject *, const QString &ABookmark) {
        FWebbrowser->Navigate(TOrviProtocol::ChangeBookmark(FWebbrowser->LocationURL(), ABookmark));
    };
}

void TOrviHtmlFormMB::ClearPageEvents()
{
    if (!FApp)
        return;
    TOrviPageEvents &events = FApp->Events;
    events.FOnCloseQuery = nullptr;
    events.FOnRefreshUrl = nullptr;
    events.FOnStop = nullptr;
    events.FOnGoBack = nullptr;
    events.FOnGoForward = nullptr;
    events.FOnQuestButtonState = nullptr;
    events.FOnBookmark = nullptr;
}

bool TOrviHtmlFormMB::Filter(const QString &AUrl)
{
    if (IsHandingOver())
        return true;
    const TOrviWebFilterResult result = OrviWebNavigationFilter(AUrl, FConsoleSite);
    if (result.Action == TOrviWebFilterAction::wfaHandOver)
        HandOver(result.Target, result.Bookmark);
    return result.Action != TOrviWebFilterAction::wfaAllow;
}

void TOrviHtmlFormMB::HandOver(const QString &ATarget, const QString &ABookmark)
{
    if (FApp)
        FApp->SetUrl(ATarget, false);
    FRedirectUrl = ATarget;
    FBookmark = ABookmark;
    deleteLater(); // freed outside the engine's callback
}

void InstallWebViews()
{
    TOrviViewHooks &hooks = OrviViewHooks();
    hooks.ShowWebPage = [](IOrviViewContainer &AContainer, TOrviPageService &APageService, int,
                           const QString &AUrl) { TOrviHtmlFormMB::Execute(AContainer, APageService, AUrl); };
    hooks.ShowHTML = [](IOrviViewContainer &AContainer, TOrviPageService &APageService, int, const QString &AUrl,
                        const QString &AHTML) { TOrviHtmlFormMB::ExecuteHTML(AContainer, APageService, AUrl, AHTML); };
}
