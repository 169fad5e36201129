/*
 * Checks the round trip of form data between the grids and the save server. Open loads the stored
 * form, BuildCommit collects deleted, inserted and updated records per table, Post sends them, and
 * Apply writes the answer's ids back and resets the record states. Save runs the whole chain,
 * while tests that change the form between sending and answering call the steps one by one. The
 * loaded 订单明细 has the records 9001, 9002 and 9003 at indexes 0 to 2, usually followed by two empty
 * new ones. Hook makes the server misbehave in a chosen way and has to be called before the Post
 * it should affect.
 */
#include "SheetFormFixture.h"

#include "OrviBizField.h"
#include "OrviDataRow.h"
#include "OrviSheetFormIOLoad.h"
#include "OrviSheetFormIOSave.h"
#include "OrviUserFormBizObject.h"

#include <QtCore/QUrl>

using namespace detailbandtest;
using namespace sheetformtest;

namespace {

class TOrviSheetFormIOTest : public TSheetFormTest
{
protected:
    // The manager keeps the master as set 0. The cast throws std::bad_cast if another kind of set
    // stands there.
    TOrviSingleBizObjectSet &Master() const
    {
        return dynamic_cast<TOrviSingleBizObjectSet &>(*Manager->GetBizObjectSet(0));
    }
    // Every cell text of the record, for "nothing else changed".
    static QStringList TextsOf(TOrviMultiBizObjectSet &ASet, int AIndex)
    {
        QStringList texts;
        for (const char16_t *caption : {u"商品", u"数量", u"单价", u"金额"})
            texts << CellOf(ASet, AIndex, caption).GetText();
        return texts;
    }
    // Ids of deleted records that a save still has to report; a successful Apply empties this
    // list.
    static QStringList RemovedOf(TOrviMultiBizObjectSet &ASet)
    {
        QStringList removed;
        ASet.GetRemovedObject(removed);
        return removed;
    }
    // With the answer hook AHook, a new 订单明细 record gets no id: the
    // missing-id error comes after the master's answer was applied.
    void ExpectMissingIdOfNewDetailRecord(const char *AHook)
    {
        Hook(QString::fromLatin1(AHook));
        Open();
        // Index 3 is the first empty record behind the three loaded ones, so typing here makes a
        // record to insert.
        CellOf(VertSet(), 3, u"商品").SetText(QStringLiteral("显示器"));
        // An edited detail record and an edited master go along, so that there is something to
        // apply besides the failing insert.
        CellOf(VertSet(), 0, u"数量").SetText(QStringLiteral("5"));
        Master()
            .GetBizObject(0)
            ->GetCellByField(Master().FindFieldByCaption(QStringLiteral("客户")))
            ->SetAsString(QStringLiteral("中兴"));
        const TSaveAnswer answer = Post(BuildCommit());

        // The check for missing ids raises only after the usable part of the answer was applied,
        // which the expectations below rely on.
        const QString message = MessageOf([&] { Apply(answer); });

        EXPECT_EQ(message, QStringLiteral("数据表[订单明细]的保存结果缺少记录标识，请联系开发人员检查!"));
        EXPECT_EQ(Master().GetBizObject(0)->State(), ldsNone) << "the master's answer was applied";
        EXPECT_FALSE(Master().Changed());
        // Without an id the record stays new, so it still counts as not saved.
        EXPECT_TRUE(Record(VertSet(), 3).IsNew());
    }
    // Edits 数量 of 9001, deletes 9002 and types into the first empty record.
    void EditDeleteAndType()
    {
        CellOf(VertSet(), 0, u"数量").SetText(QStringLiteral("5"));
        // The deletion moves the later records up: 9003 goes from index 2 to 1 and the first empty
        // record from 3 to 2. That is why the next line types at 2.
        VertSet().DelObject(1);
        CellOf(VertSet(), 2, u"商品").SetText(QStringLiteral("显示器"));
    }
};

} // namespace

