// Grids exported to .xlsx and read back by openpyxl, workbooks made by
// openpyxl imported and pasted into grids (testing/xlsx/grid_bridge.py).

#include "OrviExcelXlsxHelper.h"

#include "FormsTestKit.h"
#include "GridShapesRegistration.h"
#include "GxCell.h"
#include "GxCellRecords.h"
#include "GxFont.h"
#include "GxGridShapes.h"
#include "GxGridStyle.h"
#include "GxImageRecord.h"
#include "GxNumberFormatMask.h"
#include "OrviDataGrid.h"
#include "OrviExcelParams.h"
#include "OrviReporter.h"
#include "QuillTest.h"
#include "TestFiles.h"
#include "XlsBook.h"

#include <FormatSettings.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

namespace {

using formstest::RaisedMessage;

// Runs grid_bridge.py and hands back what it prints. The exit code is checked with a non-fatal
// expectation that carries the script's error output, so the caller goes on with whatever was
// printed.
QString RunBridgePeer(const QStringList &AArgs)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{quilltest::SourceDir() + QStringLiteral("/testing/xlsx/grid_bridge.py")} + AArgs);
    python.waitForFinished(120000);
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput());
}

// Text that does not parse as JSON gives an empty object, whose lookups read as an empty string, 0
// or false, so a broken dump shows up as failed comparisons.
QJsonObject DumpSheet(const QString &AFileName)
{
    return QJsonDocument::fromJson(RunBridgePeer({QStringLiteral("dump"), AFileName}).toUtf8()).object();
}

// The grid counts from zero with the column first: (2, 2) is "C3" when the fixed row and column
// are exported too. A cell missing from the dump yields an empty object.
QJsonObject CellOf(const QJsonObject &ADump, const QString &AName)
{
    return ADump[QStringLiteral("cells")][AName].toObject();
}

// AFormat names the Qt image writer to use. Without such a writer the result is empty, so a test
// that depends on the format checks the bytes first.
QByteArray EncodedPicture(const char *AFormat)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, AFormat);
    return bytes;
}

// A grid of 5 columns and 5 rows (one fixed row and column each) with the
// grid shapes installed.
class TOrviXlsxGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterGridShapesLibrary();
        Folder = quilltest::MakeTempDir(QStringLiteral("OrviXlsxGrid_") +
                                        QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        Grid.SetColCount(5);
        Grid.SetRowCount(5);
    }
    void TearDown() override
    {
        // The empty value takes out the save hook, so that a test registering the helper leaves
        // nothing behind for the next. Grid is a member and is destroyed later, after the shapes
        // library has been unregistered.
        SetOrviSaveSheetToXlsx({});
        UnregisterGridShapesLibrary();
    }

    // The two empty strings are the picture folder and the caption put before a picture's name.
    // Without a folder, pictures are drawn on the sheet, which fills the dump's "images".
    QJsonObject SaveAndDump()
    {
        TOrviExcelXlsxHelper::SaveSheetToXlsx(Grid, QStringLiteral("S"), File(), QString(), QString());
        return DumpSheet(File());
    }
    // Folder is joined to names without a separator, here and in the tests, so it has to end with
    // one.
    QString File() const { return Folder + QStringLiteral("grid.xlsx"); }
    QString Made(const QString &AMode) const
    {
        const QString name = Folder + AMode + QStringLiteral(".xlsx");
        RunBridgePeer({QStringLiteral("make"), AMode, name});
        return name;
    }
    void PutPicture(int ACol, int ARow, const TGxGraphic &APicture)
    {
        Grid.GetCells(ACol, ARow).SetImageIndex(Grid.AddImage(&APicture));
    }

    QString Folder;
    TOrviDataGrid Grid;
};

} // namespace

TEST_F(TOrviXlsxGridTest, a_default_grid_keeps_its_pane_selection_text_and_heights)
{
    Grid.GetCells(2, 2).SetAsString(QStringLiteral("a"));
    // Sheet heights are in points, 0.75 to a pixel: 30 pixels give 22.5. Row 3 counted from zero
    // is the sheet's row "4".
    Grid.SetRowHeights(3, 30);

    const QJsonObject dump = SaveAndDump();

    // The pane is named by the first cell that scrolls; one fixed row and one fixed column make
    // that B2.
    EXPECT_EQ(dump["freeze"].toString(), "B2");
    EXPECT_EQ(dump["selection"].toString(), "B2");
    EXPECT_EQ(CellOf(dump, "C3")["value"].toString(), "a");
    EXPECT_DOUBLE_EQ(dump["heights"]["4"].toDouble(), 22.5);
    EXPECT_DOUBLE_EQ(dump["defaultRowHeight"].toDouble(), Grid.DefaultRowHeight() * 0.75);
    EXPECT_DOUBLE_EQ(dump["defaultRowHeight"].toDouble(), 14.25);
}

