// The analysis of a worksheet against the "销售订单" layout: labels, detail
// tables that run longer or shorter than the template, and values.

#include "OrviImportExcelHelper.h"

#include "ExcelImportKit.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviExcelElement.h"
#include "OrviExcelSheet.h"
#include "OrviSheetPosException.h"

#include <cmath>
#include <limits>

namespace {

using excelimporttest::TLowerRows;

// Runs the worksheet analysis over a grid and an in-memory workbook that share one layout, then
// looks up the resulting records by table and field caption. A test first changes the grid, field
// maps or cells, next runs the analysis, and last compares Data, Errors and RaisedPos. Problems
// arrive in two ways: a bad value goes to the error callback and reading continues, while a layout
// mismatch raises an exception and leaves in Data what was read before it. Filling the sheet
// clears its cells, so special cells have to be put in afterwards.
class TOrviImportExcelHelperTest : public excelimporttest::TSalesOrderLayout
{
protected:
    void SetUp() override
    {
        TSalesOrderLayout::SetUp();
        // The callback only appends, so a test that analyses more than once has to clear Errors
        // itself before it counts them.
        Helper.FOnError = [this](TOrviImportExcelHelper &, const QString &AMessage, const QPoint &APos) {
            Errors << AMessage;
            ErrorPositions.push_back(APos);
        };
    }

    void Analyse()
    {
        // Built on each call from Book as it stands, so the cells must be filled before this runs.
        // Index 0 is the one sheet the base fixture adds.
        const TOrviExcelSheet sheet(Book, 0);
        Helper.Analyse(Template.TableMaps(), Grid, Data, sheet);
    }
    // The message of the position error the analysis raises; empty for none.
    QString AnalysePosError()
    {
        // Only the position error is asked for here; tests of an incomplete worksheet ask for
        // EOrviSheetCompleteException instead. RaisedPos keeps its earlier value when nothing is
        // raised, so it means something only after a non-empty message.
        const auto raised = quilltest::Raised<EOrviSheetPosException>([this] { Analyse(); });
        if (raised)
            RaisedPos = raised->Pos();
        return raised ? raised->Message() : QString();
    }

    TOrviDataTable &Table(const char *ACaption) const { return *Data.Get(QString::fromUtf8(ACaption)); }
    int Records(const char *ATable) const { return Table(ATable).GetDataRowCount(); }
    const TOrviDataRow &Record(const char *ATable, int AIndex) const { return *Table(ATable).DataRows(AIndex); }
    int Column(const char *ATable, const char *AField) const
    {
        // Looks the column up by caption, so the tests don't depend on the order of the columns in
        // the data table.
        return Table(ATable).GetDataColumnIndexByFieldCaption(QString::fromUtf8(AField));
    }
    QString Text(const char *ATable, int AIndex, const char *AField) const
    {
        return Record(ATable, AIndex).GetAsString(Column(ATable, AField));
    }
    bool IsNull(const char *ATable, int AIndex, const char *AField) const
    {
        return Record(ATable, AIndex).IsNull(Column(ATable, AField));
    }
    QString MasterText(const char *AField) const { return Text("销售订单", 0, AField); }
    TOrviFieldMap &MasterField(const char *ACaption) const
    {
        // Returns the template's own field map, so a type set through it must be set before
        // Analyse to have an effect.
        return *Master().GetFieldMapByCaption(QString::fromUtf8(ACaption));
    }

