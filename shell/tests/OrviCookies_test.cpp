/*
 * Sets cookies through TOrviCookies and the process's cookie store and follows them to where they
 * arrive: the own store, the platform's TCookieStore, the monitors, and the window whose handle a
 * TOrviCookies was given. The static calls work on stores shared by the whole process, while an
 * object adds a domain, path and address of its own. As those stores outlive a test, the fixture
 * clears them before each one.
 */
#include "OrviCookies.h"

#include "OrviCookieHook.h"
#include "OrviCookieStore.h"
#include "OrviCopyData.h"
#include "ProxyWindow.h"
#include "QuillTest.h"
#include "spCookieService.h"
#include "spInterfacedObject.h"

#include <CookieStore.h>

#include <gtest/gtest.h>

#include <QtCore/QFile>

namespace {

// Notes what it hears as the address, a blank and name=value. Monitors are registered for the
// whole process, so it must be able to leave by itself: a true answer ends its registration, and
// that last cookie is not noted.
class TCookieMonitor : public TspInterfacedObject, public IOrviCookieNotify
{
public:
    // Leaves the hook at the first cookie after the test.
    bool OnCookieSet(const QString &AUrl, const QString &ACookies) override
    {
        if (!Done)
            Heard << AUrl + " " + ACookies;
        return Done;
    }

    QStringList Heard;
    bool Done = false;
};

// A proxy towards a recording window that stands in for the main window;
// the own store and the user's system store start empty.
class OrviCookiesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallOrviCookies();
        TOrviCookies::LoadCookies("[]");
        QFile::remove(plat::TCookieStore::FileName());
    }

    // The 1213 and 1214 lists the main window got, as "code a|b|c".
    QStringList Posted() const
    {
        QStringList posted;
        for (const TProxyMessage &message : Main.Received())
            posted << QString::number(message.Kind) + " " + DecodeCopyDataLines(message.Text()).join(u'|');
        return posted;
    }

    // Declared before Cookies, whose initializer needs the handle of this window.
    TProxyWindow Main;
    TOrviCookies Cookies{Main.Handle(), nullptr};
};

} // namespace

TEST_F(OrviCookiesTest, domains_paths_and_addresses_take_their_normal_forms)
{
    struct TCase
    {
        QString Domain, Path, CookieUrl;
    } cases[] = {
        {".x.com", "a", "http://www.x.com/a/"},
        {"localhost:8080", "", "http://127.0.0.1"},
        {"LocalHost", "/p/q", "http://127.0.0.1/p/q/"},
        {"h", "/", "http://h/"},
        {"", "/a/", ""},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Domain.toStdString() + " " + test.Path.toStdString());
        EXPECT_EQ(TOrviCookies::GetCookieUrl(test.Domain, test.Path), test.CookieUrl);
    }
    // Unlike GetCookieUrl, a look-up address keeps its port.
    EXPECT_EQ(TOrviCookies::GetLookupUrl("HTTP://LOCALHOST:81/p"), "http://127.0.0.1:81/p/");
    EXPECT_EQ(TOrviCookies::GetLookupUrl("http://h/a/"), "http://h/a/");

    QString domain, path;
    TOrviCookies::GetDomainPath("http://localhost:81/", domain, path);
    // The root path is given as empty text, not as a slash.
    EXPECT_EQ(domain + "|" + path, "127.0.0.1|");
    TOrviCookies::GetDomainPath("http://www.x.com/a/", domain, path);
    EXPECT_EQ(domain + "|" + path, "www.x.com|/a/");

    Cookies.SetUrl("http://h/a/x");
    // The port goes and "/" becomes an empty path. The address set before still lies under h, so
    // Url() keeps it.
    Cookies.InitCookies("h:80", "/");
    EXPECT_EQ(Cookies.Domain(), "h");
    EXPECT_TRUE(Cookies.Path().isEmpty());
    EXPECT_EQ(Cookies.Url(), "http://h/a/x");
    // The address set before is not below /b/, so Url() now answers one built from the domain and
    // path.
    Cookies.InitCookies("h", "/b/");
    EXPECT_FALSE(Cookies.CanHas("http://h/a/x"));
    EXPECT_TRUE(Cookies.CanHas("http://H:80/b/c"));
    EXPECT_EQ(Cookies.Url(), "http://h/b/");
}

