// The browser windows of the real program on a virtual X display, as a
// user meets them: what a window shows from its first frame on.

#include "DemoClientX11.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

namespace BrowserWindowX11_test {

using quilltest::WaitFor;
using quilltest::XwdImage;
using testpeer::ListedWindows;
using testpeer::TXWindow;

// The rows of the picture that are black from side to side: what an X
// window shows where nothing it drew is shown.
int BlackRows(const QImage &APicture)
{
    int rows = 0;
    for (int y = 0; y < APicture.height(); ++y) {
        int black = 0;
        for (int x = 0; x < APicture.width(); ++x)
            black += APicture.pixel(x, y) == qRgb(0, 0, 0);
        rows += black * 10 >= APicture.width() * 9;
    }
    return rows;
}

class BrowserWindowX11 : public quilltest::TDemoClientX11Test
{
protected:
    QString Address(const QString &APath) const { return "quillgrid://" + FServer.HostPort() + APath; }
    // The client's shown windows on the screen (no window manager: the
    // root's children).
    QSet<qulonglong> ClientWindows() const
    {
        QSet<qulonglong> windows;
        for (const TXWindow &window : ListedWindows(FDisplay.Tool("xwininfo", {"-root", "-children"})))
            if (ProcessOf(window.Id) == FClient->ProcessId() && window.Screen.width() > 500
                && FDisplay.Info(window.Id).contains("Map State: IsViewable"))
                windows << window.Id;
        return windows;
    }
};

TEST_F(BrowserWindowX11, a_second_window_opened_by_a_followed_link_shows_its_tab_strip_tool_bar_and_status_bar)
{
    Start();
    ASSERT_TRUE(Shows("栖格演示平台")) << CaptionsText();
    const QSet<qulonglong> before = ClientWindows();

    ASSERT_EQ(FClient->HandOver(Address("/app/销售订单/1")), 0);

    qulonglong second = 0;
    ASSERT_TRUE(WaitFor([&] {
        const QSet<qulonglong> added = ClientWindows() - before;
        second = added.isEmpty() ? 0 : *added.begin();
        return second != 0;
    }, std::chrono::seconds(60))) << "no second window";
    // Its first frame: the window is all black until it is drawn.
    EXPECT_TRUE(WaitFor([&] { return BlackRows(XwdImage(Picture(second))) < 4; }, std::chrono::seconds(30)))
        << "rows black from side to side as the window first shows";
    ASSERT_TRUE(Shows("编辑:销售订单[SO0001]")) << CaptionsText();
    // A picture taken while the loaded page lays out may catch a frame in
    // progress; the fault was a window that stayed black.
    EXPECT_TRUE(WaitFor([&] { return BlackRows(XwdImage(Picture(second))) < 4; }, std::chrono::seconds(30)))
        << "rows black from side to side once the page shows";
}

} // namespace BrowserWindowX11_test
