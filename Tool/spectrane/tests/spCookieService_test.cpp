#include "spCookieService.h"
#include "spString.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QDateTime>

namespace {

class TRecordingEnumerator : public TspInterfacedObject, public ICookieEnumerator
{
public:
    void OnCookie(const QString &ADomain, const QString &APath, const QString &ACookieText) override
    {
        Seen << ADomain + u' ' + APath + u' ' + ACookieText;
    }
    QStringList Seen;
};

constexpr auto kPlain = TspCookieSecure::No;
constexpr auto kSecure = TspCookieSecure::Yes;

class TspCookieServiceTest : public ::testing::Test
{
protected:
    TspRef<TspCookieService> FJar = spNew<TspCookieService>();
};

} // namespace

TEST_F(TspCookieServiceTest, sub_domain_and_deeper_path_inherit_the_roots_cookies)
{
    FJar->SetCookie("d.com", "/", "a", "1");
    FJar->SetCookie("s.d.com", "/x/", "b", "2");

    EXPECT_EQ(FJar->GetCookies("http://s.d.com/x/page", kPlain, false), "b=2;a=1");
    EXPECT_EQ(FJar->GetCookies("http://s.d.com/y/page", kPlain, false), "a=1");
    EXPECT_EQ(FJar->GetCookies("http://d.com/", kPlain, false), "a=1");
    EXPECT_EQ(FJar->GetCookies("http://xd.com/x/", kPlain, false), "");
}

TEST_F(TspCookieServiceTest, the_more_specific_place_wins)
{
    FJar->SetCookie("d.com", "/", "n", "root");
    FJar->SetCookie("s.d.com", "/", "n", "sub");
    FJar->SetCookie("d.com", "/x/", "m", "shallow");
    FJar->SetCookie("d.com", "/x/y/", "m", "deep");

    EXPECT_EQ(FJar->GetCookie("http://s.d.com/", "n", kPlain, false), "sub");
    EXPECT_EQ(FJar->GetCookie("http://d.com/", "n", kPlain, false), "root");
    EXPECT_EQ(FJar->GetCookie("d.com", "/x/y/z", "m", kPlain, false), "deep");
    EXPECT_EQ(FJar->GetCookie("d.com", "/x/", "m", kPlain, false), "shallow");
    EXPECT_EQ(FJar->GetCookie("d.com", "/", "m", kPlain, false), "");
}

TEST_F(TspCookieServiceTest, empty_value_removes_and_empty_jar_saves_as_empty_array)
{
    FJar->SetCookie("d.com", "/", "a", "1");
    EXPECT_EQ(FJar->SaveToJson(),
              QString(R"([{"domain":"d.com","paths":[{"path":"\/","cookies":[{"name":"a","value":"1"}]}]}])"));

    FJar->SetCookie("d.com", "/", "a", "");

    EXPECT_EQ(FJar->SaveToJson(), "[]");
    EXPECT_EQ(FJar->GetCookiesText(), "");
}

