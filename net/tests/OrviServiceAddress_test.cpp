/*
 * Feeds a table of addresses to the two normalising functions and compares both results, the
 * address for requests and the one for cookies.
 */
#include "OrviServiceAddress.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

TEST(TOrviServiceAddress, addresses_normalise_to_the_server_and_its_cookie_address)
{
    const struct
    {
        QString Address;
        QString Valid;
        QString Cookie;
    } cases[] = {
        {"QUILLGRID://srv:8080/app/x?q=1#f", "http://srv:8080/app/", "http://srv/app/"},
        {"srv", "http://srv", "http://srv"},
        {"http://localhost/a/login/b", "http://127.0.0.1/a", "http://127.0.0.1/a"},
        {"https://LocalHost:8443/app/", "https://127.0.0.1:8443/app/", "http://127.0.0.1/app/"},
        {"http://srv/app", "http://srv/app", "http://srv/app"},
        {"http://srv/", "http://srv/", "http://srv/"},
        {"https://srv/app/x/y", "https://srv/app/", "http://srv/app/"},
        {"srv:81/a/b#x?y", "http://srv:81/a/", "http://srv/a/"},
        {"http://srv/App/LOGIN?x=1", "http://srv/App", "http://srv/App"},
        {"", "", ""},
        // A host that only begins with "login" or "localhost" is left alone.
        {"http://loginhost/app/x", "http://loginhost/app/", "http://loginhost/app/"},
        {"http://localhost.example.com/app/x", "http://localhost.example.com/app/",
         "http://localhost.example.com/app/"},
        // "localhost" after something that is no scheme is not rewritten.
        {"h t://localhost/a/b", "h t://localhost/a/", "http://localhost/a/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Address.toStdString());

        EXPECT_EQ(TOrviServiceAddress::GetValidServiceURL(c.Address), c.Valid);
        EXPECT_EQ(TOrviServiceAddress::GetCookieURL(c.Address), c.Cookie);
    }
}