    TOrviImportExcelHelper Helper;
    QStringList Errors;
    // Zero-based worksheet positions with the column as x: cell C7 is reported as QPoint(2, 6).
    std::vector<QPoint> ErrorPositions;
    QPoint RaisedPos;
};

TEST_F(TOrviImportExcelHelperTest, a_worksheet_in_the_template_layout_fills_every_table)
{
    FillSheet(5);

    Analyse();

    ASSERT_EQ(Data.Count(), 3);
    EXPECT_EQ(MasterText("订单编号"), QStringLiteral("SO-001"));
    EXPECT_EQ(MasterText("客户"), QStringLiteral("华东公司"));
    // 45356 is the serial day number of 5 March 2024; the field keeps the number, not a formatted
    // text.
    EXPECT_EQ(Record("销售订单", 0).GetAsFloat(Column("销售订单", "下单日期")), 45356);
    EXPECT_EQ(Record("销售订单", 0).GetAsFloat(Column("销售订单", "金额合计")), 1234.5);
    ASSERT_EQ(Records("订单明细"), 5);
    EXPECT_EQ(Text("订单明细", 4, "商品"), QStringLiteral("商品5"));
    EXPECT_EQ(Record("订单明细", 4).GetAsInt64(Column("订单明细", "数量")), 5);
    // Columns past the worksheet's last one (E) are not read.
    ASSERT_EQ(Records("收款计划"), 3);
    // This table runs sideways, one record per worksheet column: C is record 0, D is record 1 with
    // 200, and E is record 2, which FillSheet leaves empty.
    EXPECT_EQ(Record("收款计划", 1).GetAsFloat(Column("收款计划", "收款金额")), 200);
    EXPECT_TRUE(IsNull("收款计划", 2, "期数"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TOrviImportExcelHelperTest, labels_match_without_spaces_line_breaks_and_letter_case)
{
    // Only the label's text on the grid changes. The field map keeps its caption, which is why the
    // value can still be looked up as 联系人 below.
    GridLabel(1, 2, QStringLiteral("客 户："));
    GridLabel(3, 2, QStringLiteral("Contact Name"));
    const QString worksheetTexts[] = {QStringLiteral("客户：\n"), QStringLiteral("客户\u3000："), QStringLiteral("  客户：")};
    for (const QString &worksheetText : worksheetTexts) {
        SCOPED_TRACE(worksheetText.toStdString());
        // FillSheet writes the standard labels again, so the variants have to be put in after it
        // on each pass.
        FillSheet(5);
        Put(1, 2, worksheetText);
        Put(3, 2, QStringLiteral("CONTACT name"));

        EXPECT_EQ(AnalysePosError(), QString());

        EXPECT_EQ(MasterText("联系人"), QStringLiteral("张三"));
    }
}

TEST_F(TOrviImportExcelHelperTest, a_missing_label_names_its_cell_and_keeps_what_was_read)
{
    FillSheet(5);
    // Cells are keyed by row and then column, the reverse of Put, so {2, 1} is B3. The value 华东公司
    // stays in C3.
    Sheet().Cells.erase({2, 1});

    EXPECT_EQ(AnalysePosError(), QStringLiteral("位置【B3】缺少【客户】无法解析后续数据"));

    EXPECT_EQ(RaisedPos, QPoint(1, 2));
    EXPECT_EQ(MasterText("订单编号"), QStringLiteral("SO-001"));
    // Still null although C3 holds a value, because the analysis stops at the missing label in
    // front of it.
    EXPECT_TRUE(IsNull("销售订单", 0, "客户"));
}

TEST_F(TOrviImportExcelHelperTest, unknown_text_inside_a_label_that_cannot_shrink_is_cut_to_fourteen_characters)
{
    // Emptying the 单价 label first leaves one text in the two cells merged below, D5 being the
    // second of them.
    GridLabel(3, 4, QString());
    GridLabel(2, 4, QStringLiteral("数量及单价"));
    GridMerge(QRect(QPoint(2, 4), QPoint(3, 4)));
    FillSheet(5);
    Put(2, 4, QStringLiteral("数量及单价"));
    // Sixteen letters, so the message keeps A to N and puts dots in place of the last two.
    Put(3, 4, QStringLiteral("ABCDEFGHIJKLMNOP"));

    EXPECT_EQ(AnalysePosError(), QStringLiteral("位置【D5】出现未知数据【ABCDEFGHIJKLMN...】无法解析后续数据"));

    EXPECT_EQ(RaisedPos, QPoint(3, 4));
    // The total lies in row 4, above the faulty row 5, so it has already been read when the error
    // is raised.
    EXPECT_EQ(MasterText("金额合计"), QStringLiteral("1234.5"));
}

TEST_F(TOrviImportExcelHelperTest, a_label_one_column_narrower_in_the_worksheet_loses_the_column)
{
    // The base grid ends at worksheet column 7, and the label below also needs column 8.
    Grid.SetColCount(Fixed + 10);
    GridLabel(7, 0, QStringLiteral("审核"));
    GridMerge(QRect(QPoint(7, 0), QPoint(8, 0)));
    FillSheet(5);
    Put(7, 0, QStringLiteral("审核"));
    // The worksheet has no merge here, so I1, which the template's label covers, holds a text of
    // its own. The label gives up that column instead of treating the text as an error.
    Put(8, 0, QStringLiteral("已审"));

    EXPECT_EQ(AnalysePosError(), QString());

    EXPECT_EQ(Records("订单明细"), 5);
}

TEST_F(TOrviImportExcelHelperTest, unknown_text_beside_a_narrower_label_is_refused_when_its_column_differs)
{
    Grid.SetColCount(Fixed + 10);
    GridLabel(7, 0, QStringLiteral("审核"));
    GridMerge(QRect(QPoint(7, 0), QPoint(8, 0)));
    // The one difference from the test before: column 8 now has a label below that the worksheet
    // also has at I2, so the column can't be given up and the text in I1 is refused.
    GridLabel(8, 1, QStringLiteral("审核人"));
    FillSheet(5);
    Put(7, 0, QStringLiteral("审核"));
    Put(8, 0, QStringLiteral("已审"));
    Put(8, 1, QStringLiteral("审核人"));

    EXPECT_EQ(AnalysePosError(), QStringLiteral("位置【I1】出现未知数据【已审】无法解析后续数据"));
}

TEST_F(TOrviImportExcelHelperTest, a_detail_field_merged_over_two_columns_fills_one_record_per_row)
{
    FillSheet(5);
    for (int row = DetailTop; row < DetailTop + 5; ++row) {
        // Both sides are merged over E:F, the grid through its own merge and the worksheet as
        // first row, first column, last row, last column.
        GridMerge(QRect(QPoint(4, row), QPoint(5, row)));
        Sheet().Merges.push_back({row, 4, row, 5});
    }
    Put(7, 0, QStringLiteral("outside the layout")); // the worksheet reaches past F

    Analyse();

    ASSERT_EQ(Records("订单明细"), 5);
    // Amounts run 2.5, 5, 7.5 and so on to 12.5, which shows that the second merged column neither
    // adds records nor overwrites the value.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Record("订单明细", i).GetAsFloat(Column("订单明细", "金额")), (i + 1) * 2.5) << i;
}

TEST_F(TOrviImportExcelHelperTest, a_merged_label_of_two_template_rows_may_take_one_worksheet_row)
{
    // With one row for 备注说明, FillSheet writes 制单人 in row 14 instead of 15, counted from zero.
    FillSheet(5, 1);

    EXPECT_EQ(AnalysePosError(), QString());

    const TLowerRows lower(DetailTop + 5);
    const auto &elements = Helper.Elements();
    const auto maker = std::find_if(elements.begin(), elements.end(), [](const auto &AElement) {
        return AElement->FText == QStringLiteral("制单人");
    });
    ASSERT_NE(maker, elements.end());
    // After the analysis an element's range tells where it was found in the worksheet, so the one
    // below the shortened label has moved up by one: 15 becomes 14.
    EXPECT_EQ((*maker)->FRange.Top, lower.Maker - 1);
}

TEST_F(TOrviImportExcelHelperTest, an_extendable_band_of_three_rows_reads_ten_rows_up_to_the_next_label_row)
{
    // The grid now has 收款计划 in row 8 and the worksheet has it in row 15, so seven more detail rows
    // must be read before the label is met.
    LayOut(3);
    FillSheet(10);

    Analyse();

    ASSERT_EQ(Records("订单明细"), 10);
    EXPECT_EQ(Text("订单明细", 9, "商品"), QStringLiteral("商品10"));
    // The parts below the band shift along with it: the amount row is 10 in the template and 17 in
    // the worksheet.
    EXPECT_EQ(Record("收款计划", 0).GetAsFloat(Column("收款计划", "收款金额")), 100);
}

TEST_F(TOrviImportExcelHelperTest, five_extendable_rows_filled_in_two_followed_by_the_next_label_row_give_two)
{
    // The next label stands in worksheet row 7 while the template has it in row 10, so the band
    // has to end three rows early without making empty records.
    FillSheet(2);

    Analyse();

    EXPECT_EQ(Records("订单明细"), 2);
    EXPECT_EQ(Text("订单明细", 1, "商品"), QStringLiteral("商品2"));
    EXPECT_EQ(MasterText("订单编号"), QStringLiteral("SO-001"));
}

TEST_F(TOrviImportExcelHelperTest, without_the_extend_flag_the_template_rows_are_read_as_they_are)
{
    Detail().SetIsAllowExtendData(false);
    FillSheet(5);
    // Empties the last three of the five rows but leaves the labels below in place, so the row
    // count of the worksheet still matches the template.
    for (int row = DetailTop + 2; row < DetailTop + 5; ++row)
        for (int col = 1; col <= 4; ++col)
            Sheet().Cells.erase({row, col});

    Analyse();

    ASSERT_EQ(Records("订单明细"), 5);
    EXPECT_EQ(Text("订单明细", 1, "商品"), QStringLiteral("商品2"));
    // The empty rows still become records, with null fields, because the band keeps its template
    // size.
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(IsNull("订单明细", i, "商品")) << i;
}

TEST_F(TOrviImportExcelHelperTest, a_worksheet_ending_early_is_incomplete_after_what_it_could_read)
{
    FillSheet(5);
    for (auto it = Sheet().Cells.begin(); it != Sheet().Cells.end();)
        it = it->first.first > DetailTop + 1 ? Sheet().Cells.erase(it) : std::next(it);

    // A worksheet that ends before the layout does raises its own exception type, not the position
    // error, and carries no cell in its message.
    const auto raised = quilltest::Raised<EOrviSheetCompleteException>([this] { Analyse(); });

    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->Message(), QStringLiteral("数据不完整"));
    EXPECT_EQ(Records("订单明细"), 2);
    EXPECT_EQ(Text("订单明细", 1, "商品"), QStringLiteral("商品2"));
}

TEST_F(TOrviImportExcelHelperTest, an_empty_worksheet_is_incomplete)
{
    EXPECT_TRUE(quilltest::Raised<EOrviSheetCompleteException>([this] { Analyse(); }));
}

TEST_F(TOrviImportExcelHelperTest, integer_fields_take_whole_numbers_only)
{
    struct TCase
    {
        const char *Name;
        std::function<void()> Fill;
        // Left empty when the wording isn't compared; the count, position and null value are still
        // checked.
        QString Error;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The cases target C7, the quantity of the second detail record. 1e19 is a whole number but
    // lies above the 64-bit maximum of about 9.22e18.
    const TCase cases[] = {
        {"letters after digits", [this] { Put(2, 6, QStringLiteral("12a")); },
         QStringLiteral("位置【C7】数据【12a】不是有效数字")},
        {"a fraction", [this] { Put(2, 6, 2.5); }, QStringLiteral("位置【C7】数据【2.5】不是有效数字")},
        {"beyond 64 bits", [this] { Put(2, 6, 1e19); }, QStringLiteral("位置【C7】数据【1E+19】不是有效数字")},
        {"not a number", [this, nan] { Put(2, 6, nan); }, QString()},
        {"a Boolean", [this] { Sheet().Cell(6, 2) = {plat::TXlsCellKind::Bool, 0, {}, true, {}, 0}; },
         QStringLiteral("位置【C7】数据【TRUE】不是有效数字")},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Name);
        Errors.clear();
        FillSheet(5);
        item.Fill();

        Analyse();

        ASSERT_EQ(Errors.size(), 1);
        if (!item.Error.isEmpty()) {
            EXPECT_EQ(Errors.front(), item.Error);
        }
        EXPECT_EQ(ErrorPositions.front(), QPoint(2, 6));
        EXPECT_TRUE(IsNull("订单明细", 1, "数量"));
        // The next record still reads as 3, so one bad cell doesn't stop the band.
        EXPECT_EQ(Record("订单明细", 2).GetAsInt64(Column("订单明细", "数量")), 3);
    }
}

TEST_F(TOrviImportExcelHelperTest, integer_text_and_negative_numbers_read)
{
    FillSheet(5);
    Put(2, 6, QStringLiteral(" 42 "));
    // A double can't hold this odd number above 2^53: the literal itself rounds to
    // -9007199254740992, the value expected below.
    Put(2, 7, -9007199254740993.0);

    Analyse();

    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Record("订单明细", 1).GetAsInt64(Column("订单明细", "数量")), 42);
    EXPECT_EQ(Record("订单明细", 2).GetAsInt64(Column("订单明细", "数量")), -9007199254740992);
}

TEST_F(TOrviImportExcelHelperTest, dates_typed_with_dots_or_slashes_and_date_formatted_numbers_read)
{
    // The format index stays valid over the passes because FillSheet clears the cells but not the
    // formats of Book.
    const int dateFormat = Format(14, QStringLiteral("mm-dd-yy"));
    const std::function<void()> fills[] = {
        [this] { Put(4, 1, QStringLiteral("2024.3.5")); },
        [this] { Put(4, 1, QStringLiteral("2024/3/5")); },
        [this, dateFormat] { Put(4, 1, 45356, dateFormat); },
    };
    for (const auto &fill : fills) {
        FillSheet(5);
        fill();

        Analyse();

        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Record("销售订单", 0).GetAsFloat(Column("销售订单", "下单日期")), 45356);
    }
}

