/*
 * Checks the form classes that load a form, collect its changes and take in the server's answer.
 * ReadFromJson fills template, tables, permissions and workflow; SaveToJson then builds a commit
 * from row states and deleted ids; UpdateJsonAfterSave reads the answer in a way chosen by its
 * content type. A delta answer replaces the tables, so rows or tables fetched before it must be
 * fetched again. The later tests cover forms for batches, quick edits, new records and a single
 * master record, which differ in what they commit and what they demand of an answer.
 */
#include "OrviRangeForm.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "OrviDataRow.h"
#include "OrviFormExtraDataManager.h"
#include "OrviFormPermission.h"
#include "OrviUserTemplate.h"
#include "OrviWorkflowDefine.h"
#include "TemplateFixture.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;
using templatetest::LoadFixture;

namespace {

// This content type marks an answer that holds changed rows, as opposed to a whole form.
const QString DeltaType = QStringLiteral("application/json; charset=utf-8");

// The commit object of the table captioned ACaption.
plat::JsonPtr CommitTable(const plat::JsonPtr &ACommit, const QString &ACaption)
{
    // Tables are matched by caption, and a caption that is not there gives a null pointer. The
    // commit itself must have a dataTableList, because the list is used without a check.
    for (const plat::JsonPtr &table : ACommit->Get(QStringLiteral("dataTableList"))->Elements())
        if (table->GetString(QStringLiteral("tableCaption")) == ACaption)
            return table;
    return {};
}

QString CommitMember(const plat::JsonPtr &AObject, const char *AKey)
{
    // A missing object and a missing key both give a dash, which keeps them apart from an empty
    // list, written as [].
    const plat::JsonPtr value = AObject ? AObject->Get(QString::fromUtf8(AKey)) : plat::JsonPtr();
    return value ? value->AsJson() : QStringLiteral("-");
}

// The fixture form whose master table has no lock column and two rows.
plat::JsonPtr FormWithoutLockColumn()
{
    plat::JsonPtr form = LoadFixture("sales_order.form.json");
    plat::JsonPtr master = form->Get(QStringLiteral("dataTableList"))->At(0);
    // Column 7 is orviLocked, the last of eight. It has to go from the field list and from the
    // existing row alike, or values and columns would no longer line up; the appended row has
    // seven values for the same reason.
    master->Get(QStringLiteral("fieldList"))->RemoveAt(7);
    plat::JsonPtr rows = master->Get(QStringLiteral("valueList"));
    rows->At(0)->RemoveAt(7);
    rows->Append(Json(R"(["SO0002","","",null,0,"5002",2])"));
    return form;
}

class TOrviRangeFormFixture : public ::testing::Test
{
protected:
    void SetUp() override { Form.ReadFromJson(LoadFixture("sales_order.form.json")); }

    // Looks the table up on every call and keeps no pointer, because an answer after saving
    // replaces the tables. The table must exist, as the result is dereferenced.
    TOrviFormDeltDataTable &Detail() { return *Form.DataTableList().Get(QStringLiteral("订单明细")); }

    TOrviRangeForm Form;
};

} // namespace

TEST_F(TOrviRangeFormFixture, reading_the_form_fills_template_tables_lock_permissions_and_workflow)
{
    ASSERT_NE(Form.Template(), nullptr);
    EXPECT_EQ(Form.Template()->GetName(), "销售订单");
    EXPECT_EQ(Form.FormID(), "5001");
    EXPECT_EQ(Form.Version(), 7);
    EXPECT_EQ(Form.UserID, "u1");
    EXPECT_EQ(Form.DataTableList().Count(), 3);
    EXPECT_EQ(Detail().GetDataRowCount(), 3);
    EXPECT_FALSE(Form.IsLocked);
    EXPECT_TRUE(Form.Permissions().CanEdit());
    ASSERT_NE(Form.Workflow(), nullptr);
    ASSERT_EQ(Form.Workflow()->Count(), 2);
    EXPECT_EQ(Form.Workflow()->StatList().Items(1)->TaskCaption, "部门审核");
}

