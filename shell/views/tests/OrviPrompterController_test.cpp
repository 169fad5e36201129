/*
 * Drives a search box whose text changes fill a drop-down list with matching nodes of a source
 * tree. A changed text fires the trigger, the controller asks the text handler for the value,
 * scans the source with the filter and builds a separate result tree whose rows point back to
 * their source nodes. While the list is open the focus stays in the box, and the keys that steer
 * the list are taken before the box sees them. Enter or a click closes the list and reports the
 * row through OnSelect; the other ways of closing report nothing.
 */
#include "OrviPrompterController.h"

#include "../../../sheet/grid/tests/GxPinnedScreenTest.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviException.h"
#include "OrviVornGridNaviTreeView.h"
#include "QuillTest.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts the key presses that reach a widget.
class TKeysReaching : public QObject
{
public:
    // Of the filters on one object Qt runs the last installed first. The tests create this one
    // with the list already open, so a count of zero means the press was taken before the box's
    // own filters had a turn.
    explicit TKeysReaching(QWidget &AWidget) { AWidget.installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        Count += AEvent->type() == QEvent::KeyPress;
        // Returning false lets the event go on, so counting does not change what the box does.
        return false;
    }
};

// One OnSelect call: PromptNode is the row of the result list, SrcNode the node of the source tree
// that the row stands for.
struct TPromptSelection
{
    TOrviNavigateTreeViewAutoPrompter *Sender;
    TGxTreeNode *PromptNode;
    TGxTreeNode *SrcNode;
};

// A catalogue-like source tree, a search box typed into (each change
// triggers the prompter) and another box in an active window.
//   业务 / 销售订单 / 订单明细
//   业务 / 收款单
//   采购 / 采购订单
class TPrompterControllerTest : public TGxPinnedScreenTest
{
protected:
    void SetUp() override
    {
        TGxPinnedScreenTest::SetUp();
        TGxTreeNode *business = Add(nullptr, "业务");
        Sales = Add(business, "销售订单");
        Add(Sales, "订单明细");
        Add(business, "收款单");
        Purchase = Add(Add(nullptr, "采购"), "采购订单");

        auto *layout = new QVBoxLayout(&Window);
        layout->addWidget(&Edit);
        layout->addWidget(&Other);
        Edit.setFixedWidth(320);
        Window.setGeometry(100, 100, 360, 120);
        Window.show();
        Window.activateWindow();
        // Focus takes effect only in an active window, and losing activation closes the list, so
        // the window has to be active before the box gets the focus.
        ASSERT_TRUE(quilltest::WaitFor([&] { return Window.isActiveWindow(); }));
        Edit.setFocus();

        // This filter notes the parent it is asked about and leaves both flags alone, so by
        // default nothing is filtered out.
        Controller.InitDataSrc(&Source, nullptr,
                               [this](TOrviNavigateTreeViewAutoPrompter *, TGxTreeNode *AParent, bool &, bool &) {
                                   FilterParents.push_back(AParent);
                               },
                               {});
        // The controller does not know how the box reports a change; it hands over a trigger and
        // the fixture ties it to textChanged. The connection is direct, so the tests can look at
        // the list as soon as Type returns.
        Controller.InitQueryCtrl(Edit, [this](QObject *, QString &AText) { AText = Edit.text(); },
                                 [this](const TOrviPrompterTrigger &ATrigger) {
                                     QObject::connect(&Edit, &QLineEdit::textChanged, ATrigger);
                                 });
        Controller.OnSelect = [this](TOrviNavigateTreeViewAutoPrompter *ASender, TGxTreeNode *APrompt,
                                     TGxTreeNode *ASrc) { Selected.push_back({ASender, APrompt, ASrc}); };
    }
    TGxTreeNode *Add(TGxTreeNode *AParent, const char *ACaption)
    {
        TGxTreeNode *node = Source.AddNode(AParent);
        node->SetCaption(QString::fromUtf8(ACaption));
        return node;
    }
    TOrviNavigateTreeViewAutoPrompter &Prompter() const { return *Controller.AutoPrompter(); }
    TGxTree &Result() const { return Prompter().DataGrid().Tree(); }
    TGxTreeNode *ResultSource(int AIndex) const
    {
        // Data() of a result row holds the pointer to its source node. The row is dereferenced
        // unchecked, so the tests assert the count before they ask for a row.
        return static_cast<TGxTreeNode *>(Result().FindItem(AIndex)->Data());
    }
    int CurrentIndex() const
    {
        const TOrviVornGridNaviTreeView &grid = Prompter().DataGrid();
        // Grid rows are counted from the top of the grid, so the tree's first row is subtracted to
        // get an index from 0.
        return grid.CurRow() - grid.TreeRow();
    }
    // setText emits textChanged only when the text differs, so typing the same text twice in a row
    // triggers nothing.
    void Type(const char *AText) { Edit.setText(QString::fromUtf8(AText)); }