TEST_F(TOrviImportExcelHelperTest, values_of_other_types_report_their_kind_and_reading_goes_on)
{
    // The text 张三 would not be a Boolean either, so the cell is overwritten below with a text the
    // expected message can name.
    MasterField("联系人").SetFieldType(lftBoolean);
    FillSheet(5);
    Put(4, 1, QStringLiteral("x"));
    Put(4, 2, QStringLiteral("maybe"));

    Analyse();

    EXPECT_EQ(Errors, (QStringList{QStringLiteral("位置【E2】数据【x】不是有效时间格式"),
                                   QStringLiteral("位置【E3】数据【maybe】不是有效是否值")}));
    EXPECT_TRUE(IsNull("销售订单", 0, "下单日期"));
    EXPECT_EQ(Records("订单明细"), 5);
}

TEST_F(TOrviImportExcelHelperTest, boolean_cells_fill_boolean_fields)
{
    MasterField("联系人").SetFieldType(lftBoolean);
    FillSheet(5);
    // The initialiser's order is kind, number, text, Boolean, formula, format, so the value tested
    // is the fourth one.
    Sheet().Cell(2, 4) = {plat::TXlsCellKind::Bool, 0, {}, true, {}, 0};

    Analyse();

    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_TRUE(Record("销售订单", 0).GetAsBoolean(Column("销售订单", "联系人")));
}

