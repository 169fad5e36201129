// A user's day in the demo, in one client on a virtual X display
// (DemoClientX11.h): the window made 1600 x 1000, the main menu and the
// address box's menu, the settings page, the folder page's menu, the order
// SO0001 with a letter typed into a number, leaving the changed order, the
// home page in its tab, a page whose process died, and the last tab
// closed. Each step looks at the screen as the user would and says what it
// found.

#include "DemoClientX11.h"

#include <gtest/gtest.h>

#include <QtCore/QRect>
#include <QtGui/QImage>

#include <csignal>

namespace DemoDayX11_test {

using quilltest::BoxButtons;
using quilltest::BoxRect;
using quilltest::IsDark;
using quilltest::TextBands;
using quilltest::TextRuns;
using quilltest::WaitFor;
using quilltest::XwdImage;
using testpeer::TXWindow;

const QString kOrder = QStringLiteral("编辑:销售订单[SO0001]");
const QString kHome = QStringLiteral("栖格演示平台");
const QString kErrorPage = QStringLiteral("加载页面出错");
// 数量 of 鼠标, the order's second detail row, as its style lays it out.
const QPoint kMouseQuantity(2, 6);

// The pixels of a picture that are not black, in tenths of all.
int LitTenths(const QImage &APicture)
{
    qsizetype lit = 0;
    for (int y = 0; y < APicture.height(); ++y)
        for (int x = 0; x < APicture.width(); ++x)
            lit += APicture.pixel(x, y) != qRgb(0, 0, 0);
    return APicture.isNull() ? 0 : int(lit * 10 / (qsizetype(APicture.width()) * APicture.height()));
}

// The runs of a tile's green, 60 pixels wide at least, along row AY.
QList<QRect> GreenRuns(const QImage &APicture, int AY)
{
    QList<QRect> runs;
    int start = -1;
    for (int x = 0; x <= APicture.width(); ++x) {
        const QRgb pixel = x < APicture.width() && AY < APicture.height() ? APicture.pixel(x, AY) : 0;
        const bool green = qGreen(pixel) > qRed(pixel) + 60 && qGreen(pixel) > qBlue(pixel) + 30;
        if (green && start < 0)
            start = x;
        if (!green && start >= 0) {
            if (x - start >= 60)
                runs << QRect(start, AY, x - start, 1);
            start = -1;
        }
    }
    return runs;
}

// The red comment marker a cell with a message shows at its top right.
bool HasMarker(const QImage &APicture, const QRect &AArea)
{
    const QRect area = AArea & APicture.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (APicture.pixel(x, y) == qRgb(255, 0, 0))
                return true;
    return false;
}

class DemoDayX11 : public quilltest::TDemoClientX11Test
{
protected:
    QString Address(const QString &APath) const { return "quillgrid://" + FServer.HostPort() + APath; }
    // The order's address in ASCII: xdotool types what the keyboard map
    // lacks by remapping keys, which a busy client may read too late.
    QString OrderAddress() const { return Address("/app/%E9%94%80%E5%94%AE%E8%AE%A2%E5%8D%95/1"); }

    // The client's shown windows on the screen (no window manager: the
    // root's children) whose width is in the range.
    QList<TXWindow> ClientWindows(int AMinWidth, int AMaxWidth) const
    {
        QList<TXWindow> windows;
        for (const TXWindow &window : testpeer::ListedWindows(FDisplay.Tool("xwininfo", {"-root", "-children"})))
            if (ProcessOf(window.Id) == FClient->ProcessId() && window.Screen.width() >= AMinWidth
                && window.Screen.width() <= AMaxWidth && FDisplay.Info(window.Id).contains("Map State: IsViewable"))
                windows << window;
        return windows;
    }
    TXWindow BrowserWindow() const { return ClientWindows(500, 100000).value(0); }
    // A popup menu of the client: a small shown window of its own.
    TXWindow Popup() const
    {
        TXWindow popup;
        WaitFor([&] { return (popup = ClientWindows(40, 499).value(0)).Id != 0; }, std::chrono::seconds(30));
        return popup;
    }
    bool PopupGone() const
    {
        return WaitFor([&] { return ClientWindows(40, 499).isEmpty(); }, std::chrono::seconds(30));
    }
    QImage BrowserPicture() const { return XwdImage(Picture(BrowserWindow().Id)); }
    QPoint InBrowser(const QPoint &AAt) const { return BrowserWindow().Screen.topLeft() + AAt; }

