/*
 * Runs the object set through a sales order form whose detail set starts with three records. The
 * first fixture loads the form and then hooks a notice recorder and a change counter to the detail
 * set, so each test compares the joined notice texts with the set's flag, state and record count.
 * The finder tests go through a script context that the fixture binds to the form. A second
 * fixture covers the thread list, which follows records taken from the same detail set.
 */
#include "OrviBizObjectSet.h"

#include "BizObjectFixture.h"
#include "OrviBizObjectFillDefine.h"
#include "OrviBizObjectThreadList.h"

#include <gtest/gtest.h>

using bizobjecttest::RaisedText;
using bizobjecttest::TNoticeRecorder;

// Named after the file: fixtures bear the names of the classes they test.
namespace OrviBizObjectSet_test {

// A set kind that provides nothing of its own.
class TPlainSet : public ::TOrviBizObjectSet
{
public:
    // With no records and a count of zero, the errors this kind raises in the tests come from the
    // base set.
    TOrviBizObject *GetBizObject(int) const override { return nullptr; }
    int GetObjectCount() const override { return 0; }
};

// The fixture takes the tested class's name, so inside this namespace the real class has to be
// written with a leading ::.
class TOrviBizObjectSet : public bizobjecttest::TSalesOrderForm
{
protected:
    void SetUp() override
    {
        TSalesOrderForm::SetUp();
        // Loading comes before the recorder and OnChange are hooked up, so nothing told during the
        // load shows up in Recorder or ChangeCalls.
        LoadForm();
        // Longer paths are reached through the form's record.
        Manager.BuildScriptEngine(Context.GetScriptEngine(), nullptr, false);
        Detail().RegiesterObserver(&Recorder);
        Detail().OnChange = [this](::TOrviBizObjectSet *) { ++ChangeCalls; };
    }
    void TearDown() override
    {
        // Unhooked before the base fixture's turn, while Detail() can still be reached.
        Detail().FreeRegiesterObserver(&Recorder);
        TSalesOrderForm::TearDown();
    }