TEST_F(TOrviXlsxGridTest, hidden_rows_left_out_move_the_rows_and_merges_below_up)
{
    Grid.SetRowCount(7);
    for (int row = 1; row <= 5; ++row)
        Grid.GetCells(1, row).SetAsString(QStringLiteral("r%1").arg(row));
    Grid.SetRowVisible(3, false);
    Grid.Merge(QRect(QPoint(1, 4), QPoint(2, 5)));
    TOrviExcelXlsxHelper helper;
    helper.SetIsExportHiddenRow(false);

    // The range starts at (1, 1), so that cell becomes A1. Rows 1, 2, 4 and 5 take sheet rows 1 to
    // 4, which moves the merge from rows 4 and 5 to rows 3 and 4.
    helper.AddSheet(QStringLiteral("S"), Grid, QRect(QPoint(1, 1), QPoint(2, 5)), 0, 0, QString(), QString(), false,
                    IVnGridExcelHelper::NoColor, IVnGridExcelHelper::NoColor);
    helper.SaveToFile(File());

    const QJsonObject dump = DumpSheet(File());
    EXPECT_EQ(dump["maxRow"].toInt(), 4);
    EXPECT_EQ(dump["merges"].toArray(), QJsonArray{"A3:B4"});
    EXPECT_EQ(CellOf(dump, "A3")["value"].toString(), "r4");
}

TEST_F(TOrviXlsxGridTest, values_go_out_by_kind_and_styles_unchanged)
{
    Grid.GetCells(1, 1).SetFormula(QStringLiteral("1+1"));
    Grid.GetCells(2, 1).SetAsBoolean(true);
    Grid.GetCells(3, 1).SetAsInteger(42);
    TGxCell &header = Grid.GetCells(2, 0);
    header.SetAsString(QStringLiteral("标题"));
    // This green does not reach the sheet: the last argument of AddSheet below gives the fixed
    // header its colour, and C1 comes out in that one.
    header.GetStyle().SetBgColor(0x00FF00);
    TGxCell &styled = Grid.GetCells(1, 2);
    styled.SetAsString(QStringLiteral("样式"));
    // TColor keeps red in its lowest byte, so 0x0000FF is red and reads back as "FFFF0000", alpha
    // followed by red, green and blue.
    styled.GetStyle().SetBorder(gbTop, gbsThin, TColor(0x0000FF));
    styled.GetStyle().Font().SetName(QStringLiteral("宋体"));
    styled.GetStyle().Font().SetSize(14);
    styled.GetStyle().Font().SetStyle(TFontStyles{fsBold});
    styled.GetStyle().SetWrapText(true);
    // These cells are fetched but given no value. D4 must stay out of the dump, while the sheet
    // still reaches row 5 and column 5.
    Grid.GetCells(3, 3);
    Grid.GetCells(0, 0);
    Grid.GetCells(4, 4);
    TOrviExcelXlsxHelper helper;

    // QRect(0, 0, 5, 5) is a position and a size, so it takes in columns and rows 0 to 4, the
    // fixed ones included.
    helper.AddSheet(QStringLiteral("S"), Grid, QRect(0, 0, 5, 5), 0, 0, QString(), QString(), false,
                    IVnGridExcelHelper::NoColor, TColor(0x0000FF));
    helper.SaveToFile(File());

    const QJsonObject dump = DumpSheet(File());
    // A formula goes out as its result in text, the string "2", whereas the boolean and the
    // integer keep their kinds.
    EXPECT_EQ(CellOf(dump, "B2")["value"], QJsonValue("2"));
    EXPECT_EQ(CellOf(dump, "C2")["value"], QJsonValue(true));
    EXPECT_EQ(CellOf(dump, "D2")["value"], QJsonValue(42));
    EXPECT_EQ(CellOf(dump, "C1")["fill"].toString(), "FFFF0000");
    const QJsonObject cell = CellOf(dump, "B3");
    EXPECT_EQ(cell["top"]["style"].toString(), "thin");
    EXPECT_EQ(cell["top"]["color"].toString(), "FFFF0000");
    EXPECT_EQ(cell["font"]["name"].toString(), "宋体");
    EXPECT_DOUBLE_EQ(cell["font"]["size"].toDouble(), 14);
    EXPECT_TRUE(cell["font"]["bold"].toBool());
    EXPECT_TRUE(cell["wrap"].toBool());
    EXPECT_FALSE(dump["cells"].toObject().contains("D4"));
    EXPECT_EQ(dump["maxRow"].toInt(), 5);
    EXPECT_EQ(dump["maxCol"].toInt(), 5);
}

