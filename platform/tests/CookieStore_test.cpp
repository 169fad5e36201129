/*
 * Stores cookies from header texts and checks which ones a given address gets back. SetCookie
 * parses a cookie and either refuses it with false or writes it to the cookie file; GetCookies
 * reads that file and filters by domain, path, scheme and flags. The file is the only state shared
 * between calls, so the fixture deletes it before each test. Some tests go round the class and
 * look at the file's permissions, contents or identity.
 */
#include "CookieStore.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include <sys/stat.h>

using plat::TCookieHttpOnly;
using plat::TCookieStore;

namespace {

// The file's inode: an atomic replace gives the name a new one.
qulonglong FileId(const QString &AFile)
{
    // Zero stands for a file that cannot be examined, such as a missing one.
    struct stat info {};
    return ::stat(QFile::encodeName(AFile).constData(), &info) == 0 ? qulonglong(info.st_ino) : 0;
}

class TCookieStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { QFile::remove(TCookieStore::FileName()); }
};

} // namespace

TEST_F(TCookieStoreTest, cookies_are_given_by_domain_path_and_flags)
{
    ASSERT_TRUE(TCookieStore::SetCookie("http://www.d.com/a/page", "a=1; Domain=.d.com; Path=/"));
    // Without a Path the cookie takes the folder of the page that set it, here /a. It is given to
    // /a/x but not to /ab, because a path matches only at a slash.
    ASSERT_TRUE(TCookieStore::SetCookie("http://www.d.com/a/page", "b=2"));
    // Secure keeps this one to https, and HttpOnly leaves it out when the caller asks to exclude
    // such cookies.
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
    // The third argument picks one cookie by name from those that match.
    EXPECT_EQ(TCookieStore::GetCookies("https://www.d.com/a/", TCookieHttpOnly::Include, "b"), "b=2");
}

TEST_F(TCookieStoreTest, foreign_domains_are_refused_and_past_expiry_removes)
{
    EXPECT_FALSE(TCookieStore::SetCookie("http://d.com/", "a=1; Domain=evil.com"));
    // A cookie with an empty name is refused.
    EXPECT_FALSE(TCookieStore::SetCookie("http://d.com/", "=1"));
    ASSERT_TRUE(TCookieStore::SetCookie("http://d.com/", "a=1; Max-Age=3600"));

    // Removal is an ordinary set with an expiry in the past: it succeeds, and the cookie is gone
    // afterwards.
    ASSERT_TRUE(TCookieStore::SetCookie("http://d.com/", "a=1; Expires=Thu, 01 Jan 1970 00:00:01 GMT"));

    EXPECT_EQ(TCookieStore::GetCookies("http://d.com/", TCookieHttpOnly::Include), "");
}

TEST_F(TCookieStoreTest, the_file_is_private_and_drops_expired_cookies_when_read)
{
    ASSERT_TRUE(TCookieStore::SetCookie("http://d.com/", "a=1"));
    // In Qt's permission flags the two lowest hex digits are group and others, so neither may have
    // any access.
    EXPECT_EQ(QFile::permissions(TCookieStore::FileName()) & 0x0077, 0);

    QFile file(TCookieStore::FileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Expiry 1000 lies long in the past, so that cookie is dropped; 0 means no expiry date, so the
    // other stays.
    file.write(R"([{"domain":"d.com","path":"/","name":"old","value":"1","expiry":1000},
                  {"domain":"d.com","path":"/","name":"new","value":"2","expiry":0}])");
    file.close();

    EXPECT_EQ(TCookieStore::GetCookies("http://d.com/", TCookieHttpOnly::Include), "new=2");
}

