#include "OrviPluginView.h"

#include "OrviPluginAbi.h"
#include "OrviViewMgr.h"
#include "TestPluginHost.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>

#include <dlfcn.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

using plat::HWND;
using plat::WM_USER;

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace OrviPluginView_test {

struct TDisplayed
{
    std::uint64_t Kind;
    QByteArray Bytes;
};

// The view manager and proxy over the test plug-in, the proxy showing its
// window in a panel of 120 x 80 pixels. The test holds the plug-in loaded,
// so that its set-up outlives a release of the last window.
class TOrviPluginViews : public plugintest::TPluginHostFixture<TOrviViewMgr, TOrviViewPlugin>
{
protected:
    void SetUp() override
    {
        TPluginHostFixture::SetUp();
        FModule = ::dlopen(QFile::encodeName(FPath).constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(FModule, nullptr);
        FPanel = std::make_unique<TOrviPluginView>();
        FPanel->resize(120, 80);
        FPanel->show();
        FProxy.SetPluginView(FPanel.get());
        FProxy.OnBeforeDisplay = [this](TOrviViewPlugin &) { FEvents.push_back("before"); };
        FProxy.OnAfterDisplay = [this](TOrviViewPlugin &) { FEvents.push_back("after"); };
    }

    void TearDown() override
    {
        FProxy.ReleasePlugin();
        FPanel.reset();
        ::dlclose(FModule);
        TPluginHostFixture::TearDown();
    }

    // Sets the plug-in up, logging its displays too.
    void Setup(TestPluginConfig AConfig = {})
    {
        AConfig.OnDisplay = [](void *ACtx, uint64_t AKind, const char *AData, int64_t ASize) {
            auto *self = static_cast<TOrviPluginViews *>(ACtx);
            self->FEvents.push_back("send");
            self->FDisplayed.push_back({AKind, QByteArray(AData, qsizetype(ASize))});
        };
        Configure(AConfig);
    }

    using TSent = std::tuple<HWND, plat::UINT, plat::WPARAM, plat::LPARAM>;

    std::vector<TSent> Sent() const
    {
        std::vector<TSent> sent;
        for (const plugintest::TLoggedMessage &m : FLog)
            sent.emplace_back(m.Wnd, m.Msg, m.WParam, m.LParam);
        return sent;
    }

    void *FModule = nullptr;
    std::unique_ptr<TOrviPluginView> FPanel;
    std::vector<std::string> FEvents;
    std::vector<TDisplayed> FDisplayed;
};


TEST_F(TOrviPluginViews, a_second_view_replaces_the_first_in_the_panel)
{
    ASSERT_TRUE(FProxy.OpenView("", "txt"));
    const HWND first = FProxy.Plugin();
    Setup();
    int opened = 0;
    FProxy.OnOpenView = [&](TOrviViewPlugin &) { ++opened; };

    ASSERT_TRUE(FProxy.OpenView("", "txt"));

    const HWND second = FProxy.Plugin();
    EXPECT_NE(second, first);
    EXPECT_EQ(FPanel->Plugin(), second);
    EXPECT_EQ(opened, 1);
    const plat::LPARAM manager = plat::LPARAM(FManager.Handle());
    EXPECT_EQ(Sent(), (std::vector<TSent>{{first, WM_USER + 3, 0, 0},
                                          {second, WM_USER + 1, 0, manager},
                                          {second, WM_USER + 2, 0, plat::LPARAM(FPanel->Handle())},
                                          {second, WM_USER + 4, 120, 80},
                                          {second, WM_USER + 6, 5, 0}}));
    EXPECT_FALSE(plat::IsWindow(first));
    EXPECT_TRUE(FPanel->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_FALSE(FPanel->autoFillBackground());
}

TEST_F(TOrviPluginViews, the_panel_sends_its_size_only_while_it_holds_a_window)
{
    ASSERT_TRUE(FProxy.OpenView("", ""));
    const HWND window = FProxy.Plugin();
    Setup();
    TOrviPluginView empty;
    empty.resize(50, 50);
    empty.show();

    FPanel->resize(200, 90);
    empty.resize(60, 60);

    EXPECT_EQ(Sent(), (std::vector<TSent>{{window, WM_USER + 4, 200, 90}}));
    EXPECT_FALSE(empty.testAttribute(Qt::WA_OpaquePaintEvent));
}

TEST_F(TOrviPluginViews, destroying_the_panel_hides_the_window_takes_its_parent_and_releases_it)
{
    ASSERT_TRUE(FProxy.OpenView("", ""));
    const HWND window = FProxy.Plugin();
    Setup();

    FPanel.reset();

    EXPECT_EQ(Sent(), (std::vector<TSent>{{window, WM_USER + 6, 0, 0}, {window, WM_USER + 2, 0, 0},
                                          {window, WM_USER + 3, 0, 0}}));
    EXPECT_EQ(FProxy.PluginView(), nullptr);
    EXPECT_EQ(FProxy.Plugin(), 0u);
}

TEST_F(TOrviPluginViews, another_panel_takes_the_held_window_over)
{
    ASSERT_TRUE(FProxy.OpenView("", ""));
    const HWND window = FProxy.Plugin();
    Setup();
    TOrviPluginView other;
    other.resize(30, 40);

    FProxy.SetPluginView(&other);

    EXPECT_EQ(FPanel->Plugin(), 0u);
    EXPECT_EQ(other.Plugin(), window);
    EXPECT_EQ(Sent(), (std::vector<TSent>{{window, WM_USER + 6, 0, 0},
                                          {window, WM_USER + 2, 0, plat::LPARAM(other.Handle())},
                                          {window, WM_USER + 4, 30, 40},
                                          {window, WM_USER + 6, 5, 0}}));
    FProxy.SetPluginView(FPanel.get());
}

TEST_F(TOrviPluginViews, a_display_answered_0_is_complete_around_the_send)
{
    ASSERT_TRUE(FProxy.OpenView("", ""));
    Setup();

    EXPECT_FALSE(FProxy.DisplayContent(QStringLiteral("中文")));

    EXPECT_EQ(FEvents, (std::vector<std::string>{"before", "send", "after"}));
}

TEST_F(TOrviPluginViews, a_display_answered_1_completes_when_the_plugin_says_so)
{
    ASSERT_TRUE(FProxy.OpenView("", ""));
    TestPluginConfig config;
    config.DisplayAnswer = 1;
    config.DisplayFollowUp = 1;
    Setup(config);

    EXPECT_TRUE(FProxy.DisplayContentFromFile(QStringLiteral("/tmp/a.txt")));
    EXPECT_EQ(FEvents, (std::vector<std::string>{"before", "send"}));

    EXPECT_TRUE(quilltest::WaitFor([&] { return FEvents.size() == 3; }));
    EXPECT_EQ(FEvents.back(), "after");
}

TEST_F(TOrviPluginViews, a_display_end_without_or_for_an_unknown_window_is_ignored)
{
    ASSERT_TRUE(FProxy.OpenView("", ""));
    const HWND window = FProxy.Plugin();

    for (const plat::LPARAM named : {plat::LPARAM(0), plat::LPARAM(window + 1000), plat::LPARAM(window)})
        plat::SendMessage(FManager.Handle(), WM_USER + 5, 0, named);

    EXPECT_EQ(FEvents, (std::vector<std::string>{"after"}));
}

TEST_F(TOrviPluginViews, stream_text_and_file_name_go_as_their_kinds_and_every_byte_is_read)
{
    ASSERT_TRUE(FProxy.OpenView("", ""));
    Setup();
    QByteArray bytes;
    for (int i = 0; i < 100; ++i)
        bytes.append(char(i * 7));
    QBuffer stream(&bytes);
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    const auto utf16 = [](const QString &AText) {
        return QByteArray(reinterpret_cast<const char *>(AText.utf16()), AText.size() * 2);
    };

    FProxy.DisplayContent(&stream);
    FProxy.DisplayContent(QStringLiteral("报告"));
    FProxy.DisplayContentFromFile(QStringLiteral("/tmp/报告.docx"));

    ASSERT_EQ(FDisplayed.size(), 3u);
    EXPECT_EQ(FDisplayed[0].Kind, 0u);
    EXPECT_EQ(FDisplayed[0].Bytes, bytes);
    EXPECT_EQ(FDisplayed[1].Kind, 1u);
    EXPECT_EQ(FDisplayed[1].Bytes, utf16("报告"));
    EXPECT_EQ(FDisplayed[2].Kind, 2u);
    EXPECT_EQ(FDisplayed[2].Bytes, utf16("/tmp/报告.docx"));
    EXPECT_FALSE(FProxy.DisplayContent(static_cast<QIODevice *>(nullptr)));
    EXPECT_EQ(FDisplayed.size(), 3u);
}

TEST_F(TOrviPluginViews, a_view_command_is_sent_with_its_number)
{
    ASSERT_TRUE(FProxy.OpenView("", ""));
    const HWND window = FProxy.Plugin();
    Setup();

    FProxy.ViewCommand(7, QStringLiteral("x"));

    ASSERT_EQ(FLog.size(), 1u);
    EXPECT_EQ(FLog[0].Wnd, window);
    EXPECT_EQ(FLog[0].Msg, WM_USER + 9);
    EXPECT_EQ(FLog[0].WParam, 7u);
}

TEST_F(TOrviPluginViews, without_a_window_nothing_is_sent_and_the_answer_is_false)
{
    Setup();

    EXPECT_FALSE(FProxy.DisplayContent(QStringLiteral("x")));
    EXPECT_FALSE(FProxy.DisplayContentFromFile(QStringLiteral("/tmp/x")));
    FProxy.ViewCommand(7, QStringLiteral("x"));

    EXPECT_TRUE(FEvents.empty());
    EXPECT_TRUE(FLog.empty());
}

TEST_F(TOrviPluginViews, try_open_waits_for_the_plugins_later_answer)
{
    ASSERT_TRUE(FProxy.OpenView("", ""));
    const HWND first = FProxy.Plugin();
    TestPluginConfig refuse;
    refuse.CloseAnswer = 1;
    refuse.CloseFollowUp = WM_USER + 2;
    Setup(refuse);

    EXPECT_FALSE(FProxy.TryOpenView("", ""));
    EXPECT_EQ(FProxy.Plugin(), first);
    EXPECT_TRUE(plat::IsWindow(first));

    TestPluginConfig release = refuse;
    release.CloseFollowUp = WM_USER + 1;
    Setup(release);

    EXPECT_TRUE(FProxy.TryOpenView("", ""));
    EXPECT_NE(FProxy.Plugin(), 0u);
    EXPECT_NE(FProxy.Plugin(), first);
    EXPECT_FALSE(plat::IsWindow(first));
    EXPECT_EQ(FPanel->Plugin(), FProxy.Plugin());
}

} // namespace OrviPluginView_test