TEST_F(TOrviXlsxGridTest, a_cell_picture_goes_to_the_folder_behind_a_blue_link)
{
    PutPicture(2, 2, formstest::Picture(qRgb(255, 0, 0)));
    const QString pictures = Folder + QStringLiteral("pictures");

    TOrviExcelXlsxHelper::SaveSheetToXlsx(Grid, QStringLiteral("S"), File(), pictures, QStringLiteral("图片:"));

    const QString picture = pictures + QStringLiteral("/b0_0.PNG");
    EXPECT_TRUE(quilltest::ReadFileBytes(picture).startsWith("\x89PNG"));
    const QJsonObject cell = CellOf(DumpSheet(File()), "C3");
    EXPECT_EQ(cell["value"].toString(), "图片:b0_0.PNG");
    EXPECT_EQ(cell["link"].toString(), "file://" + picture);
    EXPECT_EQ(cell["font"]["color"].toString(), "FF0000FF");
    EXPECT_EQ(cell["font"]["underline"].toString(), "single");
}

TEST_F(TOrviXlsxGridTest, pictures_without_a_folder_are_drawn_at_their_cells)
{
    PutPicture(2, 2, formstest::Picture(qRgb(255, 0, 0)));
    Grid.SetColCount(8);
    Grid.SetRowCount(8);
    PutPicture(4, 5, formstest::Picture(qRgb(0, 255, 0)));
    Grid.Merge(QRect(QPoint(4, 5), QPoint(6, 6)));
    Grid.SetColWidths(5, 40);
    Grid.SetRowHeights(6, 33);

    const QJsonArray images = SaveAndDump()["images"].toArray();

    ASSERT_EQ(images.size(), 2);
    // Drawing sizes are in EMU, 9525 to a pixel at 96 dpi, so 64 pixels would be 609600.
    const auto px = [](const QJsonValue &AEmu) { return qRound(AEmu.toDouble() / 9525); };
    EXPECT_EQ(images[0]["col"].toInt(), 2);
    EXPECT_EQ(images[0]["row"].toInt(), 2);
    EXPECT_EQ(images[0]["colOff"].toInt(), 0);
    EXPECT_EQ(px(images[0]["cx"]), Grid.GetViewColWidth(2));
    EXPECT_EQ(px(images[0]["cy"]), Grid.GetViewRowHeight(2));
    EXPECT_EQ(images[1]["col"].toInt(), 4);
    EXPECT_EQ(images[1]["row"].toInt(), 5);
    // The picture spans the merged area: the widths of columns 4 to 6, with column 5 set to 40,
    // less 5 pixels. Its height is that of rows 5 and 6 plus 1.
    const int width = Grid.GetViewColWidth(4) + 40 + Grid.GetViewColWidth(6) - 5;
    EXPECT_EQ(px(images[1]["cx"]), width);
    EXPECT_EQ(px(images[1]["cy"]), Grid.GetViewRowHeight(5) + 33 + 1);
}

TEST_F(TOrviXlsxGridTest, a_floating_picture_lands_a_cell_up_and_left_at_the_same_fraction)
{
    const TGxGraphic picture = formstest::Picture(qRgb(0, 0, 255));
    const std::shared_ptr<IGxImageShape> shape = GxGridShapeFactories().CreateImageShape(Grid);
    shape->SetPicture(&picture);
    shape->SetAnchorType(satAnchorPosSize);
    // The anchor runs from 16 pixels into column 3 to 8 pixels into column 4, hence the expected
    // width of column 3 - 16 + 8; the height follows in the same way from 5 and 2.
    shape->SetAnchorLeftTopCoord(QPoint(3, 3));
    shape->SetAnchorLeftTopOffset(QPoint(16, 5));
    shape->SetAnchorRightBottomCoord(QPoint(4, 4));
    shape->SetAnchorRightBottomOffset(QPoint(8, 2));
    Grid.AddShape(shape);
    shape->Relocate(false);
    // A double width in column 2 tells a kept fraction from a kept offset: 16 pixels into column 3
    // correspond to 32 in column 2. The rows are equally high, so 5 stays 5.
    Grid.SetColWidths(2, Grid.GetColWidths(3) * 2);

    const QJsonArray images = SaveAndDump()["images"].toArray();

    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images[0]["col"].toInt(), 2);
    EXPECT_EQ(images[0]["row"].toInt(), 2);
    EXPECT_EQ(images[0]["colOff"].toInt(), 32 * 9525);
    EXPECT_EQ(images[0]["rowOff"].toInt(), 5 * 9525);
    EXPECT_EQ(qRound(images[0]["cx"].toDouble() / 9525), Grid.GetViewColWidth(3) - 16 + 8);
    EXPECT_EQ(qRound(images[0]["cy"].toDouble() / 9525), Grid.GetViewRowHeight(3) - 5 + 2);
}

