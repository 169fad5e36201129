// The demo's sales order in the real program on a virtual X display, started
// on form 1: the test types and moves with the arrow keys through the X
// server as a user does, saves with Ctrl+S and reads the form back from the
// server, or exports its details to a workbook, finding the tool bar's
// buttons, the chooser's entry and the file dialog's name field on pictures
// of the page.

#include "DemoClientX11.h"
#include "ImagePixels.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QProcess>
#include <QtCore/QRect>
#include <QtGui/QIcon>
#include <QtGui/QImage>

#include <algorithm>
#include <cstdlib>
#include <csignal>

#include <unistd.h>

namespace UserFormX11_test {

using quilltest::BoxButtons;
using quilltest::BoxRect;
using quilltest::Changed;
using quilltest::HasEnded;
using quilltest::IsDark;
using quilltest::TextRuns;
using quilltest::WaitFor;
using quilltest::WhiteFieldsUp;
using quilltest::XwdImage;
using testpeer::TXWindow;

const QString kCaption = QStringLiteral("编辑:销售订单[SO0001]");
// Cells (column, row) of the order's grid, as its style file lays them out.
const QPoint kContact(4, 2);        // 联系人
const QPoint kSecondQuantity(2, 6); // 数量 in the second row of 订单明细

// The middle of a cell of the order in the page's window: the page layout
// centres the order's sheet (553 pixels wide) in the window, below the view's
// toolbar; the sheet's cells are 73 x 19 pixels, cell (1, 1) at (20, 20) on it.
QPoint CellCentre(const QRect &APage, const QPoint &ACell)
{
    const QPoint sheet(APage.left() + (APage.width() - 553) / 2, APage.top() + 37);
    return sheet + QPoint(20 + (ACell.x() - 1) * 73 + 36, 20 + (ACell.y() - 1) * 19 + 9);
}

// The band that a list's current row fills: of the bars in a blue colour
// (runs of at least 150 pixels in it, row after row), the one as high as a
// row of text; the title bars of dialogs are higher, borders lower.
QRect CurrentRow(const QImage &AImage)
{
    QHash<QRgb, QRect> bars;
    for (int y = 0; y < AImage.height(); ++y) {
        int start = 0;
        for (int x = 1; x <= AImage.width(); ++x) {
            if (x < AImage.width() && AImage.pixel(x, y) == AImage.pixel(start, y))
                continue;
            const QRgb colour = AImage.pixel(start, y);
            if (x - start >= 150 && qBlue(colour) - qRed(colour) > 60)
                bars[colour] |= QRect(start, y, x - start, 1);
            start = x;
        }
    }
    for (const QRect &bar : bars)
        if (bar.height() >= 8 && bar.height() <= 24)
            return bar;
    return {};
}

// The processes whose parent is AParent, from /proc.
QList<qint64> ChildProcesses(qint64 AParent)
{
    QList<qint64> children;
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs)) {
        QFile stat("/proc/" + entry + "/stat");
        if (entry.toLongLong() <= 0 || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == AParent)
            children.append(entry.toLongLong());
    }
    return children;
}

// One table of a form JSON, its cells read by field name.
class TFormTable
{
public:
    TFormTable(const plat::JsonPtr &AForm, const QString &ACaption)
    {
        for (const plat::JsonPtr &table : AForm->Get("dataTableList")->Elements())
            if (table->GetString("tableCaption") == ACaption)
                FTable = table;
    }

    int RowCount() const { return FTable ? FTable->Get("valueList")->Count() : -1; }
    QString Row(int ARow) const { return FTable->Get("valueList")->At(ARow)->AsJson(); }
    QString Value(int ARow, const QString &AField) const
    {
        const plat::JsonPtr fields = FTable->Get("fieldList");
        for (int i = 0; i < fields->Count(); ++i)
            if (fields->At(i)->AsString() == AField)
                return FTable->Get("valueList")->At(ARow)->At(i)->AsString();
        return QStringLiteral("(no field %1)").arg(AField);
    }

private:
    plat::JsonPtr FTable;
};

class UserFormX11 : public quilltest::TDemoClientX11Test
{
protected:
    // A click on ACell of the order, then AText typed and entered.
    bool TypeInto(const QPoint &ACell, const QString &AText) const
    {
        const TXWindow page = SettledPage();
        if (page.Screen.isEmpty())
            return false;
        return ClickAt(CellCentre(page.Screen, ACell)) && XDoTool({"type", "--delay", "40", AText})
               && XDoTool({"key", "Return"});
    }