TEST_F(TspCookieServiceTest, cookie_texts_are_parsed_against_the_answering_host)
{
    struct TCase
    {
        QString URL, Text, Query, Expected;
    };
    const TCase cases[] = {
        {"https://h.com/a/b", "a=1; Path=/p; Secure; HttpOnly", "https://h.com/p/q", "a=1"},
        {"http://h.com/a/b", "a=1; Path=/p", "http://h.com/q", ""},
        {"http://s.example.com/", "a=1; Domain=.example.com", "http://example.com/", "a=1"},
        {"http://s.example.com/", "a=1; Domain=.example.com", "http://t.example.com/", "a=1"},
        {"http://s.example.com/", "a=1; Domain=other.com", "http://other.com/", ""},
        {"http://s.example.com/", "a=1; Domain=ample.com", "http://ample.com/", ""},
        {"http://s.example.com/", "a=1; Domain=com", "http://com/", ""},
        {"http://shop.com.cn/", "a=1; Domain=com.cn", "http://other.com.cn/", ""},
        {"http://www.example.co.uk/", "a=1; Domain=co.uk", "http://other.co.uk/", ""},
        {"http://www.example.co.uk/", "a=1; Domain=example.co.uk", "http://other.example.co.uk/", "a=1"},
        {"http://127.0.0.1/", "a=1; Domain=0.0.1", "http://10.0.0.1/", ""},
        {"http://127.0.0.1/", "a=1; Domain=0.0.1", "http://127.0.0.1/", ""},
        {"http://10.0.0.1/", "a=1; Domain=10.0.0.1", "http://10.0.0.1/", "a=1"},
        {"http://h.com/", "a=1; Secure", "https://h.com/", ""},
        {"http://h.com/", "=1", "http://h.com/", ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE((c.URL + " " + c.Text).toStdString());
        FJar->Clear();

        FJar->SetCookie(c.URL, c.Text);

        EXPECT_EQ(FJar->GetCookies(c.Query, kSecure, false), c.Expected);
    }
}

TEST_F(TspCookieServiceTest, an_expiry_in_the_past_removes_the_cookie)
{
    const QString removals[] = {"a=; Max-Age=0", "a=2; Max-Age=0", "a=2; Expires=Thu, 01 Jan 1970 00:00:01 GMT"};
    for (const QString &removal : removals) {
        SCOPED_TRACE(removal.toStdString());
        FJar->SetCookie("http://h.com/", "a=1; Expires=Fri, 01 Jan 2100 00:00:00 GMT");
        ASSERT_EQ(FJar->GetCookies("http://h.com/", kPlain, false), "a=1");

        FJar->SetCookie("http://h.com/", removal);

        EXPECT_EQ(FJar->GetCookies("http://h.com/", kPlain, false), "");
    }
}

TEST_F(TspCookieServiceTest, secure_cookies_go_to_secure_requests_only)
{
    FJar->SetCookie("https://h.com/", "s=1; Secure");
    FJar->SetCookie("http://h.com/", "p=2");

    EXPECT_EQ(FJar->GetCookies("http://h.com/", kPlain, false), "p=2");
    EXPECT_EQ(FJar->GetCookie("http://h.com/", "s", kPlain, false), "");
    EXPECT_EQ(FJar->GetCookies("https://h.com/", kSecure, false), "s=1;p=2");
}

TEST_F(TspCookieServiceTest, plain_http_cannot_replace_a_secure_cookie)
{
    FJar->SetCookie("https://h.com/", "sid=secret; Secure");

    FJar->SetCookie("http://h.com/", "sid=planted");
    FJar->SetCookie("http://h.com/", "sid=; Max-Age=0");

    EXPECT_EQ(FJar->GetCookies("https://h.com/", kSecure, false), "sid=secret");
    FJar->SetCookie("https://h.com/", "sid=renewed");
    EXPECT_EQ(FJar->GetCookies("https://h.com/", kSecure, false), "sid=renewed");
}

TEST_F(TspCookieServiceTest, a_cookie_without_domain_stays_with_its_host_and_its_exact_path_matches)
{
    FJar->SetCookie("http://h.example/", "a=1");
    FJar->SetCookie("http://h.example/", "sid=1; Path=/app");
    FJar->SetCookie("http://h.example/", "d=1; Domain=h.example");
    struct TCase
    {
        QString URL, Expected;
    };
    const TCase cases[] = {
        {"http://h.example/", "d=1;a=1"},
        {"http://evil.h.example/", "d=1"},
        {"http://h.example/app", "sid=1;d=1;a=1"},
        {"http://h.example/app?x=1", "sid=1;d=1;a=1"},
        {"http://h.example/app/x", "sid=1;d=1;a=1"},
        {"http://h.example/apple", "d=1;a=1"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.URL.toStdString());
        EXPECT_EQ(FJar->GetCookies(c.URL, kPlain, false), c.Expected);
    }

    const auto copy = spNew<TspCookieService>();
    copy->LoadFromJson(FJar->SaveToJson());
    EXPECT_EQ(copy->GetCookies("http://evil.h.example/", kPlain, false), "d=1");
}

TEST_F(TspCookieServiceTest, a_path_set_ending_in_a_slash_matches_only_below_it)
{
    FJar->SetCookie("http://h.example/a/b/page", "dir=1; path=/a/b/");
    FJar->SetCookie("http://h.example/a/b/page", "file=1; path=/a/b");
    FJar->SetCookie("h.example", "/c/", "own", "1");
    struct TCase
    {
        QString URL, Expected;
    };
    const TCase cases[] = {
        {"http://h.example/a/b", "file=1"},
        {"http://h.example/a/b?x=/", "file=1"},
        {"http://h.example/a/b/", "file=1;dir=1"},
        {"http://h.example/a/b/c", "file=1;dir=1"},
        {"http://h.example/a/bc", ""},
        {"http://h.example/c", ""},
        {"http://h.example/c/d", "own=1"},
    };
    const auto copy = spNew<TspCookieService>();
    copy->LoadFromJson(FJar->SaveToJson());
    for (TspCookieService *jar : {FJar.get(), copy.get()}) {
        for (const TCase &c : cases) {
            SCOPED_TRACE(c.URL.toStdString());
            EXPECT_EQ(jar->GetCookies(c.URL, kPlain, false), c.Expected);
        }
    }
    EXPECT_EQ(FJar->GetCookie("http://h.example/a/b", "dir", kPlain, false), "");
    EXPECT_EQ(FJar->GetCookie("h.example", "/a/b", "dir", kPlain, false), "1");
}

TEST_F(TspCookieServiceTest, json_round_trip_keeps_every_cookie_and_its_secure_flag)
{
    FJar->SetCookie("https://h.com/", "s=1; Secure");
    FJar->SetCookie("d.com", "/x/", "n", u"中\""_qs);
    const QString json = FJar->SaveToJson();
    const auto copy = spNew<TspCookieService>();

    copy->LoadFromJson(json);

    EXPECT_EQ(copy->SaveToJson(), json) << json.toStdString();
    EXPECT_EQ(copy->GetCookies("https://h.com/", kSecure, false), "s=1");
    EXPECT_EQ(copy->GetCookies("http://h.com/", kPlain, false), "");
}

TEST_F(TspCookieServiceTest, loading_skips_incomplete_objects_and_keeps_the_first_of_a_name)
{
    FJar->LoadFromJson(R"([{"domain":"LocalHost:8","paths":[{"path":"/p","cookies":[
        {"name":"a","value":"first"},{"name":"a","value":"second"},{"name":"b"},{"value":"x"}]}]},
        {"domain":"e.com","paths":[]},{"paths":[{"path":"/","cookies":[{"name":"c","value":"1"}]}]}])");

    EXPECT_EQ(FJar->GetCookiesText(), "Set-Cookie: a=first\r\n");
    EXPECT_EQ(FJar->GetCookie("127.0.0.1", "/p/", "a", kPlain, false), "first");
}