TEST_F(TOrviXlsxGridTest, pictures_the_library_cannot_embed_go_out_as_png_and_unknown_ones_not_at_all)
{
    TGxGraphic tiff{ikBitmap, {}, EncodedPicture("TIFF")};
    // "II" opens a little-endian TIFF. If Qt wrote no such file the test stops here, since the
    // rest would prove nothing about TIFF.
    ASSERT_TRUE(tiff.FileData.startsWith("II"));
    PutPicture(1, 1, tiff);
    // The length 4 is passed because the bytes contain zeros, at which a plain C string would end.
    // This picture must leave no file in the folder.
    PutPicture(2, 2, TGxGraphic{ikMetafile, {}, QByteArray("\x01\x00\x00\x00", 4) + QByteArray(100, '\0')});
    const QString pictures = Folder + QStringLiteral("pictures/");

    TOrviExcelXlsxHelper::SaveSheetToXlsx(Grid, QStringLiteral("S"), File(), pictures, QString());

    EXPECT_TRUE(quilltest::ReadFileBytes(pictures + "b0_0.PNG").startsWith("\x89PNG"));
    EXPECT_EQ(QDir(pictures).entryList(QDir::Files), QStringList{"b0_0.PNG"});
    EXPECT_EQ(CellOf(DumpSheet(File()), "B2")["value"].toString(), "b0_0.PNG");
}

TEST_F(TOrviXlsxGridTest, an_openpyxl_sheet_imports_formulas_panes_protection_errors_and_pictures)
{
    // Imported cells move by the grid's fixed row and column: A1 lands on (1, 1), A3 on (1, 3) and
    // D1 on (4, 1).
    TOrviExcelXlsxHelper::LoadSheet(Grid, Made(QStringLiteral("import")), 0);

    TGxCell &sum = Grid.GetCells(1, 3);
    EXPECT_TRUE(sum.IsFormula());
    EXPECT_EQ(sum.GetFormula().remove(u'='), "SUM(A1:A2)");
    // The grid's own fixed column and row count as locked too: 1 fixed + 1 frozen in the workbook
    // = 2.
    EXPECT_EQ(Grid.ViewLockCol(), 2);
    EXPECT_EQ(Grid.ViewLockRow(), 2);
    EXPECT_TRUE(Grid.IsProtected());
    TGxCell &error = Grid.GetCells(4, 1);
    // An error value is imported as an empty cell, but its fill stays; 0x00FFFF is yellow.
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_EQ(error.GetStyle().BgColor(), TColor(0x00FFFF));
    EXPECT_TRUE(Grid.GetCells(2, 1).GetStyle().Font().Style().Contains(fsBold));
    ASSERT_EQ(Grid.ShapeCount(), 1);
    const auto shape = std::dynamic_pointer_cast<IGxImageShape>(Grid.GetShapes(0));
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->GetAnchorType(), satAnchorPosSize);
    EXPECT_EQ(shape->GetAnchorLeftTopCoord(), QPoint(3, 3));
    EXPECT_EQ(shape->GetAnchorLeftTopOffset().x(), 0);
    EXPECT_EQ(shape->GetZOrder(), 0);
    ASSERT_NE(shape->GetPicture(), nullptr);
    EXPECT_EQ(shape->GetPicture()->Image.size(), QSize(4, 3));
}

// Row 3 of the workbook holds id 14, Excel's built-in short date, stored
// without a text of its own ("mm-dd-yy" is only its old default).
TEST_F(TOrviXlsxGridTest, excels_built_in_short_date_shows_as_the_grids_short_date)
{
    const QString path = Folder + QStringLiteral("builtins.xlsx");
    ASSERT_EQ(QProcess::execute(QStringLiteral("/usr/bin/python3"),
                                {quilltest::SourceDir() + QStringLiteral("/testing/xlsx/make_xlsx.py"),
                                 QStringLiteral("builtins"), path}),
              0);
    Grid.SetRowCount(30);

    TOrviExcelXlsxHelper::LoadSheet(Grid, path, 0);

    ASSERT_EQ(Grid.GetCells(1, 3).GetAsString(), QStringLiteral("14"));
    TGxCell &date = Grid.GetCells(2, 3);
    EXPECT_EQ(date.GetStyle().FormatIndex(), GxShortDateFormatIndex);
    // 45356.5 is a day number with half a day of time, which the short date drops. The expected
    // text follows the current format settings, not a fixed pattern.
    EXPECT_EQ(date.GetDisplayText(true), plat::DateToStr(45356.5));
}