    // The client's own shown window, the browser window.
    TXWindow ClientWindow() const
    {
        for (const TXWindow &window : testpeer::ListedWindows(FDisplay.Tool("xwininfo", {"-root", "-children"})))
            if (ProcessOf(window.Id) == FClient->ProcessId() && window.Screen.width() > 200
                && FDisplay.Info(window.Id).contains("Map State: IsViewable"))
                return window;
        return {};
    }
    // The screen position of the close button of the only tab: on the tab
    // strip (the tab's icon, its caption, its close button, then the new
    // tab button), the run of ink before the last.
    QPoint TabCloseButton() const
    {
        const TXWindow browser = ClientWindow();
        const QImage picture = XwdImage(Picture(browser.Id));
        const QList<QRect> runs = TextRuns(picture, QRect(0, 6, picture.width() / 3, 20));
        return runs.size() > 2 ? browser.Screen.topLeft() + runs[runs.size() - 2].center() : QPoint();
    }
    plat::JsonPtr StoredOrder() const { return FServer.Get("/app/销售订单/1"); }
    // A shown window of the page's process other than the page, whose top
    // is just below AUnder: the typing popup under a cell; none while there
    // is none.
    TXWindow PopupBelow(const TXWindow &APage, const QPoint &AUnder) const
    {
        const qint64 process = ProcessOf(APage.Id);
        for (const TXWindow &window : testpeer::ListedWindows(FDisplay.Tool("xwininfo", {"-root", "-tree"})))
            if (window.Id != APage.Id && window.Screen.top() > AUnder.y() && window.Screen.top() < AUnder.y() + 40
                && window.Screen.height() > 30 && ProcessOf(window.Id) == process
                && FDisplay.Info(window.Id).contains("Map State: IsViewable"))
                return window;
        return {};
    }
};

} // namespace UserFormX11_test

using namespace UserFormX11_test;

TEST_F(UserFormX11, a_user_edits_the_demo_order_and_saves_it_with_ctrl_s)
{
    const plat::JsonPtr before = FServer.Get("/app/销售订单/1");
    ASSERT_EQ(TFormTable(before, "订单明细").RowCount(), 3) << before->AsJson().toStdString();
    Start("quillgrid://" + FServer.HostPort() + "/app/销售订单/1");
    ASSERT_EQ(FClient->Settings(), 0) << "scripts/demo-settings.sh failed";
    ASSERT_TRUE(Shows(kCaption)) << CaptionsText();

    ASSERT_TRUE(TypeInto(kContact, "Bob Lee")) << "no page window, or xdotool failed";
    ASSERT_TRUE(Shows("*" + kCaption)) << "no changed mark after typing 联系人: " << CaptionsText();
    ASSERT_TRUE(TypeInto(kSecondQuantity, "7")) << "no page window, or xdotool failed";
    // Enter went on to 单价; back left and down to the third row's 数量, typed into as reached.
    ASSERT_TRUE(XDoTool({"key", "--delay", "100", "Left", "Down"}) && XDoTool({"type", "--delay", "40", "9"})
                && XDoTool({"key", "Return"}))
        << "xdotool failed";
    ASSERT_TRUE(XDoTool({"key", "ctrl+s"})) << "xdotool failed";

    ASSERT_TRUE(Shows(kCaption)) << "the changed mark stays after Ctrl+S: " << CaptionsText();
    const plat::JsonPtr after = FServer.Get("/app/销售订单/1");
    const TFormTable master(after, "销售订单");
    EXPECT_EQ(master.Value(0, "f3"), "Bob Lee");
    EXPECT_EQ(master.Value(0, "f1"), TFormTable(before, "销售订单").Value(0, "f1"));
    const TFormTable details(after, "订单明细");
    ASSERT_EQ(details.RowCount(), 3) << after->AsJson().toStdString();
    EXPECT_EQ(details.Value(1, "f2"), "7");
    EXPECT_EQ(details.Value(1, "f1"), "鼠标");
    EXPECT_EQ(details.Value(2, "f2"), "9");
    EXPECT_EQ(details.Value(2, "f1"), TFormTable(before, "订单明细").Value(2, "f1"));
    EXPECT_EQ(details.Row(0), TFormTable(before, "订单明细").Row(0));
}

