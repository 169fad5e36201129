// The demo's folders in the real program on a virtual X display
// (DemoClientX11.h): the user follows the link to the settings of 销售, or
// opens the settings of the folder page's folder from the page's context
// menu (its last entry, "文件夹属性"); the settings open on the name, the
// user types a new name and presses Enter, which is OK; the server's
// catalogue then holds the new name, and the page has the keyboard again.

#include "DemoClientX11.h"

#include <algorithm>

namespace FolderPropViewX11_test {

using quilltest::WaitFor;
using testpeer::TXWindow;

class FolderPropViewX11 : public quilltest::TDemoClientX11Test
{
protected:
    QString SalesCaption() const
    {
        const plat::JsonPtr top = FServer.Get("/app/catalog")->Get("treeDataList");
        for (const plat::JsonPtr &folder : top->Get("subCatalogList")->Elements())
            if (folder->GetString("orviId") == u"13")
                return folder->GetString("caption");
        return {};
    }
    QString TopCaption() const { return FServer.Get("/app/catalog")->Get("treeDataList")->GetString("caption"); }
    // The middle of the widest run of selected text along a row of the
    // page's picture: the name, selected as the settings open; none
    // before it shows.
    QPoint SelectedText(const TXWindow &APage) const
    {
        const QImage picture = quilltest::XwdImage(Picture(APage.Id));
        QPoint best;
        int widest = 0;
        for (int y = 0; y < picture.height(); ++y) {
            int run = 0;
            for (int x = 0; x <= picture.width(); ++x) {
                if (x < picture.width() && picture.pixel(x, y) == qRgb(48, 140, 198)) {
                    ++run;
                    continue;
                }
                if (run > widest) {
                    widest = run;
                    best = QPoint(x - run / 2, y);
                }
                run = 0;
            }
        }
        return widest >= 10 ? best : QPoint();
    }
    // The shown windows on the screen (no window manager: the root's
    // children) of the client, or of its page processes, the largest first.
    QList<TXWindow> ScreenWindows(bool AOfClient) const
    {
        QList<TXWindow> windows;
        for (const TXWindow &window : testpeer::ListedWindows(FDisplay.Tool("xwininfo", {"-root", "-children"}))) {
            const qint64 process = ProcessOf(window.Id);
            if (process != 0 && (process == FClient->ProcessId()) == AOfClient
                && FDisplay.Info(window.Id).contains("Map State: IsViewable"))
                windows << window;
        }
        std::sort(windows.begin(), windows.end(), [](const TXWindow &ALeft, const TXWindow &ARight) {
            return ALeft.Screen.width() * ALeft.Screen.height() > ARight.Screen.width() * ARight.Screen.height();
        });
        return windows;
    }
    // The window AWindow is transient for; 0 for none.
    qulonglong TransientFor(qulonglong AWindow) const
    {
        const QString answer = FDisplay.Tool("xprop", {"-id", QString::number(AWindow), "WM_TRANSIENT_FOR"});
        return QRegularExpression("# (0x[0-9a-f]+)").match(answer).captured(1).toULongLong(nullptr, 16);
    }
    // Selects all of the focused edit and types the text, then Enter.
    bool TypeName(const QString &AName) const
    {
        return XDoTool({"key", "ctrl+a"}) && XDoTool({"type", "--delay", "40", AName}) && XDoTool({"key", "Return"});
    }
};

} // namespace FolderPropViewX11_test

using namespace FolderPropViewX11_test;

TEST_F(FolderPropViewX11, a_user_renames_a_folder_in_its_settings)
{
    Start("quillgrid://" + FServer.HostPort() + "/app/folder/13");
    ASSERT_TRUE(Shows(QStringLiteral("文件夹设置"))) << CaptionsText();
    const TXWindow page = SettledPage();
    ASSERT_NE(page.Id, 0u);
    ASSERT_EQ(SalesCaption(), QStringLiteral("销售"));

    ASSERT_TRUE(TypeName(QStringLiteral("Sales2")));

    EXPECT_TRUE(WaitFor([&] { return SalesCaption() == QStringLiteral("Sales2"); }, std::chrono::seconds(30)))
        << SalesCaption().toStdString() << " " << FServer.Paths().join(", ").toStdString();
    EXPECT_TRUE(FServer.Paths().contains(QStringLiteral("POST /app/folder/13")))
        << FServer.Paths().join(", ").toStdString();
}

TEST_F(FolderPropViewX11, a_user_opens_the_settings_of_the_shown_folder_from_the_pages_menu_and_renames_it)
{
    Start("quillgrid://" + FServer.HostPort() + "/app/folders");
    ASSERT_TRUE(Shows(QStringLiteral("根目录"))) << CaptionsText();
    const TXWindow page = SettledPage();
    const QPoint empty = page.Screen.bottomRight() - QPoint(60, 60);

    ASSERT_TRUE(XDoTool({"mousemove", QString::number(empty.x()), QString::number(empty.y()), "click", "3"}));
    ASSERT_TRUE(WaitFor([&] { return SettledPage().Id != 0; }));
    ASSERT_TRUE(XDoTool({"key", "--delay", "100", "Up", "Return"}));
    ASSERT_TRUE(WaitFor([&] { return FServer.Paths().contains(QStringLiteral("GET /app/folder/1")); },
                        std::chrono::seconds(30)))
        << FServer.Paths().join(", ").toStdString();
    TXWindow dialog;
    QPoint name;
    ASSERT_TRUE(WaitFor([&] {
        dialog = SettledPage();
        name = SelectedText(dialog);
        return !name.isNull();
    })) << "the settings show no selected name";
    // The settings are a window of their own over the page, kept above the browser window.
    const QList<TXWindow> layers = ScreenWindows(false);
    const QList<TXWindow> browsers = ScreenWindows(true);
    ASSERT_EQ(layers.size(), 1);
    ASSERT_FALSE(browsers.isEmpty());
    EXPECT_EQ(TransientFor(layers.front().Id), browsers.front().Id);
    ASSERT_TRUE(ClickAt(dialog.Screen.topLeft() + name));
    ASSERT_TRUE(TypeName(QStringLiteral("Top2")));

    ASSERT_TRUE(WaitFor([&] { return TopCaption() == QStringLiteral("Top2"); }, std::chrono::seconds(30)))
        << TopCaption().toStdString() << " " << FServer.Paths().join(", ").toStdString();

    // The closed settings give the keyboard back to the page: once their
    // window is gone, with the pointer away from the browser window, F5
    // refreshes the folders.
    const qulonglong settings = layers.front().Id;
    ASSERT_TRUE(WaitFor([&] {
        const QList<TXWindow> shown = ScreenWindows(false);
        return std::none_of(shown.begin(), shown.end(), [&](const TXWindow &AWindow) { return AWindow.Id == settings; });
    }, quilltest::DemoEventBound)) << "the settings stay on the screen";
    ASSERT_NE(SettledPage().Id, 0u);
    const auto refreshes = [&] { return FServer.Paths().count(QStringLiteral("GET /app/folders")); };
    const qsizetype before = refreshes();
    ASSERT_TRUE(XDoTool({"mousemove", "1500", "950", "key", "F5"}));
    EXPECT_TRUE(WaitFor([&] { return refreshes() > before; }, std::chrono::seconds(30)))
        << FServer.Paths().join(", ").toStdString();
}
