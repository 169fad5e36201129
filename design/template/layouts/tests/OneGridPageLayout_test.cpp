/*
 * Checks how a layout built around one data grid creates that grid, shows it, and gives it up when
 * it is converted. The fixture cases drive a bare layout that gets a grid manager and a sheet list
 * through InitGridList. The other cases feed a style stream to a parent form layout and cast the
 * content it returns, with the constructor flag choosing design time or run time. Cases that
 * answer a dialog install a hook first, click the button, and then empty the hook again, because
 * the hook would otherwise outlive the test.
 */
#include "OneGridPageLayout.h"

#include "FormLayoutTestKit.h"
#include "GxGridStyle.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "OrviModalForm.h"
#include "PageContainer.h"
#include "QuillTest.h"
#include "VornPagePanel.h"
#include "VornSheetPageSetup.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace formlayouttest;

namespace {

// A one-grid layout over a grid manager and sheet list of its own.
class TOneGridPageLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterAll();
        // The layout is handed the addresses of the fixture's manager and sheet list, so what it
        // creates can be checked through Manager and Sheets().
        Layout.InitGridList(&Manager, &Config.GetContentSheetInfoList());
    }

    TOrviSheetInfoList &Sheets() { return Config.GetContentSheetInfoList(); }

    // The order of these members matters. They are destroyed from the bottom up, so Layout goes
    // first and leaves its parent's child list before Parent, which would otherwise try to delete
    // a member object, and before the manager and the sheet list it was given.
    QWidget Parent;
    TOrviFormGridManager Manager{&Parent};
    TOrviFormLayoutConfig Config;
    TOneGridPageLayout Layout{&Parent, true};
};

} // namespace

TEST_F(TOneGridPageLayoutTest, a_new_template_gets_one_main_sheet_of_25_by_10)
{
    Layout.InitDef();

    ASSERT_EQ(Sheets().Count(), 1);
    const auto *info = static_cast<const TOrviGridExInfo *>(Sheets().First());
    EXPECT_EQ(info->Name(), "main");
    EXPECT_EQ(info->Caption(), "主表格");
    EXPECT_EQ(info->DockerName(), "main");
    EXPECT_EQ(info->SheetType(), "dataGrid");
    TGxCustomDataGrid *grid = info->Grid();
    ASSERT_TRUE(grid);
    // The sheet entry and the layout must point at the same grid, not at two grids of equal size.
    EXPECT_EQ(grid, Layout.DataGrid());
    EXPECT_EQ(grid->RowCount(), 25);
    EXPECT_EQ(grid->ColCount(), 10);
    EXPECT_EQ(grid->GetColWidths(0), 31);
    EXPECT_EQ(grid->GetRowHeights(0), 19);
    EXPECT_TRUE(grid->GetRowVisible(0));
    EXPECT_TRUE(grid->GetColVisible(0));
    EXPECT_FALSE(grid->PageSetup().IsPrintGridLines);
    EXPECT_EQ(grid->parentWidget(), &Layout);
}

