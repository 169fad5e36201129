#include "WkeWebbrowser.h"

#include "OrviMessageLayer.h"
#include "QuillTest.h"
#include "ShellFormDriver.h"

#include <QtCore/QVariant>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

TEST(WkeWebbrowser, cookie_lines_take_name_value_domain_and_path)
{
    struct TCase
    {
        QString Line;
        TWkeCookieLine Expected;
    };
    const TCase cases[] = {
        {"a=1", {"a", "1", "h.example", "/"}},
        {"a=\"\"; path=; Domain=", {"a", "", "h.example", "/"}},
        {" b = x=y ; PATH=/p; domain=.other", {"b", " x=y", ".other", "/p"}},
        {"flag; HttpOnly", {"flag", "", "h.example", "/"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Line.toStdString());
        TWkeCookieLine cookie;

        ASSERT_TRUE(WkeParseCookieLine(c.Line, "h.example", cookie));

        EXPECT_EQ(cookie.Name, c.Expected.Name);
        EXPECT_EQ(cookie.Value, c.Expected.Value);
        EXPECT_EQ(cookie.Domain, c.Expected.Domain);
        EXPECT_EQ(cookie.Path, c.Expected.Path);
    }
    TWkeCookieLine none;
    EXPECT_FALSE(WkeParseCookieLine("  ", "h", none));
}

TEST(WkeWebbrowser, download_names_come_from_the_disposition_then_the_address)
{
    struct TCase
    {
        QString Url;
        QString Disposition;
        QString Name;
    };
    const TCase cases[] = {
        {"http://h/get", "attachment; filename=\"a:b?.txt\"", "ab.txt"},
        {"http://h/get?filename=%E6%8A%A5%E8%A1%A8.xls", "", "报表.xls"},
        {"http://h/get?filename=x%3Dy%26name%3Dn.doc", "", "n.doc"},
        {"http://h/files/report.pdf", "", "report.pdf"},
        {"http://h/get", "attachment; filename=c|d*.csv", "cd.csv"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Url.toStdString());

        EXPECT_EQ(WkeDownloadFileName(c.Url, c.Disposition), c.Name);
    }
}

namespace WkeWebbrowserTest {

class WkeWebbrowserPage : public ::testing::Test
{
protected:
    void Load(const QString &AHTML)
    {
        FLoaded = false;
        FBrowser.OnDocumentComplete = [this](TWkeWebbrowser &, const QString &) { FLoaded = true; };
        FBrowser.LoadHTML(AHTML, "http://127.0.0.1:9/page.html");
        ASSERT_TRUE(quilltest::WaitFor([this] { return FLoaded; }));
    }
    QVariant Run(const QString &AScript)
    {
        QVariant result;
        bool done = false;
        FBrowser.RunJS(AScript, [&](const QVariant &AValue) {
            result = AValue;
            done = true;
        });
        EXPECT_TRUE(quilltest::WaitFor([&] { return done; }));
        return result;
    }

    TWkeWebbrowser FBrowser{nullptr};
    bool FLoaded = false;
};

TEST_F(WkeWebbrowserPage, html_raises_title_and_document_complete_and_scripts_answer)
{
    QString title;
    FBrowser.OnTitleChanged = [&](TWkeWebbrowser &, const QString &ATitle) { title = ATitle; };

    Load("<html><head><title>栖格</title></head><body>x</body></html>");

    EXPECT_EQ(title, "栖格");
    EXPECT_EQ(FBrowser.LocationURL(), "http://127.0.0.1:9/page.html");
    EXPECT_EQ(Run("1 + 2").toInt(), 3);
}

TEST_F(WkeWebbrowserPage, a_cancelled_navigation_keeps_the_page_and_a_refused_new_window_opens_nothing)
{
    Load("<html><body>x</body></html>");
    QStringList asked;
    FBrowser.OnBeforeNavigate = [&](TWkeWebbrowser &, wkeNavigationType, const QString &AURL, bool &ACancel) {
        asked << AURL;
        ACancel = true;
    };
    QString newWindowUrl;
    FBrowser.OnNewWindow = [&](TWkeWebbrowser &, wkeNavigationType, const QString &AURL, TWkeWebbrowser *&) {
        newWindowUrl = AURL;
    };

    Run("location.href = 'quillgrid://home#bm'");
    ASSERT_TRUE(quilltest::WaitFor([&] { return !asked.isEmpty(); }));
    Run("window.open('http://127.0.0.1:9/new')");
    ASSERT_TRUE(quilltest::WaitFor([&] { return !newWindowUrl.isEmpty(); }));

    EXPECT_EQ(asked.first(), "quillgrid://home#bm");
    EXPECT_EQ(newWindowUrl, "http://127.0.0.1:9/new");
    EXPECT_EQ(FBrowser.LocationURL(), "http://127.0.0.1:9/page.html");
}

TEST_F(WkeWebbrowserPage, alerts_are_message_layers_captioned_javascript)
{
    Load("<html><body>x</body></html>");
    QString caption;
    QStringList texts;
    WhenShown<TMessageForm>([&](TMessageForm &AForm) {
        caption = AForm.windowTitle();
        for (const QLabel *label : AForm.findChildren<QLabel *>())
            texts << label->text();
        AForm.close();
    });

    Run("alert('x'); 1");

    EXPECT_EQ(caption, "JavaScript");
    EXPECT_TRUE(texts.contains("x"));
}

TEST_F(WkeWebbrowserPage, cookies_set_by_the_page_reach_the_control)
{
    Load("<html><body>x</body></html>");
    QStringList cookies;
    FBrowser.OnSetCookie = [&](TWkeWebbrowser &, const QString &ADomain, const QString &APath, const QString &AName,
                               const QString &AValue) { cookies << ADomain + "|" + APath + "|" + AName + "=" + AValue; };

    Run("document.cookie = 'b=2; path=/'");

    ASSERT_TRUE(quilltest::WaitFor([&] { return !cookies.isEmpty(); }));
    EXPECT_EQ(cookies, QStringList{"127.0.0.1|/|b=2"});
}

} // namespace WkeWebbrowserTest
