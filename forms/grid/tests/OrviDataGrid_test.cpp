/*
 * Checks saving a data grid to files and pasting into it. Saving picks a writer by the file
 * extension; for xlsx it calls a process-wide bridge function that each test installs itself, and
 * the result must appear in full or not at all. Pasting goes to the open editor, to a picture
 * handler or to the default paste, in that order of precedence. The file tests look at the
 * folder's contents as well, since leftover working files would show there.
 */
#include "OrviDataGrid.h"

#include "../../files/tests/FormsTestKit.h"
#include "../../../sheet/grid/tests/GxEditorTestGrid.h"
#include "GxCell.h"
#include "GxEditor.h"
#include "GxImageRecord.h"
#include "OrviClipboardBitmapGettor.h"
#include "OrviExcelParams.h"
#include "QuillTest.h"
#include "TestFiles.h"

#include <QtCore/QDir>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

using formstest::RaisedMessage;

class TOrviDataGridFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder is named after the running test, so the listings of two tests cannot mix.
        Folder = quilltest::MakeTempDir(QStringLiteral("OrviDataGridFile_") +
                                        QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        Grid.SetColCount(3);
        Grid.SetRowCount(3);
        // Row 0 is a fixed row, so "head" shows whether fixed cells are saved too.
        Grid.GetCells(1, 0).SetAsString(QStringLiteral("head"));
        Grid.GetCells(1, 1).SetAsString(QStringLiteral("value"));
    }
    // The bridge outlives the test and its lambdas refer to the test's local variables, so it has
    // to be removed before the next test.
    void TearDown() override { SetOrviSaveSheetToXlsx({}); }

    // Listed in name order, which lets the tests compare the whole list.
    QStringList FilesInFolder() const { return QDir(Folder).entryList(QDir::Files, QDir::Name); }

    QString Folder;
    TOrviDataGrid Grid;
};

class TOrviDataGridPasteTest : public TGxEditorTestGridOf<TOrviDataGrid>
{
protected:
    // The clipboard is shared by the whole process, so a picture or text left there could reach
    // another test.
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    static void PutPicture()
    {
        QImage image(3, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        QGuiApplication::clipboard()->setImage(image);
    }

    // A QRect built from two points includes both, so this is exactly one cell: column 2, row 2.
    const QRect Target{QPoint(2, 2), QPoint(2, 2)};
};

} // namespace

TEST_F(TOrviDataGridFileTest, an_xlsx_name_in_any_case_reaches_the_bridge_beside_the_target)
{
    QString sheet, written;
    SetOrviSaveSheetToXlsx([&](TGxCustomGrid &AGrid, const QString &ASheetName, const QString &AFileName,
                               IOrviExportExcelContentParams *) {
        EXPECT_EQ(&AGrid, &Grid);
        sheet = ASheetName;
        written = AFileName;
        // The bridge has to create the file, because the save then puts it in the target's place.
        quilltest::WriteFileBytes(AFileName, "book");
    });

    Grid.SaveFile(Folder + "a.XLSX", QStringLiteral("表单"), nullptr);

    EXPECT_EQ(sheet, "表单");
    // The bridge writes in the target's own folder and under a name that keeps the extension's
    // case.
    EXPECT_EQ(QFileInfo(written).absolutePath(), QFileInfo(Folder + "a.XLSX").absolutePath());
    EXPECT_TRUE(written.endsWith(".XLSX"));
    EXPECT_EQ(quilltest::ReadFileBytes(Folder + "a.XLSX"), "book");
    // Whatever name the bridge was given, just the target is left at the end.
    EXPECT_EQ(FilesInFolder(), QStringList{"a.XLSX"});
}

