// Grids written as sheets and read back: which records a grid becomes, how
// formats are shared, and byte-exact round trips through fresh grids.

#include "GxGridFile.h"

#include "Exception.h"
#include "GxCell.h"
#include "GxCellRecords.h"
#include "GxCustomDataGrid.h"
#include "GxExceptionReporter.h"
#include "GxGridStyle.h"
#include "GxSheetRecords.h"
#include "GxWorkbook.h"
#include "QuillTest.h"
#include "Screen.h"
#include "SheetRegistration.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray SavedGrid(TGxCustomGrid &AGrid, bool ASaveFixedCells = true)
{
    TGxGridFile file;
    file.WriteWorkBook(AGrid, ASaveFixedCells);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    file.SaveToStream(buffer);
    return buffer.data();
}

// The model a grid becomes, read back from its bytes.
std::unique_ptr<TGxWorkbook> ModelOf(TGxCustomGrid &AGrid, bool ASaveFixedCells = true)
{
    QBuffer buffer;
    buffer.setData(SavedGrid(AGrid, ASaveFixedCells));
    buffer.open(QIODevice::ReadOnly);
    auto workbook = std::make_unique<TGxWorkbook>();
    workbook->LoadFromStream(buffer);
    return workbook;
}

void LoadGrid(TGxGridFile &AFile, const QByteArray &ABytes)
{
    QBuffer buffer;
    buffer.setData(ABytes);
    buffer.open(QIODevice::ReadOnly);
    AFile.LoadFromStream(buffer);
}

// Exposes the fix-up a descendant sets around its own reads.
class TGxFixupGridFile : public TGxGridFile
{
public:
    void BeginFixup() { FFormulaFixer = std::make_unique<TGxFormulaFixup>(); }
    TGxFormulaFixup &Fixer() { return *FFormulaFixer; }
};

class TGxGridFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        plat::PinPixelsPerInch(96);
        SetGxExceptionReporter([this](const QString &AMessage) { FReports << AMessage; });
    }
    void TearDown() override
    {
        SetGxExceptionReporter({});
        plat::PinPixelsPerInch(0);
    }

    // Values, a formula, a bold cell, a merge, texts and sizes.
    void Fill(TVornDataGrid &AGrid)
    {
        AGrid.SetRowCount(6);
        AGrid.SetColCount(4);
        AGrid.GetCells(1, 1).SetAsFloat(2);
        AGrid.GetCells(2, 1).SetAsString(QStringLiteral("甲乙"));
        AGrid.GetCells(3, 1).SetFormula(QStringLiteral("A1*3"));
        AGrid.GetCells(1, 2).GetStyle().SetFontStyle(TFontStyles{fsBold});
        AGrid.GetCells(1, 2).SetAsInteger(7);
        AGrid.GetCells(2, 3).SetNote(QStringLiteral("note"));
        AGrid.GetCells(3, 3).SetHint(QStringLiteral("hint"));
        AGrid.Merge(QRect(1, 4, 2, 1));
        AGrid.SetRowHeights(2, 30);
        AGrid.SetColWidths(3, 100);
        AGrid.SetTagStr(QStringLiteral("sheet note"));
    }

    QStringList FReports;
};

int CountRecords(const TGxRecordList &AList, std::uint16_t AID)
{
    int count = 0;
    for (int i = 0; i < AList.Count(); ++i)
        count += AList.GetItem(i) && AList.GetItem(i)->ID() == AID;
    return count;
}

