#include "OrviLoginInfo.h"

#include "../../tests/JsonValues.h"
#include "../../tests/NotifyLines.h"
#include "OrviMsgDBService.h"
#include "OrviPaths.h"
#include "OrviStoreKey.h"
#include "OrviTaskMsgOpenURL.h"
#include "spJsonObject.h"
#include "spSvcTask.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace {

using quilltest::WaitFor;

QString StoreFolder(const QString &AAccount)
{
    return TOrviPaths::CreateOrviSysPath("OrviCenter/Datas/" + TOrviLoginInfo::AccountFolderName(AAccount) + "/");
}

// A store of AAccount with one conversation holding AMsgs unread messages.
void MakeStore(const QString &AAccount, int AMsgs)
{
    const TspRef<TOrviMsgDBService> store =
        TOrviMsgDBService::Create(StoreFolder(AAccount), TOrviStoreKey::StoreKeys());
    store->UpdateSessionInfos("L", TspJsonObject::ParseJsonStr(R"([{"sessionID":"s","caption":"c"}])")->AsArray().get());
    const TspRef<IDataArray> msgs = TspJsonSupport::CreateArray();
    for (int i = 0; i < AMsgs; ++i)
        msgs->Add(TspJsonObject::ParseJsonStr(QString(R"({"title":"t%1","content":"c"})").arg(i)));
    store->UpdateMsgs("s", "", "", msgs.get());
}

class TOrviLoginInfoTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Login.reset();
        Pool->Terminate();
        QDir(TOrviPaths::CreateOrviSysPath("OrviCenter/")).removeRecursively();
    }

    // The page's lines once the pool has run what the login pushed; a login
    // without a push host also reports that no link opens, which is left out.
    QStringList Settled(int ALines)
    {
        const auto pageLines = [&] {
            QStringList lines = Notify->Lines();
            lines.removeIf([](const QString &ALine) { return ALine.startsWith("error -1 "); });
            return lines;
        };
        EXPECT_TRUE(WaitFor([&] { return pageLines().size() >= ALines; }));
        return pageLines();
    }

    TspRef<TspSvcTask> Pool = spNew<TspSvcTask>(nullptr, 2);
    TspRef<TNotifyLines> Notify = spNew<TNotifyLines>();
    TspRef<TOrviLoginInfo> Login = spNew<TOrviLoginInfo>(Notify.get());
};

} // namespace

TEST(TOrviLoginInfo, account_folder_names_stay_inside_the_folder_of_stores)
{
    const struct
    {
        QString Account;
        QString Folder;
    } cases[] = {
        {"u1", "u1"},         {"../x", "%2E.%2Fx"},  {"a%b", "a%25b"},        {"a\\b", "a%5Cb"},
        {"a\nb", "a%0Ab"},    {".hidden", "%2Ehidden"}, {"a.b", "a.b"},       {QStringLiteral("张三"), QStringLiteral("张三")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Account.toStdString());

        EXPECT_EQ(TOrviLoginInfo::AccountFolderName(c.Account), c.Folder);
    }
}

TEST_F(TOrviLoginInfoTest, an_account_opens_its_store_once_and_another_account_refills_the_page)
{
    MakeStore("u1", 2);
    MakeStore("u2", 1);

    const bool first = Login->LoginVIP(Pool.get(), "u1");
    const QStringList afterFirst = Settled(2);
    const bool again = Login->LoginVIP(Pool.get(), "u1");
    Login->Login(Pool.get(), nullptr, nullptr, Obj(R"({"account":"u2"})").get());

    EXPECT_TRUE(first);
    EXPECT_TRUE(again);
    EXPECT_EQ(afterFirst, (QStringList{"clear", "add 1 2,1"}));
    EXPECT_EQ(Settled(4), (QStringList{"clear", "add 1 2,1", "clear", "add 1 1"}));
}

TEST_F(TOrviLoginInfoTest, no_account_or_a_store_that_will_not_open_gives_no_store)
{
    const TspRef<TOrviMsgDBService> locked = TOrviMsgDBService::Create(StoreFolder("u3"), TDBKeys{{"other"}});
    locked.get()->ExecSQL("CREATE TABLE x (a TEXT)");

    const bool empty = Login->LoginVIP(Pool.get(), "");
    Login->Login(Pool.get(), nullptr, nullptr, Obj(R"({"url":"x"})").get());
    const bool unopenable = Login->LoginVIP(Pool.get(), "u3");

    EXPECT_FALSE(empty);
    EXPECT_FALSE(unopenable);
    EXPECT_FALSE(Login->GetHistoryMsgsTask("1", 5, 10));
    ASSERT_EQ(Notify->Lines().size(), 1);
    EXPECT_TRUE(Notify->Lines().front().startsWith("error 26 ")) << Notify->Lines().front().toStdString();
}

