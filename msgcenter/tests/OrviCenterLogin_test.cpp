// The main client's requests reaching a whole message centre: its window,
// link and login against the local platform server.

#include "FrmContent.h"
#include "JsonValues.h"
#include "MsgServer.h"
#include "OrviLoginInfo.h"
#include "OrviMsgDBService.h"
#include "OrviPaths.h"
#include "OrviService.h"
#include "OrviStoreKey.h"
#include "OrviTaskCustomMsg.h"
#include "frmAppPage.h"
#include "frmMain.h"
#include "frmMsgPage.h"
#include "spJsonObject.h"
#include "spSvcTask.h"

#include <ProxyWindow.h>
#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QListWidget>

#include <memory>

namespace {

using quilltest::WaitFor;

// Takes the same path the centre itself uses for the account, so a store filled here before the
// centre opens that account is the one it will show.
QString AccountStore(const QString &AAccount)
{
    return TOrviPaths::CreateOrviSysPath("OrviCenter/Datas/" + TOrviLoginInfo::AccountFolderName(AAccount) + "/");
}

// A store with conversation "new" (three unread messages) and "old" (twelve
// messages, already handed to the page).
void MakeCenterStore(const QString &AAccount)
{
    const TspRef<TOrviMsgDBService> store = TOrviMsgDBService::Create(AccountStore(AAccount), TOrviStoreKey::StoreKeys());
    store->UpdateSessionInfos("L", Ary(R"([{"sessionID":"old","caption":"o"},{"sessionID":"new","caption":"n"}])").get());
    const auto msgs = [](int ACount) {
        const TspRef<IDataArray> rows = TspJsonSupport::CreateArray();
        // Every row carries the same createdAt, so only the content, m0 up to m11 for twelve rows,
        // tells them apart.
        for (int i = 0; i < ACount; ++i)
            rows->Add(Obj(QStringLiteral(R"({"title":"t","content":"m%1","createdAt":"2024-05-15 10:00:00.000"})").arg(i)));
        return rows;
    };
    const TspRef<IDataObject> old = store->UpdateMsgs("old", "", "", msgs(12).get());
    // Fetching the conversation once is what makes "old" differ from "new", whose messages are
    // never fetched here. Without this call both would count as unread.
    store->GetSessionMsgs(old->GetS("ID"));
    store->UpdateMsgs("new", "", "", msgs(3).get());
}

// Frames of other kinds are skipped, so the result is the number of messages shown and not the
// length of the list.
int CardCount(const TOrviFrameLinkList &AFrames)
{
    int cards = 0;
    for (int i = 0; i < AFrames.Count(); ++i)
        cards += AFrames.At(i).Kind() == TOrviFrame::TKind::Message ? 1 : 0;
    return cards;
}

class TOrviCenterLoginTest : public ::testing::Test
{
protected:
    // The proxy window's handle has to be in the environment while TfrmMain is constructed, and it
    // is taken out straight afterwards so that nothing built later picks it up. Server and Proxy
    // are declared before Form and so exist by then. Both tokens are registered for the same
    // account, which lets a test replace one login by another.
    TOrviCenterLoginTest()
    {
        qputenv(TOrviService::ProxyWindowVariable, QByteArray::number(Proxy.Handle()));
        Form = std::make_unique<TfrmMain>();
        qunsetenv(TOrviService::ProxyWindowVariable);
        Server.Hook("token", R"({"token":"T1","account":"u1"})");
        Server.Hook("token", R"({"token":"T2","account":"u1"})");
    }
    // The form goes first, because it works on the store inside the folder that is then removed.
    ~TOrviCenterLoginTest() override
    {
        Form.reset();
        QDir(TOrviPaths::CreateOrviSysPath("OrviCenter/")).removeRecursively();
    }

