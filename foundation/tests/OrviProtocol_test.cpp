#include "OrviProtocol.h"

#include "OrviException.h"
#include "IniFile.h"
#include "QuillTest.h"
#include "Registry.h"
#include "UrlParamList.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QStandardPaths>

#include <functional>

namespace {

struct TTextCase
{
    QString Input;
    QString Expected;
};

void ExpectEach(const std::function<QString(const QString &)> &AFunction, std::initializer_list<TTextCase> ACases)
{
    for (const TTextCase &c : ACases) {
        SCOPED_TRACE(c.Input.toStdString());
        EXPECT_EQ(AFunction(c.Input), c.Expected);
    }
}

} // namespace

TEST(TOrviProtocol, decoding_joins_utf8_runs_and_leaves_broken_sequences_alone)
{
    ExpectEach(TOrviProtocol::UrlDecode, {
                                             {"%E4%BD%A0", u"你"_qs},
                                             {"a%20b+c", "a b+c"},
                                             {"x%e4%bd%a0y", u"x你y"_qs},
                                             {"50%", "50%"},
                                             {"%G1", "%G1"},
                                             {"%41%4", "%41%4"},
                                         });
    ExpectEach(TOrviProtocol::QueryStringDecode, {{"a+b%2Bc", "a b+c"}, {"100%+", "100%+"}});
}

TEST(TOrviProtocol, encoding_keeps_safe_characters_and_writes_utf8_bytes_for_the_rest)
{
    EXPECT_EQ(TOrviProtocol::QueryStringEncode("a b&c", UrlValueSafeChars), "a+b&c");
    EXPECT_EQ(TOrviProtocol::StringEncode(" ", UrlNameSafeChars), "%20");
    EXPECT_EQ(TOrviProtocol::StringEncode(u"a你😀=b"_qs, UrlNameSafeChars), "a%E4%BD%A0%F0%9F%98%80%3Db");
    EXPECT_EQ(TOrviProtocol::StringEncode2("a b/c", UrlNameSafeChars), "%61 %62/%63");
    EXPECT_EQ(TOrviProtocol::ParamEncode(u"名 称"_qs), "%E5%90%8D+%E7%A7%B0");
    EXPECT_EQ(TOrviProtocol::ParamEncode("a&b=c#d+e/f?"), "a%26b%3Dc%23d%2Be/f?");
    EXPECT_EQ(TOrviProtocol::ParamEncode("a+b%20", true), "a+b%20");
    EXPECT_EQ(TOrviProtocol::ParamEncode("a b", true), "a+b");
}

TEST(TOrviProtocol, encoded_texts_are_recognised)
{
    struct TCase
    {
        QString Text;
        bool Encoded;
    } cases[] = {{"", true}, {"abc", true}, {"a%2Fb", true}, {"a%2", false}, {"a b", false}, {u"你"_qs, false}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(TOrviProtocol::IsStringEncode(c.Text, UrlNameSafeChars), c.Encoded);
    }
    EXPECT_TRUE(TOrviProtocol::IsParamsEncode(""));
    EXPECT_TRUE(TOrviProtocol::IsParamsEncode("a=1&b=x+y"));
    EXPECT_FALSE(TOrviProtocol::IsParamsEncode("a b=1"));
}

TEST(TOrviProtocol, parameters_are_encoded_one_by_one)
{
    EXPECT_EQ(TOrviProtocol::ParamsEncode("a=1 2&b&c d=x=y"), "a=1+2&b=&c%20d=x%3Dy");
    EXPECT_EQ(TOrviProtocol::ParamsEncode("a=1&b=%41", true), "a=1&b=%41");
}

TEST(TOrviProtocol, whole_addresses_are_normalised)
{
    ExpectEach(TOrviProtocol::UrlEncode,
               {
                   {"HTTP://Example.COM:80/a b", "http://example.com/a%20b"},
                   {"http://h:8080/x", "http://h:8080/x"},
                   {"https://h:443/x", "https://h/x"},
                   {"http://h:443/x", "http://h:443/x"},
                   {"  H\\a\\b.html", "http://h/a/b.html"},
                   {"http://User:Pw@Host/p#Mark?q=a b", "http://User:Pw@host/p#Mark?q=a+b"},
                   {"http://h/a%20b", "http://h/a%20b"},
                   {"http://h/a%20b c", "http://h/a%2520b%20c"},
                   {"http://h/p?a=%41", "http://h/p?a=%41"},
                   {"FILE:///tmp/Some Dir/Page.html", "file:///tmp/Some Dir/Page.html"},
                   {"http://", ""},
                   {"?x=1", ""},
                   {"", ""},
               });
}