// The order's tool bar buttons draw the icons of their commands beside their
// captions: 保存 a save icon, 导出Excel and 保存到文件 an export icon,
// 加载表单文件 an import icon and 审批 an approval mark, from the Breeze theme.
TEST_F(UserFormX11, the_orders_tool_bar_buttons_draw_their_icons_beside_their_captions)
{
    QIcon::setThemeName("breeze");
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << "/usr/share/icons");
    Start("quillgrid://" + FServer.HostPort() + "/app/销售订单/1");
    ASSERT_TRUE(Shows(kCaption)) << CaptionsText();
    const QImage form = XwdImage(Picture(SettledPage().Id));
    const QRect toolBar(0, 0, form.width() / 2, 30);

    for (const char *name : {"document-save", "document-export", "document-import", "approved"}) {
        SCOPED_TRACE(name);
        const QIcon icon = QIcon::fromTheme(name);
        ASSERT_FALSE(icon.isNull()) << "the Breeze icons (breeze-icon-theme, libqt6svg6) are missing";

        EXPECT_TRUE(quilltest::ShowsIcon(form, toolBar, icon));
    }
}

TEST_F(UserFormX11, a_user_exports_the_demo_orders_details_to_a_workbook)
{
    const QString folder = quilltest::MakeEmptyTempDir("x11-export");
    const QString workbook = folder + "details.xlsx";
    Start("quillgrid://" + FServer.HostPort() + "/app/销售订单/1");
    ASSERT_TRUE(Shows(kCaption)) << CaptionsText();
    const TXWindow page = SettledPage();
    const QImage form = XwdImage(Picture(page.Id));
    // 保存, 导出Excel, 保存到文件, 加载表单文件 on the view's tool bar, each
    // one run of its icon and caption.
    const QList<QRect> buttons = TextRuns(form, QRect(0, 0, form.width() / 2, 28), 10);
    ASSERT_GE(buttons.size(), 4) << "the tool bar shows no export button";

    const QPoint exportAt = page.Screen.topLeft() + buttons[1].center();
    ASSERT_TRUE(XDoTool({"mousemove", QString::number(exportAt.x()), QString::number(exportAt.y()), "click", "1"}));
    const QByteArray chooser = Picture(SettledPage().Id);
    const QRect current = CurrentRow(XwdImage(chooser));
    ASSERT_FALSE(current.isEmpty()) << "no chooser with a current entry";
    // The entry below 整张表单.
    const QPoint detailsAt = page.Screen.topLeft() + QPoint(current.center().x(), current.bottom() + current.height() / 2 + 1);
    ASSERT_TRUE(XDoTool({"mousemove", QString::number(detailsAt.x()), QString::number(detailsAt.y()), "click",
                         "--repeat", "2", "--delay", "80", "1"}));
    // The file dialog, over the chooser; its file name field is its lowest
    // white field (the type's box below it is shaded).
    ASSERT_TRUE(WaitFor([&] { return Picture(page.Id) != chooser; }, std::chrono::seconds(30))) << "no file dialog";
    const QImage dialog = XwdImage(Picture(SettledPage().Id));
    const QRect shown = Changed(XwdImage(chooser), dialog);
    const QList<QRect> fields = WhiteFieldsUp(dialog, shown, shown.center().x());
    ASSERT_FALSE(fields.isEmpty()) << "no file name field in " << shown.width() << "x" << shown.height();
    const QPoint nameAt = page.Screen.topLeft() + fields[0].center();
    ASSERT_TRUE(XDoTool({"mousemove", QString::number(nameAt.x()), QString::number(nameAt.y()), "click", "1"}));
    ASSERT_TRUE(XDoTool({"key", "ctrl+a"}) && XDoTool({"type", "--delay", "20", workbook}) && XDoTool({"key", "Return"}));

    ASSERT_TRUE(WaitFor([&] { return QFile::exists(workbook); }, std::chrono::seconds(30)))
        << "no workbook written, the folder holds " << QDir(folder).entryList(QDir::Files).join(", ").toStdString();
    QProcess unzip;
    unzip.start("unzip", {"-p", workbook, "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"});
    ASSERT_TRUE(unzip.waitForFinished(20000));
    const QString book = QString::fromUtf8(unzip.readAllStandardOutput());
    for (const char *product : {"笔记本", "鼠标", "键盘"})
        EXPECT_TRUE(book.contains(QString::fromUtf8(product))) << product;
    EXPECT_FALSE(book.contains("华为")) << "the whole form went out, not the details";
    EXPECT_GE(book.count("<row "), 3);
}

