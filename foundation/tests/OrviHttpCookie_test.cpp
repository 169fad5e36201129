#include "OrviHttpCookieList.h"
#include "OrviHttpDomainCookies.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<TOrviHttpCookieItem> ItemsOf(const TOrviHttpCookieList &AList)
{
    std::vector<TOrviHttpCookieItem> items;
    for (int i = 0; i < AList.Count(); ++i)
        items.push_back(AList.Items(i));
    return items;
}

std::vector<TOrviHttpCookieItem> ItemsOf(const TOrviHttpDomainCookie &AEntry)
{
    std::vector<TOrviHttpCookieItem> items;
    for (int i = 0; i < AEntry.Count(); ++i)
        items.push_back(AEntry.Items(i));
    return items;
}

} // namespace

TEST(TOrviHttpCookieList, a_cookie_header_is_read_item_by_item_and_appended)
{
    TOrviHttpCookieList list;

    list.LoadCookies("a=1; b=2");

    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.ToCookesStr(), "a=1;b=2");
    list.LoadCookies(" c = x=y ;flag;;");
    using I = TOrviHttpCookieItem;
    EXPECT_EQ(ItemsOf(list), (std::vector<I>{{"a", "1"}, {"b", "2"}, {"c ", " x=y"}, {"", "flag"}}));
}

TEST(TOrviHttpCookieList, assigning_replaces_the_items_with_copies)
{
    TOrviHttpCookieList source;
    source.LoadCookies("a=1;b=2");
    TOrviHttpCookieList target;
    target.LoadCookies("old=0");

    target.Assign(source);
    source.Clear();

    EXPECT_EQ(target.ToCookesStr(), "a=1;b=2");
}

TEST(TOrviHttpDomainCookies, set_cookie_lines_are_grouped_by_path_under_the_request_host)
{
    TOrviHttpDomainCookies cookies("h.example");

    cookies.LoadFromHeaders({
        "HTTP/1.1 200 OK",
        "Set-Cookie: sid=1; Path=/app; HttpOnly",
        "Set-Cookie: sid=2; path=/app; Domain=evil.example",
        "Set-Cookie: lang=zh",
        "set-cookie: x=1",
        "Set-Cookie: path=p; Path=/b",
        "Set-Cookie:  ; ",
    });

    using I = TOrviHttpCookieItem;
    ASSERT_EQ(cookies.Count(), 3);
    EXPECT_EQ(cookies.Items(0).Domain(), "h.example");
    EXPECT_EQ(cookies.Items(0).Path(), "/app");
    EXPECT_EQ(ItemsOf(cookies.Items(0)), (std::vector<I>{{"sid", "1"}, {"sid", "2"}}));
    EXPECT_EQ(cookies.Items(1).Path(), "/");
    EXPECT_EQ(ItemsOf(cookies.Items(1)), (std::vector<I>{{"lang", "zh"}}));
    EXPECT_EQ(cookies.Items(2).Path(), "/b");
    EXPECT_EQ(ItemsOf(cookies.Items(2)), (std::vector<I>{{"path", "p"}}));
}

TEST(TOrviHttpDomainCookies, loading_again_starts_afresh_and_entries_are_found_ignoring_case)
{
    TOrviHttpDomainCookies cookies("h");
    cookies.LoadFromHeaders({"Set-Cookie: a=1"});

    cookies.LoadFromHeaders({"Set-Cookie: b=2; Path=/X"});
    TOrviHttpDomainCookie &entry = cookies.FindOrAdd("H", "/x");

    ASSERT_EQ(cookies.Count(), 1);
    EXPECT_EQ(&entry, &cookies.Items(0));
    EXPECT_EQ(entry.Items(0).Name, "b");
    cookies.FindOrAdd("h", "/y");
    EXPECT_EQ(cookies.Count(), 2);
}
