/*
 * Checks the parent form layout, which picks a content layout, puts it into a page container and
 * fills its grids from a style stream or a workbook. Stream cases go through Load; workbook cases
 * first write a file to a temporary directory and then call LoadFromExcel, which asks for a sheet
 * when there are several. In both ways a layout already shown keeps its type, so the cases start
 * from a fresh parent layout. Most results are read back through the content layout, the grid
 * manager and the container.
 */
#include "OrviFormLayout.h"

#include "DesignFormWatch.h"
#include "FormLayoutTestKit.h"
#include "GxGridExcelRW.h"
#include "OneGridPageLayout.h"
#include "PageContainer.h"
#include "OrviExcelXlsxHelper.h"
#include "ProcessLog.h"
#include "QuillTest.h"
#include "ShellFormDriver.h"
#include "TestLayout.h"
#include "WorkSheetReadView.h"

#include <QtCore/QFile>
#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

using namespace formlayouttest;

namespace {

class TOrviFormLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterAll();
        RegisterSpaceLikeLayouts();
    }
};

} // namespace

TEST_F(TOrviFormLayoutTest, the_stream_type_chooses_the_content_layout)
{
    struct TCase
    {
        const char *Type;
        const char *Shown;
    };
    // An empty type falls back to the page layout, while an unknown one such as "foo" ends at the
    // "test" layout.
    const TCase cases[] = {{"page", "page"}, {"", "page"}, {"foo", "test"}, {"panel", "panel"},
                           {"treeSpace", "treeSpace"}};
    for (const bool design : {true, false})
        for (const TCase &item : cases) {
            SCOPED_TRACE(std::string(item.Type) + (design ? " design" : " run"));
            // Built anew for each case, because a layout that has loaded once holds on to its
            // first type.
            TParentFormLayout layout(design);

            TOrviFormContent *content = Load(layout, StyleStream(QString::fromLatin1(item.Type)));

            ASSERT_TRUE(content);
            EXPECT_EQ(content->LayoutType(), QString::fromLatin1(item.Shown));
            EXPECT_EQ(content, layout.ContentLayout());
            EXPECT_EQ(content->objectName(), "contentLayout");
            EXPECT_EQ(content->IsDesignTime(), design);
            EXPECT_EQ(layout.ContentContainer()->Client(), content);
            EXPECT_EQ(layout.ContentContainer()->windowTitle(), "布局容器");
        }
}

TEST_F(TOrviFormLayoutTest, a_second_load_keeps_the_type_of_the_layout_shown)
{
    TParentFormLayout layout(true);
    Load(layout, StyleStream(QStringLiteral("panel")));

    // The stream asks for "page", but the "panel" layout shown by the first load decides.
    TOrviFormContent *second = Load(layout, StyleStream(QStringLiteral("page")));

    EXPECT_EQ(second->LayoutType(), "panel");
    int layouts = 0;
    // Counting the content layouts among the page's children shows that the second load left no
    // earlier one behind.
    for (const QObject *child : layout.ContentContainer()->Page()->children())
        layouts += dynamic_cast<const TOrviFormContent *>(child) ? 1 : 0;
    EXPECT_EQ(layouts, 1);
}

TEST_F(TOrviFormLayoutTest, the_layout_data_reaches_the_content_layout_build)
{
    TParentFormLayout layout(false);
    // The data is opaque to the parent layout and must arrive in Build with the same text.
    const plat::JsonPtr data = plat::TJsonNode::Parse(QStringLiteral(R"({"custom":[1,2]})"));

    auto *content = dynamic_cast<TSpaceLikeLayout *>(
        Load(layout, StyleStream(QStringLiteral("treeSpace"), {QStringLiteral("main")}, data)));

    ASSERT_TRUE(content);
    EXPECT_EQ(content->BuiltFrom, R"({"custom":[1,2]})");
    EXPECT_EQ(layout.GridManager().Count(), 1);
    EXPECT_EQ(layout.FindGrid(QStringLiteral("main")), layout.GridManager().Grid(0));
}

TEST_F(TOrviFormLayoutTest, an_excel_load_of_another_extension_is_refused)
{
    TParentFormLayout layout(true);

    // The path names no real file, so the refusal has to rest on the extension alone.
    const QString message = quilltest::RaisedMessage<Exception>([&] { layout.LoadFromExcel(".csv", "/x/a.csv"); });

    EXPECT_EQ(message, "不支持的Excel格式:.csv");
    auto *content = dynamic_cast<TSpaceLikeLayout *>(layout.ContentLayout());
    ASSERT_TRUE(content);
    EXPECT_EQ(content->LayoutType(), "treeSpace");
    // The default layout was already set up, exactly once, when the load was refused, so the
    // parent is left with usable content.
    EXPECT_EQ(content->InitDefs, 1);
}

