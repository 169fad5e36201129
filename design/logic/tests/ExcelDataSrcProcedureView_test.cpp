/*
 * Edits the column map of an Excel import through the view's grid and table menu, and checks that
 * three things stay in step: the procedure's ColMap, the grid rows and the data source class that
 * the view derives. OpenExcel loads the procedure from JSON and must run before the accessors are
 * used. Edits are checked in ColMap without a save; the start row is checked in the saved JSON.
 */
#include "ExcelDataSrcProcedureView.h"

#include "GxCustomDataGrid.h"
#include "OrviBizClass.h"
#include "OrviExcelDataSrcProcedure.h"
#include "OrviPropDefine.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>

namespace exceldatasrcviewtest {

using namespace logicdesigntest;

// The file name value includes its own quote marks, so it must come back from a save as "a.xlsx"
// with the quotes still around it.
constexpr char16_t TwoColumns[] = uR"({"name": "excelDataSrc", "caption": "导入", "srcObject": {
    "type": "excel", "startRow": 3, "fileName": "\"a.xlsx\"", "colMap": [
        {"col": "编号", "fieldType": 0, "fieldCaption": "编号"},
        {"col": "金额", "fieldType": 2, "fieldCaption": "金额"}]}})";

class TExcelDataSrcViewTest : public TLogicDesignFixture
{
protected:
    void OpenExcel(const QString &AJson = QString::fromUtf16(TwoColumns))
    {
        OpenAs<TExcelDataSrcProcedureView>(AJson);
    }
    // Reads the map from the procedure and not from the grid, so a test sees whether an edit
    // reached the data. The reference cast throws if another kind of procedure is open.
    TOrviExcelColMap &ColMap() const
    {
        return dynamic_cast<TOrviExcelDataSrcDefineProcedure &>(*Procedure).DataSrcDefine().ColMap();
    }
    // "<title>|<type>|<caption>" of each column in list order.
    QStringList Columns() const
    {
        QStringList columns;
        for (int i = 0; i < ColMap().Count(); ++i) {
            const TOrviExcelColMapItem &item = *ColMap().Items(i);
            columns << QStringLiteral("%1|%2|%3").arg(item.ColTitle).arg(item.FieldType).arg(item.FieldCaption);
        }
        return columns;
    }
    TGxCustomDataGrid &Grid() const { return Control<TGxCustomDataGrid>("gridColMap"); }
    QMenu &TableMenu() const
    {
        auto &menu = Control<QMenu>("popupMenuTable");
        // The menu is never popped up here, so the signal is sent by hand to let the view prepare
        // the entries before they are read.
        Q_EMIT menu.aboutToShow();
        return menu;
    }
    QStringList ClassCaptions() const
    {
        IOrviBizClass *table = dynamic_cast<TOrviDataSrcConfigView &>(*View).GetDataSrcClass();
        QStringList captions;
        for (int i = 0; i < table->GetBasePropDefineCount(); ++i)
            captions << table->GetBasePropDefine(i)->Caption();
        return captions;
    }
};

TEST_F(TExcelDataSrcViewTest, typing_a_title_into_the_empty_row_adds_a_text_column_after_the_bound_rows)
{
    OpenExcel();
    const int rows = Grid().RowCount();
    // One header row, two bound rows and one empty row for a new column: 1 + 2 + 1 = 4.
    ASSERT_EQ(rows, 4);

    TypeCell("gridColMap", 1, 3, QStringLiteral("备注"));

    EXPECT_EQ(Columns(), (QStringList{QStringLiteral("编号|%1|编号").arg(lftString),
                                      QStringLiteral("金额|%1|金额").arg(lftFloat),
                                      QStringLiteral("备注|%1|").arg(lftString)}));
    // The typed row 3 becomes the third bound row, and no further empty row is expected at this
    // moment.
    EXPECT_EQ(Grid().RowCount(), rows);
    EXPECT_FALSE(Grid().GetCells(2, 3).GetText().isEmpty());
    // The new column has a title but no field caption yet, so the class shows an empty caption for
    // it.
    EXPECT_EQ(ClassCaptions(), (QStringList{"编号", "金额", ""}));
    EXPECT_GT(Notified, 0);
}

TEST_F(TExcelDataSrcViewTest, clearing_the_last_cell_of_a_bound_row_removes_its_column)
{
    OpenExcel();

    TypeCell("gridColMap", 1, 1, QString());
    TypeCell("gridColMap", 3, 1, QString());
    // Title and field caption of row 1 are empty now, but the type in column 2 still holds the
    // row, so both columns remain. Emptying that last cell removes the first one.
    EXPECT_EQ(ColMap().Count(), 2);
    TypeCell("gridColMap", 2, 1, QString());

    EXPECT_EQ(Columns(), QStringList{QStringLiteral("金额|%1|金额").arg(lftFloat)});
    EXPECT_EQ(ClassCaptions(), QStringList{"金额"});
}

TEST_F(TExcelDataSrcViewTest, mapping_a_table_asks_before_replacing_the_columns)
{
    OpenExcel();
    QMenu &menu = TableMenu();
    ASSERT_GE(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions().at(0)->text(), "基本信息");
    EXPECT_EQ(menu.actions().at(1)->text(), "订单明细");

    menu.actions().at(1)->trigger();

    EXPECT_EQ(Spy.Shown, QStringList{"询问|当前已有列设置信息，是否清空并添加表信息映射到列表设置中?"});
    // No answer was queued for the question, and that has to count as a refusal: the two columns
    // stay. With mrYes queued, the same entry replaces them.
    EXPECT_EQ(ColMap().Count(), 2);
    Spy.Answers = {mrYes};
    menu.actions().at(1)->trigger();
    EXPECT_GT(ColMap().Count(), 0);
    EXPECT_NE(Columns().first(), QStringLiteral("编号|%1|编号").arg(lftString));
    // A mapped column takes the same text for its Excel title and its field caption.
    EXPECT_EQ(ColMap().Items(0)->ColTitle, ColMap().Items(0)->FieldCaption);
}

TEST_F(TExcelDataSrcViewTest, an_empty_map_takes_the_table_without_asking)
{
    OpenExcel(QStringLiteral(R"({"name": "excelDataSrc", "srcObject": {"type": "excel"}})"));

    TableMenu().actions().at(0)->trigger();

    EXPECT_TRUE(Spy.Shown.isEmpty());
    EXPECT_EQ(ClassCaptions().size(), ColMap().Count());
    EXPECT_GT(ColMap().Count(), 0);
    // Header row, one row per mapped column and the empty row at the end, hence the 2.
    EXPECT_EQ(Grid().RowCount(), ColMap().Count() + 2);
}

TEST_F(TExcelDataSrcViewTest, a_start_row_that_is_no_integer_saves_two)
{
    OpenExcel();
    EXPECT_EQ(Control<QComboBox>("cbbStateRow").currentText(), "3");

    Control<QComboBox>("cbbStateRow").setEditText(QStringLiteral("abc"));

    EXPECT_TRUE(SaveView());
    const plat::JsonPtr saved = Json(SavedJson())->Get(QStringLiteral("srcObject"));
    // Text that is no integer saves as 2, not as the 3 that was loaded, and the save itself still
    // succeeds.
    EXPECT_EQ(saved->GetInteger(QStringLiteral("startRow")), 2);
    EXPECT_EQ(saved->GetString(QStringLiteral("fileName")), "\"a.xlsx\"");
    EXPECT_EQ(Procedure->Caption, "导入");
}

} // namespace exceldatasrcviewtest
