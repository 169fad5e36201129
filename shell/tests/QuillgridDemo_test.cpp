// The program against the local platform server's demo application, as
// `make run` starts it (the server with --demo): fresh settings folders whose
// all-users settings name the server as the only one, with no home address
// of their own. The
// program shares this test's runtime folder, so that its windows can be
// found and read.

#include "PlatformServer.h"
#include "QuillTest.h"
#include "spFiles.h"

#include <Window.h>
#include <WindowWidget.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

#include <signal.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace QuillgridDemoTest {

// Window texts are compared whole, page caption plus this suffix, so "客户档案" is not satisfied by a
// window that shows "编辑:客户档案[C0001]".
const QString Suffix = QStringLiteral(" - 栖格企业浏览器");
const QString Home = QStringLiteral("栖格演示平台");
// How long each step waits for its event (a hand-over's end, a page's
// caption): generous enough for a loaded two-core machine, since a wait ends
// with its event.
constexpr std::chrono::seconds StepBound{120};
// QProcess waits take whole milliseconds: 120 s become 120000.
constexpr int StepBoundMs = int(std::chrono::milliseconds(StepBound).count());

// Runs the real program as separate processes. The first start becomes the client and stays; later
// starts pass it an address and end. What the client did is read from outside, through its window
// texts and through the server's list of requests.
class QuillgridDemo : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString root = quilltest::MakeTempDir("demo");
        // A copy of the environment: the changes reach started programs and not the test itself.
        // Tests may add variables later, which then count for the starts that follow.
        FVariables = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                                 "XDG_CONFIG_DIRS", "HOME"}) {
            QDir().mkpath(root + name);
            FVariables.insert(name, root + name);
        }
        WriteSettings(root + "XDG_CONFIG_DIRS/Orvisoft/Quillgrid/");
    }
    // Kills instead of closing, because a test may leave its client stopped by SIGSTOP, where it
    // could not react to a request to close. Waiting afterwards makes sure that no client outlives
    // its test and is found by the next one.
    void TearDown() override
    {
        for (const std::unique_ptr<QProcess> &program : FPrograms) {
            program->kill();
            program->waitForFinished();
        }
    }

    // ASSERT_TRUE needs a function without a result and leaves only this one, not SetUp.
    void WriteSettings(const QString &AFolder)
    {
        QFile identity(quilltest::SourceDir() + "/testing/fixtures/identity.ini");
        ASSERT_TRUE(identity.open(QIODevice::ReadOnly));
        const QString fixture = QString::fromUtf8(identity.readAll());
        QDir().mkpath(AFolder);
        QFile settings(AFolder + "Service.ini");
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        // Writes its own [Server] and [Settings] sections and takes the fixture's text from
        // "[Platform]" to its end. The fixture must therefore contain that heading, and whatever
        // stands before it is dropped.
        settings.write(("[Server]\n" + FServer.Url("/") + "=演示平台\n\n[Settings]\nHomeURL=\n\n"
                        + fixture.mid(fixture.indexOf("[Platform]")))
                           .toUtf8());
    }

    // Returns without waiting for the program to be ready, which is why tests wait for a caption
    // next. The list holds pointers, so the returned reference stays valid when further starts
    // make it grow.
    QProcess &Start(const QStringList &AArguments)
    {
        FPrograms.push_back(std::make_unique<QProcess>());
        QProcess &program = *FPrograms.back();
        program.setProcessEnvironment(FVariables);
        program.start(QUILLGRID_PROGRAM, AArguments);
        return program;
    }
    // A later start hands its address to the running client and ends.
    int HandOver(const QString &AAddress)
    {
        QProcess &program = Start({AAddress});
        // -1 stands for a program still running after the bound, so a caller comparing with 0 sees
        // a hang as a failure too.
        return program.waitForFinished(StepBoundMs) ? program.exitCode() : -1;
    }

    // Whether the program, while it runs, says AText on its error output;
    // ASaid gathers what it said.
    static bool Says(QProcess &AProgram, QByteArray &ASaid, const char *AText)
    {
        // The wait also ends when the program does, instead of using up the bound; the second look
        // at the text then tells which of the two happened. Output is gathered, so a text split
        // over two reads is still found.
        return quilltest::WaitFor(
            [&] {
                ASaid += AProgram.readAllStandardError();
                return ASaid.contains(AText) || AProgram.state() == QProcess::NotRunning;
            },
            StepBound) && ASaid.contains(AText);
    }

    // The captions of the browser windows of the process, less their suffix.
    static QStringList Captions(pid_t AProcess)
    {
        QStringList captions;
        // The client may have windows of other classes too; only its browser windows count.
        for (const plat::HWND window : plat::EnumProcessWindows(AProcess))
            if (plat::GetClassName(window) == "TOrviBrowserForm")
                captions << plat::GetWindowText(window);
        return captions;
    }
    // Closes the browser windows of the process that do not show the home
    // page, and waits till they are gone: each holds a page process, and
    // forty of them outgrow the memory of a sanitized build.
    static bool CloseAllButHome(pid_t AProcess)
    {
        // Posts the request and goes on, so one slow window does not hold up the others.
        for (const plat::HWND window : plat::EnumProcessWindows(AProcess))
            if (plat::GetClassName(window) == "TOrviBrowserForm" && plat::GetWindowText(window) != Home + Suffix)
                plat::PostMessage(window, plat::WM_CLOSE);
        // Equal to a list of one: the home page must be there exactly once, so a second home
        // window would keep this waiting till the bound.
        return quilltest::WaitFor([&] { return Captions(AProcess) == QStringList{Home + Suffix}; }, StepBound);
    }
    // Whether ACount browser windows of the process show the page's caption.
    static bool Shows(pid_t AProcess, const QString &ACaption, qsizetype ACount = 1)
    {
        // Waits for exactly ACount, not for at least that many. Windows from earlier steps stay
        // open, so a caption that comes a second time has to be expected with 2.
        return quilltest::WaitFor([&] { return Captions(AProcess).count(ACaption + Suffix) == ACount; }, StepBound);
    }

    // The requests of the path, in order.
    QList<plat::JsonPtr> RequestsOf(const QString &APath) const
    {
        QList<plat::JsonPtr> requests;
        for (const plat::JsonPtr &request : FServer.Requests())
            if (request->GetString("path") == APath)
                requests << request;
        return requests;
    }
    // Whether the server was asked for ARequest ("GET /path"), waited for:
    // a page's caption may show before it has asked for all it needs.
    bool Asked(const QString &ARequest) const
    {
        return quilltest::WaitFor([&] { return FServer.Paths().contains(ARequest); }, StepBound);
    }
    // APath starts with a slash and goes in as written, so the result can be compared with the
    // text of a link on the home page.
    QString Address(const QString &APath) const { return "quillgrid://" + FServer.HostPort() + APath; }
    // The home page as a web browser asks for it.
    QString HomePage() const
    {
        plat::THttpRequestData request;
        request.URL = FServer.Url("/");
        // Asking for HTML gets the page with its links; the client's first request names
        // application/x-orvi instead.
        request.Headers = {{"Accept", "text/html"}};
        return QString::fromUtf8(plat::THttpTransfer::Perform(request, {}).Answer.Body);
    }

    // Declared first and so destroyed last: the server is there as long as any program started
    // against it.
    quilltest::TPlatformServer FServer{quilltest::TServerData::Demo};
    QProcessEnvironment FVariables;
    std::vector<std::unique_ptr<QProcess>> FPrograms;
};

