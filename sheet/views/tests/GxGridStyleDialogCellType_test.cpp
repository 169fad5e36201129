/*
 * Checks that the dialog's cell type page shows the kind of the selected cells, lets the user pick
 * another kind with its options, and writes both back on ApplyChanges. Tests prepare the fixture's
 * grid, open the page on a range, choose a row in the kind list and then compare the grid. The
 * options appear in a preview grid whose cell (1, 1) is inspected before anything is applied. File
 * tests queue answers for the open and save dialogs before clicking, and messages shown to the
 * user are gathered in Reported.
 */
#include "GxGridStyleDialog.h"

#include "CodePage.h"
#include "CommonDialogs.h"
#include "GxCheckBoxCell.h"
#include "GxGridStyle.h"
#include "GxMultiColumnCell.h"
#include "GxNumberSpinCell.h"
#include "GxStyleDialogTestGrid.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <gtest/gtest.h>

namespace {

// Values are row numbers in the kind list, so the gaps matter: kindButton is 12, not 6. Rows
// without a name here are used as plain numbers in the table of kinds further down.
enum : int { kindDefault, kindTextBox, kindCheckBox, kindRadio, kindCombo, kindSpin, kindButton = 12, kindMultiCheck = 14 };

class TGxCellTypePageTest : public TGxStyleDialogPageTest
{
protected:
    // Inclusive bounds.
    void OpenCellTypePage(int ALeft, int ATop, int ARight, int ABottom)
    {
        OpenPage(QRect(QPoint(ALeft, ATop), QPoint(ARight, ABottom)), gspCellType);
    }
    const TGxCellTypeControls &Controls() const { return Dialog.CellTypeControls(); }
    void Choose(int ARow) { Controls().lstCellType->setCurrentRow(ARow); }
    // The event goes straight to the widget and is handled before sendEvent returns, so neither
    // focus nor a running event loop is needed. A key of 0 leaves just the text to decide whether
    // the character is accepted.
    void Type(QWidget &AWidget, int AKey, const QString &AText)
    {
        QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier, AText);
        QApplication::sendEvent(&AWidget, &press);
    }
    // The file object closes on return, so the bytes are on disk before the path is used.
    QString WriteFile(const QString &AName, const QByteArray &ABytes)
    {
        const QString path = Folder.filePath(AName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ABytes);
        return path;
    }

    // Deletes the directory and its files when the fixture is destroyed, so each test starts with
    // an empty one.
    QTemporaryDir Folder;
};

TEST_F(TGxCellTypePageTest, mixed_kinds_open_on_general_and_ok_keeps_both)
{
    Grid.SetCellTypes(2, 2, cellCheckBox);
    Grid.SetCellTypes(2, 3, cellTextBox);

    OpenCellTypePage(2, 2, 2, 3);
    Dialog.ApplyChanges();

    // General stands here for "no common kind". It was not chosen by the user, so ApplyChanges
    // must not write it over the two cells.
    EXPECT_EQ(Controls().lstCellType->currentRow(), kindDefault);
    EXPECT_EQ(Grid.GetCellTypes(2, 2), cellCheckBox);
    EXPECT_EQ(Grid.GetCellTypes(2, 3), cellTextBox);
}

TEST_F(TGxCellTypePageTest, a_loaded_kind_selects_its_row_and_shows_its_options)
{
    Grid.SetCellTypes(2, 2, cellRadioBox);
    Grid.GetMultiColumnCells(2, 2).SetColumnCount(2);
    Cell(2, 2).AddItem(QStringLiteral("X"));
    Cell(2, 2).AddItem(QStringLiteral("Y"));

    OpenCellTypePage(2, 2, 2, 2);

    EXPECT_EQ(Controls().lstCellType->currentRow(), kindRadio);
    EXPECT_EQ(Controls().edtRadioColumnCount->text(), QStringLiteral("2"));
    EXPECT_EQ(Controls().mmoItems->toPlainText(), QStringLiteral("X\nY"));
    // One items panel is moved between the pages of the stack. For a radio cell it must hang on
    // the page whose index equals the list row.
    EXPECT_EQ(Controls().pnlItems->parentWidget(), Controls().pgcCellType->widget(kindRadio));
}

