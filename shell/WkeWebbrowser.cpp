#include "WkeWebbrowser.h"

#include "FileLog.h"
#include "OrviAppInfoFiler.h"
#include "OrviCookies.h"
#include "OrviMessageLayer.h"
#include "OrviProtocol.h"
#include "OrviResponseCheck.h"
#include "spCookieService.h"
#include "spInterfacedObject.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtWebEngineCore/QWebEngineCookieStore>
#include <QtWebEngineCore/QWebEngineDownloadRequest>
#include <QtWebEngineCore/QWebEngineHistory>
#include <QtWebEngineCore/QWebEngineNewWindowRequest>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineUrlRequestInterceptor>
#include <QtWebEngineCore/QWebEngineUrlRequestJob>
#include <QtWebEngineCore/QWebEngineUrlSchemeHandler>
#include <QtWebEngineCore/QWebEngineUrlScheme>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtNetwork/QAuthenticator>
#include <QtNetwork/QNetworkCookie>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// Chromium inside Qt WebEngine, built without the sanitizer, frees some of
// its own objects with sizes other than they were made with (every frame of
// both stacks lies in libQt6WebEngineCore). A process that hosts the engine
// cannot keep AddressSanitizer's size check, which would stop it at once;
// its other checks stay.
extern "C" const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif

namespace WkeWebbrowserImpl {

const QString JavaScriptCaption = QStringLiteral("JavaScript");

// The live controls of the process, oldest first: profile-wide notices
// (cookies, downloads) find their control here.
std::vector<TWkeWebbrowser *> &LiveControls()
{
    static std::vector<TWkeWebbrowser *> controls;
    return controls;
}

wkeNavigationType NavigationTypeOf(QWebEnginePage::NavigationType AType)
{
    switch (AType) {
    case QWebEnginePage::NavigationTypeLinkClicked:
        return WKE_NAVIGATION_TYPE_LINKCLICK;
    case QWebEnginePage::NavigationTypeFormSubmitted:
        return WKE_NAVIGATION_TYPE_FORMSUBMITTE;
    case QWebEnginePage::NavigationTypeBackForward:
        return WKE_NAVIGATION_TYPE_BACKFORWARD;
    case QWebEnginePage::NavigationTypeReload:
        return WKE_NAVIGATION_TYPE_RELOAD;
    default:
        return WKE_NAVIGATION_TYPE_OTHER;
    }
}

// The value of a "name=value" part named AName in AText (parts split at
// ASeparator, names without case), quotes taken off; empty when absent.
QString PartValue(const QString &AText, QChar ASeparator, const QString &AName)
{
    for (const QString &part : AText.split(ASeparator)) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq < 0 || part.left(eq).trimmed().compare(AName, Qt::CaseInsensitive) != 0)
            continue;
        QString value = part.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return QString();
}

} // namespace WkeWebbrowserImpl

using namespace WkeWebbrowserImpl;

bool WkeParseCookieLine(const QString &ALine, const QString &ADefaultDomain, TWkeCookieLine &ACookie)
{
    if (ALine.trimmed().isEmpty())
        return false;
    ACookie = TWkeCookieLine();
    bool first = true;
    for (QString part : ALine.split(u';')) {
        part = part.trimmed();
        const qsizetype eq = part.indexOf(u'=');
        const QString name = eq < 0 ? part : part.left(eq).trimmed();
        const QString value = eq < 0 ? QString() : part.mid(eq + 1);
        if (first) {
            ACookie.Name = name;
            ACookie.Value = value == u"\"\"" ? QString() : value;
            first = false;
        } else if (name.compare(u"domain", Qt::CaseInsensitive) == 0) {
            ACookie.Domain = value;
        } else if (name.compare(u"path", Qt::CaseInsensitive) == 0) {
            ACookie.Path = value;
        }
    }
    if (ACookie.Path.isEmpty())
        ACookie.Path = QStringLiteral("/");
    if (ACookie.Domain.isEmpty())
        ACookie.Domain = ADefaultDomain;
    return true;
}

