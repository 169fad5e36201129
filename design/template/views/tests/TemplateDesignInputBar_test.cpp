/*
 * Drives the designer's input bar by sending key events and triggering actions, then checks the
 * grid. Text typed in the box opens an edit in the grid and text typed in the grid editor shows in
 * the box, so both are views of one edit that OK, Enter or Cancel ends. The fixture puts the
 * current cell on B2 with a known text, which the tests build on.
 */
#include "TemplateDesignTestBed.h"

#include "GxCell.h"
#include "GxEditor.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace templatedesigntest;

namespace {

class TTemplateDesignInputBarTest : public TTemplateDesignGridTest
{
protected:
    void SetUp() override
    {
        TTemplateDesignGridTest::SetUp();
        B2 = QPoint(Grid->FixedColCount() + 1, Grid->FixedRowCount() + 1);
        SelectCell(*View, B2.x(), B2.y());
        Grid->GetCells(B2.x(), B2.y()).SetText(QStringLiteral("旧"));
        // The SetText above counts as a change, so the flag is reset last and a later true comes
        // from the test itself.
        View->SetIsChanged(false);
    }

    // Keys as a person types them into the widget.
    static void Type(QWidget *AWidget, const QString &AText)
    {
        // sendEvent delivers synchronously, so the widget has handled each character before the
        // next is sent.
        for (const QChar ch : AText) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(AWidget, &press);
        }
    }
    static void PressEnter(QWidget *AWidget)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(AWidget, &press);
    }
    QString B2Text() const { return Grid->GetCells(B2.x(), B2.y()).GetText(); }

    QPoint B2;
};

TEST_F(TTemplateDesignInputBarTest, typing_in_the_box_edits_the_cell_and_ok_saves_it)
{
    // The box already shows the text of B2. Emptying it makes the typed text the whole value.
    View->edtCellInput->setText(QString());

    Type(View->edtCellInput, QStringLiteral("新值"));

    EXPECT_TRUE(Grid->Editing());
    EXPECT_EQ(Grid->Editor().EditorText(), u"新值");
    EXPECT_TRUE(View->btnInputOk->isEnabled());
    EXPECT_FALSE(View->comboSelection->isEnabled());

    View->btnInputOk->trigger();

    EXPECT_EQ(B2Text(), u"新值");
    EXPECT_FALSE(Grid->Editing());
    EXPECT_FALSE(View->btnInputCancel->isEnabled());
    EXPECT_TRUE(View->comboSelection->isEnabled());
}

TEST_F(TTemplateDesignInputBarTest, a_cell_edit_committed_in_the_grid_marks_the_designer_changed)
{
    Grid->ShowEditor(false);
    ASSERT_TRUE(Grid->Editor().Control());
    Type(Grid->Editor().Control(), QStringLiteral("改"));

    PressEnter(Grid->Editor().Control());
    // Runs what the commit left in the event queue before the flag is read.
    QCoreApplication::processEvents();

    // Only the ending is checked, so it does not matter whether the editor opened with the old
    // text kept or selected.
    EXPECT_TRUE(B2Text().endsWith(u"改"));
    EXPECT_TRUE(View->GetIsChanged());
}

TEST_F(TTemplateDesignInputBarTest, cancel_drops_the_typed_text)
{
    Type(View->edtCellInput, QStringLiteral("丢"));

    View->btnInputCancel->trigger();

    EXPECT_EQ(B2Text(), u"旧");
    EXPECT_FALSE(Grid->Editing());
}

TEST_F(TTemplateDesignInputBarTest, enter_in_the_box_commits_as_the_grid_does)
{
    View->edtCellInput->setText(QString());
    Type(View->edtCellInput, QStringLiteral("回车"));

    PressEnter(View->edtCellInput);

    EXPECT_EQ(B2Text(), u"回车");
    EXPECT_FALSE(Grid->Editing());
}

TEST_F(TTemplateDesignInputBarTest, editing_in_the_grid_shows_the_text_in_the_box)
{
    Grid->ShowEditor(false);

    EXPECT_TRUE(View->btnInputOk->isEnabled());
    ASSERT_TRUE(Grid->Editor().Control());
    Type(Grid->Editor().Control(), QStringLiteral("格"));

    EXPECT_EQ(View->edtCellInput->text(), Grid->Editor().EditorText());
    EXPECT_TRUE(View->edtCellInput->text().endsWith(u"格"));
}

TEST_F(TTemplateDesignInputBarTest, a_value_set_in_the_current_cell_shows_in_the_box)
{
    Grid->GetCells(B2.x(), B2.y()).SetText(QStringLiteral("外部"));

    EXPECT_EQ(View->edtCellInput->text(), u"外部");
    EXPECT_TRUE(View->GetIsChanged());
}

TEST_F(TTemplateDesignInputBarTest, a_finished_selection_shows_the_current_cell_reference)
{
    // QRect includes both corners, so B2 plus (1, 2) is B2:C4, three rows by two columns.
    Grid->SelectRange(QRect(B2, B2 + QPoint(1, 2)));
    ASSERT_EQ(View->comboSelection->currentText(), u"3R x 2C");

    Grid->OnMouseUp(Grid, Qt::LeftButton, {}, 0, 0);

    EXPECT_EQ(View->comboSelection->currentText(), u"B2");
}

TEST_F(TTemplateDesignInputBarTest, the_size_boxes_take_digits_only_and_auto_fits_the_row)
{
    // The letter and the minus sign are dropped one key at a time, which leaves 1 and 2.
    Type(View->edtColWidth, QStringLiteral("1a2-"));

    EXPECT_EQ(View->edtColWidth->text(), u"12");

    // Starting from 4, a height of 19 or more can only come from the button.
    Grid->SetRowHeights(B2.y(), 4);
    View->pnlSize->findChild<QPushButton *>(QStringLiteral("btnAutoHeight"))->click();

    EXPECT_GE(Grid->GetRowHeights(B2.y()), 19);
}

} // namespace
