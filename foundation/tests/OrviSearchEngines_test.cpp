#include "OrviSearchEngines.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

TEST(TOrviSearchEngines, SearchUrl_puts_keywords_after_the_endpoint_in_utf8_percent_form)
{
    const QString endpoint = "https://www.baidu.com/s?ie=utf-8&wd=";
    const struct
    {
        QString KeyWords;
        QString Query;
    } cases[] = {
        {"a b", "a+b"},
        {"Qt_6.5-x", "Qt_6.5-x"},
        {"中文", "%E4%B8%AD%E6%96%87"},
        {"表格 a&b=c", "%E8%A1%A8%E6%A0%BC+a%26b%3Dc"},
        {"c++ x", "c%2B%2B+x"},
        {"%2B", "%252B"},
        {"😀", "%F0%9F%98%80"},
        {"", ""},
    };
    const TOrviSearchEngines engines;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.KeyWords.toStdString());
        EXPECT_EQ(engines.SearchUrl(c.KeyWords), endpoint + c.Query);
    }
}

TEST(TOrviSearchEngines, a_given_endpoint_takes_the_place_of_the_built_in_one)
{
    const TOrviSearchEngines engines("http://127.0.0.1:9/find?q=");

    EXPECT_EQ(engines.SearchUrl("a b"), "http://127.0.0.1:9/find?q=a+b");
}
