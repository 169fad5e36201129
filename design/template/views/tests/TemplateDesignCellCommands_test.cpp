/*
 * Runs the cell, picture, chart, border and popup commands of the template designer by triggering
 * their actions, then reads the result back from the grid's cells, shapes and styles. The fixture
 * starts each test with a two by two block selected, B2 being its top left corner, and the helpers
 * address cells as offsets from it. Dialogs are not answered by a user: file choices, chart
 * editors, sheet dialogs and colours go through replaceable hooks, which tests set before
 * triggering. Several tests also check the designer's changed flag, which tells a real edit from a
 * refused or cancelled one.
 */
#include "TemplateDesignTestBed.h"

#include "CommonDialogs.h"
#include "GxCell.h"
#include "GxColorBox.h"
#include "GxGridChartShape.h"
#include "GxGridShapes.h"
#include "GxGridStyle.h"
#include "GxSheetDialogHooks.h"
#include "GridShapesRegistration.h"
#include "OrviChartEditors.h"
#include "OrviChoiceDialogs.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "Unions.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWidgetAction>

using namespace templatedesigntest;

namespace {

class TTemplateDesignCellCommandsTest : public TTemplateDesignGridTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because Grid is used on the lines below to work out
        // B2.
        TTemplateDesignGridTest::SetUp();
        RegisterGridShapesLibrary();
        // Fixed rows and columns come before the data cells, so one past their count is the second
        // data cell in each direction, here called B2.
        B2 = QPoint(Grid->FixedColCount() + 1, Grid->FixedRowCount() + 1);
        Grid->SelectRange(QRect(B2, B2 + QPoint(1, 1)));
    }
    void TearDown() override
    {
        // The hooks go before the designer is taken down. The chart editors have to be cleared
        // because a test's NewChart lambda refers to a local variable that is gone by now.
        FChoices.reset();
        SetOrviChartEditors({});
        TTemplateDesignGridTest::TearDown();
        UnregisterGridShapesLibrary();
    }

    QAction *RowColAction(const char *AName) const
    {
        // Looks the action up by object name below the toolbar. A name that is not there gives
        // null, and callers trigger the result unchecked, so a renamed action crashes the test
        // instead of failing an expectation.
        return View->toolBarGridRowCol->findChild<QAction *>(QString::fromLatin1(AName));
    }
    // Takes offsets from B2, not grid coordinates: Cell(1, 0) is the cell to its right and Cell(0,
    // 1) the one below.
    TGxCell &Cell(int ADx, int ADy) const { return Grid->GetCells(B2.x() + ADx, B2.y() + ADy); }
    // The merged region of the cell, or an empty rectangle.
    QRect UnionOf(int ADx, int ADy) const
    {
        const TGxCell &cell = Cell(ADx, ADy);
        return cell.United() ? cell.Union()->RangeRect() : QRect();
    }
    // A picture file the open dialogs answer with.
    void ChoosePicture()
    {
        // The path lies in the fixture's temporary directory, which is removed with the fixture,
        // so the picture lives as long as the test.
        const QString fileName = FDir.filePath(QStringLiteral("picture.png"));
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // A failed assertion here leaves only this helper, not the test that called it; the open
        // dialog hook is then not installed.
        ASSERT_TRUE(picture.save(fileName));
        TOrviChoiceDialogs dialogs;
        // The file name is captured by value because the hook runs after this function has
        // returned.
        dialogs.ChooseOpenFile = [fileName](TOrviFileChoice &AChoice) {
            AChoice.FileName = fileName;
            return true;
        };
        // The scope is kept in a member so that the hook is still in place when the test triggers
        // its command; TearDown ends it.
        FChoices = std::make_unique<TOrviChoiceDialogsScope>(dialogs);
    }
    // The cell of the first field of the table.
    QPoint FieldCell(const QString &ATable) const
    {
        const TOrviFieldMap &field = *Table(*View, ATable).Items(0);
        return QPoint(field.Col, field.Row);
    }

    QPoint B2;

private:
    QTemporaryDir FDir;
    std::unique_ptr<TOrviChoiceDialogsScope> FChoices;
};