TEST_F(TOrviImportExcelHelperTest, picture_and_file_fields_are_not_read)
{
    MasterField("联系人").SetFieldType(lftImage);
    MasterField("客户").SetFieldType(lftFile);
    // Fills both cells with text, so the nulls below come from the field types and not from empty
    // cells.
    FillSheet(5);

    Analyse();

    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_TRUE(IsNull("销售订单", 0, "联系人"));
    EXPECT_TRUE(IsNull("销售订单", 0, "客户"));
}

TEST_F(TOrviImportExcelHelperTest, tables_on_another_grid_get_no_data_table)
{
    // The other two tables keep their grid name, which leaves two data tables.
    Plan().GridName = QStringLiteral("other");
    FillSheet(5);

    Analyse();

    EXPECT_EQ(Data.Count(), 2);
    EXPECT_EQ(Data.Find(QStringLiteral("收款计划")), nullptr);
}

TEST_F(TOrviImportExcelHelperTest, a_stray_cell_far_away_leaves_the_reading_complete)
{
    FillSheet(5);
    // This is XFD1048576, the last cell an xlsx worksheet can have, so the sheet's extent becomes
    // enormous while its layout stays the same.
    Put(16383, 1048575, QStringLiteral("far"));

    Analyse();

    EXPECT_EQ(Records("订单明细"), 5);
}

TEST(TOrviExcelElement, shrinking_never_takes_an_element_below_one_cell)
{
    // The range is left, top, right, bottom: two columns wide and one row high. ShrinkRow
    // therefore changes nothing, the first ShrinkCol moves the right edge from 3 to 2, and the
    // second has nothing left to take.
    TOrviExcelElement element(QStringLiteral("x"), plat::TRect{2, 3, 3, 3});

    element.ShrinkRow();
    element.ShrinkCol();
    element.ShrinkCol();

    EXPECT_EQ(element.FRange, (plat::TRect{2, 3, 2, 3}));
    EXPECT_FALSE(element.IsMergedCell());
}

TEST(TOrviExcelElement, clean_text_drops_control_characters_blanks_and_ideographic_spaces)
{
    EXPECT_EQ(TOrviExcelElement::CleanText(QStringLiteral(" 客\t户\u3000：\r\n")), QStringLiteral("客户："));
    // Blanks inside the text go too, but the letter case stays, so ignoring case when labels are
    // matched is a separate step.
    EXPECT_EQ(TOrviExcelElement::CleanText(QStringLiteral("A b")), QStringLiteral("Ab"));
}

} // namespace