namespace {

// Workbooks written at test time by the project's own writers, one sheet
// per caption with that caption in A1.
class TOrviFormLayoutExcelTest : public TOrviFormLayoutTest
{
protected:
    // With one fixed row and one fixed column, cell (1, 1) is the first data cell, the one that
    // ends up as A1.
    static void FillSheet(TVornDataGrid &AGrid, const QString &ACaption)
    {
        AGrid.SetFixedRowCount(1);
        AGrid.SetFixedColCount(1);
        AGrid.GetCells(1, 1).SetAsString(ACaption);
    }
    QString WriteXls(const QString &AName, const QStringList &ASheets) const
    {
        TGxGridExcelRW book;
        for (const QString &sheet : ASheets) {
            TVornDataGrid grid;
            FillSheet(grid, sheet);
            book.WriteSheet(grid, sheet, false, false);
        }
        // Saved once, after the loop, so the file holds all sheets.
        book.Save(Dir + AName);
        return Dir + AName;
    }
    QString WriteXlsx(const QString &AName, const QStringList &ASheets) const
    {
        TOrviExcelXlsxHelper book;
        for (const QString &sheet : ASheets) {
            TVornDataGrid grid;
            FillSheet(grid, sheet);
            book.AddSheet(sheet, grid, false);
        }
        book.SaveToFile(Dir + AName);
        return Dir + AName;
    }
    // Reads the first data cell at the grid's own fixed counts, column first, so the result does
    // not depend on how many header rows and columns the load leaves. The manager must hold at
    // least one grid.
    static QString FirstCell(const TOrviFormLayout &ALayout)
    {
        TGxCustomDataGrid &grid = *ALayout.GridManager().Grid(0);
        return grid.GetCells(grid.FixedColCount(), grid.FixedRowCount()).GetAsString();
    }

    const QString Dir = quilltest::MakeTempDir("formlayoutexcel");
};

} // namespace

TEST_F(TOrviFormLayoutExcelTest, a_one_sheet_workbook_is_read_into_the_first_grid_of_the_default_sheets)
{
    struct TCase
    {
        const char *Ext;
        const char *File;
        bool Xlsx;
    };
    // Each format comes in lower and upper case, which shows that the extension is matched without
    // regard to case.
    const TCase cases[] = {
        {".xls", "one.xls", false}, {".XLS", "ONE.XLS", false}, {".xlsx", "one.xlsx", true}, {".XLSX", "ONE.XLSX", true}};
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.File);
        const QString file = QString::fromLatin1(item.File);
        const QString path = item.Xlsx ? WriteXlsx(file, {"唯一"}) : WriteXls(file, {"唯一"});
        TParentFormLayout layout(true);
        // A single sheet leaves nothing to choose. Should the choice appear all the same, the
        // watch rejects it, so the test fails on the count instead of hanging in a dialog.
        designtest::TFormWatch<TWorkSheetReadView> watch([](TWorkSheetReadView &AView) { AView.reject(); });

        TOrviFormContent *content = layout.LoadFromExcel(QString::fromLatin1(item.Ext), path);

        QCoreApplication::processEvents();
        EXPECT_EQ(watch.Seen(), 0);
        auto *space = dynamic_cast<TSpaceLikeLayout *>(content);
        ASSERT_TRUE(space);
        EXPECT_EQ(space->LayoutType(), "treeSpace");
        EXPECT_EQ(space->InitDefs, 1);
        // Only the grid of the default sheets exists; the workbook is read into it and adds none
        // of its own.
        ASSERT_EQ(layout.GridManager().Count(), 1);
        EXPECT_EQ(layout.GridManager().Grid(0)->objectName(), "main");
        EXPECT_EQ(FirstCell(layout), "唯一");
    }
}

TEST_F(TOrviFormLayoutExcelTest, the_sheet_chosen_among_several_is_the_one_read)
{
    for (const bool xlsx : {false, true}) {
        SCOPED_TRACE(xlsx ? "xlsx" : "xls");
        const QStringList sheets{"甲表", "乙表", "丙表"};
        const QString path = xlsx ? WriteXlsx("three.xlsx", sheets) : WriteXls("three.xls", sheets);
        TParentFormLayout layout(true);
        int listed = 0;
        // Prepared before the load, because the choice is made while LoadFromExcel is running.
        WhenShown<TWorkSheetReadView>([&](TWorkSheetReadView &AView) {
            listed = AView.WorkBookList().count();
            // Rows count from 0, so this is the second sheet. Picking a middle one tells a real
            // choice from a reader that takes the first or the last.
            AView.WorkBookList().setCurrentRow(1);
            AView.findChild<QPushButton *>("btnOK")->click();
        });

        layout.LoadFromExcel(xlsx ? ".xlsx" : ".xls", path);

        EXPECT_EQ(listed, 3);
        EXPECT_EQ(FirstCell(layout), "乙表");
    }
}

