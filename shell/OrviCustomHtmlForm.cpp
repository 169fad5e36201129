#include "OrviCustomHtmlForm.h"

#include "OrviCookies.h"
#include "OrviHtmlFormEx.h"
#include "OrviHtmlFormMB.h"
#include "OrviNetInfo.h"
#include "OrviPageApp.h"
#include "OrviPageEvent.h"
#include "OrviPageService.h"
#include "OrviPlatformSettings.h"
#include "OrviProtocol.h"
#include "OrviSearchEngines.h"
#include "OrviViewHooks.h"
#include "OrviWebFilter.h"
#include "WkeWebbrowser.h"

#include <CommonDialogs.h>

#include <QtWidgets/QVBoxLayout>

namespace OrviCustomHtmlFormImpl {

constexpr int WebPageIcon = 6;
constexpr int StateLoading = 1;
constexpr int StateLoaded = 2;
constexpr int InternetExplorerKernel = 1;

TOrviPageApp *PageAppOf(QWidget *AOwner)
{
    auto *page = dynamic_cast<IOrviPageWindow *>(AOwner);
    return page ? &page->PageApp() : nullptr;
}

} // namespace OrviCustomHtmlFormImpl

using namespace OrviCustomHtmlFormImpl;

TOrviCustomHtmlForm::TOrviCustomHtmlForm(QWidget *AOwner, int AUserAgentKind)
    : TApiView(AOwner), FWebbrowser(new TWkeWebbrowser(this)),
      FConsoleSite(TOrviPlatformSettings::Current().ConsoleSite())
{
    setWindowFlag(Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FWebbrowser);
    FWebbrowser->SetUserAgent(GetUserAgent(AUserAgentKind, TOrviAgentVersion::With));
    BindWebEvents();
    FApp = PageAppOf(AOwner);
    if (!FApp)
        return;
    FApp->SetStateVisible(true);
    FApp->UpdateIcon(WebPageIcon);
    FCookies = FApp->GetRemoteCookies(QString());
}

TOrviCustomHtmlForm::~TOrviCustomHtmlForm()
{
    ClearPageEvents();
    FWebbrowser->Stop();
    FCookies.reset();
    if (FApp && IsHandingOver())
        FApp->Navigate(FRedirectUrl, FBookmark, QString());
    FApp = nullptr;
}

TOrviCustomHtmlForm *TOrviCustomHtmlForm::FindIn(IOrviViewContainer &AContainer, TOrviPageService &APageService,
                                                 const std::function<bool(QWidget &AControl)> &AIsView)
{
    APageService.HideAllSideBar();
    TOrviCustomHtmlForm *view = nullptr;
    AContainer.EnumControls([&](QWidget &AControl) {
        if (AIsView(AControl))
            view = static_cast<TOrviCustomHtmlForm *>(&AControl);
        return view == nullptr;
    });
    return view;
}

QString TOrviCustomHtmlForm::SearchUrlOf(const QString &AText)
{
    return TOrviSearchEngines().SearchUrl(AText);
}

QString TOrviCustomHtmlForm::WebAddressOf(const QString &AUrl)
{
    return TOrviProtocol::IsValidUrl(AUrl) ? AUrl : SearchUrlOf(TOrviProtocol::DeleteProtocol(AUrl));
}

void TOrviCustomHtmlForm::Open(const QString &AUrl)
{
    BeginLoad(AUrl);
    FWebbrowser->Navigate(AUrl);
    Show();
}

void TOrviCustomHtmlForm::BeginLoad(const QString &AUrl)
{
    if (!FApp)
        return;
    BindPageEvents();
    RecordUrl(AUrl);
    FApp->UpdateState(StateLoading);
}

void TOrviCustomHtmlForm::RecordUrl(const QString &AUrl)
{
    if (!FApp || AUrl == FNavigateUrl || IsHandingOver())
        return;
    FNavigateUrl = AUrl;
    FApp->SetUrl(AUrl, false);
}

void TOrviCustomHtmlForm::BindWebEvents()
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
        if (ACancel || AURL.startsWith(u"javascript:", Qt::CaseInsensitive))
            return;
        NavigationAccepted(AURL);
        if (FApp)
            FApp->UpdateState(StateLoading);
    };
    web.OnNewWindow = [this](TWkeWebbrowser &, wkeNavigationType, const QString &AURL, TWkeWebbrowser *&) {
        if (FApp && !AURL.isEmpty())
            FApp->NewPage(AURL, QString(), QString(), false);
    };
    web.OnDocumentComplete = [this](TWkeWebbrowser &, const QString &) {
        if (FApp)
            FApp->UpdateState(StateLoaded);
        DocumentCompleted();
    };
    web.OnWindowClosing = [this](TWkeWebbrowser &, bool &) {
        if (FApp)
            FApp->ClosePage();
    };
    web.OnFileDownload = [this](TWkeWebbrowser &, const QString &, const QString &AFileName, QString &ASaveFile) {
        ASaveFile = AskSaveFile(AFileName);
    };
    web.OnSetCookie = [this](TWkeWebbrowser &, const QString &ADomain, const QString &APath, const QString &AName,
                             const QString &AValue) {
        if (FCookies)
            FCookies->SetValue(ADomain, APath, AName, AValue);
    };
}

QString TOrviCustomHtmlForm::AskSaveFile(const QString &AFileName)
{
    plat::TFileRequest request;
    request.FileName = AFileName;
    return plat::Dialogs().SaveFile(request).value_or(QString());
}

void TOrviCustomHtmlForm::ClearPageEvents()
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
    events.FOnQueryBackHistory = nullptr;
    events.FOnQueryForwardHistory = nullptr;
    events.FOnBookmark = nullptr;
}

bool TOrviCustomHtmlForm::Filter(const QString &AUrl)
{
    if (IsHandingOver())
        return true;
    const TOrviWebFilterResult result = OrviWebNavigationFilter(AUrl, FConsoleSite);
    if (result.Action == TOrviWebFilterAction::wfaHandOver)
        HandOver(result.Target, result.Bookmark);
    return result.Action != TOrviWebFilterAction::wfaAllow;
}

void TOrviCustomHtmlForm::HandOver(const QString &ATarget, const QString &ABookmark)
{
    if (FApp)
        FApp->SetUrl(ATarget, false);
    FRedirectUrl = ATarget;
    FBookmark = ABookmark;
    deleteLater(); // freed outside the engine's callback
}

void TOrviCustomHtmlForm::ForgetHandOver()
{
    FRedirectUrl.clear();
    FBookmark.clear();
}

void InstallWebViews()
{
    TOrviViewHooks &hooks = OrviViewHooks();
    hooks.ShowWebPage = [](IOrviViewContainer &AContainer, TOrviPageService &APageService, int AKernelMode,
                           const QString &AUrl) {
        if (AKernelMode == InternetExplorerKernel)
            TOrviHtmlFormEx::Execute(AContainer, APageService, AUrl);
        else
            TOrviHtmlFormMB::Execute(AContainer, APageService, AUrl);
    };
    // The first kernel's control loads the address itself.
    hooks.ShowHTML = [](IOrviViewContainer &AContainer, TOrviPageService &APageService, int AKernelMode,
                        const QString &AUrl, const QString &AHTML) {
        if (AKernelMode == InternetExplorerKernel)
            TOrviHtmlFormEx::Execute(AContainer, APageService, AUrl);
        else
            TOrviHtmlFormMB::ExecuteHTML(AContainer, APageService, AUrl, AHTML);
    };
}