TEST_F(OrviCookiesTest, a_changed_value_is_stored_and_posted_and_only_token_cookies_reach_the_monitors)
{
    const auto monitor = spNew<TCookieMonitor>();
    TOrviCookies::AddMonitor(monitor);

    Cookies.SetValue("127.0.0.1", "/app/", "orviToken", "v");
    // The same value again is no change and posts nothing, just as the empty domain further down.
    Cookies.SetValue("127.0.0.1", "/app/", "orviToken", "v");
    Cookies.SetValue("127.0.0.1", "/app/", "a", "1 2");
    Cookies.SetValue("", "/app/", "b", "1");
    Cookies.InitCookies("localhost", "/app/");
    Cookies.SetCookieValue("a", "3");
    monitor->Done = true;

    // The blank in "1 2" travels as a plus sign.
    EXPECT_EQ(Posted(), QStringList({"1213 127.0.0.1|/app/|orviToken|v", "1213 127.0.0.1|/app/|a|1+2",
                                     "1213 127.0.0.1|/app/|a|3"}));
    EXPECT_EQ(monitor->Heard, QStringList({"http://127.0.0.1/app/ orviToken=v"}));
    // The cookie set for /app/ is found from an address below it, and localhost is looked up as
    // 127.0.0.1.
    EXPECT_EQ(TOrviCookies::GetCookie("http://localhost/app/x", "orviToken"), "v");
    EXPECT_EQ(TOrviCookies::GetCookie("127.0.0.1", "/app/", "a"), "3");
    // The system store got them too.
    EXPECT_EQ(plat::TCookieStore::GetCookies("http://127.0.0.1/app/", plat::TCookieHttpOnly::Include, "orviToken"),
              "orviToken=v");
}

TEST_F(OrviCookiesTest, the_process_store_reads_raw_values_and_hands_a_set_cookie_to_the_owner)
{
    const TspRef<IOrviCookieStore> store = GetOrviCookieStore();

    store->SetCookie("127.0.0.1", "/app/", "t", "a+b");
    // The part without a name, "=2", is skipped and the parts around it are kept.
    store->SetCookies("127.0.0.1", "/app/", "x=1; =2; y=2");

    EXPECT_EQ(store->GetCookie("http://127.0.0.1/app/", "t"), "a+b");
    // The store hands out the raw a+b, while TOrviCookies decodes the plus to a blank.
    EXPECT_EQ(TOrviCookies::GetCookie("http://127.0.0.1/app/", "t"), "a b");
    QStringList cookies = store->GetCookies("http://127.0.0.1/app/", u',').split(u',');
    cookies.sort();
    EXPECT_EQ(cookies, QStringList({"t=a+b", "x=1", "y=2"}));
    // No main window here: the change stays in this process.
    EXPECT_EQ(Main.Count(), 0u);
}

TEST_F(OrviCookiesTest, all_values_of_an_address_travel_once_at_their_deepest_path)
{
    // Written straight to the system store, so the calls below must find them there and not in the
    // own store.
    ASSERT_TRUE(plat::TCookieStore::SetCookie("http://h.test/", "a=1; Path=/"));
    ASSERT_TRUE(plat::TCookieStore::SetCookie("http://h.test/x/", "b=2; Path=/x/"));
    ASSERT_TRUE(plat::TCookieStore::SetCookie("http://h.test/x/y/", "c=3; Path=/x/y/"));

    // Goes up from the deepest folder, /x/y, to the root. The cookie a is visible at all three
    // levels but is posted once, with the root.
    Cookies.SetAllValues("http://h.test/x/y/p", "h.test");
    Cookies.SetAllValues("http://h.test/x/y/p", "");
    // Posts in one message all that is visible at /x/, which is a and b but not c. The call
    // without a domain and the one without cookies post nothing, so four messages arrive.
    Cookies.SetValues("h.test", "/x/");
    Cookies.SetValues("nothing.test", "/");

    const QStringList posted = Posted();
    ASSERT_EQ(posted.size(), 4);
    EXPECT_EQ(posted.mid(0, 3), QStringList({"1214 h.test|x/y|c=3", "1214 h.test|x|b=2", "1214 h.test||a=1"}));
    // The values are the third field; they are sorted because their order within a message is not
    // fixed.
    QStringList both = posted[3].section(u'|', 2).split(u';');
    both.sort();
    EXPECT_EQ(posted[3].section(u'|', 0, 1), "1214 h.test|/x/");
    EXPECT_EQ(both, QStringList({"a=1", "b=2"}));
}

TEST_F(OrviCookiesTest, every_cookie_of_the_own_store_can_be_enumerated)
{
    struct TEnumerator : TspInterfacedObject, ICookieEnumerator
    {
        void OnCookie(const QString &ADomain, const QString &APath, const QString &ACookieText) override
        {
            Cookies << ADomain + " " + APath + " " + ACookieText;
        }
        QStringList Cookies;
    };
    TOrviCookies::SetCookie("LocalHost", "/app/", "a", "1");
    TOrviCookies::SetCookie("h.test", "", "b", "2");
    const auto enumerator = spNew<TEnumerator>();

    // Passes a plain pointer; the local reference keeps the enumerator alive during the call.
    GetOrviCookieStore()->EnumCookie(enumerator.get());

    enumerator->Cookies.sort();
    EXPECT_EQ(enumerator->Cookies, QStringList({"127.0.0.1 /app/ a=1;Domain=127.0.0.1;Path=/app/",
                                                "h.test / b=2;Domain=h.test;Path=/"}));
}
