/*
 * Tests a grid's XML form in both directions: what the writer puts into the document, and what the
 * reader makes of good, odd and damaged documents. Writer and reader are first bound to a grid,
 * and TOrviVornGridConvertDirector then drives the conversion. Tests look at the parsed nodes or
 * read the text into a second grid and compare. Styles sit in a table of named entries that the
 * grid, columns and cells refer to by name. Cell positions are given as column, then row.
 */
#include "OrviVornGridDocument.h"

#include "../../../sheet/grid/tests/GxPinnedScreenTest.h"
#include "FormsTestKit.h"
#include "GxCell.h"
#include "GxComboBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"

#include <QtCore/QBuffer>

#include <pugixml.hpp>

#include <gtest/gtest.h>

namespace {

// Grids of 3 columns and 3 rows (the fixed ones included) written to and
// read from documents; documents are compared as parsed trees.
class TOrviVornGridDocumentTest : public TGxPinnedScreenTest
{
protected:
    // Overriding hides the base version, so its screen set-up has to be called here. Column 0 and
    // row 0 are the fixed ones, which leaves 1 and 2 for the tests.
    void SetUp() override
    {
        TGxPinnedScreenTest::SetUp();
        Grid.SetColCount(3);
        Grid.SetRowCount(3);
    }

    // The grid and the template must both be set before the director runs, and ToData is asked for
    // only afterwards. A null template writes a plain grid without input fields.
    static QString Write(TGxCustomDataGrid &AGrid, const TOrviUserTemplate *ATemplate = nullptr)
    {
        TOrviTemplateGridXmlWriter writer;
        writer.Init(AGrid);
        writer.InitTemplate(ATemplate);
        TOrviVornGridConvertDirector::ConvertTo(writer);
        return writer.ToData();
    }
    static pugi::xml_document Parse(const QString &AText)
    {
        pugi::xml_document document;
        // The fatal ASSERT macros need a void function, so a bad text is only recorded as a
        // failure here. The lookups that follow then give null nodes and empty texts, which
        // pugixml allows.
        EXPECT_TRUE(document.load_string(AText.toUtf8().constData()));
        return document;
    }
    static pugi::xml_node GridNode(const pugi::xml_document &ADocument)
    {
        return ADocument.child("form").child("grid");
    }
    static void Read(TGxCustomDataGrid &AGrid, const QString &AText)
    {
        TOrviVornGridXmlReader reader;
        reader.Init(AGrid);
        reader.ReadData(AText);
        TOrviVornGridConvertDirector::ReadData(reader);
    }
    // A document of a 3 x 3 grid with the given styles and cells.
    static QString Document(const char *AStyles, const char *ACells, const char *AColumns = "")
    {
        // All three texts go into one arg call, which fills the places in a single pass, so a
        // percent sign inside one text is not taken for a place. Note that the columns are the
        // third argument but stand before the cells.
        return QString::fromUtf8(R"(<form><grid style="s0"><styles><style name="s0"/>%1</styles>)"
                                 R"(<columns count="3">%3</columns><rows count="3"/><cells>%2</cells></grid></form>)")
            .arg(QString::fromUtf8(AStyles), QString::fromUtf8(ACells), QString::fromUtf8(AColumns));
    }
    // Reads into the fixture's own grid, so that a test can look at the state the failed read left
    // behind.
    QString ReadError(const QString &AText)
    {
        return formstest::RaisedMessage([&] { Read(Grid, AText); });
    }

    TGxCustomDataGrid Grid;
};

// A missing attribute and an empty one both give an empty text; where the difference matters,
// tests check the attribute itself.
QString Attr(const pugi::xml_node &ANode, const char *AName)
{
    return QString::fromUtf8(ANode.attribute(AName).value());
}

// The nodes are only handles into the document, which must stay alive as long as the result is
// used.
std::vector<pugi::xml_node> Children(const pugi::xml_node &ANode, const char *AName)
{
    std::vector<pugi::xml_node> result;
    for (const pugi::xml_node &child : ANode.children(AName))
        result.push_back(child);
    return result;
}

} // namespace

