/*
 * Runs the layout on real grids: a style stream built in memory is loaded, specs or formats are
 * put in place, InitFixedupTableMapGrid is called and the cells are read back. The sales order
 * template supplies a vertical table, a horizontal table and master fields; a template read from a
 * fixture file supplies the cross table. The rest covers the errors, the entry settings of a
 * loaded grid and the hand-over of the extra-info panel.
 */
#include "OrviUserFormLayout.h"

#include "../../../design/template/tests/FormLayoutTestKit.h"
#include "../../../model/services/tests/TemplateFixture.h"
#include "FormExtraInfoPnl.h"
#include "GxCell.h"
#include "GxGridStyle.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFormExtraInfoLayout.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"

#include <gtest/gtest.h>

#include <functional>

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace OrviUserFormLayout_test {

using formlayouttest::RegisterAll;
using formlayouttest::StyleStream;

// The sales order's sheet "main" (7 × 14): "0.00" in 单价's first cell of
// the band 订单明细 (rows 5 to 9), "0" in 期数's first cell of 收款计划, and
// (2,7) merged over (3,7).
void SalesOrderSheet(TGxCustomDataGrid &AGrid)
{
    AGrid.SetColCount(8);
    AGrid.SetRowCount(14);
    AGrid.GetCells(3, 5).GetStyle().SetFormatString(QStringLiteral("0.00"));
    AGrid.GetCells(2, 11).GetStyle().SetFormatString(QStringLiteral("0"));
    // QRect built from two points includes both corners, so this merge is two columns wide and one
    // row high.
    AGrid.Merge(QRect(QPoint(2, 7), QPoint(3, 7)));
}

// A data source of that kind bound to the field.
template <class TSrc>
TSrc &BindSpec(TOrviFieldMap &AField)
{
    auto src = std::make_unique<TSrc>();
    src->DataSpecName = QStringLiteral("func_x");
    src->DataSpecCaption = QStringLiteral("规范");
    // Taken before the move: only the pointer changes hands, so the reference stays valid for as
    // long as the field keeps this source.
    TSrc &bound = *src;
    AField.InitSpecMap().SetDataSrc(std::move(src));
    return bound;
}

class TOrviUserFormLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterAll();
        Parent.resize(800, 600);
    }

    void Load(const std::function<void(TGxCustomDataGrid &)> &AShape = SalesOrderSheet)
    {
        // The layout gets whatever Template holds now, so a test that wants another template
        // replaces it before calling Load.
        Layout.InitTemplate(Template.get());
        formlayouttest::Load(Layout, StyleStream(QStringLiteral("page"), {QStringLiteral("main")}, {}, AShape));
    }
    // Dereferenced without a check, so it may be used only after a sheet named "main" has been
    // loaded.
    TGxCustomDataGrid &Grid() const { return *Layout.FindGrid(QStringLiteral("main")); }
    TOrviTableMap &Table(int AIndex) const { return *Template->TableMaps().Items(AIndex); }
    TOrviFieldMap &Field(int ATable, const char16_t *ACaption) const
    {
        return *Table(ATable).FindFieldMapByCaption(QString::fromUtf16(ACaption));
    }
    QString FormatAt(int ACol, int ARow) const { return Grid().GetCells(ACol, ARow).GetStyle().FormatString(); }

    // Declared before Layout, which is built on its address and is therefore destroyed first.
    QWidget Parent;
    TOrviUserFormLayout Layout{&Parent};
    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
};

TEST_F(TOrviUserFormLayoutTest, a_field_cells_get_the_kind_its_data_spec_needs)
{
    struct TCase
    {
        const char *Name;
        std::function<void(TOrviFieldMap &)> Bind;
        TGxCellType Kind;
    };
    // The last two cases bind no spec at all; there the field type or the extended cell type alone
    // decides the kind.
    const TCase cases[] = {
        {"list select by keyboard",
         [](TOrviFieldMap &F) { BindSpec<TOrviListSelectSpecSrc>(F).InputMode = imKeyboard; },
         cellTextBox},
        {"list select by dialog",
         [](TOrviFieldMap &F) { BindSpec<TOrviListSelectSpecSrc>(F).InputMode = imDialogSelect; },
         cellEllipsisBtn},
        {"list select by keyboard and dialog",
         [](TOrviFieldMap &F) {
             BindSpec<TOrviListSelectSpecSrc>(F).InputMode = imKeyboardAndDialogSelect;
         },
         cellEllipsisBtn},
        {"tree select", [](TOrviFieldMap &F) { BindSpec<TOrviTreeQueryDataSrc>(F); },
         cellEllipsisBtn},
        {"drop list with free input",
         [](TOrviFieldMap &F) { BindSpec<TOrviDropListQueryDataSrc>(F).IsAllowInput = true; },
         cellComboBox},
        {"drop list without free input",
         [](TOrviFieldMap &F) { BindSpec<TOrviDropListQueryDataSrc>(F); },
         cellDropDownList},
        {"memo", [](TOrviFieldMap &F) { F.SetFieldType(lftMemo); }, cellTextBox},
        {"QR code", [](TOrviFieldMap &F) { F.SetExCellType(ctQRCode); }, cellTextBox},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Name);
        // A new template and a new load for each case, so neither a bound source nor a cell kind
        // carries over from the case before.
        Template = servicestest::SalesOrderTemplate();
        Load();
        item.Bind(Field(1, u"商品"));

        Layout.InitFixedupTableMapGrid(Template.get());

        // 商品 is in column 1 of the band, so the area is {1, 5, 1, 9}. The two checks after the
        // loop look just outside it, one row below and one column to the right.
        for (int row = 5; row <= 9; ++row)
            EXPECT_EQ(Grid().GetCellTypes(1, row), item.Kind) << row;
        EXPECT_NE(Grid().GetCellTypes(1, 10), item.Kind);
        EXPECT_NE(Grid().GetCellTypes(2, 5), item.Kind);
    }
}