TEST_F(TOrviSheetFormIOTest, an_unedited_form_sends_every_table_with_its_caption_and_three_empty_lists)
{
    Open();

    const plat::JsonPtr commit = BuildCommit();

    const plat::JsonPtr master = Element(commit, QStringLiteral("销售订单"));
    ASSERT_TRUE(master);
    EXPECT_TRUE(Texts(master->Get("fieldList")).contains(QStringLiteral("f6"))) << "状态 goes with its record";
    EXPECT_TRUE(Texts(master->Get("fieldList")).contains(QStringLiteral("orviId")));
    for (const plat::JsonPtr &table : commit->Get("dataTableList")->Elements()) {
        SCOPED_TRACE(table->GetString("tableCaption").toStdString());
        EXPECT_FALSE(table->GetString("tableCaption").isEmpty());
        for (const char *list : {"deletedRecList", "insertRecList", "updatedRecList"})
            EXPECT_EQ(table->Get(list)->Elements().size(), 0u) << list;
    }
    // The tables are listed even though none has a change; just their record lists are empty.
    EXPECT_EQ(commit->Get("dataTableList")->Elements().size(), 3u);
    EXPECT_TRUE(Element(commit, QStringLiteral("订单明细"))) << "its two empty new records are not sent";
}

TEST_F(TOrviSheetFormIOTest, loading_binds_the_rows_and_leaves_the_records_unchanged)
{
    Open();

    TOrviVertExBizTable &set = VertSet();
    ASSERT_EQ(set.GetObjectCount(), 5);
    EXPECT_EQ(TextsOf(set, 1), (QStringList{"鼠标", "4", "50", "200"}));
    EXPECT_EQ(Record(set, 2).GetObjectID(), QStringLiteral("9003"));
    EXPECT_EQ(Record(set, 2).State(), ldsNone);
    // The record points at the row inside FormData and not at a copy, so FormData has to outlive
    // the records.
    EXPECT_EQ(Record(set, 2).Data, FormData.Find(QStringLiteral("订单明细"))->DataRows(2));
    // Three rows take the orders 1 to 3, and the two empty records continue with 4 and 5.
    EXPECT_DOUBLE_EQ(Record(set, 4).GetRecOrder(), 5) << "the records after the rows are numbered on";
    EXPECT_EQ(Master().GetBizObject(0)->GetObjectID(), QStringLiteral("5001"));
    EXPECT_FALSE(set.Changed());

    // Loading replaces the records of the first load. They must not be taken for deletions by the
    // user, or the next save would delete them on the server.
    TOrviSheetFormIO::LoadFormData(*Manager, FormData);
    EXPECT_TRUE(RemovedOf(set).isEmpty()) << "loading again removes nothing";
    EXPECT_EQ(Record(set, 0).GetObjectID(), QStringLiteral("9001"));
}

TEST_F(TOrviSheetFormIOTest, an_edit_a_deletion_and_a_new_record_are_sent_and_the_answer_gives_the_new_id)
{
    Open();
    EditDeleteAndType();

    const plat::JsonPtr commit = Save();

    const plat::JsonPtr detail = Element(commit, QStringLiteral("订单明细"));
    ASSERT_TRUE(detail);
    ASSERT_EQ(detail->Get("updatedRecList")->Elements().size(), 1u);
    ASSERT_EQ(detail->Get("insertRecList")->Elements().size(), 1u);
    const plat::JsonPtr updated = detail->Get("updatedRecList")->At(0);
    const plat::JsonPtr inserted = detail->Get("insertRecList")->At(0);
    // The client id is the index the record had when the commit was built: 0 for 9001, and 2 for
    // the new record after 9002 was deleted.
    EXPECT_EQ(ValueOf(detail, updated, "orviClientId")->AsInteger(), 0);
    EXPECT_EQ(ValueOf(detail, updated, "orviId")->AsString(), QStringLiteral("9001"));
    EXPECT_EQ(ValueOf(detail, inserted, "orviClientId")->AsInteger(), 2);
    EXPECT_EQ(ValueOf(detail, inserted, "f1")->AsString(), QStringLiteral("显示器"));
    EXPECT_EQ(Texts(detail->Get("deletedRecList")), QStringList{"9002"});

    TOrviVertExBizTable &set = VertSet();
    EXPECT_FALSE(Record(set, 2).IsNew());
    // The server picks the id, so the test asks only that it lies above the largest loaded one.
    EXPECT_TRUE(Record(set, 2).GetObjectID().toLongLong() > 9003) << Record(set, 2).GetObjectID().toStdString();
    EXPECT_EQ(Record(set, 2).State(), ldsNone);
    EXPECT_EQ(TextsOf(set, 2), (QStringList{"显示器", "", "", ""})) << "no other value comes from the answer";
    EXPECT_EQ(Record(set, 0).State(), ldsNone);
    EXPECT_TRUE(RemovedOf(set).isEmpty());
    EXPECT_FALSE(set.Changed());

    // A second commit must be empty. Otherwise the same insert, update and deletion would be sent
    // again with the next save.
    const plat::JsonPtr second = BuildCommit();
    const plat::JsonPtr again = Element(second, QStringLiteral("订单明细"));
    for (const char *list : {"deletedRecList", "insertRecList", "updatedRecList"})
        EXPECT_EQ(again->Get(list)->Elements().size(), 0u) << list;
}

