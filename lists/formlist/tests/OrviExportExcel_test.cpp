// The workbook export of a grid: the file asked for with the remembered
// extension, and what each format gets of the grid, read back with the
// client's own workbook reader.

#include "OrviExportExcel.h"

#include "ExportTestKit.h"
#include "GxCustomDataGrid.h"
#include "GxImageRecord.h"
#include "OrviExcelParams.h"
#include "OrviSession.h"
#include "QuillTest.h"
#include "TestFiles.h"
#include "spInterfacedObject.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUuid>
#include <QtGui/QImage>


namespace OrviExportExcelTest {

// An account of its own for each test, so that no remembered extension
// is found at first.
class TExportLogin final : public TspInterfacedObject, public IOrviSessionInfo
{
public:
    QString GetDomainPath() override { return QStringLiteral("http://export.example/"); }
    QString GetUserName() override { return FAccount; }
    QString GetAccount() override { return FAccount; }

private:
    const QString FAccount = QUuid::createUuid().toString(QUuid::Id128);
};

// A 4 x 4 grid with one fixed row and column: titles in row 0, the data
// "r<row>c<col>" below.
class TOrviExportExcelTest : public ::testing::Test
{
protected:
    TOrviExportExcelTest()
    {
        Grid.SetColCount(4);
        Grid.SetRowCount(4);
        for (int col = 1; col < 4; ++col) {
            Grid.GetCells(col, 0).SetAsString(QStringLiteral("t%1").arg(col));
            for (int row = 1; row < 4; ++row)
                Grid.GetCells(col, row).SetAsString(QStringLiteral("r%1c%2").arg(row).arg(col));
        }
    }

    quilltest::TSaveChoices Choices;
    std::deque<std::optional<QString>> &Answers = Choices.Answers;
    const std::vector<TOrviFileChoice> &Asked = Choices.Asked;

    TGxCustomDataGrid Grid;
    const TspRef<IOrviSessionInfo> Login = spNew<TExportLogin>();
    const QString Folder = quilltest::MakeEmptyTempDir(QStringLiteral("export-excel"));
};

} // namespace OrviExportExcelTest

using namespace OrviExportExcelTest;

TEST_F(TOrviExportExcelTest, the_dialog_proposes_the_remembered_extension_and_remembers_the_chosen_one)
{
    Answers = {Folder + QStringLiteral("a.xls"), std::nullopt, Folder + QStringLiteral("b.xlsq")};

    TOrviExportExcel::ExportFormExcel(Login, Grid, QStringLiteral("销售/订单\\1"), nullptr);
    TOrviExportExcel::ExportFormExcel(Login, Grid, QStringLiteral("销售订单"), nullptr);
    TOrviExportExcel::ExportFormExcel(Login, Grid, QStringLiteral("销售订单"), nullptr);

    ASSERT_EQ(Asked.size(), 3u);
    EXPECT_EQ(Asked[0].Filter, "所有Excel文件|*.xls;*.xlsx;*.xlsq|Excel97-2003文件(*.xls)|*.xls|"
                               "Excel文件(*.xlsx)|*.xlsx|栖格表格文件(*.xlsq)|*.xlsq");
    EXPECT_EQ(Asked[0].DefaultExt, "xlsx");
    EXPECT_EQ(Asked[0].FileName, "销售_订单_1");
    EXPECT_EQ(Asked[1].DefaultExt, "xls");
    EXPECT_EQ(Asked[2].DefaultExt, "xls");
    EXPECT_TRUE(QFile::exists(Folder + QStringLiteral("a.xls")));
    EXPECT_TRUE(QFile::exists(Folder + QStringLiteral("b.xlsq")));
    EXPECT_EQ(QDir(Folder).entryList(QDir::Files).size(), 2);
}

TEST_F(TOrviExportExcelTest, the_rows_after_the_fixed_ones_go_out_under_their_titles_while_row_0_shows)
{
    struct TCase
    {
        const char *File;
        bool TitlesShown;
        const char *Written;
    };
    const std::vector<TCase> cases = {
        {"plain.xlsx", true, "plain.xlsx"},
        {"own.xlsq", true, "own.xlsq"},
        {"old.xls", true, "old.xls"},
        {"bare", true, "bare.xls"},
        {"untitled.xlsx", false, "untitled.xlsx"},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.File);
        Grid.SetRowVisible(0, item.TitlesShown);
        Answers = {Folder + QString::fromUtf8(item.File)};
        QString sheet;

        TOrviExportExcel::ExportFormExcel(Login, Grid, QStringLiteral("明细"), nullptr);

        const QStringList rows = quilltest::WorkbookRows(Folder + QString::fromUtf8(item.Written), &sheet);
        const QStringList data{"r1c1,r1c2,r1c3", "r2c1,r2c2,r2c3", "r3c1,r3c2,r3c3"};
        EXPECT_EQ(rows, item.TitlesShown ? QStringList{"t1,t2,t3"} + data : data);
        EXPECT_EQ(sheet, "明细");
    }
}

TEST_F(TOrviExportExcelTest, titles_and_rows_without_a_sheet_caption_share_one_sheet)
{
    for (const char *file : {"nameless.xls", "nameless.xlsx"}) {
        SCOPED_TRACE(file);
        QString sheet;

        TOrviExportExcel::ExportExcel(Folder + QString::fromUtf8(file), QString(), Grid, 1, nullptr, true);

        EXPECT_EQ(quilltest::WorkbookRows(Folder + QString::fromUtf8(file), &sheet),
                  (QStringList{"t1,t2,t3", "r1c1,r1c2,r1c3", "r2c1,r2c2,r2c3", "r3c1,r3c2,r3c3"}));
        EXPECT_EQ(sheet, "Sheet1");
    }
}