namespace UserFormX11_test {

// The value of AField in the rows a delta sends of ATable: "<row>=<value>".
QStringList SentValues(const plat::JsonPtr &ADelta, const QString &ATable, const QString &AField)
{
    QStringList sent;
    for (const plat::JsonPtr &table : ADelta->Get("dataTableList")->Elements()) {
        const std::vector<plat::JsonPtr> fields = table->Get("fieldList")->Elements();
        const auto column = std::find_if(fields.begin(), fields.end(),
                                         [&](const plat::JsonPtr &AName) { return AName->AsString() == AField; });
        if (table->GetString("tableCaption") != ATable || column == fields.end())
            continue;
        for (const char *list : {"updatedRecList", "insertRecList"})
            for (const plat::JsonPtr &row : table->Get(list)->Elements())
                sent << row->At(int(column - fields.begin()))->AsJson();
    }
    return sent;
}

} // namespace UserFormX11_test

// 鼠标's 数量 typed anew and a new row (LCD27, 3 at 800) typed below the
// others: the sheet computes their 金额 and the order's 金额合计, and Ctrl+S
// sends what it computed, which the server's own sum on save agrees with.
TEST_F(UserFormX11, the_order_computes_its_amounts_as_the_user_types_and_saves_them)
{
    Start("quillgrid://" + FServer.HostPort() + "/app/销售订单/1");
    ASSERT_TRUE(Shows(kCaption)) << CaptionsText();

    ASSERT_TRUE(TypeInto(kSecondQuantity, "5")) << "no page window, or xdotool failed";
    // The product's name in letters: xdotool types a character the keyboard
    // map lacks by remapping a key, which a busy client can read too late.
    ASSERT_TRUE(TypeInto(QPoint(1, 8), "LCD27") && TypeInto(QPoint(2, 8), "3") && TypeInto(QPoint(3, 8), "800"))
        << "no page window, or xdotool failed";
    FServer.Reset();
    ASSERT_TRUE(XDoTool({"key", "ctrl+s"})) << "xdotool failed";

    ASSERT_TRUE(Shows(kCaption)) << "the changed mark stays after Ctrl+S: " << CaptionsText();
    QList<plat::JsonPtr> posts;
    for (const plat::JsonPtr &request : FServer.Requests())
        if (request->GetString("method") == "POST")
            posts << request;
    ASSERT_EQ(posts.size(), 1);
    const plat::JsonPtr delta = plat::TJsonNode::Parse(posts[0]->Get("parts")->At(0)->GetString("text"));
    ASSERT_TRUE(delta) << posts[0]->AsJson().toStdString();
    EXPECT_EQ(SentValues(delta, "订单明细", "f4"), (QStringList{"250", "2400"}));
    EXPECT_EQ(SentValues(delta, "销售订单", "f5"), QStringList{"3650.5"});
    const plat::JsonPtr after = StoredOrder();
    const TFormTable details(after, "订单明细");
    ASSERT_EQ(details.RowCount(), 4) << after->AsJson().toStdString();
    EXPECT_EQ(details.Value(1, "f4"), "250");
    EXPECT_EQ(details.Value(3, "f1"), "LCD27");
    EXPECT_EQ(details.Value(3, "f4"), "2400");
    EXPECT_EQ(TFormTable(after, "销售订单").Value(0, "f5"), "3650.5");
}

// With the server gone, Ctrl+S shows the page's error box: while it is up
// the tab's close button does nothing; once it is answered, the button asks
// whether to save the changes.
TEST_F(UserFormX11, a_page_box_keeps_the_tab_from_closing_until_it_is_answered)
{
    Start("quillgrid://" + FServer.HostPort() + "/app/销售订单/1");
    ASSERT_TRUE(Shows(kCaption)) << CaptionsText();
    ASSERT_TRUE(TypeInto(kSecondQuantity, "5")) << "no page window, or xdotool failed";
    ASSERT_TRUE(Shows("*" + kCaption)) << CaptionsText();
    const QPoint close = TabCloseButton();
    ASSERT_FALSE(close.isNull()) << "no close button on the tab strip";
    FServer.Stop();

    ASSERT_TRUE(XDoTool({"key", "ctrl+s"})) << "xdotool failed";
    const QList<QPoint> error = BoxButtonsShown();
    ASSERT_EQ(error.size(), 2) << "no error box with its two buttons";
    const QByteArray withError = Picture(SettledPage().Id);
    ASSERT_TRUE(ClickAt(close));

    EXPECT_EQ(Picture(SettledPage().Id), withError) << "the close button acted behind the box";
    EXPECT_TRUE(Shows("*" + kCaption)) << CaptionsText();

    ASSERT_TRUE(ClickAt(error.back()));
    ASSERT_TRUE(BoxGone()) << "the error box stays";
    ASSERT_TRUE(ClickAt(close));

    const QList<QPoint> question = BoxButtonsShown();
    ASSERT_EQ(question.size(), 3) << "no question with 是, 否 and 取消";
    ASSERT_TRUE(ClickAt(question.back()));
    EXPECT_TRUE(BoxGone());
    EXPECT_TRUE(Shows("*" + kCaption)) << CaptionsText();
}