TEST_F(TOrviSheetFormIOTest, a_record_inserted_before_the_answer_does_not_take_the_new_id)
{
    Open();
    EditDeleteAndType();
    const TSaveAnswer answer = Post(BuildCommit());
    TOrviVertExBizTable &set = VertSet();
    // Kept as a pointer, because the index of the record changes before the answer is applied.
    TOrviDetailBizObject *sent = &Record(set, 2);

    // The order becomes new, 9001, 9003, sent. The answer speaks of client id 2, but index 2 now
    // holds 9003, so looking up by current position would give the new id to the wrong record.
    set.InsertObjects(0, true, 1);
    Apply(answer);

    EXPECT_TRUE(Record(set, 0).IsNew());
    EXPECT_EQ(&Record(set, 3), sent);
    EXPECT_FALSE(sent->IsNew());
    EXPECT_EQ(sent->State(), ldsNone);
    EXPECT_EQ(Record(set, 1).GetObjectID(), QStringLiteral("9001"));
}

TEST_F(TOrviSheetFormIOTest, a_record_deleted_before_the_answer_is_skipped)
{
    Open();
    EditDeleteAndType();
    const TSaveAnswer answer = Post(BuildCommit());

    // Removes the very record whose id the answer carries. The answer for 9001 must still be
    // applied.
    VertSet().DelObject(2);
    Apply(answer);

    EXPECT_EQ(Record(VertSet(), 0).State(), ldsNone);
    // An empty id converts to 0, so records without an id pass this check as well.
    for (int i = 0; i < VertSet().GetObjectCount(); ++i)
        EXPECT_FALSE(Record(VertSet(), i).GetObjectID().toLongLong() > 9003) << i;
}

TEST_F(TOrviSheetFormIOTest, deleting_every_record_names_the_table_and_sends_the_three_ids)
{
    // Three rows, 5 to 7, match the three loaded records, so no empty record is left over and
    // three deletions empty the set.
    SetVertRows(5, 7);
    Open();
    TOrviVertExBizTable &set = VertSet();
    // The option constant is a bit number, hence the shift. With the bit cleared, the last record
    // can be deleted too.
    set.SetOptions(set.GetOptions() & ~(1u << uboAtLeastOneObj));

    // Index 0 each time, because the remaining records move up after a deletion.
    for (int i = 0; i < 3; ++i)
        set.DelObject(0);
    ASSERT_EQ(set.GetObjectCount(), 0);
    const plat::JsonPtr commit = BuildCommit();

    const plat::JsonPtr detail = Element(commit, QStringLiteral("订单明细"));
    ASSERT_TRUE(detail);
    // The field list has to be complete even when there is no record left to take it from.
    EXPECT_TRUE(Texts(detail->Get("fieldList")).contains(QStringLiteral("orviId")));
    EXPECT_TRUE(Texts(detail->Get("fieldList")).contains(QStringLiteral("orviClientId")));
    EXPECT_EQ(Texts(detail->Get("deletedRecList")), (QStringList{"9001", "9002", "9003"}));
    const TSaveAnswer answer = Post(commit);
    ASSERT_EQ(answer.Status, 200);
    // Get gives a null pointer for an absent member, so no notes means the server had nothing to
    // remark.
    EXPECT_FALSE(Server.LastRequest()->Get("notes")) << "no table without caption reached the server";
    Apply(answer);
    EXPECT_TRUE(RemovedOf(set).isEmpty());
    // Reads the form back, to see that the deletions arrived in the stored data and not just in
    // the answer.
    const plat::JsonPtr stored = Server.Get(FormPath());
    for (const plat::JsonPtr &table : stored->Get("dataTableList")->Elements()) {
        if (table->GetString("tableCaption") == QStringLiteral("订单明细")) {
            EXPECT_EQ(table->Get("valueList")->Elements().size(), 0u);
        }
    }
}