TEST_F(TGxGridFileTest, a_grid_saved_loaded_into_a_fresh_grid_and_saved_again_gives_the_same_bytes)
{
    TVornDataGrid grid;
    Fill(grid);
    const QByteArray first = SavedGrid(grid);

    TVornDataGrid loaded;
    TGxGridFile file;
    LoadGrid(file, first);
    file.ReadWorkBook(loaded, 0, true);

    EXPECT_EQ(SavedGrid(loaded).toHex(), first.toHex());
    EXPECT_EQ(loaded.GetCells(2, 1).GetAsString(), QStringLiteral("甲乙"));
    EXPECT_EQ(loaded.GetCells(3, 1).GetFormula(), QStringLiteral("A1*3"));
    EXPECT_DOUBLE_EQ(double(loaded.GetCells(3, 1).GetAsFloat()), 6.0);
    EXPECT_TRUE(loaded.GetCells(1, 2).GetStyle().FontStyle().Contains(fsBold));
    EXPECT_EQ(loaded.GetCells(2, 3).Note(), QStringLiteral("note"));
    EXPECT_EQ(loaded.GetMergedCellCount(), 1);
    EXPECT_EQ(loaded.GetRowHeights(2), 30);
    EXPECT_EQ(loaded.GetColWidths(3), 100);
    EXPECT_EQ(loaded.TagStr(), QStringLiteral("sheet note"));
    EXPECT_TRUE(FReports.isEmpty());
}

TEST_F(TGxGridFileTest, one_grid_is_one_visible_sheet_named_VornGrid_with_default_format_0)
{
    TVornDataGrid grid;

    auto model = ModelOf(grid);

    ASSERT_EQ(model->Globals().BoundSheets().Count(), 1);
    const auto &bound = static_cast<const TGxBoundSheetRecord &>(*model->Globals().BoundSheets().GetItem(0));
    EXPECT_EQ(bound.SheetName(), QStringLiteral("VornGrid"));
    EXPECT_EQ(bound.Visibility(), zsvVisible);
    EXPECT_EQ(model->Sheets()[0].SheetXF(), 0);
}

TEST_F(TGxGridFileTest, fixed_rows_left_out_write_no_rows_or_cells_yet_keep_their_count)
{
    TVornDataGrid grid;
    grid.SetFixedRowCount(2);
    grid.SetRowHeights(0, 40);
    grid.GetCells(1, 0).SetAsString(QStringLiteral("title"));
    grid.GetCells(1, 2).SetAsFloat(1);

    auto model = ModelOf(grid, false);

    auto &sheet = model->Sheets()[0];
    EXPECT_EQ(sheet.Dimensions()->FirstRow(), 2);
    EXPECT_EQ(sheet.Rows().Count(), 0);
    ASSERT_EQ(sheet.Cells().Count(), 1);
    EXPECT_EQ(static_cast<const TGxCellRecord &>(*sheet.Cells().GetItem(0)).Row(), 2);
}

TEST_F(TGxGridFileTest, two_bold_cells_share_one_format_and_one_font)
{
    TVornDataGrid grid;
    for (const int col : {1, 2}) {
        grid.GetCells(col, 1).GetStyle().SetFontStyle(TFontStyles{fsBold});
        grid.GetCells(col, 1).SetAsFloat(col);
    }

    auto model = ModelOf(grid);

    const auto &cells = model->Sheets()[0].Cells();
    ASSERT_EQ(cells.Count(), 2);
    const auto xf = static_cast<const TGxCellRecord &>(*cells.GetItem(0)).XF();
    EXPECT_NE(xf, 0);
    EXPECT_EQ(static_cast<const TGxCellRecord &>(*cells.GetItem(1)).XF(), xf);
    EXPECT_EQ(model->Globals().XFList().Count(), 2);
    EXPECT_EQ(model->Globals().Fonts().Count(), 2);
}

