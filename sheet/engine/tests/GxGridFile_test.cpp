// Grids written as sheets and read back: which records a grid becomes, how
// formats are shared, and byte-exact round trips through fresh grids.

#include "GxGridFile.h"

#include "Exception.h"
#include "GxCell.h"
#include "GxCellRecords.h"
#include "GxCheckBoxCell.h"
#include "GxComboBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxExceptionReporter.h"
#include "GxGridFileBytes.h"
#include "GxGridStyle.h"
#include "GxMultiColumnCell.h"
#include "GxSheetRecords.h"
#include "GxTreeCell.h"
#include "GxTreeGrid.h"
#include "GxTreeGridRows.h"
#include "GxTreeNode.h"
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

// The model a grid becomes, read back from its bytes.
std::unique_ptr<TGxWorkbook> ModelOf(TGxCustomGrid &AGrid, bool ASaveFixedCells = true)
{
    return ModelOf(SavedGrid(AGrid, ASaveFixedCells));
}

void LoadGrid(TGxGridFile &AFile, const QByteArray &ABytes)
{
    QBuffer buffer;
    buffer.setData(ABytes);
    buffer.open(QIODevice::ReadOnly);
    AFile.LoadFromStream(buffer);
}

// Reads the first sheet of a saved grid into AGrid.
void ReadBack(TGxCustomGrid &AGrid, const QByteArray &ABytes, bool AAutoCalcFormula = false)
{
    TGxGridFile file;
    LoadGrid(file, ABytes);
    file.ReadWorkBook(AGrid, 0, AAutoCalcFormula);
}

// Exposes the fix-up a descendant sets around its own reads, and the globals.
class TGxFixupGridFile : public TGxGridFile
{
public:
    void BeginFixup() { FFormulaFixer = std::make_unique<TGxFormulaFixup>(); }
    TGxFormulaFixup &Fixer() { return *FFormulaFixer; }
    using TGxGridFile::GetGlobals;
};

QByteArray SavedModel(TGxWorkbook &AModel)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    AModel.SaveToStream(buffer);
    return buffer.data();
}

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
    ReadBack(loaded, first, true);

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

TEST_F(TGxGridFileTest, a_row_past_the_records_range_fails_the_save_and_leaves_the_old_file)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grid.vgd"));
    TVornDataGrid grid;
    grid.GetCells(1, 1).SetAsFloat(1);
    grid.SaveToFile(path, true);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();

    TVornDataGrid tall;
    tall.SetRowCount(70001);
    tall.SetRowHeights(70000, 40);

    EXPECT_THROW(tall.SaveToFile(path, true), EWriteError);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(TGxGridFileTest, control_data_of_list_and_check_box_cells_comes_back)
{
    TVornDataGrid grid;
    grid.SetCellTypes(1, 1, cellDropDownList);
    TGxComboBoxCell &drop = grid.GetComboBoxCells(1, 1);
    for (const char *item : {"a", "b", "c"})
        drop.AddItem(QLatin1String(item));
    drop.SetDropItemCount(5);
    drop.SetItemIndex(1);
    grid.SetCellTypes(2, 1, cellRadioBox);
    TGxRadioBoxCell &radio = grid.GetRadioBoxCells(2, 1);
    for (const char *item : {"r0", "r1", "r2", "r3"})
        radio.AddItem(QLatin1String(item));
    radio.SetColumnCount(2);
    radio.SetAsInteger(2);
    grid.SetCellTypes(3, 1, cellMultiCheckBox);
    TGxMultiCheckBoxCell &multi = grid.GetMultiCheckBoxCells(3, 1);
    multi.AddItem(QStringLiteral("A"));
    multi.AddItem(QStringLiteral("B"));
    multi.SetAsString(QStringLiteral("B"));
    grid.SetCellTypes(1, 2, cellCheckBox);
    grid.GetCheckBoxCells(1, 2).SetCaption(QStringLiteral("同意"));
    grid.GetCheckBoxCells(1, 2).SetGroupName(QStringLiteral("g1"));
    const QByteArray first = SavedGrid(grid);

    TVornDataGrid loaded;
    ReadBack(loaded, first);

    EXPECT_EQ(loaded.GetCellTypes(1, 1), cellDropDownList);
    TGxComboBoxCell &dropBack = loaded.GetComboBoxCells(1, 1);
    ASSERT_EQ(dropBack.GetItemCount(), 3);
    EXPECT_EQ(dropBack.GetItem(2), QStringLiteral("c"));
    EXPECT_EQ(dropBack.ItemIndex(), 1);
    EXPECT_EQ(dropBack.DropItemCount(), 5);
    TGxRadioBoxCell &radioBack = loaded.GetRadioBoxCells(2, 1);
    EXPECT_EQ(radioBack.GetItemCount(), 4);
    EXPECT_EQ(radioBack.ColumnCount(), 2);
    EXPECT_EQ(radioBack.GetAsInteger(), 2);
    TGxMultiCheckBoxCell &multiBack = loaded.GetMultiCheckBoxCells(3, 1);
    ASSERT_EQ(multiBack.GetItemCount(), 2);
    EXPECT_FALSE(multiBack.GetChecked(0));
    EXPECT_TRUE(multiBack.GetChecked(1));
    EXPECT_EQ(multiBack.GetAsString(), QStringLiteral("B"));
    EXPECT_EQ(loaded.GetCheckBoxCells(1, 2).Caption(), QStringLiteral("同意"));
    EXPECT_EQ(loaded.GetCheckBoxCells(1, 2).GroupName(), QStringLiteral("g1"));
    EXPECT_EQ(SavedGrid(loaded).toHex(), first.toHex());
}