TEST(TOrviProtocol, product_addresses_and_builtin_pages_are_recognised)
{
    EXPECT_TRUE(TOrviProtocol::IsBuiltinPageUrl("QUILLGRID://HOME"));
    EXPECT_FALSE(TOrviProtocol::IsBuiltinPageUrl("quillgrid://home/x"));
    EXPECT_TRUE(TOrviProtocol::IsOrviUrlProtocol("QuillGrid://h/x"));
    EXPECT_TRUE(TOrviProtocol::IsHttpsProtocol("HTTPS://h"));
    EXPECT_FALSE(TOrviProtocol::IsHttpProtocol("https://h"));
}

TEST(TOrviProtocol, scheme_words_are_found_only_where_they_are_schemes)
{
    ExpectEach(TOrviProtocol::GetProtocol, {
                                               {" HTTP://h", "http"},
                                               {"localhost:8080/x", "localhost"},
                                               {"192.168.1.1:80", ""},
                                               {"h/a:b", ""},
                                               {"plain", ""},
                                           });
    ExpectEach(TOrviProtocol::DeleteProtocol, {{"http://h/x", "h/x"}, {"h/x?u=http://y", "h/x?u=http://y"}});
    ExpectEach(TOrviProtocol::TitleUrlProtocol, {{" HTTP://h/x ", "h/x"}, {"https://h", "https://h"}});
    EXPECT_EQ(TOrviProtocol::FixedUrlProtocol("h/x", "https://"), "https://h/x");
    EXPECT_EQ(TOrviProtocol::FixedUrlProtocol("ftp://h", "https://"), "ftp://h");
    EXPECT_EQ(TOrviProtocol::ChangeUrlProtocol("http://h/x", "https"), "https://h/x");
}

TEST(TOrviProtocol, product_links_give_the_web_address_and_its_parameters)
{
    QStringList params{"stale"};

    const QString url = TOrviProtocol::AnalyzeUrlProtocol("quillgrid://h:81/app?user=a%20b&t=1", &params);

    EXPECT_EQ(url, "http://h:81/app");
    EXPECT_EQ(params, QStringList({"user=a b", "t=1"}));
    EXPECT_EQ(TOrviProtocol::AnalyzeUrlProtocol("quillgrid://https://h", nullptr), "https://h");
    EXPECT_EQ(TOrviProtocol::AnalyzeUrlProtocol("http://h", nullptr), "");
}

TEST(TOrviProtocol, product_links_are_built_without_encoding)
{
    EXPECT_EQ(TOrviProtocol::CreateUrlProtocol("http://h", QStringList{"a=1", "b=2"}), "quillgrid://http://h?a=1&b=2");
    EXPECT_EQ(TOrviProtocol::CreateUrl("http://h", {}), "http://h");
    EXPECT_EQ(TOrviProtocol::CreateUrlProtocol("http://h", "u 1", ""), "quillgrid://http://h?username=u 1");
    EXPECT_EQ(TOrviProtocol::CreateUrlProtocol("http://h", "u", "http://up"),
              "quillgrid://http://h?username=u&upUrl=http://up");
}

TEST(TOrviProtocol, address_parts)
{
    QString domain;
    QString path;
    TOrviProtocol::GetDomainPath("http://h:8080/app/list.html?x=1", domain, path);
    EXPECT_EQ(domain, "h");
    EXPECT_EQ(path, "/app/");
    TOrviProtocol::GetDomainPath("http://h", domain, path);
    EXPECT_EQ(path, "/");

    ExpectEach(TOrviProtocol::GetDomain, {{"http://h:81/a?b=/c", "h:81"}, {"h#x/y", "h"}});
    ExpectEach(TOrviProtocol::GetPath, {
                                           {"http://h/a/b/?x", "a/b"},
                                           {"http://h/", "/"},
                                           {"http://h", "h"},
                                           {"http://h:81/a#m", "a"},
                                       });
    ExpectEach(TOrviProtocol::GetDocument, {{"http://h/a/b.html?x#y", "b.html"}, {"http://h/a/", ""}, {"h", ""}});
    EXPECT_EQ(TOrviProtocol::GetUpperPath("/a/b"), "/a");
    EXPECT_EQ(TOrviProtocol::GetUpperPath("ab"), "");
}