TEST_F(TOrviSheetFormIOTest, an_answer_without_the_detail_table_raises_once_the_rest_is_applied)
{
    // The caption is percent-encoded, because the helper reads the hook text as Latin-1.
    ExpectMissingIdOfNewDetailRecord("answerWithout=%E8%AE%A2%E5%8D%95%E6%98%8E%E7%BB%86");
}

TEST_F(TOrviSheetFormIOTest, an_answer_without_client_ids_raises_once_the_rest_is_applied)
{
    ExpectMissingIdOfNewDetailRecord("answerNoClientId=1");
}

TEST_F(TOrviSheetFormIOTest, a_new_form_whose_master_answer_has_no_rows_raises_the_missing_id_error)
{
    Hook("answerMasterNoRows=1");
    // Init without Open leaves the master without a stored id, so the id can come only from the
    // answer, and this answer has no rows.
    Init();
    Master()
        .GetBizObject(0)
        ->GetCellByField(Master().FindFieldByCaption(QStringLiteral("客户")))
        ->SetAsString(QStringLiteral("中兴"));
    const TSaveAnswer answer = Post(BuildCommit(), QStringLiteral("0"));
    ASSERT_EQ(answer.Status, 200);

    const QString message = MessageOf([&] { Apply(answer); });

    EXPECT_EQ(message, QStringLiteral("数据表[销售订单]的保存结果缺少记录标识，请联系开发人员检查!"));
}

TEST_F(TOrviSheetFormIOTest, a_failed_save_keeps_the_removed_ids_and_the_states_for_the_next_attempt)
{
    Open();
    EditDeleteAndType();
    Hook("failSave=1");

    // The answer is not applied after the failure. Building and posting a commit alone must leave
    // removed ids and states as they are, so that the retry below sends the same changes.
    const TSaveAnswer answer = Post(BuildCommit());

    EXPECT_EQ(answer.Status, 500);
    EXPECT_EQ(RemovedOf(VertSet()), QStringList{"9002"});
    EXPECT_EQ(Record(VertSet(), 0).State(), ldsModify);
    EXPECT_TRUE(Record(VertSet(), 2).IsNew());
    const plat::JsonPtr retry = Element(BuildCommit(), QStringLiteral("订单明细"));
    EXPECT_EQ(Texts(retry->Get("deletedRecList")), QStringList{"9002"});
    EXPECT_EQ(retry->Get("insertRecList")->Elements().size(), 1u);
}

TEST_F(TOrviSheetFormIOTest, merge_fields_form_a_hierarchy_in_grid_order)
{
    SetVertRows(5, 7);
    FieldMap(Vert(), u"商品").IsMergeSameValue = true;
    FieldMap(Vert(), u"数量").IsMergeSameValue = true;
    Init();
    TOrviDataTable table;
    table.AddColumn(QStringLiteral("f1"), lftString);
    table.AddColumn(QStringLiteral("f2"), lftInteger);
    // f1 runs x, x, y while f2 is 1 in all three rows, so f2 alone would merge over all of them.
    for (const char16_t *goods : {u"x", u"x", u"y"}) {
        TOrviDataRow &row = *table.AddDataRow();
        row.SetAsString(0, QString::fromUtf16(goods));
        row.SetAsInt64(1, 1);
    }

    TOrviBizObjectSetLoader::ExecuteInit<OrviSheetFormIOLoad::TOrviMultiBizObjectSetLoader>(VertSet(), table, true);

    QList<QRect> merged;
    for (int i = 0; i < Grid.GetMergedCellCount(); ++i)
        merged << Grid.GetMergedRange(i);
    // Points are column and row. Both columns merge rows 5 and 6, but the run in column 2 ends
    // there although row 7 holds the same 1, because column 1 changes from x to y.
    EXPECT_TRUE(merged.contains(QRect(QPoint(1, 5), QPoint(1, 6))));
    EXPECT_TRUE(merged.contains(QRect(QPoint(2, 5), QPoint(2, 6))));
    for (const QRect &range : merged)
        EXPECT_FALSE(range.contains(QPoint(2, 7))) << "B's run ends where A's does";
}

TEST_F(TOrviSheetFormIOTest, a_formula_whose_value_differs_from_the_stored_one_marks_its_record_modified)
{
    Grid.GetCells(2, 3).SetFormula(QStringLiteral("=1+1"));
    Open();
    // The formula must have its value, here 2, before it can be compared with the stored one.
    Manager->Calculate();

    TOrviSheetFormIO::FixedupFormulaValue(*Manager, FormData);

    EXPECT_EQ(Master().GetBizObject(0)->State(), ldsModify);
    EXPECT_TRUE(Master().Changed());
    EXPECT_FALSE(VertSet().Changed());
}