QString WkeDownloadFileName(const QString &AURL, const QString &AContentDisposition)
{
    QString name = PartValue(AContentDisposition, u';', QStringLiteral("filename"));
    if (name.isEmpty())
        name = TOrviProtocol::GetParam(AURL, QStringLiteral("filename"));
    if (name.contains(u'=')) {
        const QString inner = PartValue(name, u'&', QStringLiteral("filename"));
        const QString named = inner.isEmpty() ? PartValue(name, u'&', QStringLiteral("name")) : inner;
        if (!named.isEmpty())
            name = named;
    }
    if (name.isEmpty())
        return TOrviProtocol::GetDocument(AURL);
    static const QRegularExpression forbidden(QStringLiteral(R"([/\\*:?"><|])"));
    return TOrviProtocol::UrlDecode(name).remove(forbidden);
}

namespace WkeWebbrowserImpl {

void TakeOverDownload(QWebEngineDownloadRequest *ADownload, const QString &ASaveFile)
{
    const QString tmp = ASaveFile + QStringLiteral(".tmp");
    QFile::remove(tmp);
    const QFileInfo info(tmp);
    ADownload->setDownloadDirectory(info.absolutePath());
    ADownload->setDownloadFileName(info.fileName());
    QObject::connect(ADownload, &QWebEngineDownloadRequest::isFinishedChanged, ADownload, [ADownload, tmp, ASaveFile] {
        if (ADownload->state() == QWebEngineDownloadRequest::DownloadCompleted)
            QFile::rename(tmp, ASaveFile); // never over an existing file
        else
            QFile::remove(tmp);
    });
    ADownload->accept();
}

bool SameOrigin(const QUrl &A, const QUrl &B)
{
    return A.scheme() == B.scheme() && A.host() == B.host() && A.port(-1) == B.port(-1);
}

// The session token goes only to a configured platform server, and only on
// requests the client starts or that server's own pages start: another
// site's page or frame never gets it.
class TWkeRequestHook : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &AInfo) override
    {
        const QUrl url = AInfo.requestUrl();
        const QUrl initiator = AInfo.initiator();
        if (!initiator.isEmpty() && !SameOrigin(initiator, url))
            return;
        const QString address = url.toString();
        if (!IsPlatformServerUrl(address))
            return;
        const QString token = TOrviCookies::GetCookie(address, QStringLiteral("orviToken"));
        if (!token.isEmpty())
            AInfo.setHttpHeader(QByteArrayLiteral("token"), token.toUtf8());
    }
};

// Addresses of the client's scheme are the tab's to open, never the page's:
// the navigation filter hands them over, and anything that still asks the
// engine for one is refused.
class TWkeOrviSchemeHandler : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob *AJob) override { AJob->fail(QWebEngineUrlRequestJob::RequestDenied); }
};

TWkeWebbrowser *ControlOf(const QWebEnginePage *APage)
{
    for (TWkeWebbrowser *control : LiveControls())
        if (control->View().page() == APage)
            return control;
    return nullptr;
}

// Whether a page at AUrl may see ACookie: its host is the cookie's host, or
// lies under the cookie's domain when that is a domain cookie.
bool CookieMatches(const QNetworkCookie &ACookie, const QUrl &AUrl)
{
    const QString host = AUrl.host().toLower();
    QString domain = ACookie.domain().toLower();
    if (host.isEmpty() || domain.isEmpty())
        return false;
    if (!domain.startsWith(u'.'))
        return host == domain;
    domain.remove(0, 1);
    return host == domain || host.endsWith(u'.' + domain);
}

// The oldest live control whose page (shown or on its way) the cookie
// belongs to: no control hears of another site's cookies.
TWkeWebbrowser *ControlOfCookie(const QNetworkCookie &ACookie)
{
    for (TWkeWebbrowser *control : LiveControls()) {
        const QWebEnginePage *page = control->View().page();
        if (CookieMatches(ACookie, page->url()) || CookieMatches(ACookie, page->requestedUrl()))
            return control;
    }
    return nullptr;
}

// One cookie as the profile reports it and as it was copied in: domain
// without its leading dot, path, name and value.
QString CookieKey(QString ADomain, const QString &APath, const QString &AName, const QString &AValue)
{
    if (ADomain.startsWith(u'.'))
        ADomain.remove(0, 1);
    return ADomain + u'\n' + (APath.isEmpty() ? QStringLiteral("/") : APath) + u'\n' + AName + u'=' + AValue;
}

