#include "WorkSheetReadView.h"

#include "DesignFormWatch.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridFile.h"
#include "GxImageRecord.h"
#include "OrviExcelXlsxHelper.h"
#include "QuillTest.h"
#include "ShellFormDriver.h"

#include <Exception.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

namespace {

// Workbooks written by the project's writers into a folder of the test's
// own, one sheet per caption with that caption in A1.
class WorkSheetReadViewTest : public ::testing::Test
{
protected:
    QString WriteBook(const QString &AName, const QStringList &ASheets)
    {
        TOrviExcelXlsxHelper book;
        for (const QString &sheet : ASheets) {
            TVornDataGrid grid;
            grid.GetCells(1, 1).SetAsString(sheet);
            book.AddSheet(sheet, grid, false);
        }
        const QString path = Dir + AName;
        book.SaveToFile(path);
        return path;
    }
    QString WriteBytes(const QString &AName, const QByteArray &ABytes)
    {
        QFile file(Dir + AName);
        file.open(QIODevice::WriteOnly);
        file.write(ABytes);
        return file.fileName();
    }
    static int LiveViews()
    {
        int count = 0;
        for (QWidget *widget : QApplication::allWidgets())
            count += qobject_cast<TWorkSheetReadView *>(widget) != nullptr;
        return count;
    }
    static QStringList Lines(const QListWidget &AList)
    {
        QStringList lines;
        for (int i = 0; i < AList.count(); ++i)
            lines << AList.item(i)->text();
        return lines;
    }

    const QString Dir = quilltest::MakeTempDir("worksheets");
    TVornDataGrid Grid;
};

} // namespace

TEST_F(WorkSheetReadViewTest, a_one_sheet_xls_is_read_at_once_at_index_0)
{
    const QString path = WriteBook("one.xls", {"唯一"});
    designtest::TFormWatch<TWorkSheetReadView> watch([](TWorkSheetReadView &AView) { AView.reject(); });
    int index = -1;

    EXPECT_TRUE(TWorkSheetReadView::Execute(path, &Grid, index));

    QCoreApplication::processEvents();
    EXPECT_EQ(watch.Seen(), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(Grid.GetCells(1, 1).GetAsString(), "唯一");
}

TEST_F(WorkSheetReadViewTest, a_three_sheet_xlsx_lists_its_sheets_and_reads_the_one_chosen)
{
    const QString path = WriteBook("three.xlsx", {"甲表", "乙表", "丙表"});
    QStringList lines;
    int firstSelected = -1;
    WhenShown<TWorkSheetReadView>([&](TWorkSheetReadView &AView) {
        lines = Lines(AView.WorkBookList());
        firstSelected = AView.WorkBookList().currentRow();
        AView.WorkBookList().setCurrentRow(2);
        AView.findChild<QPushButton *>("btnOK")->click();
    });
    int index = -1;

    EXPECT_TRUE(TWorkSheetReadView::Execute(path, &Grid, index));

    EXPECT_EQ(lines, (QStringList{"甲表", "乙表", "丙表"}));
    EXPECT_EQ(firstSelected, 0);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(Grid.GetCells(1, 1).GetAsString(), "丙表");
}

TEST_F(WorkSheetReadViewTest, the_extension_picks_the_view_ignoring_case)
{
    const TWorkSheetReadViewClass def = TOrviQGSSheetReadView::Class();
    const struct
    {
        const char *Ext;
        TWorkSheetReadViewClass Want;
    } cases[] = {{".xls", TOrviExcelSheetReadView::Class()},      {".XLS", TOrviExcelSheetReadView::Class()},
                 {".xlsx", TOrviExcelXlsxSheetReadView::Class()}, {".XLSX", TOrviExcelXlsxSheetReadView::Class()},
                 {".Qgs", TOrviQGSSheetReadView::Class()},        {".csv", def},
                 {"", def}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Ext);
        EXPECT_EQ(TWorkSheetReadView::Get(c.Ext, def), c.Want);
    }
}

TEST_F(WorkSheetReadViewTest, the_base_class_reads_capitals_as_xlsx_and_other_extensions_as_xls)
{
    const QString upper = WriteBook("three.XLSX", {"甲表", "乙表", "丙表"});
    QFile::copy(WriteBook("one.xls", {"表一"}), Dir + "one.csv");
    int listed = 0;
    WhenShown<TWorkSheetReadView>([&](TWorkSheetReadView &AView) {
        listed = AView.WorkBookList().count();
        AView.reject();
    });

    EXPECT_FALSE(TWorkSheetReadView::Execute(upper, &Grid));
    EXPECT_TRUE(TWorkSheetReadView::Execute(Dir + "one.csv", &Grid));

    EXPECT_EQ(listed, 3);
    EXPECT_EQ(Grid.GetCells(1, 1).GetAsString(), "表一");
}