TEST_F(TOrviXlsxGridTest, frozen_panes_are_reported_and_unfrozen_ones_are_not)
{
    TOrviExcelXlsxHelper frozen;
    frozen.LoadFromFile(Made(QStringLiteral("import")));
    TOrviExcelXlsxHelper plain;
    plain.LoadFromFile(Made(QStringLiteral("plain")));
    int row = 0;
    int col = 0;

    EXPECT_TRUE(frozen.IsSheetViewLock(0, row, col));
    EXPECT_EQ(QPoint(col, row), QPoint(1, 1));
    EXPECT_FALSE(plain.IsSheetViewLock(0, row, col));
    // Both variables still hold 1 from the call before, so -1 shows that they are written for an
    // unfrozen sheet too.
    EXPECT_EQ(QPoint(col, row), QPoint(-1, -1));
}

TEST_F(TOrviXlsxGridTest, a_metafile_is_skipped_with_a_warning_and_the_import_goes_on)
{
    // A message handler is a plain function pointer, so the lambda cannot capture and the list has
    // to be static. It is cleared because it outlives a single run.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType AType, const QMessageLogContext &, const QString &AText) {
        if (AType == QtWarningMsg)
            warnings << AText;
    });

    TOrviExcelXlsxHelper::LoadSheet(Grid, Made(QStringLiteral("emf")), 0);

    // The earlier handler goes back before the assertions, as a failing ASSERT returns from the
    // test at once.
    qInstallMessageHandler(previous);
    ASSERT_EQ(Grid.ShapeCount(), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<IGxImageShape>(Grid.GetShapes(0))->GetAnchorLeftTopCoord(), QPoint(2, 2));
    EXPECT_EQ(warnings.filter(QStringLiteral("图元文件")).size(), 1);
    EXPECT_EQ(Grid.GetCells(1, 1).GetText(), "x");
}

TEST_F(TOrviXlsxGridTest, a_gif_picture_is_imported_as_its_image)
{
    TOrviExcelXlsxHelper::LoadSheet(Grid, Made(QStringLiteral("gif")), 0);

    ASSERT_EQ(Grid.ShapeCount(), 1);
    const auto shape = std::dynamic_pointer_cast<IGxImageShape>(Grid.GetShapes(0));
    ASSERT_TRUE(shape);
    ASSERT_NE(shape->GetPicture(), nullptr);
    EXPECT_EQ(shape->GetPicture()->Image.size(), QSize(4, 3));
    EXPECT_EQ(shape->GetPicture()->Kind, ikPng);
    EXPECT_EQ(shape->GetAnchorLeftTopCoord(), QPoint(2, 2));
}

TEST_F(TOrviXlsxGridTest, a_picture_that_cannot_be_read_fails_the_import_and_restores_the_grid)
{
    // Switched on first, so that a failed load which left it off would be noticed. In the same way
    // IsUpdating shows that the update bracket is closed despite the exception.
    Grid.SetAutoRowHeight(true);

    const QString message = RaisedMessage([&] { TOrviExcelXlsxHelper::LoadSheet(Grid, Made(QStringLiteral("junk")), 0); });

    EXPECT_EQ(message, "读取图片流信息时出错:图片类型无法识别，请检查!");
    EXPECT_FALSE(Grid.IsUpdating());
    EXPECT_TRUE(Grid.AutoRowHeight());
}

// The grid grows to the last cell the sheet holds, whatever sizes it declares.
TEST_F(TOrviXlsxGridTest, an_export_read_back_moves_by_the_fixed_row_and_column)
{
    // The export includes the fixed row and column and the import shifts by them again: (2, 2)
    // goes to C3 and returns at (3, 3), (3, 1) goes to D2 and returns at (4, 2).
    Grid.GetCells(2, 2).SetAsString(QStringLiteral("a"));
    Grid.GetCells(3, 1).SetAsFloat(2.5);
    TOrviExcelXlsxHelper::SaveSheetToXlsx(Grid, QStringLiteral("S"), File(), QString(), QString());
    TOrviDataGrid back;
    back.SetColCount(2);
    back.SetRowCount(2);

    TOrviExcelXlsxHelper::LoadSheet(back, File(), 0);

    EXPECT_EQ(back.GetCells(3, 3).GetText(), "a");
    EXPECT_EQ(back.GetCells(4, 2).GetAsFloat(), 2.5);
    // The last cells with values are in the fourth column and the third row; with the fixed ones
    // that makes 5 columns and 4 rows, up from 2 by 2.
    EXPECT_EQ(back.ColCount(), 5);
    EXPECT_EQ(back.RowCount(), 4);
}