TEST_F(TOrviRangeFormFixture, a_commit_sends_new_modified_and_deleted_records_only)
{
    // Row states decide what is sent, so they are set by hand: one row modified, one new. The
    // deleted id goes into DeleRecList separately, and Delete(1) just takes the row out of the
    // table.
    Detail().DataRows(0)->SetState(ldsModify);
    TOrviDataRow *added = Detail().AddDataRow();
    added->SetAsString(0, QStringLiteral("显示器"));
    added->SetState(ldsNew);
    Detail().DeleRecList << QStringLiteral("9002");
    Detail().Delete(1);

    const plat::JsonPtr commit = Form.SaveToJson();

    const plat::JsonPtr detail = CommitTable(commit, QStringLiteral("订单明细"));
    EXPECT_EQ(CommitMember(detail, "fieldList"), R"(["f1","f2","f3","f4","orviId","recOrder"])");
    EXPECT_EQ(CommitMember(detail, "deletedRecList"), R"(["9002"])");
    // A new row is sent as far as its last filled column, here one value of six, while a modified
    // row is sent whole, with its id and order.
    EXPECT_EQ(CommitMember(detail, "insertRecList"), R"([["显示器"]])");
    EXPECT_EQ(CommitMember(detail, "updatedRecList"), R"([["笔记本",2,500,1000,"9001",1]])");
    // An untouched table is still named in the commit, with empty lists.
    EXPECT_EQ(CommitMember(CommitTable(commit, QStringLiteral("收款计划")), "insertRecList"), "[]");
    EXPECT_EQ(CommitMember(commit, "classTemplateName"), R"("销售订单")");
    EXPECT_EQ(CommitMember(commit, "userId"), R"("u1")");
    EXPECT_FALSE(commit->Contains(QStringLiteral("classInfo")));
    // Building the commit does not reset the row states, so a save that fails can be repeated with
    // the same changes.
    EXPECT_TRUE(Detail().IsModified());
}

TEST(TOrviRangeForm, the_lock_flag_joins_the_master_table_and_the_first_row_only)
{
    TOrviRangeForm form;
    TOrviBatchForm batch;
    form.ReadFromJson(FormWithoutLockColumn());
    batch.ReadFromJson(FormWithoutLockColumn());
    // The cast gives both list elements one type, so the same steps run on a plain form and on a
    // batch form.
    for (TOrviRangeForm *each : {&form, static_cast<TOrviRangeForm *>(&batch)}) {
        TOrviFormDeltDataTable *master = each->DataTableList().Get(QStringLiteral("销售订单"));
        master->DataRows(0)->SetState(ldsModify);
        master->DataRows(1)->SetState(ldsModify);
        each->IsLocked = true;
    }

    const plat::JsonPtr master = CommitTable(form.SaveToJson(), QStringLiteral("销售订单"));
    const plat::JsonPtr batchMaster = CommitTable(batch.SaveToJson(), QStringLiteral("销售订单"));

    EXPECT_TRUE(CommitMember(master, "fieldList").endsWith(R"("recOrder","orviLocked"])"));
    // The lock column is added at the end of the field list, and its value goes to the first row
    // alone: eight values there, seven in the second row. The batch form adds no such column.
    EXPECT_EQ(CommitMember(master, "updatedRecList"),
              R"([["SO0001","华为","张三",45413,1200.5,"5001",1,true],["SO0002","","",null,0,"5002",2]])");
    EXPECT_TRUE(CommitMember(batchMaster, "fieldList").endsWith(R"("recOrder"])"));
}

TEST(TOrviRangeForm, only_a_quick_edit_commit_always_has_its_table_list)
{
    TOrviRangeForm range;
    TOrviMasterForm master;
    TOrviQuickEditForm quick;

    // Without tables two of the forms leave the key out, while the quick edit form writes an empty
    // list.
    EXPECT_FALSE(range.SaveToJson()->Contains(QStringLiteral("dataTableList")));
    EXPECT_FALSE(master.SaveToJson()->Contains(QStringLiteral("dataTableList")));
    EXPECT_EQ(CommitMember(quick.SaveToJson(), "dataTableList"), "[]");
    EXPECT_EQ(quick.GetBaseInfo(), nullptr);
}

TEST(TOrviRangeForm, extra_data_goes_out_once_and_may_not_shadow_the_commit_keys)
{
    TOrviRangeForm form;
    form.GetExtraDataManager().GetExtraObjectList(QStringLiteral("x")).AddObject()->SetItem(QStringLiteral("a"),
                                                                                              QStringLiteral("1"));

    // The first commit uses up the extra data, so the second no longer has x.
    const plat::JsonPtr first = form.SaveToJson();
    const plat::JsonPtr second = form.SaveToJson();
    form.GetExtraDataManager().GetExtraObjectList(QStringLiteral("formId")).AddObject();

    EXPECT_EQ(CommitMember(first, "x"), R"([{"a":"1"}])");
    EXPECT_FALSE(second->Contains(QStringLiteral("x")));
    // Two attempts show that a refused commit does not drop the clashing data: the error returns
    // until the data is changed.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(MessageOf([&] { form.SaveToJson(); }),
                  "附加数据[formId]与表单提交数据的属性重名,请联系开发人员检查!");
}

