#include "OrviMainApp.h"

#include "OrviApp.h"
#include "OrviAppInfoFiler.h"
#include "OrviBrowserRecord.h"
#include "OrviChiefApp.h"
#include "OrviCookieHook.h"
#include "OrviCookieStore.h"
#include "OrviCookies.h"
#include "OrviCopyData.h"
#include "OrviMainAppLink.h"
#include "OrviMessageLayer.h"
#include "OrviMessages.h"
#include "OrviModalForm.h"
#include "OrviShellStart.h"
#include "ProxyWindow.h"
#include "TestBrowser.h"
#include "UpdateTestBed.h"

#include <Folders.h>

#include <QtCore/QDir>
#include <QtCore/QUrl>

using quilltest::WaitFor;
using updatetest::TDialogAnswerer;
using updatetest::UpdateTest;

namespace {

// The main application on a window of the test, its program a link in a
// folder of the test, the platform server (over TLS) its home.
class OrviMainUpdateTest : public UpdateTest
{
protected:
    void SetUp() override
    {
        UpdateTest::SetUp();
        RegisterShell();
        TOrviCookies::LoadCookies("[]");
        FFormerHome = GetAppInfoReader()->GetHomeURL();
        GetAppInfoWriter()->SetHomeURL(FServer->Url("/app/"));
        ASSERT_TRUE(QFile::link(QUILLGRID_PROGRAM, Folder + "quillgrid"));
        OrviBrowserFactory() = [](TOrviMainApp &, const QString &, int) { return std::make_unique<TTestBrowser>(); };
        Main = std::make_unique<TProxyWindow>(plat::TWindowKind::Enumerable);
        Main->SetAnswer([this](const TProxyMessage &AMessage) {
            plat::TMessage message = AMessage.Message;
            if (App)
                App->WndProc(message);
            return message.Result;
        });
        App = TOrviProxy::Create<TOrviChiefApp>(Main->Handle(), Folder + "quillgrid");
        FServer->Reset();
        SetShowModalForm([this](QDialog &AForm) {
            QStringList texts{AForm.windowTitle()};
            if (auto *message = dynamic_cast<TMessageForm *>(&AForm))
                texts << message->Message()->text();
            Asked << texts.join(u'|');
            return Answer;
        });
    }
    void TearDown() override
    {
        SetShowModalForm({});
        App.reset();
        Main.reset();
        OrviBrowserFactory() = {};
        GetAppInfoWriter()->SetHomeURL(FFormerHome);
        // A server a test registered must not stay for the tests after it.
        if (const std::int32_t added = GetAppInfoReader()->IndexOfUrl(UpdateSource); added >= 0)
            GetAppInfoWriter()->Delete(added);
    }

