/*
 * Runs the list and icon loading against a real main form and reads the outcome back from the
 * page's list widget. The fixture supplies a settings file with a vendor site; the last two tests
 * build their own form linked to a proxy window, so that what reaches the main client can be
 * inspected. Icons and messages arrive through the event loop, so those tests must keep it turning
 * before they judge the result.
 */
#include "OrviTaskLoadAPPList.h"

#include "OrviNotify.h"
#include "OrviPath.h"
#include "OrviService.h"
#include "frmAppPage.h"
#include "frmMain.h"
#include "spCookieService.h"
#include "spJsonObject.h"
#include "spProxyService.h"
#include "spSvcTask.h"

#include <IniFile.h>
#include <ProxyWindow.h>
#include <LocalServer.h>
#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtWidgets/QListWidget>

namespace {

using quilltest::WaitFor;

class TLoadAPPListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Form is a member and already built at this point; the site has to be in place by the
        // time Load runs the task. Removing the file first clears whatever an earlier run left in
        // it.
        const QString conf = TOrviPath::GetPathObj().GetAllUsersServiceConf();
        QFile::remove(conf);
        plat::TIniFile(conf).WriteString("OrviCenter", "VendorSite", "vendor.example");
    }
    void TearDown() override { QFile::remove(TOrviPath::GetPathObj().GetAllUsersServiceConf()); }

    QListWidget *List() const { return Form.AppPage()->findChild<QListWidget *>("lstApp"); }

    QStringList Column(int ARole) const
    {
        QStringList values;
        for (int i = 0; i < List()->count(); ++i)
            values.append(List()->item(i)->data(ARole).toString());
        return values;
    }

    int PictureOf(const QString &AOpenID) const
    {
        // The item is used without a null check, so the OpenID must be on the page.
        return Form.AppPage()->FindItem(AOpenID)->data(orviAppItem::Picture).toInt();
    }

    void Load(const QString &AAPPs)
    {
        // Execute is called directly instead of being queued, so the tiles can be checked as soon
        // as Load returns. The icon task goes to the form's task service and finishes later.
        spNew<TOrviTaskLoadAPPList>(spNew<TspProxyService>(pmNone).get(), spNew<TspCookieService>().get(),
                                    TspJsonObject::ParseJsonStr(AAPPs)->AsArray().get(),
                                    Form.MsgService()->Notify().get())
            ->Execute(Form.TaskService());
    }

    TfrmMain Form;
};

} // namespace