TEST_F(TOneGridPageLayoutTest, the_first_data_grid_of_a_content_is_plain_and_white_and_the_second_is_10_by_10)
{
    // A sheet is listed before each CreateGrid call, so the list holds one entry for the first
    // grid and two for the second.
    Sheets().AddSheetExInfo(QStringLiteral("dataGrid"));
    QStringList styled;
    // The style callback records the object name, which proves that it runs once for each grid, in
    // order of creation, and that the name is already set by then.
    Layout.OnInitGridStyle = [&](TGxCustomDataGrid *AGrid) { styled << AGrid->objectName(); };

    TGxCustomDataGrid *first = Layout.CreateGrid(QStringLiteral("a"), QStringLiteral("dataGrid"));
    Sheets().AddSheetExInfo(QStringLiteral("dataGrid"));
    TGxCustomDataGrid *second = Layout.CreateGrid(QStringLiteral("b"), QStringLiteral("dataGrid"));

    EXPECT_EQ(first->RowCount(), 20);
    EXPECT_EQ(first->ColCount(), 11);
    // 16777215 is 0xFFFFFF, all three channels full, so it is white whichever end the red byte is
    // on.
    EXPECT_EQ(first->Color(), 16777215u);
    EXPECT_EQ(first->BgColor(), 16777215u);
    EXPECT_FALSE(first->GetRowVisible(0));
    EXPECT_FALSE(first->GetColVisible(0));
    EXPECT_EQ(first->BorderStyle(), bsNone);
    EXPECT_TRUE(first->IsDesignMode());
    EXPECT_EQ(Layout.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(second->RowCount(), 10);
    EXPECT_EQ(second->ColCount(), 10);
    EXPECT_TRUE(second->GetRowVisible(0));
    EXPECT_EQ(styled, (QStringList{"a", "b"}));
    EXPECT_EQ(Manager.Count(), 2);
}

TEST_F(TOneGridPageLayoutTest, building_without_a_first_sheet_grid_raises_error_message)
{
    // The list is still empty here, so there is no first sheet at all.
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { Layout.Build({}); }), "Error Message");

    // Now a first sheet exists but no grid was created for it, and Build must fail with the same
    // message.
    Sheets().AddSheetExInfo(QStringLiteral("dataGrid"));

    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { Layout.Build({}); }), "Error Message");
}

TEST_F(TOneGridPageLayoutTest, the_toolbar_names_of_the_base_are_not_implemented)
{
    // The count of toolbars is 0, so a caller that loops over the count never reaches this call.
    // The message has to name both the class and the method.
    const QString message = quilltest::RaisedMessage<Exception>([&] { Layout.GetToolBarName(0); });

    EXPECT_TRUE(message.contains("TOneGridPageLayout")) << message.toStdString();
    EXPECT_TRUE(message.contains("GetToolBarName")) << message.toStdString();
    EXPECT_EQ(Layout.ToolBarCount(), 0);
}

TEST(TOneGridPageLayoutLoad, at_design_time_three_fixed_rows_show_as_one_of_height_19)
{
    RegisterAll();
    TParentFormLayout layout(true);
    // The streamed grid has three fixed rows, the first of height 0 and the second hidden. After
    // loading, one visible fixed row of height 19 must be left, so both the count and the stored
    // height are replaced.
    const QByteArray stream =
        StyleStream(QStringLiteral("page"), {QStringLiteral("main")}, {}, [](TGxCustomDataGrid &AGrid) {
            AGrid.SetFixedRowCount(3);
            AGrid.SetRowHeights(0, 0);
            AGrid.SetRowVisible(1, false);
        });

    auto *content = dynamic_cast<TOneGridPageLayout *>(Load(layout, stream));

    ASSERT_TRUE(content);
    TGxCustomDataGrid *grid = content->DataGrid();
    EXPECT_EQ(grid->FixedRowCount(), 1);
    EXPECT_EQ(grid->GetRowHeights(0), 19);
    EXPECT_TRUE(grid->GetRowVisible(0));
    EXPECT_EQ(grid->parentWidget(), content);
}

TEST(TOneGridPageLayoutLoad, at_run_time_the_grid_lies_on_the_page_panel_without_its_headers)
{
    RegisterAll();
    TParentFormLayout layout(false);

    auto *content = dynamic_cast<TOneGridPageLayout *>(Load(layout, StyleStream(QStringLiteral("page"))));

    ASSERT_TRUE(content);
    TGxCustomDataGrid *grid = content->DataGrid();
    // Hidden and zero-sized are checked separately, since a header row can be invisible and still
    // keep its height.
    EXPECT_FALSE(grid->GetRowVisible(0));
    EXPECT_FALSE(grid->GetColVisible(0));
    EXPECT_EQ(grid->GetRowHeights(0), 0);
    EXPECT_EQ(grid->GetColWidths(0), 0);
    EXPECT_EQ(grid->PageInnerMargin, 25);
    EXPECT_EQ(grid->DefaultPasteMode(), pmPasteValue);
    EXPECT_EQ(grid->DefaultPasteFormat(), pfText);
    EXPECT_TRUE(grid->ShowGridLine());
    // Grid lines are switched on but take the background colour of the grid's style, so they do
    // not stand out from it.
    EXPECT_EQ(grid->GridLineColor(), grid->Style().BgColor());
    ASSERT_TRUE(content->RunTimePagePanel());
    EXPECT_EQ(content->RunTimePagePanel()->Grid(), grid);
    EXPECT_FALSE(content->pnlProp());
}