TEST_F(TOrviRangeFormFixture, a_delta_answer_replaces_the_tables_with_the_saved_rows)
{
    // Inserted rows are placed before updated ones, so 显示器 is row 0 and 笔记本 row 1. The three
    // loaded tables shrink to the one in the answer, its rows count as unchanged, and the template
    // stays.
    Form.UpdateJsonAfterSave(Json(R"({"formId":"5001","orviVersion":8,"dataTableList":[{"tableCaption":"订单明细",)"
                                  R"("fieldList":["f1","orviId","orviClientId"],"insertRecList":[["显示器","9004",3]],)"
                                  R"("updatedRecList":[["笔记本","9001",0]]}]})"),
                             DeltaType);

    EXPECT_EQ(Form.Version(), 8);
    ASSERT_EQ(Form.DataTableList().Count(), 1);
    EXPECT_EQ(Detail().GetDataRowCount(), 2);
    EXPECT_EQ(Detail().DataRows(1)->GetAsString(0), "笔记本");
    EXPECT_EQ(Detail().DataRows(1)->State(), ldsNone);
    EXPECT_EQ(Form.Template()->GetName(), "销售订单");
}

TEST_F(TOrviRangeFormFixture, an_answer_of_another_type_raises_and_leaves_the_form)
{
    // The type is checked before the content is used, so the id 9 never reaches the form.
    const QString message = MessageOf([&] { Form.UpdateJsonAfterSave(Json(R"({"formId":"9"})"), "text/html"); });

    EXPECT_EQ(message, "更新表单时出错，无法处理为text/html的数据, 请联系开发人员处理！");
    EXPECT_EQ(Form.FormID(), "5001");
    EXPECT_EQ(Form.DataTableList().Count(), 3);
}

TEST(TOrviRangeForm, a_whole_form_without_class_information_is_its_own_template)
{
    TOrviRangeForm form;

    // With the whole form type and no class information, the answer describes its own tables and
    // becomes the template. The lock flag is taken from the orviLocked value in the data.
    form.UpdateJsonAfterSave(Json(R"({"templateName":"单表","formId":"3","tableMapList":[{"tableCaption":"单表"}],)"
                                  R"("dataTableList":[{"tableCaption":"单表","fieldList":["orviLocked"],"valueList":[[true]]}]})"),
                             QStringLiteral("application/x-orvi-form+json"));

    ASSERT_NE(form.Template(), nullptr);
    EXPECT_EQ(form.Template()->GetName(), "单表");
    EXPECT_EQ(form.FormID(), "3");
    EXPECT_TRUE(form.IsLocked);
}

TEST(TOrviCommitNewForm, answers_must_carry_a_table)
{
    TOrviCommitNewForm form(QStringLiteral("销售订单"));

    const plat::JsonPtr commit = form.SaveToJson();
    // An empty table list raises, yet the form stays usable: the next answer is read normally and
    // brings the id 77.
    const QString missing = MessageOf([&] { form.UpdateJsonAfterSave(Json(R"({"dataTableList":[]})"), DeltaType); });
    form.UpdateJsonAfterSave(Json(R"({"formId":"77","dataTableList":[{"tableCaption":"销售订单","fieldList":["a"],)"
                                  R"("insertRecList":[["x"]]}]})"),
                             DeltaType);

    // Before the first save the id is the text 0, and the table is sent although it has no rows
    // yet.
    EXPECT_EQ(CommitMember(commit, "formId"), R"("0")");
    EXPECT_EQ(CommitMember(CommitTable(commit, QStringLiteral("销售订单")), "insertRecList"), "[]");
    EXPECT_EQ(missing, "保存表单后未返回数据表数据，请联系开发人员检查！");
    EXPECT_EQ(form.FormID(), "77");
    EXPECT_EQ(form.MainDataTable().DataRows(0)->GetAsString(0), "x");
}