TEST_F(QuillgridDemo, the_client_opens_the_demo_application_and_follows_its_client_addresses)
{
    // Started without an address, so the client goes to its home page. The process id is kept,
    // because windows are looked up by process.
    const pid_t client = pid_t(Start({}).processId());

    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    const QList<plat::JsonPtr> home = RequestsOf("/");
    // Guards the two accesses that follow. The address is asked for twice: first as
    // application/x-orvi alone, then with text/html among the accepted types, since the home page
    // is HTML.
    ASSERT_GE(home.size(), 2);
    EXPECT_EQ(quilltest::TPlatformServer::HeaderOf(home[0], "Accept"), "application/x-orvi");
    EXPECT_EQ(quilltest::TPlatformServer::HeaderOf(home[1], "Accept"), "application/x-orvi,text/html,*/*;q=0.8");

    ASSERT_EQ(HandOver(Address("/hello")), 0);

    EXPECT_TRUE(Shows(client, "你好")) << Captions(client).join(", ").toStdString();
    const QList<plat::JsonPtr> hello = RequestsOf("/hello");
    ASSERT_FALSE(hello.isEmpty());
    EXPECT_EQ(quilltest::TPlatformServer::HeaderOf(hello[0], "Accept"), "application/x-orvi");
    // The expected version is read from the program file under test, so a new version needs no
    // change here.
    EXPECT_EQ(quilltest::TPlatformServer::HeaderOf(hello[0], "X-Quillgrid-Agent"),
              "Quillgrid/" + TspFiles::VersionToStr(TspFiles::GetFileVersion(QUILLGRID_PROGRAM)));

    // A page whose script goes on to a client address, which the client has to catch and open
    // itself. The server returns the body it is given, and the encoding keeps the script within
    // one query value.
    const QString script = "<script>location.href = 'quillgrid://home';</script>";
    ASSERT_EQ(HandOver(Address("/_test/status?type=text/html&body=" + QUrl::toPercentEncoding(script))), 0);

    // The window from the start is still open, so the script's one makes two.
    EXPECT_TRUE(Shows(client, "栖格演示平台", 2)) << Captions(client).join(", ").toStdString();

    ASSERT_EQ(HandOver(Address("/missing")), 0);

    // A missing page opens a window too, with the caption of the error page.
    EXPECT_TRUE(Shows(client, "加载页面出错")) << Captions(client).join(", ").toStdString();
}

TEST_F(QuillgridDemo, the_home_page_links_the_first_sales_order_which_opens_as_its_form)
{
    const pid_t client = pid_t(Start({}).processId());

    // Nothing may be handed over before this: until the client is up, a second start would find no
    // one to take its address.
    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    const QString page = HomePage();

    // The server builds this page, so the link is checked in its text; handing over the same
    // address afterwards stands for the click.
    EXPECT_TRUE(page.contains("<a href=\"" + Address("/app/销售订单/1") + "\">销售订单 SO0001</a>")) << page.toStdString();

    // ASSERT here, since after a failed hand-over the wait for the caption would only run out its
    // two minutes.
    ASSERT_EQ(HandOver(Address("/app/销售订单/1")), 0);

    EXPECT_TRUE(Shows(client, "编辑:销售订单[SO0001]")) << Captions(client).join(", ").toStdString();
}