TEST_F(TLoadAPPListTest, the_page_shows_local_and_cloud_applications_then_the_two_vendor_entries)
{
    // B and the second A are of a kind that is not shown. The second A repeats an OpenID, so
    // letting it through would show up as an extra tile named "a2".
    Load(R"([{"OpenID":"A","名称":"a","类型":"本地服务器","访问地址":"http://h/a"},)"
         R"({"OpenID":"B","名称":"b","类型":"其他","访问地址":"http://h/b"},)"
         R"({"OpenID":"C","名称":"c","类型":"云端空间","访问地址":"http://h/c"},)"
         R"({"OpenID":"A","名称":"a2","类型":"其他","访问地址":"http://other/"}])");

    EXPECT_EQ(Column(orviAppItem::Name), (QStringList{"A", "C", "New_OpenID", "APPStore_OpenID"}));
    EXPECT_EQ(Column(orviAppItem::Detail2),
              (QStringList{"a", "c", QStringLiteral("创建空白应用"), QStringLiteral("打开应用商城")}));
    EXPECT_EQ(Column(orviAppItem::Detail), (QStringList{"http://h/a", "http://h/c", "https://vendor.example/console/newApp",
                                                        "https://vendor.example/appstore/"}));
}

TEST_F(TLoadAPPListTest, without_a_vendor_site_the_fixed_entries_have_no_addresses)
{
    // The empty site is passed in directly, which bypasses the one SetUp wrote.
    const TspRef<IDataArray> list = TOrviTaskLoadAPPList::PageList(nullptr, "");

    ASSERT_EQ(list->Length(), 2);
    // The four texts are joined, so the sum is empty just when each of them is.
    EXPECT_EQ(list->GetO(0)->GetS("访问地址") + list->GetO(0)->GetS("IconUrl") + list->GetO(1)->GetS("访问地址")
                  + list->GetO(1)->GetS("IconUrl"),
              "");
}

TEST_F(TLoadAPPListTest, icons_that_fail_or_are_too_big_keep_the_default_picture)
{
    quilltest::TLocalServer server("http_server.py");
    ASSERT_GT(server.Port(), 0);
    const QString base = server.BaseURL();

    // A is the one good icon. B is answered with an error status, and C asks for 5242880 bytes,
    // five times MaxIconBytes.
    Load(QString(R"([{"OpenID":"A","类型":"本地服务器","IconUrl":"%1/png"},)"
                 R"({"OpenID":"B","类型":"本地服务器","IconUrl":"%1/status/404"},)"
                 R"({"OpenID":"C","类型":"云端空间","IconUrl":"%1/bytes/5242880"},)"
                 R"({"OpenID":"D","类型":"云端空间","IconUrl":"%1/big"}])")
             .arg(base));

    // The arrival of A says nothing about the others, so the loop below gives late answers a
    // chance to show up before the zeros are checked.
    ASSERT_TRUE(WaitFor([&] { return PictureOf("A") == 1; }));
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(PictureOf("B"), 0);
    EXPECT_EQ(PictureOf("C"), 0);
    EXPECT_EQ(PictureOf("D"), 0);
    // The default picture and A's; neither the refused icons nor the vendor entries' may have
    // added one.
    EXPECT_EQ(Form.AppPage()->IconCount(), 2);
}

// A picture of another size than the tile's fills the tile's square as far
// as its proportions allow, centred: a wide one spans the width, with
// nothing above and below it.
TEST(TfrmAppPage, an_applications_picture_is_fitted_and_centred_in_its_tile)
{
    TProxyWindow proxy;
    // The variable is set just while the form is built, which is when the link to the proxy window
    // is made, and then removed so that forms of later tests do not pick it up.
    qputenv(TOrviService::ProxyWindowVariable, QByteArray::number(proxy.Handle()));
    TfrmMain form;
    qunsetenv(TOrviService::ProxyWindowVariable);
    form.AppPage()->LoadAPPList(TspJsonObject::ParseJsonStr(R"([{"OpenID":"A"}])")->AsArray().get());
    QImage wide(16, 8, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    wide.save(&buffer, "PNG");

    form.AppPage()->LoadAPPIcon("A", png);

    const QImage tile = form.AppPage()->FindItem("A")->icon().pixmap(64, 64).toImage();
    ASSERT_EQ(tile.size(), QSize(64, 64));
    // The 16x8 picture is scaled to 64x32 and starts at row (64 - 32) / 2 = 16, so row 32 is red
    // almost to both edges.
    for (const QPoint at : {QPoint(1, 32), QPoint(32, 32), QPoint(62, 32)})
        EXPECT_EQ(tile.pixelColor(at), QColor(Qt::red)) << at.x() << "," << at.y();
    // Rows 4 and 59 lie outside the picture's rows 16 to 47 and must stay transparent.
    for (const QPoint at : {QPoint(32, 4), QPoint(32, 59)})
        EXPECT_EQ(tile.pixelColor(at).alpha(), 0) << at.x() << "," << at.y();
}

TEST(TfrmAppPage, a_click_on_an_application_asks_the_main_client_to_open_its_web_address)
{
    TProxyWindow proxy;
    qputenv(TOrviService::ProxyWindowVariable, QByteArray::number(proxy.Handle()));
    TfrmMain form;
    qunsetenv(TOrviService::ProxyWindowVariable);
    form.AppPage()->LoadAPPList(TspJsonObject::ParseJsonStr(
                                    R"([{"OpenID":"F","访问地址":"ftp://h/f"},{"OpenID":"N"},{"OpenID":"A","访问地址":"http://h/a"}])")
                                    ->AsArray()
                                    .get());

    // N has no address and stops in the click handler; F gets as far as the task, which refuses
    // ftp. Both are clicked before A, so a message wrongly sent for them would tend to come first.
    for (const char *id : {"F", "N", "A"})
        form.AppPage()->lstAppClickItem(form.AppPage()->FindItem(id));

    ASSERT_TRUE(WaitFor([&] { return proxy.Count() == 1; }));
    // One message has arrived; these extra turns let an unwanted second one come in before the
    // count is checked again.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(proxy.Count(), 1u);
    EXPECT_EQ(TspJsonObject::ParseJsonStr(proxy.Received().front().Text())->AsObject()->GetO("data")->GetS("URL"),
              "http://h/a");
}
