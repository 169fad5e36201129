/*
 * Runs the form controller's table operations against a sales order on an offscreen grid:
 * filtering records into data tables, evaluating expressions, finding tables and style controls by
 * name, merging cells, hiding columns. A test that needs other data edits the form's JSON or adds
 * a grid first, then calls Open, and from there works through Controller, Manager and Grid, which
 * share the one open form. Results are read back as column texts, cell areas or the message of a
 * raised exception. Detail records start at grid row 5, so the record with index i is found at row
 * 5 + i.
 */
#include "OrviUserFormController.h"

#include "UserFormControllerFixture.h"
#include "GxCell.h"
#include "GxGridStyle.h"
#include "LogicRegistration.h"
#include "OrviBizClass.h"
#include "OrviBizField.h"
#include "OrviCodeBlockContext.h"
#include "OrviDataGrid.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviFieldMap.h"
#include "OrviFitlerInfo.h"
#include "OrviFixedClientFormulaHook.h"
#include "OrviFormExtraDataManager.h"
#include "OrviHorzExBizTable.h"
#include "OrviRangeForm.h"
#include "OrviSheetInfo.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviTableMap.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserFormLayout.h"
#include "OrviUserTemplate.h"
#include "OrviVertExBizTable.h"
#include "QuillTest.h"
#include "TestFiles.h"

#include <GxFormulaValue.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace OrviUserFormControllerOps_test {

using namespace modelformstest;

const QString Master = QStringLiteral("tableDefine0");
const QString Details = QStringLiteral("tableDefine1");
const QString Payments = QStringLiteral("tableDefine2");

// Gives "(nothing raised)" when the call returns normally, so a silent operation can be compared
// just like a message.
QString MessageOf(const std::function<void()> &ACall)
{
    return quilltest::RaisedMessage<Exception>(ACall);
}

// The sales order opened by a controller of a view of the local platform
// server, on the offscreen grid "main" (no style file, no numbers from the
// server): the master, 订单明细 from row 5 with the quantities 2, 4 and 1,
// and 收款计划 from column 2. Tests edit the form's JSON before Open.
class TOrviUserFormControllerOpsTest : public TGridFormControllerFixture
{
protected:
    void SetUp() override
    {
        TGridFormControllerFixture::SetUp();
        RegisterLogic();
    }
    // The nodes are live and in template order: index 1 is 订单明细, and a change made to one before
    // Open shows up in the opened form.
    std::vector<plat::JsonPtr> Tables() const
    {
        return Template()->Get(QStringLiteral("tableMapList"))->Elements();
    }
    // The detail records' stored rows: 商品, 数量, 单价, 金额, id, order.
    std::vector<plat::JsonPtr> DetailRows() const
    {
        return FormJo->Get(QStringLiteral("dataTableList"))->Elements()[1]->Get(QStringLiteral("valueList"))->Elements();
    }

    TOrviVertExBizTable &DetailSet() const
    {
        // The cast to a reference throws std::bad_cast when the set is of another type, so a wrong
        // table ends the test here rather than further on.
        return dynamic_cast<TOrviVertExBizTable &>(*Manager->GetFormObjectSet(Details));
    }
    static TOrviBizField *FieldOf(const TOrviBizObjectSet &ASet, const QString &ACaption)
    {
        return ASet.FindFieldByCaption(ACaption);
    }
    // The areas, in cells, of the 订单明细 column ACol over the first three
    // records.
    QList<QRect> DetailCellBounds(int ACol)
    {
        // A cell reports the whole area it belongs to, so rows merged with each other yield the
        // same rectangle once per row.
        QList<QRect> bounds;
        for (int row = 5; row < 8; ++row)
            bounds << Grid.GetCellBounds(Grid.GetCells(ACol, row));
        return bounds;
    }
    static QStringList Column(const TOrviDataTable &ATable, const QString &ACaption)
    {
        QStringList values;
        const int column = ATable.FindDataColumnIndexByFieldCaption(ACaption);
        for (int i = 0; i < ATable.GetDataRowCount(); ++i)
            values << ATable.DataRows(i)->GetAsString(column);
        return values;
    }
    std::unique_ptr<TOrviDataTable> Filtered(const QString &AFilter, bool IsIncludeHideRow = false)
    {
        const auto filter = spNew<TOrviFitlerInfo>(AFilter, IsIncludeHideRow);
        // The caller owns the table. In Column(*Filtered(...)) the temporary lives until the end
        // of the full expression, long enough for the texts to be copied out.
        return Controller->BuildSrcDataTable(Details, *filter);
    }
};

