/*
 * Drives grid, add and delete commands on a designed space layout and checks that a change, its
 * undo and its redo leave grid, view, sheet info list and history in agreement. Setters called on
 * a view and commands handed to Helper end up in the same History, so one run of undo steps can
 * cross both kinds. SetUp builds a new layout for each test with a single docked view, sheet1,
 * which works on the fixture's Grid. Changes made straight on a grid bypass the history and serve
 * as starting state.
 */
#include "OrviGridCommand.h"

#include "DesignerCmdKit.h"
#include "SpaceLayoutTestKit.h"

#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviDockSheetUnitCmd.h"
#include "VornSheetPageSetup.h"

namespace {

using designercmdtest::TDesignerCmdTest;

// The designed sales order shown by a space layout at design time: sheet1's
// view in the client panel, every change through the facade and history.
class SpaceCommands : public TDesignerCmdTest
{
protected:
    void SetUp() override
    {
        TDesignerCmdTest::SetUp();
        // The grid view type is registered before Build, which has to make such a view for the
        // sheet1 entry in the JSON.
        RegisterGridDockSheetUnitView();
        Space = new TOrviSpaceBaseLayout(nullptr, true);
        Layout.ChangeContentLayout(Space, false);
        Space->InitCommandManager(&Helper);
        Space->Build(spacelayouttest::Json(
            R"({"spaceList":[{"name":"contentLayout","zoneList":[{"name":"CustomDockPanel","children":[)"
            R"({"zoneLimit":400,"controlName":"sheet1","isInside":true,"visible":true}]}]}]})"));
        Layout.Parent.show();
    }

    TGridDockSheetUnitView *View(const QString &AName) const
    {
        // Null stands for both an unknown name and a view of another type, so the tests can use it
        // to show that a view is gone.
        return dynamic_cast<TGridDockSheetUnitView *>(Space->FindSheetUnitView(AName));
    }
    // Dereferences unchecked, so it is usable only while the layout holds a grid view named
    // sheet1.
    TGridDockSheetUnitView &Sheet1() const { return *View(u"sheet1"_qs); }