// Ctrl+C in the terminal closes the client as closing its window does: the
// changed order asks, 是 saves and 否 discards before the client ends by the
// interrupt, 取消 keeps it running until a second Ctrl+C ends it at once;
// SIGTERM ends it at once. Either way no process of the client is left.
TEST_F(UserFormX11, ctrl_c_closes_the_client_as_its_window_closes_and_a_second_one_or_sigterm_ends_it)
{
    enum TAnswer { Yes, No, CancelThenAgain, Terminate };
    const struct
    {
        const char *Name;
        TAnswer Answer;
        const char *Typed;
        bool Saved;
    } cases[] = {
        {"是", Yes, "5", true},
        {"否", No, "6", false},
        {"取消, then Ctrl+C", CancelThenAgain, "7", false},
        {"SIGTERM", Terminate, "8", false},
    };

    for (const auto &test : cases) {
        SCOPED_TRACE(test.Name);
        Start("quillgrid://" + FServer.HostPort() + "/app/销售订单/1");
        ASSERT_TRUE(Shows(kCaption)) << CaptionsText();
        const QString stored = TFormTable(StoredOrder(), "订单明细").Value(1, "f2");
        ASSERT_TRUE(TypeInto(kSecondQuantity, test.Typed)) << "no page window, or xdotool failed";
        ASSERT_TRUE(Shows("*" + kCaption)) << CaptionsText();
        const QList<qint64> children = ChildProcesses(FClient->ProcessId());
        ASSERT_FALSE(children.isEmpty()) << "no page process";
        const auto pid = pid_t(FClient->ProcessId());

        ::kill(pid, test.Answer == Terminate ? SIGTERM : SIGINT);
        if (test.Answer != Terminate) {
            const QList<QPoint> question = BoxButtonsShown();
            ASSERT_EQ(question.size(), 3) << "no question with 是, 否 and 取消";
            ASSERT_TRUE(ClickAt(question[test.Answer == Yes ? 0 : test.Answer == No ? 1 : 2]));
        }
        if (test.Answer == CancelThenAgain) {
            ASSERT_TRUE(BoxGone());
            EXPECT_TRUE(Shows("*" + kCaption)) << "the client did not keep running: " << CaptionsText();
            ::kill(pid, SIGINT);
        }

        EXPECT_EQ(FClient->EndedBySignal(), test.Answer == Terminate ? SIGTERM : SIGINT);
        for (const qint64 child : children)
            EXPECT_TRUE(WaitFor([&] { return HasEnded(child); }, std::chrono::seconds(30))) << "process " << child;
        EXPECT_EQ(TFormTable(StoredOrder(), "订单明细").Value(1, "f2"), test.Saved ? QString(test.Typed) : stored);
        FClient.reset();
    }
}

// The order with a workflow shows its two states on the 流程状态 panel below
// the sheet; an order without one shows no panel.
TEST_F(UserFormX11, the_workflow_panel_shows_the_orders_states_and_hides_without_a_workflow)
{
    // Ink in the panel's band at the bottom of the page, left of the
    // sheet's paper: the first card, then the second.
    const auto inkOfCards = [this] {
        const QImage page = XwdImage(Picture(SettledPage().Id));
        const int top = page.height() - 85;
        int first = 0;
        int second = 0;
        for (int y = top; y < page.height() - 25; ++y)
            for (int x = 5; x < 500; ++x)
                (x < 250 ? first : second) += IsDark(page.pixel(x, y));
        return std::pair{first, second};
    };
    Start("quillgrid://" + FServer.HostPort() + "/app/销售订单/1");
    ASSERT_TRUE(Shows(kCaption)) << CaptionsText();

    const auto [started, agreed] = inkOfCards();

    EXPECT_GT(started, 50) << "no card of 王五's start";
    EXPECT_GT(agreed, 50) << "no card of 李四's agreement";

    // SO0002 waits in its workflow; SO0003 has none.
    FClient.reset();
    Start("quillgrid://" + FServer.HostPort() + "/app/销售订单/3");
    ASSERT_TRUE(Shows("编辑:销售订单[SO0003]")) << CaptionsText();

    EXPECT_EQ(inkOfCards().first, 0) << "a panel below the order without a workflow";
}