    TGxTree Source;
    TGxTreeNode *Sales = nullptr;
    TGxTreeNode *Purchase = nullptr;
    QWidget Window;
    QLineEdit Edit;
    QLineEdit Other;
    TOrviPrompterController Controller;
    std::vector<TGxTreeNode *> FilterParents;
    std::vector<TPromptSelection> Selected;
};

} // namespace

TEST_F(TPrompterControllerTest, pinyin_initials_and_caption_text_both_find_a_node)
{
    for (const char *text : {"xsdd", "XSDD", "销售"}) {
        SCOPED_TRACE(text);

        Type(text);

        ASSERT_TRUE(Prompter().isVisible());
        ASSERT_EQ(Result().Count(), 1);
        EXPECT_EQ(Result().FindItem(0)->Caption(), QStringLiteral("销售订单"));
        // 销售订单 lies under 业务 in the source, yet its row in the list has no parent.
        EXPECT_EQ(Result().FindItem(0)->Parent(), nullptr);
        EXPECT_EQ(ResultSource(0), Sales);
        EXPECT_EQ(CurrentIndex(), 0);
        EXPECT_EQ(Prompter().width(), Edit.width());
        EXPECT_TRUE(Edit.hasFocus());
    }
}

TEST_F(TPrompterControllerTest, the_list_holds_every_match_in_tree_order_as_top_level_rows)
{
    Type("订单");

    // 销售订单, 订单明细 and 采购订单 contain the text. 订单明细 is a child of 销售订单, but the equal root count
    // shows that the list is flat.
    ASSERT_EQ(Result().Count(), 3);
    EXPECT_EQ(Result().RootItemCount(), 3);
    EXPECT_EQ(ResultSource(0), Sales);
    EXPECT_EQ(ResultSource(1)->Caption(), QStringLiteral("订单明细"));
    EXPECT_EQ(ResultSource(2), Purchase);
    EXPECT_EQ(CurrentIndex(), 0);
    // Below the list, left edges level.
    EXPECT_EQ(Prompter().pos(), Edit.mapToGlobal(QPoint(0, Edit.height())));
}

TEST_F(TPrompterControllerTest, the_filter_receives_the_parent_of_each_candidate)
{
    Type("x");

    // The six parents belong to 业务, 销售订单, 订单明细, 收款单, 采购 and 采购订单 in turn. The filter is asked even
    // for nodes that do not match, such as 收款单 with the initials skd, and for top-level nodes it
    // gets the virtual root, not null.
    TGxTreeNode *root = Source.VirtualRoot(), *business = Sales->Parent(), *purchase = Purchase->Parent();
    const std::vector<TGxTreeNode *> expected{root, business, Sales, business, root, purchase};
    EXPECT_EQ(FilterParents, expected);
}

TEST_F(TPrompterControllerTest, a_filtered_parent_hides_its_children_but_the_scan_goes_on_below)
{
    // Calling InitDataSrc again puts this filter in place of the one from SetUp.
    Controller.InitDataSrc(&Source, nullptr,
                           [this](TOrviNavigateTreeViewAutoPrompter *, TGxTreeNode *AParent, bool &IsFilter, bool &) {
                               IsFilter = AParent == Sales->Parent();
                           },
                           {});

    Type("单");

    // Four captions contain 单. The filter drops 销售订单 and 收款单, the children of 业务; 订单明细 has 销售订单 as
    // its parent and stays, as does 采购订单.
    ASSERT_EQ(Result().Count(), 2);
    EXPECT_EQ(ResultSource(0)->Caption(), QStringLiteral("订单明细"));
    EXPECT_EQ(ResultSource(1), Purchase);
}

TEST_F(TPrompterControllerTest, a_text_equal_after_trimming_keeps_the_list)
{
    Type("订单");
    TGxTreeNode *first = Result().FindItem(0);
    // A new scan would find this node as a fourth match, so a count of 3 and an unchanged first
    // row prove that the list was not rebuilt.
    Add(nullptr, "新订单");

    Type("  订单 ");

    EXPECT_EQ(Result().Count(), 3);
    EXPECT_EQ(Result().FindItem(0), first);
    EXPECT_EQ(Prompter().SearchText(), QStringLiteral("订单"));
}

TEST_F(TPrompterControllerTest, no_match_closes_the_list)
{
    Type("订单");

    Type("没有");

    EXPECT_FALSE(Prompter().isVisible());
    EXPECT_EQ(Result().Count(), 0);
}