    TNoticeRecorder Recorder;
    int ChangeCalls = 0;
};

TEST_F(TOrviBizObjectSet, nested_update_brackets_each_tell_their_end_and_hold_back_insertions)
{
    Detail().BeginUpdate();
    Detail().BeginUpdate();
    // Inside the bracket the record is really added, giving 3 + 1 = 4, but neither an "inserted"
    // notice nor the changed flag follows, not even after the outer end.
    Detail().AddBizObject();
    Detail().EndUpdate();
    Detail().EndUpdate();

    // The inner end is told as well as the outer one, hence two notices for two brackets.
    EXPECT_EQ(Recorder.Notices.join(u','), "endUpdate,endUpdate");
    EXPECT_FALSE(Detail().Changed());
    EXPECT_EQ(Detail().GetObjectCount(), 4);
}

TEST_F(TOrviBizObjectSet, insertion_outside_a_bracket_is_told_and_changes_the_set)
{
    // The same call as in the bracketed test, now with no bracket open: the notice, the flag and
    // OnChange each follow at once.
    Detail().AddBizObject();

    EXPECT_EQ(Recorder.Notices.join(u','), "inserted");
    EXPECT_TRUE(Detail().Changed());
    EXPECT_EQ(ChangeCalls, 1);
}

TEST_F(TOrviBizObjectSet, load_bracket_ignores_changes_but_takes_a_clear)
{
    // The flag is raised before the bracket so that a clear inside it can be seen. The counter is
    // reset afterwards, which leaves only calls made during the load to be counted.
    Detail().SetChanged(true);
    ChangeCalls = 0;
    Detail().BeginLoad();
    Detail().BeginLoad();

    // The flag is already true here, so this check alone proves little. The proof is the next
    // pair: false is taken, the following true is ignored, and the flag is still false after the
    // last EndLoad.
    Detail().SetChanged(true);
    EXPECT_TRUE(Detail().Changed());
    Detail().SetChanged(false);
    Detail().SetChanged(true);
    // A value change reported while loading leaves no "value" notice and does not mark the set.
    Detail().NotifyValueChanged(Detail().GetBizObject(0), Detail().GetBizField(0));
    Detail().EndLoad();

    // Load brackets nest: the first end leaves the set loading, and the second one opens it.
    EXPECT_EQ(Detail().State(), bssLoading);
    Detail().EndLoad();
    EXPECT_EQ(Detail().State(), bssOpen);
    EXPECT_FALSE(Detail().Changed());
    EXPECT_EQ(ChangeCalls, 0);
    // Each EndLoad is told as "endUpdate", the same notice an update bracket gives.
    EXPECT_EQ(Recorder.Notices.join(u','), "endUpdate,endUpdate");
}

TEST_F(TOrviBizObjectSet, failing_listener_of_a_removal_is_swallowed)
{
    TNoticeRecorder second;
    // The first listener fails on "removed". The second listener and the event must still be
    // reached, and the record must still go: 3 - 1 = 2.
    Recorder.RaiseOnRemoved = true;
    Detail().RegiesterObserver(&second);
    bool eventCalled = false;
    Detail().OnRemovedObject = [&](::TOrviBizObjectSet *, TOrviBizObject *) { eventCalled = true; };

    Detail().DelObject(0);

    EXPECT_EQ(Recorder.Notices.join(u','), "removing,removed");
    EXPECT_EQ(second.Notices.join(u','), "removing,removed");
    EXPECT_TRUE(eventCalled);
    EXPECT_EQ(Detail().GetObjectCount(), 2);
    // This recorder is a local of the test, so it has to leave the set before it goes out of
    // scope; TearDown only unhooks the fixture's own.
    Detail().FreeRegiesterObserver(&second);
}

TEST_F(TOrviBizObjectSet, value_change_is_told_and_marks_the_set)
{
    // One assignment has three effects: the observers hear it, the set is marked, and the loaded
    // record moves to ldsModify.
    Detail().GetBizObject(0)->SetValue(QStringLiteral("数量"), TextValue(QStringLiteral("7")));

    EXPECT_EQ(Recorder.Notices.join(u','), "value");
    EXPECT_TRUE(Detail().Changed());
    EXPECT_EQ(Detail().GetBizObject(0)->State(), ldsModify);
}

TEST_F(TOrviBizObjectSet, paths_name_the_master_and_the_detail_tables)
{
    EXPECT_EQ(Master().GetPath(), "本表单");
    EXPECT_EQ(Detail().GetPath(), "本表单.订单明细");
    // A record answers the path of its set without a row number, even the third one.
    EXPECT_EQ(Master().GetBizObject(0)->GetPath(), "本表单");
    EXPECT_EQ(Detail().GetBizObject(2)->GetPath(), "本表单.订单明细");
}

TEST_F(TOrviBizObjectSet, base_set_refuses_operations_its_kinds_must_provide)
{
    TPlainSet plain;

    EXPECT_EQ(RaisedText([&] { plain.DelObjectByCondition(Context, QString()); }),
              "BizObjectSet的方法Clear不应该被调用，请联系开发人员检查!");
    EXPECT_EQ(RaisedText([&] { plain.DelObject(0); }), "BizObjectSet的方法DelObject未实现，请联系开发人员检查!");
    // This message starts with the class name of the object at run time, so a derived kind is
    // named rather than the base.
    EXPECT_EQ(RaisedText([&] { plain.SaveToCSV(QStringLiteral("a.csv")); }),
              "TPlainSet的方法SaveToCSV未实现，请联系开发人员检查!");
    EXPECT_EQ(RaisedText([&] { Detail().GetBizFieldByName(QStringLiteral("x")); }), "数据项[x]未找到!");
}

TEST_F(TOrviBizObjectSet, finder_lists_matches_in_order_and_stops_at_the_first_when_asked)
{
    // The last argument asks the finder to stop at the first match. Records 0 and 1 have a
    // quantity above 1, so this define finds both and the next one finds record 0 alone.
    TOrviMathchDefine all(QStringLiteral("本表单.订单明细.数量>1"), false);
    TOrviMathchDefine first(QStringLiteral("本表单.订单明细.数量>1"), true);
    std::vector<TOrviBizObject *> found;

    ASSERT_TRUE(Detail().FindBizObject(Context, all, found));
    EXPECT_EQ(found, (std::vector<TOrviBizObject *>{Detail().GetBizObject(0), Detail().GetBizObject(1)}));
    // The list still holds the two earlier matches here; ending with one shows that the finder
    // replaces the content instead of adding to it.
    ASSERT_TRUE(Detail().FindBizObject(Context, first, found));
    EXPECT_EQ(found, std::vector<TOrviBizObject *>{Detail().GetBizObject(0)});
}

TEST_F(TOrviBizObjectSet, finder_gives_the_context_its_own_binding_back)
{
    TOrviMathchDefine byCustomer(QStringLiteral("本表单.客户=\"华为\""), false);
    TOrviMathchDefine none(QStringLiteral("本表单.订单明细.数量>100"), false);
    // Starts with a record in it, so that the empty check after the failed search proves the list
    // was cleared.
    std::vector<TOrviBizObject *> found{Master().GetBizObject(0)};

    EXPECT_FALSE(Detail().FindBizObject(Context, none, found));
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(Master().FindBizObject(Context, byCustomer, found));
    // The master path still resolves after both searches, while a detail path still raises: the
    // finder leaves no detail record bound in the context.
    EXPECT_EQ(Context.CalcString(QStringLiteral("本表单.联系人")), "张三");
    EXPECT_EQ(RaisedText([&] { Context.CalcString(QStringLiteral("本表单.订单明细.商品")); }).isEmpty(), false);
}

TEST_F(TOrviBizObjectSet, deleting_by_condition_removes_the_matches)
{
    Detail().DelObjectByCondition(Context, QStringLiteral("本表单.订单明细.单价<100"));

    ASSERT_EQ(Detail().GetObjectCount(), 1);
    EXPECT_EQ(Detail().GetBizObject(0)->GetObjectID(), "9001");
    // Two of the three records are cheaper than 100. Each tells "removed" without the "removing"
    // that DelObject gives first, and a single "endUpdate" closes the whole run.
    EXPECT_EQ(Recorder.Notices.join(u','), "removed,removed,endUpdate");
}

TEST_F(TOrviBizObjectSet, auto_append_waits_for_a_value_in_the_last_record)
{
    // The loaded last record has values, so one is appended. The new one is still empty, so the
    // second call answers null until 商品 is set, and the next append makes 3 + 1 + 1 = 5.
    ASSERT_NE(Detail().AutoAppendObject(), nullptr);
    EXPECT_EQ(Detail().AutoAppendObject(), nullptr);
    EXPECT_EQ(Master().AutoAppendObject(), nullptr);

    Detail().Last()->SetValue(QStringLiteral("商品"), TextValue(QStringLiteral("耳机")));

    TOrviBizObject *appended = Detail().AutoAppendObject();
    ASSERT_NE(appended, nullptr);
    EXPECT_EQ(Detail().GetObjectCount(), 5);
    EXPECT_EQ(appended, Detail().Last());
}

class TOrviBizObjectThreadList : public bizobjecttest::TSalesOrderForm
{
protected:
    void SetUp() override
    {
        TSalesOrderForm::SetUp();
        LoadForm();
    }
};

TEST_F(TOrviBizObjectThreadList, adds_each_record_once_and_drops_freed_ones)
{
    ::TOrviBizObjectThreadList list;
    int addCalls = 0;
    list.OnAddEvent = [&](::TOrviBizObjectSet *ASet, TOrviBizObject *) {
        // The event must hand over the set the record belongs to, not just the record.
        EXPECT_EQ(ASet, &Detail());
        ++addCalls;
    };

    list.Add(Detail().GetBizObject(0));
    // Adding a record again neither lists it twice nor raises the event, so three calls count as
    // two.
    list.Add(Detail().GetBizObject(0));
    list.Add(Detail().GetBizObject(1));
    // Freeing a listed record takes it out of the list. The former record 1 moves up to index 0 in
    // both the set and the list.
    Detail().DelObject(0);

    EXPECT_EQ(addCalls, 2);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0), Detail().GetBizObject(0));
}

TEST_F(TOrviBizObjectThreadList, list_freed_first_leaves_its_records_unwatched)
{
    {
        ::TOrviBizObjectThreadList list;
        list.Add(Detail().GetBizObject(0));
        list.Add(Detail().GetBizObject(1));
    }
    // The list is gone by now. If a record still told it about being freed, this deletion would
    // reach a destroyed object.
    Detail().DelObject(0);

    EXPECT_EQ(Detail().GetObjectCount(), 2);
}

} // namespace OrviBizObjectSet_test