TEST_F(TOrviDataGridFileTest, the_bridge_names_picture_folders_after_the_target_file)
{
    QString dir, dirName;
    SetOrviSaveSheetToXlsx([&](TGxCustomGrid &, const QString &, const QString &AFileName,
                               IOrviExportExcelContentParams *AParams) {
        // ASSERT_NE returns from the lambda alone, which still prevents the null access on the
        // next line.
        ASSERT_NE(AParams, nullptr);
        EXPECT_TRUE(AParams->GetIsExportImageFile());
        // The bridge passes the name it was given to write to, yet must get the same folder as for
        // the target name. Otherwise the pictures would lie in a folder named after the working
        // file.
        AParams->GetExportImagePath(AFileName, dir, dirName);
        quilltest::WriteFileBytes(AFileName, "book");
    });
    TOrviExportExcelContentParams params(true, QString());

    Grid.SaveFile(Folder + "book.xlsx", QString(), &params);

    QString expectedDir, expectedName;
    params.GetExportImagePath(Folder + "book.xlsx", expectedDir, expectedName);
    EXPECT_EQ(dir, expectedDir);
    EXPECT_EQ(dirName, expectedName);
}

// The bridge is process-wide and other tests install it, so the state
// without it is checked in a fresh process.
TEST_F(TOrviDataGridFileTest, without_a_bridge_an_xlsx_save_raises_and_leaves_nothing)
{
    // In this style the child process starts the test program anew and runs this test by itself,
    // so no earlier test can have installed a bridge there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");

    // Two things are checked in the child: its exit code says whether the folder stayed empty, and
    // the message it prints to stderr must match the expected text.
    EXPECT_EXIT(
        {
            const QString raised = RaisedMessage([this] { Grid.SaveFile(Folder + "a.xlsx", QString(), nullptr); });
            std::fprintf(stderr, "%s\n", qPrintable(raised));
            std::exit(FilesInFolder().isEmpty() ? EXIT_SUCCESS : EXIT_FAILURE);
        },
        ::testing::ExitedWithCode(EXIT_SUCCESS), "TOrviExcelXlsxHelper的方法SaveSheetToXlsx未实现，请联系开发人员检查!");
}

TEST_F(TOrviDataGridFileTest, other_extensions_are_refused_before_anything_is_written)
{
    // Another format, no extension at all, and one that merely begins like a supported one.
    for (const char *name : {"a.csv", "a", "a.xlsm"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(RaisedMessage([&] { Grid.SaveFile(Folder + name, QString(), nullptr); }), "不支持的导出文件类型");
    }
    EXPECT_TRUE(FilesInFolder().isEmpty());
}

TEST_F(TOrviDataGridFileTest, text_includes_the_fixed_cells_and_workbooks_read_back)
{
    // The upper-case extension shows that matching by case does not matter for text either.
    Grid.SaveFile(Folder + "a.TXT", QString(), nullptr);
    Grid.SaveFile(Folder + "a.qgs", QString(), nullptr);
    Grid.SaveFile(Folder + "a.vorn", QString(), nullptr);
    Grid.SaveFile(Folder + "a.xls", QStringLiteral("表单"), nullptr);

    // Three rows of three cells: tabs stand between cells and CRLF between rows, with none after
    // the last row. Empty cells still give their tabs, so the last row is two tabs.
    EXPECT_EQ(quilltest::ReadFileBytes(Folder + "a.TXT"), "\thead\t\r\n\tvalue\t\r\n\t\t");
    for (const char *name : {"a.qgs", "a.vorn"}) {
        SCOPED_TRACE(name);
        // Read into a separate grid, so the values can come from nowhere but the file.
        TVornDataGrid back;
        back.LoadFromFile(Folder + name, false);
        EXPECT_EQ(back.GetCells(1, 0).GetAsString(), "head");
        EXPECT_EQ(back.GetCells(1, 1).GetAsString(), "value");
    }
    TVornDataGrid fromExcel;
    fromExcel.LoadFromExcel(Folder + "a.xls", QStringLiteral("表单"), false);
    EXPECT_EQ(fromExcel.GetCells(1, 1).GetAsString(), "value");
    EXPECT_EQ(FilesInFolder(), (QStringList{"a.TXT", "a.qgs", "a.vorn", "a.xls"}));
}

TEST_F(TOrviDataGridFileTest, a_save_failing_half_way_leaves_the_old_file_as_it_was)
{
    const QByteArray old = "the old workbook";
    quilltest::WriteFileBytes(Folder + "a.xlsx", old);
    SetOrviSaveSheetToXlsx([](TGxCustomGrid &, const QString &, const QString &AFileName,
                              IOrviExportExcelContentParams *) {
        // The half-written content goes to the name handed to the bridge, and the exception then
        // stops the save before the target is replaced.
        quilltest::WriteFileBytes(AFileName, "half");
        throw EWriteError(QStringLiteral("disk full"));
    });

    EXPECT_EQ(RaisedMessage([this] { Grid.SaveFile(Folder + "a.xlsx", QString(), nullptr); }), "disk full");

    EXPECT_EQ(quilltest::ReadFileBytes(Folder + "a.xlsx"), old);
    // The half-written file must be cleaned up on the failure path too.
    EXPECT_EQ(FilesInFolder(), QStringList{"a.xlsx"});
}

TEST_F(TOrviDataGridPasteTest, with_the_editor_open_a_paste_goes_to_the_editor)
{
    Current(2, 2);
    Grid.ShowEditor(true);
    // The editor is emptied first, so its text afterwards is the pasted text and nothing else.
    Grid.Editor().SetEditorText(QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));

    Grid.PasteFromClipboard(Target);

    EXPECT_EQ(Grid.Editor().EditorText(), "pasted");
    // The pasted text is still in the editor and has not been written to the cell.
    EXPECT_TRUE(Grid.GetCells(2, 2).IsEmpty());
}