TEST_F(TOrviXlsxGridTest, formulas_on_a_cycle_keep_their_cached_results_as_values)
{
    TOrviExcelXlsxHelper helper;
    plat::TXlsSheet &sheet = helper.Book().AddSheet(QStringLiteral("S"));
    const auto formula = [&](int ACol, const QString &AText, double AValue) {
        plat::TXlsCell &cell = sheet.Cell(0, ACol);
        cell.Kind = plat::TXlsCellKind::FormulaFloat;
        cell.Formula = AText;
        cell.Value = AValue;
    };
    // A1 and B1 need each other, so they become the plain values 4 and 5. C1 depends on D1 alone,
    // off the cycle, and stays a formula: 3 * 2 = 6.
    formula(0, QStringLiteral("B1+1"), 4);
    formula(1, QStringLiteral("A1+1"), 5);
    formula(2, QStringLiteral("D1*2"), 6);
    sheet.Cell(0, 3).Kind = plat::TXlsCellKind::Float;
    sheet.Cell(0, 3).Value = 3;

    helper.ReadSheet(Grid, 0, -1, -1);

    EXPECT_FALSE(Grid.GetCells(1, 1).IsFormula());
    EXPECT_EQ(Grid.GetCells(1, 1).GetAsFloat(), 4);
    EXPECT_FALSE(Grid.GetCells(2, 1).IsFormula());
    EXPECT_EQ(Grid.GetCells(2, 1).GetAsFloat(), 5);
    EXPECT_TRUE(Grid.GetCells(3, 1).IsFormula());
    EXPECT_EQ(Grid.GetCells(3, 1).GetText(), "6");
}

TEST_F(TOrviXlsxGridTest, formulas_stored_without_results_are_calculated_once_after_loading)
{
    // openpyxl stores no results with its formulas, so 3 and 6 have to come from the grid's own
    // calculation.
    TOrviExcelXlsxHelper::LoadSheet(Grid, Made(QStringLiteral("formulas")), 0);

    EXPECT_TRUE(Grid.GetCells(1, 3).IsFormula());
    EXPECT_EQ(Grid.GetCells(1, 3).GetText(), "3");
    EXPECT_TRUE(Grid.GetCells(1, 4).IsFormula());
    EXPECT_EQ(Grid.GetCells(1, 4).GetText(), "6");
}

TEST_F(TOrviXlsxGridTest, a_cached_formula_result_is_shown_as_stored_and_only_a_missing_one_calculated)
{
    TOrviExcelXlsxHelper helper;
    plat::TXlsSheet &sheet = helper.Book().AddSheet(QStringLiteral("S"));
    for (const int col : {0, 1}) {
        plat::TXlsCell &cell = sheet.Cell(0, col);
        cell.Kind = plat::TXlsCellKind::FormulaFloat;
        cell.Formula = QStringLiteral("1+1");
        // 99 is wrong for 1+1, so a stored result can be told from a calculated one. Both cells
        // hold it; HasCachedResult decides, giving 99 for the first and 2 for the second.
        cell.Value = 99;
        cell.HasCachedResult = col == 0;
    }

    helper.ReadSheet(Grid, 0, -1, -1);

    EXPECT_EQ(Grid.GetCells(1, 1).GetText(), "99");
    EXPECT_EQ(Grid.GetCells(2, 1).GetText(), "2");
}

TEST_F(TOrviXlsxGridTest, a_link_excel_cannot_take_is_left_out_and_the_user_told_which_cell)
{
    TOrviExcelXlsxHelper helper;
    plat::TXlsSheet &sheet = helper.Book().AddSheet(QStringLiteral("S"));
    plat::TXlsCell &cell = sheet.Cell(1, 2);
    cell.Kind = plat::TXlsCellKind::String;
    cell.Text = QStringLiteral("图片");
    // Links are keyed by row and column from zero, so {1, 2} is C2. The address is 8 + 2100 = 2108
    // characters long, over the limit.
    sheet.Links[{1, 2}] = QStringLiteral("file:///") + QString(2100, u'a');
    TOrviRecordingReporter reporter;
    const TOrviReporterScope reporting(reporter);

    helper.SaveToFile(File());

    ASSERT_EQ(reporter.Messages().size(), 1u);
    EXPECT_EQ(reporter.Messages()[0].Kind, TOrviMsgKind::Warning);
    EXPECT_EQ(reporter.Messages()[0].Text, "以下单元格的超链接超出Excel的限制，保存时已去掉: S!C2");
    const QJsonObject saved = CellOf(DumpSheet(File()), QStringLiteral("C2"));
    EXPECT_EQ(saved["value"].toString(), "图片");
    EXPECT_TRUE(saved["link"].isNull());
}