TEST(TOneGridPageLayoutLoad, declining_the_conversion_leaves_the_layout_as_it_was)
{
    RegisterAll();
    TParentFormLayout layout(true);
    auto *content = dynamic_cast<TOneGridPageLayout *>(Load(layout, StyleStream(QStringLiteral("page"))));
    ASSERT_TRUE(content);
    QStringList asked;
    // Stands in for showing the dialog. It gathers the window title and the non-empty label texts
    // into one string joined by a bar, so a title of 询问 gives a string that starts with "询问|".
    SetShowModalForm([&](QDialog &AForm) {
        QStringList texts{AForm.windowTitle()};
        for (const QLabel *label : AForm.findChildren<QLabel *>())
            if (!label->text().isEmpty())
                texts << label->text();
        asked << texts.join(u'|');
        return 7; // No
    });

    content->btnConvertToSpaceTree()->click();
    // The hook captures local variables by reference and must be emptied before they go out of
    // scope.
    SetShowModalForm({});
    // Runs whatever the click may have queued, so that a conversion started late would still be
    // noticed by the checks below.
    QApplication::processEvents();

    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().startsWith(u"询问|"_qs));
    EXPECT_TRUE(asked.first().contains(u"转换为多表格样式后,将无法还原为现在的样式格式，确认转换吗?"_qs));
    EXPECT_EQ(layout.ContentLayout(), content);
    EXPECT_FALSE(content->isHidden());
    EXPECT_EQ(layout.FormLayoutConfig().Content().LayoutType(), "page");
}

TEST(TOneGridPageLayoutLoad, in_dialog_style_the_grid_fills_the_layout_and_reports_its_size)
{
    RegisterAll();
    TParentFormLayout layout(false);
    auto *content = dynamic_cast<TOneGridPageLayout *>(Load(layout, StyleStream(QStringLiteral("page"))));
    ASSERT_TRUE(content);
    QSize reported;
    // Set before InitDlgStyle, which reports the size while it runs.
    content->OnUpdateSize = [&](int AWidth, int AHeight) { reported = QSize(AWidth, AHeight); };

    content->InitDlgStyle();

    const QSize size = content->GetContentSize(false);
    // The reported height is 2 more than the content height, and the size asked for with true is
    // 20 larger both ways. A content of 300 by 200 would be reported as 300 by 202 and returned as
    // 320 by 220.
    EXPECT_EQ(reported, QSize(size.width(), size.height() + 2));
    EXPECT_EQ(content->GetContentSize(true), size + QSize(20, 20));
    EXPECT_EQ(content->DataGrid()->parentWidget(), content);
    EXPECT_EQ(content->DataGrid()->geometry(), content->rect());
    EXPECT_TRUE(content->IsDlgStyle());
}