TEST_F(TOrviUserFormLayoutTest, a_master_field_gets_its_kind_in_its_own_cell_only)
{
    Load();
    // 联系人 is at (4,2) and belongs to no band, so its area is {4, 2, 4, 2} and the cell below it
    // has to stay as it was.
    BindSpec<TOrviTreeQueryDataSrc>(Field(0, u"联系人"));

    Layout.InitFixedupTableMapGrid(Template.get());

    EXPECT_EQ(Grid().GetCellTypes(4, 2), cellEllipsisBtn);
    EXPECT_NE(Grid().GetCellTypes(4, 3), cellEllipsisBtn);
}

// A content that binds nothing itself leaves the tables' grid names as given.
TEST_F(TOrviUserFormLayoutTest, a_table_or_a_master_field_off_the_grids_gets_no_fixup)
{
    Layout.InitTemplate(Template.get());
    formlayouttest::Load(Layout, StyleStream(QStringLiteral("test"), {QStringLiteral("main")}, {}, SalesOrderSheet));
    // No grid has this name, so FixupTable leaves before its first field: neither the kind for
    // (1,5) nor the copy of "0.00" from (3,5) to (3,6) takes place.
    Table(1).GridName = QStringLiteral("nosuch");
    BindSpec<TOrviTreeQueryDataSrc>(Field(1, u"商品"));
    Field(0, u"联系人").SetGridName(QStringLiteral("nosuch"));
    BindSpec<TOrviTreeQueryDataSrc>(Field(0, u"联系人"));
    // The counterpart on a real grid: it shows that a master field without a grid is skipped alone
    // and does not end the work on its table.
    Field(0, u"客户").SetGridName(QStringLiteral("main"));
    BindSpec<TOrviTreeQueryDataSrc>(Field(0, u"客户"));

    Layout.InitFixedupTableMapGrid(Template.get());

    EXPECT_NE(Grid().GetCellTypes(1, 5), cellEllipsisBtn);
    EXPECT_EQ(FormatAt(3, 6), "");
    EXPECT_NE(Grid().GetCellTypes(4, 2), cellEllipsisBtn);
    EXPECT_EQ(Grid().GetCellTypes(2, 2), cellEllipsisBtn);
}

TEST_F(TOrviUserFormLayoutTest, a_spec_that_fails_raises_with_the_field_and_the_data_source)
{
    Load();
    auto &src = BindSpec<TOrviListSelectSpecSrc>(Field(1, u"商品"));
    // 7 matches none of the three input modes, so SpecCellKind throws and FixupCellKinds adds the
    // captions.
    src.InputMode = TOrviInputMode(7);

    const QString raised = quilltest::RaisedMessage<EOrviException>([&] { Layout.InitFixedupTableMapGrid(Template.get()); });

    // Only the beginning is compared, which leaves open what follows the added context.
    EXPECT_TRUE(raised.startsWith(QStringLiteral("调整数据项[商品]的填写规范[%1]到表单区域时出错").arg(src.GetFullCaption())))
        << raised.toStdString();
}

TEST_F(TOrviUserFormLayoutTest, a_fill_direction_beyond_the_four_raises_error_message)
{
    Load();
    // 9 lies above lfdCross, so the table is refused before any of its cells is looked at.
    Table(2).FillDirection = TOrviFillDirection(9);

    const QString raised = quilltest::RaisedMessage<EOrviException>([&] { Layout.InitFixedupTableMapGrid(Template.get()); });

    EXPECT_EQ(raised, "Error Message");
}

