/*
 * Checks the web control at two levels: pure helpers run over tables of inputs, and live controls
 * that load HTML from a string or from local servers. A live test puts handlers on the control,
 * starts a load or script, and waits until a handler has written into a captured variable before
 * it compares. The application settings are shared by all tests here, so those that change the
 * proxies or the home address set them again at their end.
 */
#include "WkeWebbrowser.h"

#include "FreshWebProfile.h"
#include "OrviAppInfoFiler.h"
#include "OrviCookies.h"
#include "OrviMessageLayer.h"
#include "PlatformServer.h"
#include "QuillTest.h"
#include "ShellFormDriver.h"
#include "WebScriptDriver.h"

#include <QtCore/QVariant>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

TEST(WkeWebbrowser, cookie_lines_take_name_value_domain_and_path)
{
    struct TCase
    {
        QString Line;
        TWkeCookieLine Expected;
    };
    // The host argument and "/" fill in for a missing or empty domain and path. In the third line
    // the first "=" splits name from value, so " b = x=y " gives "b" and " x=y": the name is
    // trimmed on both sides, the value only at its end. Attribute names match in either case, and
    // unknown ones such as HttpOnly are passed over.
    const TCase cases[] = {
        {"a=1", {"a", "1", "h.example", "/"}},
        {"a=\"\"; path=; Domain=", {"a", "", "h.example", "/"}},
        {" b = x=y ; PATH=/p; domain=.other", {"b", " x=y", ".other", "/p"}},
        {"flag; HttpOnly", {"flag", "", "h.example", "/"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Line.toStdString());
        TWkeCookieLine cookie;

        ASSERT_TRUE(WkeParseCookieLine(c.Line, "h.example", cookie));

        EXPECT_EQ(cookie.Name, c.Expected.Name);
        EXPECT_EQ(cookie.Value, c.Expected.Value);
        EXPECT_EQ(cookie.Domain, c.Expected.Domain);
        EXPECT_EQ(cookie.Path, c.Expected.Path);
    }
    TWkeCookieLine none;
    // A line of blanks has no cookie to give, which the parser reports by its result.
    EXPECT_FALSE(WkeParseCookieLine("  ", "h", none));
}

TEST(WkeWebbrowser, download_names_come_from_the_disposition_then_the_address)
{
    struct TCase
    {
        QString Url;
        QString Disposition;
        QString Name;
    };
    // Characters such as ":", "?", "|" and "*" are dropped, not replaced: "a:b?.txt" becomes
    // "ab.txt". Without a disposition the query's filename is percent-decoded as UTF-8. The third
    // one decodes to "x=y&name=n.doc", and the name inside it wins, giving "n.doc". With no such
    // parameter the last segment of the path is the name.
    const TCase cases[] = {
        {"http://h/get", "attachment; filename=\"a:b?.txt\"", "ab.txt"},
        {"http://h/get?filename=%E6%8A%A5%E8%A1%A8.xls", "", "报表.xls"},
        {"http://h/get?filename=x%3Dy%26name%3Dn.doc", "", "n.doc"},
        {"http://h/files/report.pdf", "", "report.pdf"},
        {"http://h/get", "attachment; filename=c|d*.csv", "cd.csv"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Url.toStdString());

        EXPECT_EQ(WkeDownloadFileName(c.Url, c.Disposition), c.Name);
    }
}

namespace WkeWebbrowserTest {

// The settings' proxy list holds exactly the given entries (kind, host:port).
void SetProxies(std::int32_t AType, const std::vector<std::pair<std::int32_t, QString>> &AEntries)
{
    const TspRef<IOrviAPPInfoWriter> settings = GetAppInfoWriter();
    settings->SetProxyType(AType);
    // The settings outlive a test, so each kind is first emptied with port 0 and no host;
    // otherwise an entry of an earlier case would show up in the next one.
    for (const std::int32_t kind : {pkHTTP, pkHTTPS, pkSOCKS, pkSOCKS5})
        settings->SetProxy(kind, 0, QString(), QString(), QString());
    // "h:8080" splits at the colon into host "h" and port 8080; login and password stay empty.
    for (const auto &[kind, address] : AEntries)
        settings->SetProxy(kind, address.section(u':', 1).toInt(), address.section(u':', 0, 0), QString(), QString());
}

// A page of the platform server: HTML text as the body of its status route.
QString HtmlAt(const quilltest::TPlatformServer &AServer, const QString &AHTML)
{
    // The encoding keeps "&", "#" and quotes of the HTML from ending the body parameter or the
    // address. Its output is pure ASCII, so fromLatin1 loses nothing.
    return AServer.Url("/_test/status?type=text/html&body=" + QString::fromLatin1(QUrl::toPercentEncoding(AHTML)));
}

TEST(WkeWebbrowser, chromium_gets_the_http_and_https_proxies_of_the_settings)
{
    struct TCase
    {
        std::int32_t Type;
        std::vector<std::pair<std::int32_t, QString>> Entries;
        QString Switch;
    };
    // Entries count only in list mode. An HTTP entry alone leaves https out of the switch, while a
    // SOCKS entry serves both schemes, with its version in the proxy's address.
    const TCase cases[] = {
        {pmNone, {{pkHTTP, "h:8080"}}, ""},
        {pmList, {}, ""},
        {pmList, {{pkHTTP, "h:8080"}}, "--proxy-server=http=h:8080"},
        {pmList, {{pkHTTP, "h:8080"}, {pkHTTPS, "s:3128"}}, "--proxy-server=http=h:8080;https=s:3128"},
        {pmList, {{pkSOCKS5, "s5:1080"}}, "--proxy-server=http=socks5://s5:1080;https=socks5://s5:1080"},
        {pmList, {{pkSOCKS, "s4:1080"}}, "--proxy-server=http=socks4://s4:1080;https=socks4://s4:1080"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Switch.toStdString());
        SetProxies(c.Type, c.Entries);

        EXPECT_EQ(WkeProxyServerSwitch(), c.Switch);
    }
    SetProxies(pmSystem, {});
}

// The proxy's only way to the server: a host name no resolver knows, which
// the proxy sends to 127.0.0.1; the proxy demands the settings' login.
TEST(WkeWebbrowserProfile, pages_go_through_the_proxy_of_the_settings_with_its_login)
{
    if (!quilltest::RunsWithFreshWebProfile())
        return;
    quilltest::TPlatformServer server;
    quilltest::TLocalServer proxy("http_proxy.py", {"--user", "u", "--password", "p w"});
    SetProxies(pmList, {});
    // Set directly, because SetProxies has no way to pass a login; the call before it has chosen
    // list mode and emptied the other kinds.
    GetAppInfoWriter()->SetProxy(pkHTTP, proxy.Port(), "127.0.0.1", "u", "p w");
    TWkeWebbrowser browser(nullptr);
    QString title;
    browser.OnTitleChanged = [&](TWkeWebbrowser &, const QString &ATitle) { title = ATitle; };

    browser.Navigate(HtmlAt(server, "<title>proxied</title>").replace("127.0.0.1", "proxied.quill.test"));

    EXPECT_TRUE(quilltest::WaitFor([&] { return title == "proxied"; }, std::chrono::seconds(30)));
    SetProxies(pmSystem, {});
}

// Each test gets a control of its own. Load and LoadUrl both take over OnDocumentComplete, so a
// test that needs that handler itself can't combine it with them.
class WkeWebbrowserPage : public ::testing::Test
{
protected:
    void Load(const QString &AHTML)
    {
        // Cleared before the load starts, or a second load in the same test would count as
        // finished at once.
        FLoaded = false;
        FBrowser.OnDocumentComplete = [this](TWkeWebbrowser &, const QString &) { FLoaded = true; };
        // The HTML comes from the string, so nothing needs to listen at this address; it is what
        // LocationURL reports and what gives the page's cookies their domain.
        FBrowser.LoadHTML(AHTML, "http://127.0.0.1:9/page.html");
        ASSERT_TRUE(quilltest::WaitFor([this] { return FLoaded; }));
    }
    // For pages that must really be requested from a server; the wait works as in Load.
    void LoadUrl(const QString &AUrl)
    {
        FLoaded = false;
        FBrowser.OnDocumentComplete = [this](TWkeWebbrowser &, const QString &) { FLoaded = true; };
        FBrowser.Navigate(AUrl);
        ASSERT_TRUE(quilltest::WaitFor([this] { return FLoaded; }));
    }
    QVariant Run(const QString &AScript) { return webtest::RunScript(FBrowser, AScript); }

    TWkeWebbrowser FBrowser{nullptr};
    bool FLoaded = false;
};

TEST_F(WkeWebbrowserPage, html_raises_title_and_document_complete_and_scripts_answer)
{
    QString title;
    // Set before Load, since the title is compared without a further wait: it has to arrive by the
    // time the document is complete.
    FBrowser.OnTitleChanged = [&](TWkeWebbrowser &, const QString &ATitle) { title = ATitle; };

    Load("<html><head><title>栖格</title></head><body>x</body></html>");

    EXPECT_EQ(title, "栖格");
    EXPECT_EQ(FBrowser.LocationURL(), "http://127.0.0.1:9/page.html");
    EXPECT_EQ(Run("1 + 2").toInt(), 3);
}

TEST_F(WkeWebbrowserPage, a_cancelled_navigation_keeps_the_page_and_a_refused_new_window_opens_nothing)
{
    Load("<html><body>x</body></html>");
    QStringList asked;
    // Installed after Load, so the page under test itself is neither recorded nor cancelled.
    FBrowser.OnBeforeNavigate = [&](TWkeWebbrowser &, wkeNavigationType, const QString &AURL, bool &ACancel) {
        asked << AURL;
        ACancel = true;
    };
    QString newWindowUrl;
    // The handler leaves the browser reference untouched, which is how it refuses the window.
    FBrowser.OnNewWindow = [&](TWkeWebbrowser &, wkeNavigationType, const QString &AURL, TWkeWebbrowser *&) {
        newWindowUrl = AURL;
    };

    Run("location.href = 'quillgrid://home#bm'");
    ASSERT_TRUE(quilltest::WaitFor([&] { return !asked.isEmpty(); }));
    Run("window.open('http://127.0.0.1:9/new')");
    ASSERT_TRUE(quilltest::WaitFor([&] { return !newWindowUrl.isEmpty(); }));

    EXPECT_EQ(asked.first(), "quillgrid://home#bm");
    EXPECT_EQ(newWindowUrl, "http://127.0.0.1:9/new");
    EXPECT_EQ(FBrowser.LocationURL(), "http://127.0.0.1:9/page.html");
}

TEST_F(WkeWebbrowserPage, alerts_are_message_layers_captioned_javascript)
{
    Load("<html><body>x</body></html>");
    QString caption;
    QStringList texts;
    // Registered before the script runs: alert holds the script until the form closes, and Run
    // waits for that script's answer. The texts are read before the close.
    WhenShown<TMessageForm>([&](TMessageForm &AForm) {
        caption = AForm.windowTitle();
        for (const QLabel *label : AForm.findChildren<QLabel *>())
            texts << label->text();
        AForm.close();
    });

    Run("alert('x'); 1");

    EXPECT_EQ(caption, "JavaScript");
    EXPECT_TRUE(texts.contains("x"));
}

TEST_F(WkeWebbrowserPage, cookies_set_by_the_page_reach_the_control)
{
    Load("<html><body>x</body></html>");
    QStringList cookies;
    FBrowser.OnSetCookie = [&](TWkeWebbrowser &, const QString &ADomain, const QString &APath, const QString &AName,
                               const QString &AValue) { cookies << ADomain + "|" + APath + "|" + AName + "=" + AValue; };

    Run("document.cookie = 'b=2; path=/'");

    // The cookie's notice may come later than the script's answer, so it needs a wait of its own.
    ASSERT_TRUE(quilltest::WaitFor([&] { return !cookies.isEmpty(); }));
    EXPECT_EQ(cookies, QStringList{"127.0.0.1|/|b=2"});
}

// Two web views of two sites in one process: each one's cookie handler hears
// only its own page's cookies, whichever control is older.
TEST(WkeWebbrowserCookies, each_control_hears_only_the_cookies_of_its_own_pages_site)
{
    const quilltest::TPlatformServer first;
    // Cookies are kept apart by host, not by port, so the second site needs another loopback
    // address.
    const quilltest::TPlatformServer second(quilltest::TServerData::Fixtures, "127.0.0.2");
    TWkeWebbrowser older(nullptr);
    TWkeWebbrowser newer(nullptr);
    QStringList heardByOlder;
    QStringList heardByNewer;
    const auto recorder = [](QStringList &AHeard) {
        // The capture refers to the caller's list, not to the parameter, so it stays valid after
        // recorder has returned.
        return [&AHeard](TWkeWebbrowser &, const QString &ADomain, const QString &, const QString &AName,
                         const QString &AValue) { AHeard << ADomain + "|" + AName + "=" + AValue; };
    };
    older.OnSetCookie = recorder(heardByOlder);
    newer.OnSetCookie = recorder(heardByNewer);

    older.Navigate(HtmlAt(first, "<script>document.cookie = 'mine=1; path=/'</script>"));
    newer.Navigate(HtmlAt(second, "<script>document.cookie = 'theirs=2; path=/'</script>"));

    ASSERT_TRUE(quilltest::WaitFor([&] { return !heardByOlder.isEmpty() && !heardByNewer.isEmpty(); }))
        << heardByOlder.join(' ').toStdString() << " / " << heardByNewer.join(' ').toStdString();
    // Comparing the whole list also fails on a cookie heard from the other control's page.
    EXPECT_EQ(heardByOlder, QStringList{"127.0.0.1|mine=1"});
    EXPECT_EQ(heardByNewer, QStringList{"127.0.0.2|theirs=2"});
}

// The configured server's page, its image and its fetch get the token; its
// fetch to a second server, and what that server's frame asks of the first,
// do not.
TEST_F(WkeWebbrowserPage, the_token_goes_only_to_the_configured_server_for_its_own_pages)
{
    quilltest::TPlatformServer configured;
    quilltest::TPlatformServer other;
    GetAppInfoWriter()->SetHomeURL(configured.Url("/"));
    TOrviCookies::SetCookie("127.0.0.1", "", "orviToken", "tk");
    // Built first because its address goes into the page's HTML. Percent-encoding has turned its
    // quotes into %27, so they can't close the src attribute around it.
    const QString frame = HtmlAt(other, "<img src='" + configured.Url("/_test/status?n=frame-img") + "'>");
    const QString page = HtmlAt(configured, "<img src='/_test/status?n=img'><iframe src='" + frame + "'></iframe>"
                                            "<script>fetch('/_test/status?n=fetch');"
                                            "fetch('" + other.Url("/_test/status?n=other-fetch") + "', {mode: 'no-cors'});"
                                            "</script>");
    // The token header of each request by its "n" parameter, else its path.
    const auto tokens = [](const quilltest::TPlatformServer &AServer) {
        QMap<QString, QString> seen;
        for (const plat::JsonPtr &request : AServer.Requests()) {
            const QString path = request->GetString("path");
            // "/_test/status?n=img" is filed under "img". The pages themselves carry "?n=" only in
            // encoded form, so they fall under "/_test/status". A later request with the same key
            // replaces the earlier one.
            seen[path.contains("?n=") ? path.section("?n=", 1) : path.section(u'?', 0, 0)] =
                quilltest::TPlatformServer::HeaderOf(request, "token");
        }
        return seen;
    };
    // Asks only for the listed keys, so additional requests by the engine do no harm.
    const auto holds = [](const QMap<QString, QString> &ASeen, const QStringList &AKeys) {
        return std::all_of(AKeys.begin(), AKeys.end(), [&](const QString &AKey) { return ASeen.contains(AKey); });
    };

    LoadUrl(page);

    // A complete document doesn't mean its fetches have reached the servers, hence the second
    // wait.
    ASSERT_TRUE(quilltest::WaitFor([&] {
        return holds(tokens(configured), {"/_test/status", "img", "fetch", "frame-img"})
               && holds(tokens(other), {"/_test/status", "other-fetch"});
    })) << tokens(configured).keys().join(' ').toStdString() << " / " << tokens(other).keys().join(' ').toStdString();
    const QMap<QString, QString> first = tokens(configured);
    EXPECT_EQ(first.value("/_test/status"), "tk");
    EXPECT_EQ(first.value("img"), "tk");
    EXPECT_EQ(first.value("fetch"), "tk");
    // value() also gives an empty string for a missing key; the wait above has made sure the
    // request came, so empty here means it came without a token.
    EXPECT_EQ(first.value("frame-img"), "");
    const QMap<QString, QString> second = tokens(other);
    EXPECT_EQ(second.value("/_test/status"), "");
    EXPECT_EQ(second.value("other-fetch"), "");
    GetAppInfoWriter()->SetHomeURL(QString());
}

} // namespace WkeWebbrowserTest