TEST_F(TGxCellTypePageTest, radio_items_fewer_than_the_columns_set_the_column_count)
{
    OpenCellTypePage(2, 2, 3, 2);
    Choose(kindRadio);
    Controls().mmoItems->setPlainText(QStringLiteral("A\nB"));
    // Three columns for two items is one too many: the count becomes 2, in the preview and in the
    // edit itself.
    Controls().edtRadioColumnCount->setText(QStringLiteral("3"));

    Controls().btnCellTypeRefresh->click();
    EXPECT_EQ(Controls().gridCellType->GetMultiColumnCells(1, 1).ColumnCount(), 2);
    EXPECT_EQ(Controls().edtRadioColumnCount->text(), QStringLiteral("2"));
    // The excess value is entered again without a refresh, which shows that ApplyChanges limits
    // the count by itself.
    Controls().edtRadioColumnCount->setText(QStringLiteral("3"));
    Dialog.ApplyChanges();

    for (int col : {2, 3}) {
        SCOPED_TRACE(col);
        ASSERT_EQ(Grid.GetCellTypes(col, 2), cellRadioBox);
        EXPECT_EQ(Grid.GetMultiColumnCells(col, 2).ColumnCount(), 2);
        EXPECT_EQ(Cell(col, 2).GetItemCount(), 2);
        EXPECT_EQ(Cell(col, 2).GetItem(1), QStringLiteral("B"));
    }
}

TEST_F(TGxCellTypePageTest, a_spin_step_that_is_no_number_becomes_one)
{
    OpenCellTypePage(2, 2, 2, 2);
    Choose(kindSpin);

    Controls().edtSetpValue->setText(QStringLiteral("abc"));
    // The replacement happens as soon as the text changes, before ApplyChanges, so the edit never
    // keeps "abc".
    EXPECT_EQ(Controls().edtSetpValue->text(), QStringLiteral("1"));
    Dialog.ApplyChanges();

    ASSERT_EQ(Grid.GetCellTypes(2, 2), cellNumberSpin);
    EXPECT_EQ(Grid.GetNumberSpinCells(2, 2).Step(), 1.0f);
}

TEST_F(TGxCellTypePageTest, the_numeric_edits_drop_other_characters_and_enter_applies_the_items)
{
    OpenCellTypePage(2, 2, 2, 2);
    Choose(kindMultiCheck);
    Controls().mmoItems->setPlainText(QStringLiteral("A\nB\nC"));
    // Selecting the old text makes the first accepted character replace it instead of being added
    // to it.
    Controls().edtSetpValue->selectAll();
    Controls().edtRadioColumnCount->selectAll();

    Type(*Controls().edtSetpValue, 0, QStringLiteral("0"));
    Type(*Controls().edtSetpValue, 0, QStringLiteral("."));
    // U+00BD is the one-half sign. Unicode counts it as a number but not as a decimal digit, so a
    // filter built on QChar::isNumber would let it through. The keys 0, point, one-half, 5 must
    // leave "0.5".
    Type(*Controls().edtSetpValue, 0, QString(QChar(0x00BD)));
    Type(*Controls().edtSetpValue, 0, QStringLiteral("5"));
    Type(*Controls().edtRadioColumnCount, 0, QString(QChar(0x00BD)));
    // The column count is a whole number, so the point accepted by the step edit is refused here.
    Type(*Controls().edtRadioColumnCount, 0, QStringLiteral("."));
    Type(*Controls().edtRadioColumnCount, 0, QStringLiteral("2"));
    // Enter acts like the refresh button: the preview cell receives 2 columns and the 3 items
    // without a click.
    Type(*Controls().edtRadioColumnCount, Qt::Key_Return, QStringLiteral("\r"));

    EXPECT_EQ(Controls().edtSetpValue->text(), QStringLiteral("0.5"));
    EXPECT_EQ(Controls().edtRadioColumnCount->text(), QStringLiteral("2"));
    EXPECT_EQ(Controls().gridCellType->GetMultiColumnCells(1, 1).ColumnCount(), 2);
    EXPECT_EQ(Controls().gridCellType->GetCells(1, 1).GetItemCount(), 3);
}

