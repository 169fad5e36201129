// The demo's sales order list in the real program on a virtual X display,
// started on its address: the test filters the list through its query
// row, sorts it by a header's sort button and opens an order by a double
// click, picks a customer in the category tree beside it, and ships an
// order with its state button, through the X server as a user does. It
// finds the list's cells on pictures of the page: the header of the current
// column and the number cell of the current row are marked yellow, and the
// list's columns are all as wide as the first; the tree's current node
// (全部) is marked blue, its captions dark.

#include "FormListX11.h"

#include <gtest/gtest.h>

#include <QtCore/QRect>
#include <QtGui/QImage>

namespace FormListX11_test {

using formlistx11::HasText;
using formlistx11::IsHighlight;
using formlistx11::IsUnfiltered;
using formlistx11::kCaption;
using formlistx11::TListGrid;
using quilltest::BoxButtons;
using quilltest::BoxOf;
using quilltest::IsDark;
using quilltest::TextRuns;
using quilltest::WaitFor;
using quilltest::XwdImage;

class FormListX11 : public formlistx11::TFormListX11Test
{
protected:
    // The first caption below the tree's current node, left of the list.
    static QRect TreeCaptionBelowCurrent(const QImage &AImage, const TListGrid &AGrid)
    {
        const QRect current = BoxOf(AImage, QRect(0, 0, AGrid.Left(), AImage.height() / 2), &IsHighlight);
        if (!current.isValid())
            return {};
        const QRect below(current.center().x(), current.bottom() + 2, AGrid.Left() - current.center().x(),
                          3 * current.height());
        const QRect first = BoxOf(AImage, below, &IsDark);
        return first.isValid() ? BoxOf(AImage, QRect(below.left(), first.top(), below.width(), current.height()),
                                       &IsDark)
                               : QRect();
    }
};

} // namespace FormListX11_test

using namespace FormListX11_test;

TEST_F(FormListX11, a_user_filters_sorts_and_opens_the_demo_orders)
{
    QImage opened;
    ASSERT_NO_FATAL_FAILURE(OpenList(opened));
    const TListGrid grid(opened);
    ASSERT_TRUE(grid.IsFound()) << "no current row or column marked on the list";
    ASSERT_TRUE(HasText(opened, grid.Cell(1, 3))) << "the list shows no third order";

    // 客户 is the list's second column.
    const QRect customer = grid.QueryCell(2);
    qsizetype queries = Queries().size();
    ASSERT_TRUE(Click(QPoint(customer.left() + 10, customer.center().y())));
    ASSERT_TRUE(XDoTool({"type", "--delay", "40", "ACME"}) && XDoTool({"key", "Return"}));

    const plat::JsonPtr filtered = NextFilteredQuery(queries, QStringLiteral("ACME"));
    ASSERT_TRUE(filtered) << "no query with the typed filter";
    EXPECT_EQ(filtered->Get("filter")->At(0)->GetString("filterField"), "f2");
    ASSERT_TRUE(ShowsNoText(grid.Cell(1, 2))) << "more than one order left";
    EXPECT_TRUE(ShowsText(grid.Cell(1, 1)));

    queries = Queries().size();
    ASSERT_TRUE(Click(QPoint(customer.left() + 10, customer.center().y())));
    ASSERT_TRUE(XDoTool({"key", "Delete"}));
    ASSERT_TRUE(NextQuery(queries, &IsUnfiltered)) << "no query without the filter";
    ASSERT_TRUE(ShowsText(grid.Cell(1, 3))) << "the orders did not come back";

    // The category tree 客户: 全部 is current, 华为 the first customer below it.
    const QRect huawei = TreeCaptionBelowCurrent(XwdImage(Picture(FPage.Id)), grid);
    ASSERT_TRUE(huawei.isValid()) << "no category tree beside the list";
    queries = Queries().size();
    ASSERT_TRUE(Click(huawei.center()));
    const plat::JsonPtr byTree = NextFilteredQuery(queries, QStringLiteral("华为"));
    ASSERT_TRUE(byTree) << "no query with the tree's filter";
    EXPECT_EQ(byTree->Get("filter")->At(0)->GetString("filterField"), "f2");
    EXPECT_TRUE(ShowsNoText(grid.Cell(1, 2))) << "more than SO0001 left";
    EXPECT_TRUE(ShowsText(grid.Cell(1, 1)));

    queries = Queries().size();
    qsizetype requests = FServer.Paths().size();
    ASSERT_TRUE(Click(QPoint(huawei.center().x(), huawei.center().y() - huawei.height() * 3 / 2)));
    ASSERT_TRUE(NextQuery(queries, &IsUnfiltered)) << "全部 gave no query without the filter";
    ASSERT_TRUE(WaitFor([&] { return LoadedQueryAfter(requests); }, quilltest::DemoEventBound))
        << FServer.Paths().join(u'\n').toStdString();
    ASSERT_TRUE(ShowsText(grid.Cell(1, 3))) << "the orders did not come back";

    // 金额合计 is the third column; its sort button is at the header's right end.
    const QRect amount = grid.Header(3);
    const QImage unsorted = XwdImage(Picture(FPage.Id));
    queries = Queries().size();
    requests = FServer.Paths().size();
    ASSERT_TRUE(Click(QPoint(amount.right() - 6, amount.center().y())));
    const plat::JsonPtr sorted = NextQuery(queries, [](const plat::JsonPtr &ABody) {
        return ABody->Get("sortList") && ABody->Get("sortList")->Count() > 0;
    });
    ASSERT_TRUE(sorted) << "no sorted query";
    EXPECT_EQ(sorted->Get("sortList")->At(0)->GetString("field"), "f5");

    // By 金额合计, SO0003 (150) comes first, or last when descending, once
    // the sorted list shows. Descending, the rows keep their places and the
    // picture changes by the sort button alone, which a slower page draws
    // before the sorted rows come: a double click then lands before the load,
    // which makes the first row current again, and opens SO0001.
    ASSERT_TRUE(WaitFor([&] { return LoadedQueryAfter(requests); }, quilltest::DemoEventBound))
        << "the list did not load the sorted rows";
    ASSERT_FALSE(SettledAfter(unsorted).isNull()) << "the sorted list did not show";
    const int order = sorted->Get("sortList")->At(0)->GetBoolean("isDesc") ? 3 : 1;
    ASSERT_TRUE(Click(grid.Cell(1, order).center(), 2));

    EXPECT_TRUE(Shows("编辑:销售订单[SO0003]")) << CaptionsText() << "\n" << FServer.Paths().join(u'\n').toStdString();
}

