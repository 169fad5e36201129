/*
 * Checks the drop list designer without a server: a definition is loaded from JSON text, edited
 * through the controls and read back as the JSON a save would write. TOpenedDropListView opens the
 * protected steps of the designer to the tests, which call Check and Saved separately. The message
 * recorder of the base fixture collects what the checks report. Fixed values and table sources are
 * covered in turn, the latter against the sales order template held by the fixture.
 */
#include "DropListDataSpecDesignView.h"

#include "../../../model/template/tests/TemplateFixture.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "JsonNode.h"
#include "OrviDataSpecTableSource.h"
#include "OrviUserTemplate.h"
#include "TableSelectView.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include "DataSpecDesignKit.h"

#include <gtest/gtest.h>

namespace droplistdesignviewtest {

// A drop list of the sales order template, opened as a page answer opens
// it; saving posts nothing.
class TOpenedDropListView : public TDropListDataSpecDesignView
{
public:
    // The owner template is set before loading, because a table path such as 本模板.订单明细 refers to
    // it. The view update comes last, when there is a loaded definition to show.
    TOpenedDropListView(TOrviUserTemplate &AOwner, const char *AJson)
    {
        SetOwnerTemplate(&AOwner);
        LoadForm(plat::TJsonNode::Parse(QString::fromUtf8(AJson)));
        UpdateFormView();
    }
    // Replaces the rows of the grid. Row 0 holds the titles, so five pairs need a row count of 6
    // and fill rows 1 to 5.
    void SetKeys(const QList<QPair<QString, QString>> &ARows)
    {
        gridFixedValue->SetRowCount(int(ARows.size()) + 1);
        for (int i = 0; i < ARows.size(); ++i) {
            gridFixedValue->GetCells(1, i + 1).SetAsString(ARows[i].first);
            gridFixedValue->GetCells(2, i + 1).SetAsString(ARows[i].second);
        }
    }
    bool Check() { return CheckForm(); }
    // The definition as a save writes it.
    plat::JsonPtr Saved()
    {
        // Writes the controls into the definition and then turns that into JSON. The checks are
        // not run, so a test that wants them calls Check first.
        BeforeSave();
        SaveForm();
        return DataSpecDefine().SaveToJson();
    }
    void RenameParam(const QString &ANew, const QString &AOld) { ParamNameChanged(ANew, AOld); }
};

class TDropListDesignViewTest : public dataspecdesigntest::TShownMessagesTest
{
protected:
    void SetUp() override
    {
        // The base installs the message recorder, which has to be in place before a designer
        // reports anything.
        TShownMessagesTest::SetUp();
        Owner.ReadFromJson(templatetest::LoadFixture("sales_order.template.json"));
    }
    static plat::JsonPtr TableValue(const plat::JsonPtr &ASaved) { return ASaved->Get(QStringLiteral("tableValueList")); }
    // Searches the top level windows of the application, as the designer hands out no pointer to
    // its picker.
    static bool PickerShown()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<TTableSelectView *>(widget) && widget->isVisible())
                return true;
        return false;
    }

    TOrviUserTemplate Owner;
};

constexpr const char *FixedSpec = R"j({"type":2,"name":"n1","caption":"付款方式","dropDownCount":5,
    "fixedValueList":{"keyList":["cash","card"],"valueList":["现金","刷卡"]}})j";
// The second filter item names a field that 订单明细 does not have, which the test of dropped items
// relies on. Sort type 2 is the descending order, shown as 降序.
constexpr const char *TableSpec = R"j({"type":2,"name":"n2","caption":"商品","valueFrom":1,
    "tableValueList":{"tableName":"本模板.订单明细","valueField":"商品","sortField":"单价","sortType":2,
    "isUseFilterExpression":false,"filter":[{"filterField":"数量","operator":2,"valueList":["3"]},
    {"filterField":"已删除","operator":0,"valueList":["x"]}]}})j";

TEST_F(TDropListDesignViewTest, fixed_values_load_into_rows_with_an_empty_row_last)
{
    TOpenedDropListView view(Owner, FixedSpec);

    EXPECT_TRUE(view.rbFixed->isChecked());
    // The title row and the two values make three rows, which puts 刷卡, the second value, in row 2.
    EXPECT_EQ(view.gridFixedValue->RowCount(), 3);
    EXPECT_EQ(view.gridFixedValue->GetCells(2, 2).GetAsString(), QStringLiteral("刷卡"));
    EXPECT_EQ(view.edtDropDownCount->text(), QStringLiteral("5"));
    EXPECT_FALSE(view.chkDontInherited->isEnabled());
    EXPECT_FALSE(view.GetIsChanged());
}