    // The tab strip's buttons at its right end, left to right: the tab
    // list "▾" and the main menu "≡".
    QList<QPoint> StripButtons() const
    {
        const QImage strip = BrowserPicture();
        const QRect right(strip.width() / 2, 6, strip.width() / 2 - 1, 20);
        QList<QPoint> buttons;
        for (const QRect &run : TextRuns(strip, right))
            buttons << InBrowser(run.center());
        return buttons.mid(buttons.size() - 2);
    }
    // The close button of the first tab: the second run of ink on the strip.
    QPoint FirstTabClose() const
    {
        const QImage strip = BrowserPicture();
        const QList<QRect> runs = TextRuns(strip, QRect(0, 6, strip.width() / 3, 20));
        return runs.size() > 1 ? InBrowser(runs[1].center()) : QPoint();
    }
    bool RightClickAt(const QPoint &AAt) const
    {
        return XDoTool({"mousemove", QString::number(AAt.x()), QString::number(AAt.y()), "click", "3"});
    }
    bool Type(const QString &AText) const { return XDoTool({"type", "--delay", "30", AText}); }
    bool Key(const QString &AKeys) const { return XDoTool({"key", "--delay", "100", AKeys}); }
    // The address typed into the address box, the second row of the window.
    bool OpenTyped(const QString &AUrl) const
    {
        return ClickAt(InBrowser(QPoint(500, 48))) && Key("ctrl+a") && Type(AUrl) && Key("Return");
    }
    bool PressHome() const { return ClickAt(InBrowser(QPoint(107, 48))); }
    bool PressRefresh() const { return ClickAt(InBrowser(QPoint(75, 48))); }

    // The middle of a cell of the order in the page's window: its sheet
    // (553 pixels wide) is centred below the view's tool bar; cells are
    // 73 x 19 pixels, cell (1, 1) at (20, 20) on the sheet.
    static QPoint CellCentre(const QRect &APage, const QPoint &ACell)
    {
        const QPoint sheet(APage.left() + (APage.width() - 553) / 2, APage.top() + 37);
        return sheet + QPoint(20 + (ACell.x() - 1) * 73 + 36, 20 + (ACell.y() - 1) * 19 + 9);
    }
    bool TypeIntoCell(const QPoint &ACell, const QString &AText) const
    {
        const TXWindow page = SettledPage();
        return !page.Screen.isEmpty() && ClickAt(CellCentre(page.Screen, ACell)) && Type(AText) && Key("Return");
    }
    // The page shows the home page in all of its window: its heading sits
    // at the window's top left, not in a box in the middle.
    bool HomeFillsItsTab() const
    {
        return WaitFor([&] {
            const TXWindow page = SettledPage();
            const QImage picture = XwdImage(Picture(page.Id));
            return page.Screen.width() > 1200 && !quilltest::BoxOf(picture, QRect(0, 0, 240, 60), &IsDark).isEmpty();
        }, std::chrono::seconds(30));
    }