TEST_F(QuillgridDemo, the_home_page_links_the_first_customer_which_opens_as_a_space_layout_form)
{
    const pid_t client = pid_t(Start({}).processId());

    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    const QString page = HomePage();

    EXPECT_TRUE(page.contains("<a href=\"" + Address("/app/客户档案/1") + "\">客户档案 C0001</a>"))
        << page.toStdString();

    ASSERT_EQ(HandOver(Address("/app/客户档案/1")), 0);

    EXPECT_TRUE(Shows(client, "编辑:客户档案[C0001]")) << Captions(client).join(", ").toStdString();
    // The form is built from this layout file, which the client fetches from the record's own
    // files; the caption alone would not show that it did.
    EXPECT_TRUE(Asked("GET /app/客户档案/files/customer_archive.qgs"))
        << FServer.Paths().join(", ").toStdString();
}

TEST_F(QuillgridDemo, the_home_page_links_the_customer_list_which_opens_as_its_list)
{
    const pid_t client = pid_t(Start({}).processId());

    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    const QString page = HomePage();

    EXPECT_TRUE(page.contains("<a href=\"" + Address("/app/客户档案/list") + "\">客户档案列表</a>"))
        << page.toStdString();

    ASSERT_EQ(HandOver(Address("/app/客户档案/list")), 0);

    // The list's caption is the bare template name, whereas a record's adds a prefix and its
    // number.
    EXPECT_TRUE(Shows(client, "客户档案")) << Captions(client).join(", ").toStdString();
}

TEST_F(QuillgridDemo, the_home_page_links_the_call_centre_toolbar_which_opens_as_its_page)
{
    const pid_t client = pid_t(Start({}).processId());

    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    const QString page = HomePage();

    EXPECT_TRUE(page.contains("<a href=\"" + Address("/app/callcenter/toolbar") + "\">呼叫中心工具栏</a>"))
        << page.toStdString();

    ASSERT_EQ(HandOver(Address("/app/callcenter/toolbar")), 0);

    EXPECT_TRUE(Shows(client, "呼叫中心工具栏")) << Captions(client).join(", ").toStdString();
}

TEST_F(QuillgridDemo, the_home_page_links_the_daily_sales_task_which_opens_as_the_scheduled_task_page)
{
    const pid_t client = pid_t(Start({}).processId());

    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    const QString page = HomePage();

    EXPECT_TRUE(page.contains("<a href=\"" + Address("/app/计划任务/1") + "\">计划任务 每日销售汇总</a>"))
        << page.toStdString();

    ASSERT_EQ(HandOver(Address("/app/计划任务/1")), 0);

    // The link names the task, but the window shows the general caption of the page.
    EXPECT_TRUE(Shows(client, "计划任务")) << Captions(client).join(", ").toStdString();
}

TEST_F(QuillgridDemo, the_home_page_links_the_mail_and_edi_settings_which_open_as_their_views)
{
    const pid_t client = pid_t(Start({}).processId());

    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    const QString page = HomePage();

    EXPECT_TRUE(page.contains("<h2>系统管理</h2>")) << page.toStdString();
    EXPECT_TRUE(page.contains("<a href=\"" + Address("/admin/service/mail") + "\">邮件设置</a>")) << page.toStdString();
    EXPECT_TRUE(page.contains("<a href=\"" + Address("/admin/edi/1") + "\">EDI设置</a>")) << page.toStdString();

    ASSERT_EQ(HandOver(Address("/admin/service/mail")), 0);
    EXPECT_TRUE(Shows(client, "邮件设置")) << Captions(client).join(", ").toStdString();
    // The mail window stays open beside this one; the captions differ, so each is still counted
    // once.
    ASSERT_EQ(HandOver(Address("/admin/edi/1")), 0);
    EXPECT_TRUE(Shows(client, "EDI设置")) << Captions(client).join(", ").toStdString();
}

TEST_F(QuillgridDemo, the_home_page_links_the_verification_time_out_and_call_centre_services)
{
    const pid_t client = pid_t(Start({}).processId());
    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    const QString page = HomePage();

    // The first row spells out the pair type and the others take theirs from it, so whichever row
    // comes first has to name it. The link's text and the window's caption are the same here,
    // unlike in the tests that carry both.
    for (const auto &[service, caption] : {std::pair<QString, QString>{"verificode", "验证码服务"},
                                           {"apptimeout", "应用超时配置"},
                                           {"ivr", "呼叫中心服务"}}) {
        SCOPED_TRACE(caption.toStdString());
        const QString address = Address("/admin/service/" + service);
        EXPECT_TRUE(page.contains("<a href=\"" + address + "\">" + caption + "</a>")) << page.toStdString();

        ASSERT_EQ(HandOver(address), 0);

        EXPECT_TRUE(Shows(client, caption)) << Captions(client).join(", ").toStdString();
    }
}

TEST_F(QuillgridDemo, the_home_page_links_the_password_change_a_role_and_module_privileges_which_open_as_their_views)
{
    const pid_t client = pid_t(Start({}).processId());
    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    const QString page = HomePage();

    // Path, link text and window caption differ: the role's link names the role while its window
    // has a general caption, and the privilege window repeats the module in brackets.
    for (const auto &[path, link, caption] : {std::tuple<QString, QString, QString>{"/admin/userpassword", "修改密码", "修改密码"},
                                              {"/admin/role/1", "角色 销售员", "角色设置"},
                                              {"/admin/privilege/销售", "模块权限 销售", "权限设置-[销售]"}}) {
        SCOPED_TRACE(caption.toStdString());
        const QString address = Address(path);
        EXPECT_TRUE(page.contains("<a href=\"" + address + "\">" + link + "</a>")) << page.toStdString();

        ASSERT_EQ(HandOver(address), 0);

        EXPECT_TRUE(Shows(client, caption)) << Captions(client).join(", ").toStdString();
    }
}