    TOrviSpaceBaseLayout *Space = nullptr;
};

TEST_F(SpaceCommands, a_background_colour_undone_gives_grid_and_view_the_grids_colour_back_and_redone_the_new)
{
    // Read rather than assumed, so the undo check does not depend on the grid's default colour.
    const plat::TColor before = Grid->BgColor();

    ExpectRoundTrip([&] { Sheet1().SetGridBgColor(0x123456); });

    EXPECT_EQ(Grid->BgColor(), 0x123456u);
    EXPECT_EQ(Sheet1().Color(), 0x123456u);
    History.Undo();
    EXPECT_EQ(Grid->BgColor(), before);
    EXPECT_EQ(Sheet1().Color(), before);
    // An empty list after one undo proves that the setter recorded a single entry, though it
    // changes both grid and view.
    EXPECT_EQ(UndoList(), QStringList{});
    History.Redo();
    EXPECT_EQ(UndoList(), QStringList{u"设置表格背景颜色"_qs});
}

TEST_F(SpaceCommands, the_cell_colour_is_the_grid_styles_background)
{
    const plat::TColor before = Grid->Style().BgColor();

    Sheet1().SetGridColor(0x00FF00);

    EXPECT_EQ(Grid->Style().BgColor(), 0x00FF00u);
    History.Undo();
    EXPECT_EQ(Grid->Style().BgColor(), before);
}

TEST_F(SpaceCommands, showing_the_border_undone_hides_it_and_marks_the_sheet_hiding_it)
{
    // Set on the grid itself, so it leaves no history entry and the undo list can be empty at the
    // end.
    Grid->SetBorderStyle(bsNone);

    Sheet1().SetGridBorderVisible(true);
    EXPECT_EQ(Grid->BorderStyle(), bsSingle);
    EXPECT_FALSE(Sheet1().GridExInfo()->HideGridBorder());
    History.Undo();

    EXPECT_EQ(Grid->BorderStyle(), bsNone);
    // Border style and sheet info hold the same fact separately, so the undo has to bring both
    // into line.
    EXPECT_TRUE(Sheet1().GridExInfo()->HideGridBorder());
    EXPECT_EQ(UndoList(), QStringList{});
}

TEST_F(SpaceCommands, hiding_two_fixed_columns_undone_shows_both_and_fixed_rows_likewise)
{
    Grid->SetFixedColCount(2);
    Grid->SetFixedRowCount(1);
    // Leaves just the two visibility commands below in the history, whatever setting the fixed
    // counts may have recorded.
    History.Clear();

    Sheet1().SetGridFixColVisible(false);
    Sheet1().SetGridFixRowVisible(false);
    EXPECT_FALSE(Grid->GetColVisible(0));
    EXPECT_FALSE(Grid->GetColVisible(1));
    // With two fixed columns, 0 and 1 are hidden and 2 is the first ordinary column, which must
    // stay visible.
    EXPECT_TRUE(Grid->GetColVisible(2));
    EXPECT_FALSE(Grid->GetRowVisible(0));
    // The undo list runs newest first: the row command was given last and stands at the front.
    EXPECT_EQ(UndoList(), (QStringList{u"设置表格标题行可视"_qs, u"设置表格标题列行可视"_qs}));

    History.UndoStep(2);

    EXPECT_TRUE(Grid->GetColVisible(0));
    EXPECT_TRUE(Grid->GetColVisible(1));
    EXPECT_TRUE(Grid->GetRowVisible(0));
}

TEST_F(SpaceCommands, a_grid_command_whose_sheet_is_gone_does_nothing)
{
    TOrviDataGrid &other = *Layout.GridManager().AddDataSheet();
    other.setObjectName(u"gone"_qs);
    // Written without a command, so 0x111111 is the colour that must survive both the command and
    // its undo.
    other.SetBgColor(0x111111);

    Helper.ExecuteCommand(
        std::make_unique<TOrviGridBgColorCommand>(&Layout.ContentSheetInfoList(), 0x222222, other), u"c"_qs);
    History.Undo();

    EXPECT_EQ(other.BgColor(), 0x111111u);
}

TEST_F(SpaceCommands, a_grid_added_undone_and_redone_takes_the_same_fresh_name_and_prints_no_grid_lines)
{
    QString added;

    ExpectRoundTrip([&] {
        Helper.ExecuteCommand(std::make_unique<TOrviAddDockSheetUnitCmd>(*Space, u"dataGrid"_qs), u"添加表格"_qs);
        // Index 0 is sheet1 from the layout, so the added view is at index 1.
        added = Space->UnitViewList().Items(1)->objectName();
    });

    EXPECT_EQ(added, "sheet2");
    ASSERT_TRUE(View(added));
    EXPECT_TRUE(View(added)->isVisible());
    EXPECT_EQ(View(added)->GetInnerName(), added);
    EXPECT_FALSE(View(added)->Grid()->PageSetup().IsPrintGridLines);
    // The name sheet1 is taken, so the new grid becomes sheet2 and the seed moves on to 3. Undo
    // must set it back to 1 along with removing the view and its sheet info.
    EXPECT_EQ(Layout.ContentSheetInfoList().NameSeed(), 3);
    History.Undo();
    EXPECT_EQ(View(added), nullptr);
    EXPECT_EQ(Layout.ContentSheetInfoList().Find(added), nullptr);
    EXPECT_EQ(Layout.ContentSheetInfoList().NameSeed(), 1);
}

TEST_F(SpaceCommands, a_floating_view_deleted_and_undone_comes_back_as_it_was_and_older_commands_reach_its_grid)
{
    // Called directly and not through Helper, so the adding is not in the history: its entries are
    // the colour change and then the delete.
    TDockSheetUnitView *made = TOrviAddDockSheetUnitCmd::AddDockSheet(*Space, u"dataGrid"_qs);
    made->UpdateCaption(u"联系人"_qs);
    made->setGeometry(120, 130, 320, 220);
    made->show();
    TGridDockSheetUnitView &view = dynamic_cast<TGridDockSheetUnitView &>(*made);
    view.Grid()->SetBgColor(0x445566);
    const plat::TColor before = view.Grid()->BgColor();
    view.SetGridBgColor(0x0000FF);

    Helper.ExecuteCommand(std::make_unique<TOrviDeleteDockSheetUnitCmd>(*Space, view), u"关闭表格"_qs);

    EXPECT_EQ(View(u"sheet2"_qs), nullptr);
    EXPECT_EQ(Layout.ContentSheetInfoList().Find(u"sheet2"_qs), nullptr);
    History.Undo();
    // Looked up again by name, because view and made refer to the view that the delete took out of
    // the layout.
    TGridDockSheetUnitView *back = View(u"sheet2"_qs);
    ASSERT_TRUE(back);
    const TOrviSheetInfo &info = *back->SheetInfo();
    EXPECT_EQ(info.Name(), "sheet2");
    EXPECT_EQ(info.Caption(), "联系人");
    EXPECT_EQ(info.DockerName(), "sheet2");
    EXPECT_EQ(info.SheetType(), "dataGrid");
    EXPECT_EQ(back->windowTitle(), "联系人");
    EXPECT_TRUE(back->isWindow());
    EXPECT_TRUE(back->isVisible());
    EXPECT_EQ(back->geometry(), QRect(120, 130, 320, 220));
    EXPECT_EQ(back->GetInnerName(), "sheet2");
    EXPECT_EQ(Layout.ContentSheetInfoList().NameSeed(), 3);

    // This undoes the colour command, recorded before the delete, so it has to find the grid of
    // the restored view.
    History.Undo();
    EXPECT_EQ(back->Grid()->BgColor(), before);
    History.Redo();
    EXPECT_EQ(back->Grid()->BgColor(), 0x0000FFu);
    // The second redo repeats the delete, which must likewise act on the restored view.
    History.Redo();
    EXPECT_EQ(View(u"sheet2"_qs), nullptr);
}

} // namespace