// The order's state button 发货, behind the designed ones, asks first; 是,
// clicked through the X server, ships the order: the server holds 已发货 and
// the button reads 取消发货, wider on the tool bar.
TEST_F(UserFormX11, a_user_ships_the_demo_order_with_its_state_button)
{
    Start("quillgrid://" + FServer.HostPort() + "/app/销售订单/1");
    ASSERT_TRUE(Shows(kCaption)) << CaptionsText();
    const TXWindow page = SettledPage();
    const QImage form = XwdImage(Picture(page.Id));
    // The designed 保存, 导出Excel, 保存到文件, 加载表单文件 and 审批, then 发货
    // (the order's workflow allows none of the actions that get a button).
    const QList<QRect> buttons = TextRuns(form, QRect(0, 0, form.width() / 2, 28));
    ASSERT_GE(buttons.size(), 6) << "the tool bar shows no state button";

    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + buttons.back().center()));
    const QList<QPoint> question = BoxButtonsShown();
    ASSERT_EQ(question.size(), 2) << "no question with 是 and 否";
    ASSERT_TRUE(ClickAt(question.front()));

    ASSERT_TRUE(BoxGone()) << "the question stays";
    EXPECT_TRUE(WaitFor([&] { return TFormTable(StoredOrder(), "销售订单").Value(0, "f7") == "true"; },
                        std::chrono::seconds(30)))
        << StoredOrder()->AsJson().toStdString();
    const QImage shipped = XwdImage(Picture(SettledPage().Id));
    const QList<QRect> after = TextRuns(shipped, QRect(0, 0, shipped.width() / 2, 28));
    ASSERT_EQ(after.size(), buttons.size());
    EXPECT_GT(after.back().width(), buttons.back().width() * 3 / 2) << "the button does not read 取消发货";
    EXPECT_TRUE(Shows(kCaption)) << CaptionsText();
}

// "a" typed into 客户 opens, after a pause, the customers holding it under
// the cell; Down and Enter take ACME, whose contact fills 联系人, and Ctrl+S
// stores both.
TEST_F(UserFormX11, a_user_picks_the_customer_from_the_typing_popup_and_saves_it)
{
    const QPoint customer(2, 2);
    Start("quillgrid://" + FServer.HostPort() + "/app/销售订单/1");
    ASSERT_TRUE(Shows(kCaption)) << CaptionsText();
    const TXWindow page = SettledPage();
    const QPoint cell = CellCentre(page.Screen, customer);
    ASSERT_TRUE(ClickAt(cell) && XDoTool({"type", "--delay", "40", "a"})) << "xdotool failed";

    TXWindow popup;
    ASSERT_TRUE(WaitFor([&] {
        popup = PopupBelow(page, cell);
        return popup.Id != 0;
    }, std::chrono::seconds(30))) << "no popup under 客户";
    EXPECT_LT(std::abs(popup.Screen.left() - (cell.x() - 36)), 40) << "the popup is not under the cell";
    EXPECT_FALSE(quilltest::PostedQueryBodies(FServer, "/app/query/").isEmpty());
    ASSERT_TRUE(XDoTool({"key", "--delay", "150", "Down", "Return"})) << "xdotool failed";
    ASSERT_TRUE(Shows("*" + kCaption)) << "no changed mark after the choice: " << CaptionsText();
    ASSERT_TRUE(XDoTool({"key", "ctrl+s"})) << "xdotool failed";

    ASSERT_TRUE(Shows(kCaption)) << "the changed mark stays after Ctrl+S: " << CaptionsText();
    const TFormTable master(StoredOrder(), "销售订单");
    EXPECT_EQ(master.Value(0, "f2"), "ACME");
    EXPECT_EQ(master.Value(0, "f3"), "Alice");
}
