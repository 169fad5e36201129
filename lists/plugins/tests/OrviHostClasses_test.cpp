#include "OrviHostClasses.h"

#include "LinkService.h"
#include "OrviCustomMsg.h"
#include "OrviPluginFolder.h"
#include "PostMsgHelper.h"
#include "TestPeer.h"
#include "TestPlugin.h"
#include "TestPluginHost.h"

#include "QuillTest.h"
#include "WindowRecorder.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include <dlfcn.h>

#include <mutex>
#include <vector>

using plat::HWND;
using plat::WM_USER;

namespace {

class TTestViewMgr : public TOrviCustomPluginMgr
{
public:
    std::unique_ptr<TOrviCustomPluginLib> CreatePluginLib(TOrviPluginLibs *ACollection) override
    {
        return std::make_unique<TOrviViewLib>(ACollection);
    }
};

class TTestServiceMgr : public TOrviCustomPluginMgr
{
public:
    std::unique_ptr<TOrviCustomPluginLib> CreatePluginLib(TOrviPluginLibs *ACollection) override
    {
        return std::make_unique<TOrviServiceLib>(ACollection);
    }
};

using TLoggedMessage = plugintest::TLoggedMessage;

class TOrviPluginHost : public plugintest::TPluginHostFixture<TTestViewMgr, TOrviPluginProxy>
{
};

} // namespace

TEST(TOrviViewLib, support_rules)
{
    TOrviViewLib all;
    all.SetMIMETypes(QStringLiteral("*/*"));
    TOrviViewLib pdf;
    pdf.SetMIMETypes(QStringLiteral("application/pdf"));

    EXPECT_TRUE(all.IsSupport("", ""));
    EXPECT_TRUE(all.IsSupport("", "xyz"));
    EXPECT_TRUE(all.IsSupport("application/pdf", ""));
    EXPECT_TRUE(pdf.IsSupport("", "pdf"));
    EXPECT_TRUE(pdf.IsSupport("APPLICATION/PDF", ""));
    EXPECT_FALSE(pdf.IsSupport("", "png"));
    EXPECT_FALSE(pdf.IsSupport("", ""));
}

TEST(TOrviViewLib, item_lists_read_back_as_set_and_match_in_lower_case)
{
    for (const char *value : {"doc;docx", ";doc;docx;"}) {
        SCOPED_TRACE(value);
        TOrviViewLib library;

        library.SetFileExts(QString::fromLatin1(value));

        EXPECT_EQ(library.FileExts(), "doc;docx");
        EXPECT_TRUE(library.IsSupport("", "DOCX"));
        EXPECT_TRUE(library.IsSupport("", "doc"));
        EXPECT_FALSE(library.IsSupport("", "do"));
    }
    TOrviServiceLib service;
    service.SetServices(QStringLiteral("print"));
    EXPECT_EQ(service.Services(), "print");
    EXPECT_TRUE(service.IsSupport("Print"));
}

TEST_F(TOrviPluginHost, a_view_window_is_created_held_and_released_with_its_library)
{
    const HWND window = FManager.PluginFactorys().CreateView("text/plain", "txt");
    ASSERT_NE(window, 0u);
    Configure({});
    FProxy.AttachPlugin(window);

    EXPECT_EQ(FLibrary->PluginCount(), 1);
    EXPECT_NE(Loaded(), nullptr);
    EXPECT_EQ(FProxy.SendMsg(WM_USER + 9, 3, QStringLiteral("cmd")), 0);
    EXPECT_EQ(Count(window, WM_USER + 9), 1u);
    FProxy.ReleasePlugin();

    EXPECT_EQ(FProxy.Plugin(), 0u);
    EXPECT_EQ(FLibrary->PluginCount(), 0);
    EXPECT_EQ(Loaded(), nullptr);
    EXPECT_FALSE(plat::IsWindow(window));
    EXPECT_TRUE(FErrors.empty());
}

TEST_F(TOrviPluginHost, load_failures_report_their_codes)
{
    QFile text(FFolder + "notes.so");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a library\n");
    text.close();
    const struct
    {
        QString File;
        std::int32_t Code;
    } cases[] = {{FFolder + "missing.so", ORVI_ERR_FILE_NOT_FOUND}, {FFolder + "notes.so", ORVI_ERR_LOAD}};

    for (const auto &c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        FErrors.clear();
        FLibrary->SetFileName(c.File);

        EXPECT_EQ(FManager.PluginFactorys().CreateView("", ""), 0u);

        EXPECT_EQ(FErrors, std::vector<std::int32_t>{c.Code});
        EXPECT_FALSE(FLibrary->IsLoaded());
    }
}

