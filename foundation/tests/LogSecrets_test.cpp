#include "LogSecrets.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

TEST(LogSecrets, secrets_are_masked_and_everything_else_is_kept)
{
    const std::pair<QString, QString> cases[] = {
        {"GET http://h/a?t=abc123&x=1", "GET http://h/a?t=***&x=1"},
        {"http://h/a?x=1&T=abc", "http://h/a?x=1&T=***"},
        {"http://h/list?at=5&limit=3", "http://h/list?at=5&limit=3"},
        {"user=u&password=p%20w&next=2", "user=u&password=***&next=2"},
        {"token: eyJhbGciOi\r\nAccept: */*", "token: ***\r\nAccept: */*"},
        {"Cookie: JSESSIONID=abc; a=1", "Cookie: ***"},
        {"set-cookie: sid=1; Path=/", "set-cookie: ***"},
        {"X-Quillgrid-Request-Sign: 0FA3\nX-Quillgrid-Session-Token: s1", "X-Quillgrid-Request-Sign: ***\nX-Quillgrid-Session-Token: ***"},
        {"Authorization: Basic dTpw", "Authorization: ***"},
        {"X-Quillgrid-Application-Name: demo", "X-Quillgrid-Application-Name: demo"},
        {R"({"userName":"u","password":"p\"w","accessToken" : "t1"})",
         R"({"userName":"u","password":"***","accessToken" : "***"})"},
        {u"没有秘密的文字"_qs, u"没有秘密的文字"_qs},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(RedactSecrets(text), expected);
    }
}