TEST_F(TOrviUserFormControllerOpsTest, a_filter_keeps_the_detail_rows_for_which_it_holds)
{
    Open();

    // Of the quantities 2, 4 and 1 the first two exceed 1, which leaves 笔记本 and 鼠标; the empty
    // filter below keeps all three records.
    EXPECT_EQ(Column(*Filtered(QStringLiteral("本表单.订单明细.数量>1")), QStringLiteral("商品")),
              QStringList({"笔记本", "鼠标"}));
    EXPECT_EQ(Column(*Filtered(QString()), QStringLiteral("商品")), QStringList({"笔记本", "鼠标", "键盘"}));
    // A condition may mix levels: the quantity is read per record, while the customer comes from
    // the master and holds equally for all of them.
    EXPECT_EQ(Column(*Filtered(QStringLiteral("本表单.订单明细.数量>1 and 本表单.客户=\"华为\"")),
                     QStringLiteral("数量")),
              QStringList({"2", "4"}));
}

TEST_F(TOrviUserFormControllerOpsTest, a_failing_filter_raises_with_its_expression)
{
    Open();
    // The comparison lacks its right operand, so evaluating it must fail.
    const QString filter = QStringLiteral("本表单.订单明细.数量>");

    const QString message = MessageOf([&] { Filtered(filter); });

    EXPECT_TRUE(message.startsWith(QStringLiteral("在对数据源进行过滤时出错:"))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("，过滤表达式:\"本表单.订单明细.数量>\""))) << message.toStdString();
    // The right side is the length of a message with nothing between prefix and suffix; being
    // longer proves that the cause of the failure is included too.
    EXPECT_GT(message.size(), QStringLiteral("在对数据源进行过滤时出错:，过滤表达式:\"\"").size() + filter.size());
}

TEST_F(TOrviUserFormControllerOpsTest, hidden_records_go_into_a_table_only_when_asked_for)
{
    Open();
    // Row 6 holds the second record, 鼠标, so that is the one missing when hidden rows are left out.
    Grid.SetRowVisible(6, false);

    EXPECT_EQ(Column(*Controller->BuildSrcDataTable(Details, false), QStringLiteral("商品")),
              QStringList({"笔记本", "键盘"}));
    EXPECT_EQ(Column(*Controller->BuildSrcDataTable(Details, true), QStringLiteral("商品")),
              QStringList({"笔记本", "鼠标", "键盘"}));
    // The filter object carries the same choice as the flag of the other overload, and an empty
    // filter must not lose it.
    EXPECT_EQ(Column(*Filtered(QString(), true), QStringLiteral("商品")), QStringList({"笔记本", "鼠标", "键盘"}));
    EXPECT_EQ(Column(*Controller->BuildMainDataTable(), QStringLiteral("订单编号")), QStringList({"SO0001"}));
}

TEST_F(TOrviUserFormControllerOpsTest, expressions_see_the_forms_master_record)
{
    Open();

    EXPECT_EQ(Controller->CalcExpression(QStringLiteral("本表单.客户"), nullptr).VString, QStringLiteral("华为"));
    // The stored total is 1200.5, and 1200.5 * 2 = 2401; a value read as text or cut to an integer
    // would not give this.
    EXPECT_EQ(Controller->CalcExpression(QStringLiteral("本表单.金额合计*2"), nullptr).VNumber, 2401);
}