    void MainMenuDrawsItsItems();
    void CloseSecondTab();
    void AddressBoxMenuDraws();
    void SettingsPageDrawsEachBlockOnce();
    void FolderMenuOnATileOffersItsSettings();
    void ALetterInANumberIsRefused();
    void LeavingTheChangedOrderAsks();
    void HomeFillsTheTabAndADiedPageShowsTheErrorPage();
    void ClosingTheLastTabEndsTheClient();
};

// ≡ opens a menu over the window that draws its items (not a black box);
// 设置, 收藏夹管理 and 关于 are reached by mouse, each in a tab of its own.
// (The demo's one server makes ▾ open the home page at once, without its
// list.)
void DemoDayX11::MainMenuDrawsItsItems()
{
    const QList<QPoint> buttons = StripButtons();
    ASSERT_EQ(buttons.size(), 2) << "no tab list and main menu buttons on the strip";
    // The main menu's items: 登录, 应用列表, 设置, 收藏夹, 打开小号窗口, 显示导航目录,
    // 关于栖格企业浏览器 (-1: the last).
    const struct
    {
        int Item;
        const char *Caption;
    } entries[] = {{2, "设置"}, {3, "收藏夹管理"}, {-1, "关于"}};
    for (const auto &entry : entries) {
        SCOPED_TRACE(entry.Caption);
        ASSERT_TRUE(ClickAt(buttons[1]));
        const TXWindow menu = Popup();
        ASSERT_NE(menu.Id, 0u) << "no main menu";
        const QImage picture = XwdImage(Picture(menu.Id));
        EXPECT_GE(LitTenths(XwdImage(ScreenPicture()).copy(menu.Screen)), 8) << "the menu shows black";
        const QList<QRect> items = TextBands(picture, picture.rect().adjusted(8, 2, -8, -2));
        ASSERT_GE(items.size(), 7) << "the menu draws " << items.size() << " items";
        const QRect item = entry.Item < 0 ? items.back() : items[entry.Item];
        ASSERT_TRUE(ClickAt(menu.Screen.topLeft() + item.center()));
        ASSERT_TRUE(PopupGone());
        EXPECT_TRUE(Shows(QString::fromUtf8(entry.Caption))) << CaptionsText();
        if (entry.Item == 2) {
            ASSERT_NO_FATAL_FAILURE(SettingsPageDrawsEachBlockOnce());
        }
        ASSERT_NO_FATAL_FAILURE(CloseSecondTab());
    }
}

// The second tab, the active one, closed with its × (only the active tab
// shows one): the runs of ink on the strip are the first tab's icon and
// caption, this one's, its ×, and "+".
void DemoDayX11::CloseSecondTab()
{
    const QImage strip = BrowserPicture();
    const QList<QRect> runs = TextRuns(strip, QRect(0, 6, strip.width() / 2, 20), 10);
    ASSERT_EQ(runs.size(), 4);
    ASSERT_TRUE(ClickAt(InBrowser(runs[2].center())));
    ASSERT_TRUE(Shows(kHome)) << CaptionsText();
}

// The address box's menu, over the window as well, draws.
void DemoDayX11::AddressBoxMenuDraws()
{
    ASSERT_TRUE(RightClickAt(InBrowser(QPoint(900, 48))));
    const TXWindow edit = Popup();
    ASSERT_NE(edit.Id, 0u) << "no menu of the address box";
    EXPECT_GE(LitTenths(XwdImage(ScreenPicture()).copy(edit.Screen)), 8) << "the address box's menu shows black";
    ASSERT_TRUE(Key("Escape"));
    ASSERT_TRUE(PopupGone());
}

// The captions at the left of the settings page, its heading 设置 and its
// blocks' 全屏, 主页, 常用应用, 关闭标签页, 网络代理 and HTML渲染内核, show once
// each: a page drawn a second time below a first picture of it shows the
// first ones again above.
void DemoDayX11::SettingsPageDrawsEachBlockOnce()
{
    // A local page: the browser's own panel shows it, below the tool bar.
    QList<QRect> captions;
    WaitFor([&] {
        const QImage picture = BrowserPicture();
        captions = TextBands(picture, QRect(0, 70, 90, picture.height() - 100));
        return captions.size() == 7;
    }, std::chrono::seconds(10));
    EXPECT_EQ(captions.size(), 7) << KeepPicture().toStdString();
    for (const QRect &caption : captions) {
        EXPECT_LE(caption.height(), 20) << "ink " << caption.height() << " pixels high at " << caption.top();
    }
}

// A right-click on the folder tile 销售 selects it: the menu's commands act
// on it, and its last entry, "文件夹属性", opens the settings of 销售.
void DemoDayX11::FolderMenuOnATileOffersItsSettings()
{
    ASSERT_TRUE(OpenTyped(Address("/app/folders")));
    ASSERT_TRUE(Shows(QStringLiteral("根目录"))) << CaptionsText();
    const TXWindow page = SettledPage();
    // The tiles, green, side by side below the tool bar: 收款单, 开发工具, A,
    // C, 销售, 草稿.
    const QList<QRect> tiles = GreenRuns(XwdImage(Picture(page.Id)), 60);
    ASSERT_GE(tiles.size(), 5) << "tiles found: " << tiles.size();
    FServer.Reset();

    ASSERT_TRUE(RightClickAt(page.Screen.topLeft() + tiles[4].center()));
    ASSERT_TRUE(WaitFor([&] { return SettledPage().Id != 0; }));
    ASSERT_TRUE(Key("Up") && Key("Return"));

    EXPECT_TRUE(WaitFor([&] { return FServer.Paths().contains(QStringLiteral("GET /app/folder/13")); },
                        std::chrono::seconds(30)))
        << FServer.Paths().join(", ").toStdString();
    // The settings show in a dialog of the page; its last button, 取消,
    // closes it.
    const QList<QPoint> buttons = BoxButtonsShown();
    ASSERT_GE(buttons.size(), 2) << "no folder settings with 确定 and 取消";
    ASSERT_TRUE(ClickAt(buttons.back()));
    ASSERT_TRUE(BoxGone());
    ASSERT_TRUE(Shows(QStringLiteral("根目录"))) << CaptionsText();
}

// x typed into 数量 after a changed row: the page process lives on, the
// cell shows its message (the red marker) and keeps the letter, and the
// order keeps its changes (the caption's mark).
void DemoDayX11::ALetterInANumberIsRefused()
{
    ASSERT_TRUE(OpenTyped(OrderAddress()));
    ASSERT_TRUE(Shows(kOrder)) << CaptionsText();
    const TXWindow before = SettledPage();
    const qint64 process = ProcessOf(before.Id);
    ASSERT_TRUE(TypeIntoCell(QPoint(2, 5), "3"));
    ASSERT_TRUE(Shows("*" + kOrder)) << CaptionsText();

    ASSERT_TRUE(TypeIntoCell(kMouseQuantity, "x"));

    const QPoint cell = CellCentre(before.Screen, kMouseQuantity) - before.Screen.topLeft();
    EXPECT_TRUE(WaitFor([&] {
        return HasMarker(XwdImage(Picture(SettledPage().Id)), QRect(cell + QPoint(20, -12), QSize(20, 10)));
    }, std::chrono::seconds(30))) << "no message on the cell";
    EXPECT_FALSE(quilltest::HasEnded(process)) << "the page process died";
    EXPECT_EQ(ProcessOf(SettledPage().Id), process);
    EXPECT_TRUE(Shows("*" + kOrder)) << "the order lost its changes: " << CaptionsText();
}

// Home, then a typed local page's address: each asks as the tab's × does;
// 取消 keeps the page with its changes, caption and address.
void DemoDayX11::LeavingTheChangedOrderAsks()
{
    const std::function<bool()> leaves[] = {[this] { return PressHome(); },
                                            [this] { return OpenTyped(QStringLiteral("quillgrid://settings")); }};
    for (const auto &leave : leaves) {
        ASSERT_TRUE(leave());
        const QList<QPoint> question = BoxButtonsShown();
        ASSERT_EQ(question.size(), 3) << "no question with 是, 否 and 取消";
        ASSERT_TRUE(ClickAt(question.back()));
        ASSERT_TRUE(BoxGone());
        EXPECT_TRUE(Shows("*" + kOrder)) << CaptionsText();
    }
}

// SO0001 in the home tab of a window of 1600 x 1000, then home: the home
// page fills the tab. Its page process killed, the tab shows the error
// page, and 刷新 brings the home page back, filling the tab.
void DemoDayX11::HomeFillsTheTabAndADiedPageShowsTheErrorPage()
{
    ASSERT_TRUE(PressHome());
    const QList<QPoint> question = BoxButtonsShown();
    ASSERT_EQ(question.size(), 3) << "no question with 是, 否 and 取消";
    ASSERT_TRUE(ClickAt(question[1]));
    ASSERT_TRUE(Shows(kHome)) << CaptionsText();
    EXPECT_TRUE(HomeFillsItsTab()) << "the home page does not fill its tab";

    ::kill(pid_t(ProcessOf(SettledPage().Id)), SIGKILL);

    EXPECT_TRUE(Shows(kErrorPage)) << CaptionsText();
    ASSERT_TRUE(PressRefresh());
    EXPECT_TRUE(Shows(kHome)) << CaptionsText();
    EXPECT_TRUE(HomeFillsItsTab()) << "the home page does not fill its tab after 刷新";
}

// The × of the only tab closes the window, and the client ends with 0.
void DemoDayX11::ClosingTheLastTabEndsTheClient()
{
    const QPoint close = FirstTabClose();
    ASSERT_FALSE(close.isNull()) << "no close button on the tab strip";

    ASSERT_TRUE(ClickAt(close));

    EXPECT_EQ(FClient->ExitCode(), 0);
}

} // namespace DemoDayX11_test