TEST_F(TGxCellTypePageTest, a_button_over_one_merged_region_writes_its_caption_to_the_main_cell_only)
{
    // The selection matches this region exactly, so it counts as one cell: the caption edit loads
    // the main cell's text, and the covered cells keep cellDefault.
    Grid.Merge(QRect(QPoint(2, 2), QPoint(3, 3)));
    Cell(2, 2).SetText(QStringLiteral("old"));
    OpenCellTypePage(2, 2, 3, 3);
    Choose(kindButton);

    EXPECT_EQ(Controls().edtBtnCaption->text(), QStringLiteral("old"));
    Controls().edtBtnCaption->setText(QStringLiteral("Go"));
    Dialog.ApplyChanges();

    EXPECT_EQ(Grid.GetCellTypes(2, 2), cellButton);
    EXPECT_EQ(Cell(2, 2).GetText(), QStringLiteral("Go"));
    EXPECT_EQ(Grid.GetCellTypes(3, 2), cellDefault);
    EXPECT_EQ(Grid.GetCellTypes(2, 3), cellDefault);
    EXPECT_EQ(Grid.GetCellTypes(3, 3), cellDefault);
}

TEST_F(TGxCellTypePageTest, a_button_over_several_unmerged_cells_keeps_their_texts)
{
    Cell(2, 2).SetText(QStringLiteral("a"));
    Cell(3, 2).SetText(QStringLiteral("b"));
    OpenCellTypePage(2, 2, 3, 2);
    Choose(kindButton);

    // Two separate cells have no single caption to edit. ApplyChanges therefore changes their kind
    // and leaves "a" and "b" alone.
    EXPECT_FALSE(Controls().edtBtnCaption->isEnabled());
    Dialog.ApplyChanges();

    EXPECT_EQ(Grid.GetCellTypes(2, 2), cellButton);
    EXPECT_EQ(Grid.GetCellTypes(3, 2), cellButton);
    EXPECT_EQ(Cell(2, 2).GetText(), QStringLiteral("a"));
    EXPECT_EQ(Cell(3, 2).GetText(), QStringLiteral("b"));
}

TEST_F(TGxCellTypePageTest, each_row_writes_its_kind_and_over_a_merged_region_only_the_main_cell)
{
    // DropList matters for the combo row, where true gives cellDropDownList and false gives
    // cellComboBox. The other cases leave it off.
    const struct
    {
        int Row;
        bool DropList;
        TGxCellType Kind;
    } cases[] = {
        {9, false, cellCalendar}, {10, false, cellCalendarTime}, {11, false, cellCurrency},
        {kindCombo, true, cellDropDownList}, {kindCombo, false, cellComboBox}, {kindCheckBox, false, cellCheckBox},
        {13, false, cellHyperlink}, {15, false, cellPasswordBox}, {kindTextBox, false, cellTextBox},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Row);
        // A new grid and dialog for every case keep the kind written by one from being loaded by
        // the next. The grid is declared first and so outlives the dialog that loaded it.
        TVornDataGrid grid;
        grid.SetColCount(10);
        grid.SetRowCount(10);
        grid.Merge(QRect(QPoint(2, 2), QPoint(3, 2)));
        grid.Selection().Select(QRect(QPoint(2, 2), QPoint(3, 2)), false);
        TGxGridStyleDialog dialog;
        dialog.LoadSelection(grid);
        dialog.ShowPage(gspCellType);
        dialog.CellTypeControls().lstCellType->setCurrentRow(entry.Row);
        dialog.CellTypeControls().chkIsDropItemList->setChecked(entry.DropList);

        dialog.ApplyChanges();

        EXPECT_EQ(grid.GetCellTypes(2, 2), entry.Kind);
        EXPECT_EQ(grid.GetCellTypes(3, 2), cellDefault);
    }
}