TEST(TOneGridPageLayoutLoad, converting_hands_the_grid_to_a_space_layout_and_keeps_the_old_one_as_backup)
{
    RegisterAll();
    RegisterSpaceLikeLayouts();
    TParentFormLayout layout(true);
    // A guarded pointer, because the conversion ends in the deletion of this layout and the test
    // has to see when that happens.
    QPointer<TOneGridPageLayout> content =
        dynamic_cast<TOneGridPageLayout *>(Load(layout, StyleStream(QStringLiteral("page"))));
    ASSERT_TRUE(content);
    TGxCustomDataGrid *grid = content->DataGrid();
    // Measured before the click, while the grid still belongs to the old layout.
    const QSize expected = content->GetContentSize(true);
    TGxCustomDataGrid *built = nullptr;
    QSize size;
    SetOrviBuildByGrid([&](TOrviFormContent &ASpace, TGxCustomDataGrid *AGrid, const QSize &ASize) {
        built = AGrid;
        size = ASize;
        // Moving the grid under the new layout is what keeps it alive, since a widget deletes its
        // children and the old layout is about to go.
        AGrid->setParent(&ASpace);
    });
    SetShowModalForm([](QDialog &) { return 6; }); // Yes

    content->btnConvertToSpaceTree()->click();
    SetShowModalForm({});
    SetOrviBuildByGrid({});

    ASSERT_TRUE(layout.ContentLayout());
    EXPECT_EQ(layout.ContentLayout()->LayoutType(), "treeSpace");
    EXPECT_EQ(layout.FormLayoutConfig().Content().LayoutType(), "treeSpace");
    EXPECT_EQ(built, grid);
    EXPECT_EQ(size, expected);
    // The old layout is renamed and hidden but still exists at this point, as its deletion is only
    // scheduled.
    ASSERT_TRUE(content);
    EXPECT_EQ(content->objectName(), "backup");
    EXPECT_TRUE(content->isHidden());
    // Delivers the scheduled deletions by hand, because no event loop runs here that would carry
    // them out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(content.isNull());
    EXPECT_EQ(grid->parentWidget(), layout.ContentLayout());
}

TEST(TOneGridPageLayoutLoad, fixing_up_the_tables_binds_them_and_their_placed_fields_to_the_one_grid)
{
    RegisterAll();
    TParentFormLayout layout(true);
    Load(layout, StyleStream(QStringLiteral("page")));
    TOrviUserTemplate templ;
    TOrviTableMap &master = *templ.GetMasterTableMap();
    std::unique_ptr<TOrviFieldMap> placed = master.CreateDataField();
    // This field has a cell, column 2 and row 3, and is expected to receive the grid name. The
    // second master field is added without one and must keep an empty name.
    placed->Col = 2;
    placed->Row = 3;
    master.Add(std::move(placed));
    master.Add(master.CreateDataField());
    std::unique_ptr<TOrviTableMap> filled = templ.TableMaps().CreateTableMap();
    filled->FillDirection = lfdVect;
    std::unique_ptr<TOrviFieldMap> column = filled->CreateDataField();
    // The stale name must be cleared: in a table with a fill direction the table itself carries
    // the grid name, and its column does not.
    column->SetGridName(QStringLiteral("old"));
    filled->Add(std::move(column));
    // Add takes ownership and returns the index, so the raw pointer is fetched back from the list;
    // filled is empty after the move.
    TOrviTableMap *detail = templ.TableMaps().Items(templ.TableMaps().Add(std::move(filled)));

    layout.InitFixedupTableMapGrid(&templ);

    EXPECT_EQ(master.Items(0)->GridName(), "main");
    EXPECT_EQ(master.Items(1)->GridName(), "");
    EXPECT_EQ(detail->GridName, "main");
    EXPECT_EQ(detail->Items(0)->GridName(), "");
}

TEST(TOneGridPageLayoutLoad, the_convert_button_shows_unless_the_template_keeps_out_the_space_layout)
{
    RegisterAll();
    struct TCase
    {
        const char *Allowed;
        bool Shown;
    };
    // An empty list restricts nothing. A list with only the page layout hides the button, and the
    // upper-case entry shows that names are compared without regard to case.
    for (const TCase &item : {TCase{"[]", true}, TCase{R"(["page"])", false}, TCase{R"(["PAGE","TREESPACE"])", true}}) {
        SCOPED_TRACE(item.Allowed);
        TOrviUserTemplate templ;
        templ.AllowedLayoutDesigners().ReadFromJson(plat::TJsonNode::Parse(QString::fromLatin1(item.Allowed)));
        TParentFormLayout layout(true);
        // The template is given before the load and declared before the layout, so it outlives the
        // layout that refers to it.
        layout.InitTemplate(&templ);
        auto *content = dynamic_cast<TOneGridPageLayout *>(Load(layout, StyleStream(QStringLiteral("page"))));
        ASSERT_TRUE(content);

        layout.DoShow();

        // isHidden looks at the button's own state, whereas isVisible would also depend on whether
        // its parents are on screen.
        EXPECT_EQ(!content->btnConvertToSpaceTree()->isHidden(), item.Shown);
    }
}