TEST_F(TTemplateDesignCellCommandsTest, each_merge_command_merges_the_selection_its_own_way)
{
    // QRect built from two points includes both corners, so this is two columns by two rows.
    const QRect b2c3(B2, B2 + QPoint(1, 1));
    struct TCase
    {
        const char *Action;
        QRect TopLeft, BottomRight;
    };
    // The expected regions are those of the block's opposite corners. A full merge puts both in
    // one region, a horizontal merge gives one region per row (B2:C2 and B3:C3), and a vertical
    // merge one per column (B2:B3 and C2:C3).
    for (const TCase &c : {TCase{"btnMerge", b2c3, b2c3},
                           TCase{"btnHorzMerge", QRect(B2, B2 + QPoint(1, 0)), QRect(B2 + QPoint(0, 1), B2 + QPoint(1, 1))},
                           TCase{"btnVertMerge", QRect(B2, B2 + QPoint(0, 1)), QRect(B2 + QPoint(1, 0), B2 + QPoint(1, 1))},
                           TCase{"btnMergecenter", b2c3, b2c3}}) {
        SCOPED_TRACE(c.Action);
        // Selects the block again so that each command starts from the same range, whatever the
        // previous pass left selected.
        Grid->SelectRange(b2c3);

        RowColAction(c.Action)->trigger();

        EXPECT_EQ(UnionOf(0, 0), c.TopLeft);
        EXPECT_EQ(UnionOf(1, 1), c.BottomRight);
        EXPECT_TRUE(View->GetIsChanged());

        // Splits the cells again, which both tests the command and gives the next case an unmerged
        // block.
        RowColAction("btnUnMerge")->trigger();

        EXPECT_FALSE(Cell(0, 0).United());
        EXPECT_FALSE(Cell(1, 1).United());
        // Without this reset the flag would still be set from this pass, and the next case's check
        // of it would prove nothing.
        View->SetIsChanged(false);
    }
}

TEST_F(TTemplateDesignCellCommandsTest, merge_and_centre_also_centres_both_ways)
{
    RowColAction("btnMergecenter")->trigger();

    const TGxGridStyle &alignment = Cell(0, 0).GetRealStyle(uaAlignment);
    EXPECT_EQ(alignment.HorzAlign(), haCenter);
    EXPECT_EQ(alignment.VertAlign(), vaCenter);
}

TEST_F(TTemplateDesignCellCommandsTest, wrap_text_is_set_and_cleared_by_its_check_and_shows_the_current_cell)
{
    View->actWrapText->trigger();

    EXPECT_TRUE(Cell(0, 0).IsWrapText());
    EXPECT_TRUE(Cell(1, 1).IsWrapText());
    EXPECT_TRUE(View->actWrapText->isChecked());
    EXPECT_TRUE(View->GetIsChanged());

    // The action is checkable, so the second trigger unchecks it and clears the wrapping from the
    // same selection.
    View->actWrapText->trigger();

    EXPECT_FALSE(Cell(1, 1).IsWrapText());
    EXPECT_FALSE(View->actWrapText->isChecked());
}

TEST_F(TTemplateDesignCellCommandsTest, a_cell_background_picture_takes_the_alignment_shown_and_is_removed_again)
{
    ChoosePicture();

    View->btnAddCellBgImg->trigger();

    TGxCell &current = Grid->CurCell();
    // The index is used to fetch the image below, so a negative one, meaning no picture, has to
    // end the test here.
    ASSERT_GE(current.GetImageIndex(), 0);
    EXPECT_NE(Grid->GetImages(current.GetImageIndex()), nullptr);
    // The test picks no alignment itself; the cell gets the one the alignment button currently
    // stands for.
    EXPECT_EQ(current.GetStyle().ImageAlign(), iaUniformStretch);
    EXPECT_TRUE(View->GetIsChanged());

    View->btnDeleCellBgImg->trigger();

    EXPECT_EQ(current.GetImageIndex(), -1);
}

TEST_F(TTemplateDesignCellCommandsTest, an_image_alignment_sets_every_main_cell_of_the_selection_and_names_the_button)
{
    // Merges the right column of the block, so Cell(1, 0) becomes the main cell of a region that
    // covers Cell(1, 1).
    Grid->SelectRange(QRect(B2 + QPoint(1, 0), B2 + QPoint(1, 1)));
    RowColAction("btnMerge")->trigger();
    SelectCell(*View, B2.x(), B2.y());
    Grid->SelectRange(QRect(B2, B2 + QPoint(1, 1)));

    View->btnImageAlign->menu()->findChild<QAction *>(QStringLiteral("btnImageAlignTitle"))->trigger();

    EXPECT_EQ(View->btnImageAlign->data().toInt(), int(iaTile));
    EXPECT_EQ(View->btnImageAlign->toolTip(), u"平铺对齐");
    EXPECT_EQ(Cell(0, 0).GetStyle().ImageAlign(), iaTile);
    EXPECT_EQ(Cell(0, 1).GetStyle().ImageAlign(), iaTile);
    EXPECT_EQ(Cell(1, 0).GetStyle().ImageAlign(), iaTile);
    // The covered cell is inside the selection but is not a main cell, so its own style must stay
    // as it was.
    EXPECT_NE(Cell(1, 1).GetStyle().ImageAlign(), iaTile);
}