TEST_F(TGxGridFileTest, a_drop_down_record_over_a_text_cell_fails_the_read_with_invalid_cast)
{
    TVornDataGrid grid;
    grid.GetCells(1, 1).SetAsString(QStringLiteral("text"));
    auto model = ModelOf(grid);
    model->Sheets()[0].AddComboBoxData(std::make_unique<TGxComboBoxDataRecord>(1, 1, 0));
    TVornDataGrid loaded;
    TGxGridFile file;
    LoadGrid(file, SavedModel(*model));

    EXPECT_THROW(file.ReadWorkBook(loaded, 0, false), EInvalidCast);

    EXPECT_EQ(loaded.State(), gsNormal);
}

// A damaged file may place a cell far outside the dimensions it states: the
// cell is left out instead of growing a row to billions of columns.
TEST_F(TGxGridFileTest, cells_outside_the_files_dimensions_are_left_out)
{
    TVornDataGrid grid;
    grid.SetRowCount(3);
    grid.SetColCount(3);
    grid.GetCells(1, 1).SetAsFloat(2);
    auto model = ModelOf(grid);
    const std::pair<int, int> outside[] = {{1'600'000'000, 1}, {1, 1'600'000'000}, {-1, 1}, {1, -1}, {3, 1}, {1, 3}};
    for (const auto &[col, row] : outside)
        model->Sheets()[0].AddCell(std::make_unique<TGxNumberRecord>(row, col, 0, 0, 9.0));
    TVornDataGrid loaded;

    ReadBack(loaded, SavedModel(*model));

    EXPECT_EQ(loaded.ColCount(), 3);
    EXPECT_EQ(loaded.RowCount(), 3);
    EXPECT_EQ(loaded.GetCells(1, 1).GetAsFloat(), 2);
    TGxCell *cell = nullptr;
    EXPECT_FALSE(loaded.SeekCell(3, 1, cell));
    EXPECT_FALSE(loaded.SeekCell(1, 3, cell));
}