using namespace DemoDayX11_test;

TEST_F(DemoDayX11, a_users_day_in_the_demo)
{
    Start();
    ASSERT_TRUE(Shows(kHome)) << CaptionsText();
    ASSERT_TRUE(XDoTool({"windowsize", QString::number(BrowserWindow().Id), "1600", "1000"}));
    // Laid out anew: the main menu button has moved to the right end.
    ASSERT_TRUE(WaitFor([&] {
        const QList<QPoint> buttons = StripButtons();
        return buttons.size() == 2 && buttons[1].x() > 1500;
    })) << "the window did not take 1600 x 1000";

    ASSERT_NO_FATAL_FAILURE(MainMenuDrawsItsItems());
    ASSERT_NO_FATAL_FAILURE(AddressBoxMenuDraws());
    ASSERT_NO_FATAL_FAILURE(FolderMenuOnATileOffersItsSettings());
    ASSERT_NO_FATAL_FAILURE(ALetterInANumberIsRefused());
    ASSERT_NO_FATAL_FAILURE(LeavingTheChangedOrderAsks());
    ASSERT_NO_FATAL_FAILURE(HomeFillsTheTabAndADiedPageShowsTheErrorPage());
    ASSERT_NO_FATAL_FAILURE(ClosingTheLastTabEndsTheClient());
}

