/*
 * Tests the designer's undo and redo lists, clipboard, format brush, style file import and export,
 * and preview. Each command is triggered through its action, and its effect is read from the grid,
 * from the file written or from the dialogs recorded in FShown. File dialogs are answered with one
 * path set by ChooseFile, so a test can export to a file and import it again. The helpers count
 * cells from the first one after the fixed rows and columns, so Cell(0, 9) is A10.
 */
#include "TemplateDesignTestBed.h"

#include "GxCommandManager.h"
#include "GxGridStyle.h"
#include "GxSheetDialogHooks.h"
#include "OrviChoiceDialogs.h"
#include "OrviCopyData.h"
#include "OrviMessages.h"
#include "OrviPath.h"
#include "OrviReporter.h"
#include "QuillTest.h"
#include "TestLayout.h"
#include "TextShowView.h"

#include <JsonNode.h>

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>

using namespace templatedesigntest;

namespace {

class TTemplateDesignFileCommandsTest : public TTemplateDesignGridTest
{
protected:
    TGxCell &Cell(int ACol, int ARow) const
    {
        return Grid->GetCells(Grid->FixedColCount() + ACol, Grid->FixedRowCount() + ARow);
    }
    void Select(int ALeft, int ATop, int ARight, int ABottom) const
    {
        // Takes the same zero-based coordinates as Cell, with both corners included: Select(1, 10,
        // 2, 11) covers four cells.
        const QPoint origin(Grid->FixedColCount(), Grid->FixedRowCount());
        Grid->SelectRange(QRect(origin + QPoint(ALeft, ATop), origin + QPoint(ARight, ABottom)));
    }
    // What the page does whenever the application waits idle.
    static void WaitIdle() { Q_EMIT QAbstractEventDispatcher::instance()->aboutToBlock(); }
    // The captions of a step menu as it opens.
    static QStringList StepItems(QAction *AButton)
    {
        // The step menu is filled when it is about to open, so the signal is sent by hand; reading
        // its actions without it could give an earlier list.
        Q_EMIT AButton->menu()->aboutToShow();
        QStringList captions;
        for (const QAction *item : AButton->menu()->actions())
            captions << item->text();
        return captions;
    }
    void ChooseFile(const QString &AFileName)
    {
        TOrviChoiceDialogs dialogs;
        // Save and open dialogs give the same answer, which lets one call serve an export followed
        // by an import.
        dialogs.ChooseSaveFile = dialogs.ChooseOpenFile = [AFileName](TOrviFileChoice &AChoice) {
            AChoice.FileName = AFileName;
            return true;
        };
        // Ends the old scope before the new one is built. Assignment alone would do it the other
        // way round, and the old scope would end while the new one is already in force.
        FChoices.reset();
        FChoices = std::make_unique<TOrviChoiceDialogsScope>(dialogs);
    }
    static QByteArray FileBytes(const QString &AFileName)
    {
        QFile file(AFileName);
        // A file that cannot be opened gives a text of its own, which keeps it apart from an empty
        // file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
    }

