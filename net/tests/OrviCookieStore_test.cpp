#include "OrviCookieStore.h"

#include "OrviCookieHook.h"
#include "QuillTest.h"
#include "spInterfacedObject.h"

#include <gtest/gtest.h>

namespace {

class TCookieMonitor : public TspInterfacedObject, public IOrviCookieNotify
{
public:
    bool OnCookieSet(const QString &AUrl, const QString &ACookies) override
    {
        Heard.append(AUrl + " " + ACookies);
        return false;
    }

    QStringList Heard;
};

} // namespace

TEST(TOrviCookieStore, only_changes_reach_the_monitors_and_hosts_are_keyed_without_port)
{
    TOrviCookieHook hook;
    const auto monitor = spNew<TCookieMonitor>();
    hook.AddMonitor(monitor);
    const TspRef<IOrviCookieStore> store = CreateLocalCookieStore(&hook);

    store->SetCookie("LocalHost:8080", "/app/", "orviToken", "t1");
    store->SetCookie("127.0.0.1", "/app/", "orviToken", "t1");
    store->SetCookie("127.0.0.1", "/app/", "orviUser", "u");
    store->SetCookie("127.0.0.1", "/app/", "orviToken", "t2");

    EXPECT_EQ(monitor->Heard, QStringList({"http://127.0.0.1/app/ orviToken=t1", "http://127.0.0.1/app/ orviUser=u",
                                           "http://127.0.0.1/app/ orviToken=t2"}));
    EXPECT_EQ(store->GetCookie("http://localhost:9000/app/x", "orviToken"), "t2");
    EXPECT_EQ(store->GetCookies("http://127.0.0.1/app/", u','), "orviToken=t2,orviUser=u");
    EXPECT_EQ(store->GetCookies("http://127.0.0.1/other/"), "");
}

TEST(TOrviCookieStore, a_saved_store_loads_into_another_and_cookie_texts_set_each_pair)
{
    TOrviCookieHook hook;
    const TspRef<IOrviCookieStore> main = CreateLocalCookieStore(&hook);
    const TspRef<IOrviCookieStore> page = CreateLocalCookieStore(&hook);
    main->SetCookies("127.0.0.1", "/app/", "orviToken=t; orviUser=u;;");

    page->LoadCookies(main->SaveCookies());
    page->LoadCookies("not json");

    EXPECT_EQ(page->GetCookies("http://127.0.0.1/app/"), "orviToken=t;orviUser=u");
}