TEST_F(TOrviPluginHost, an_identity_echo_that_differs_fails_the_binding_and_unloads)
{
    FLibrary->SetVerification(true);
    for (const int echo : {TestEchoOneChanged, TestEchoOneLonger, TestEchoBeyondBuffer}) {
        SCOPED_TRACE(echo);
        FErrors.clear();
        // The test holds the library while setting it up, then lets go.
        void *module = ::dlopen(QFile::encodeName(FPath).constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr);
        TestPluginConfig config;
        config.Echo = echo;
        Configure(config);

        EXPECT_EQ(FManager.PluginFactorys().CreateView("", ""), 0u);
        ::dlclose(module);

        EXPECT_EQ(FErrors, std::vector<std::int32_t>{ORVI_ERR_BIND});
        EXPECT_EQ(Loaded(), nullptr);
    }
    EXPECT_NE(FManager.PluginFactorys().CreateView("", ""), 0u);
    EXPECT_EQ(FErrors.size(), 1u);
}

TEST_F(TOrviPluginHost, an_untrusted_file_is_refused_before_loading)
{
    const QString outside = quilltest::MakeTempDir("elsewhere") + "TestPlugin.so";
    QFile::remove(outside);
    ASSERT_TRUE(QFile::copy(FPath, outside));
    const QString cases[] = {FFolder + "../elsewhere/TestPlugin.so", FPath};
    QFile::setPermissions(FPath, QFile::permissions(FPath) | QFile::WriteOther);

    for (const QString &file : cases) {
        SCOPED_TRACE(file.toStdString());
        FErrors.clear();
        FLibrary->SetFileName(file);

        EXPECT_EQ(FManager.PluginFactorys().CreateView("", ""), 0u);

        EXPECT_EQ(FErrors, std::vector<std::int32_t>{ORVI_ERR_LOAD});
        EXPECT_EQ(::dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_NOLOAD), nullptr);
    }
}

TEST_F(TOrviPluginHost, a_create_answering_zero_unloads_only_an_idle_library)
{
    const HWND held = FManager.PluginFactorys().CreateView("", "");
    ASSERT_NE(held, 0u);
    TestPluginConfig config;
    config.CreateAnswersZero = 1;
    Configure(config);

    EXPECT_EQ(FManager.PluginFactorys().CreateView("", ""), 0u);
    EXPECT_TRUE(FLibrary->IsLoaded());

    // Held by the test alone, the set-up outlives the host's release.
    void *module = ::dlopen(QFile::encodeName(FPath).constData(), RTLD_NOW | RTLD_LOCAL);
    FLibrary->ClearPlugin();
    EXPECT_FALSE(FLibrary->IsLoaded());
    EXPECT_EQ(FManager.PluginFactorys().CreateView("", ""), 0u);
    EXPECT_FALSE(FLibrary->IsLoaded());
    ::dlclose(module);
    EXPECT_EQ(Loaded(), nullptr);
}

TEST_F(TOrviPluginHost, a_release_request_for_an_unknown_window_still_destroys_it)
{
    quilltest::TWindowRecorder stranger;

    plat::SendMessage(FManager.Handle(), WM_USER + 1, 0, plat::LPARAM(stranger.Handle()));
    plat::SendMessage(FManager.Handle(), WM_USER + 1, 1, plat::LPARAM(stranger.Handle()));

    EXPECT_TRUE(quilltest::WaitFor([&] { return stranger.Count(WM_USER + 3) == 1; }));
    EXPECT_EQ(stranger.Received().size(), 1u);
}

TEST_F(TOrviPluginHost, message_box_requests)
{
    const HWND window = FManager.PluginFactorys().CreateView("", "");
    ASSERT_NE(window, 0u);
    Configure({});
    FProxy.AttachPlugin(window);
    QString caption;
    std::uint32_t type = 0;
    FManager.OnMsgBox = [&](TOrviCustomPluginMgr *, const QString &ACaption, const QString &, std::uint32_t AType,
                            std::int32_t &ARtn) {
        caption = ACaption;
        type = AType;
        ARtn = 6;
    };

    EXPECT_EQ(TPostMsgHelper::SendMsg(FManager.Handle(), WM_USER + 3, QStringList{"c", "t", "4"}, window), 0);
    EXPECT_EQ(TPostMsgHelper::SendMsg(FManager.Handle(), WM_USER + 3, QStringList{"c", "t", "x", "7"}, 0), 0);
    EXPECT_EQ(caption, QString());
    EXPECT_EQ(TPostMsgHelper::SendMsg(FManager.Handle(), WM_USER + 3, QStringList{"c", "t", "4", "77"}, window), -1);

    ASSERT_TRUE(quilltest::WaitFor([&] { return Count(window, WM_USER + 5) == 1; }));
    const auto answer = std::find_if(FLog.begin(), FLog.end(), [](const TLoggedMessage &m) { return m.Msg == WM_USER + 5; });
    EXPECT_EQ(answer->WParam, 6u);
    EXPECT_EQ(answer->LParam, 77);
    EXPECT_EQ(caption, "c");
    EXPECT_EQ(type, 4u);
}