TEST(TOrviProtocol, query_parameters)
{
    EXPECT_EQ(TOrviProtocol::GetParam("http://h?A=1&name=%E4%BD%A0+x", "NAME"), u"你 x"_qs);
    EXPECT_EQ(TOrviProtocol::GetParam("http://h?a=1", "b"), "");
    QStringList kept{"kept"};
    EXPECT_EQ(TOrviProtocol::GetParams("http://h/x", &kept), "http://h/x");
    EXPECT_EQ(kept, QStringList{"kept"});
    EXPECT_EQ(TOrviProtocol::AppendUrlParams("http://h", "a=1"), "http://h?a=1");
    EXPECT_EQ(TOrviProtocol::AppendUrlParams("http://h?x", "a=1"), "http://h?x&a=1");
    EXPECT_EQ(TOrviProtocol::AppendUrlParams("http://h", ""), "http://h");
}

TEST(TOrviProtocol, bookmarks_in_either_order_with_the_query)
{
    ExpectEach(TOrviProtocol::GetBookmark, {{"h#m?q", "m"}, {"h#m", "m"}, {"h?q", ""}});
    ExpectEach(TOrviProtocol::GetUrl, {{"h#m?q", "h?q"}, {"h?q#m", "h?q"}, {"h#m", "h#m"}});

    struct TCase
    {
        QString Url;
        QString Bookmark;
        QString Expected;
    } cases[] = {
        {"h", "m", "h#m"},           {"h?q", "m", "h#m?q"},     {"h#old", "#m", "h#m"},
        {"h#old?q", "m", "h#m?q"},   {"h?q#old", "m", "h#m?q#old"}, {"h#old?q", "", "h?q"},
        {"h#old", "", "h"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE((c.Url + " " + c.Bookmark).toStdString());
        EXPECT_EQ(TOrviProtocol::ChangeBookmark(c.Url, c.Bookmark), c.Expected);
    }
}

TEST(TOrviProtocol, taking_the_bookmark_out_keeps_the_query)
{
    QString url = "http://h/a#m?q=1";

    const QString bookmark = TOrviProtocol::UrlDecodeBookmark(url);

    EXPECT_EQ(bookmark, "m");
    EXPECT_EQ(url, "http://h/a?q=1");
}

TEST(TOrviProtocol, cookie_scope_of_an_address)
{
    struct TCase
    {
        QString Url;
        QString Host;
        QString Path;
    } cases[] = {
        {"http://h:81/a/b.html?x#y", "h:81", "/a/"},
        {"https://h", "h", "/"},
        {"http://h/b.html", "h", "/b.html"},
        {"http://127.0.0.1:1@127.0.0.2:81/app/login", "127.0.0.2:81", "/app/"},
        {"http://u:p@h", "h", "/"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Url.toStdString());
        QString url = c.Url;
        EXPECT_EQ(TOrviProtocol::UrlDecodeCookie(url), c.Path);
        EXPECT_EQ(url, c.Host);
    }
}

// What comes before the last "@" of the authority is user-info, as a URL
// parser and the wire read it: the host is the one after it everywhere.
TEST(TOrviProtocol, user_info_never_becomes_the_host)
{
    struct TCase
    {
        QString Url;
        QString Domain;
        QString CookieDomain;
        QString Path;
        bool HasUserInfo;
    } cases[] = {
        {"http://127.0.0.1:1@127.0.0.2:81/app/login", "127.0.0.2:81", "127.0.0.2", "/app/", true},
        {"http://a@b@127.0.0.2/x/y", "127.0.0.2", "127.0.0.2", "/x/", true},
        {"quillgrid://u:p@h:9/app/?x=@", "h:9", "h", "/app/", true},
        {"http://h:81/app/login?u=a@b#c@d", "h:81", "h", "/app/", false},
        {"http://h/a@b/c", "h", "h", "/a@b/", false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Url.toStdString());
        EXPECT_EQ(TOrviProtocol::GetDomain(c.Url), c.Domain);
        QString domain;
        QString path;
        TOrviProtocol::GetDomainPath(c.Url, domain, path);
        EXPECT_EQ(domain, c.CookieDomain);
        EXPECT_EQ(path, c.Path);
        EXPECT_EQ(TOrviProtocol::HasUserInfo(c.Url), c.HasUserInfo);
    }
    const QString refusal = TOrviProtocol::UserInfoRefusal("http://127.0.0.1:secret@127.0.0.2:81/app/login");
    EXPECT_EQ(refusal, u"地址[http://127.0.0.2:81/app/login]带有用户名或密码，已拒绝访问"_qs);
    EXPECT_EQ(TOrviProtocol::UserInfoRefusal("http://h@b@c/x@y"), u"地址[http://c/x@y]带有用户名或密码，已拒绝访问"_qs);
}

TEST(TOrviProtocol, address_comparisons)
{
    QString rest;
    EXPECT_TRUE(TOrviProtocol::SameUrl("http://H/App?x=1", "https://h/app", rest));
    EXPECT_EQ(rest, "?x=1");
    EXPECT_FALSE(TOrviProtocol::SameUrl("http://h/apple", "h/app"));
    EXPECT_TRUE(TOrviProtocol::EqualUrl("http://h/a/", "HTTP://h/a"));
    EXPECT_FALSE(TOrviProtocol::EqualUrl("http://h/a//", "http://h/a"));
    EXPECT_TRUE(TOrviProtocol::IsAboutBlank(""));
    EXPECT_TRUE(TOrviProtocol::IsAboutBlank("http://about:blank"));
    EXPECT_TRUE(TOrviProtocol::IsAboutBlank("QUILLGRID://BLANK"));
    EXPECT_FALSE(TOrviProtocol::IsAboutBlank("quillgrid://home"));
}

TEST(TOrviProtocol, valid_addresses_need_a_dotted_host_or_localhost)
{
    struct TCase
    {
        QString Url;
        bool Valid;
    } cases[] = {
        {"http://example.com/x", true}, {"example.com", true},    {"ftp://anything", true},
        {"http://localhost:8080", true}, {"http://intranet/x", false}, {"http://a%20b.com", false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Url.toStdString());
        EXPECT_EQ(TOrviProtocol::IsValidUrl(c.Url), c.Valid);
    }
}

TEST(TOrviProtocol, file_addresses_keep_the_case_of_the_path)
{
    const QString dir = quilltest::MakeTempDir("Files");
    QFile(dir + "Report.TXT").open(QIODevice::WriteOnly);

    const QString url = TOrviProtocol::CreatePathUrlProtocol(dir + "Report.TXT");

    EXPECT_EQ(url, "file://" + dir + "Report.TXT");
    EXPECT_TRUE(TOrviProtocol::IsLocalPathUrl(url));
    EXPECT_FALSE(TOrviProtocol::IsLocalPathUrl("file://" + dir + "report.txt"));
    EXPECT_EQ(TOrviProtocol::CreatePathUrlProtocol("C:\\Dir\\A.txt"), "file:///C:/Dir/A.txt");
}

TEST(TOrviProtocol, own_resolution_of_relative_targets)
{
    struct TCase
    {
        QString Current;
        QString Target;
        QString Expected;
    } cases[] = {
        {"http://h/a/b.html", "../c/d.html?x=1", "http://h/c/d.html?x=1"},
        {"http://h/a/b.html", "c.html", "http://h/a/c.html"},
        {"http://h/a/b.html", "./c/./d.html", "http://h/a/c/d.html"},
        {"http://h/a/b.html", "../../../x", "http://h/x"},
        {"http://h/a/b.html", "/x/y", "http://h/x/y"},
        {"https://h/a/b.html", "//k/z", "https://k/z"},
        {"h/a/b.html", "//k/z", "http://k/z"},
        {"h/a/b.html", "c", "http://h/a/c"},
        {"http://h/a/b.html", "ftp://k/z", "ftp://k/z"},
        {"http://h/a/b.html?q=1", "", "http://h/a/b.html?q=1"},
        {"http://h/a/b.html?q=1", "?x=2", "http://h/a/b.html?x=2"},
        {"http://h/a/b.html", "a//b", "http://h/a/a//b"},
        {"about:blank", "../x", "about:x"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE((c.Current + " + " + c.Target).toStdString());
        EXPECT_EQ(TOrviProtocol::GetFullUrl(c.Current, c.Target), c.Expected);
    }
}

TEST(TOrviProtocol, standard_resolution_encodes_and_takes_the_bookmark_out)
{
    QString full;
    QString bookmark;

    TOrviProtocol::GetFullUrl("h/a/b.html", "../c d.html#top", full, bookmark);

    EXPECT_EQ(full, "http://h/c%20d.html");
    EXPECT_EQ(bookmark, "top");
    TOrviProtocol::GetFullUrl("http://h/a/", "", full);
    EXPECT_EQ(full, "http://h/a/");
}

TEST(TOrviProtocol, standard_resolution_reports_addresses_it_cannot_combine)
{
    QString full;

    EXPECT_THROW(TOrviProtocol::GetFullUrl("http://h/a", "http://[::1/x", full), EOrviException);
}

TEST(TUrlParamList, pieces_split_at_their_first_equals_sign)
{
    TUrlParamList params;

    params.Init("a=1=2&b&&=c");

    ASSERT_EQ(params.Count(), 4);
    QString name;
    QString value;
    const std::pair<QString, QString> expected[] = {{"a", "1=2"}, {"b", ""}, {"", ""}, {"", "c"}};
    for (int i = 0; i < params.Count(); ++i) {
        params.GetParam(i, name, value);
        EXPECT_EQ(name, expected[i].first);
        EXPECT_EQ(value, expected[i].second);
    }
    params.Init("");
    EXPECT_EQ(params.Count(), 0);
}

TEST(TOrviProtocol, registering_the_scheme_writes_the_class_keys_and_the_desktop_handler)
{
    const QString program = "/opt/Quill grid/quillgrid";

    EXPECT_TRUE(TOrviProtocol::RegistUrlProtocol(program, "quillgrid"));

    plat::TRegistry registry(plat::KEY_READ);
    registry.SetRootKey(plat::HKEY_CLASSES_ROOT);
    const struct
    {
        QString Key;
        QString Name;
        QString Value;
    } values[] = {
        {"quillgrid", "", "quillgridProtocol"},
        {"quillgrid", "URL Protocol", "\"/opt/Quill grid/quillgrid\""},
        {"quillgrid\\defaultIcon", "", "\"/opt/Quill grid/quillgrid\",1"},
        {"quillgrid\\shell\\open\\command", "", "\"/opt/Quill grid/quillgrid\" \"%1\""},
    };
    for (const auto &v : values) {
        SCOPED_TRACE((v.Key + " " + v.Name).toStdString());
        ASSERT_TRUE(registry.OpenKeyReadOnly(v.Key));
        EXPECT_EQ(registry.ReadValue(v.Name).value_or(plat::TRegValue()), plat::TRegValue::String(v.Value));
        registry.CloseKey();
    }
    QFile handler(qEnvironmentVariable("XDG_DATA_HOME") + "/applications/quillgrid-url-handler.desktop");
    ASSERT_TRUE(handler.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(handler.readAll());
    EXPECT_TRUE(entry.contains("MimeType=x-scheme-handler/quillgrid;"));
    EXPECT_TRUE(entry.contains("Exec=\"/opt/Quill grid/quillgrid\" %u"));
    const plat::TIniFile mimeApps(qEnvironmentVariable("XDG_CONFIG_HOME") + "/mimeapps.list");
    EXPECT_EQ(mimeApps.ReadString("Default Applications", "x-scheme-handler/quillgrid", ""),
              "quillgrid-url-handler.desktop");
}

TEST(TOrviProtocol, the_desktop_handler_escapes_the_program_path)
{
    TOrviProtocol::RegistUrlProtocol("/opt/a$b\"c%d\\e/quillgrid", "quillgrid");

    QFile handler(qEnvironmentVariable("XDG_DATA_HOME") + "/applications/quillgrid-url-handler.desktop");
    ASSERT_TRUE(handler.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(handler.readAll()).contains(R"(Exec="/opt/a\\$b\\"c%%d\\\\e/quillgrid" %u)"));
}