QString CookieKeyOf(const QNetworkCookie &ACookie)
{
    return CookieKey(ACookie.domain(), ACookie.path(), QString::fromUtf8(ACookie.name()),
                     QString::fromUtf8(ACookie.value()));
}

// Copies the client's cookies into the profile: a domain with a leading dot
// stays a domain cookie, any other belongs to its host alone; the token
// cookies are out of the pages' scripts' reach (HttpOnly).
class TWkeCookieSeed : public TspInterfacedObject, public ICookieEnumerator
{
public:
    explicit TWkeCookieSeed(QWebEngineCookieStore &AStore) : FStore(AStore) {}

    void OnCookie(const QString &ADomain, const QString &APath, const QString &ACookieText) override
    {
        TWkeCookieLine line;
        if (!WkeParseCookieLine(ACookieText, ADomain, line) || line.Name.isEmpty())
            return;
        QNetworkCookie cookie(line.Name.toUtf8(), line.Value.toUtf8());
        cookie.setPath(APath.isEmpty() ? QStringLiteral("/") : APath);
        if (ADomain.startsWith(u'.'))
            cookie.setDomain(ADomain);
        cookie.setHttpOnly(TOrviCookies::IsTokenCookie(line.Name));
        FStore.setCookie(cookie, QUrl(TOrviCookies::GetCookieUrl(ADomain, APath)));
        Seeded << CookieKey(ADomain, cookie.path(), line.Name, line.Value);
    }

    QStringList Seeded;

private:
    QWebEngineCookieStore &FStore;
};

// The keys of the cookies copied in.
QStringList SeedCookies(QWebEngineCookieStore &AStore)
{
    const TspRef<TWkeCookieSeed> seed = spNew<TWkeCookieSeed>(AStore);
    TOrviCookies::EnumCookie(seed.get());
    return seed->Seeded;
}

// One proxy as Chromium names it: "host:port" for an HTTP proxy (the
// settings' HTTP and HTTPS entries are both HTTP proxies), the SOCKS scheme
// in front for the others; empty for none or a direct connection.
QString ChromiumProxy(const TspRef<IOrviProxyInfo> &AInfo)
{
    if (!AInfo || AInfo->GetHost().isEmpty())
        return QString();
    const QString host = AInfo->GetHost().contains(u':') ? u'[' + AInfo->GetHost() + u']' : AInfo->GetHost();
    const QString address = host + u':' + QString::number(AInfo->GetPort());
    switch (AInfo->GetProxyType()) {
    case pkHTTP:
    case pkHTTPS:
        return address;
    case pkSOCKS:
        return QStringLiteral("socks4://") + address;
    case pkSOCKS5:
        return QStringLiteral("socks5://") + address;
    default:
        return QString();
    }
}

} // namespace WkeWebbrowserImpl

QString WkeProxyServerSwitch()
{
    const TspRef<IOrviAPPInfoReader> settings = GetAppInfoReader();
    QStringList rules;
    if (const QString http = ChromiumProxy(settings->GetProxy(pkHTTP)); !http.isEmpty())
        rules << QStringLiteral("http=") + http;
    if (const QString https = ChromiumProxy(settings->GetProxy(pkHTTPS)); !https.isEmpty())
        rules << QStringLiteral("https=") + https;
    return rules.isEmpty() ? QString() : QStringLiteral("--proxy-server=") + rules.join(u';');
}

namespace WkeWebbrowserImpl {

// The user and password the settings give for the proxy host; false when
// they name no login for it.
bool ProxyCredentials(const QString &AProxyHost, QString &AUser, QString &APassword)
{
    const TspRef<IOrviAPPInfoReader> settings = GetAppInfoReader();
    for (const std::int32_t kind : {pkHTTP, pkHTTPS}) {
        const TspRef<IOrviProxyInfo> info = settings->GetProxy(kind);
        if (!info || info->GetUsername().isEmpty() || info->GetHost().compare(AProxyHost, Qt::CaseInsensitive) != 0)
            continue;
        AUser = info->GetUsername();
        APassword = info->GetPassword();
        return true;
    }
    return false;
}

// Chromium reads its switches once, when its engine starts with the first
// profile: the settings' proxies join them for that moment only, so that
// programs this process starts do not inherit them.
QWebEngineProfile *MakeProfile()
{
    static const char FlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
    const bool wasSet = qEnvironmentVariableIsSet(FlagsVariable);
    const QByteArray flags = qgetenv(FlagsVariable);
    const QString proxies = WkeProxyServerSwitch();
    if (!proxies.isEmpty())
        qputenv(FlagsVariable, flags + ' ' + proxies.toUtf8());
    auto *made = new QWebEngineProfile(qApp); // no storage name: off the record
    if (proxies.isEmpty())
        return made;
    if (wasSet)
        qputenv(FlagsVariable, flags);
    else
        qunsetenv(FlagsVariable);
    return made;
}

} // namespace WkeWebbrowserImpl