TEST_F(TOrviPluginHost, a_message_box_request_goes_to_the_app_client_when_there_is_one)
{
    testpeer::TPeer peer("TOrviCustomMsgPeer.DISABLED_serve", {"QuillTest.AppService", "accept", "0"});
    ASSERT_EQ(peer.ReadLine(), "ready");
    TOrviCustomMsgClient client;
    client.SetServiceName(QStringLiteral("QuillTest.AppService"));
    client.Loaded();
    ASSERT_NE(client.Service(), 0u);
    FManager.SetAppClient(&client);
    bool handlerCalled = false;
    FManager.OnMsgBox = [&](TOrviCustomPluginMgr *, const QString &, const QString &, std::uint32_t,
                            std::int32_t &) { handlerCalled = true; };

    const auto result =
        TPostMsgHelper::SendMsg(FManager.Handle(), WM_USER + 3, QStringList{"c", "t", "4", "77"}, 5);

    EXPECT_EQ(result, 9);
    EXPECT_FALSE(handlerCalled);
    const QStringList lines{peer.ReadLine(), peer.ReadLine(), peer.ReadLine()};
    EXPECT_TRUE(lines.contains("msgbox c|t|4|77"));
}

TEST_F(TOrviPluginHost, close_query_waits_for_the_plugins_later_word)
{
    const struct
    {
        plat::UINT FollowUp;
        bool Result;
    } cases[] = {{WM_USER + 2, false}, {WM_USER + 1, true}};

    for (const auto &c : cases) {
        SCOPED_TRACE(c.FollowUp);
        const HWND window = FManager.PluginFactorys().CreateView("", "");
        ASSERT_NE(window, 0u);
        TestPluginConfig config;
        config.CloseAnswer = 1;
        config.CloseFollowUp = c.FollowUp;
        Configure(config);
        FProxy.AttachPlugin(window);

        EXPECT_EQ(FProxy.QueryClose(), c.Result);

        EXPECT_EQ(FProxy.Plugin() == 0, c.Result);
        FProxy.ReleasePlugin();
    }
    EXPECT_TRUE(FProxy.QueryClose());
}

TEST_F(TOrviPluginHost, a_task_runs_with_the_managers_window_and_is_destroyed)
{
    struct TTaskLog
    {
        HWND Manager = 0;
        uint64_t WParam = 0;
        bool Destroyed = false;
    } log;
    OrviTask task{&log,
                  [](void *ACtx, uint64_t AManager, uint64_t AWParam) {
                      static_cast<TTaskLog *>(ACtx)->Manager = AManager;
                      static_cast<TTaskLog *>(ACtx)->WParam = AWParam;
                  },
                  [](void *ACtx) { static_cast<TTaskLog *>(ACtx)->Destroyed = true; }};

    plat::SendMessage(FManager.Handle(), WM_USER + 4, 12, reinterpret_cast<plat::LPARAM>(&task));

    EXPECT_EQ(log.Manager, FManager.Handle());
    EXPECT_EQ(log.WParam, 12u);
    EXPECT_TRUE(log.Destroyed);
}

TEST_F(TOrviPluginHost, a_service_library_makes_service_windows_only)
{
    TTestServiceMgr services;
    auto *library = static_cast<TOrviServiceLib *>(services.PluginFactorys().Add());
    library->SetFileName(FPath);
    library->SetServices(QStringLiteral("print;scan"));

    EXPECT_EQ(services.PluginFactorys().CreateView("", ""), 0u);
    EXPECT_EQ(services.PluginFactorys().CreateService("fax"), 0u);
    EXPECT_NE(services.PluginFactorys().CreateService("scan"), 0u);
    EXPECT_EQ(library->PluginCount(), 1);
}

TEST_F(TOrviPluginHost, a_proxy_going_away_releases_its_window)
{
    auto proxy = std::make_unique<TOrviPluginProxy>();
    proxy->SetPluginMgr(&FManager);
    const HWND window = FManager.PluginFactorys().CreateView("", "");
    Configure({});
    proxy->AttachPlugin(window);

    proxy.reset();

    EXPECT_EQ(FManager.Plugins(), std::vector<TOrviPluginProxy *>{&FProxy});
    EXPECT_EQ(Count(window, WM_USER + 3), 1u);
    EXPECT_FALSE(plat::IsWindow(window));
    EXPECT_EQ(Loaded(), nullptr);
}

TEST_F(TOrviPluginHost, a_manager_going_away_releases_its_proxies_windows)
{
    auto manager = std::make_unique<TTestViewMgr>();
    auto *library = static_cast<TOrviViewLib *>(manager->PluginFactorys().Add());
    library->SetFileName(FPath);
    library->SetMIMETypes(QStringLiteral("*/*"));
    TOrviPluginProxy proxy;
    proxy.SetPluginMgr(manager.get());
    const HWND window = manager->PluginFactorys().CreateView("", "");
    Configure({});
    proxy.AttachPlugin(window);

    manager.reset();

    EXPECT_EQ(proxy.PluginMgr(), nullptr);
    EXPECT_EQ(proxy.Plugin(), 0u);
    EXPECT_EQ(Count(window, WM_USER + 3), 1u);
    EXPECT_EQ(Loaded(), nullptr);
}