TEST_F(TOrviXlsxGridTest, a_pasted_block_is_selected_notified_and_handed_to_after_paste)
{
    TOrviExcelXlsxHelper helper;
    plat::TXlsSheet &sheet = helper.Book().AddSheet(QStringLiteral("S"));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            plat::TXlsCell &cell = sheet.Cell(row, col);
            cell.Kind = plat::TXlsCellKind::Float;
            cell.Value = row * 10 + col;
        }
    plat::TXlsCell &formula = sheet.Cell(1, 2);
    formula.Kind = plat::TXlsCellKind::FormulaFloat;
    formula.Formula = QStringLiteral("A2+B2");
    formula.Value = 21;
    Grid.SetColCount(10);
    Grid.SetRowCount(10);
    // This formula looks at the top left cell of the paste area, which receives 0, so it must end
    // up as 0 + 1 = 1.
    Grid.GetCells(1, 1).SetFormula(Grid.GetCellRefName(5, 7) + QStringLiteral("+1"));
    QRect pasted;
    Grid.OnAfterPaste = [&](TGxCustomGrid *, const QRect &ARange) { pasted = ARange; };

    // The target is given row first: row 7, column 5. Two rows of three columns fill (5, 7) to (7,
    // 8).
    helper.CopySheet(Grid, 0, 7, 5);

    const QRect block(QPoint(5, 7), QPoint(7, 8));
    EXPECT_EQ(Grid.Selection().Bounds(), block);
    EXPECT_EQ(pasted, block);
    EXPECT_FALSE(Grid.GetCells(7, 8).IsFormula());
    EXPECT_EQ(Grid.GetCells(7, 8).GetText(), "21");
    EXPECT_EQ(Grid.GetCells(6, 8).GetAsFloat(), 11);
    EXPECT_EQ(Grid.GetCells(1, 1).GetAsFloat(), 1);
}

// Formulas stored without their result (openpyxl writes them so) paste the
// value they calculate to where they land, as the ones with a result paste
// theirs: never the 0 of a missing result.
TEST_F(TOrviXlsxGridTest, a_pasted_formula_without_a_stored_result_pastes_its_calculated_value)
{
    TOrviExcelXlsxHelper helper;
    plat::TXlsSheet &sheet = helper.Book().AddSheet(QStringLiteral("S"));
    for (const auto &[col, value] : {std::pair{0, 2.0}, std::pair{1, 3.0}}) {
        sheet.Cell(0, col).Kind = plat::TXlsCellKind::Float;
        sheet.Cell(0, col).Value = value;
    }
    // The cases cover a product, a formula that needs another one without a result (6 + 1 = 7), a
    // text result and an error, which is pasted as its text.
    const struct
    {
        int Col;
        plat::TXlsCellKind Kind;
        const char *Formula;
        const char *Shown;
    } formulas[] = {{2, plat::TXlsCellKind::FormulaFloat, "A1*B1", "6"},
                    {3, plat::TXlsCellKind::FormulaFloat, "C1+1", "7"},
                    {4, plat::TXlsCellKind::FormulaString, "A1&\"x\"", "2x"},
                    {5, plat::TXlsCellKind::FormulaFloat, "A1/0", "#DIV/0!"}};
    for (const auto &formula : formulas) {
        plat::TXlsCell &cell = sheet.Cell(0, formula.Col);
        cell.Kind = formula.Kind;
        cell.Formula = QString::fromLatin1(formula.Formula);
        cell.HasCachedResult = false;
    }
    Grid.SetColCount(10);
    Grid.SetRowCount(10);

    // The block starts at row 2, one row below where an import would put it, so references have to
    // move along: A1 must mean the 2 pasted into grid cell (1, 2).
    helper.CopySheet(Grid, 0, 2, 1);

    for (const auto &formula : formulas) {
        SCOPED_TRACE(formula.Formula);
        const TGxCell &cell = Grid.GetCells(1 + formula.Col, 2);
        EXPECT_FALSE(cell.IsFormula());
        EXPECT_EQ(cell.GetText(), QString::fromLatin1(formula.Shown));
    }
}