TEST_F(TOrviUserFormControllerOpsTest, the_forms_tables_are_found_by_name_field_and_selection)
{
    Open();
    TOrviUserTemplate &formTemplate = *Controller->Template();
    TOrviTableMap *details = formTemplate.FindTableMapByCaption(QStringLiteral("订单明细"));
    // Row 6 is the record with index 1, which GetSelect must return for the details; for the
    // master it returns the main object although the selection lies elsewhere.
    Grid.SelectRange(1, 6, 1, 6);

    EXPECT_EQ(Controller->FindBizClass(Details), details);
    EXPECT_EQ(Controller->FindBizClass(QStringLiteral("none")), nullptr);
    EXPECT_EQ(Controller->FindBizClassByField(details->FindFieldMapByCaption(QStringLiteral("数量"))), details);
    EXPECT_TRUE(Controller->IsMainBizClass(Master));
    EXPECT_FALSE(Controller->IsMainBizClass(Details));
    EXPECT_EQ(Controller->GetSelect(Master), Manager->GetMainBizObject());
    EXPECT_EQ(Controller->GetSelect(Details), DetailSet().GetDetailBizObject(1));
    // Comparing addresses shows that the controller hands out the form's own list and not a copy.
    EXPECT_EQ(&Controller->GetExtraObjectList(QStringLiteral("x")),
              &Controller->Form()->GetExtraDataManager().GetExtraObjectList(QStringLiteral("x")));
}

TEST_F(TOrviUserFormControllerOpsTest, style_controls_are_found_by_field_and_the_form_by_its_own_name)
{
    Open();
    TGxFormulaValue on;
    SetFormulaBoolean(on, true);
    TOrviVertExBizTable &details = DetailSet();

    // A detail field is addressed as table.field.style, a master field as field.style without the
    // table.
    EXPECT_EQ(Controller->FindFormCtrl(QStringLiteral("fieldStyle"), QStringLiteral("订单明细.数量.style")),
              details.FindStyleCtrl(FieldOf(details, QStringLiteral("数量"))));
    IOrviFormCtrl *customer = Controller->FindFormCtrl(QStringLiteral("fieldStyle"), QStringLiteral("客户.style"));
    ASSERT_NE(customer, nullptr);
    // A second lookup must give the same control, so that properties set through one reference are
    // seen through the other.
    EXPECT_EQ(Controller->FindFormCtrl(QStringLiteral("fieldStyle"), QStringLiteral("客户.style")), customer);
    customer->SetProp(QStringLiteral("粗体"), on);
    EXPECT_TRUE(Grid.GetCells(2, 2).GetStyle().FontStyle().Contains(fsBold));
    // One part is wrong per name: an unknown field, an unknown table, the missing .style ending,
    // and a name with no structure at all. They give null and raise nothing.
    for (const char *name : {"订单明细.没有.style", "没有.数量.style", "订单明细.数量", "none"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Controller->FindFormCtrl(QStringLiteral("fieldStyle"), QString::fromUtf8(name)), nullptr);
    }

    IOrviFormCtrl *form = Controller->FindFormCtrl(QStringLiteral("form"), QStringLiteral("selfForm"));
    // The cast moves the controller pointer to its IOrviFormCtrl base, so that both sides compare
    // the same subobject.
    ASSERT_EQ(form, static_cast<IOrviFormCtrl *>(Controller.get()));
    EXPECT_EQ(form->GetName(), QStringLiteral("selfForm"));
    form->SetProp(QStringLiteral("只读"), on);
    EXPECT_FALSE(Controller->CanEdit());
}

