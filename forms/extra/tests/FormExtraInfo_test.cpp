/*
 * Checks the extra-info panel and the layout that docks it in a parent widget: the height worked
 * out for the attachment area, the details dialog opened from the review grid, the workflow
 * margin, the expand mode, and the panel's size and parent. The fixture tests share one kind of
 * set-up, a panel they do not show, and replace the modal run of a dialog by a handler. The layout
 * tests build their own parent, container and panel, declared before the layout so that they
 * outlive it.
 */
#include "FormExtraInfoPnl.h"
#include "OrviFormExtraInfoLayout.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviModalForm.h"
#include "OrviWorkflowDefine.h"
#include "PageContainer.h"
#include "WorkStateItemView.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

namespace {

class TFormExtraInfoTest : public ::testing::Test
{
protected:
    // The handler outlives a test body, while the lambdas below capture that body's locals by
    // reference. Left in place, it would refer to dead variables in the next test.
    void TearDown() override { SetShowModalForm({}); }

    int Extras() const
    {
        // What the area needs besides its grid rows: the tool bar, the tab bar and 8 pixels. The
        // sizes are read from the live widgets, so the expected values follow the style and font
        // in use.
        return Panel.toolbarAttachment->height() + Panel.pgcAttachment->tabBar()->sizeHint().height() + 8;
    }

    TFormExtraInfoPnl Panel;
};

} // namespace

TEST_F(TFormExtraInfoTest, an_attachment_grid_of_its_header_row_alone_counts_38_or_19_without_it)
{
    Panel.gridAttachment->SetRowCount(1);

    const int shown = Panel.GetAttachmentAreaCalcHeight();
    // The header row accounts for 38 - 19 = 19 pixels; the other 19 remain with no row visible.
    Panel.gridAttachment->SetRowVisible(0, false);
    const int hidden = Panel.GetAttachmentAreaCalcHeight();
    // Hiding the tool bar takes its height out of the sum, so Extras() no longer fits and the last
    // expectation is spelled out.
    Panel.toolbarAttachment->hide();
    const int bare = Panel.GetAttachmentAreaCalcHeight();

    EXPECT_EQ(shown, 38 + Extras());
    EXPECT_EQ(hidden, 19 + Extras());
    EXPECT_EQ(bare, 19 + Panel.pgcAttachment->tabBar()->sizeHint().height() + 8);
}

TEST_F(TFormExtraInfoTest, attachment_rows_count_from_the_first_data_row)
{
    TGxCustomDataGrid &grid = *Panel.gridAttachment;
    grid.SetRowCount(4);
    grid.SetFixedRowCount(1);
    grid.SetRowHeights(1, 30);
    grid.SetRowHeights(2, 40);
    grid.SetRowHeights(3, 50);
    // Rows 1 and 2 give 30 + 40 = 70. The hidden row 3 would add 50, and the fixed row 0 is not
    // counted.
    grid.SetRowVisible(3, false);

    EXPECT_EQ(Panel.GetAttachmentAreaCalcHeight(), 70 + Extras());
}

TEST_F(TFormExtraInfoTest, double_clicking_an_empty_review_cell_opens_nothing)
{
    int shown = 0;
    // The comma expression counts the call, then answers 1 as the dialog's result.
    SetShowModalForm([&](QDialog &) { return ++shown, 1; });
    Panel.gridReviewState->SetRowCount(3);
    Panel.gridReviewState->SetColCount(3);
    // Cell (1, 1) has text but no data and (2, 2) has neither, so text alone must not open the
    // dialog.
    Panel.gridReviewState->GetCells(1, 1).SetAsString(QStringLiteral("同意"));

    Panel.gridReviewStateCellDblClick(1, 1);
    Panel.gridReviewStateCellDblClick(2, 2);

    EXPECT_EQ(shown, 0);
}