TEST_F(TOrviXlsxGridTest, a_form_grid_saves_xlsx_through_the_bridge_and_keeps_the_old_file_on_failure)
{
    RegisterOrviExcelXlsxHelper();
    Grid.GetCells(1, 1).SetAsString(QStringLiteral("值"));
    PutPicture(2, 2, formstest::Picture(qRgb(255, 0, 0)));
    // With no folder named, it is taken from the workbook's name: a.xlsx gives a_Images beside it.
    TOrviExportExcelContentParams params(true, QString());

    Grid.SaveFile(Folder + QStringLiteral("a.xlsx"), QStringLiteral("表"), &params);

    const QJsonObject dump = DumpSheet(Folder + QStringLiteral("a.xlsx"));
    EXPECT_EQ(CellOf(dump, "B2")["value"].toString(), "值");
    EXPECT_EQ(CellOf(dump, "C3")["value"].toString(), "a_Images/b0_0.PNG");
    EXPECT_TRUE(QFile::exists(Folder + QStringLiteral("a_Images/b0_0.PNG")));
    const QByteArray saved = quilltest::ReadFileBytes(Folder + QStringLiteral("a.xlsx"));
    // 40000 characters exceed the 32767 a cell can hold, so the second save fails, and the file
    // must still have the bytes of the first. The message calls grid cell (1, 1) by its sheet
    // name, B2.
    Grid.GetCells(1, 1).SetAsString(QString(40000, u'x'));
    EXPECT_EQ(RaisedMessage([&] { Grid.SaveFile(Folder + QStringLiteral("a.xlsx"), QString(), nullptr); }),
              "单元格B2的文本超过32767个字符");
    EXPECT_EQ(quilltest::ReadFileBytes(Folder + QStringLiteral("a.xlsx")), saved);
}

TEST_F(TOrviXlsxGridTest, a_picture_folder_outside_the_workbooks_folder_is_refused_and_nothing_is_written)
{
    RegisterOrviExcelXlsxHelper();
    PutPicture(2, 2, formstest::Picture(qRgb(255, 0, 0)));
    const QString outside = quilltest::MakeEmptyTempDir(QStringLiteral("OrviXlsxGrid_outside"));
    for (const QString &configured : {outside + QStringLiteral("pics"), QStringLiteral("../OrviXlsxGrid_outside")}) {
        SCOPED_TRACE(configured.toStdString());
        TOrviExportExcelContentParams params(true, configured);

        const QString message = RaisedMessage([&] { Grid.SaveFile(Folder + QStringLiteral("a.xlsx"), QString(), &params); });

        EXPECT_EQ(message, QStringLiteral("导出图片目录[%1]必须是工作簿所在目录下的相对目录").arg(configured));
        // The check has to come before any writing: neither a picture nor the workbook may exist
        // after the refusal.
        EXPECT_TRUE(QDir(outside).isEmpty());
        EXPECT_FALSE(QFile::exists(Folder + QStringLiteral("a.xlsx")));
    }
}

TEST_F(TOrviXlsxGridTest, a_picture_caption_leaving_the_folder_is_refused_by_the_export_itself)
{
    PutPicture(2, 2, formstest::Picture(qRgb(255, 0, 0)));
    TOrviExcelXlsxHelper helper;

    // AddSheet is called directly, without SaveFile, so the refusal has to come from the export's
    // own check.
    const QString message = RaisedMessage([&] {
        helper.AddSheet(QStringLiteral("S"), Grid, QRect(0, 0, 5, 5), 0, 0, Folder + QStringLiteral("../up"),
                        QStringLiteral("../up"), false, IVnGridExcelHelper::NoColor, IVnGridExcelHelper::NoColor);
    });

    EXPECT_EQ(message, QStringLiteral("导出图片目录[../up]必须是工作簿所在目录下的相对目录"));
    EXPECT_FALSE(QDir(Folder + QStringLiteral("../up")).exists());
}

TEST_F(TOrviXlsxGridTest, the_interface_reaches_the_same_export_stream_and_import)
{
    Grid.GetCells(1, 1).SetAsString(QStringLiteral("i"));
    const IVnGridExcelHelperPtr helper = TOrviExcelXlsxHelper::CreateIntf();
    helper->ExportGrid(QStringLiteral("S"), Grid, false);
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    helper->SaveToStream(stream);
    // Saving leaves the buffer's position at its end; the load has to start from the first byte.
    stream.seek(0);
    const IVnGridExcelHelperPtr loaded = TOrviExcelXlsxHelper::CreateIntf();
    loaded->LoadFromStream(stream);
    TOrviDataGrid back;
    int count = 0;
    QString name;

    // The sheet was saved as "S", so finding it by "s" shows that case does not matter.
    loaded->ReadSheetByName(back, QStringLiteral("s"));

    EXPECT_EQ(loaded->GetSheetCount(count), GxS_OK);
    EXPECT_EQ(count, 1);
    // Sheets are counted from zero, so with one sheet index 1 is out of range, which is answered
    // with an error code.
    EXPECT_EQ(loaded->GetSheetName(1, name), GxE_INVALIDARG);
    // The text returns to the cell it came from, without the shift seen with SaveSheetToXlsx:
    // ExportGrid, called with false, leaves out the fixed row and column.
    EXPECT_EQ(back.GetCells(1, 1).GetText(), "i");
}