void WkePrepareEngine(TWkeWebViews AViews)
{
    QWebEngineUrlScheme scheme(QByteArrayLiteral("quillgrid"));
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(scheme);
    if (AViews != TWkeWebViews::Shown)
        return;
    if (WkeDrawsWithOpenGL())
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    else
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

bool WkeDrawsWithOpenGL()
{
    return qEnvironmentVariable("QT_XCB_GL_INTEGRATION") != u"none";
}

QWebEngineProfile &WkeProfile()
{
    static QWebEngineProfile *profile = [] {
        QWebEngineProfile *made = MakeProfile();
        made->setUrlRequestInterceptor(new TWkeRequestHook(made));
        made->installUrlSchemeHandler(QByteArrayLiteral("quillgrid"), new TWkeOrviSchemeHandler(made));
        auto seeded = std::make_shared<QStringList>(SeedCookies(*made->cookieStore()));
        QObject::connect(made->cookieStore(), &QWebEngineCookieStore::cookieAdded, made,
                         [seeded](const QNetworkCookie &ACookie) {
                             // The client's own cookies coming back are no change.
                             if (seeded->removeOne(CookieKeyOf(ACookie)))
                                 return;
                             if (TWkeWebbrowser *control = ControlOfCookie(ACookie))
                                 control->RaiseSetCookie(ACookie);
                         });
        QObject::connect(made, &QWebEngineProfile::downloadRequested, made, [](QWebEngineDownloadRequest *ADownload) {
            if (TWkeWebbrowser *control = ControlOf(ADownload->page()))
                control->TakeDownload(ADownload);
        });
        return made;
    }();
    return *profile;
}

class TWkeWebbrowser::TWkePage : public QWebEnginePage
{
public:
    TWkePage(TWkeWebbrowser &AControl) : QWebEnginePage(&WkeProfile(), &AControl), FControl(AControl)
    {
        connect(this, &QWebEnginePage::loadStarted, this, [this] { FProxyLogins.clear(); });
        connect(this, &QWebEnginePage::proxyAuthenticationRequired, this, &TWkePage::AnswerProxyLogin);
    }

protected:
    bool acceptNavigationRequest(const QUrl &AUrl, NavigationType AType, bool AIsMainFrame) override
    {
        // An address with user-info names one host and goes to another.
        if (!AUrl.userInfo().isEmpty()) {
            WriteLog(TOrviProtocol::UserInfoRefusal(AUrl.toString()), TLogLevel::Warn);
            return false;
        }
        const QString url = AUrl.toString();
        if (!AIsMainFrame) // sub-frames never leave the page for the client's own addresses
            return !TOrviProtocol::IsOrviUrlProtocol(url);
        // The engine carries the control's own HTML as a data address: that
        // is the control's load, not the page's navigation.
        if (std::exchange(FControl.FContentPending, false) && AUrl.scheme() == u"data")
            return true;
        return !FControl.DoBeforeNavigate(NavigationTypeOf(AType), url);
    }
    void javaScriptAlert(const QUrl &, const QString &AMsg) override
    {
        if (FControl.FScriptMessages == TWkeScriptMessages::Shown)
            ShowHintMsg(AMsg, JavaScriptCaption);
    }
    bool javaScriptConfirm(const QUrl &, const QString &AMsg) override
    {
        return FControl.FScriptMessages == TWkeScriptMessages::Shown && QueryOkCancelMsg(AMsg, JavaScriptCaption);
    }
    bool javaScriptPrompt(const QUrl &, const QString &AMsg, const QString &ADefault, QString *AResult) override
    {
        QString value = ADefault;
        if (!InputQueryMsg(JavaScriptCaption, AMsg, value))
            return false;
        *AResult = value;
        return true;
    }

private:
    // The settings' login, offered once per proxy and load: a refused one
    // ends with the proxy's answer instead of endless retries.
    void AnswerProxyLogin(const QUrl &, QAuthenticator *AAuthenticator, const QString &AProxyHost)
    {
        QString user;
        QString password;
        if (FProxyLogins.contains(AProxyHost) || !ProxyCredentials(AProxyHost, user, password))
            return;
        FProxyLogins << AProxyHost;
        AAuthenticator->setUser(user);
        AAuthenticator->setPassword(password);
    }

    TWkeWebbrowser &FControl;
    QStringList FProxyLogins;
};

TWkeWebbrowser::TWkeWebbrowser(QWidget *AOwner) : QWidget(AOwner)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FWebView = std::make_unique<QWebEngineView>();
    layout->addWidget(FWebView.get());
    Attach();
    LiveControls().push_back(this);
}

