/*
 * Drives a real web view against the local platform server and checks which pages find
 * window.external.ovLogin and what a login hands back to page script. The fixture points the home
 * address at the server's /app/, and Load returns once the document is complete. Tests then poll
 * the page by script, because results come back asynchronously, and compare what the page saw with
 * the requests the server logged. The last test needs neither server nor page and checks the time
 * limit alone.
 */
#include "OrviWBExternal.h"

#include "../../net/tests/LoginFixture.h"
#include "OrviHtmlFormEx.h"
#include "WebScriptDriver.h"
#include "WkeWebbrowser.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

namespace OrviWBExternalTest {

using webtest::RunScript;
using webtest::WaitForScript;

// The first kernel's view outside a page window, on pages of the configured
// local platform server, whose app login the main window carries out.
class OrviWBExternal : public logintest::LoginTest
{
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        GetAppInfoWriter()->SetHomeURL(Url("/app/"));
    }

    // Wraps the view's own handler for the length of one navigation. The handler goes in before
    // Navigate so that a quick completion is not missed, and the former one runs first, so its
    // work is done when the wait ends. A time-out is only an EXPECT, which lets the restore below
    // still run.
    void Load(const QString &AUrl)
    {
        bool loaded = false;
        TWkeWebbrowser &web = FView.Webbrowser();
        const TURLChangedEvent former = web.OnDocumentComplete;
        web.OnDocumentComplete = [&](TWkeWebbrowser &ASender, const QString &AURL) {
            former(ASender, AURL);
            loaded = true;
        };
        web.Navigate(AUrl);
        EXPECT_TRUE(quilltest::WaitFor([&] { return loaded; }));
        // The lambda refers to locals of this function, so it must not stay installed after the
        // return.
        web.OnDocumentComplete = former;
    }
    // The login form posts to the app's login address.
    int LoginPosts() const { return int(Paths().filter(QRegularExpression("^POST .*/login$")).size()); }

    TOrviHtmlFormEx FView{nullptr};
};

TEST_F(OrviWBExternal, a_login_calls_back_with_the_result_and_a_bad_callback_runs_nothing)
{
    Server().Get("/_test/applogin?token=T1");
    TWkeWebbrowser &web = FView.Webbrowser();
    Load(Url("/app/page.html"));
    ASSERT_TRUE(WaitForScript(web, "typeof window.external.ovLogin === 'function'"));
    // Written as a JSON array, the address and login data form a valid JavaScript literal with
    // their quotes escaped; the script reads them back as a[0] and a[1].
    const QString args = QString::fromUtf8(
        QJsonDocument(QJsonArray{App()->GetLoginURL(), LoginData("u1", "p1")}).toJson(QJsonDocument::Compact));

    // Pasted unchecked into a call, the name 'a);x(' would close that call and run window.x, which
    // counts in hit. The second call uses a dotted name, which must work.
    RunScript(web, "var a = " + args + "; window.results = []; window.hit = 0;"
                   "window.x = function () { ++hit; };"
                   "window.page = { done: function (r) { results.push(r.code + ':' + r.token); } };"
                   "window.external.ovLogin(a[0], a[1], 'p1', 'a);x(', 10000);"
                   "window.external.ovLogin(a[0], a[1], 'p1', 'page.done', 10000); 1");

    ASSERT_TRUE(WaitForScript(web, "results.length > 0"));
    // One entry with code 200 and the token set above, and hit still 0.
    EXPECT_EQ(RunScript(web, "results.join(',') + '|' + hit").toString(), "200:T1|0");
    // Two calls but one post: the call with the bad name must not reach the server.
    EXPECT_EQ(LoginPosts(), 1);
}

TEST_F(OrviWBExternal, only_the_main_frame_of_a_configured_servers_page_gets_the_bridge)
{
    TWkeWebbrowser &web = FView.Webbrowser();
    const quilltest::TPlatformServer other;
    // The frame comes from another origin, so the outer page cannot look into it; it reports
    // itself by postMessage as "transport present:type of ovLogin".
    const QString inner = "<script>parent.postMessage((typeof qt !== 'undefined' && !!qt.webChannelTransport) + ':'"
                          " + typeof window.external.ovLogin, '*')</script>";
    const QString frame = other.Url("/_test/chain/abs/0/f?body=") + QUrl::toPercentEncoding(inner);
    // The frame's address already holds an encoded body and is encoded again as part of the outer
    // body, so each server undoes one layer.
    const QString outer = "<script>window.got = ''; addEventListener('message', function (e) { got = e.data; });"
                          "</script><iframe src='" + frame + "'></iframe>";

    Load(Url("/_test/chain/abs/0/o?body=") + QUrl::toPercentEncoding(outer));

    // Waits for both sides: got starts empty, so any text means that the frame has reported.
    ASSERT_TRUE(WaitForScript(web, "typeof window.external.ovLogin === 'function' && got !== ''"));
    EXPECT_EQ(RunScript(web, "got").toString(), "false:undefined");

    // A second server that the client does not know gets none.
    Load(other.Url("/app/page.html"));

    EXPECT_EQ(RunScript(web, "typeof window.external.ovLogin").toString(), "undefined");
}

TEST(OrviWBExternalRegistration, a_time_out_of_0_or_less_hands_no_limit_on)
{
    TWkeWebbrowser web(nullptr);
    TOrviWBExternal external(web);

    // The return value is the limit handed on: 0 and -5 both become -1, while 700 stays 700.
    EXPECT_EQ(external.RegisterLoginCallback(0, "cb"), -1);
    EXPECT_EQ(external.RegisterLoginCallback(-5, "cb"), -1);
    EXPECT_EQ(external.RegisterLoginCallback(700, "cb"), 700);
}

} // namespace OrviWBExternalTest