TEST_F(QuillgridDemo, the_home_page_links_the_organisation_a_new_user_and_a_user_which_open_as_their_views)
{
    const pid_t client = pid_t(Start({}).processId());
    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    const QString page = HomePage();
    // Both user pages are captioned "用户信息", each in a window of its own.
    std::map<QString, qsizetype> shown;

    for (const auto &[path, link, caption] : {std::tuple<QString, QString, QString>{"/admin/organization", "组织机构", "组织机构"},
                                              {"/admin/account/new", "新建用户", "用户信息"},
                                              {"/admin/account/101", "用户 张三", "用户信息"}}) {
        SCOPED_TRACE(link.toStdString());
        const QString address = Address(path);
        EXPECT_TRUE(page.contains("<a href=\"" + address + "\">" + link + "</a>")) << page.toStdString();

        ASSERT_EQ(HandOver(address), 0);

        // A caption's count starts at 0, so the first "用户信息" window is awaited with 1 and the
        // second with 2. With a fixed 1 the second wait could end on the first window, or fail
        // once both are open.
        EXPECT_TRUE(Shows(client, caption, ++shown[caption])) << Captions(client).join(", ").toStdString();
    }
}

TEST_F(QuillgridDemo, the_home_page_links_the_shape_order_which_opens_as_its_shape_form)
{
    const pid_t client = pid_t(Start({}).processId());

    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    const QString page = HomePage();
    // The server gives the order its id, so it is asked for the first order of this template
    // instead of writing a number here.
    const QString id = FServer.Get("/_test/shapeforms")->Get("forms")->Get("图形订单")->At(0)->AsString();
    const QString order = Address("/app/图形订单/" + id);

    EXPECT_TRUE(page.contains("<a href=\"" + order + "\">图形订单 SO0100</a>")) << page.toStdString();

    ASSERT_EQ(HandOver(order), 0);

    EXPECT_TRUE(Shows(client, "图形订单")) << Captions(client).join(", ").toStdString();
}

TEST_F(QuillgridDemo, the_home_page_links_the_shape_order_designer_which_opens_as_the_page_designer)
{
    const pid_t client = pid_t(Start({}).processId());

    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    EXPECT_TRUE(HomePage().contains("<a href=\"" + Address("/app/图形订单/design") + "\">设计页面 图形订单</a>"));

    ASSERT_EQ(HandOver(Address("/app/图形订单/design")), 0);

    EXPECT_TRUE(Shows(client, "页面设计")) << Captions(client).join(", ").toStdString();
}

TEST_F(QuillgridDemo, the_home_page_links_the_application_navigation_which_opens_as_the_catalogue_tree)
{
    const pid_t client = pid_t(Start({}).processId());

    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    const QString page = HomePage();

    EXPECT_TRUE(page.contains("<a href=\"" + Address("/app/catalog") + "\">应用导航</a>")) << page.toStdString();

    ASSERT_EQ(HandOver(Address("/app/catalog")), 0);

    EXPECT_TRUE(Shows(client, "导航树")) << Captions(client).join(", ").toStdString();
    // Looked up before the test fetches the same address itself, so the request found is the
    // client's.
    EXPECT_TRUE(Asked("GET /app/catalog")) << FServer.Paths().join(", ").toStdString();
    const plat::JsonPtr catalogue = FServer.Get("/app/catalog");
    QStringList folders;
    // Only the top level of the tree is read; folders inside folders are not looked at.
    for (const plat::JsonPtr &folder : catalogue->Get("treeDataList")->Get("subCatalogList")->Elements())
        folders << folder->GetString("caption");
    EXPECT_TRUE(folders.contains("销售")) << folders.join(", ").toStdString();
}

TEST_F(QuillgridDemo, the_home_page_links_the_application_folders_which_open_as_the_folder_page)
{
    const pid_t client = pid_t(Start({}).processId());

    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    const QString page = HomePage();

    EXPECT_TRUE(page.contains("<a href=\"" + Address("/app/folders") + "\">栖格应用</a>")) << page.toStdString();

    ASSERT_EQ(HandOver(Address("/app/folders")), 0);

    EXPECT_TRUE(Shows(client, "根目录")) << Captions(client).join(", ").toStdString();
    const plat::JsonPtr top = FServer.Get("/app/folders")->Get("treeDataList");
    QStringList folders;
    for (const plat::JsonPtr &folder : top->Get("subCatalogList")->Elements())
        folders << folder->GetString("caption");
    // Both must be at the top level, next to each other and not one inside the other.
    EXPECT_TRUE(folders.contains("销售") && folders.contains("草稿")) << folders.join(", ").toStdString();
}

TEST_F(QuillgridDemo, the_home_page_links_the_sales_folders_record_which_opens_as_the_folder_property_dialog)
{
    const pid_t client = pid_t(Start({}).processId());

    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    const QString page = HomePage();

    EXPECT_TRUE(page.contains("<a href=\"" + Address("/app/folder/13") + "\">文件夹设置 销售</a>")) << page.toStdString();

    ASSERT_EQ(HandOver(Address("/app/folder/13")), 0);

    EXPECT_TRUE(Shows(client, "文件夹设置")) << Captions(client).join(", ").toStdString();
    // The window's caption does not say which folder it shows; the request for record 13 does.
    EXPECT_TRUE(Asked("GET /app/folder/13")) << FServer.Paths().join(", ").toStdString();
}