TEST_F(TPrompterControllerTest, up_and_down_move_within_the_list_and_never_reach_the_box)
{
    Type("订单");
    const TKeysReaching keys(Edit);

    QTest::keyClick(&Edit, Qt::Key_Up);
    const int afterUp = CurrentIndex();
    QTest::keyClick(&Edit, Qt::Key_Down);
    QTest::keyClick(&Edit, Qt::Key_Down);
    const int atLast = CurrentIndex();
    QTest::keyClick(&Edit, Qt::Key_Down);

    // The movement stops at both ends and does not wrap: Up on row 0 stays there, two Downs reach
    // row 2 and a third one changes nothing.
    EXPECT_EQ(afterUp, 0);
    EXPECT_EQ(atLast, 2);
    EXPECT_EQ(CurrentIndex(), 2);
    EXPECT_EQ(keys.Count, 0);
    EXPECT_TRUE(Prompter().isVisible());
}

TEST_F(TPrompterControllerTest, enter_closes_the_list_and_selects_the_current_row)
{
    Type("订单");
    QTest::keyClick(&Edit, Qt::Key_Down);
    const TKeysReaching keys(Edit);

    QTest::keyClick(&Edit, Qt::Key_Return);

    EXPECT_FALSE(Prompter().isVisible());
    ASSERT_EQ(Selected.size(), 1u);
    EXPECT_EQ(Selected[0].Sender, &Prompter());
    // The rows outlive the closing of the list, so a handler can still read the chosen node.
    EXPECT_EQ(Selected[0].PromptNode, Result().FindItem(1));
    EXPECT_EQ(Selected[0].SrcNode, Sales->FirstChild());
    EXPECT_EQ(keys.Count, 0);
}

TEST_F(TPrompterControllerTest, a_click_on_a_row_closes_the_list_and_selects_it)
{
    Type("订单");
    TOrviVornGridNaviTreeView &grid = Prompter().DataGrid();
    const std::int32_t row = grid.TreeRow() + 2;

    // The offsets of 60 and 10 pixels put the click inside the cell and off its borders. Row
    // TreeRow() + 2 is the third match, 采购订单.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(grid.CalcLeft(1) + 60, grid.CalcTop(row) + 10));

    EXPECT_FALSE(Prompter().isVisible());
    ASSERT_EQ(Selected.size(), 1u);
    EXPECT_EQ(Selected[0].SrcNode, Purchase);
    EXPECT_TRUE(Edit.hasFocus());
}

TEST_F(TPrompterControllerTest, a_key_passing_up_to_the_box_parents_keeps_the_list)
{
    Type("订单");
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);

    // Sent straight to the window, as Qt does with a key the box has ignored. Such a second sight
    // of the same key must not close the list.
    QApplication::sendEvent(&Window, &shift);

    EXPECT_TRUE(Prompter().isVisible());
}

TEST_F(TPrompterControllerTest, the_list_closes_on_alt_on_a_click_elsewhere_and_on_deactivation)
{
    const std::vector<std::pair<const char *, std::function<void()>>> closers{
        {"alt", [this] { QTest::keyClick(&Edit, Qt::Key_Alt); }},
        {"click", [this] { QTest::mouseClick(&Other, Qt::LeftButton); }},
        {"deactivation", [] { Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive); }},
    };
    for (const auto &[name, close] : closers) {
        SCOPED_TRACE(name);
        Edit.setFocus();
        // Each round leaves 单 in the box, and setting it again would emit no signal. Going through
        // 订单 first makes sure that the text changes and the list opens again.
        Type("订单");
        Type("单");
        ASSERT_TRUE(Prompter().isVisible());

        close();

        EXPECT_FALSE(Prompter().isVisible());
    }
    EXPECT_TRUE(Selected.empty());
}

TEST_F(TPrompterControllerTest, shift_is_ignored_and_other_keys_go_to_the_box)
{
    Type("订");

    QTest::keyClick(&Edit, Qt::Key_Shift);
    const bool openAfterShift = Prompter().isVisible();
    QTest::keyClicks(&Edit, QStringLiteral("x"));

    EXPECT_TRUE(openAfterShift);
    // The letter is added at the end, and as no node matches 订x the list closes for want of
    // matches.
    EXPECT_EQ(Edit.text(), QStringLiteral("订x"));
    EXPECT_FALSE(Prompter().isVisible());
}

TEST(TOrviPrompterController, the_text_value_handler_is_required)
{
    TOrviPrompterController controller;
    QLineEdit edit;

    try {
        // An empty handler is refused here, at set-up, and not at the first change of the text.
        controller.InitQueryCtrl(edit, {});
        FAIL() << "no exception";
    } catch (const EOrviDevMethodParamIsNullException &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("OrviPrompterController中方法InitQueryCtrl的参数GetTextBoxValueEvent不能为空, "
                                 "联系开发人员检查!"));
    }
}
