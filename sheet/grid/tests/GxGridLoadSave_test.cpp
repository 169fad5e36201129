// Grids loaded from and saved to workbook files, streams, form data and
// tab-separated text.

#include "CodePage.h"
#include "Exception.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxEditor.h"
#include "GxImageRecord.h"
#include "GxGridFormulas.h"
#include "GxExceptionReporter.h"
#include "Screen.h"
#include "SheetRegistration.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

// Records every state the grid passes through and each DoAfterLoad.
class TGxLoadRecordingGrid : public TVornDataGrid
{
public:
    std::vector<TGridState> States;
    int AfterLoads = 0;

protected:
    // The state is noted before the base class reacts, so the list keeps its order even if that
    // reaction changes the state again.
    void GridStateChanged() override
    {
        States.push_back(State());
        TVornDataGrid::GridStateChanged();
    }
    // Only counts and doesn't call the base, so nothing the base would do after a load happens in
    // this grid.
    void DoAfterLoad() override { ++AfterLoads; }
};

class TGxGridLoadSaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        plat::PinPixelsPerInch(96);
        // An empty reporter function swallows reported errors while a test runs; TearDown clears
        // it so that it doesn't reach into other tests.
        SetGxExceptionReporter([](const QString &) {});
    }
    void TearDown() override
    {
        SetGxExceptionReporter({});
        plat::PinPixelsPerInch(0);
    }

    QString Path(const char *AName) const { return FDir.filePath(QLatin1String(AName)); }

    void WriteFile(const char *AName, const QByteArray &ABytes) const
    {
        QFile file(Path(AName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ABytes);
    }

    // A file that can't be opened gives the same empty result as an empty file, so a test that
    // expects no content must check separately that the file exists.
    QByteArray ReadFile(const char *AName) const
    {
        QFile file(Path(AName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A saved grid holding 5 in cell (1, 1).
    QString SavedFile()
    {
        TVornDataGrid grid;
        grid.GetCells(1, 1).SetAsFloat(5);
        grid.SaveToFile(Path("saved.vgd"), true);
        return Path("saved.vgd");
    }

    QTemporaryDir FDir;
};

TEST_F(TGxGridLoadSaveTest, loading_a_file_runs_in_the_loading_state_and_ends_with_after_load)
{
    const QString path = SavedFile();
    TGxLoadRecordingGrid grid;

    grid.LoadFromFile(path, false);

    ASSERT_FALSE(grid.States.empty());
    // The first recorded change must already be the loading state, and the grid must be back to
    // normal when the call returns.
    EXPECT_EQ(grid.States.front(), gsLoading);
    EXPECT_EQ(grid.State(), gsNormal);
    EXPECT_EQ(grid.AfterLoads, 1);
    EXPECT_DOUBLE_EQ(double(grid.GetCells(1, 1).GetAsFloat()), 5.0);
}

TEST_F(TGxGridLoadSaveTest, loading_a_file_replaces_the_pictures_so_cells_show_the_files_own)
{
    const auto picture = [](Qt::GlobalColor AColor) {
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(AColor);
        return TGxGraphic{ikPng, image, {}};
    };
    const TGxGraphic red = picture(Qt::red), blue = picture(Qt::blue);
    {
        // The file's cell uses index 0, which is also the index of the red picture in the target
        // grid. If loading appended pictures, the count would be 2 and the cell would show red.
        TVornDataGrid source;
        source.AddImage(&blue);
        source.GetCells(1, 1).SetImageIndex(0);
        source.SaveToFile(Path("picture.vgd"), true);
    }
    TVornDataGrid grid;
    grid.AddImage(&red);

    grid.LoadFromFile(Path("picture.vgd"), false);

    // Stops the test before the picture pointer is used if the list or the index is wrong.
    ASSERT_EQ(grid.GetImageCount(), 1);
    const std::int32_t index = grid.GetCells(1, 1).GetImageIndex();
    ASSERT_TRUE(grid.ImageIndexValid(index));
    EXPECT_EQ(grid.GetImages(index)->Image.pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(TGxGridLoadSaveTest, a_failed_load_restores_the_state_without_after_load)
{
    TGxLoadRecordingGrid grid;

    EXPECT_THROW(grid.LoadFromFile(Path("missing.vgd"), false), EReadError);

    // The exception must not leave the grid in its loading state.
    EXPECT_EQ(grid.State(), gsNormal);
    EXPECT_EQ(grid.AfterLoads, 0);
}

TEST_F(TGxGridLoadSaveTest, a_sheet_index_past_the_file_leaves_the_grid_cleared)
{
    const QString path = SavedFile();
    TVornDataGrid grid;
    grid.GetCells(2, 2).SetAsString(QStringLiteral("old"));

    // Asks for a sheet the file doesn't have. This isn't an error: the old text in (2, 2) goes,
    // and the 5 stored in the file for (1, 1) doesn't arrive.
    grid.LoadFromFile(path, 3, false);

    EXPECT_TRUE(grid.GetCells(2, 2).IsEmpty());
    EXPECT_TRUE(grid.GetCells(1, 1).IsEmpty());
}

TEST_F(TGxGridLoadSaveTest, loading_a_stream_resets_the_fixed_counts_first)
{
    TVornDataGrid source;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    source.SaveToStream(buffer, true);
    TGxLoadRecordingGrid grid;
    // Three fixed rows and nine rows differ from the source's counts, so leftovers of the old
    // layout would show after loading.
    grid.SetFixedRowCount(3);
    grid.SetRowCount(9);
    // Closing and opening again switches the buffer to reading and puts its position back at the
    // start.
    buffer.close();
    buffer.open(QIODevice::ReadOnly);

    grid.LoadFromStream(buffer, false);

    EXPECT_EQ(grid.FixedRowCount(), 1);
    EXPECT_EQ(grid.RowCount(), source.RowCount());
    EXPECT_EQ(grid.AfterLoads, 1);
}

TEST_F(TGxGridLoadSaveTest, form_data_reads_over_the_grid_without_after_load)
{
    TVornDataGrid source;
    source.GetCells(1, 1).SetAsFloat(5);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    source.WriteGridData(buffer);
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    TGxLoadRecordingGrid grid;
    grid.GetCells(2, 2).SetAsString(QStringLiteral("kept"));

    grid.ReadGridData(buffer);

    // Unlike a load from a file or stream, this merges: cells absent from the data keep their
    // values, and the grid reports no state change.
    EXPECT_EQ(grid.GetCells(2, 2).GetAsString(), QStringLiteral("kept"));
    EXPECT_DOUBLE_EQ(double(grid.GetCells(1, 1).GetAsFloat()), 5.0);
    EXPECT_TRUE(grid.States.empty());
    EXPECT_EQ(grid.AfterLoads, 0);
}

TEST_F(TGxGridLoadSaveTest, saving_a_file_saves_the_open_editors_text)
{
    TVornDataGrid grid;
    grid.resize(400, 300);
    grid.show();
    QApplication::processEvents();
    grid.ChangeCurrent(QPoint(1, 1), false, true);
    grid.ShowEditor(true);
    // The text goes into the editor only, not into the cell. Saving has to close the editor and
    // take over its text first, or the file would lack it.
    grid.Editor().SetEditorText(QStringLiteral("typed"));

    grid.SaveToFile(Path("edited.vgd"), true);
    TVornDataGrid loaded;
    loaded.LoadFromFile(Path("edited.vgd"), false);

    EXPECT_FALSE(grid.Editing());
    EXPECT_EQ(loaded.GetCells(1, 1).GetAsString(), QStringLiteral("typed"));
}

TEST_F(TGxGridLoadSaveTest, a_delay_load_handler_that_sets_nothing_is_asked_again)
{
    TVornDataGrid grid;
    // The handler counts calls and stores no value, so the cell stays unloaded after the first
    // read. Two reads must therefore give two calls; remembering the first attempt would give one.
    int asked = 0;
    grid.OnDelayLoadCellValue = [&asked](TGxCustomGrid *, std::int32_t, std::int32_t) { ++asked; };
    grid.SetDelayLoadMode(true);
    TGxCell &cell = grid.GetCells(1, 1);

    (void)cell.GetAsString();
    (void)cell.GetAsString();

    EXPECT_EQ(asked, 2);
}

TEST_F(TGxGridLoadSaveTest, a_formula_of_no_cell_is_calculated_by_a_formula_grid_and_handed_back)
{
    TVornDataGrid formulaGrid;
    TGxCustomGrid baseGrid;

    const QVariant sum = formulaGrid.Calculate(QStringLiteral("1+2"));

    EXPECT_DOUBLE_EQ(sum.toDouble(), 3.0);
    // A formula calculated this way must not stay behind in the grid's formula list.
    EXPECT_EQ(formulaGrid.Formulas().Count(), 0);
    try {
        baseGrid.Calculate(QStringLiteral("1+2"));
        ADD_FAILURE() << "no error";
    } catch (const Exception &AError) {
        EXPECT_EQ(AError.Message(), QStringLiteral("Do not support"));
    }
}

TEST_F(TGxGridLoadSaveTest, text_files_set_the_fixed_and_total_counts_by_the_fixed_arguments)
{
    // Three rows of four fields. There is no line break after the last row, so no fourth row is
    // expected.
    WriteFile("t.txt", "a1\tb1\tc1\td1\r\na2\tb2\tc2\td2\r\na3\tb3\tc3\td3");
    struct TCase
    {
        // With 0 the text fills the client cells beside one fixed column and row: 1 + 4 = 5
        // columns, 1 + 3 = 4 rows, and a1 at (1, 1). With 1 the first text column and row become
        // the fixed ones, so the counts are 4 and 3 and a1 lands at (0, 0).
        int Fixed;
        int FixedCols, ColCount, FixedRows, RowCount;
        QPoint FirstText;
    };
    for (const TCase &c : {TCase{0, 1, 5, 1, 4, QPoint(1, 1)}, TCase{1, 1, 4, 1, 3, QPoint(0, 0)}}) {
        SCOPED_TRACE(c.Fixed);
        TVornDataGrid grid;

        grid.LoadFromTextFile(Path("t.txt"), c.Fixed, c.Fixed);

        EXPECT_EQ(grid.FixedColCount(), c.FixedCols);
        EXPECT_EQ(grid.ColCount(), c.ColCount);
        EXPECT_EQ(grid.FixedRowCount(), c.FixedRows);
        EXPECT_EQ(grid.RowCount(), c.RowCount);
        EXPECT_EQ(grid.GetCells(c.FirstText.x(), c.FirstText.y()).GetAsString(), QStringLiteral("a1"));
    }
}

TEST_F(TGxGridLoadSaveTest, ansi_and_utf8_with_bom_text_files_load_alike)
{
    const QString text = QStringLiteral("中文");
    // This file has no mark and is read in the ANSI code page; the other starts with the UTF-8
    // byte order mark, which must select UTF-8 and not end up in the cell.
    WriteFile("gbk.txt", plat::ToAnsi(text));
    WriteFile("utf8.txt", QByteArray("\xEF\xBB\xBF") + text.toUtf8());
    TVornDataGrid gbk;
    TVornDataGrid utf8;

    gbk.LoadFromTextFile(Path("gbk.txt"), 0, 0);
    utf8.LoadFromTextFile(Path("utf8.txt"), 0, 0);

    EXPECT_EQ(gbk.GetCells(1, 1).GetAsString(), text);
    EXPECT_EQ(utf8.GetCells(1, 1).GetAsString(), text);
}

TEST_F(TGxGridLoadSaveTest, text_files_are_saved_unquoted_in_the_ansi_code_page)
{
    TVornDataGrid grid;
    grid.SetRowCount(3);
    grid.SetColCount(3);
    grid.GetCells(1, 1).SetAsString(QStringLiteral("中\t文"));
    grid.GetCells(2, 2).SetAsString(QStringLiteral("x"));

    grid.SaveToTextFile(Path("out.txt"), false, false);

    // The fixed row and column are left out, so four cells remain. The tab inside (1, 1) is
    // written as it is, then comes a tab for the empty (2, 1), a line break, the empty (1, 2), a
    // tab and x. No line break follows the last row.
    EXPECT_EQ(ReadFile("out.txt"), plat::ToAnsi(QStringLiteral("中\t文\t\r\n\tx")));
}

TEST_F(TGxGridLoadSaveTest, a_grid_without_client_rows_saves_an_empty_text_file)
{
    TVornDataGrid grid;
    // The single row is the fixed one, so there is nothing to write. The file holds old text
    // beforehand, which shows that saving empties it rather than skipping it.
    grid.SetRowCount(1);
    WriteFile("out.txt", "old");

    grid.SaveToTextFile(Path("out.txt"), false, false);

    EXPECT_TRUE(QFile::exists(Path("out.txt")));
    EXPECT_TRUE(ReadFile("out.txt").isEmpty());
}

} // namespace