TEST_F(QuillgridDemo, the_home_page_lists_every_demo_order_and_a_new_one_each_opening_its_form)
{
    const pid_t client = pid_t(Start({}).processId());
    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    const QString page = HomePage();
    // Stored orders open with "编辑" and their number, while the new one opens with "新建" and no
    // number yet. The captions differ, so the windows can stay open together.
    const struct
    {
        const char *Path;
        const char *Text;
        const char *Caption;
    } links[] = {
        {"/app/销售订单/2", "销售订单 SO0002", "编辑:销售订单[SO0002]"},
        {"/app/销售订单/3", "销售订单 SO0003", "编辑:销售订单[SO0003]"},
        {"/app/销售订单/new", "新建销售订单", "新建:销售订单"},
    };

    for (const auto &link : links) {
        SCOPED_TRACE(link.Text);
        const QString path = QString::fromUtf8(link.Path);
        EXPECT_TRUE(page.contains("<a href=\"" + Address(path) + "\">" + QString::fromUtf8(link.Text) + "</a>"))
            << page.toStdString();
        ASSERT_EQ(HandOver(Address(path)), 0);
        EXPECT_TRUE(Shows(client, QString::fromUtf8(link.Caption))) << Captions(client).join(", ").toStdString();
    }
}

TEST_F(QuillgridDemo, the_home_page_links_the_document_centre_which_lists_the_folder_of_contracts)
{
    const pid_t client = pid_t(Start({}).processId());

    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    const QString page = HomePage();
    // This link is written percent-encoded on the home page, unlike the others, and the comparison
    // is by text, so the address has to be spelled the same way.
    const QString folder = Address("/app/" + QUrl::toPercentEncoding("文件夹") + "/900/files");

    EXPECT_TRUE(page.contains("<h2>文档</h2>")) << page.toStdString();
    EXPECT_TRUE(page.contains("<a href=\"" + folder + "\">文档中心</a>")) << page.toStdString();

    ASSERT_EQ(HandOver(folder), 0);

    // The caption follows the folder once its rows are in the list.
    EXPECT_TRUE(Shows(client, "合同")) << Captions(client).join(", ").toStdString();
    const plat::JsonPtr listed = FServer.Get("/app/" + QUrl::toPercentEncoding("文件夹") + "/900/files");
    QStringList names;
    // The first cell of a row is the entry's name.
    for (const plat::JsonPtr &row : listed->Get("dataTableList")->At(0)->Get("valueList")->Elements())
        names << row->At(0)->AsString();
    // Compared as a list, so the order counts too: the subfolder comes before the two documents.
    EXPECT_EQ(names, (QStringList{"2024", "合同.docx", "报价单.xlsx"}));
    EXPECT_TRUE(Asked("GET /app/文件夹/900/files")) << FServer.Paths().join(", ").toStdString();
}

TEST_F(QuillgridDemo, the_home_page_links_the_sales_order_approval_rule_which_opens_in_the_process_designer)
{
    const pid_t client = pid_t(Start({}).processId());
    // The type in the query says what the address holds. Its slash stays encoded as %2F, because
    // the link on the page is compared letter by letter.
    const QString rule = Address("/design/销售订单审批?type=application%2Fx-orvi-processrule");

    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    EXPECT_TRUE(HomePage().contains("<a href=\"" + rule + "\">流程定义 销售订单审批</a>")) << HomePage().toStdString();

    ASSERT_EQ(HandOver(rule), 0);

    EXPECT_TRUE(Shows(client, "设计工作流:销售订单审批")) << Captions(client).join(", ").toStdString();
}

// The order number rule of 销售订单 (SO and four digits) has given the three
// stored orders their numbers: a new order takes the next one.
TEST_F(QuillgridDemo, a_new_sales_order_is_numbered_after_the_stored_orders)
{
    const pid_t client = pid_t(Start({}).processId());
    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    // Encoded, since this path goes into a plain HTTP address; the server's list shows the same
    // path decoded, as the check below has it.
    const QString rule = "/app/query/" + QUrl::toPercentEncoding("销售订单") + "/func_code1";

    ASSERT_EQ(HandOver(Address("/app/销售订单/new")), 0);

    ASSERT_TRUE(Shows(client, "新建:销售订单")) << Captions(client).join(", ").toStdString();
    // The client's own request has to come first, because each call of the rule uses up a number:
    // if the test asked earlier, it would take SO0004 itself.
    ASSERT_TRUE(Asked("POST /app/query/销售订单/func_code1"))
        << FServer.Paths().join(", ").toStdString();
    plat::THttpRequestData next;
    next.Method = "POST";
    next.URL = FServer.Url(rule);
    // The new form has SO0004; the rule goes on with SO0005.
    EXPECT_EQ(QString::fromUtf8(plat::THttpTransfer::Perform(next, {}).Answer.Body), "SO0005");
}