TEST_F(TOrviLoginInfoTest, an_account_naming_another_folder_gets_a_store_of_its_own)
{
    const bool opened = Login->LoginVIP(Pool.get(), "../x");

    EXPECT_TRUE(opened);
    EXPECT_TRUE(QFile::exists(TOrviPaths::GetOrviSysPath() + "OrviCenter/Datas/%2E.%2Fx/push.data"));
    EXPECT_FALSE(QFile::exists(TOrviPaths::GetOrviSysPath() + "OrviCenter/x/push.data"));
}

TEST_F(TOrviLoginInfoTest, the_first_of_two_applications_with_one_open_id_gives_the_address)
{
    Login->Login(Pool.get(), nullptr, nullptr,
                 Obj(R"({"appList":[{"OpenID":"a","访问地址":"http://h/a"},{"OpenID":"b"},)"
                     R"({"OpenID":"a","访问地址":"http://other/"},"x"]})")
                     .get());

    EXPECT_EQ(Login->GetURLFromOpenID("a"), "http://h/a/");
    EXPECT_EQ(Login->GetURLFromOpenID("b"), "");
}

TEST_F(TOrviLoginInfoTest, open_form_actions_become_quillgrid_addresses_or_errors)
{
    Login->Login(Pool.get(), nullptr, nullptr, Obj(R"({"appList":[{"OpenID":"a","访问地址":"http://h/app"}]})").get());
    const struct
    {
        QString Action;
        QString URL;
        QString Error;
    } cases[] = {
        {R"({"cmd":"openForm","appOpenID":"a","templateName":"T","formId":"9","paramList":[{"param":"x","value":"1"}]})",
         "quillgrid://push/openform/T/http://h/app/T/9", ""},
        {R"({"cmd":"OPENFORM","appOpenID":"a","templateName":"T","paramList":[{"param":"a","value":"1"},2,{"param":"b","value":"2"}]})",
         "quillgrid://push/openform/T/http://h/app/T?a=1&b=2", ""},
        {R"({"cmd":"openForm","appOpenID":"a","templateName":"T"})", "quillgrid://push/openform/T/http://h/app/T", ""},
        {R"({"cmd":"openForm","templateName":"T"})", "", "error -1 打开表单的OpenID参数为空"},
        {R"({"cmd":"openForm","appOpenID":"a"})", "", "error -1 打开表单的TemplateName参数为空"},
        {R"({"cmd":"openForm","appOpenID":"z","templateName":"T"})", "",
         "error -1 没有找到对应的应用(ID:z), 请联系相关人员检查!!"},
        {R"({"cmd":"openForm","appOpenID":"a","templateName":"T","paramList":[{"param":"a","value":"x&y"},{"param":"k#","value":"订单/1"}]})",
         "quillgrid://push/openform/T/http://h/app/T?a=x%26y&k%23=%E8%AE%A2%E5%8D%95%2F1", ""},
        {R"({"cmd":"openForm","appOpenID":"a","templateName":"a/b"})", "", "error -1 打开表单的TemplateName参数为空"},
        {R"({"cmd":"openForm","appOpenID":"a","templateName":"T?x"})", "", "error -1 打开表单的TemplateName参数为空"},
        {R"({"cmd":"openForm","appOpenID":"a","templateName":"T","formId":"7#x"})", "", "error -1 打开表单的FormId参数无效"},
        {R"({"cmd":"openForm","appOpenID":"f","templateName":"T"})", "",
         "error -1 没有找到对应的应用(ID:f), 请联系相关人员检查!!"},
        {R"({"cmd":"close"})", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Action.toStdString());
        Notify = spNew<TNotifyLines>();
        Login = spNew<TOrviLoginInfo>(Notify.get());
        Login->Login(Pool.get(), nullptr, nullptr,
                     Obj(R"({"appList":[{"OpenID":"a","访问地址":"http://h/app"},{"OpenID":"f","访问地址":"ftp://h/f"}]})").get());

        const QString url = spNew<TOrviTaskMsgAction>(R"({"action":)" + c.Action + "}", nullptr, Login.get())->ActionURL();

        EXPECT_EQ(url, c.URL);
        EXPECT_EQ(Notify->Lines().value(0), c.Error);
    }
}