TEST_F(TTemplateDesignCellCommandsTest, floating_pictures_are_placed_and_deleted_while_charts_stay)
{
    // The chart is added first and so has index 0, which leaves index 1 for the picture placed by
    // the command.
    Grid->AddShape(std::make_shared<GxShapeBases::TGxGridChartShape>(*Grid));
    ChoosePicture();

    View->actAddFloatImg->trigger();

    ASSERT_EQ(Grid->ShapeCount(), 2);
    const auto picture = std::dynamic_pointer_cast<GxShapeBases::TShape>(Grid->GetShapes(1));
    ASSERT_TRUE(std::dynamic_pointer_cast<IGxImageShape>(Grid->GetShapes(1)));
    // The shape gets left 100, top 100, width 200 and height 300, although the picture file is
    // only 8 by 6 pixels.
    EXPECT_EQ(QRect(picture->GetLeft(), picture->GetTop(), picture->GetWidth(), picture->GetHeight()),
              QRect(100, 100, 200, 300));
    EXPECT_TRUE(View->GetIsChanged());

    View->actDelFloatImg->trigger();

    // One shape is left, and it must be the chart, so the delete command has to select shapes by
    // kind and not just clear them.
    ASSERT_EQ(Grid->ShapeCount(), 1);
    EXPECT_FALSE(std::dynamic_pointer_cast<IGxImageShape>(Grid->GetShapes(0)));
}

TEST_F(TTemplateDesignCellCommandsTest, a_new_chart_is_made_for_the_table_of_the_current_field_and_refused_for_a_cross_table)
{
    TOrviObjectField *chartClass = nullptr;
    TOrviChartEditors editors;
    // Records the class the chart would be made for and returns no chart, so the test sees the
    // choice of table without a shape being added.
    editors.NewChart = [&chartClass](const IOrviBizTemplate *, TGxCustomGrid &, TOrviObjectField *AClass) {
        chartClass = AClass;
        return std::shared_ptr<IGxGridChartShape>();
    };
    SetOrviChartEditors(editors);
    TOrviTableMap &plan = Table(*View, QStringLiteral("收款计划"));
    const QPoint planCell = FieldCell(QStringLiteral("收款计划"));
    SelectCell(*View, planCell.x(), planCell.y());

    View->btnAddChart->trigger();

    EXPECT_EQ(chartClass, plan.GetBizClassPropDefine());

    // A cell without a field: the second of the tables bound to the grid.
    SelectCell(*View, 6, 1);
    // The cell has no field to name a table, so the command falls back on a table of the grid,
    // here 订单明细.
    View->btnAddChart->trigger();

    EXPECT_EQ(chartClass, Table(*View, QStringLiteral("订单明细")).GetBizClassPropDefine());

    // Cleared so that a call to the hook would show: if it stays null, the cross table was refused
    // before the editor was reached.
    chartClass = nullptr;
    plan.FillDirection = lfdCross;
    SelectCell(*View, planCell.x(), planCell.y());
    View->btnAddChart->trigger();

    EXPECT_TRUE(WasShown(QStringLiteral("交叉表暂不支持图表!")));
    EXPECT_EQ(chartClass, nullptr);
    // No press has marked a change: two got a null chart from the hook and the third was refused.
    EXPECT_FALSE(View->GetIsChanged());
}

TEST_F(TTemplateDesignCellCommandsTest, picture_and_chart_commands_without_a_grid_give_the_hint)
{
    View->SetActiveGrid(nullptr);

    for (QAction *action : {View->btnAddChart, View->btnEditChart, View->btnDelChart, View->actAddFloatImg,
                            View->actDelFloatImg, View->btnAddCellBgImg, View->btnImageAlign}) {
        SCOPED_TRACE(action->text().toStdString());
        // Drops the hint of the previous action; otherwise that one would satisfy the check for
        // this action too.
        ClearShown();

        action->trigger();

        EXPECT_TRUE(WasShown(QStringLiteral("请先选择一个表格，再重试!")));
    }
}