TEST_F(TDropListDesignViewTest, the_settings_are_the_only_page_shown_beside_a_hidden_apply_page)
{
    TOpenedDropListView view(Owner, FixedSpec);
    QWidget *apply = view.findChild<QWidget *>(QStringLiteral("tsApply"));
    ASSERT_TRUE(apply);
    // A QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the
    // grandparent of a page.
    auto *pages = qobject_cast<QTabWidget *>(apply->parentWidget()->parentWidget());
    ASSERT_TRUE(pages);

    EXPECT_EQ(pages->tabText(pages->indexOf(apply)), QStringLiteral("应用于"));
    EXPECT_FALSE(pages->isTabVisible(pages->indexOf(apply)));
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("基本设置"));
}

TEST_F(TDropListDesignViewTest, the_fixed_value_checks_stop_at_the_first_failing_row)
{
    // One set of rows with the message it must raise. Row and Col give the cell that becomes
    // current, or -1 where no cell is checked.
    struct TCase
    {
        const char *Name;
        QList<QPair<QString, QString>> Rows;
        QString Shown;
        int Row;
        int Col;
    };
    // Rows count from 1 in the messages. Case is ignored when looking for repeats, so A in row 2
    // clashes with a in row 5, and V with v. A key of one blank counts as empty, and an empty
    // first row is reported as a list without values although row 2 has a key.
    const TCase cases[] = {
        {"a key repeated in another case",
         {{"x", "1"}, {"A", "2"}, {"y", "3"}, {"z", "4"}, {"a", "5"}},
         QStringLiteral("提示|在行2与行5,Key值出现重复项"), 5, 1},
        {"an empty first row above a keyed one", {{"", ""}, {"k", "v"}}, QStringLiteral("提示|Key值列表没有值,请检查!"), -1, -1},
        {"a repeated display value", {{"a", "V"}, {"b", "v"}}, QStringLiteral("提示|在行1与行2,Value值出现重复项"), 2, 2},
        {"a display value without key", {{"a", "1"}, {"b", "2"}, {" ", "3"}}, QStringLiteral("提示|行3,Key值为空!"), 3, 1},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Name);
        // The recorder lives as long as the fixture, so it is emptied before each case; the view
        // is built anew.
        Shown.clear();
        TOpenedDropListView view(Owner, FixedSpec);
        view.SetKeys(test.Rows);

        EXPECT_FALSE(view.Check());

        EXPECT_EQ(Shown, QStringList{test.Shown});
        if (test.Row > 0) {
            // The later of two clashing rows becomes current: for A and a that is row 5, not row
            // 2.
            EXPECT_EQ(view.gridFixedValue->CurRow(), test.Row);
            EXPECT_EQ(view.gridFixedValue->CurCol(), test.Col);
        }
    }
}