    int Count(plat::UINT AMsg) const
    {
        int count = 0;
        for (const TProxyMessage &message : Main->Received())
            count += message.Message.Msg == AMsg ? 1 : 0;
        return count;
    }
    void RequestUpdate(const QStringList &ALines) { SendCopyDataLines(Main->Handle(), orviMsg::UpdateRequest, 0, ALines); }
    // A program in the version's folder that reports AVersion.
    void PlaceProgram(const QString &AVersion) const
    {
        QDir().mkpath(Folder + AVersion);
        QByteArray stub = quilltest::ReadFileBytes(Fixture("raw/quillgrid"));
        stub.replace("2.1.0.9", AVersion.toLatin1());
        quilltest::WriteFileBytes(Folder + AVersion + "/quillgrid", stub);
        QFile::setPermissions(Folder + AVersion + "/quillgrid", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The address of a request of the platform server, which demands the update.
    QString Demander(const QString &APath = "/app/x") const { return FServer->Url(APath); }

    std::unique_ptr<TProxyWindow> Main;
    std::unique_ptr<TOrviChiefApp> App;
    QString FFormerHome;
    static constexpr const char *UpdateSource = "http://127.0.0.1:1/app/";
    // The update questions asked, and the answer they get.
    QStringList Asked;
    int Answer = mrYes;
};

} // namespace

TEST_F(OrviMainUpdateTest, a_version_installed_beside_starts_with_the_command_and_nothing_is_stored)
{
    PlaceProgram("0.0.0.9");

    RequestUpdate({FServer->Url("/update/raw/quillgrid"), "0.0.0.9", Demander()});

    EXPECT_EQ(StubArguments(Folder + "0.0.0.9/quillgrid"), QStringList{Demander()});
    EXPECT_EQ(Asked.size(), 1);
    EXPECT_FALSE(WaitFor([&] { return Count(orviMsg::PerformUpdate) > 0; }, std::chrono::milliseconds(300)));
    EXPECT_TRUE(FServer->Requests().isEmpty());
}

TEST_F(OrviMainUpdateTest, requests_without_a_version_or_with_a_text_that_is_none_are_dropped)
{
    RequestUpdate({FServer->Url("/update/raw/quillgrid")});
    RequestUpdate({FServer->Url("/update/raw/quillgrid"), "../../x", "c"});

    EXPECT_FALSE(WaitFor([&] { return Count(orviMsg::PerformUpdate) > 0; }, std::chrono::milliseconds(300)));
    EXPECT_FALSE(QFileInfo::exists(Folder + "../x"));
}

TEST_F(OrviMainUpdateTest, an_older_version_is_installed_beside_and_started_with_the_stored_command)
{
    TDialogAnswerer answerer;

    RequestUpdate({PackageUrl("raw", "quillgrid"), "0.0.0.9", Demander("/app/y")});

    EXPECT_EQ(StubArguments(Folder + "0.0.0.9/quillgrid"), QStringList{Demander("/app/y")});
    EXPECT_EQ(quilltest::ReadFileBytes(Folder + "0.0.0.9/quillgrid"), quilltest::ReadFileBytes(Fixture("raw/quillgrid")));
    EXPECT_EQ(Count(orviMsg::PerformUpdate), 1);
    EXPECT_EQ(Count(orviMsg::Quit), 0);
    EXPECT_TRUE(answerer.Shown().isEmpty()) << answerer.Shown().join("; ").toStdString();
}

TEST_F(OrviMainUpdateTest, a_newer_version_closes_the_browsers_starts_the_updater_and_ends_the_client)
{
    SendCopyDataString(Main->Handle(), orviMsg::OpenCommandLine, 0, "quillgrid://home");
    ASSERT_EQ(App->GetBrowserCount(), 1);
    const updatetest::TNewUpdaterFolders updaters;
    GetAppInfoWriter()->AddService(UpdateSource, "更新源");

    RequestUpdate({"http://127.0.0.1:1/update/plain/quillgrid.zip", "9.9.9.9", "http://127.0.0.1:1/app/z"});

    ASSERT_TRUE(WaitFor([&] { return Count(orviMsg::Quit) == 1; }));
    EXPECT_EQ(App->GetBrowserCount(), 0);
    ASSERT_EQ(updaters.Folders().size(), 1);
    // It refuses the package's address and would end after its hint.
    KillRunningCopies(updaters.Folders().front() + "/OrviUpdate", true, true);
}

// A host that is no configured platform server, or a package of another
// origin, is never taken; the platform's own demand asks first and a No
// starts nothing.
TEST_F(OrviMainUpdateTest, only_the_platforms_own_demand_is_taken_and_only_after_a_yes)
{
    PlaceProgram("0.0.0.9");
    const QString foreign = "http://127.0.0.2:" + QString::number(QUrl(FServer->Url("/")).port());

    RequestUpdate({foreign + "/pkg/quillgrid.zip", "0.0.0.9", foreign + "/app/login"});
    RequestUpdate({foreign + "/pkg/quillgrid.zip", "0.0.0.9", Demander()});
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join("; ").toStdString();
    Answer = mrNo;
    RequestUpdate({FServer->Url("/update/raw/quillgrid"), "0.0.0.9", Demander()});

    ASSERT_EQ(Asked.size(), 1);
    EXPECT_TRUE(Asked[0].contains(QUrl(FServer->Url("/")).authority())) << Asked[0].toStdString();
    EXPECT_FALSE(WaitFor([&] { return QFile::exists(Folder + "0.0.0.9/quillgrid.argv") || Count(orviMsg::PerformUpdate) > 0; },
                         std::chrono::milliseconds(300)));
}

TEST_F(OrviMainUpdateTest, a_final_address_reported_twice_is_asked_once_when_the_client_ends)
{
    SendCopyDataString(Main->Handle(), orviMsg::FinalUrl, 0, FServer->Url("/_test/status?body=bye"));
    SendCopyDataString(Main->Handle(), orviMsg::FinalUrl, 0, FServer->Url("/_TEST/status?body=bye").toUpper());
    SendCopyDataString(Main->Handle(), orviMsg::FinalUrl, 0, "http://127.0.0.1:1/elsewhere");
    EXPECT_TRUE(FServer->Requests().isEmpty());

    App.reset();

    EXPECT_EQ(FServer->Paths(), QStringList{"GET /_test/status?body=bye"});
}

TEST_F(OrviMainUpdateTest, stopping_the_member_service_sends_its_name_with_zero)
{
    GetOrviMainAppLink()->StopService("OrviCenter");

    ASSERT_TRUE(WaitFor([&] { return Count(plat::WM_COPYDATA) > 0; }));
    const TProxyMessage stop = Main->Received().back();
    EXPECT_EQ(stop.Kind, orviMsg::ServiceControl);
    EXPECT_EQ(stop.Message.WParam, 0u);
    EXPECT_EQ(QUrl::fromPercentEncoding(stop.Text().toUtf8()), "OrviCenter");
}