TEST_F(WorkSheetReadViewTest, asking_for_the_index_alone_reads_nothing)
{
    const QString path = WriteBook("three.xlsx", {"甲表", "乙表", "丙表"});
    WhenShown<TWorkSheetReadView>([](TWorkSheetReadView &AView) {
        AView.WorkBookList().setCurrentRow(1);
        AView.findChild<QPushButton *>("btnOK")->click();
    });
    int index = -1;

    EXPECT_TRUE(TOrviExcelXlsxSheetReadView::Execute(path, index));

    EXPECT_EQ(index, 1);
    EXPECT_EQ(LiveViews(), 0);
}

TEST_F(WorkSheetReadViewTest, cancel_answers_false_and_leaves_the_grid)
{
    const QString path = WriteBook("three.xlsx", {"甲表", "乙表", "丙表"});
    Grid.GetCells(1, 1).SetAsString("原样");
    ClickWhenShown<TWorkSheetReadView>("btnCancel");
    int index = 7;

    EXPECT_FALSE(TWorkSheetReadView::Execute(path, &Grid, index));

    EXPECT_EQ(index, 7);
    EXPECT_EQ(Grid.GetCells(1, 1).GetAsString(), "原样");
}

TEST_F(WorkSheetReadViewTest, a_style_file_sheet_brings_its_picture_and_recalculated_formulas)
{
    TVornDataGrid source;
    TGxGraphic picture;
    picture.Kind = ikPng;
    picture.Image = QImage(4, 3, QImage::Format_ARGB32);
    picture.Image.fill(Qt::red);
    source.AddImage(&picture);
    source.GetCells(1, 1).SetAsFloat(4);
    source.GetCells(2, 1).SetFormula("A1+1");
    TGxGridFile file;
    file.WriteWorkBook(source, true);
    file.Save(Dir + "style.qgs");

    EXPECT_TRUE(TWorkSheetReadView::Execute(Dir + "style.qgs", &Grid));

    EXPECT_EQ(Grid.GetImageCount(), 1);
    EXPECT_EQ(Grid.GetCells(2, 1).GetFormula(), "A1+1");
    EXPECT_DOUBLE_EQ(double(Grid.GetCells(2, 1).GetAsFloat()), 5.0);
}

TEST_F(WorkSheetReadViewTest, a_damaged_workbook_raises_and_frees_the_view)
{
    const QString path = WriteBytes("damaged.xlsx", "PK\x03\x04 this is no workbook");

    const QString message = quilltest::RaisedMessage<Exception>([&] { TWorkSheetReadView::Execute(path, &Grid); });

    EXPECT_EQ(message, "Excel文件无效或已损坏");
    EXPECT_EQ(LiveViews(), 0);
}

TEST_F(WorkSheetReadViewTest, a_workbook_without_sheets_answers_false_without_a_dialog)
{
    TGxGridFile empty;
    empty.Save(Dir + "empty.qgs");
    designtest::TFormWatch<TWorkSheetReadView> watch([](TWorkSheetReadView &AView) { AView.reject(); });
    int index = 5;

    EXPECT_FALSE(TWorkSheetReadView::Execute(Dir + "empty.qgs", &Grid, index));

    QCoreApplication::processEvents();
    EXPECT_EQ(watch.Seen(), 0);
    EXPECT_EQ(index, 5);
}

TEST_F(WorkSheetReadViewTest, ok_without_a_chosen_line_keeps_the_dialog_open)
{
    const QString path = WriteBook("two.xlsx", {"甲表", "乙表"});
    bool openAfterOk = false;
    WhenShown<TWorkSheetReadView>([&](TWorkSheetReadView &AView) {
        AView.WorkBookList().setCurrentRow(-1);
        AView.findChild<QPushButton *>("btnOK")->click();
        openAfterOk = AView.isVisible();
        AView.reject();
    });

    EXPECT_FALSE(TWorkSheetReadView::Execute(path, &Grid));

    EXPECT_TRUE(openAfterOk);
}