TEST_F(TOrviVornGridDocumentTest, an_empty_grid_writes_its_sizes_and_the_grid_style_first)
{
    const pugi::xml_document document = Parse(Write(Grid));

    const pugi::xml_node grid = GridNode(document);
    ASSERT_TRUE(grid);
    EXPECT_STREQ(grid.first_child().name(), "styles");
    // The grid's own style is named before the others, so it gets the first number even when
    // nothing has been styled.
    EXPECT_EQ(Attr(grid, "style"), "style1");
    EXPECT_EQ(Attr(grid.child("styles").child("style"), "name"), "style1");
    EXPECT_EQ(Attr(grid.child("columns"), "count"), "3");
    // The count includes the fixed column, but only columns 1 and 2 are listed, starting at index
    // 1. Rows work the same way.
    EXPECT_EQ(Children(grid.child("columns"), "col").size(), 2u);
    EXPECT_EQ(Attr(grid.child("columns").child("col"), "index"), "1");
    EXPECT_EQ(Attr(grid.child("rows"), "count"), "3");
    EXPECT_EQ(Children(grid.child("rows"), "row").size(), 2u);
    EXPECT_TRUE(grid.child("cells"));
    EXPECT_FALSE(grid.child("cells").first_child());
}

TEST_F(TOrviVornGridDocumentTest, equal_styles_share_a_name_and_a_plain_empty_cell_is_not_written)
{
    // Cell (2, 1) gets the same blue as its column, so it adds nothing to what it inherits and,
    // being empty, is left out. The red of (2, 2) differs from that column and has to be written,
    // which leaves two cells with one shared style.
    Grid.GetCells(1, 1).GetStyle().SetBgColor(clRed);
    Grid.GetCells(2, 2).GetStyle().SetBgColor(clRed);
    Grid.GetColumns(2).Style().SetBgColor(clBlue);
    Grid.GetCells(2, 1).GetStyle().SetBgColor(clBlue);

    const pugi::xml_document document = Parse(Write(Grid));

    const std::vector<pugi::xml_node> cells = Children(GridNode(document).child("cells"), "cell");
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(Attr(cells[0], "style"), Attr(cells[1], "style"));
    EXPECT_EQ(Attr(cells[1], "col"), "2");
    EXPECT_EQ(Attr(cells[0], "cellType"), "text");
    // The style is found by the name the cell gives, so the check does not depend on its place in
    // the table.
    const pugi::xml_node style = GridNode(document).child("styles").find_child_by_attribute("style", "name",
                                                                                            cells[0].attribute("style").value());
    EXPECT_EQ(Attr(style, "bgColor"), "#FF0000");
}