// A client too busy to answer (here: stopped) past the newcomer's first
// notice still gets the address once it answers.
TEST_F(QuillgridDemo, a_link_handed_to_a_busy_client_shows_its_page_once_the_client_answers)
{
    const pid_t client = pid_t(Start({}).processId());
    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    // Set after the client was started, so it reaches the newcomer alone: it reports after 200 ms
    // that it is waiting.
    FVariables.insert("QUILL_HANDOVER_NOTICE_MS", "200");

    // Stopped only after the home page shows; the process still exists and owns its windows but
    // answers nothing.
    ASSERT_EQ(::kill(client, SIGSTOP), 0);
    QProcess &newcomer = Start({Address("/hello")});
    QByteArray said;
    // Kept and checked later, so that the client is set going again whatever the newcomer said.
    const bool waited = Says(newcomer, said, "HandOver waiting");
    ASSERT_EQ(::kill(client, SIGCONT), 0);

    ASSERT_TRUE(waited) << said.toStdString();
    ASSERT_TRUE(newcomer.waitForFinished(StepBoundMs));
    // Success after the delay means that the client took the address; the message adds the output
    // that came after the last read.
    EXPECT_EQ(newcomer.exitCode(), 0) << (said + newcomer.readAllStandardError()).toStdString();
    EXPECT_TRUE(Shows(client, "你好")) << Captions(client).join(", ").toStdString();
}

// A newcomer that cannot hand its address over says why and ends with a
// failure: the client stayed silent past the bound, or ended while it waited.
TEST_F(QuillgridDemo, a_newcomer_that_cannot_hand_its_link_over_says_why_and_fails)
{
    // The order matters, as both cases use one client: the first needs it alive and silent, the
    // second kills it. A bound of 1000 ms appears in the message as 1 s. The long bound of the
    // second keeps the silence from being reported before the client's end.
    const struct {
        const char *Bound;
        bool EndTheClient;
        const char *Reason;
    } cases[] = {
        {"1000", false, "HandOver failed: the running client did not answer within 1 s"},
        {"120000", true, "HandOver failed: the running client ended before it answered"},
    };
    const pid_t client = pid_t(Start({}).processId());
    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    FVariables.insert("QUILL_HANDOVER_NOTICE_MS", "200");
    // Stays stopped for the rest of the test; SIGKILL works on a stopped process as well.
    ASSERT_EQ(::kill(client, SIGSTOP), 0);

    for (const auto &step : cases) {
        SCOPED_TRACE(step.Reason);
        // Replaces the former case's value for the next start.
        FVariables.insert("QUILL_HANDOVER_BOUND_MS", step.Bound);
        QProcess &newcomer = Start({Address("/hello")});
        QByteArray said;
        if (step.EndTheClient) {
            // The client has to end while the newcomer waits; killed any earlier, it would leave
            // no running client to hand over to.
            ASSERT_TRUE(Says(newcomer, said, "HandOver waiting")) << said.toStdString();
            ASSERT_EQ(::kill(client, SIGKILL), 0);
        }

        EXPECT_TRUE(Says(newcomer, said, step.Reason)) << said.toStdString();
        ASSERT_TRUE(newcomer.waitForFinished(StepBoundMs));
        // Checked before the exit code, which means something only when the program ended by
        // itself and did not crash.
        EXPECT_EQ(newcomer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(newcomer.exitCode(), 1);
    }
}

} // namespace QuillgridDemoTest

