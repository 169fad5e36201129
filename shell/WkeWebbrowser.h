#pragma once
// The web control of the second kernel: one Qt WebEngine view in a widget,
// with the engine's notifications raised as the control's events. The
// control owns its view and page; every page shares the page process's
// off-the-record profile (WkeProfile), so cookies and the request hook are
// the process's, not the control's. Main thread only.

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QNetworkCookie;
class QVariant;
class QWebEngineDownloadRequest;
class QWebEngineProfile;
class QWebEngineView;

enum wkeNavigationType {
    WKE_NAVIGATION_TYPE_LINKCLICK,
    WKE_NAVIGATION_TYPE_FORMSUBMITTE,
    WKE_NAVIGATION_TYPE_BACKFORWARD,
    WKE_NAVIGATION_TYPE_RELOAD,
    WKE_NAVIGATION_TYPE_FORMRESUBMITT,
    WKE_NAVIGATION_TYPE_OTHER
};

// Shown: a page's alert and confirm boxes appear as message layers captioned
// "JavaScript". Answered: the control answers them itself (confirm as
// cancelled) and shows nothing, as the first kernel's control does.
enum class TWkeScriptMessages { Shown, Answered };

class TWkeWebbrowser;

using TTitleChangedEvent = std::function<void(TWkeWebbrowser &Sender, const QString &ATitle)>;
using TURLChangedEvent = std::function<void(TWkeWebbrowser &Sender, const QString &AURL)>;
using TBeforeNavigationEvent =
    std::function<void(TWkeWebbrowser &Sender, wkeNavigationType ANavigationType, const QString &AURL, bool &ACancel)>;
// ANewWindow: the control that shows the new window; none opens nothing.
using TNewWindowEvent = std::function<void(TWkeWebbrowser &Sender, wkeNavigationType ANavigationType,
                                           const QString &AURL, TWkeWebbrowser *&ANewWindow)>;
using TWindowClosingEvent = std::function<void(TWkeWebbrowser &Sender, bool &ACancel)>;
using TFileDownloadEvent =
    std::function<void(TWkeWebbrowser &Sender, const QString &AURL, const QString &AFileName, QString &ASaveFile)>;
using TSetCookieEvent = std::function<void(TWkeWebbrowser &Sender, const QString &ADomain, const QString &APath,
                                           const QString &ACookie, const QString &AValue)>;
// The script's result as the engine converts it (numbers, texts, Booleans,
// lists and objects; undefined is an invalid variant).
using TJSEvent = std::function<void(TWkeWebbrowser &Sender, const QVariant &AJSValue)>;

// One cookie line of a Set-Cookie value: "name=value; Path=..; Domain=..".
struct TWkeCookieLine
{
    QString Name;
    QString Value;
    QString Domain;
    QString Path;
};

// Parses one cookie line; false for an empty line. An empty path becomes
// "/", an empty domain ADefaultDomain; a value of exactly two double quotes
// is empty.
bool WkeParseCookieLine(const QString &ALine, const QString &ADefaultDomain, TWkeCookieLine &ACookie);

// The name a download is saved under: the content disposition's "filename",
// else the address's "filename" parameter (its own "filename" or "name" when
// it holds "="), else the address's last path segment; decoded and without
// the characters / \ * : ? " > < |.
QString WkeDownloadFileName(const QString &AURL, const QString &AContentDisposition);

// Whether a process shows web views: the page and service processes do.
enum class TWkeWebViews { Shown, None };

// Before the application object: the client's scheme "quillgrid" for the
// engine (path syntax, no flags) and, where web views are shown, the shared
// GL contexts they need, or Qt Quick's software renderer where OpenGL is
// turned off (WkeDrawsWithOpenGL).
void WkePrepareEngine(TWkeWebViews AViews = TWkeWebViews::Shown);

// Whether web views draw with OpenGL: unless the platform's OpenGL is turned
// off (QT_XCB_GL_INTEGRATION=none), as make run does, so that no process
// loads an OpenGL driver.
bool WkeDrawsWithOpenGL();

