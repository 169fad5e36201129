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
// the server's log.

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
    Start();
    ASSERT_EQ(FClient->Settings(), 0) << "scripts/demo-settings.sh failed";
    ASSERT_TRUE(Shows("栖格演示平台")) << CaptionsText();
    ASSERT_EQ(FClient->HandOver(Address("/app/销售订单/design")), 0);
    ASSERT_TRUE(Shows("模板设计-销售订单")) << CaptionsText();
    const testpeer::TXWindow page = SettledPage();
    QImage picture = XwdImage(Picture(page.Id));
    ASSERT_FALSE(picture.isNull());

    // The first tool bar row: 保存, 导入样式文件, 导出样式文件 (撤销 and 再做
    // are disabled, so grey), the chevron, then 模板属性, 定义基本信息,
    // 定义明细表, 定义交叉表, 数据表管理, 状态设置(2) and 数据接口(3).
    const QList<QRect> tools = TextRuns(picture, QRect(0, 6, picture.width(), 16), 8);
    const qsizetype chevron =
        std::find_if(tools.begin(), tools.end(), [](const QRect &ARun) { return ARun.width() < 10; }) - tools.begin();
    ASSERT_LT(chevron + 7, tools.size()) << "the tool bar shows " << tools.size() << " texts";
    FServer.Reset();
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + tools[chevron + 7].center()));
    const QRect catalogue = NewBox(page, QRect(), picture);
    ASSERT_TRUE(catalogue.isValid()) << "no catalogue over the page";
    EXPECT_TRUE(Asked("POST /app/query/t/0/functionOwnerTree")) << FServer.Paths().join(", ").toStdString();

    // The left column: the title "模板" with its refresh button, then the
    // nodes 全局, 本模板(3), 私有(0) and the current (white on blue) 公开(3).
    const QList<QRect> nodes =
        TextBands(picture, QRect(catalogue.left() + 25, catalogue.top() + 24, 120, catalogue.height() / 2));
    ASSERT_GE(nodes.size(), 4) << "the catalogue's left column shows " << nodes.size() << " lines";
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + QPoint(nodes[1].left() + 10, nodes[1].center().y())));
    ASSERT_TRUE(Asked("POST /app/query/t/0/列表选择")) << FServer.Paths().join(", ").toStdString();

    // The list: its header, the filter row (its current cell's frame), then
    // 商品列表 and 员工列表, the last two lines; the dark lines between the
    // rows (the frozen rows' edge, the current cell's frame) are thinner
    // than a line of text.
    const QRect list(catalogue.left() + 200, catalogue.top() + 110, catalogue.width() - 240, catalogue.height() / 2);
    QList<QRect> rows;
    ASSERT_TRUE(WaitFor([&] {
        rows = TextBands(XwdImage(Picture(page.Id)), list);
        rows.removeIf([](const QRect &ABand) { return ABand.height() < 6; });
        return rows.size() >= 3;
    }, std::chrono::seconds(30))) << "the global list shows " << rows.size() << " lines";
    const QPoint first = page.Screen.topLeft() + QPoint(list.left() + 60, rows[rows.size() - 2].center().y());
    ASSERT_TRUE(XDoTool({"mousemove", QString::number(first.x()), QString::number(first.y()), "click", "--repeat", "2",
                         "--delay", "80", "1"}));

    EXPECT_TRUE(Asked("GET /app/t/global/列表选择/func_list1")) << FServer.Paths().join(", ").toStdString();
    EXPECT_TRUE(NewBox(page, catalogue, picture).isValid()) << "no designer over the catalogue";
}
