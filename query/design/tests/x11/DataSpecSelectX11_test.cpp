// The data interface catalogue in the real program on a virtual X display:
// the user opens the demo's 销售订单 in the template designer, clicks
// "数据接口(3)" on the tool bar "模板" (the seventh text of the bar after
// the chevron that ends the tool bar "文件"), and the catalogue comes over
// the page in design style, on the template's public interfaces. The user
// clicks the node "全局" (the second line of the catalogue's left column,
// below the title "模板"), which lists the global list selects, and
// double-clicks the first of them, which opens that interface's designer
// page in a dialog over the catalogue. Through the X server, as a user does;
// where things are is read from pictures of the page, what was asked from
// the server's log. Another user opens the template's own 客户列表 from
// the catalogue, cancels its designer (the tab shows the designer's caption
// while it runs and the template designer's again once it closed) and
// leaves the catalogue by 退出.

#include "DemoClientX11.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

namespace DataSpecSelectX11_test {

using quilltest::BoxRect;
using quilltest::TextBands;
using quilltest::TextRuns;
using quilltest::WaitFor;
using quilltest::XwdImage;

class DataSpecSelectX11 : public quilltest::TDemoClientX11Test
{
protected:
    QString Address(const QString &APath) const { return "quillgrid://" + FServer.HostPort() + APath; }
    // Whether the server was asked for APath (decoded) within 30 s.
    bool Asked(const QString &ARequest) const
    {
        return WaitFor([&] { return FServer.Paths().contains(ARequest); }, std::chrono::seconds(30));
    }
    // The demo's 销售订单 in the designer, and its "数据接口(3)" clicked: the
    // page, its picture and the box of the catalogue over it.
    void OpenCatalogue(testpeer::TXWindow &APage, QImage &APicture, QRect &ACatalogue)
    {
        Start();
        ASSERT_EQ(FClient->Settings(), 0) << "scripts/demo-settings.sh failed";
        ASSERT_TRUE(Shows("栖格演示平台")) << CaptionsText();
        ASSERT_EQ(FClient->HandOver(Address("/app/销售订单/design")), 0);
        ASSERT_TRUE(Shows("模板设计-销售订单")) << CaptionsText();
        APage = SettledPage();
        APicture = XwdImage(Picture(APage.Id));
        ASSERT_FALSE(APicture.isNull());
        // The first tool bar row: 保存, 导入样式文件, 导出样式文件 (撤销 and 再做
        // are disabled, so grey), the chevron, then 模板属性, 定义基本信息,
        // 定义明细表, 定义交叉表, 数据表管理, 状态设置(2) and 数据接口(3).
        const QList<QRect> tools = TextRuns(APicture, QRect(0, 6, APicture.width(), 16), 8);
        const qsizetype chevron =
            std::find_if(tools.begin(), tools.end(), [](const QRect &ARun) { return ARun.width() < 10; }) -
            tools.begin();
        ASSERT_LT(chevron + 7, tools.size()) << "the tool bar shows " << tools.size() << " texts";
        FServer.Reset();
        ASSERT_TRUE(ClickAt(APage.Screen.topLeft() + tools[chevron + 7].center()));
        ACatalogue = NewBox(APage, QRect(), APicture);
        ASSERT_TRUE(ACatalogue.isValid()) << "no catalogue over the page";
    }
    // The catalogue opens on 公开(3): its list's header, then 客户列表,
    // whose designer a double-click opens over the catalogue.
    void OpenPublicDesigner(testpeer::TXWindow &APage, QImage &APicture, QRect &ACatalogue)
    {
        ASSERT_NO_FATAL_FAILURE(OpenCatalogue(APage, APicture, ACatalogue));
        const QRect list(ACatalogue.left() + 200, ACatalogue.top() + 110, ACatalogue.width() - 240,
                         ACatalogue.height() / 2);
        const QList<QRect> rows = ListLines(APage, list, 2);
        ASSERT_GE(rows.size(), 2) << "the template's list shows " << rows.size() << " lines";
        ASSERT_TRUE(DoubleClickAt(APage.Screen.topLeft() + QPoint(list.left() + 60, rows.back().center().y())));
        ASSERT_TRUE(NewBox(APage, ACatalogue, APicture).isValid()) << "no designer over the catalogue";
    }
    // The lines of the catalogue's list: its header, then its rows; the
    // dark lines between the rows (the frozen rows' edge, the current
    // cell's frame) are thinner than a line of text.
    QList<QRect> ListLines(const testpeer::TXWindow &APage, const QRect &AList, int ALeast) const
    {
        QList<QRect> rows;
        WaitFor([&] {
            rows = TextBands(XwdImage(Picture(APage.Id)), AList);
            rows.removeIf([](const QRect &ABand) { return ABand.height() < 6; });
            return rows.size() >= ALeast;
        }, std::chrono::seconds(30));
        return rows;
    }
    bool DoubleClickAt(const QPoint &AAt) const
    {
        return XDoTool({"mousemove", QString::number(AAt.x()), QString::number(AAt.y()), "click", "--repeat", "2",
                        "--delay", "80", "1"});
    }
    // The page's picture once it shows a dialog other than ABefore; its box.
    QRect NewBox(const testpeer::TXWindow &APage, const QRect &ABefore, QImage &APicture) const
    {
        QRect box;
        WaitFor([&] {
            APicture = XwdImage(Picture(APage.Id));
            box = BoxRect(APicture);
            return box.isValid() && box != ABefore;
        }, std::chrono::seconds(30));
        return box != ABefore ? box : QRect();
    }
};

} // namespace DataSpecSelectX11_test

using namespace DataSpecSelectX11_test;

