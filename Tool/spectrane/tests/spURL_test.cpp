#include "spURL.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

namespace {

struct TTextCase
{
    QString Input;
    QString Expected;
};

struct TURLInfoCase
{
    QString URL;
    QString Scheme;
    QString Host;
    int Port;
    QString Path;
};

} // namespace

TEST(TspURL, url_info_splits_scheme_host_port_and_path)
{
    const TURLInfoCase cases[] = {
        {"wss://h/p", "wss", "h", 443, "/p"},
        {"http://h/a?b=1#f", "http", "h", 80, "/a?b=1#f"},
        {"HTTPS://h:8443/x", "HTTPS", "h", 8443, "/x"},
        {"h:81", "", "h", 81, "/"},
        {"a?x=http://h/p", "", "a?x=http", 0, "//h/p"},
        {"ws://h:abc", "ws", "h", 80, "/"},
    };
    for (const TURLInfoCase &c : cases) {
        SCOPED_TRACE(c.URL.toStdString());
        QString scheme, host;
        int port = -1;

        const QString path = TspURL::GetURLInfo(c.URL, scheme, host, port);

        EXPECT_EQ(scheme, c.Scheme);
        EXPECT_EQ(host, c.Host);
        EXPECT_EQ(port, c.Port);
        EXPECT_EQ(path, c.Path);
    }
}

TEST(TspURL, encoding_escapes_utf8_bytes_in_upper_case)
{
    EXPECT_EQ(TspURL::StringEncode(u"中"_qs, TspURL::ValueSet()), "%E4%B8%AD");
    EXPECT_EQ(TspURL::StringEncode("a b", TspURL::ValueSet()), "a%20b");
    EXPECT_EQ(TspURL::QueryStringEncode("a b", TspURL::ValueSet()), "a+b");
    EXPECT_EQ(TspURL::StringEncode(QString::fromUtf8("\xF0\x9F\x98\x80"), TspURL::ValueSet()),
              "%ED%A0%BD%ED%B8%80");
    EXPECT_EQ(TspURL::StringEncode2(u"a/é中"_qs, TspCharSet(u"/")), u"a%2Fé%E4%B8%AD"_qs);
    EXPECT_TRUE(TspURL::IsStringEncode("a%2Fb", TspURL::ValueSet()));
    EXPECT_FALSE(TspURL::IsStringEncode("a%2", TspURL::ValueSet()));
}

TEST(TspURL, decoding_keeps_the_text_when_an_escape_or_utf8_is_broken)
{
    const TTextCase cases[] = {
        {"a%G1", "a%G1"},
        {"a%4", "a%4"},
        {"%E4%B8%AD", u"中"_qs},
        {"%E4%B8", "%E4%B8"},
        {"a+b%20c", "a+b c"},
    };
    for (const TTextCase &c : cases) {
        SCOPED_TRACE(c.Input.toStdString());
        EXPECT_EQ(TspURL::URLDecode(c.Input), c.Expected);
    }
    EXPECT_EQ(TspURL::QueryStringDecode("a+b"), "a b");
}

TEST(TspURL, params_encode_names_and_values_and_recognise_encoded_lists)
{
    EXPECT_EQ(TspURL::ParamsEncode(u"a b=c d&x=中"_qs), "a%20b=c+d&x=%E4%B8%AD");
    EXPECT_EQ(TspURL::ParamsEncode("flag&k=v"), "flag&k=v");
    EXPECT_TRUE(TspURL::IsParamsEncode(""));
    EXPECT_TRUE(TspURL::IsParamsEncode("a=b+c&d=%20"));
    EXPECT_FALSE(TspURL::IsParamsEncode("a=b c"));
}

TEST(TspURL, url_encode_normalises_scheme_port_path_fragment_and_query)
{
    const TTextCase cases[] = {
        {"https://h:443/a", "https://h/a"},
        {"https://h:8443/a", "https://h:8443/a"},
        {"  HTTP://h:80\\a b  ", "http://h/a%20b"},
        {"ws://h:/x", "ws://h/x"},
        {"h/p?q=a b", "http://h/p?q=a+b"},
        {"h/p#frag ment", "http://h/p#frag%20ment"},
        {"http://", ""},
        {"http://?a=1", ""},
        {"http:///p", ""},
        {"h/p?a=1&b=%20", "http://h/p?a=1&b=%20"},
    };
    for (const TTextCase &c : cases) {
        SCOPED_TRACE(c.Input.toStdString());
        EXPECT_EQ(TspURL::URLEncode(c.Input), c.Expected);
    }
}