TEST_F(TCookieStoreTest, public_suffixes_and_foreign_addresses_cannot_be_cookie_domains)
{
    struct TCase
    {
        QString URL, Text;
        bool Stored;
    };
    // A domain shared by unrelated sites, such as co.uk, is refused, while a name registered below
    // it is accepted. Numeric addresses have no parent domains: only the full address itself may
    // be named.
    const TCase cases[] = {
        {"http://shop.com.cn/", "a=1; Domain=com.cn", false},
        {"http://www.example.co.uk/", "a=1; Domain=co.uk", false},
        {"http://www.example.co.uk/", "a=1; Domain=example.co.uk", true},
        {"http://127.0.0.1/", "a=1; Domain=0.0.1", false},
        {"http://127.0.0.1/", "a=1; Domain=127.0.0.1", true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE((c.URL + " " + c.Text).toStdString());
        EXPECT_EQ(TCookieStore::SetCookie(c.URL, c.Text), c.Stored);
    }
    EXPECT_EQ(TCookieStore::GetCookies("http://10.0.0.1/", TCookieHttpOnly::Include), "");
    EXPECT_EQ(TCookieStore::GetCookies("http://other.com.cn/", TCookieHttpOnly::Include), "");
}

TEST_F(TCookieStoreTest, plain_http_neither_sets_nor_replaces_secure_cookies)
{
    ASSERT_TRUE(TCookieStore::SetCookie("https://d.com/", "sid=secret; Secure"));

    EXPECT_FALSE(TCookieStore::SetCookie("http://d.com/", "sid=planted"));
    EXPECT_FALSE(TCookieStore::SetCookie("http://d.com/", "other=1; Secure"));
    // Over https the secure cookie may be replaced, even by one without the Secure flag. The two
    // plain http calls before it are refused and change nothing.
    EXPECT_TRUE(TCookieStore::SetCookie("https://d.com/", "sid=renewed"));

    EXPECT_EQ(TCookieStore::GetCookies("https://d.com/", TCookieHttpOnly::Include), "sid=renewed");
}

TEST_F(TCookieStoreTest, a_cookie_without_domain_stays_with_its_host_and_its_exact_path_matches)
{
    ASSERT_TRUE(TCookieStore::SetCookie("http://h.example/", "a=1"));
    ASSERT_TRUE(TCookieStore::SetCookie("http://h.example/", "sid=1; Path=/app"));
    // Naming the domain, even the host's own, opens the cookie to subdomains; the two cookies set
    // without one stay with this exact host.
    ASSERT_TRUE(TCookieStore::SetCookie("http://h.example/", "d=1; Domain=h.example"));

    struct TCase
    {
        QString URL, Expected;
    };
    // The path /app covers itself and what lies below it, but not /apple. Cookies are listed in
    // the order they were set.
    const TCase cases[] = {
        {"http://h.example/", "a=1; d=1"},
        {"http://evil.h.example/", "d=1"},
        {"http://h.example/app", "a=1; sid=1; d=1"},
        {"http://h.example/app/x", "a=1; sid=1; d=1"},
        {"http://h.example/apple", "a=1; d=1"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.URL.toStdString());
        EXPECT_EQ(TCookieStore::GetCookies(c.URL, TCookieHttpOnly::Include), c.Expected);
    }
}

// Every process stores the cookies the others hand on: the same cookie again
// leaves the file untouched (no new file replaces it) and keeps its place in
// the order cookies are given; a new value replaces it and goes last.
TEST_F(TCookieStoreTest, the_same_cookie_again_leaves_the_file_and_the_order_as_they_are)
{
    ASSERT_TRUE(TCookieStore::SetCookie("http://d.com/", "a=1"));
    ASSERT_TRUE(TCookieStore::SetCookie("http://d.com/", "b=2"));
    // Comparing the inode also catches a rewrite with identical contents, which comparing the text
    // would miss.
    const qulonglong file = FileId(TCookieStore::FileName());

    ASSERT_TRUE(TCookieStore::SetCookie("http://d.com/", "a=1"));

    EXPECT_EQ(FileId(TCookieStore::FileName()), file);
    EXPECT_EQ(TCookieStore::GetCookies("http://d.com/", TCookieHttpOnly::Include), "a=1; b=2");
    ASSERT_TRUE(TCookieStore::SetCookie("http://d.com/", "a=3"));
    EXPECT_NE(FileId(TCookieStore::FileName()), file);
    EXPECT_EQ(TCookieStore::GetCookies("http://d.com/", TCookieHttpOnly::Include), "b=2; a=3");
}