TWkeWebbrowser::~TWkeWebbrowser()
{
    std::erase(LiveControls(), this);
}

void TWkeWebbrowser::Attach()
{
    auto *page = new TWkePage(*this);
    FWebView->setPage(page);
    if (!FUserAgent.isEmpty())
        page->profile()->setHttpUserAgent(FUserAgent);
    connect(page, &QWebEnginePage::titleChanged, this, [this](const QString &ATitle) { DoTitleChanged(ATitle); });
    connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl &AUrl) {
        UpdateHistoryFlags();
        DoURLChanged(AUrl.toString());
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool) {
        UpdateHistoryFlags();
        DoDocumentComplete(LocationURL());
    });
    connect(page, &QWebEnginePage::windowCloseRequested, this, [this] { DoWindowClosing(); });
    connect(page, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest &ARequest) {
        const QString url = ARequest.requestedUrl().toString();
        TWkeWebbrowser *target = DoNewWindow(WKE_NAVIGATION_TYPE_OTHER, url);
        if (target == this)
            LoadURL(url);
        else if (target)
            ARequest.openIn(target->FWebView->page());
    });
}

void TWkeWebbrowser::UpdateHistoryFlags()
{
    FCanGoBack = FWebView->history()->canGoBack();
    FCanGoForward = FWebView->history()->canGoForward();
}

void TWkeWebbrowser::RaiseSetCookie(const QNetworkCookie &ACookie)
{
    QString domain = ACookie.domain();
    if (domain.startsWith(u'.'))
        domain.remove(0, 1);
    DoSetCookie(domain, ACookie.path().isEmpty() ? QStringLiteral("/") : ACookie.path(),
                QString::fromUtf8(ACookie.name()), QString::fromUtf8(ACookie.value()));
}

void TWkeWebbrowser::TakeDownload(QWebEngineDownloadRequest *ADownload)
{
    const QString url = ADownload->url().toString();
    QString saveFile;
    const QString suggested = ADownload->suggestedFileName();
    DoFileDownload(url, suggested.isEmpty() ? QString() : QStringLiteral("filename=\"%1\"").arg(suggested), saveFile);
    if (!saveFile.isEmpty())
        TakeOverDownload(ADownload, saveFile);
}

void TWkeWebbrowser::Navigate(const QString &AURL)
{
    FWebView->load(QUrl(AURL));
}

void TWkeWebbrowser::LoadURL(const QString &AURL)
{
    Navigate(AURL);
}

void TWkeWebbrowser::LoadHTML(const QString &AHTML, const QString &ABaseURL)
{
    LoadHTMLStream(AHTML.toUtf8(), ABaseURL);
}

void TWkeWebbrowser::LoadHTMLStream(const QByteArray &AHTMLStream, const QString &ABaseURL)
{
    // The engine takes at most 2 MB of ready content; a larger page is
    // fetched again from its address.
    constexpr qsizetype MaxContentSize = 2 * 1024 * 1024;
    if (AHTMLStream.size() > MaxContentSize) {
        Navigate(ABaseURL);
        return;
    }
    FContentPending = true;
    FWebView->setContent(AHTMLStream, QStringLiteral("text/html;charset=UTF-8"), QUrl(ABaseURL));
}