TEST_F(TOrviSheetFormIOTest, a_master_table_without_rows_changes_nothing)
{
    Init();
    TOrviBizObject &master = *Master().GetBizObject(0);
    master.GetCellByField(Master().FindFieldByCaption(QStringLiteral("客户")))->SetAsString(QStringLiteral("中兴"));
    // Taken after the edit, so the test compares with the state the edit left and not with a fresh
    // one.
    const TOrviDataRecState state = master.State();
    // It has a column for the field but no row. The loader must not read this as an empty value
    // and wipe 中兴.
    TOrviDataTable empty;
    empty.AddColumn(QStringLiteral("f2"), lftString);

    TOrviBizObjectSetLoader::ExecuteInit<OrviSheetFormIOLoad::TOrviMainTableLoader>(Master(), empty, true);

    EXPECT_EQ(master.GetCellByField(Master().FindFieldByCaption(QStringLiteral("客户")))->AsString(),
              QStringLiteral("中兴"));
    EXPECT_EQ(master.State(), state);
}

TEST_F(TOrviSheetFormIOTest, the_save_route_notes_a_table_without_caption_and_refuses_it_in_strict_mode)
{
    // Written by hand, because the commits built from the form carry a caption for each table.
    const plat::JsonPtr commit = plat::TJsonNode::Parse(QStringLiteral(
        R"({"dataTableList": [{"tableCaption": "", "fieldList": [], "deletedRecList": ["1"],
                               "insertRecList": [], "updatedRecList": []}]})"));

    // By default the server accepts the commit and records a note; in strict mode the same commit
    // fails with code 3.
    EXPECT_EQ(Post(commit).Status, 200);
    const plat::JsonPtr notes = Server.LastRequest()->Get("notes");
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->Elements().size(), 1u);
    Hook("strictCaptions=1");
    const TSaveAnswer refused = Post(commit);

    EXPECT_EQ(refused.Status, 500);
    EXPECT_EQ(refused.Body->Get("Exception")->GetInteger("code"), 3);
}

TEST_F(TOrviSheetFormIOTest, the_full_table_of_a_set_leaves_out_empty_records_and_hidden_ones_unless_asked)
{
    Open();
    TOrviVertExBizTable &set = VertSet();
    // Hides 9002. Without hidden records the rows 9001 and 9003 remain, so row 1 is 键盘; with them
    // there are three, and the two empty records are missing both times.
    dynamic_cast<TOrviVertExBizObject &>(Record(set, 1)).SetVisible(false);

    const std::unique_ptr<TOrviDataTable> shown =
        OrviSheetFormIOSave::TOrviUserFormObjectDataBuilder::BuildDataTable(set, false);
    const std::unique_ptr<TOrviDataTable> all =
        OrviSheetFormIOSave::TOrviUserFormObjectDataBuilder::BuildDataTable(set, true);

    EXPECT_EQ(shown->GetTableCaption(), QStringLiteral("订单明细"));
    EXPECT_EQ(shown->FindDataColumnIndex(QStringLiteral("orviId")), -1) << "no system key fields";
    ASSERT_EQ(shown->GetDataRowCount(), 2);
    EXPECT_EQ(shown->DataRows(1)->GetAsString(shown->FindDataColumnIndex(QStringLiteral("f1"))),
              QStringLiteral("键盘"));
    EXPECT_EQ(all->GetDataRowCount(), 3);
}

TEST_F(TOrviSheetFormIOTest, a_record_moved_before_the_answer_still_takes_its_own_id)
{
    Open();
    EditDeleteAndType();
    const TSaveAnswer answer = Post(BuildCommit());
    TOrviVertExBizTable &set = VertSet();
    TOrviDetailBizObject *sent = &Record(set, 2);

    // The order becomes sent, 9001, 9003, empty. As with an insertion, client id 2 no longer
    // equals the index, and the id must follow the record itself.
    set.MoveObject(sent, &Record(set, 0));
    Apply(answer);

    EXPECT_EQ(&Record(set, 0), sent);
    EXPECT_FALSE(sent->IsNew());
    EXPECT_EQ(Record(set, 1).GetObjectID(), QStringLiteral("9001"));
    EXPECT_TRUE(Record(set, 3).IsNew());
}