namespace QuillgridDemoTest {

TEST_F(QuillgridDemo, the_home_page_links_the_sales_order_list_which_opens_with_its_three_orders)
{
    const pid_t client = pid_t(Start({}).processId());

    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    const QString page = HomePage();

    EXPECT_TRUE(page.contains("<a href=\"" + Address("/app/销售订单/list") + "\">销售订单列表</a>")) << page.toStdString();

    ASSERT_EQ(HandOver(Address("/app/销售订单/list")), 0);

    EXPECT_TRUE(Shows(client, "销售订单列表")) << Captions(client).join(", ").toStdString();
    // Comes before the test's own fetch of the list, which would ask for the same address.
    EXPECT_TRUE(Asked("GET /app/销售订单/list")) << FServer.Paths().join(", ").toStdString();
    const plat::JsonPtr orders = FServer.Get("/app/销售订单/list")->Get("dataTableList")->At(0)->Get("valueList");
    // Counts the rows the server offers the list: the orders SO0001 to SO0003.
    EXPECT_EQ(orders->Count(), 3);
    // The first order is current: its detail tables come below the list.
    EXPECT_TRUE(Asked("GET /app/销售订单/1"))
        << FServer.Paths().join(", ").toStdString();
}

TEST_F(QuillgridDemo, the_home_page_links_the_sales_statistics_which_opens_as_the_query_statistics_page)
{
    const pid_t client = pid_t(Start({}).processId());

    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    const QString page = HomePage();

    EXPECT_TRUE(page.contains("<a href=\"" + Address("/app/销售统计/list") + "\">销售统计</a>")) << page.toStdString();

    ASSERT_EQ(HandOver(Address("/app/销售统计/list")), 0);

    EXPECT_TRUE(Shows(client, "销售统计")) << Captions(client).join(", ").toStdString();
    // The page needs the statistics template besides its rows, and the client may ask for it after
    // the caption shows.
    EXPECT_TRUE(Asked("GET /app/销售统计/template")) << FServer.Paths().join(", ").toStdString();
    // The six order lines whose footer shows 数量 17, 单价 500, 金额 1650.5 and 商品 6.
    const plat::JsonPtr lines = FServer.Get("/app/销售统计/list")->Get("dataTableList")->At(0)->Get("valueList");
    double amount = 0;
    // The sixth cell of a line is its amount; together they must give the 1650.5 named above.
    for (const plat::JsonPtr &line : lines->Elements())
        amount += line->At(5)->AsDouble();
    EXPECT_EQ(lines->Count(), 6);
    // Compared with the small tolerance for doubles, because a sum of fractions need not be exact
    // to the last bit.
    EXPECT_DOUBLE_EQ(amount, 1650.5);
}

TEST_F(QuillgridDemo, the_home_page_links_the_sales_order_designer_which_opens_as_the_template_design_view)
{
    const pid_t client = pid_t(Start({}).processId());

    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    const QString page = HomePage();

    EXPECT_TRUE(page.contains("<a href=\"" + Address("/app/销售订单/design") + "\">设计 销售订单</a>"))
        << page.toStdString();

    ASSERT_EQ(HandOver(Address("/app/销售订单/design")), 0);

    // The caption ends with the template's name, so the designer of another template would not
    // pass.
    EXPECT_TRUE(Shows(client, "模板设计-销售订单")) << Captions(client).join(", ").toStdString();
}

TEST_F(QuillgridDemo, the_home_page_links_the_customer_designer_which_opens_on_its_space_layout)
{
    const pid_t client = pid_t(Start({}).processId());

    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    EXPECT_TRUE(HomePage().contains("<a href=\"" + Address("/app/客户档案/design") + "\">设计 客户档案</a>"));

    ASSERT_EQ(HandOver(Address("/app/客户档案/design")), 0);

    EXPECT_TRUE(Shows(client, "模板设计-客户档案")) << Captions(client).join(", ").toStdString();
}

TEST_F(QuillgridDemo, the_home_page_links_the_contract_number_which_opens_in_the_auto_number_designer)
{
    const pid_t client = pid_t(Start({}).processId());

    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    const QString page = HomePage();

    EXPECT_TRUE(page.contains("<a href=\"" + Address("/app/dataspec/func_code1") + "\">数据接口 合同编号</a>"))
        << page.toStdString();
    ASSERT_EQ(HandOver(Address("/app/dataspec/func_code1")), 0);
    // The link names the rule, while the window names only the kind of data interface, here
    // automatic numbering.
    EXPECT_TRUE(Shows(client, "设计数据接口-自动编号")) << Captions(client).join(", ").toStdString();
}

TEST_F(QuillgridDemo, the_home_page_links_the_data_interfaces_which_open_in_their_designers)
{
    const pid_t client = pid_t(Start({}).processId());

    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    const QString page = HomePage();

    struct TLink
    {
        const char *Path, *Caption, *Window;
    };
    // Each interface is of a different kind, and the caption ends with the kind, so a window left
    // open from one row cannot satisfy the next.
    const TLink links[] = {{"/app/dataspec/func_singlelist1", "数据接口 付款方式", "设计数据接口-下拉列表"},
                           {"/app/dataspec/func_tree1", "数据接口 地区", "设计数据接口-树形列表"},
                           {"/app/dataspec/func_list1", "数据接口 商品列表", "设计数据接口-列表选择"}};
    for (const TLink &link : links) {
        EXPECT_TRUE(page.contains("<a href=\"" + Address(link.Path) + "\">" + QString::fromUtf8(link.Caption) + "</a>"))
            << page.toStdString();
        ASSERT_EQ(HandOver(Address(link.Path)), 0);
        // Goes on after a failed caption, so one run reports on all three kinds.
        EXPECT_TRUE(Shows(client, link.Window)) << Captions(client).join(", ").toStdString();
    }
}

TEST_F(QuillgridDemo, the_sales_statistics_design_button_opens_the_statistics_designer)
{
    const pid_t client = pid_t(Start({}).processId());
    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    // The demo's user may edit the statistics, so its page shows "设计模板",
    // which opens the form address of the template's class and id.
    const plat::JsonPtr statistics = FServer.Get("/app/销售统计/template");
    const plat::JsonPtr permissions = statistics->Get("permissionList");
    // Looks at the pointer first, as a template without the list would otherwise be read through
    // null. The right to edit is what puts the button on the page.
    EXPECT_TRUE(permissions && permissions->AsJson().contains("templateEdit")) << statistics->AsJson().toStdString();
    // Built from the template's class and id, the same address the button opens, so no id is
    // written here.
    const QString design = "/app/" + statistics->GetString("classTemplateName") + "/" + statistics->GetString("formId");

    ASSERT_EQ(HandOver(Address(design)), 0);

    EXPECT_TRUE(Shows(client, "查询统计:销售统计")) << Captions(client).join(", ").toStdString();
    // The designer read its source template, whose catalogue tree it saves into.
    EXPECT_TRUE(Asked("GET /design/src/用户模板")) << FServer.Paths().join(", ").toStdString();
}

TEST_F(QuillgridDemo, the_home_page_links_the_external_order_template_the_sales_dashboard_and_the_erp_api_source_which_open_as_their_views)
{
    const pid_t client = pid_t(Start({}).processId());
    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    const QString page = HomePage();

    // The sources named in their captions show "编辑" and their own name; the other pages have a
    // fixed caption, whatever the record.
    for (const auto &[path, link, caption] :
         {std::tuple<QString, QString, QString>{"/admin/dbsource/订单表", "外部表单 订单表", "外部表单模板定义"},
          {"/admin/pinboard/销售看板", "看板 销售看板", "Dudedodod看板设计器"},
          {"/admin/apisource/ERP", "API数据源 ERP", "编辑ERP"},
          {"/admin/dbregister/销售库", "数据库数据源 销售库", "编辑销售库"},
          {"/admin/apitemplate/客户", "代理模板 客户", "设计模板-代理模板"}}) {
        SCOPED_TRACE(caption.toStdString());
        const QString address = Address(path);
        EXPECT_TRUE(page.contains("<a href=\"" + address + "\">" + link + "</a>")) << page.toStdString();

        ASSERT_EQ(HandOver(address), 0);

        EXPECT_TRUE(Shows(client, caption)) << Captions(client).join(", ").toStdString();
    }
}

} // namespace QuillgridDemoTest