TEST_F(TOrviVornGridDocumentTest, a_merged_cell_is_written_once_with_the_regions_outer_borders)
{
    // QRect built from two points includes both corners, so this covers columns 1 to 2 and rows 1
    // to 2, two each way.
    Grid.Merge(QRect(QPoint(1, 1), QPoint(2, 2)));
    Grid.GetCells(1, 1).SetText(QStringLiteral("合并"));
    // The borders are set on the corner opposite the cell that gets written. The writer has to
    // gather them from the region's outer edge into the style of (1, 1), or they would be lost
    // with the covered cells.
    Grid.GetCells(2, 2).GetStyle().SetBorder(gbRight, gbsThick, clRed);
    Grid.GetCells(2, 2).GetStyle().SetBorder(gbBottom, gbsDouble, clBlue);

    const pugi::xml_document document = Parse(Write(Grid));

    const std::vector<pugi::xml_node> cells = Children(GridNode(document).child("cells"), "cell");
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(Attr(cells[0], "colSpan"), "2");
    EXPECT_EQ(Attr(cells[0], "rowSpan"), "2");
    EXPECT_EQ(QString::fromUtf8(cells[0].child("label").text().get()), "合并");
    const pugi::xml_node style = GridNode(document).child("styles").find_child_by_attribute("style", "name",
                                                                                            cells[0].attribute("style").value());
    const pugi::xml_node right = style.child("borders").find_child_by_attribute("border", "side", "right");
    const pugi::xml_node bottom = style.child("borders").find_child_by_attribute("border", "side", "bottom");
    EXPECT_EQ(Attr(right, "style"), "thick");
    EXPECT_EQ(Attr(right, "color"), "#FF0000");
    EXPECT_EQ(Attr(bottom, "style"), "double");
    EXPECT_EQ(Attr(bottom, "color"), "#0000FF");

    TGxCustomDataGrid again;
    Read(again, Write(Grid));
    EXPECT_EQ(again.GetCellBounds(again.GetCells(1, 1)), QRect(QPoint(1, 1), QPoint(2, 2)));
    // Checked at other edge cells than the corner where the borders were set, which shows that
    // reading lays them along the whole side of the region.
    EXPECT_EQ(again.GetCells(2, 1).GetStyle().GetBorderStyle(gbRight), gbsThick);
    EXPECT_EQ(again.GetCells(1, 2).GetStyle().GetBorderStyle(gbBottom), gbsDouble);
}

TEST_F(TOrviVornGridDocumentTest, a_combo_box_writes_its_options_with_the_selected_one_and_reads_back)
{
    Grid.SetCellTypes(1, 1, cellComboBox);
    TGxComboBoxCell &combo = Grid.GetComboBoxCells(1, 1);
    combo.AddItem(QStringLiteral("a"));
    combo.AddItem(QStringLiteral("b"));
    // The index is zero-based, so this selects "b".
    combo.SetItemIndex(1);

    const QString text = Write(Grid);
    const pugi::xml_document document = Parse(text);
    TGxCustomDataGrid again;
    Read(again, text);

    const pugi::xml_node cell = GridNode(document).child("cells").child("cell");
    EXPECT_EQ(Attr(cell, "cellType"), "comboBox");
    const std::vector<pugi::xml_node> options = Children(cell.child("select"), "option");
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(Attr(options[0], "value"), "a");
    // An option that is not selected has no such attribute at all, instead of one saying "false".
    EXPECT_FALSE(options[0].attribute("selected"));
    EXPECT_EQ(Attr(options[1], "selected"), "true");
    EXPECT_STREQ(options[1].text().get(), "b");
    EXPECT_EQ(again.GetCellTypes(1, 1), cellComboBox);
    EXPECT_EQ(again.GetComboBoxCells(1, 1).ItemIndex(), 1);
    EXPECT_EQ(again.GetComboBoxCells(1, 1).GetItemCount(), 2);
}

TEST_F(TOrviVornGridDocumentTest, a_template_field_cell_writes_its_input)
{
    TOrviUserTemplate userTemplate;
    TOrviTableMap &master = *userTemplate.GetMasterTableMap();
    auto field = master.CreateDataField();
    field->SetName(master.GetUnqiueName(true));
    // The field's position decides how the cell is written: (2, 1) becomes an input, while (1, 1),
    // which has no field, stays a label.
    field->Col = 2;
    field->Row = 1;
    // The field is moved into the map, so its name and position are set beforehand and the local
    // variable is not used again.
    master.Add(std::move(field));
    Grid.SetCellTypes(2, 1, cellCheckBox);
    Grid.GetCells(2, 1).SetAsBoolean(true);
    Grid.GetCells(1, 1).SetText(QStringLiteral("标题"));

    const pugi::xml_document document = Parse(Write(Grid, &userTemplate));

    const std::vector<pugi::xml_node> cells = Children(GridNode(document).child("cells"), "cell");
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_TRUE(cells[0].child("label"));
    const pugi::xml_node input = cells[1].child("input");
    EXPECT_EQ(Attr(input, "type"), "checkBox");
    EXPECT_EQ(Attr(input, "value"), "true");
    EXPECT_EQ(Attr(input, "checked"), "true");
    EXPECT_TRUE(TOrviIsInFieldMapCell::IsInFieldCell(userTemplate, 2, 1));
    EXPECT_FALSE(TOrviIsInFieldMapCell::IsInFieldCell(userTemplate, 1, 1));
}