TEST_F(DataSpecSelectX11, a_user_opens_the_catalogue_from_the_designer_and_a_global_interface_from_it)
{
    testpeer::TXWindow page;
    QImage picture;
    QRect catalogue;
    ASSERT_NO_FATAL_FAILURE(OpenCatalogue(page, picture, catalogue));
    EXPECT_TRUE(Asked("POST /app/query/t/0/functionOwnerTree")) << FServer.Paths().join(", ").toStdString();

    // The left column: the title "模板" with its refresh button, then the
    // nodes 全局, 本模板(3), 私有(0) and the current (white on blue) 公开(3).
    const QList<QRect> nodes =
        TextBands(picture, QRect(catalogue.left() + 25, catalogue.top() + 24, 120, catalogue.height() / 2));
    ASSERT_GE(nodes.size(), 4) << "the catalogue's left column shows " << nodes.size() << " lines";
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + QPoint(nodes[1].left() + 10, nodes[1].center().y())));
    ASSERT_TRUE(Asked("POST /app/query/t/0/列表选择")) << FServer.Paths().join(", ").toStdString();

    // The list: its header, the filter row (its current cell's frame), then
    // 商品列表 and 员工列表, the last two lines.
    const QRect list(catalogue.left() + 200, catalogue.top() + 110, catalogue.width() - 240, catalogue.height() / 2);
    const QList<QRect> rows = ListLines(page, list, 3);
    ASSERT_GE(rows.size(), 3) << "the global list shows " << rows.size() << " lines";
    ASSERT_TRUE(DoubleClickAt(page.Screen.topLeft() + QPoint(list.left() + 60, rows[rows.size() - 2].center().y())));

    EXPECT_TRUE(Asked("GET /app/t/global/列表选择/func_list1")) << FServer.Paths().join(", ").toStdString();
    EXPECT_TRUE(NewBox(page, catalogue, picture).isValid()) << "no designer over the catalogue";
}

TEST_F(DataSpecSelectX11, its_exit_closes_the_catalogue_after_an_interfaces_designer_was_cancelled)
{
    testpeer::TXWindow page;
    QImage picture;
    QRect catalogue;
    ASSERT_NO_FATAL_FAILURE(OpenPublicDesigner(page, picture, catalogue));
    EXPECT_TRUE(Shows(QStringLiteral("设计数据接口-列表选择"))) << CaptionsText();
    // The designer is taller than the page, a window of its own, and wider
    // than the catalogue: 确定 and 取消 at its foot on the screen; nothing
    // changed, so 取消 asks nothing.
    SettledPage();
    const QList<QRect> okCancel = quilltest::BoxButtons(XwdImage(ScreenPicture()));
    ASSERT_EQ(okCancel.size(), 2) << "no buttons at the designer's foot";
    ASSERT_TRUE(ClickAt(okCancel.back().center()));
    ASSERT_TRUE(WaitFor([&] { return BoxRect(XwdImage(ScreenPicture())).width() == catalogue.width(); },
                        std::chrono::seconds(30)))
        << "the designer did not close, or a question came";
    EXPECT_TRUE(Shows(QStringLiteral("模板设计-销售订单"))) << "the tab keeps the closed designer's caption: "
                                                      << CaptionsText();
    const QList<QRect> exit = quilltest::BoxButtons(XwdImage(ScreenPicture()));
    ASSERT_FALSE(exit.isEmpty()) << "no 退出 at the catalogue's foot";
    ASSERT_TRUE(ClickAt(exit.back().center()));

    EXPECT_TRUE(WaitFor([&] { return BoxRect(XwdImage(ScreenPicture())).isEmpty(); }, std::chrono::seconds(30)))
        << "the catalogue stayed open";
}

TEST_F(DataSpecSelectX11, a_question_over_an_interfaces_designer_shows_its_words_and_buttons)
{
    testpeer::TXWindow page;
    QImage picture;
    QRect catalogue;
    ASSERT_NO_FATAL_FAILURE(OpenPublicDesigner(page, picture, catalogue));
    SettledPage();
    // The designer, a window of its own: its name box is the topmost white
    // field down its middle; 取消 the last button at its foot.
    const QImage screen = XwdImage(ScreenPicture());
    const QRect designer = BoxRect(screen);
    const QList<QRect> fields = quilltest::WhiteFieldsUp(screen, designer, designer.center().x());
    ASSERT_FALSE(fields.isEmpty()) << "the designer shows no white field";
    const QList<QRect> okCancel = quilltest::BoxButtons(screen);
    ASSERT_EQ(okCancel.size(), 2) << "no buttons at the designer's foot";

    ASSERT_TRUE(ClickAt(fields.back().center()) && XDoTool({"key", "End"}) && XDoTool({"type", "x"}));
    ASSERT_TRUE(ClickAt(okCancel.back().center()));

    // The question whether to leave the changed designer comes over it: its
    // frame inside the designer's borders, its words and buttons drawn.
    const QRect inside = designer.adjusted(12, 40, -12, -12);
    QImage question;
    WaitFor([&] {
        question = XwdImage(ScreenPicture()).copy(inside);
        return quilltest::BoxButtons(question).size() >= 2;
    }, std::chrono::seconds(30));
    const QRect box = BoxRect(question);
    ASSERT_TRUE(box.isValid()) << "no question over the designer, or it shows no frame";
    EXPECT_GE(quilltest::BoxButtons(question).size(), 2) << "the question's buttons are not drawn";
    const QRect words(box.left() + 60, box.top() + 30, box.width() - 70, box.height() - 70);
    EXPECT_FALSE(TextBands(question, words).isEmpty()) << "the question's words are not drawn";
}
