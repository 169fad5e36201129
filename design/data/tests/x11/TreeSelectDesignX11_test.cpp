// The tree select designer in the real program on a virtual X display: the
// demo's region tree opened by its address. As a user does, the test
// presses "调试", the first of the three button captions at the page's
// bottom edge ("调试", "确定", "取消"); in the test dialog over the page it
// presses "查询", the first caption under the dialog's title bar, and the
// tree selection dialog opens over the test dialog with the tree the
// server answered to one tree run.

#include "DataSpecDesignX11.h"

#include <gtest/gtest.h>

namespace TreeSelectDesignX11_test {

using quilltest::BoxRect;
using quilltest::WaitFor;

class TreeSelectDesignX11 : public dataspecdesignx11::TDataSpecDesignX11Test
{
protected:
    int TreeRuns() const
    {
        return int(FServer.Get(QStringLiteral("/_test/datainterfaces"))->GetInteger(QStringLiteral("treeRuns")));
    }
    // The dialog the page shows once it is there and is not AOther.
    QRect NextBox(const QRect &AOther = QRect()) const
    {
        QRect box;
        WaitFor([&] {
            box = BoxRect(PagePicture(SettledPage()));
            return !box.isEmpty() && box != AOther;
        }, std::chrono::seconds(30));
        return box == AOther ? QRect() : box;
    }
};

} // namespace TreeSelectDesignX11_test

using namespace TreeSelectDesignX11_test;

TEST_F(TreeSelectDesignX11, a_user_test_runs_the_region_tree_and_its_selection_dialog_opens)
{
    Start("quillgrid://" + FServer.HostPort() + QStringLiteral("/app/dataspec/func_tree1"));
    ASSERT_TRUE(Shows(QStringLiteral("设计数据接口-树形列表"))) << CaptionsText();
    testpeer::TXWindow page;
    const QImage picture = DesignerPicture(page);
    ASSERT_FALSE(picture.isNull()) << "no picture of the page";
    const QList<QRect> buttons = quilltest::TextRuns(picture, QRect(0, picture.height() - 44, picture.width(), 40));
    ASSERT_GE(buttons.size(), 3) << "no buttons at the bottom edge";
    ASSERT_EQ(TreeRuns(), 0);

    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + buttons[buttons.size() - 3].center())) << "xdotool failed";
    const QRect test = NextBox();
    ASSERT_FALSE(test.isEmpty()) << "no test dialog";
    // Below the title bar, inside the frame, the query tool bar's first caption.
    const QRect body(test.left() + 12, test.top() + 32, test.width() - 24, 40);
    const QList<QRect> tools = quilltest::TextRuns(PagePicture(page), body);
    ASSERT_FALSE(tools.isEmpty()) << "the test dialog shows no tool";
    EXPECT_EQ(TreeRuns(), 0) << "nothing runs before 查询";
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + tools.front().center())) << "xdotool failed";

    EXPECT_TRUE(WaitFor([&] { return TreeRuns() == 1; }, std::chrono::seconds(30))) << TreeRuns();
    const QRect tree = NextBox(test);
    EXPECT_FALSE(tree.isEmpty()) << "no tree selection dialog";
    EXPECT_GT(tree.height(), test.height()) << "the tree dialog is the larger one";
}
