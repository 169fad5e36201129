/*
 * Triggers the designer's formatting actions on a selection and reads the resulting styles from
 * the cells. The fixture selects B2:C3 with B2 current, and the tests look at C3 to see that a
 * command reaches the whole selection and at B2 for what the toolbar reflects. Colours travel in
 * the data of their button, and the last test covers the tie between the font boxes and an open
 * title editor.
 */
#include "TemplateDesignTestBed.h"

#include "CommonDialogs.h"
#include "FixedRowColDesigner.h"
#include "GxCell.h"
#include "GxGridStyle.h"
#include "OrviUpdateController.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

using namespace templatedesigntest;

namespace {

class TTemplateDesignStyleCommandsTest : public TTemplateDesignGridTest
{
protected:
    void SetUp() override
    {
        TTemplateDesignGridTest::SetUp();
        SelectB2C3();
    }

    // B2:C3, the current cell B2.
    void SelectB2C3() const
    {
        const QPoint b2(Grid->FixedColCount() + 1, Grid->FixedRowCount() + 1);
        Grid->SelectRange(QRect(b2, b2 + QPoint(1, 1)));
    }
    // Counts from the first cell after the fixed ones: (1, 1) is B2 and (2, 2) is C3.
    const TGxGridStyle &Style(int ACol, int ARow, TGxStyleUsedAttrib AAttrib) const
    {
        return Grid->GetCells(Grid->FixedColCount() + ACol, Grid->FixedRowCount() + ARow).GetRealStyle(AAttrib);
    }
    QAction *Action(const char *AName) const
    {
        return View->toolBarStyle->findChild<QAction *>(QString::fromLatin1(AName));
    }
    // The item has no name to search for here, so its caption decides. Null means that no item
    // carries it.
    static QAction *CustomColorItem(const QAction *AColorAction)
    {
        for (QAction *item : AColorAction->menu()->actions())
            if (item->text() == u"自定义颜色")
                return item;
        return nullptr;
    }

};

TEST_F(TTemplateDesignStyleCommandsTest, font_styles_are_set_and_cleared_by_the_check_of_their_action)
{
    struct TCase
    {
        const char *Action;
        TFontStyle Style;
    };
    for (const TCase &c : {TCase{"actFontBold", fsBold}, TCase{"actFontItalic", fsItalic},
                           TCase{"actFontUnderline", fsUnderline}}) {
        SCOPED_TRACE(c.Action);

        Action(c.Action)->trigger();

        EXPECT_TRUE(Style(2, 2, uaFont).FontStyle().Contains(c.Style));
        EXPECT_TRUE(Action(c.Action)->isChecked());

        // The action is a toggle: the second trigger starts from a checked state and removes the
        // style.
        Action(c.Action)->trigger();

        EXPECT_FALSE(Style(1, 1, uaFont).FontStyle().Contains(c.Style));
        EXPECT_FALSE(Action(c.Action)->isChecked());
    }
    EXPECT_TRUE(View->GetIsChanged());
}

TEST_F(TTemplateDesignStyleCommandsTest, an_alignment_is_set_on_the_selection_and_alone_shows_checked)
{
    struct TCase
    {
        const char *Action;
        TGxGridHorzAlign Horz;
        TGxGridVertAlign Vert;
    };
    // The order matters, since each case builds on the one before. Once btnAlignLeft has run, the
    // vertical cases all expect haLeft to stay, and the horizontal ones expect the vaCenter the
    // cells start with.
    const TCase cases[] = {
        {"btnAlignRight", haRight, vaCenter},  {"btnAlignHCenter", haCenter, vaCenter},
        {"btnAlignLeft", haLeft, vaCenter},    {"btnAlginTop", haLeft, vaTop},
        {"btnAlignBottom", haLeft, vaBottom},  {"btnAlignVCenter", haLeft, vaCenter},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Action);

        Action(c.Action)->trigger();

        EXPECT_EQ(Style(2, 2, uaAlignment).HorzAlign(), c.Horz);
        EXPECT_EQ(Style(2, 2, uaAlignment).VertAlign(), c.Vert);
        // Index 8 is the letter after btnAlign: L, H or R. Exactly the action that matches the
        // alignment of B2 may be checked, also after a vertical command.
        for (const char *name : {"btnAlignLeft", "btnAlignHCenter", "btnAlignRight"})
            EXPECT_EQ(Action(name)->isChecked(), Style(1, 1, uaAlignment).HorzAlign() == (name[8] == 'L'   ? haLeft
                                                                             : name[8] == 'H' ? haCenter
                                                                                              : haRight))
                << name;
        EXPECT_TRUE(Action(c.Action)->isChecked());
    }
}

TEST_F(TTemplateDesignStyleCommandsTest, lock_and_fill_work_on_the_selection)
{
    View->actLcokCell->trigger();

    EXPECT_TRUE(Style(2, 2, uaProtection).Locked());
    EXPECT_TRUE(View->actLcokCell->isChecked());

    View->actLcokCell->trigger();

    EXPECT_FALSE(Style(2, 2, uaProtection).Locked());
    // The button applies the colour held in its data, so setting the data stands in for a choice
    // from the menu.
    View->actBackColor->setData(0x00FF00);
    View->actBackColor->trigger();
    EXPECT_EQ(Style(2, 2, uaBackground).BgColor(), 0x00FF00u);
    EXPECT_TRUE(View->GetIsChanged());
}