TEST_F(TOrviUserFormControllerOpsTest, tree_operations_need_a_tree_and_leave_other_kinds_of_table_alone)
{
    Open();
    using TOperation = void (TOrviUserFormController::*)(const QString &);
    // The operations share one signature, so a single loop can hold them all to the same rules.
    const std::pair<const char *, TOperation> operations[] = {
        {"AddChildNode", &TOrviUserFormController::AddChildNode},
        {"AddSlibingNode", &TOrviUserFormController::AddSlibingNode},
        {"UpSelectNodeLevel", &TOrviUserFormController::UpSelectNodeLevel},
        {"DownSelectNodeLevel", &TOrviUserFormController::DownSelectNodeLevel},
        {"UpMoveSelectNode", &TOrviUserFormController::UpMoveSelectNode},
        {"DownMoveSelectNode", &TOrviUserFormController::DownMoveSelectNode},
        {"DeleteSelectNode", &TOrviUserFormController::DeleteSelectNode},
    };
    const int records = DetailSet().GetObjectCount();

    for (const auto &[name, operation] : operations) {
        SCOPED_TRACE(name);
        // The three kinds of table differ: a vertical detail table without a tree raises, while
        // the master and the horizontal table return silently.
        EXPECT_EQ(MessageOf([&] { (Controller.get()->*operation)(Details); }),
                  QStringLiteral("当前明细不是树型结构，请联系设计人员检查"));
        EXPECT_EQ(MessageOf([&] { (Controller.get()->*operation)(Master); }), QStringLiteral("(nothing raised)"));
        EXPECT_EQ(MessageOf([&] { (Controller.get()->*operation)(Payments); }), QStringLiteral("(nothing raised)"));
    }
    // None of the 21 calls, seven operations on three tables, may have added or removed a detail
    // record.
    EXPECT_EQ(DetailSet().GetObjectCount(), records);
}

TEST_F(TOrviUserFormControllerOpsTest, merges_by_condition_touch_only_the_matching_records)
{
    Open();
    const TspRef<IOrviCodeBlockContext> context = Controller->CreateExceuteContext(nullptr);

    // Columns 1 to 2 are joined in matching records. Quantities 2 and 4 match, so rows 5 and 6
    // become two cells wide; row 7 with quantity 1 stays single.
    Controller->MergeCellAtRowByCondition(Details, *context, QStringLiteral("本表单.订单明细.数量>1"), 1, 2, false);

    EXPECT_EQ(DetailCellBounds(1), QList<QRect>({QRect(1, 5, 2, 1), QRect(1, 6, 2, 1), QRect(1, 7, 1, 1)}));
}

TEST_F(TOrviUserFormControllerOpsTest, merging_the_selected_record_takes_the_trigger_of_the_table_first)
{
    Open();
    TOrviVertExBizTable &details = DetailSet();
    Grid.SelectRange(1, 7, 1, 7);

    // The master is no record of this table, so the selected row 7 is merged. In the next call the
    // trigger is the first detail record, and row 5 is merged despite the selection; row 6 stays
    // untouched.
    Controller->MergeCellAtSelectRow(Details, Manager->GetMainBizObject(), 1, 2, false);
    Controller->MergeCellAtSelectRow(Details, details.GetDetailBizObject(0), 1, 2, false);

    EXPECT_EQ(DetailCellBounds(1), QList<QRect>({QRect(1, 5, 2, 1), QRect(1, 6, 1, 1), QRect(1, 7, 2, 1)}));
}

TEST_F(TOrviUserFormControllerOpsTest, equal_values_of_a_merge_field_become_one_area)
{
    const plat::JsonPtr goods = Tables()[1]->Get(QStringLiteral("fieldMapList"))->Elements()[0];
    goods->Set(QStringLiteral("isMergeSameValue"), plat::TJsonNode::Boolean(true));
    const plat::JsonPtr second = DetailRows()[1];
    // The value is replaced at the same position, because a stored row is matched to its fields by
    // order. The first two records now share 笔记本.
    second->RemoveAt(0);
    second->Insert(0, plat::TJsonNode::String(QStringLiteral("笔记本")));
    Open();

    Controller->MergeSameValue(Details);

    // Rows 5 and 6 both report the one area of height 2 starting at row 5; 键盘 in row 7 has no
    // equal neighbour.
    EXPECT_EQ(DetailCellBounds(1), QList<QRect>({QRect(1, 5, 1, 2), QRect(1, 5, 1, 2), QRect(1, 7, 1, 1)}));
}

