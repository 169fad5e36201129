#include "OrviImportDataToBizGridHelper.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class TOrviImportDataToBizGridHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FGrid.SetColCount(4);
        FGrid.SetRowCount(3);
        FGrid.Columns(1).SetTitle(QStringLiteral("工号"));
        FGrid.Columns(2).SetTitle(QStringLiteral("备注"));
        FGrid.Columns(3).SetTitle(QStringLiteral("照片"));
        FGrid.GetCells(1, 1).SetAsString(QStringLiteral("kept"));
    }

    QString WriteText(const QString &AName, const QString &AText) const
    {
        const QString path = FFolder.filePath(AName);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("\xEF\xBB\xBF" + AText.toUtf8());
        return path;
    }
    void Import(const QString &AFile, int AStartCol = 1)
    {
        TOrviImportDataToBizGridHelper::ImportFile(AFile, {}, FGrid, AStartCol);
    }
    QString Cell(int ACol, int ARow) { return FGrid.GetCells(ACol, ARow).GetAsString(); }

    QTemporaryDir FFolder;
    TVornDataGrid FGrid;
};

} // namespace

TEST_F(TOrviImportDataToBizGridHelperTest, tab_separated_rows_land_after_the_last_value_by_title)
{
    Import(WriteText(QStringLiteral("rows.txt"), QStringLiteral(" 照片 \t其他\t工号\r\n/a.png\tx\tA1\r\n/b.png\ty\tA2\r\n")));

    ASSERT_EQ(FGrid.RowCount(), 4);
    EXPECT_EQ(Cell(1, 1), "kept");
    EXPECT_EQ(Cell(1, 2), "A1");
    EXPECT_EQ(Cell(3, 2), "/a.png");
    EXPECT_EQ(Cell(1, 3), "A2");
    EXPECT_EQ(Cell(3, 3), "/b.png");
    EXPECT_EQ(Cell(2, 2), "");
}

TEST_F(TOrviImportDataToBizGridHelperTest, titles_before_the_start_column_are_not_matched)
{
    Import(WriteText(QStringLiteral("rows.tsv"), QStringLiteral("工号\t照片\r\nA1\t/a.png\r\n")), 2);

    EXPECT_EQ(Cell(1, 1), "kept");
    EXPECT_EQ(Cell(1, 2), "");
    EXPECT_EQ(Cell(3, 1), "/a.png");
}

TEST_F(TOrviImportDataToBizGridHelperTest, a_grid_file_is_copied_by_its_titles)
{
    TVornDataGrid source;
    source.SetColCount(3);
    source.SetRowCount(3);
    source.GetCells(1, 1).SetAsString(QStringLiteral("照片"));
    source.GetCells(2, 1).SetAsString(QStringLiteral("工号"));
    source.GetCells(1, 2).SetAsString(QStringLiteral("/c.png"));
    source.GetCells(2, 2).SetAsString(QStringLiteral("C1"));
    const QString path = FFolder.filePath(QStringLiteral("rows.vorn"));
    source.SaveToFile(path, false);

    Import(path);

    EXPECT_EQ(Cell(1, 2), "C1");
    EXPECT_EQ(Cell(3, 2), "/c.png");
}

// The hook is process-wide and the client's start installs it, so the state
// without it is checked in a fresh process.
TEST_F(TOrviImportDataToBizGridHelperTest, workbooks_and_missing_files_import_nothing_without_the_hook)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString workbook = WriteText(QStringLiteral("rows.xls"), QStringLiteral("工号\r\nA1\r\n"));

    EXPECT_EXIT(
        {
            Import(workbook);
            Import(FFolder.filePath(QStringLiteral("none.txt")));
            std::exit(FGrid.RowCount() == 3 && Cell(1, 2).isEmpty() ? EXIT_SUCCESS : EXIT_FAILURE);
        },
        ::testing::ExitedWithCode(EXIT_SUCCESS), "");
}

TEST_F(TOrviImportDataToBizGridHelperTest, an_installed_workbook_hook_receives_the_file)
{
    const QString workbook = WriteText(QStringLiteral("rows.XLSX"), QStringLiteral("x"));
    QString got;
    TOrviImportDataToBizGridHelper::SetWorkbookImport(
        [&](const QString &AFileName, const TOrviImportDataToBizGridHelper::TFieldList &, TVornDataGrid &,
            int AStartCol) { got = AFileName + QString::number(AStartCol); });

    Import(workbook);
    TOrviImportDataToBizGridHelper::SetWorkbookImport(nullptr);

    EXPECT_EQ(got, workbook + "1");
}