TEST_F(FormListX11, a_user_ships_an_order_with_its_state_button)
{
    QImage opened;
    ASSERT_NO_FATAL_FAILURE(OpenList(opened));
    const TListGrid grid(opened);
    ASSERT_TRUE(grid.IsFound()) << "no current row or column marked on the list";

    ASSERT_TRUE(Click(grid.Cell(1, 3).center()));
    const QImage selected = SettledAfter(opened);
    // 编辑, 刷新, 快捷修改, 多选, 删除, 批量导入, then the state button 发货 on
    // the function tool bar above the list.
    const QList<QRect> buttons = TextRuns(selected, QRect(0, 0, selected.width(), grid.Header(1).top() - 2), 8);
    ASSERT_GE(buttons.size(), 7) << "the tool bar shows " << buttons.size() << " buttons; " << KeepPicture().toStdString();
    ASSERT_TRUE(ClickButton(buttons[6]));
    const QImage asked = SettledAfter(selected);
    // "是(Y)", the question's first button.
    const QList<QRect> answers = BoxButtons(asked);
    ASSERT_EQ(answers.size(), 2) << "no question; " << KeepPicture().toStdString();
    ASSERT_TRUE(Click(answers[0].center()));

    const auto shipped = [this] {
        const plat::JsonPtr form = FServer.Get("/app/销售订单/3");
        const plat::JsonPtr master = form ? form->Get("dataTableList")->At(0) : plat::JsonPtr();
        if (!master)
            return false;
        for (int i = 0; i < int(master->Get("fieldList")->Count()); ++i)
            if (master->Get("fieldList")->At(i)->AsString() == u"f7")
                return master->Get("valueList")->At(0)->At(i)->AsBoolean();
        return false;
    };
    EXPECT_TRUE(WaitFor(shipped, std::chrono::seconds(30))) << FServer.Paths().join(u'\n').toStdString();
}