namespace QuillgridDemoTest {

// Every link of the home page, in one client and in turn, shows its page's
// caption: none lands on the error page of a type without a view. The shape
// order's id is the server's, so its row is matched by the link's start.
TEST_F(QuillgridDemo, every_link_of_the_home_page_shows_its_page_in_one_client)
{
    // Table and home page must match both ways: a link without a row stops the test, and a row
    // without a link fails the count at the end. A new link on the home page therefore needs a row
    // here. A path that ends in a slash matches any address that begins with it.
    const std::vector<std::pair<QString, QString>> pages{
        {"/hello", "你好"},
        {"/missing", "加载页面出错"},
        {"/app/销售订单/1", "编辑:销售订单[SO0001]"},
        {"/app/销售订单/2", "编辑:销售订单[SO0002]"},
        {"/app/销售订单/3", "编辑:销售订单[SO0003]"},
        {"/app/销售订单/2/progress", "销售订单的进度"},
        {"/app/销售订单/new", "新建:销售订单"},
        {"/app/销售订单/list", "销售订单列表"},
        {"/app/销售统计/list", "销售统计"},
        {"/app/客户档案/1", "编辑:客户档案[C0001]"},
        {"/app/客户档案/list", "客户档案"},
        {"/app/callcenter/toolbar", "呼叫中心工具栏"},
        {"/app/计划任务/1", "计划任务"},
        {"/app/图形订单/design", "页面设计"},
        {"/app/图形订单/", "图形订单"},
        {"/app/catalog", "导航树"},
        {"/app/folders", "根目录"},
        {"/app/folder/13", "文件夹设置"},
        {"/app/销售订单/design", "模板设计-销售订单"},
        {"/app/客户档案/design", "模板设计-客户档案"},
        {"/app/dataspec/func_code1", "设计数据接口-自动编号"},
        {"/design/销售订单审批?type=application%2Fx-orvi-processrule", "设计工作流:销售订单审批"},
        {"/app/dataspec/func_singlelist1", "设计数据接口-下拉列表"},
        {"/app/dataspec/func_tree1", "设计数据接口-树形列表"},
        {"/app/dataspec/func_list1", "设计数据接口-列表选择"},
        {"/admin/service/mail", "邮件设置"},
        {"/admin/edi/1", "EDI设置"},
        {"/admin/service/verificode", "验证码服务"},
        {"/admin/service/apptimeout", "应用超时配置"},
        {"/admin/service/ivr", "呼叫中心服务"},
        {"/admin/userpassword", "修改密码"},
        {"/admin/role/1", "角色设置"},
        {"/admin/privilege/销售", "权限设置-[销售]"},
        {"/admin/dbsource/订单表", "外部表单模板定义"},
        {"/admin/pinboard/销售看板", "Dudedodod看板设计器"},
        {"/admin/organization", "组织机构"},
        {"/admin/account/new", "用户信息"},
        {"/admin/account/101", "用户信息"},
        {"/admin/apisource/ERP", "编辑ERP"},
        {"/admin/dbregister/销售库", "编辑销售库"},
        {"/admin/apitemplate/客户", "设计模板-代理模板"},
        {"/app/" + QUrl::toPercentEncoding("文件夹") + "/900/files", "合同"},
    };
    const auto rowOf = [&pages](const QString &APath) {
        // The first match wins, so a full path has to stand before a prefix that covers it:
        // "/app/图形订单/design" also begins with "/app/图形订单/" and would get the caption "图形订单" if the
        // rows were swapped.
        return std::find_if(pages.begin(), pages.end(), [&APath](const std::pair<QString, QString> &ARow) {
            return APath == ARow.first || (ARow.first.endsWith(u'/') && APath.startsWith(ARow.first));
        });
    };
    const pid_t client = pid_t(Start({}).processId());
    ASSERT_TRUE(Shows(client, "栖格演示平台")) << Captions(client).join(", ").toStdString();
    // The host is escaped, since its dots would otherwise match any character. The captured part
    // runs from the slash to the closing quote, query included, as the table writes it.
    const QRegularExpression link("href=\"quillgrid://" + QRegularExpression::escape(FServer.HostPort()) +
                                  "(/[^\"]*)\"");
    // Holds the rows reached, not the links, so two links leading to one row count once.
    std::set<QString> linked;

    for (const QRegularExpressionMatch &match : link.globalMatch(HomePage())) {
        const QString path = match.captured(1);
        SCOPED_TRACE(path.toStdString());
        const auto row = rowOf(path);
        // Must stop here, since the row is read right below and the end of the table has none.
        ASSERT_NE(row, pages.end()) << "a link whose page's caption is not written here";
        linked.insert(row->first);

        ASSERT_EQ(HandOver(Address(path)), 0);

        EXPECT_TRUE(Shows(client, row->second)) << Captions(client).join(", ").toStdString();
        // Leaves only the home window before the next link, so a caption that two rows share, such
        // as "用户信息", is again awaited with a count of 1.
        ASSERT_TRUE(CloseAllButHome(client)) << Captions(client).join(", ").toStdString();
    }

    // Equal only when each row was reached by some link, which also catches an empty home page,
    // where the loop would not run at all.
    EXPECT_EQ(linked.size(), pages.size());
}

} // namespace QuillgridDemoTest