TEST_F(TDropListDesignViewTest, a_grid_without_rows_passes_and_saves_an_empty_list)
{
    TOpenedDropListView view(Owner, FixedSpec);
    // Leaves the title row alone, so the list has no entries at all. This passes the check, unlike
    // an empty first row.
    view.gridFixedValue->SetRowCount(1);

    EXPECT_TRUE(view.Check());

    // The key list is still written, as an empty array.
    EXPECT_EQ(view.Saved()->Get(QStringLiteral("fixedValueList"))->Get(QStringLiteral("keyList"))->AsJson(), "[]");
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(TDropListDesignViewTest, keys_without_display_values_are_kept_and_keys_of_spaces_are_not_saved)
{
    TOpenedDropListView view(Owner, FixedSpec);
    // The last row passes because its display value is empty too; a key of blanks beside a value
    // is refused. On saving that row is left out and the blanks around 甲 are cut off.
    view.SetKeys({{"a", " 甲 "}, {"b", ""}, {"  ", ""}});

    ASSERT_TRUE(view.Check());
    const plat::JsonPtr values = view.Saved()->Get(QStringLiteral("fixedValueList"));

    EXPECT_EQ(values->Get(QStringLiteral("keyList"))->AsJson(), R"(["a","b"])");
    EXPECT_EQ(values->Get(QStringLiteral("valueList"))->AsJson(), R"(["甲",""])");
}

TEST_F(TDropListDesignViewTest, drop_down_counts_that_are_no_positive_whole_number_are_saved_as_8)
{
    // 12 is the one valid text and shows that the fallback does not overwrite good input. 3.5
    // becomes 8 and is not cut down to 3.
    for (const char *text : {"0", "", "abc", "3.5", "12"}) {
        SCOPED_TRACE(text);
        TOpenedDropListView view(Owner, FixedSpec);
        view.edtDropDownCount->setText(QString::fromUtf8(text));

        const std::int64_t saved = view.Saved()->GetInteger(QStringLiteral("dropDownCount"));

        EXPECT_EQ(saved, QByteArray(text) == "12" ? 12 : 8);
    }
}

TEST_F(TDropListDesignViewTest, a_table_source_without_table_asks_for_one_and_opens_the_picker)
{
    TOpenedDropListView view(Owner, FixedSpec);
    view.rbTable->setChecked(true);

    EXPECT_FALSE(view.Check());

    EXPECT_EQ(Shown, QStringList{QStringLiteral("提示|请选择一个表!")});
    // The picker is still open after Check has returned, so the check does not wait for a choice.
    EXPECT_TRUE(PickerShown());
    EXPECT_TRUE(view.GetIsChanged());
}

TEST_F(TDropListDesignViewTest, a_table_without_value_field_is_refused)
{
    TOpenedDropListView view(Owner, TableSpec);
    // Index -1 takes the selection away, as if no value field had been chosen.
    view.cbbValueField->setCurrentIndex(-1);

    EXPECT_FALSE(view.Check());

    EXPECT_EQ(Shown, QStringList{QStringLiteral("提示|请选择取值数据项!")});
}

TEST_F(TDropListDesignViewTest, a_form_templates_own_table_loads_and_saves_under_its_own_path)
{
    TOpenedDropListView view(Owner, TableSpec);

    EXPECT_TRUE(view.rbTable->isChecked());
    EXPECT_EQ(view.TableSource().edtTable->text(), QStringLiteral("本模板.订单明细"));
    EXPECT_EQ(view.cbbSortType->currentText(), QStringLiteral("降序"));
    ASSERT_TRUE(view.Check());
    const plat::JsonPtr table = TableValue(view.Saved());

    // The path is written back with its 本模板 prefix, not as the bare caption of the table.
    EXPECT_EQ(table->GetString(QStringLiteral("tableName")), QStringLiteral("本模板.订单明细"));
    EXPECT_EQ(table->GetString(QStringLiteral("valueField")), QStringLiteral("商品"));
    EXPECT_EQ(table->GetString(QStringLiteral("sortField")), QStringLiteral("单价"));
    EXPECT_EQ(table->GetInteger(QStringLiteral("sortType")), 2);
}

TEST_F(TDropListDesignViewTest, a_filter_item_on_a_field_the_table_lacks_is_dropped_on_save)
{
    TOpenedDropListView view(Owner, TableSpec);

    const plat::JsonPtr filter = TableValue(view.Saved())->Get(QStringLiteral("filter"));

    // Of the two filter items loaded, the one on 数量 remains and keeps its operator; the one on the
    // unknown field 已删除 is gone.
    ASSERT_EQ(filter->Count(), 1);
    EXPECT_EQ(filter->At(0)->GetString(QStringLiteral("filterField")), QStringLiteral("数量"));
    EXPECT_EQ(filter->At(0)->GetInteger(QStringLiteral("operator")), 2);
}

TEST_F(TDropListDesignViewTest, the_same_table_again_keeps_the_filter_and_another_clears_it)
{
    TOpenedDropListView view(Owner, R"j({"type":2,"name":"n3","caption":"x","valueFrom":1,
        "tableValueList":{"tableName":"本模板.订单明细","valueField":"商品","isUseFilterExpression":true,
        "filterExpression":"数量>1"}})j");
    TOrviDataSpecTableSource &source = view.TableSource();

    // Loading the path that is already loaded must not cost the user the expression or the value
    // field.
    source.LoadTable(QStringLiteral("本模板.订单明细"));
    EXPECT_EQ(source.mmoFilter->toPlainText(), QStringLiteral("数量>1"));
    EXPECT_EQ(view.cbbValueField->currentText(), QStringLiteral("商品"));

    // 本模板 alone is another table. Expression and value field belong to the old one and are
    // emptied.
    source.LoadTable(QStringLiteral("本模板"));
    EXPECT_EQ(source.mmoFilter->toPlainText(), QString());
    EXPECT_EQ(view.cbbValueField->currentIndex(), -1);
    // The filter grid now lists the fields of the new table from row 1 on, with nothing entered in
    // column 2.
    EXPECT_EQ(source.gridFilter->GetCells(1, 1).GetAsString(), QStringLiteral("订单编号"));
    EXPECT_EQ(source.gridFilter->GetCells(2, 1).GetAsString(), QString());
}

TEST_F(TDropListDesignViewTest, renaming_a_parameter_renames_it_in_the_expression)
{
    TOpenedDropListView view(Owner, R"j({"type":2,"name":"n3","caption":"x","valueFrom":1,
        "tableValueList":{"tableName":"本模板","valueField":"客户","isUseFilterExpression":true,
        "filterExpression":"客户=自定义参数.p and 状态=自定义参数.pp","paramList":[{"name":"p"}]}})j");

    // The new name comes first, then the old one. The parameter pp starts with p and must stay as
    // it is; a plain text replacement would turn it into qq.
    view.RenameParam(QStringLiteral("q"), QStringLiteral("p"));

    EXPECT_EQ(view.TableSource().mmoFilter->toPlainText(), QStringLiteral("客户=自定义参数.q and 状态=自定义参数.pp"));
}

} // namespace droplistdesignviewtest