TEST_F(TOrviDataGridPasteTest, a_picture_taken_by_its_handler_changes_no_cell)
{
    PutPicture();
    int calls = 0;
    QRect range;
    Grid.OnClipboardBitmapPasteEvent = [&](TGxCustomGrid *AGrid, const TOrviClipboardBitmapGettor &AReader,
                                           bool &AHandled, const QRect &ARange) {
        ++calls;
        EXPECT_EQ(AGrid, &Grid);
        // The flag arrives as false, so a handler that does nothing lets the default paste go on.
        EXPECT_FALSE(AHandled);
        std::unique_ptr<TGxGraphic> picture;
        EXPECT_TRUE(AReader.GetPicture(picture));
        range = ARange;
        // Setting the flag stops the default paste; the index of -1 and the image count of 0 below
        // show that no picture was stored.
        AHandled = true;
    };

    Grid.PasteFromClipboard(Target);

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(range, Target);
    EXPECT_EQ(Grid.GetCells(2, 2).GetImageIndex(), -1);
    EXPECT_EQ(Grid.GetImageCount(), 0);
}

TEST_F(TOrviDataGridPasteTest, a_picture_not_taken_falls_through_to_the_default_paste)
{
    PutPicture();
    // A picture is not taken in two ways: there is no handler, or there is one that leaves the
    // flag alone.
    for (const bool handler : {false, true}) {
        SCOPED_TRACE(handler);
        Grid.OnClipboardBitmapPasteEvent = nullptr;
        if (handler)
            Grid.OnClipboardBitmapPasteEvent = [](TGxCustomGrid *, const TOrviClipboardBitmapGettor &, bool &,
                                                  const QRect &) {};
        // Reset so that an index left by the first round cannot satisfy the check in the second.
        Grid.GetCells(2, 2).SetImageIndex(-1);

        Grid.PasteFromClipboard(Target);

        // The pasted picture is the last one in the grid's list, hence count minus one.
        EXPECT_EQ(Grid.GetCells(2, 2).GetImageIndex(), Grid.GetImageCount() - 1);
    }
}

TEST_F(TOrviDataGridPasteTest, a_right_click_shows_no_menu)
{
    TOrviTreeGrid tree;
    tree.show();
    for (TGxCustomDataGrid *grid : {static_cast<TGxCustomDataGrid *>(&Grid), static_cast<TGxCustomDataGrid *>(&tree)}) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), grid->mapToGlobal(QPoint(20, 20)));
        // The event starts out accepted, so it is set to ignored first; being accepted afterwards
        // then proves that the grid took it.
        event.ignore();

        QApplication::sendEvent(grid->viewport(), &event);
        // Gives a menu that opens through a posted event the chance to appear before the check.
        QApplication::processEvents();

        EXPECT_TRUE(event.isAccepted());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}