TEST_F(TOrviFormLayoutExcelTest, cancelling_the_sheet_choice_leaves_the_default_sheets_empty)
{
    const QString path = WriteXlsx("two.xlsx", {"甲表", "乙表"});
    TParentFormLayout layout(true);
    // Cancelling is no error: the load still returns the content layout, with its one grid in
    // place and nothing in the first cell.
    ClickWhenShown<TWorkSheetReadView>("btnCancel");

    TOrviFormContent *content = layout.LoadFromExcel(".xlsx", path);

    EXPECT_EQ(content, layout.ContentLayout());
    ASSERT_EQ(layout.GridManager().Count(), 1);
    EXPECT_EQ(FirstCell(layout), "");
}

TEST_F(TOrviFormLayoutExcelTest, an_excel_load_keeps_the_type_of_the_layout_shown)
{
    const QString path = WriteXls("one.xls", {"唯一"});
    TParentFormLayout layout(true);
    // Without this load the workbook would open in the "treeSpace" default; with it, the page
    // layout stays and receives the cells.
    Load(layout, StyleStream(QStringLiteral("page")));

    TOrviFormContent *content = layout.LoadFromExcel(".xls", path);

    EXPECT_EQ(content->LayoutType(), "page");
    EXPECT_EQ(FirstCell(layout), "唯一");
}

TEST_F(TOrviFormLayoutExcelTest, a_damaged_workbook_raises_the_reader_error)
{
    struct TCase
    {
        const char *Ext;
        const char *File;
        const char *Message;
    };
    // Each format has a reader with its own message, so the pair shows that the extension leads to
    // the right one.
    for (const TCase &item : {TCase{".xlsx", "damaged.xlsx", "Excel文件无效或已损坏"},
                              TCase{".xls", "damaged.xls", "读取记录失败. 文件无效"}}) {
        SCOPED_TRACE(item.File);
        QFile file(Dir + item.File);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The text begins with the signature of a zip archive, the container of xlsx, and
        // continues with plain words. The same bytes serve for both formats.
        file.write("PK\x03\x04 this is no workbook");
        // Closing writes the buffered bytes to disk before the reader opens the file.
        file.close();
        TParentFormLayout layout(true);

        const QString message = quilltest::RaisedMessage<Exception>(
            [&] { layout.LoadFromExcel(QString::fromLatin1(item.Ext), file.fileName()); });

        EXPECT_EQ(message, QString::fromUtf8(item.Message));
    }
}

TEST_F(TOrviFormLayoutTest, grid_names_and_captions_come_from_the_content_sheets)
{
    TParentFormLayout layout(true);
    Load(layout, StyleStream(QStringLiteral("page"), {QStringLiteral("main"), QStringLiteral("detail")}));
    QStringList names;
    QString caption;

    layout.GetContentGridNameList([&](const QString &AName) { names << AName; });

    EXPECT_EQ(names, (QStringList{"main", "detail"}));
    // The caption is returned through the second argument, and the result tells whether a sheet of
    // that name exists.
    EXPECT_TRUE(layout.GetGridCaption(QStringLiteral("detail"), caption));
    EXPECT_EQ(caption, "detail");
    EXPECT_FALSE(layout.GetGridCaption(QStringLiteral("none"), caption));
}

TEST_F(TOrviFormLayoutTest, changing_the_content_layout_keeps_the_old_one_as_backup_when_asked)
{
    TParentFormLayout layout(true);
    TOrviFormContent *old = Load(layout, StyleStream(QStringLiteral("page")));
    // Created under the same parent as the old layout, so that it can take the old one's place on
    // the page.
    auto *next = new TSpaceLikeLayout(old->parentWidget(), true, QStringLiteral("treeSpace"));

    // With false the old layout survives the change under the name "backup", which is why old may
    // still be used below. The type in the configuration follows the new layout.
    layout.ChangeContentLayout(next, false);

    EXPECT_EQ(layout.ContentLayout(), next);
    EXPECT_EQ(old->objectName(), "backup");
    EXPECT_EQ(layout.FormLayoutConfig().Content().LayoutType(), "treeSpace");
    EXPECT_EQ(layout.ContentContainer()->Client(), next);
    EXPECT_EQ(next->FormLayout(), &layout);
}

TEST_F(TOrviFormLayoutTest, destruction_logs_that_the_form_layout_went)
{
    // The mask has one bit for each level, and only the bit for Info is set here.
    const quilltest::TProcessLog log(1 << int(TLogLevel::Info));
    {
        // The inner block ends the layout's life before the log is read, while the log itself is
        // still collecting.
        TParentFormLayout layout(false);
        Load(layout, StyleStream(QStringLiteral("page")));
    }

    EXPECT_TRUE(quilltest::TProcessLog::Text().contains("FormLayout.Destroied"));
}