TEST_F(TGxGridFileTest, an_empty_cell_writes_only_what_sets_it_apart)
{
    struct TCase
    {
        const char *Name;
        std::function<void(TGxCell &)> Change;
        int Cells;
        int Notes;
    };
    const TCase cases[] = {
        {"untouched", [](TGxCell &) {}, 0, 0},
        {"bold", [](TGxCell &ACell) { ACell.GetStyle().SetFontStyle(TFontStyles{fsBold}); }, 1, 0},
        {"note only", [](TGxCell &ACell) { ACell.SetNote(QStringLiteral("n")); }, 0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TVornDataGrid grid;
        c.Change(grid.GetCells(1, 1));

        auto model = ModelOf(grid);

        auto &sheet = model->Sheets()[0];
        EXPECT_EQ(sheet.Cells().Count(), c.Cells);
        EXPECT_EQ(CountRecords(sheet.Cells(), TGxBlankRecord::RecordID), c.Cells);
        EXPECT_EQ(sheet.TagList().Count(), c.Notes);
    }
}

TEST_F(TGxGridFileTest, a_row_of_20_pixels_is_300_twips)
{
    TVornDataGrid grid;
    grid.SetRowHeights(2, 20);

    auto model = ModelOf(grid);

    ASSERT_EQ(model->Sheets()[0].Rows().Count(), 1);
    const auto &row = static_cast<const TGxRowRecord &>(*model->Sheets()[0].Rows().GetItem(0));
    EXPECT_EQ(row.Row(), 2);
    EXPECT_EQ(row.Height(), 300);
    EXPECT_EQ(row.Level(), 0xFFFF);
}

TEST_F(TGxGridFileTest, a_fix_up_leaves_formulas_unassigned_until_it_runs)
{
    TVornDataGrid grid;
    grid.GetCells(1, 1).SetAsFloat(4);
    grid.GetCells(2, 1).SetFormula(QStringLiteral("A1+1"));
    const QByteArray bytes = SavedGrid(grid);

    TVornDataGrid loaded;
    TGxFixupGridFile file;
    LoadGrid(file, bytes);
    file.BeginFixup();
    file.ReadSheet(loaded, 0);

    EXPECT_FALSE(loaded.GetCells(2, 1).IsFormula());
    file.Fixer().Fixup();
    EXPECT_EQ(loaded.GetCells(2, 1).GetFormula(), QStringLiteral("A1+1"));
    EXPECT_DOUBLE_EQ(double(loaded.GetCells(2, 1).GetAsFloat()), 5.0);
}

TEST_F(TGxGridFileTest, a_sheet_is_found_by_its_exact_name_only)
{
    TVornDataGrid grid;
    grid.GetCells(1, 1).SetAsFloat(9);
    TGxGridFile file;
    LoadGrid(file, SavedGrid(grid));

    TVornDataGrid byOtherCase;
    file.ReadSheet(byOtherCase, QStringLiteral("vorngrid"));
    TVornDataGrid byName;
    file.ReadSheet(byName, QStringLiteral("VornGrid"));

    EXPECT_TRUE(byOtherCase.GetCells(1, 1).IsEmpty());
    EXPECT_DOUBLE_EQ(double(byName.GetCells(1, 1).GetAsFloat()), 9.0);
}

TEST_F(TGxGridFileTest, a_failed_save_leaves_the_old_file_as_it_was)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grid.vgd"));
    TVornDataGrid grid;
    grid.GetCells(1, 1).SetAsFloat(1);
    TGxGridFile first;
    first.WriteWorkBook(grid, true);
    first.Save(path);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();

    TVornDataGrid tall;
    tall.SetRowCount(70001);
    tall.SetRowHeights(70000, 40);
    TGxGridFile second;

    EXPECT_THROW(
        {
            second.WriteWorkBook(tall, true);
            second.Save(path);
        },
        EWriteError);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

// The grid files that seed the grid file's fuzz target: made here when
// missing, and kept equal to what the writer produces.
TEST_F(TGxGridFileTest, seed_files_load_whole_or_report_their_damage)
{
    TVornDataGrid grid;
    Fill(grid);
    const QByteArray whole = SavedGrid(grid);
    const struct
    {
        const char *Name;
        QByteArray Bytes;
        int Reports;
    } seeds[] = {
        {"grid.vgd", whole, 0},
        {"cut_in_sheet.vgd", whole.left(whole.size() - 40), 1},
    };
    const QString folder = quilltest::SourceDir() + QStringLiteral("/testing/fixtures/fuzz/GridFile/");
    QDir().mkpath(folder);
    for (const auto &seed : seeds) {
        SCOPED_TRACE(seed.Name);
        FReports.clear();

        TGxGridFile file;
        LoadGrid(file, seed.Bytes);

        EXPECT_EQ(FReports.size(), seed.Reports);
        EXPECT_EQ(file.SheetCount(), 1);
        QFile stored(folder + QLatin1String(seed.Name));
        if (!stored.exists()) {
            ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
            stored.write(seed.Bytes);
        } else {
            ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
            EXPECT_EQ(stored.readAll(), seed.Bytes);
        }
    }
}

} // namespace