// Notes, hints, cell names and column texts name their places too: one
// outside the stated dimensions is left out, not grown into.
TEST_F(TGxGridFileTest, texts_outside_the_files_dimensions_are_left_out)
{
    TVornDataGrid grid;
    grid.SetRowCount(3);
    grid.SetColCount(3);
    auto model = ModelOf(grid);
    TGxWorkSheet &sheet = model->Sheets()[0];
    sheet.TagList().Add(std::make_unique<TGxTagRecord>(1, 1, QStringLiteral("kept")));
    sheet.TagList().Add(std::make_unique<TGxTagRecord>(1'600'000'000, 1, QStringLiteral("far")));
    sheet.HintList().Add(std::make_unique<TGxHintRecord>(1, 1'600'000'000, QStringLiteral("far")));
    sheet.ColNameList().Add(std::make_unique<TGxColNameRecord>(1'600'000'000, QStringLiteral("far")));
    sheet.ColNameList().Add(std::make_unique<TGxColNameRecord>(-1, QStringLiteral("far")));
    TVornDataGrid loaded;

    ReadBack(loaded, SavedModel(*model));

    EXPECT_EQ(loaded.ColCount(), 3);
    EXPECT_EQ(loaded.RowCount(), 3);
    EXPECT_EQ(loaded.GetCells(1, 1).Note(), QStringLiteral("kept"));
    EXPECT_TRUE(loaded.GetCells(1, 1).Hint().isEmpty());
}

// A size whose fixed rows lie beyond its last row, or with more rows than a
// sheet holds, fails the read as damaged and grows nothing.
TEST_F(TGxGridFileTest, a_damaged_size_fails_the_read_without_growing_the_grid)
{
    const struct
    {
        std::int32_t FirstRow, LastRow;
        std::uint16_t FirstCol, LastCol;
    } sizes[] = {{1'600'000'000, 2, 0, 2}, {-1, 2, 0, 2}, {0, 2'000'000'000, 0, 2}, {4, 2, 0, 2}, {0, 2, 60'000, 2}};
    for (const auto &size : sizes) {
        TVornDataGrid grid;
        grid.SetRowCount(3);
        grid.SetColCount(3);
        auto model = ModelOf(grid);
        model->Sheets()[0].SetDimensions(
            std::make_unique<TGxDimensionsRecord>(size.FirstRow, size.LastRow, size.FirstCol, size.LastCol));
        TVornDataGrid loaded;
        const int fresh = loaded.RowCount();

        EXPECT_THROW(ReadBack(loaded, SavedModel(*model)), EReadError) << size.FirstRow << " " << size.LastRow;
        EXPECT_EQ(loaded.RowCount(), fresh);
    }
}

TEST_F(TGxGridFileTest, columns_and_cells_come_back_with_their_kinds)
{
    TVornDataGrid grid;
    grid.Columns(2).SetCellType(cellCheckBox);
    grid.SetCellTypes(1, 1, cellNumberSpin);
    grid.GetCells(1, 1).SetAsFloat(3);
    grid.SetCellTypes(3, 2, cellHyperlink);
    const QByteArray first = SavedGrid(grid);

    TVornDataGrid loaded;
    ReadBack(loaded, first);

    EXPECT_EQ(SavedGrid(loaded).toHex(), first.toHex());
    EXPECT_EQ(loaded.Columns(2).CellType(), cellCheckBox);
    EXPECT_EQ(loaded.GetCellTypes(2, 3), cellCheckBox);
    EXPECT_EQ(loaded.GetCellTypes(1, 1), cellNumberSpin);
    EXPECT_EQ(loaded.GetCellTypes(3, 2), cellHyperlink);
}

TEST_F(TGxGridFileTest, a_tree_grid_keeps_its_tree_cells_whatever_the_column_format_says)
{
    TVornDataGrid grid;
    grid.Columns(1).SetCellType(cellNumberSpin);
    grid.SetCellTypes(1, 2, cellNumberSpin);
    grid.GetCells(1, 2).SetAsFloat(3);
    TGxGridFile file;
    LoadGrid(file, SavedGrid(grid));
    TGxTreeGrid tree;
    ASSERT_EQ(tree.TreeColumn(), 1);

    file.ReadWorkBook(tree, 0, false);

    EXPECT_EQ(tree.Columns(1).CellType(), cellDefault);
    EXPECT_NE(dynamic_cast<TGxTreeCell *>(&tree.GetCells(1, 2)), nullptr);
    EXPECT_NE(dynamic_cast<TGxTreeCell *>(&tree.GetCells(1, 3)), nullptr);
}

TEST_F(TGxGridFileTest, a_tree_with_a_collapsed_node_comes_back_with_its_levels_expansion_and_hidden_rows)
{
    TGxTreeGrid tree;
    tree.SetColCount(3);
    TGxTreeNode *a = tree.Tree().AddNode(nullptr);
    TGxTreeNode *a1 = tree.Tree().AddNode(a);
    tree.Tree().AddNode(a1);
    tree.Tree().AddNode(nullptr);
    a1->Collapse();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    tree.SaveToStream(buffer, true);
    const QByteArray first = buffer.data();

    TGxTreeGrid loaded;
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    loaded.LoadFromStream(buffer, false);

    const auto row = [&loaded](std::int32_t ARow) -> TGxTreeGridRow & {
        return static_cast<TGxTreeGridRow &>(loaded.GetRowObject(ARow));
    };
    const struct
    {
        int Level;
        bool Expanded, Visible;
    } rows[] = {{0, true, true}, {1, false, true}, {2, false, false}, {0, true, true}};
    for (std::int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(row(i + 1).GetLevel(), rows[i].Level);
        EXPECT_EQ(row(i + 1).GetExpanded(), rows[i].Expanded);
        EXPECT_EQ(loaded.GetRowVisible(i + 1), rows[i].Visible);
    }
    EXPECT_EQ(loaded.RowCount(), tree.RowCount());
    EXPECT_EQ(SavedGrid(loaded).toHex(), first.toHex());
    loaded.GetRowNode(2)->Expand();
    EXPECT_TRUE(loaded.GetRowVisible(3));
}

TEST_F(TGxGridFileTest, a_row_level_of_FFFF_loads_as_0)
{
    TGxTreeGrid tree;
    tree.Tree().AddNode(nullptr);
    tree.Tree().AddNode(tree.Tree().FindItem(0));
    auto model = ModelOf(tree);
    auto &rows = model->Sheets()[0].Rows();
    for (int i = 0; i < rows.Count(); ++i)
        static_cast<TGxRowRecord &>(*rows.GetItem(i)).SetLevel(0xFFFF);
    TGxTreeGrid loaded;
    TGxGridFile file;
    LoadGrid(file, SavedModel(*model));

    file.ReadWorkBook(loaded, 0, false);

    EXPECT_EQ(static_cast<TGxTreeGridRow &>(loaded.GetRowObject(2)).GetLevel(), 0);
}

TEST_F(TGxGridFileTest, cells_of_one_format_share_the_style_built_for_its_first_cell)
{
    TVornDataGrid grid;
    for (const int col : {1, 2}) {
        grid.GetCells(col, 1).GetStyle().SetBgColor(0x00FF00);
        grid.GetCells(col, 1).SetAsFloat(col);
    }
    const QByteArray bytes = SavedGrid(grid);
    const auto xf = static_cast<const TGxCellRecord &>(*ModelOf(grid)->Sheets()[0].Cells().GetItem(0)).XF();
    TGxFixupGridFile file;
    LoadGrid(file, bytes);
    TGxGridStyle first, second;

    file.ApplyXF(first, true, xf);
    auto &record = static_cast<TGxXFRecord &>(*file.GetGlobals().XFList().GetItem(xf));
    TGxXFData changed = record.XFData();
    changed.BgColor = 0x0000FF;
    record.SetXFData(changed);
    file.ApplyXF(second, true, xf);

    EXPECT_EQ(first.BgColor(), TColor(0x00FF00));
    EXPECT_EQ(second.BgColor(), TColor(0x00FF00));
    TVornDataGrid loaded;
    file.ReadSheet(loaded, 0);
    EXPECT_EQ(loaded.GetCells(2, 1).GetStyle().BgColor(), TColor(0x00FF00));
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