TEST_F(TOrviUserFormLayoutTest, the_first_cell_format_reaches_the_band_except_a_cell_under_another_merge)
{
    Load();

    Layout.InitFixedupTableMapGrid(Template.get());

    // Row 7 is left out because (3,7) lies under the merge that starts at (2,7); the copy passes
    // over it and goes on with row 8.
    for (int row : {6, 8, 9})
        EXPECT_EQ(FormatAt(3, row), "0.00") << row;
    EXPECT_EQ(FormatAt(3, 7), "");
    EXPECT_EQ(FormatAt(3, 10), "");
    // 期数 starts at (2,11) and its table fills to the right, so "0" reaches columns 3 to 6 and
    // stops at the edge of the range. Column 7 and row 12 show that it goes no further.
    for (int col = 3; col <= 6; ++col)
        EXPECT_EQ(FormatAt(col, 11), "0") << col;
    EXPECT_EQ(FormatAt(7, 11), "");
    EXPECT_EQ(FormatAt(3, 12), "");
}

TEST_F(TOrviUserFormLayoutTest, a_cross_data_area_keeps_the_first_row_of_every_column_but_the_first)
{
    Template = std::make_unique<TOrviUserTemplate>();
    QFile file(QDir(quilltest::SourceDir()).filePath("testing/fixtures/templates/region_sales.template.json"));
    file.open(QIODevice::ReadOnly);
    Template->ReadFromJsonStr(QString::fromUtf8(file.readAll()));
    Load([](TGxCustomDataGrid &AGrid) {
        // (2,3) is the top-left cell of the data area and the source of the copy; (3,3) gets a
        // format of its own to show that the first row is not overwritten.
        AGrid.GetCells(2, 3).GetStyle().SetFormatString(QStringLiteral("0.0"));
        AGrid.GetCells(3, 3).GetStyle().SetFormatString(QStringLiteral("#"));
    });

    Layout.InitFixedupTableMapGrid(Template.get());

    EXPECT_EQ(FormatAt(3, 3), "#");
    EXPECT_EQ(FormatAt(4, 3), "");
    // Column 3 takes "0.0" here although its first row holds "#": the source is the area's
    // top-left cell, not the top of each column.
    for (int col = 2; col <= 4; ++col)
        EXPECT_EQ(FormatAt(col, 4), "0.0") << col;
}

TEST_F(TOrviUserFormLayoutTest, every_loaded_grid_is_ready_for_entry_and_reported_once)
{
    QStringList reported;
    Layout.OnInitGrid = [&](TGxCustomDataGrid *AGrid) { reported << AGrid->objectName(); };
    // The entry settings come with the load itself, so this test runs without a template.
    Template.reset();

    formlayouttest::Load(Layout, StyleStream(QStringLiteral("page"), {QStringLiteral("main")}, {},
                                             [](TGxCustomDataGrid &AGrid) {
                                                 // Both are switched on in the stored sheet, so the
                                                 // checks below prove that the load turned them off
                                                 // and do not merely meet a default.
                                                 AGrid.SetShowHeaderMenu(true);
                                                 AGrid.SetOption(goxCanSelectLocked, true);
                                             }));

    EXPECT_EQ(reported, QStringList{"main"});
    TGxCustomDataGrid &grid = Grid();
    EXPECT_FALSE(grid.ShowHeaderMenu());
    EXPECT_FALSE(grid.ShowDefaultPopupMenu());
    EXPECT_FALSE(grid.IsDesignMode());
    EXPECT_FALSE(grid.OptionsEx().Contains(goxCanSelectLocked));
    EXPECT_EQ(grid.DefaultPasteFormat(), pfText);
    EXPECT_EQ(grid.DefaultPasteMode(), pmPasteValue);
    EXPECT_EQ(grid.CurrentMoveDir, gdRight);
    EXPECT_TRUE(grid.CurrentCycleMove);
    EXPECT_EQ(grid.ViewModel(), vmNormal);
    EXPECT_EQ(Layout.TopGrid(), &grid);
}

TEST_F(TOrviUserFormLayoutTest, the_extra_info_panel_is_handed_over_once_per_content)
{
    // Neither a content nor a panel exists yet; the call has to return without touching the
    // missing content.
    Layout.UpdateFormExtraInfoVisible(true);
    Load();
    EXPECT_FALSE(Layout.ContentLayout()->ExtraInfoLayout());
    // Destroyed at the end of the test, before the fixture's Parent and Layout; it then leaves its
    // parent's child list, and the layout's QPointer to it becomes null.
    TFormExtraInfoPnl panel(&Parent);
    Layout.AddExtraInfoPnl(&panel);

    Layout.UpdateFormExtraInfoVisible(true);
    EXPECT_TRUE(Layout.ContentLayout()->ExtraInfoLayout());
    // Clear lowers the hand-over flag but keeps the panel. The new content therefore has no area
    // at first and gets one only when the layout is next asked for it.
    Layout.Clear();
    Load();
    EXPECT_FALSE(Layout.ContentLayout()->ExtraInfoLayout());
    // Hiding hands the panel over as well, since the hand-over takes place before the visibility
    // is passed on.
    Layout.UpdateFormExtraInfoVisible(false);

    EXPECT_TRUE(Layout.ContentLayout()->ExtraInfoLayout());
}

} // namespace OrviUserFormLayout_test