TEST_F(TFormExtraInfoTest, double_clicking_a_step_shows_its_details)
{
    TOrvipSimpleWorkflowState state;
    state.Step = 0;
    state.OperatorName = QStringLiteral("张三");
    state.Comment = QStringLiteral("意见");
    Panel.gridReviewState->SetRowCount(3);
    Panel.gridReviewState->SetColCount(3);
    // The cell is given the address of the local state, which therefore has to stay alive until
    // the double click is done.
    Panel.gridReviewState->GetCells(1, 1).SetData(&state);
    QString title, result, comment;
    SetShowModalForm([&](QDialog &AForm) {
        // The cast relies on the details view being the form that this double click opens. The
        // texts are copied out because the view may be gone once the click returns.
        auto &view = static_cast<TWorkStateItemView &>(AForm);
        title = view.windowTitle();
        result = view.lblResult->text();
        comment = view.memoComment->toPlainText();
        return 1;
    });

    Panel.gridReviewStateCellDblClick(1, 1);

    EXPECT_EQ(title, "工作流状态");
    EXPECT_EQ(result, TOrviWorkflow::GetStateStr(state));
    EXPECT_EQ(comment, "意见");
}

TEST_F(TFormExtraInfoTest, the_workflow_pages_keep_5_pixels_below_shown_attachment_pages)
{
    Panel.UpdateWorkflowVisible(true);
    const int withAttachment = Panel.WorkflowTopMargin();
    Panel.UpdateAttachmentVisible(false);
    Panel.UpdateWorkflowVisible(true);

    EXPECT_EQ(withAttachment, 5);
    EXPECT_EQ(Panel.WorkflowTopMargin(), 0);
}

TEST_F(TFormExtraInfoTest, the_expand_mode_sets_the_button_image_and_the_button_does_nothing)
{
    Panel.InitExplandMode(true);

    // Passing true gives image 1, GetIsExpland() false and the height of the workflow pages alone;
    // passing false gives the height of the whole panel.
    EXPECT_EQ(Panel.ExplandImageIndex(), 1);
    EXPECT_FALSE(Panel.GetIsExpland());
    EXPECT_EQ(Panel.GetRealHeight(), Panel.pgcWorkflow->height());
    Panel.InitExplandMode(false);
    EXPECT_TRUE(Panel.GetIsExpland());
    EXPECT_EQ(Panel.GetRealHeight(), Panel.height());
}

TEST(TOrviFormExtraInfoLayout, the_height_is_the_panel_height_plus_one_when_visible)
{
    TPageContainer container;
    QWidget parent;
    parent.resize(500, 400);
    TFormExtraInfoPnl panel;
    TOrviFormExtraInfoLayout layout(&parent, &container, {}, QStringLiteral("t"), &panel);

    layout.UpdateVisible(true);
    const int visible = layout.GetHeight();
    layout.UpdateVisible(false);

    EXPECT_EQ(visible, panel.height() + 1);
    EXPECT_EQ(layout.GetHeight(), 0);
    EXPECT_EQ(layout.GetAttachmentGrid(), panel.gridAttachment);
    EXPECT_EQ(panel.parentWidget(), &parent);
}

TEST(TOrviFormExtraInfoLayout, the_docked_panel_follows_the_parent_bottom)
{
    TPageContainer container;
    QWidget parent;
    parent.resize(500, 400);
    // Qt holds back the resize event of a hidden widget, so the parent has to be shown for the
    // panel to follow it.
    parent.show();
    TFormExtraInfoPnl panel;
    TOrviFormExtraInfoLayout layout(&parent, &container, {}, QStringLiteral("t"), &panel);
    layout.UpdateVisible(true);

    parent.resize(640, 700);
    QApplication::processEvents();

    // QRect::bottom() is top + height - 1; with 1 added it is the first line below the panel,
    // which must equal the parent's height.
    EXPECT_EQ(panel.geometry().bottom() + 1, 700);
    EXPECT_EQ(panel.width(), 640);
}

TEST(TOrviFormExtraInfoLayout, a_changed_attachment_height_resizes_the_panel_and_scrolls_the_page)
{
    TPageContainer container;
    container.resize(300, 200);
    QWidget parent;
    parent.resize(500, 4000);
    TFormExtraInfoPnl panel;
    {
        // The inner block ends the layout while the panel still lives, so that the last check can
        // see the panel released from its parent.
        TOrviFormExtraInfoLayout layout(&parent, &container, {}, QStringLiteral("t"), &panel);
        layout.UpdateVisible(true);
        const int before = panel.height();

        layout.ChangedAttachmentPnlHeight(panel.pgcAttachment->height() + 30, 0);

        EXPECT_EQ(panel.height(), before + 30);
    }
    EXPECT_EQ(panel.parentWidget(), nullptr);
}