TEST_F(TspCookieServiceTest, loading_an_object_empties_and_bad_text_keeps_the_jar)
{
    FJar->SetCookie("d.com", "/", "a", "1");

    FJar->LoadFromJson("{not json");
    EXPECT_EQ(FJar->GetCookiesText(), "Set-Cookie: a=1\r\n");

    FJar->LoadFromJson(R"({"domain":"d.com"})");
    EXPECT_EQ(FJar->SaveToJson(), "[]");
}

TEST_F(TspCookieServiceTest, enumeration_gives_domain_path_and_full_text)
{
    FJar->SetCookie("d.com", "x", "a", "1");
    const auto enumerator = spNew<TRecordingEnumerator>();

    FJar->EnumCookie(enumerator.get());
    FJar->EnumCookie(nullptr);

    EXPECT_EQ(enumerator->Seen, QStringList{"d.com /x/ a=1;Domain=d.com;Path=/x/"});
}

TEST(TspCookie, response_cookies_keep_domain_and_path_in_their_text)
{
    const TspRef<ICookie> cookie = TspCookie::CreateCookie("http://H.com/a", "sid=7; path=/p");

    ASSERT_TRUE(cookie);
    EXPECT_EQ(cookie->GetCookieText(), "sid=7;Domain=h.com;Path=/p/");
    EXPECT_FALSE(TspCookie::CreateCookie("http://h.com/", ""));
    EXPECT_FALSE(TspCookie::CreateCookie("http://h.com/", "a=1; Domain=evil.com"));
    EXPECT_EQ(TspCookie::CreateCookie("", "/", "n", "v")->GetCookieText(), "n=v;Path=/");
}

TEST(TspCookieService, system_store_round_trips_through_domain_and_path)
{
    ASSERT_TRUE(TspCookieService::SetInternetCookie(".d.com", "p", "sid", "7"));
    ASSERT_TRUE(TspCookieService::SetInternetCookie("http://h.com/", "a=1; HttpOnly"));
    const TspRef<ICookie> cookie = TspCookie::CreateCookie("e.com", "/", "c", "3");
    ASSERT_TRUE(TspCookieService::SetInternetCookie(cookie.get()));

    EXPECT_EQ(TspCookieService::GetInternetCookies("http://s.d.com/p/x"), "sid=7");
    EXPECT_EQ(TspCookieService::GetInternetCookies("d.com", "/p/"), "sid=7");
    EXPECT_EQ(TspCookieService::GetInternetCookie("h.com", "/", "a"), "a=1");
    EXPECT_EQ(TspCookieService::GetInternetCookies("http://e.com/"), "c=3");
    EXPECT_EQ(TspCookieService::GetInternetCookies("", "/"), "");
    EXPECT_FALSE(TspCookieService::SetInternetCookie("http://h.com/", "a=1; Domain=x.org"));
}

TEST(TspCustomCookie, internet_date_has_english_names_and_numeric_offset)
{
    const QDateTime local(QDate(2024, 3, 5), QTime(7, 8, 9));
    const int offset = local.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2").arg(offset < 0 ? '-' : '+').arg(std::abs(offset) / 60 * 100 + std::abs(offset) % 60, 4, 10, QChar('0'));
    const double serial = QDate(1899, 12, 30).daysTo(local.date()) + (7 * 3600 + 8 * 60 + 9) / 86400.0;

    EXPECT_EQ(TspCustomCookie::DateTimeToGMT(serial), "Tue, 5 Mar 2024 07:08:09 " + zone);
}

TEST(TspCustomCookie, internet_date_of_an_early_year_reads_back_as_the_same_year)
{
    const double serial = TspString::StrToDT("Mon, 01 Jan 0080 08:00:00 +0800", -1);
    ASSERT_NE(serial, -1);

    const QString written = TspCustomCookie::DateTimeToGMT(serial);

    EXPECT_TRUE(written.contains(" 0080 ")) << written.toStdString();
    EXPECT_EQ(TspCustomCookie::DateTimeToGMT(TspString::StrToDT(written, -1)), written);
}
