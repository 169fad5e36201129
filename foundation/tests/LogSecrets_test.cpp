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
        {"GET http://admin:s3cret@h:8080/a?x=1", "GET http://admin:***@h:8080/a?x=1"},
        {"https://user@h/a", "https://user@h/a"},
        {"Set-Cookie=sid=1; Path=/\nContent-Length=3", "Set-Cookie=***\nContent-Length=3"},
        {"Date=Mon, Cookie=a=1; b=2", "Date=Mon, Cookie=***"},
        {"X-Api-Key: k1\nApi-Key: k2", "X-Api-Key: ***\nApi-Key: ***"},
        {"http://h/a?apikey=k1&appKey=k2&key=3", "http://h/a?apikey=***&appKey=***&key=3"},
        {R"({"appKey":"k","session":"s","cookie":"c=1","sessionCount":2})",
         R"({"appKey":"***","session":"***","cookie":"***","sessionCount":2})"},
        {"login user=u pass=p1 next", "login user=u pass=*** next"},
        {"user=u,Pass=p2;password=p3", "user=u,Pass=***;password=***"},
        {R"({"pass":"p4","passCount":1})", R"({"pass":"***","passCount":1})"},
        {R"([{"domain":"h","paths":[{"path":"/","cookies":[{"name":"orviToken","value":"t\"1"},)"
         R"({"secure":true,"Value" : "u1","name":"orviUser"}]}]}])",
         R"([{"domain":"h","paths":[{"path":"/","cookies":[{"name":"orviToken","value":"***"},)"
         R"({"secure":true,"Value" : "***","name":"orviUser"}]}]}])"},
        {R"({"value":"kept","username":"u"})", R"({"value":"kept","username":"u"})"},
        {R"({"dataTableList":[{"insertRecList":[["邮件",true,{"host":"h","password":"S3cr3t!","appKey":"k\"1"},"t"]]}]})",
         R"({"dataTableList":[{"insertRecList":[["邮件",true,{"host":"h","password":"***","appKey":"***"},"t"]]}]})"},
        {R"({"name":"u","timePwdKey":"K123","allowIP":""})", R"({"name":"u","timePwdKey":"***","allowIP":""})"},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(RedactSecrets(text), expected);
    }
}