TEST_F(TOrviVornGridDocumentTest, a_multi_check_cell_cannot_be_written)
{
    // This cell type has no written form, so writing raises instead of silently dropping the cell.
    Grid.SetCellTypes(1, 1, cellMultiCheckBox);

    EXPECT_EQ(formstest::RaisedMessage([&] { Write(Grid); }), "还有单元格类型未处理，请联系开发人员检查！");
    // Raising halfway must not leave the grid in its updating state.
    EXPECT_FALSE(Grid.IsUpdating());
}

TEST_F(TOrviVornGridDocumentTest, what_was_written_reads_into_a_fresh_grid_and_writes_the_same_tree)
{
    // Sets one example of each thing the document carries: sizes, a column style, a cell style
    // with font, format and alignment, a text, a number and an empty cell with its own type.
    Grid.SetColCount(5);
    Grid.SetRowCount(4);
    Grid.SetColWidths(2, 120);
    Grid.SetRowHeights(3, 44);
    Grid.GetColumns(3).Style().SetHorzAlign(haRight);
    TGxGridStyle &style = Grid.GetCells(1, 1).GetStyle();
    style.SetFontName(QStringLiteral("宋体"));
    style.SetFontSize(12);
    style.SetFontStyle({fsBold, fsItalic});
    style.SetFormatString(QStringLiteral("0.00"));
    style.SetWrapText(true);
    style.SetLocked(true);
    style.SetVertAlign(vaBottom);
    Grid.GetCells(1, 1).SetText(QStringLiteral("一"));
    Grid.GetCells(4, 3).SetAsFloat(2.5);
    Grid.SetCellTypes(2, 2, cellNumberSpin);
    const QString first = Write(Grid);

    TGxCustomDataGrid again;
    Read(again, first);
    const QString second = Write(again);

    // Comparing the raw texts is stricter than comparing trees: style names and the order of nodes
    // and attributes must come out the same too.
    EXPECT_EQ(second, first);
    // Equal texts alone would not reveal a value that the writer leaves out both times, so some
    // values are checked on the grid itself.
    EXPECT_EQ(again.GetColWidths(2), 120);
    EXPECT_EQ(again.GetRowHeights(3), 44);
    EXPECT_EQ(again.GetCells(1, 1).GetStyle().FontStyle(), (TFontStyles{fsBold, fsItalic}));
}

TEST_F(TOrviVornGridDocumentTest, attribute_texts_read_as_the_document_says)
{
    struct TCase
    {
        const char *Style;
        std::int32_t FontSize;
        TColor BgColor;
    };
    // A unit after the number and a missing "#" are both accepted. Texts that cannot be read do
    // not raise: "big" gives size 8 and "red" gives black.
    const TCase cases[] = {
        {R"(font-size="12" bgColor="#FF0000")", 12, clRed},
        {R"(font-size="12px" bgColor="FF0000")", 12, clRed},
        {R"(font-size="big" bgColor="red")", 8, clBlack},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Style);
        // A new grid for each case, so that a style from the case before cannot make this one
        // pass.
        TGxCustomDataGrid grid;
        const QString style = QStringLiteral(R"(<style name="a" %1/>)").arg(QString::fromUtf8(c.Style));

        Read(grid, Document(style.toUtf8().constData(), R"(<cell col="1" row="1" style="a"/>)"));

        EXPECT_EQ(grid.GetCells(1, 1).GetStyle().FontSize(), c.FontSize);
        EXPECT_EQ(grid.GetCells(1, 1).GetStyle().BgColor(), c.BgColor);
    }
}