TEST(TOrviMasterForm, a_loaded_record_commits_as_updated_and_a_new_one_as_inserted)
{
    TOrviMasterForm loaded;
    TOrviMasterForm blank;
    plat::JsonPtr empty = LoadFixture("sales_order.form.json");
    // Emptying the table list keeps the template but leaves no record, so the form has to create
    // its row from the template's columns.
    empty->Set(QStringLiteral("dataTableList"), plat::TJsonNode::Array());

    loaded.ReadFromJson(LoadFixture("sales_order.form.json"));
    blank.ReadFromJson(empty);
    blank.SetStrPropValue(QStringLiteral("f2"), QStringLiteral("客户甲"));

    const plat::JsonPtr loadedMaster = CommitTable(loaded.SaveToJson(), QStringLiteral("销售订单"));
    const plat::JsonPtr blankMaster = CommitTable(blank.SaveToJson(), QStringLiteral("销售订单"));
    // The loaded record is sent as updated although nothing was changed in it.
    EXPECT_EQ(loadedMaster->Get(QStringLiteral("updatedRecList"))->Count(), 1);
    EXPECT_EQ(CommitMember(blankMaster, "updatedRecList"), "[]");
    // The new row spans the template's eight columns: f2 has its value, the lock column is false
    // and the others are null.
    EXPECT_EQ(CommitMember(blankMaster, "insertRecList"), R"([[null,"客户甲",null,null,null,null,null,false]])");
    EXPECT_EQ(CommitMember(blankMaster, "fieldList"), R"(["f1","f2","f3","f4","f5","orviId","recOrder","orviLocked"])");
    EXPECT_EQ(loaded.GetStrPropValue(QStringLiteral("f1")), "SO0001");
    EXPECT_EQ(loaded.GetIntPropValue(QStringLiteral("f4")), 45413);
}

TEST(TOrviMasterForm, values_need_a_template_and_a_column)
{
    TOrviMasterForm form;
    // A delta answer has rows but no template, so a master form has to be loaded before it can
    // take one.
    const QString noTemplate =
        MessageOf([&] { form.UpdateJsonAfterSave(Json(R"({"dataTableList":[]})"), DeltaType); });
    form.ReadFromJson(LoadFixture("sales_order.form.json"));

    EXPECT_EQ(noTemplate, "加载表单时没有模板信息");
    EXPECT_EQ(MessageOf([&] { form.GetStrPropValue(QStringLiteral("x")); }),
              "数据表销售订单中字段x值未找到，请联系开人员检查!");
}

TEST(TOrviMasterForm, array_columns_start_empty_and_grow)
{
    TOrviMasterForm form;
    form.ReadFromJson(LoadFixture("sales_order.form.json"));
    form.ClearData();

    // The count is asked first because GetAryValue is not a pure read: it stores a new array in a
    // null column, and from then on the column is no longer null.
    const int nullCount = form.GetAryPropCount(QStringLiteral("f3"));
    const plat::JsonPtr array = form.GetAryValue(QStringLiteral("f3"));
    // Writing at index 2 fills the gap before it with nulls, which gives [null,null,7]. The
    // overload with a vector sets the whole array.
    form.SetIntAryPropValue(QStringLiteral("f2"), 2, 7);
    form.SetIntAryPropValue(QStringLiteral("f1"), std::vector<std::int64_t>{4, 5});

    EXPECT_EQ(nullCount, 0);
    EXPECT_EQ(array->AsJson(), "[]");
    // The same object is in the row, so changes to the returned array are changes to the record.
    // f3 is column 2.
    EXPECT_EQ(form.DataRow()->GetValueJo(2), array);
    EXPECT_EQ(form.GetAryValue(QStringLiteral("f2"))->AsJson(), "[null,null,7]");
    EXPECT_EQ(form.GetIntAryPropValue(QStringLiteral("f1"), 1), 5);
    EXPECT_EQ(form.GetAryPropCount(QStringLiteral("f1")), 2);
    // Array values stay inside their own columns, so the row still has eight entries.
    EXPECT_EQ(form.DataRow()->RecJo()->Count(), 8);
}

TEST(TOrviMasterForm, popping_hands_over_the_master_table)
{
    TOrviMasterForm form;
    form.ReadFromJson(LoadFixture("sales_order.form.json"));

    // Ownership moves to the caller and the form's list is left empty, so the table has to be used
    // through the returned pointer from here on.
    const std::unique_ptr<TOrviDataTable> master = form.PopDataTable();

    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->GetTableCaption(), "销售订单");
    EXPECT_EQ(form.DataTableList().Count(), 0);
}
