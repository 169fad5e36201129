/*
 * Checks how addresses, parameters and cookie headers are turned into text and back. The address
 * tests feed tables or lists of inputs to static TKypProtocol calls and compare whole strings,
 * with a trace naming the input that failed. The cookie tests load header text into a list object
 * and read the parsed items back. Each test makes its own objects, so none depends on another
 * having run.
 */
#include "KypProtocol.h"

#include "KypException.h"
#include "KypHttpCookies.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

namespace {

// Scheme and host are lowered but the user name keeps its case, and a missing scheme becomes http.
// A port goes only where it is the scheme's own: 80 is dropped from http and kept on https. The
// fragment passes through as it is, a second # included.
TEST(TKypProtocol, url_encode_normalises_once_and_then_leaves_the_address_alone)
{
    const struct
    {
        QString Url;
        QString Encoded;
    } cases[] = {
        {"HTTP://H:80/a b?x=1&y=2", "http://h/a%20b?x=1&y=2"},
        {"h/p", "http://h/p"},
        {"https://H:443/x", "https://h/x"},
        {"https://h:80/x", "https://h:80/x"},
        {"http://h:8080/中/x?a=中 文", "http://h:8080/%E4%B8%AD/x?a=%E4%B8%AD%20%E6%96%87"},
        {"http://h/%E4%B8%AD", "http://h/%E4%B8%AD"},
        {"  http:\\\\U@Host\\a#frag  ", "http://U@host/a#frag"},
        {"http://h#a#b", "http://h#a#b"},
        {"H#{x}#y", "http://h#{x}#y"},
        {"h?redirect=http://x/y", "http://h?redirect=http%3A%2F%2Fx%2Fy"},
        {"   ", ""},
        {"http://?x=1", ""},
        // White space around the host is no part of it, also where a dropped
        // port left it at the end.
        {u"H\uFFFD\r:80\n"_qs, u"http://h\uFFFD"_qs},
        {"http:// h\t:8080/x", "http://h:8080/x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Url.toStdString());

        const QString encoded = TKypProtocol::UrlEncode(c.Url);

        EXPECT_EQ(encoded, c.Encoded);
        // Encoding the result again must change nothing; a second pass that escaped the percent
        // sign would turn %20 into %2520.
        EXPECT_EQ(TKypProtocol::UrlEncode(encoded), encoded);
    }
}

TEST(TKypProtocol, url_encode_refuses_an_empty_host_or_one_of_white_space_alone)
{
    for (const QString &url : {u"http:// ?x"_qs, u"://\r?"_qs, u"http://u@\t/a"_qs, u"https://\r:8080#f"_qs, u":80"_qs,
                               u"http://:80?x"_qs, u"https://u@:443"_qs, u"http:///a"_qs}) {
        SCOPED_TRACE(url.toStdString());
        // The message quotes the address exactly as it was passed, tabs and returns included, not
        // a trimmed form.
        EXPECT_EQ(quilltest::RaisedMessage<KypException::EKypException>([&] { TKypProtocol::UrlEncode(url); }),
                  u"地址[%1]的主机名是空白，无法访问!"_qs.arg(url));
    }
}

// The first "../" takes away just the last segment: from /a/b/c both "e" and "../e" give /a/b/e,
// and "../../e" gives /a/e. A leading backslash counts as rooted and is kept.
TEST(TKypProtocol, full_urls_resolve_against_host_directory_or_the_directories_above)
{
    const struct
    {
        QString Current;
        QString Target;
        QString Full;
    } cases[] = {
        {"http://h:8080/a/b/c", "/d", "http://h:8080/d"},
        {"http://h:8080/a/b/c", "e", "http://h:8080/a/b/e"},
        {"http://h:8080/a/b/c", "../e", "http://h:8080/a/b/e"},
        {"http://h:8080/a/b/c", "../../e", "http://h:8080/a/e"},
        {"http://h:80/a/b/c?x=1", "\\d", "http://h\\d"},
        {"http://h/c", "../e", "http://h/e"},
        {"", "e", "e"},
        {"http://h/a", "", "http://h/a"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.Current + " + " + c.Target).toStdString());
        EXPECT_EQ(TKypProtocol::GetFullUrl(c.Current, c.Target), c.Full);
    }
}

TEST(TKypProtocol, parameters_are_encoded_with_their_own_safe_set)
{
    EXPECT_TRUE(TKypProtocol::IsParamsEncode(""));
    EXPECT_TRUE(TKypProtocol::IsParamsEncode("a=1&b=%E4%B8%AD"));
    // A slash has to be escaped in a parameter although an address path may carry it, and %G1
    // fails because G is no hex digit.
    EXPECT_FALSE(TKypProtocol::IsParamsEncode("a=1/2"));
    EXPECT_FALSE(TKypProtocol::IsParamsEncode("a=%G1"));
    EXPECT_EQ(TKypProtocol::ParamsEncode("a b=1/2&c"), "a%20b=1%2F2&c");
}

TEST(TKypHttpCookies, loading_replaces_the_list_and_lookup_is_exact)
{
    TKypHttpCookieList list;
    list.LoadCookies("old=0");

    // The closing semicolon adds no empty item, and the space before b is not part of its name.
    list.LoadCookies("a=1; b=2;");

    EXPECT_EQ(list.ToCookesStr(), "a=1;b=2");
    ASSERT_TRUE(list.Find("b"));
    EXPECT_EQ(list.Find("b")->Value, "2");
    EXPECT_FALSE(list.Find("B"));
    EXPECT_FALSE(list.Find("old"));
}

TEST(TKypHttpCookies, only_set_cookie_lines_in_their_own_spelling_count)
{
    TKypHttpDomainCookies cookies("h:81");

    // Four lines give two entries, since the lower-case spelling is skipped. Path is taken from
    // the line, or "/" without one, while Domain stays the constructor's "h:81" whatever the line
    // says.
    cookies.LoadFromHeaders(
        {"Set-Cookie: a=1; Path=/x; Domain=other", "set-cookie: b=2", "Set-Cookie: c=3", "Content-Type: text/plain"});

    ASSERT_EQ(cookies.Count(), 2);
    EXPECT_EQ(cookies.Items(0).Domain(), "h:81");
    EXPECT_EQ(cookies.Items(0).Path(), "/x");
    ASSERT_EQ(cookies.Items(0).Count(), 1);
    EXPECT_EQ(cookies.Items(0).Items(0), (TKypHttpCookieItem{"a", "1"}));
    EXPECT_EQ(cookies.Items(1).Path(), "/");
    EXPECT_EQ(cookies.Items(1).Items(0).Name, "c");
}

} // namespace
