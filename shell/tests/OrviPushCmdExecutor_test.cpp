#include "OrviPushCmdExecutor.h"

#include "ApiView.h"
#include "OrviAppInfoFiler.h"
#include "OrviPageService.h"
#include "PageTestBed.h"
#include "PlatformServer.h"

#include <QtCore/QUrl>

using namespace pagetest;

namespace {

// Pushed commands in a page of a test against the configured platform
// server (the home address) and one the client does not know.
class OrviPushCmdExecutorTest : public TPageTestBed
{
protected:
    void SetUp() override
    {
        TPageTestBed::SetUp();
        FFormerHome = GetAppInfoReader()->GetHomeURL();
        GetAppInfoWriter()->SetHomeURL(FServer.Url("/app/"));
        FServices.InitPageApp(FApp.get());
    }
    void TearDown() override
    {
        GetAppInfoWriter()->SetHomeURL(FFormerHome);
        TPageTestBed::TearDown();
    }

    void Push(const QString &ACmd)
    {
        TOrviPageService &service = *FServices.GetPageService("quillgrid://push/" + ACmd, FPage.get());
        TOrviPushCmdExecutor::Execute(FApp.get(), *FPage, ACmd, service);
    }
    // The message of what the push raised; empty when it raised nothing.
    QString Raised(const QString &ACmd)
    {
        try {
            Push(ACmd);
        } catch (const EOrviException &E) {
            return E.Message();
        }
        return QString();
    }
    QString NavigatedTo(const QString &ACmd)
    {
        const auto navigate = quilltest::Raised<EOrviNavigateUrlException>([&] { Push(ACmd); });
        return navigate ? navigate->NavigateUrl : QString();
    }
    QString Host() const { return FServer.HostPort(); }

    quilltest::TPlatformServer FServer;
    quilltest::TPlatformServer FOther;
    TOrviPageServiceManager FServices;
    QString FFormerHome;
};

const QString TestView = QStringLiteral("/_test/status?type=application/x-orvi-testview");

} // namespace

TEST_F(OrviPushCmdExecutorTest, open_form_fetches_its_address_with_http_in_front_and_shows_the_answer)
{
    for (const QString &word : {QStringLiteral("openForm"), QStringLiteral("OPENFORM")}) {
        SCOPED_TRACE(word.toStdString());
        FServer.Reset();
        Calls().clear();

        Push(word + "/订单/" + Host() + TestView);

        EXPECT_EQ(FServer.Paths(), QStringList{"GET " + TestView});
        EXPECT_TRUE(Calls().contains("InitView:")) << Calls().join(",").toStdString();
    }
}

TEST_F(OrviPushCmdExecutorTest, other_commands_do_nothing_and_bad_arguments_raise_their_reason)
{
    const struct
    {
        QString Cmd;
        QString Raised;
    } cases[] = {
        {"close/订单/" + Host() + TestView, QString()},
        {"openForm/订单", "打开表单的Url为空, 请联系开发人员检查!"},
        {"openForm//" + Host() + TestView, "打开表单的属性TemplateName未实现，请联系开发人员检查!"},
        {"openForm/订单/" + FOther.HostPort() + TestView,
         "推送命令的地址[http://" + FOther.HostPort() + TestView + "]不是已配置的服务器"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Cmd.toStdString());

        EXPECT_EQ(Raised(c.Cmd), c.Raised);
    }
    EXPECT_TRUE(FServer.Requests().isEmpty());
    EXPECT_TRUE(FOther.Requests().isEmpty());
    EXPECT_TRUE(Calls().isEmpty());
}

TEST_F(OrviPushCmdExecutorTest, a_form_list_answer_opens_the_form_of_its_one_row)
{
    EXPECT_EQ(NavigatedTo("openForm/订单/" + Host() + "/push/list?rows=1"), "http://" + Host() + "/push/订单/f1");
    EXPECT_EQ(Raised("openForm/订单/" + Host() + "/push/list?rows=0"), "没有找到数据项orviId, 无法打开表单");
    EXPECT_EQ(Raised("openForm/订单/" + Host() + "/push/list?rows=1&idfield=code"), "没有找到数据项code, 无法打开表单");
}

TEST_F(OrviPushCmdExecutorTest, several_rows_ask_the_picker_and_none_picked_closes_the_page)
{
    const QString cmd = "openForm/订单/" + Host() + "/push/list?rows=2";

    const auto closed = quilltest::Raised<EOrviClosePageException>([&] { Push(cmd); });

    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->FModelResult, 2);

    OrviViewHooks().SelectListForm = [](TOrviPageService &, TOrviStringResponse &, QString &AFormId) {
        AFormId = "f2";
        return true;
    };
    EXPECT_EQ(NavigatedTo(cmd), "http://" + Host() + "/push/订单/f2");
}

TEST_F(OrviPushCmdExecutorTest, the_view_engine_hands_pushed_commands_to_the_executor_once_it_is_installed)
{
    InstallPushCmdExecutor();
    TOrviPageService &service = *FServices.GetPageService("quillgrid://push/openForm/订单", FPage.get());

    const auto raised = quilltest::Raised<EOrviTopException>(
        [&] { OrviViewHooks().ExecutePushCmd(FApp.get(), *FPage, service, "openForm/订单"); });

    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->Message(), "打开表单的Url为空, 请联系开发人员检查!");
}