void TWkeWebbrowser::Refresh() { FWebView->reload(); }
void TWkeWebbrowser::Stop() { FWebView->stop(); }

bool TWkeWebbrowser::GoBack()
{
    const bool could = FCanGoBack;
    FWebView->back();
    return could;
}

bool TWkeWebbrowser::GoForward()
{
    const bool could = FCanGoForward;
    FWebView->forward();
    return could;
}

void TWkeWebbrowser::EditorSelectAll() { FWebView->triggerPageAction(QWebEnginePage::SelectAll); }
void TWkeWebbrowser::EditorCopy() { FWebView->triggerPageAction(QWebEnginePage::Copy); }
void TWkeWebbrowser::EditorCut() { FWebView->triggerPageAction(QWebEnginePage::Cut); }
void TWkeWebbrowser::EditorPaste() { FWebView->triggerPageAction(QWebEnginePage::Paste); }
void TWkeWebbrowser::EditorDelete() { FWebView->page()->runJavaScript(QStringLiteral("document.execCommand('delete')")); }

int TWkeWebbrowser::RunJS(const QString &AScript)
{
    FWebView->page()->runJavaScript(AScript, [this](const QVariant &AValue) {
        if (OnJSEvent)
            OnJSEvent(*this, AValue);
    });
    return 0;
}

int TWkeWebbrowser::RunJS(const QString &AScript, std::function<void(const QVariant &)> ACallBack)
{
    FWebView->page()->runJavaScript(AScript, [ACallBack = std::move(ACallBack)](const QVariant &AValue) {
        if (ACallBack)
            ACallBack(AValue);
    });
    return 0;
}

void TWkeWebbrowser::SetUserAgent(const QString &AValue)
{
    FUserAgent = AValue;
    FWebView->page()->profile()->setHttpUserAgent(AValue);
}

QString TWkeWebbrowser::LocationURL() const { return FWebView->url().toString(); }

void TWkeWebbrowser::DoTitleChanged(const QString &ATitle)
{
    if (OnTitleChanged)
        OnTitleChanged(*this, ATitle);
}

void TWkeWebbrowser::DoURLChanged(const QString &AURL)
{
    if (OnURLChanged)
        OnURLChanged(*this, AURL);
}

void TWkeWebbrowser::DoStatusTextChanged(const QString &AText)
{
    if (OnStatusTextChanged)
        OnStatusTextChanged(*this, AText);
}

bool TWkeWebbrowser::DoBeforeNavigate(wkeNavigationType ANavigationType, const QString &AURL)
{
    bool cancel = false;
    if (OnBeforeNavigate)
        OnBeforeNavigate(*this, ANavigationType, AURL, cancel);
    return cancel;
}

TWkeWebbrowser *TWkeWebbrowser::DoNewWindow(wkeNavigationType ANavigationType, const QString &AURL)
{
    TWkeWebbrowser *window = nullptr;
    if (OnNewWindow)
        OnNewWindow(*this, ANavigationType, AURL, window);
    return window;
}

void TWkeWebbrowser::DoDocumentComplete(const QString &AURL)
{
    if (OnDocumentComplete)
        OnDocumentComplete(*this, AURL);
}

void TWkeWebbrowser::DoDownloadComplete(const QString &AURL)
{
    if (OnDownloadComplete)
        OnDownloadComplete(*this, AURL);
}

void TWkeWebbrowser::DoSetCookie(const QString &ADomain, const QString &APath, const QString &ACookie,
                                 const QString &AValue)
{
    if (OnSetCookie)
        OnSetCookie(*this, ADomain, APath, ACookie, AValue);
}

bool TWkeWebbrowser::DoWindowClosing()
{
    bool cancel = true;
    if (OnWindowClosing)
        OnWindowClosing(*this, cancel);
    return cancel;
}

void TWkeWebbrowser::DoFileDownload(const QString &AURL, const QString &AContentDisposition, QString &ASaveFile)
{
    if (OnFileDownload)
        OnFileDownload(*this, AURL, WkeDownloadFileName(AURL, AContentDisposition), ASaveFile);
}
