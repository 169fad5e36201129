/*
 * Checks a view's frame sizes, its run as a dialog, the exceptions that steer it and the styling
 * of its children. ShowDlg holds a test until the dialog closes, so WhenShown supplies beforehand
 * the code that closes it. Styling is triggered by polishing alone, without a window being shown.
 */
#include "ApiView.h"

#include "GxCustomDataGrid.h"
#include "GxFixedCellStyle.h"
#include "ShellFormDriver.h"
#include "SpTBXSkinStyle.h"

#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

TEST(ApiView, the_standard_layout_puts_title_and_borders_around_the_client_area)
{
    TApiView view;
    view.resize(400, 300);

    const TOrviStdDlgLayoutConfig layout = TApiView::CreateStdDlgLayoutConfig(view);

    // The frame adds 12 to the width of 400 and 36 to the height of 300; the title's 29 leaves 7
    // of those 36.
    EXPECT_EQ(layout.Width(), 412);
    EXPECT_EQ(layout.Height(), 336);
    EXPECT_EQ(layout.Title().Height(), 29);
    EXPECT_EQ(layout.Border().Top().Width, 1);
    EXPECT_EQ(layout.Border().Bottom().Color, 0xF7AD6D);
}

TEST(ApiView, an_unframed_view_reports_a_title_bar_of_20)
{
    const TApiView view;

    EXPECT_EQ(view.GetTitleBarHeight(), 20);
    EXPECT_FALSE(view.GetIsDlg());
}

TEST(ApiView, show_dlg_is_true_only_for_ok)
{
    for (int result : {6, 2, 1}) {
        SCOPED_TRACE(result);
        TApiView view;
        // Must be set up before ShowDlg, which returns only after this callback has closed the
        // dialog.
        WhenShown<TApiView>([result](TApiView &AView) { AView.CloseDlg(result); });

        EXPECT_EQ(view.ShowDlg(), result == 1);
        EXPECT_EQ(view.GetModalResult(), result);
        EXPECT_FALSE(view.GetIsDlg());
    }
}

TEST(ApiView, a_dialog_view_keeps_a_client_area_of_at_least_50_by_50)
{
    TApiView view;
    view.SetIsDlg(true);
    view.resize(200, 200);
    view.show();

    // Both sides are below 50, so the width and the height limit are each put to work.
    view.resize(10, 30);

    EXPECT_GE(view.GetClientWidth(), 50);
    EXPECT_GE(view.GetClientHeight(), 50);
}

TEST(ApiView, the_steering_exceptions_never_take_appended_text)
{
    const EOrviClosePageException close(6);
    const EOrviParamEmptyException empty("客户", "{a}");
    const EOrviNavigateUrlException navigate("http://h/x", true);

    EXPECT_EQ(close.Message(), "Close View Exception");
    EXPECT_EQ(empty.Message(), "客户值为空，请检查!");
    for (const EOrviTopException *E : {static_cast<const EOrviTopException *>(&close),
                                       static_cast<const EOrviTopException *>(&empty),
                                       static_cast<const EOrviTopException *>(&navigate)})
        EXPECT_FALSE(E->CanAppend());
    const auto clone = navigate.Clone();
    // The reference cast throws std::bad_cast if Clone yields just a base object, so a sliced copy
    // fails here too.
    EXPECT_EQ(dynamic_cast<EOrviNavigateUrlException &>(*clone).NavigateUrl, "http://h/x");
}

TEST(ApiView, tool_bars_and_data_grids_of_a_view_take_their_styles_before_it_is_shown)
{
    TApiView view;
    auto *panel = new QWidget(&view);
    auto *nested = new QToolBar(panel);
    auto *direct = new QToolBar(&view);
    auto *grid = new TVornDataGrid(panel);
    auto *plain = new TGxCustomGrid(panel);
    // Both grids start from a style other than the expected one, so a restyled grid can be told
    // from an untouched one.
    grid->SetVisualStyle(vsClassic);
    plain->SetVisualStyle(vsClassic);

    view.ensurePolished();

    EXPECT_TRUE(dynamic_cast<TSpTBXSkinStyle *>(nested->style()));
    EXPECT_TRUE(dynamic_cast<TSpTBXSkinStyle *>(direct->style()));
    EXPECT_EQ(grid->VisualStyle(), vsExcel2010);
    // Restyling goes by class: a plain TGxCustomGrid in the same panel keeps what it was given.
    EXPECT_EQ(plain->VisualStyle(), vsClassic);
}