TEST_F(TGxCellTypePageTest, wrap_on_the_alignment_page_checks_the_text_box_and_the_text_kind_writes_wrap_once)
{
    OpenCellTypePage(2, 2, 2, 2);
    Dialog.ShowPage(gspAlign);

    Dialog.AlignmentControls().chkAutoWrap->click();
    EXPECT_TRUE(Controls().chkCellTypeWrapText->isChecked());
    Dialog.ShowPage(gspCellType);
    Choose(kindTextBox);
    // This second click unticks the box that the alignment page ticked. The cell must end without
    // wrap, so the last state decides and the earlier tick does not return.
    Controls().chkCellTypeWrapText->click();
    Dialog.ApplyChanges();

    EXPECT_EQ(Grid.GetCellTypes(2, 2), cellTextBox);
    EXPECT_FALSE(Cell(2, 2).GetRealStyle(uaOptions).WrapText());
}

TEST_F(TGxCellTypePageTest, loading_items_refuses_a_large_file_and_reads_a_utf8_file_with_its_mark)
{
    OpenCellTypePage(2, 2, 2, 2);
    Choose(kindCombo);
    Controls().mmoItems->setPlainText(QStringLiteral("keep"));
    plat::TDialogScript script;
    // Answers are used in the order they are queued: the first click gets the 2 MiB file, which is
    // refused, and the second gets the UTF-8 file.
    script.AnswerFile(plat::TDialogKind::OpenFile, WriteFile(QStringLiteral("big.txt"), QByteArray(2 * 1024 * 1024, 'x')));
    script.AnswerFile(plat::TDialogKind::OpenFile,
                      WriteFile(QStringLiteral("utf8.txt"), QByteArray("\xEF\xBB\xBF") + QStringLiteral("甲\r\n乙\r\n").toUtf8()));

    Controls().btnLoadItems->click();
    EXPECT_EQ(Controls().mmoItems->toPlainText(), QStringLiteral("keep"));
    // Counted between the two clicks, so the single message belongs to the refused file.
    EXPECT_EQ(Reported.size(), 1);
    Controls().btnLoadItems->click();

    // The three mark bytes are gone and each CR LF became one line feed. The final line end is
    // kept, which leaves an empty last line.
    EXPECT_EQ(Controls().mmoItems->toPlainText(), QStringLiteral("甲\n乙\n"));
    // Stops the test here if nothing was requested, because front() on an empty container is
    // undefined.
    ASSERT_FALSE(script.Requests().empty());
    EXPECT_EQ(script.Requests().front().Filter, QStringLiteral("文本文档(*.txt)|*.txt"));
}

TEST_F(TGxCellTypePageTest, saving_items_writes_ansi_lines)
{
    OpenCellTypePage(2, 2, 2, 2);
    Choose(kindRadio);
    Controls().mmoItems->setPlainText(QStringLiteral("甲\nB"));
    plat::TDialogScript script;
    const QString path = Folder.filePath(QStringLiteral("items.txt"));
    script.AnswerFile(plat::TDialogKind::SaveFile, path);

    Controls().btnSaveFile->click();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is read without text translation, so the line ends are compared byte for byte. Each
    // line ends in CR LF, including the last, although the edit's text has no final line break.
    EXPECT_EQ(file.readAll(), plat::ToAnsi(QStringLiteral("甲\r\nB\r\n")));
}

} // namespace