TEST_F(TOrviExportExcelTest, a_range_without_rows_writes_the_titles_alone)
{
    const QString file = Folder + QStringLiteral("titles.xlsx");

    TOrviExportExcel::ExportExcel(file, QStringLiteral("S"), Grid, 4, nullptr, true);

    EXPECT_EQ(quilltest::WorkbookRows(file), QStringList{"t1,t2,t3"});
}

TEST_F(TOrviExportExcelTest, the_frozen_rows_are_the_grids_own_again_after_an_export_also_a_failed_one)
{
    Grid.SetViewLockRow(2);

    TOrviExportExcel::ExportExcel(Folder + QStringLiteral("ok.xlsx"), QStringLiteral("S"), Grid, 1, nullptr, true);
    const bool raised = quilltest::Raised<std::exception>([&] {
        TOrviExportExcel::ExportExcel(Folder + QStringLiteral("missing/no.xlsx"), QStringLiteral("S"), Grid, 1,
                                      nullptr, true);
    }).has_value();

    EXPECT_TRUE(raised);
    EXPECT_EQ(Grid.ViewLockRow(), 2);
    EXPECT_FALSE(QFile::exists(Folder + QStringLiteral("missing")));
}

TEST_F(TOrviExportExcelTest, pictures_asked_for_as_files_go_beside_the_workbook)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    const TGxGraphic picture{ikPng, image, {}};
    Grid.GetCells(2, 2).SetImageIndex(Grid.AddImage(&picture));
    const TspRef<TOrviExportExcelContentParams> params = spNew<TOrviExportExcelContentParams>(true, QString());

    TOrviExportExcel::ExportExcel(Folder + QStringLiteral("book.xlsx"), QStringLiteral("S"), Grid, 1, params.get(),
                                  true);

    const QStringList pictures = QDir(Folder + QStringLiteral("book_Images")).entryList(QDir::Files);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_TRUE(quilltest::ReadFileBytes(Folder + QStringLiteral("book_Images/") + pictures[0]).startsWith("\x89PNG"));
}

TEST(TOrviExportExcel, names_lose_their_separators_and_extensions_are_read_after_the_last_dot)
{
    EXPECT_EQ(TOrviExportExcel::DefaultFileName(QStringLiteral("a/b\\c") + QChar(u'\0') + QStringLiteral("d")),
              "a_b_c_d");
    const std::vector<std::pair<QString, QString>> extensions = {
        {"a.xlsx", "xlsx"}, {"/x.y/a", ""}, {"c:a", ""}, {"a.b.XLS", "XLS"}, {"a\\b.c", "c"}, {"a.", ""}};
    for (const auto &[name, extension] : extensions)
        EXPECT_EQ(TOrviExportExcel::FileExtension(name), extension) << name.toStdString();
}

TEST_F(TOrviExportExcelTest, the_plain_dialog_writes_from_the_start_row_and_a_cancel_writes_nothing)
{
    Grid.SetViewLockRow(1);
    Answers = {std::nullopt, Folder + QStringLiteral("out")};

    TOrviExportExcel::ExportExcel(Grid, QStringLiteral("明细"), 2, nullptr, true);
    const QStringList afterCancel = QDir(Folder).entryList(QDir::Files);
    TOrviExportExcel::ExportExcel(Grid, QStringLiteral("明细"), 2, nullptr, true);

    EXPECT_TRUE(afterCancel.isEmpty());
    ASSERT_EQ(Asked.size(), 2u);
    EXPECT_EQ(Asked[1].FileName, "明细");
    EXPECT_EQ(quilltest::WorkbookRows(Folder + QStringLiteral("out.xls")),
              (QStringList{"t1,t2,t3", "r2c1,r2c2,r2c3", "r3c1,r3c2,r3c3"}));
    EXPECT_EQ(Grid.ViewLockRow(), 1);
}

TEST_F(TOrviExportExcelTest, a_form_list_export_takes_its_hidden_columns_unless_told_not_to)
{
    Grid.SetColVisible(2, false);
    Grid.SetRowVisible(2, false);
    Grid.SetViewLockRow(1);
    const struct
    {
        TOrviGridExInfoportOptionSet Options;
        const char *File;
        QStringList Rows;
    } cases[] = {
        {{}, "all.xlsq", {"t1,t2,t3", "r1c1,r1c2,r1c3", "r2c1,r2c2,r2c3", "r3c1,r3c2,r3c3"}},
        {{grcNoHideCol}, "shown.xlsx", {"t1,t3", "r1c1,r1c3", "r2c1,r2c3", "r3c1,r3c3"}},
        {{grcNoHideRow, grcNoHideCol}, "visible.xls", {"t1,t3", "r1c1,r1c3", "r3c1,r3c3"}},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.File);
        Answers = {Folder + QString::fromUtf8(test.File)};

        TOrviFormListGridExportExcel::ExportExcel(Grid, QStringLiteral("列表"), test.Options, nullptr);

        EXPECT_EQ(quilltest::WorkbookRows(Folder + QString::fromUtf8(test.File)), test.Rows);
        EXPECT_EQ(Grid.ViewLockRow(), 1);
    }
}

TEST_F(TOrviExportExcelTest, a_cancelled_form_list_export_writes_nothing)
{
    TOrviFormListGridExportExcel::ExportExcel(Grid, QStringLiteral("列表"), {}, nullptr);

    EXPECT_EQ(Asked.size(), 1u);
    EXPECT_TRUE(QDir(Folder).entryList(QDir::Files).isEmpty());
}