TEST_F(TTemplateDesignCellCommandsTest, the_cell_format_dialog_opens_on_the_active_grid_and_a_cancel_changes_nothing)
{
    QStringList shown;
    // The hook is global to the dialogs, so the old one is kept and put back before the
    // expectations; the replacement refers to the local list.
    const TGxShowFormHook savedHook = SheetDialogModalShowHook();
    SheetDialogModalShowHook() = [&shown](QWidget *AForm) {
        shown << AForm->windowTitle();
        return int(QDialog::Rejected);
    };

    View->actSetCellStyle->trigger();
    View->SetActiveGrid(nullptr);
    View->actSetCellStyle->trigger();

    SheetDialogModalShowHook() = savedHook;
    // One title from two triggers: the first opened the dialog on the active grid, the second had
    // no grid and opened nothing.
    EXPECT_EQ(shown.size(), 1);
    EXPECT_FALSE(View->GetIsChanged());
}

TEST_F(TTemplateDesignCellCommandsTest, a_palette_colour_is_kept_on_its_button_and_the_border_colour_is_used_by_borders)
{
    // The colour menu's first entry wraps a widget, the palette itself, rather than being a plain
    // command.
    auto *paletteItem = qobject_cast<QWidgetAction *>(View->actTextColor->menu()->actions().value(0));
    ASSERT_NE(paletteItem, nullptr);
    auto *palette = static_cast<TGxColorBox *>(paletteItem->defaultWidget());
    // Sets the chosen colour and then calls the click handler directly, in place of a mouse click
    // on the palette.
    palette->SetActiveIndex(2);

    palette->OnClick();

    EXPECT_EQ(View->actTextColor->data().toUInt(), GxColorPalette()[2]);
    EXPECT_EQ(Cell(0, 0).GetRealStyle(uaFont).FontColor(), GxColorPalette()[2]);

    plat::TDialogScript dialogs;
    // The colour is stored with red in the lowest byte: red 0x11, green 0x22 and blue 0x33 give
    // 0x332211.
    dialogs.AnswerColor(QColor(0x11, 0x22, 0x33));
    View->colorBoxBorderLine->menu()->actions().value(1)->trigger();
    // The colour picked is only kept on its button until this command draws the borders with it.
    View->btnBorderLine->trigger();

    EXPECT_EQ(View->colorBoxBorderLine->data().toUInt(), 0x332211u);
    EXPECT_EQ(Cell(0, 0).GetRealStyle(uaBorder).GetBorderColor(gbLeft), 0x332211u);
}

TEST_F(TTemplateDesignCellCommandsTest, the_popups_title_rows_dialog_marks_the_designer_changed_only_on_ok)
{
    // Answers are used in order, so the first opening of the dialog is cancelled and the second
    // confirmed.
    FAnswers = {mrCancel, mrOk};

    View->mniSetFixedRow->trigger();

    EXPECT_TRUE(WasShown(QStringLiteral("工作表设置")));
    EXPECT_FALSE(View->GetIsChanged());

    View->mniSetFixedRow->trigger();

    EXPECT_TRUE(View->GetIsChanged());
}

TEST_F(TTemplateDesignCellCommandsTest, the_sheet_popup_holds_its_sub_menus_in_order)
{
    QStringList entries;
    for (const QAction *item : View->pmTemplate->actions()) {
        QString entry = item->text();
        // A sub menu is flattened into its parent's entry, with its captions joined by a bar, so
        // one list comparison covers both levels and their order. A separator would appear as an
        // empty text.
        if (item->menu())
            for (const QAction *sub : item->menu()->actions())
                entry += u'|' + sub->text();
        entries << entry;
    }

    EXPECT_EQ(entries, (QStringList{
                           QStringLiteral("定义基本信息"), QStringLiteral("定义明细表"), QStringLiteral("定义交叉表"),
                           QStringLiteral("删除数据项"), QStringLiteral("扩展功能"),
                           QStringLiteral("行|设置表头|向上插入行|向下插入行|冻结首行|删除行|删除下边的所有行"),
                           QStringLiteral("列|向左插入列|向右插入列|冻结首列|删除列|删除右边的所有列"),
                           QStringLiteral("单元格背景图片|设置单元格背景图片|删除单元格背景图片"),
                           QStringLiteral("浮动图片|添加浮动图片|删除浮动图片"), QStringLiteral("设置单元格格式")}));
}

} // namespace