TEST_F(TTemplateDesignStyleCommandsTest, a_custom_colour_is_kept_on_its_button_and_applied_and_a_cancelled_one_changes_nothing)
{
    plat::TDialogScript dialogs;
    // Answers are used up in order: the text colour is accepted, the fill colour after it is
    // cancelled.
    dialogs.AnswerColor(QColor(0x11, 0x22, 0x33));
    dialogs.AnswerCancel(plat::TDialogKind::ChooseColor);

    CustomColorItem(View->actTextColor)->trigger();

    // TColor keeps red in the lowest byte, so red 0x11, green 0x22 and blue 0x33 read as 0x332211.
    EXPECT_EQ(Style(2, 2, uaFont).FontColor(), 0x332211u);
    EXPECT_EQ(View->actTextColor->data().toUInt(), 0x332211u);

    const TColor fill = Style(2, 2, uaBackground).BgColor();
    CustomColorItem(View->actBackColor)->trigger();

    EXPECT_EQ(Style(2, 2, uaBackground).BgColor(), fill);
    EXPECT_EQ(View->actBackColor->data().toUInt(), 0xFFFFFFu);
    // Nothing pending means that both dialogs did ask, so the unchanged fill is due to the cancel.
    EXPECT_EQ(dialogs.PendingCount(), 0);
}

TEST_F(TTemplateDesignStyleCommandsTest, clearing_the_style_of_whole_rows_clears_their_row_style_too)
{
    Action("actFontBold")->trigger();
    const int row2 = Grid->FixedRowCount() + 1;
    // From the first column after the fixed ones to the last, which makes it a whole row and not
    // just a wide range.
    Grid->SelectRange(Grid->FixedColCount(), row2, Grid->ColCount() - 1, row2);
    Action("btnAlignRight")->trigger();
    // F2 lies outside B2:C3, so its alignment comes from the row command alone.
    ASSERT_EQ(Style(5, 1, uaAlignment).HorzAlign(), haRight);

    View->btnClearSelectionStyle->trigger();

    EXPECT_EQ(Style(5, 1, uaAlignment).HorzAlign(), DefaultGridStyle().HorzAlign());
    EXPECT_FALSE(Style(1, 1, uaFont).FontStyle().Contains(fsBold));
    // B3 was made bold with the rest but is not in row 2, so it must keep its style.
    EXPECT_TRUE(Style(1, 2, uaFont).FontStyle().Contains(fsBold));
}

TEST_F(TTemplateDesignStyleCommandsTest, the_font_name_box_formats_only_when_the_user_changes_it)
{
    // Added here so that the test does not depend on the fonts installed.
    View->comboFontName->addItem(QStringLiteral("Quill Test Sans"));

    View->comboFontName->setCurrentText(QStringLiteral("Quill Test Sans"));

    EXPECT_EQ(Style(2, 2, uaFont).FontName(), u"Quill Test Sans");
    EXPECT_TRUE(View->GetIsChanged());

    View->SetIsChanged(false);
    // A combo box signals changes made by code as well. The update lock is what marks this one as
    // not the user's, so it must not format cells.
    View->GetUpdateCtrl().BeginUpdate();
    View->comboFontName->setCurrentIndex(0);
    View->GetUpdateCtrl().EndUpdate();

    EXPECT_EQ(Style(2, 2, uaFont).FontName(), u"Quill Test Sans");
    EXPECT_FALSE(View->GetIsChanged());
}

TEST_F(TTemplateDesignStyleCommandsTest, formatting_without_an_active_grid_asks_for_one)
{
    View->SetActiveGrid(nullptr);

    Action("actFontBold")->trigger();
    Action("btnAlignLeft")->trigger();

    // One hint for each of the two commands and no other message.
    EXPECT_EQ(FShown, QStringList(2, QStringLiteral("提示|请先选择一个表格，再重试!")));
    EXPECT_FALSE(View->GetIsChanged());
}

TEST_F(TTemplateDesignStyleCommandsTest, a_font_box_dropping_down_keeps_the_title_editor_open)
{
    TOrviGridTitleEditor editor;
    editor.EditColTitle(*Grid, 2, 0);
    View->DoGridTitleEditorOperation(&editor, TOperation::opInsert);

    for (QComboBox *box : {View->comboFontName, View->cbbFontSize}) {
        editor.StartHideTimer();
        // A timer that never ran would make the check after the popup meaningless.
        ASSERT_TRUE(editor.HideTimer().isActive());

        box->showPopup();

        EXPECT_FALSE(editor.HideTimer().isActive()) << box->objectName().toStdString();
        box->hidePopup();
    }
    // The editor is a local object, so the view is told to drop it before it is destroyed.
    View->DoGridTitleEditorOperation(&editor, TOperation::opRemove);
}

} // namespace