TEST_F(TOrviVornGridDocumentTest, a_row_style_is_ignored_while_a_column_style_applies)
{
    // Column 1 and row 2 name the same bold style. Of the row only the height is taken, so bold
    // must show up on the column alone.
    const QString text = QString::fromUtf8(
        R"(<form><grid><styles><style name="b" font-weight="bold"/></styles>)"
        R"(<columns count="3"><col index="1" width="90" style="b"/></columns>)"
        R"(<rows count="3"><row index="2" height="30" style="b"/></rows><cells/></grid></form>)");

    Read(Grid, text);

    EXPECT_TRUE(Grid.GetColumns(1).Style().FontStyle().Contains(fsBold));
    EXPECT_EQ(Grid.GetColWidths(1), 90);
    EXPECT_EQ(Grid.GetRowHeights(2), 30);
    EXPECT_FALSE(Grid.GetRowObject(2).Style().FontStyle().Contains(fsBold));
}

TEST_F(TOrviVornGridDocumentTest, damaged_documents_raise_clear_errors)
{
    // Each text fails at a different point: a required child node is missing, a cell type is
    // unknown, there is no grid node, and the XML itself is not closed.
    EXPECT_EQ(ReadError(QStringLiteral("<form><grid><columns/><cells/></grid></form>")),
              "加载[grid]节点出错，无法找到子节点[rows],请检查数据有效性!");
    EXPECT_EQ(ReadError(Document("", R"(<cell col="1" row="1" cellType="Foo"/>)")), "未知的CellType值Foo");
    EXPECT_EQ(ReadError(QStringLiteral("<form/>")), "加载表格数据出错，grid节点数据缺失!");
    EXPECT_EQ(ReadError(QStringLiteral("<form><grid>")), "加载表格数据出错，XML数据无效");
    EXPECT_FALSE(Grid.IsUpdating());
}

TEST_F(TOrviVornGridDocumentTest, counts_and_indexes_past_the_sheet_limits_fail_before_growing)
{
    const QString limit = QStringLiteral("加载表格数据出错，行列数超出范围(最多1048576行、16384列)");
    // The last three go over by position instead of count. Index 16384 counts from zero and needs
    // 16385 columns; row 1 with a span of 1048576 ends past the last row; column 2 with a span of
    // 16383 also needs 16385 columns.
    const QString documents[] = {
        QStringLiteral(R"(<form><grid><columns count="2147483647"/><rows/><cells/></grid></form>)"),
        QStringLiteral(R"(<form><grid><columns/><rows count="1048577"/><cells/></grid></form>)"),
        QStringLiteral(R"(<form><grid><columns><col index="16384"/></columns><rows/><cells/></grid></form>)"),
        Document("", R"(<cell col="1" row="1" rowSpan="1048576"/>)"),
        Document("", R"(<cell col="2" row="1" colSpan="16383"/>)"),
    };
    for (const QString &document : documents) {
        SCOPED_TRACE(document.toStdString());

        EXPECT_EQ(ReadError(document), limit);

        // The limit must be checked before the grid is resized, or the first document would ask
        // for two billion columns. A smaller count is accepted, since only growth matters here.
        EXPECT_LE(Grid.ColCount(), 3);
        EXPECT_LE(Grid.RowCount(), 3);
    }
    // Positions are read strictly and raise on text that is not a number, unlike the font size,
    // which falls back.
    EXPECT_EQ(ReadError(Document("", R"(<cell col="x" row="1"/>)")), "'x' is not a valid integer value");
}