    // AData is raw JSON text, so a string needs its own quotes: "/init" with "u1" in quotes gives
    // {"path":"/init","data":"u1"}. Empty AData leaves the data member out altogether. Both values
    // go through one arg call, so a percent sign inside AData is not taken for a placeholder.
    void Request(const QString &APath, const QString &AData)
    {
        TOrviTaskCustomMsg::SendMsg(Form->Service()->Handle(), Proxy.Handle(), orviMsg::Request,
                                    QStringLiteral(R"({"path":"%1"%2})").arg(APath, AData.isEmpty() ? "" : ",\"data\":" + AData));
    }
    // Two calls with the same token give identical text, and a different token changes nothing but
    // that one value. This is what the test of repeated logins relies on.
    QString LoginObject(const QString &AToken) const
    {
        return QStringLiteral(R"({"account":"u1","url":"%1","token":"%2","appList":[{"OpenID":"A","名称":"a",)"
                              R"("类型":"本地服务器","访问地址":"https://h/a","IconUrl":"https://localhost:%3/msg/icons/a.png"}]})")
            .arg(Server.URL(), AToken)
            .arg(Server.Port());
    }
    QListWidget *Conversations() const { return Form->MsgPage()->findChild<QListWidget *>("lstIMessage"); }
    // Finds the conversation by its displayed caption. The result -1 means that no item has that
    // caption, which keeps it apart from an item with no cards.
    int Cards(const QString &ACaption) const
    {
        for (int i = 0; i < Conversations()->count(); ++i)
            if (QListWidgetItem *item = Conversations()->item(i); item->data(orviMsgItem::Detail1).toString() == ACaption)
                return CardCount(TfrmMsgPage::ContentOf(item)->Frames());
        return -1;
    }
    // Used where a test expects nothing more to happen and so has no condition to wait for. It
    // runs a fixed number of event rounds and does not wait for any time to pass.
    void Settle()
    {
        for (int i = 0; i < 30; ++i)
            QCoreApplication::processEvents();
    }

    TMsgServer Server;
    TProxyWindow Proxy;
    std::unique_ptr<TfrmMain> Form;
};

} // namespace

TEST_F(TOrviCenterLoginTest, the_same_login_twice_opens_one_link_and_a_new_token_replaces_it)
{
    Request("/login", LoginObject("T1"));
    Request("/login", LoginObject("T1"));
    ASSERT_TRUE(Server.WaitCount("list", 1));
    ASSERT_TRUE(Server.WaitCount("icons", 1));
    Settle();
    // Both counts are taken after the two equal logins have settled and before the new token is
    // sent, so a link or icon request caused by the repeat would show up here as 2.
    const int upgrades = Server.Count("upgrades");
    const int icons = Server.Count("icons");

    Request("/login", LoginObject("T2"));

    ASSERT_TRUE(Server.WaitCount("closes", 1));
    ASSERT_TRUE(Server.WaitCount("icons", 2));
    ASSERT_TRUE(Server.WaitCount("list", 2));
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(icons, 1);
    EXPECT_EQ(Server.Count("upgrades"), 2);
    // The first frame on the newest link has to carry the new token, which shows that the second
    // link was not opened with the old login.
    EXPECT_EQ(Server.State().value("firstFrames").toArray().last().toString(), R"({"token":"T2"})");
    EXPECT_EQ(Form->AppPage()->findChild<QListWidget *>("lstApp")->count(), 3);
}

TEST_F(TOrviCenterLoginTest, init_sends_the_account_to_the_main_client_and_shows_its_store)
{
    MakeCenterStore("u1");

    Request("/init", R"("u1")");

    ASSERT_TRUE(WaitFor([&] { return Conversations()->count() == 2; }));
    Settle();
    EXPECT_TRUE(QFile::exists(qEnvironmentVariable("XDG_DATA_HOME")
                              + "/Orvisoft/OrviCenter/Datas/u1/push.data"));
    bool cached = false;
    // The proxy may hold other messages too, so all are searched. The JSON is compared as an
    // object and not as text.
    for (const TProxyMessage &m : Proxy.Received())
        cached |= m.Kind == 1030 && Obj(m.Text())->IsEqual(Obj(R"({"code":1033,"data":{"name":"Account","value":"u1"}})").get());
    EXPECT_TRUE(cached);
    // The three unread messages all appear, while the twelve already fetched ones appear as ten
    // cards. The expected captions end in a space although the stored ones do not.
    EXPECT_EQ(Cards("n "), 3);
    EXPECT_EQ(Cards("o "), 10);

    // This conversation is put on the page but not in the store. If the repeated init cleared the
    // list and loaded the store again, the row would be lost and the count would fall from 3 to 2.
    Form->MsgPage()->AddMsgs(Obj(R"({"ID":"9","session_caption":"x"})").get(), Ary(R"([{"content":"x"}])").get());
    Request("/init", R"("u1")");
    // An init without data, a login whose data is no object and an unknown path must each leave
    // the list alone and open no link.
    Request("/init", "");
    Request("/login", R"("not an object")");
    Request("/other", R"({"token":"T1"})");
    Settle();
    EXPECT_EQ(Conversations()->count(), 3);
    EXPECT_EQ(Server.Count("upgrades"), 0);
}

TEST_F(TOrviCenterLoginTest, initialise_without_a_cached_login_shows_the_store_and_opens_no_link)
{
    MakeCenterStore("u1");
    // The cache holds an account but no login, and it must arrive before Initialize, which works
    // from what is cached by then.
    TOrviTaskCustomMsg::SendMsg(Form->Service()->Handle(), Proxy.Handle(), orviMsg::Cache, QStringList{"Account=u1"});

    plat::SendMessage(Form->Service()->Handle(), orviMsg::Initialize);

    ASSERT_TRUE(WaitFor([&] { return Conversations()->count() == 2; }));
    Settle();
    EXPECT_EQ(Server.Count("upgrades"), 0);
}
