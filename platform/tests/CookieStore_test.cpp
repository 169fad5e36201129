#include "CookieStore.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QFile>

using plat::TCookieHttpOnly;
using plat::TCookieStore;

namespace {

class TCookieStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { QFile::remove(TCookieStore::FileName()); }
};

} // namespace

TEST_F(TCookieStoreTest, cookies_are_given_by_domain_path_and_flags)
{
    ASSERT_TRUE(TCookieStore::SetCookie("http://www.d.com/a/page", "a=1; Domain=.d.com; Path=/"));
    ASSERT_TRUE(TCookieStore::SetCookie("http://www.d.com/a/page", "b=2"));
    ASSERT_TRUE(TCookieStore::SetCookie("https://www.d.com/", "s=3; Secure; HttpOnly"));

    struct TCase
    {
        QString URL;
        TCookieHttpOnly HttpOnly;
        QString Expected;
    };
    const TCase cases[] = {
        {"http://d.com/", TCookieHttpOnly::Include, "a=1"},
        {"http://www.d.com/a/x", TCookieHttpOnly::Include, "a=1; b=2"},
        {"http://www.d.com/ab", TCookieHttpOnly::Include, "a=1"},
        {"https://www.d.com/", TCookieHttpOnly::Include, "a=1; s=3"},
        {"https://www.d.com/", TCookieHttpOnly::Exclude, "a=1"},
        {"http://other.com/", TCookieHttpOnly::Include, ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.URL.toStdString());
        EXPECT_EQ(TCookieStore::GetCookies(c.URL, c.HttpOnly), c.Expected);
    }
    EXPECT_EQ(TCookieStore::GetCookies("https://www.d.com/a/", TCookieHttpOnly::Include, "b"), "b=2");
}

TEST_F(TCookieStoreTest, foreign_domains_are_refused_and_past_expiry_removes)
{
    EXPECT_FALSE(TCookieStore::SetCookie("http://d.com/", "a=1; Domain=evil.com"));
    EXPECT_FALSE(TCookieStore::SetCookie("http://d.com/", "=1"));
    ASSERT_TRUE(TCookieStore::SetCookie("http://d.com/", "a=1; Max-Age=3600"));

    ASSERT_TRUE(TCookieStore::SetCookie("http://d.com/", "a=1; Expires=Thu, 01 Jan 1970 00:00:01 GMT"));

    EXPECT_EQ(TCookieStore::GetCookies("http://d.com/", TCookieHttpOnly::Include), "");
}

TEST_F(TCookieStoreTest, the_file_is_private_and_drops_expired_cookies_when_read)
{
    ASSERT_TRUE(TCookieStore::SetCookie("http://d.com/", "a=1"));
    EXPECT_EQ(QFile::permissions(TCookieStore::FileName()) & 0x0077, 0);

    QFile file(TCookieStore::FileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"([{"domain":"d.com","path":"/","name":"old","value":"1","expiry":1000},
                  {"domain":"d.com","path":"/","name":"new","value":"2","expiry":0}])");
    file.close();

    EXPECT_EQ(TCookieStore::GetCookies("http://d.com/", TCookieHttpOnly::Include), "new=2");
}
