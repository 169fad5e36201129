#include "OrviServiceApp.h"

#include "OrviCookies.h"
#include "OrviCopyData.h"
#include "OrviProtocol.h"
#include "ProxyWindow.h"
#include "QuillTest.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A service window handing its messages to the service application, with
// recording windows standing in for the main window and a requesting page.
class OrviServiceAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FFolder = quilltest::MakeTempDir("service");
        qputenv(OrviMainWindowVariable, QByteArray::number(FMain.Handle()));
    }
    void TearDown() override
    {
        FApp.reset();
        plat::DeallocateHWnd(FWindow);
        qunsetenv(OrviServiceVariable);
        qunsetenv(OrviMainWindowVariable);
    }

    // The built library, as AName.so of the test's program folder.
    void Install(const QString &ALibrary, const QString &AName, QFile::Permissions APermissions)
    {
        const QString target = FFolder + AName + ".so";
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILL_TEST_SERVICE_FOLDER) + ALibrary + ".so", target));
        QFile::setPermissions(target, APermissions);
    }

    void Start(const QString &AName)
    {
        qputenv(OrviServiceVariable, AName.toUtf8());
        FWindow = plat::AllocateHWnd([this](plat::TMessage &AMessage) { FApp->WndProc(AMessage); });
        FApp = TOrviProxy::Create<TOrviServiceApp>(FWindow, FFolder);
    }

    // The texts of the 1140 answers that reached the requesting page.
    QStringList Answers() const
    {
        QStringList answers;
        for (const TProxyMessage &message : FPage.Received())
            if (message.Message.Msg == plat::WM_COPYDATA && message.Kind == 1140)
                answers << TOrviProtocol::UrlDecode(message.Text());
        return answers;
    }

    static constexpr QFile::Permissions OwnerOnly =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup;

    QString FFolder;
    TProxyWindow FMain;
    TProxyWindow FPage;
    plat::HWND FWindow = 0;
    std::unique_ptr<TOrviServiceApp> FApp;
};

} // namespace

TEST_F(OrviServiceAppTest, a_request_is_answered_to_its_sender_with_the_plugins_reply)
{
    Install("TestServicePlugin", "Echo_1", OwnerOnly);
    Start("Echo_1");
    ASSERT_TRUE(FApp->HasPlugin());

    SendCopyDataString(FWindow, 1140, FPage.Handle(), "ping");
    SendCopyDataString(FWindow, 1140, FPage.Handle(), "name");

    ASSERT_TRUE(quilltest::WaitFor([this] { return Answers().size() == 2; }));
    // Answers are queued to the pool, whose workers may deliver them in
    // either order.
    QStringList answers = Answers();
    answers.sort();
    EXPECT_EQ(answers, (QStringList{"Echo_1", "pong"}));
    EXPECT_EQ(FPage.Received()[0].Message.WParam, FWindow);
    EXPECT_EQ(FApp->MainApp(), FMain.Handle());
}

TEST_F(OrviServiceAppTest, a_cached_value_of_the_plugin_reaches_the_main_window)
{
    Install("TestServicePlugin", "Echo", OwnerOnly);
    Start("Echo");

    SendCopyDataString(FWindow, 1140, FPage.Handle(), "cache");

    ASSERT_TRUE(quilltest::WaitFor([this] { return FMain.Count() == 1; }));
    const TProxyMessage message = FMain.Received()[0];
    EXPECT_EQ(message.Kind, 1144u);
    EXPECT_EQ(message.Message.WParam, FWindow);
    EXPECT_EQ(DecodeCopyDataLines(message.Text()), (QStringList{"k", "v"}));
    EXPECT_EQ(FApp->Cache("k"), "v");
}

TEST_F(OrviServiceAppTest, a_navigation_request_answers_the_plugins_page_window)
{
    Install("TestServicePlugin", "Echo", OwnerOnly);
    Start("Echo");

    EXPECT_EQ(SendCopyDataString(FWindow, 1205, FPage.Handle(), "http://h/abc"), 12);
}

TEST_F(OrviServiceAppTest, an_untrusted_or_invalid_plugin_is_not_loaded_and_requests_get_an_empty_answer)
{
    Install("TestServicePlugin", "Open", OwnerOnly | QFile::WriteOther);
    Install("NoFactoryPlugin", "NoFactory", OwnerOnly);
    Install("TestServicePlugin", "Echo", OwnerOnly);
    const QString names[] = {"Open", "NoFactory", "../service/Echo", "Missing", ""};

    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        FApp.reset();
        plat::DeallocateHWnd(FWindow);
        Start(name);

        EXPECT_FALSE(FApp->HasPlugin());
        EXPECT_EQ(SendCopyDataString(FWindow, 1205, FPage.Handle(), "http://h/"), 0);
    }
    SendCopyDataString(FWindow, 1140, FPage.Handle(), "ping");
    EXPECT_EQ(Answers(), QStringList{""});
}

TEST_F(OrviServiceAppTest, cache_lists_from_the_main_window_need_a_name)
{
    Start("Missing");

    SendCopyDataLines(FWindow, 1144, 0, {"a", "1"});
    SendCopyDataLines(FWindow, 1144, 0, {"", "2"});
    SendCopyDataLines(FWindow, 1144, 0, {"b"});

    EXPECT_EQ(FApp->Cache("a"), "1");
    EXPECT_EQ(FApp->Cache(""), "");
    EXPECT_EQ(FApp->Cache("b"), "");
}

TEST_F(OrviServiceAppTest, cookie_lists_from_the_main_window_set_the_services_store)
{
    TOrviCookies::LoadCookies("[]");
    Start("Missing");

    SendCopyDataLines(FWindow, 1213, 0, {"127.0.0.1", "/app/", "orviToken", "t"});
    SendCopyDataLines(FWindow, 1213, 0, {"127.0.0.1", "/app/", "short"});
    SendCopyDataLines(FWindow, 1214, 0, {"127.0.0.1", "/app/", "x=1"});

    QStringList cookies = TOrviCookies::GetCookies("http://127.0.0.1/app/").split(u';');
    cookies.sort();
    EXPECT_EQ(cookies, QStringList({"orviToken=t", "x=1"}));
    EXPECT_EQ(FMain.Count(), 0u);
}
