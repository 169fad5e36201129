/*
 * Loads style streams into a form layout and checks which content layout results, what it receives
 * and how the layout's container, grids and configuration follow. Streams come from StyleStream,
 * which writes them through a grid manager and style file of its own, so a test covers reading as
 * well as writing. TSpaceLikeLayout stands under the names "treeSpace" and "panel" and records its
 * Build and InitDef calls. The sheet classes and layouts have to be registered before a stream is
 * written or loaded, which SetUp does.
 */
#include "OrviFormLayout.h"

#include "FormLayoutTestKit.h"
#include "OneGridPageLayout.h"
#include "PageContainer.h"
#include "ProcessLog.h"
#include "QuillTest.h"
#include "TestLayout.h"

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
    // An empty type falls back to "page", while an unknown one such as "foo" gives the "test"
    // layout.
    const TCase cases[] = {{"page", "page"}, {"", "page"}, {"foo", "test"}, {"panel", "panel"},
                           {"treeSpace", "treeSpace"}};
    for (const bool design : {true, false})
        for (const TCase &item : cases) {
            SCOPED_TRACE(std::string(item.Type) + (design ? " design" : " run"));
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

    TOrviFormContent *second = Load(layout, StyleStream(QStringLiteral("page")));

    EXPECT_EQ(second->LayoutType(), "panel");
    int layouts = 0;
    // The page's children are counted by type, so an earlier layout left behind under another name
    // would be found too.
    for (const QObject *child : layout.ContentContainer()->Page()->children())
        layouts += dynamic_cast<const TOrviFormContent *>(child) ? 1 : 0;
    EXPECT_EQ(layouts, 1);
}

TEST_F(TOrviFormLayoutTest, the_layout_data_reaches_the_content_layout_build)
{
    TParentFormLayout layout(false);
    const plat::JsonPtr data = plat::TJsonNode::Parse(QStringLiteral(R"({"custom":[1,2]})"));

    auto *content = dynamic_cast<TSpaceLikeLayout *>(
        Load(layout, StyleStream(QStringLiteral("treeSpace"), {QStringLiteral("main")}, data)));

    ASSERT_TRUE(content);
    // The data went through the style stream as text and back, so equal JSON here covers its
    // saving, loading and handing over to Build.
    EXPECT_EQ(content->BuiltFrom, R"({"custom":[1,2]})");
    EXPECT_EQ(layout.GridManager().Count(), 1);
    EXPECT_EQ(layout.FindGrid(QStringLiteral("main")), layout.GridManager().Grid(0));
}

TEST_F(TOrviFormLayoutTest, an_excel_load_of_another_extension_is_refused)
{
    TParentFormLayout layout(true);

    const QString message = quilltest::RaisedMessage<Exception>([&] { layout.LoadFromExcel(".csv", "/x/a.csv"); });

    EXPECT_EQ(message, "不支持的Excel格式:.csv");
    // No stream was loaded, yet there is a content layout: the default "treeSpace" one, whose
    // InitDef ran once and made its grid.
    auto *content = dynamic_cast<TSpaceLikeLayout *>(layout.ContentLayout());
    ASSERT_TRUE(content);
    EXPECT_EQ(content->LayoutType(), "treeSpace");
    EXPECT_EQ(content->InitDefs, 1);
}

TEST_F(TOrviFormLayoutTest, an_excel_load_of_xls_or_xlsx_goes_to_the_sheet_import_into_the_first_grid)
{
    TParentFormLayout layout(true);
    QStringList imported;
    // The import is replaced by a recorder, so the two files need not exist. The extension is
    // compared without regard to case but handed on as given, and "main" is the grid that InitDef
    // created.
    SetOrviExcelSheetImport([&](TGxCustomDataGrid &AGrid, const QString &AExt, const QString &AFile) {
        imported << AGrid.objectName() + "|" + AExt + "|" + AFile;
    });

    layout.LoadFromExcel(".XLSX", "/x/a.xlsx");
    layout.LoadFromExcel(".xls", "/x/b.xls");
    // The recorder holds a reference to the local list, so it has to be taken out before the test
    // returns.
    SetOrviExcelSheetImport({});

    EXPECT_EQ(imported, (QStringList{"main|.XLSX|/x/a.xlsx", "main|.xls|/x/b.xls"}));
}

TEST_F(TOrviFormLayoutTest, grid_names_and_captions_come_from_the_content_sheets)
{
    TParentFormLayout layout(true);
    Load(layout, StyleStream(QStringLiteral("page"), {QStringLiteral("main"), QStringLiteral("detail")}));
    QStringList names;
    QString caption;

    layout.GetContentGridNameList([&](const QString &AName) { names << AName; });

    EXPECT_EQ(names, (QStringList{"main", "detail"}));
    EXPECT_TRUE(layout.GetGridCaption(QStringLiteral("detail"), caption));
    // StyleStream uses each sheet's name as its caption too, hence the equal text.
    EXPECT_EQ(caption, "detail");
    EXPECT_FALSE(layout.GetGridCaption(QStringLiteral("none"), caption));
}

TEST_F(TOrviFormLayoutTest, changing_the_content_layout_keeps_the_old_one_as_backup_when_asked)
{
    TParentFormLayout layout(true);
    TOrviFormContent *old = Load(layout, StyleStream(QStringLiteral("page")));
    // The new layout gets the old one's parent widget, which owns it from then on, so the test
    // does not delete it.
    auto *next = new TSpaceLikeLayout(old->parentWidget(), true, QStringLiteral("treeSpace"));

    // With false as the second argument the old layout stays alive under the name "backup", which
    // is why old can still be read below.
    layout.ChangeContentLayout(next, false);

    EXPECT_EQ(layout.ContentLayout(), next);
    EXPECT_EQ(old->objectName(), "backup");
    EXPECT_EQ(layout.FormLayoutConfig().Content().LayoutType(), "treeSpace");
    EXPECT_EQ(layout.ContentContainer()->Client(), next);
    EXPECT_EQ(next->FormLayout(), &layout);
}

TEST_F(TOrviFormLayoutTest, destruction_logs_that_the_form_layout_went)
{
    // The log has to exist before the layout is destroyed, and its mask has just the Info bit set.
    const quilltest::TProcessLog log(1 << int(TLogLevel::Info));
    {
        // The inner block ends the layout's life while the log is still recording.
        TParentFormLayout layout(false);
        Load(layout, StyleStream(QStringLiteral("page")));
    }

    // The text is matched as it is logged, spelling included.
    EXPECT_TRUE(quilltest::TProcessLog::Text().contains("FormLayout.Destroied"));
}