// The page process's web profile: off the record, made with the first web
// control of the process, with the settings' proxies (WkeProxyServerSwitch)
// and the client's cookies; the token cookies are HttpOnly there. Cookies
// the pages' answers and scripts set reach the oldest live control as
// OnSetCookie, as the engine accepts them (never those copied in).
QWebEngineProfile &WkeProfile();

// Chromium's proxy switch for the settings' HTTP and HTTPS proxies
// ("--proxy-server=http=h:p;https=socks5://h:p"); empty when neither is set.
QString WkeProxyServerSwitch();

class TWkeWebbrowser : public QWidget
{
public:
    explicit TWkeWebbrowser(QWidget *AOwner);
    ~TWkeWebbrowser() override;

    void Navigate(const QString &AURL);
    void LoadURL(const QString &AURL);
    void LoadHTML(const QString &AHTML, const QString &ABaseURL);
    // The HTML as ready UTF-8 bytes.
    void LoadHTMLStream(const QByteArray &AHTMLStream, const QString &ABaseURL);
    void Refresh();
    void Stop();
    void Wake() {}
    bool CanGoBack() const { return FCanGoBack; }
    bool CanGoForward() const { return FCanGoForward; }
    // Answer the flag as it was before the step.
    bool GoBack();
    bool GoForward();
    void EditorSelectAll();
    void EditorCopy();
    void EditorCut();
    void EditorPaste();
    void EditorDelete();
    // Runs the script in the main frame; the result arrives later, as
    // OnJSEvent or, when given, to ACallBack. Returns 0 at once.
    int RunJS(const QString &AScript);
    int RunJS(const QString &AScript, std::function<void(const QVariant &)> ACallBack);

    QString UserAgent() const { return FUserAgent; }
    void SetUserAgent(const QString &AValue);
    QString LocationURL() const;
    void SetScriptMessages(TWkeScriptMessages AValue) { FScriptMessages = AValue; }
    QWebEngineView &View() const { return *FWebView; }

    TTitleChangedEvent OnTitleChanged;
    TURLChangedEvent OnURLChanged;
    TBeforeNavigationEvent OnBeforeNavigate;
    TNewWindowEvent OnNewWindow;
    TURLChangedEvent OnDownloadComplete;
    TURLChangedEvent OnDocumentComplete;
    TWindowClosingEvent OnWindowClosing;
    TFileDownloadEvent OnFileDownload;
    TURLChangedEvent OnStatusTextChanged;
    TSetCookieEvent OnSetCookie;
    TJSEvent OnJSEvent;

protected:
    virtual void DoTitleChanged(const QString &ATitle);
    virtual void DoURLChanged(const QString &AURL);
    virtual void DoStatusTextChanged(const QString &AText);
    virtual bool DoBeforeNavigate(wkeNavigationType ANavigationType, const QString &AURL);
    virtual TWkeWebbrowser *DoNewWindow(wkeNavigationType ANavigationType, const QString &AURL);
    virtual void DoDocumentComplete(const QString &AURL);
    virtual void DoDownloadComplete(const QString &AURL);
    virtual void DoSetCookie(const QString &ADomain, const QString &APath, const QString &ACookie,
                             const QString &AValue);
    virtual bool DoWindowClosing();
    // AContentDisposition names the file the way a Content-Disposition
    // header does; the handler is given the name WkeDownloadFileName makes.
    virtual void DoFileDownload(const QString &AURL, const QString &AContentDisposition, QString &ASaveFile);

private:
    class TWkePage;
    friend class TWkePage;

    friend QWebEngineProfile &WkeProfile();

    void Attach();
    void RaiseSetCookie(const QNetworkCookie &ACookie);
    // Saves the download where the OnFileDownload handler says; without a
    // save file the download is dropped.
    void TakeDownload(QWebEngineDownloadRequest *ADownload);
    void UpdateHistoryFlags();

    std::unique_ptr<QWebEngineView> FWebView;
    QString FUserAgent;
    bool FCanGoBack = false;
    bool FCanGoForward = false;
    TWkeScriptMessages FScriptMessages = TWkeScriptMessages::Shown;
    // LoadHTMLStream's content is on its way: its navigation is let through.
    bool FContentPending = false;
};