TEST_F(TOrviVornGridDocumentTest, a_grid_without_styles_reads_without_named_styles)
{
    // The styles node may be absent, unlike rows. Style names that lead nowhere are then ignored,
    // and counts and texts are still read.
    Read(Grid, QStringLiteral(R"(<form><grid style="a"><columns count="4"/><rows count="5"/>)"
                              R"(<cells><cell col="1" row="1" style="a"><label>x</label></cell></cells></grid></form>)"));

    EXPECT_EQ(Grid.ColCount(), 4);
    EXPECT_EQ(Grid.RowCount(), 5);
    EXPECT_EQ(Grid.GetCells(1, 1).GetText(), "x");
}

TEST_F(TOrviVornGridDocumentTest, a_stream_carries_a_byte_order_mark_and_reads_back)
{
    Grid.GetCells(1, 2).SetText(QStringLiteral("流"));
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);

    TOrviVornGridDocument::SaveToXML(stream, nullptr, Grid);
    TGxCustomDataGrid again;
    // The buffer is not rewound here after saving, so the round trip relies on these two functions
    // to have reading begin at the start.
    TOrviVornGridDocument::LoadFromXml(nullptr, again, stream);

    // These three bytes are the UTF-8 byte order mark; since the text came back, the reader copes
    // with it in front of the XML.
    EXPECT_TRUE(stream.data().startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(again.GetCells(1, 2).GetText(), "流");
}

TEST(TOrviVornGridConvertHelper, names_of_kinds_sides_and_styles_read_in_any_case)
{
    // Unknown texts are handled in two ways: sides, border styles and alignments fall back to
    // left, none and left, while an unknown input type raises.
    EXPECT_EQ(TOrviVornGridConvertHelper::GetCellType(QStringLiteral("DROPDOWNLIST")), cellDropDownList);
    EXPECT_EQ(TOrviVornGridConvertHelper::GetBorderSideValue(QStringLiteral("DiagonalUp2")), gbDiagonalUp2);
    EXPECT_EQ(TOrviVornGridConvertHelper::GetBorderSideValue(QStringLiteral("middle")), gbLeft);
    EXPECT_EQ(TOrviVornGridConvertHelper::GetBorderStyle(QStringLiteral("SLANTEDDASHDOT")), gbsSlanted_dash_dot);
    EXPECT_EQ(TOrviVornGridConvertHelper::GetBorderStyle(QStringLiteral("wavy")), gbsNone);
    EXPECT_EQ(TOrviVornGridConvertHelper::GetHorzAlign(QStringLiteral("justify")), haLeft);
    // The same function name also turns a value into text. Alignments without a text of their own
    // are written as "left" or "top", so they do not survive a round trip.
    EXPECT_EQ(TOrviVornGridConvertHelper::GetHorzAlign(haCenter_across_selection), "left");
    EXPECT_EQ(TOrviVornGridConvertHelper::GetVertAlign(vaJustify), "top");
    EXPECT_EQ(TOrviVornGridConvertHelper::GetCellTypeByInputType(QStringLiteral("NUMBER")), cellNumberSpin);
    EXPECT_EQ(formstest::RaisedMessage([] { TOrviVornGridConvertHelper::GetCellTypeByInputType(QStringLiteral("url")); }),
              "未知的InputType值url");
    EXPECT_FALSE(formstest::RaisedMessage([] { TOrviVornGridConvertHelper::GetInputType(cellChart); }).isEmpty());
    // A colour with its high byte set is no plain RGB value, so it is resolved to a real colour
    // before being written.
    EXPECT_EQ(TOrviVornGridConvertHelper::GetColor(0xFF000005), "#FFFFFF");
}

TEST(TOrviStyleFileHepler, an_empty_id_and_zero_mean_no_style_file)
{
    EXPECT_TRUE(TOrviStyleFileHepler::IsStyleFileEmpty(QString()));
    // The id is compared as text and not as a number, so "0" means none but "00" counts as an id.
    EXPECT_TRUE(TOrviStyleFileHepler::IsStyleFileEmpty(QStringLiteral("0")));
    EXPECT_FALSE(TOrviStyleFileHepler::IsStyleFileEmpty(QStringLiteral("00")));
}