    // The facade asks before it changes tables along a line: Yes.
    TOrviRecordingReporter Reporter{TOrviAnswer::Yes};
    // Declared after Reporter, which it refers to: members are built in this order and destroyed
    // in reverse, so the reporter outlives its scope.
    TOrviReporterScope ReporterScope{Reporter};
    std::unique_ptr<TOrviChoiceDialogsScope> FChoices;
};

TEST_F(TTemplateDesignFileCommandsTest, the_step_lists_go_newest_first_and_an_item_takes_that_many_steps)
{
    SelectCell(*View, Grid->FixedColCount() + 5, Grid->FixedRowCount() + 10);
    const int rows = Grid->RowCount(), cols = Grid->ColCount();
    // Two different kinds of step, a row and then a column, so that the sizes show which of them
    // has been undone or redone.
    View->btnInserToptRow->trigger();
    View->btnInsertLeftCol->trigger();
    QStringList undoSteps;
    View->CommandHistory().GetUndoList(undoSteps);
    ASSERT_EQ(undoSteps.size(), 2);

    EXPECT_EQ(StepItems(View->btnUndo), undoSteps);
    // The list is newest first, so item 0 takes back the column and item 1 takes back both steps.
    View->btnUndo->menu()->actions().at(1)->trigger();

    EXPECT_EQ(Grid->RowCount(), rows);
    EXPECT_EQ(Grid->ColCount(), cols);
    EXPECT_FALSE(View->btnUndo->isEnabled());
    EXPECT_TRUE(View->btnRedo->isEnabled());
    // Redo lists the steps in the order they would come back: the row was made first, so it stands
    // first here.
    EXPECT_EQ(StepItems(View->btnRedo), (QStringList{undoSteps[1], undoSteps[0]}));

    // The button itself takes one step only, so the row returns and the column count stays as it
    // was.
    View->btnRedo->trigger();

    EXPECT_EQ(Grid->RowCount(), rows + 1);
    EXPECT_EQ(Grid->ColCount(), cols);
    EXPECT_TRUE(View->btnUndo->isEnabled());
}

TEST_F(TTemplateDesignFileCommandsTest, copy_and_paste_work_on_the_selection_and_paste_marks_a_change)
{
    Cell(0, 9).SetText(QStringLiteral("甲"));
    Select(0, 9, 0, 9);

    View->btnCopy->trigger();
    Select(2, 10, 2, 10);
    View->btnPaste->trigger();

    EXPECT_EQ(Cell(2, 10).GetText(), u"甲");
    EXPECT_TRUE(View->GetIsChanged());

    // Repeats the copy test with a cut, taking as source the cell just pasted; after the second
    // paste that cell must be empty.
    Select(2, 10, 2, 10);
    View->btnCut->trigger();
    Select(3, 11, 3, 11);
    View->btnPaste->trigger();

    EXPECT_EQ(Cell(3, 11).GetText(), u"甲");
    EXPECT_EQ(Cell(2, 10).GetText(), QString());
}

TEST_F(TTemplateDesignFileCommandsTest, the_format_brush_gives_the_next_selection_the_styles_and_keeps_its_values)
{
    Select(0, 9, 0, 9);
    // Works on a copy of the style, which takes effect in the cell only when it is set back.
    TGxGridStyle bold = Cell(0, 9).GetStyle();
    bold.SetFontStyle(TFontStyles{fsBold});
    Cell(0, 9).SetStyle(bold);
    // Gives a target cell a value of its own, to show later that the brush carries styles and
    // leaves text alone.
    Cell(2, 11).SetText(QStringLiteral("值"));

    // The brush takes its styles from the selection at this moment, so it has to be pressed before
    // the target is selected.
    View->btnFormatBrush->trigger();

    EXPECT_TRUE(View->btnFormatBrush->isChecked());
    EXPECT_TRUE(View->GetIsChanged());
    Select(1, 10, 2, 11);
    // Selecting from code involves no mouse, so the release that applies the brush is raised by
    // hand.
    Grid->OnMouseUp(Grid, Qt::LeftButton, {}, 0, 0);

    EXPECT_EQ(Cell(2, 11).GetStyle().FontStyle(), TFontStyles{fsBold});
    EXPECT_EQ(Cell(1, 10).GetStyle().FontStyle(), TFontStyles{fsBold});
    EXPECT_EQ(Cell(2, 11).GetText(), u"值");
    EXPECT_FALSE(View->btnFormatBrush->isChecked());

    // The brush works once: with the button unchecked again, another release must leave this cell
    // without bold.
    Select(3, 12, 3, 12);
    Grid->OnMouseUp(Grid, Qt::LeftButton, {}, 0, 0);

    EXPECT_EQ(Cell(3, 12).GetStyle().FontStyle(), TFontStyles{});
}

TEST_F(TTemplateDesignFileCommandsTest, the_grid_export_replaces_the_file_whole_by_its_type)
{
    // File names are appended directly to this path, so it has to end with a separator.
    const QString folder = quilltest::MakeEmptyTempDir(QStringLiteral("grid-export"));
    Cell(0, 0).SetText(QStringLiteral("导出值"));
    struct TCase
    {
        const char *Name;
        QByteArray Start; // the first bytes of the file
    };
    // An empty Start matches any content, so for those two types the check here is only that the
    // old bytes are gone. The upper-case ending has its text checked after the loop.
    const TCase cases[] = {{"订单.xls", QByteArray::fromHex("d0cf11e0")},
                           {"订单.xlsx", "PK"},
                           {"订单.TXT", QByteArray()},
                           {"订单.qgs", QByteArray()}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString target = folder + QString::fromUtf8(c.Name);
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older export");
        // Closed before the export, so that the old bytes are on disk and the file is not held
        // open while it is replaced.
        old.close();
        ChooseFile(target);

        View->actExportStyleFromGrid->trigger();

        const QByteArray bytes = FileBytes(target);
        EXPECT_TRUE(bytes.startsWith(c.Start));
        EXPECT_NE(bytes, "an older export") << FShown.join(u'\n').toStdString();
    }
    EXPECT_TRUE(FShown.isEmpty()) << FShown.join(u'\n').toStdString();
    // The text file is in the ANSI code page: "导出值" in GBK.
    EXPECT_TRUE(FileBytes(folder + QStringLiteral("订单.TXT")).contains("\xb5\xbc\xb3\xf6\xd6\xb5"));
    // Hidden files are counted too, so a temporary file left by an export would make the number
    // more than four.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

TEST_F(TTemplateDesignFileCommandsTest, a_failed_grid_export_shows_its_error_and_leaves_nothing)
{
    const QString folder = quilltest::MakeEmptyTempDir(QStringLiteral("grid-export-fail"));
    // The folder named missing does not exist, so the file cannot be created there.
    ChooseFile(folder + QStringLiteral("missing/订单.qgs"));

    View->actExportStyleFromGrid->trigger();

    EXPECT_TRUE(WasShown(QStringLiteral("另存样式模板时出错"))) << FShown.join(u'\n').toStdString();
    // Lists folders as well as files, so the failed export must not have created the missing
    // folder either.
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(TTemplateDesignFileCommandsTest, a_style_file_imported_into_the_grid_is_one_undoable_step)
{
    const QString file = quilltest::MakeEmptyTempDir(QStringLiteral("grid-import")) + QStringLiteral("订单.qgs");
    Cell(0, 9).SetText(QStringLiteral("导入前"));
    ChooseFile(file);
    View->actExportStyleFromGrid->trigger();
    // Changes the cell after the export, so the text tells the file's content from the grid's own.
    Cell(0, 9).SetText(QStringLiteral("改过"));
    QStringList before;
    View->CommandHistory().GetUndoList(before);

    View->actImportStyleFileToGrid->trigger();

    EXPECT_EQ(Cell(0, 9).GetText(), u"导入前");
    QStringList after;
    View->CommandHistory().GetUndoList(after);
    // However much an import replaces, it must add exactly one step, so that a single undo brings
    // the grid back.
    EXPECT_EQ(after.size(), before.size() + 1);
    EXPECT_FALSE(View->btnRedo->isEnabled());
    // Lets the page refresh its buttons. The state matters because triggering a disabled action
    // does nothing, and the undo below would then be lost.
    WaitIdle();
    ASSERT_TRUE(View->btnUndo->isEnabled());
    View->btnUndo->trigger();
    EXPECT_EQ(Cell(0, 9).GetText(), u"改过");
    EXPECT_TRUE(FShown.isEmpty()) << FShown.join(u'\n').toStdString();
}

TEST_F(TTemplateDesignFileCommandsTest, grid_file_commands_without_an_active_grid_ask_for_one)
{
    View->SetActiveGrid(nullptr);

    View->actImportStyleFileToGrid->trigger();
    View->actExportStyleFromGrid->trigger();

    // Exactly two entries, one for each command, so neither went on to a file dialog or a second
    // message.
    EXPECT_EQ(FShown, QStringList(2, QStringLiteral("提示|请先选择一个表格，再重试!")));
}

TEST_F(TTemplateDesignFileCommandsTest, the_preview_is_refused_for_two_sheets_and_else_previews_the_grid)
{
    const TGxShowFormHook savedHook = SheetDialogModalShowHook();
    int previews = 0;
    // Counts the openings and cancels them, so no preview window blocks the test.
    SheetDialogModalShowHook() = [&](QWidget *) {
        ++previews;
        return int(mrCancel);
    };

    View->actPreview->trigger();

    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(View->GetIsChanged());
    // Replaces the layout by one with two sheets, main and tab1, which is the case the preview
    // refuses.
    View->StyleLayout().Clear();
    formlayouttest::Load(View->StyleLayout(), formlayouttest::StyleStream(QStringLiteral("test"),
                                                                            {QStringLiteral("main"), QStringLiteral("tab1")}));
    // The first preview has set the flag, so it is cleared to show that the refused one does not
    // set it again.
    View->SetIsChanged(false);

    View->actPreview->trigger();

    EXPECT_EQ(FShown, QStringList{"提示|本模板涉及多个表格区域，不支持直接打印设置，请做打印模板来控制打印！"});
    EXPECT_EQ(previews, 1);
    EXPECT_FALSE(View->GetIsChanged());
    // Puts the old hook back before the counter it refers to goes out of scope.
    SheetDialogModalShowHook() = savedHook;
}

} // namespace