// The daily sales task in the window's first size, whose page is shorter
// than the task's form: its lowest line of text is the button bar, 确定
// then 取消 at its right, in the page's window; 取消 closes the task's page,
// the only tab, and with it the client.
TEST_F(DemoDayX11, the_scheduled_tasks_buttons_show_in_the_first_window_size_and_cancel_closes_it)
{
    Start(Address("/app/%E8%AE%A1%E5%88%92%E4%BB%BB%E5%8A%A1/1"));
    ASSERT_TRUE(Shows(QStringLiteral("计划任务"))) << CaptionsText();
    const TXWindow page = SettledPage();
    const QImage picture = XwdImage(Picture(page.Id));
    const QList<QRect> lines = TextBands(picture, QRect(0, 0, std::min(560, picture.width()), picture.height()));
    ASSERT_FALSE(lines.isEmpty()) << "the task's page shows no text";
    const QList<QRect> buttons = TextRuns(picture, lines.back(), 10);
    ASSERT_GE(buttons.size(), 2) << "no 确定 and 取消 at the page's foot";
    EXPECT_LT(lines.back().bottom(), picture.height() - 4) << "the buttons are cut off at the page's foot";

    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + buttons.back().center()));

    EXPECT_EQ(FClient->ExitCode(), 0);
}