TEST_F(TOrviUserFormControllerOpsTest, merges_refuse_tables_of_the_wrong_kind)
{
    Open();
    const auto context = spNew<TOrviCodeBlockContext>(FView.get(), nullptr, TOrviEventArgsInEngine::No);

    EXPECT_EQ(MessageOf([&] { Controller->MergeSameValue(Master); }), QStringLiteral("不支持基本信息的合并单元格操作"));
    EXPECT_EQ(MessageOf([&] {
                  // The condition itself is well formed, so the message can come from nothing but
                  // the kind of table.
                  Controller->MergeCellAtRowByCondition(Master, *context, QStringLiteral("1=1"), 1, 2, false);
              }),
              QStringLiteral("不支持基本信息的合并单元格操作"));
    EXPECT_EQ(MessageOf([&] { Controller->MergeCellAtSelectRow(Payments, nullptr, 1, 2, false); }),
              QStringLiteral("不支持横向明细表的合并单元格操作"));
    EXPECT_EQ(MessageOf([&] { Controller->AutoRowHeight(Master, nullptr); }),
              QStringLiteral("不支持基本信息的调整行高操作"));
}

TEST_F(TOrviUserFormControllerOpsTest, fields_columns_and_master_positions_show_and_hide)
{
    Open();

    Controller->SetColVisible(Details, QStringLiteral("f2"), false);
    EXPECT_FALSE(Grid.GetColVisible(2));
    Controller->SetFieldMapVisible(Details, QStringLiteral("f2"), true);
    EXPECT_TRUE(Grid.GetColVisible(2));

    // The last argument picks the direction: true acts on the field's row, false on its column. f3
    // stands at column 4, row 2, so hiding one must leave the other visible.
    Controller->SetMasterFieldPositionVisible(QStringLiteral("f3"), false, true);
    EXPECT_FALSE(Grid.GetRowVisible(2));
    EXPECT_TRUE(Grid.GetColVisible(4));
    Controller->SetMasterFieldPositionVisible(QStringLiteral("f3"), true, true);
    Controller->SetMasterFieldPositionVisible(QStringLiteral("f3"), false, false);
    EXPECT_TRUE(Grid.GetRowVisible(2));
    EXPECT_FALSE(Grid.GetColVisible(4));
}

TEST_F(TOrviUserFormControllerOpsTest, resetting_the_column_settings_shows_the_columns_again_at_their_width)
{
    TOrviDataGrid detailGrid;
    AddGrid(detailGrid, QStringLiteral("detail"));
    PlaceTable(Tables()[1], QStringLiteral("detail"));
    Open();
    TOrviVertExBizTable &table = DetailSet();
    QString habitFile;
    ASSERT_TRUE(Manager->GetColumnHabitFile(table, habitFile));
    // The width is taken before any setting is changed, as it is the value the reset has to bring
    // back.
    const int width = detailGrid.GetColWidths(3);
    table.BizColMap().FindItem(FieldOf(table, QStringLiteral("数量")))->UpdateVisible(false);
    table.BizColMap().FindItem(FieldOf(table, QStringLiteral("单价")))->SetWidth(width + 40);
    // Saving creates the habit file, which the reset has to delete again.
    table.BizColMap().SaveColUserHabitToFile(habitFile);
    ASSERT_TRUE(QFileInfo::exists(habitFile));

    // A right click three pixels inside the first record's cell builds the popup menu; its actions
    // can be triggered directly, without a user picking one.
    table.DoMouseUp(&detailGrid, Qt::RightButton, {}, detailGrid.CalcLeft(1) + 3, detailGrid.CalcTop(5) + 3);
    for (QAction *item : table.PopupMenu()->actions())
        if (item->text() == u"恢复列设置")
            item->trigger();
    table.PopupMenu()->close();

    EXPECT_FALSE(QFileInfo::exists(habitFile));
    // The reset must also reach the open grid: 数量 in column 2 is visible again and 单价 in column 3
    // has lost the extra 40.
    EXPECT_TRUE(detailGrid.GetColVisible(2));
    EXPECT_EQ(detailGrid.GetColWidths(3), width);
}

} // namespace OrviUserFormControllerOps_test