TEST(TspURL, combine_resolves_relative_paths_against_the_base)
{
    struct TCase
    {
        QString Base, Relative, Expected;
    };
    const TCase cases[] = {
        {"http://h/a/b.html", "../c", "http://h/c"},
        {"http://h/a/b.html", "c/d?x=1", "http://h/a/c/d?x=1"},
        {"http://h/a/b.html?q=2", "./c", "http://h/a/c"},
        {"http://h/a/b/c.html", "/x/y", "http://h/x/y"},
        {"https://h/a", "//g/p", "https://g/p"},
        {"h/a", "//g/p", "http://g/p"},
        {"http://h/a", "ftp://g/p", "ftp://g/p"},
        {"http://h/a", "../../../c", "http://h/c"},
        {"http://h/a", "", "http://h/a"},
        {"h", "c", "http://h/c"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE((c.Base + " + " + c.Relative).toStdString());
        EXPECT_EQ(TspURL::CombineURL(c.Base, c.Relative), c.Expected);
    }
}

TEST(TspURL, parts_of_an_address)
{
    EXPECT_EQ(TspURL::GetProtocol(" HTTPS://h"), "https");
    EXPECT_EQ(TspURL::GetProtocol("h.com:80"), "");
    EXPECT_EQ(TspURL::GetHostURL("http://h:1/a/b?c=/d"), "http://h:1");
    EXPECT_EQ(TspURL::GetHostURL("h/a"), "h");
    QStringList params;
    EXPECT_EQ(TspURL::GetParams("http://h/a?x=%E4%B8%AD&y", &params), "http://h/a");
    EXPECT_EQ(params, QStringList({u"x=中"_qs, "y"}));
    EXPECT_EQ(TspURL::GetDomain("http://u:p@LocalHost:8080/a?b#c"), "127.0.0.1");
    EXPECT_EQ(TspURL::GetDomain("http://Example.COM/a@evil.com/"), "example.com");
}

TEST(TspURL, cookie_domain_path_and_address)
{
    QString domain, path;
    TspURL::GetDomainAndPath("http://S.d.com:81/x/y/page.html?q=/z/", domain, path);
    EXPECT_EQ(domain, "s.d.com");
    EXPECT_EQ(path, "/x/y/");
    TspURL::GetDomainAndPath("http://d.com/page", domain, path);
    EXPECT_EQ(path, "/");
    TspURL::GetDomainAndPath("", domain, path);
    EXPECT_EQ(path, "/");

    domain = "LOCALHOST:80";
    path = "p";
    TspURL::GetDomainAndPath(domain, path);
    EXPECT_EQ(domain, "127.0.0.1");
    EXPECT_EQ(path, "/p/");

    EXPECT_EQ(TspURL::GetCookieURL(".d.com", "p"), "http://www.d.com/p/");
    EXPECT_EQ(TspURL::GetCookieURL("d.com", ""), "http://d.com/");
    EXPECT_EQ(TspURL::GetCookieURL("", "/p"), "");
}

TEST(TspURL, within_domain_and_path_matches_whole_labels_and_segments)
{
    EXPECT_TRUE(TspURL::WithinDomainAndPath("a.D.com", "/x/y", "d.com", "/x"));
    EXPECT_TRUE(TspURL::WithinDomainAndPath("d.com", "/", ".d.com", "/"));
    EXPECT_FALSE(TspURL::WithinDomainAndPath("ad.com", "/", "d.com", "/"));
    EXPECT_FALSE(TspURL::WithinDomainAndPath("d.com", "/abc", "d.com", "/ab"));
}

TEST(TspURL, host_url_omits_the_default_port)
{
    EXPECT_EQ(TspURL::MakeHostURL("h", 80, 80), "h");
    EXPECT_EQ(TspURL::MakeHostURL("h", 81, 80), "h:81");
    QString hostURL;
    EXPECT_FALSE(TspURL::MakeHostURL("http", "https", "h", 1, 443, hostURL));
    EXPECT_TRUE(TspURL::MakeHostURL("HTTPS", "https", "h", 1, 443, hostURL));
    EXPECT_EQ(hostURL, "h:1");
    EXPECT_TRUE(TspURL::MakeHostURL("", "", "h", 1, 1, hostURL));
}
