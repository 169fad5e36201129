#include "OrviMsgDBService.h"

#include "../../tests/JsonValues.h"
#include "../../tests/NotifyLines.h"
#include "OrviMsgDBTasks.h"
#include "OrviNotify.h"
#include "spException.h"
#include "spJsonObject.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <filesystem>

#include <time.h>

namespace {

// ACount messages titled m<first>... as a messages answer gives them.
TspRef<IDataArray> Msgs(int ACount, int AFirst = 1)
{
    const TspRef<IDataArray> msgs = TspJsonSupport::CreateArray();
    for (int i = AFirst; i < AFirst + ACount; ++i) {
        const TspRef<IDataObject> msg = TspJsonSupport::CreateObject();
        msg->SetS("title", QString("m%1").arg(i));
        msg->SetS("content", QString("c%1").arg(i));
        msg->SetS("type", "notice");
        msg->SetS("createdAt", "2024-01-02 03:04:05.006");
        msgs->Add(msg);
    }
    return msgs;
}

class TOrviMsgDBServiceTest : public ::testing::Test
{
protected:
    void TearDown() override { Store.reset(); }

    QString Scalar(const QString &ASQL, const TDBParams &AParams = {})
    {
        const TspRef<IDataArray> rows = Store->QueryFromSQL(ASQL, AParams);
        return rows && rows->Length() ? rows->GetO(0)->GetS("v") : QString("none");
    }

    QString Folder = quilltest::MakeTempDir(QString("store%1").arg(++Serial));
    TspRef<TOrviMsgDBService> Store = TOrviMsgDBService::Create(Folder, TDBKeys{{"k"}});
    TspRef<TNotifyLines> Notify = spNew<TNotifyLines>();
    static inline int Serial = 0;

private:
    const quilltest::TTimeZone FZone{"Asia/Shanghai"};
};

} // namespace

TEST_F(TOrviMsgDBServiceTest, a_fresh_store_holds_its_tables_in_a_file_only_the_user_reads)
{
    const TspRef<IDataArray> tables =
        Store->QueryFromSQL("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' "
                            "ORDER BY name");

    EXPECT_EQ(TDBSQLiteService::GetField(tables.get(), "name")->AsJSON(), R"(["bookmark","conversation","msgRec"])");
    namespace fs = std::filesystem;
    const auto modeOf = [](const QString &APath) {
        return fs::status(APath.toStdString()).permissions() & fs::perms::all;
    };
    EXPECT_EQ(modeOf(Folder + "push.data"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(modeOf(Folder), fs::perms::owner_all);
}

TEST_F(TOrviMsgDBServiceTest, a_store_that_will_not_open_raises_with_the_file_in_the_purpose)
{
    Store.reset();

    try {
        TOrviMsgDBService::Create(Folder, TDBKeys{{"other"}});
        FAIL() << "opened with a wrong key";
    } catch (const spException &E) {
        EXPECT_EQ(E.ErrorObject()->GetLastPurpose(), "Initialize DB [" + Folder + "push.data].");
    }
}

TEST_F(TOrviMsgDBServiceTest, a_conversation_list_is_stored_last_first_with_its_bookmarks)
{
    Store->UpdateSessionInfos(
        "L1", Ary(R"([{"sessionID":"s1","caption":"A'B","updatedAt":0,"bookmark":"b1","type":"t"},)"
                  R"({"sessionID":"s2","caption":"B","updatedAt":1700000000000,"bookmark":"b2","type":"t"}])")
                  .get());
    Store->UpdateSessionInfos("", Ary(R"([{"sessionID":"s1","caption":"C","updatedAt":0,"type":"u"}])").get());

    const TspRef<IDataObject> s1 = Store->GetSessionInfo("2");
    EXPECT_EQ(Store->GetSessionInfo("1")->GetS("session_id"), "s2");
    EXPECT_EQ(s1->GetS("session_id"), "s1");
    EXPECT_EQ(s1->GetS("session_caption"), "C ");
    EXPECT_EQ(s1->GetS("type"), "u");
    EXPECT_EQ(s1->GetS("updated_at"), "1970-01-01 08:00:00.000");
    EXPECT_EQ(Store->GetSessionInfo("1")->GetS("updated_at"), "2023-11-15 06:13:20.000");
    EXPECT_EQ(Store->GetListBookmark(), "L1");
    EXPECT_EQ(Store->GetBookmark("s1"), "b1");
    EXPECT_EQ(Store->GetBookmarks()->Length(), 2);
    EXPECT_FALSE(Store->GetSessionInfo("3"));
}

TEST_F(TOrviMsgDBServiceTest, a_caption_with_an_apostrophe_is_kept)
{
    Store->UpdateSessionInfos("L", Ary(R"([{"sessionID":"s1","caption":"A'B"}])").get());

    EXPECT_EQ(Store->GetSessionInfo("1")->GetS("session_caption"), "A'B ");
}

TEST_F(TOrviMsgDBServiceTest, messages_of_an_unknown_conversation_are_kept_under_0_and_bookmarks_follow)
{
    const TspRef<IDataObject> unknown = Store->UpdateMsgs("sx", "", "b9", Msgs(2).get());
    const TspRef<IDataObject> none = Store->UpdateMsgs("sy", "", "b1", Ary("[]").get());
    Store->UpdateMsgs("sz", "", "b5", nullptr);
    Store->UpdateMsgs("sz", "b5", "", nullptr);
    Store->UpdateMsgs("sz", "other", "", nullptr);

    EXPECT_EQ(unknown->AsJSON(), TspJsonObject::ParseJsonStr(R"({"ID":"0","session_caption":"未知"})")->AsJSON());
    EXPECT_FALSE(none);
    EXPECT_EQ(Scalar("SELECT count(*) AS v FROM msgRec WHERE conversation_id = '0' AND state = 1"), "2");
    EXPECT_EQ(Scalar("SELECT desc AS v FROM msgRec WHERE ID = 1"), Msgs(1)->GetO(0)->AsJSON());
    EXPECT_EQ(Scalar("SELECT created_at AS v FROM msgRec WHERE ID = 1"), "2024-01-02 03:04:05.006");
    EXPECT_EQ(Scalar("SELECT state AS v FROM bookmark WHERE ID = ?", {"sx"}), "1");
    EXPECT_EQ(Scalar("SELECT state AS v FROM bookmark WHERE ID = ?", {"sy"}), "1");
    EXPECT_EQ(Store->GetBookmark("sy"), "b1");
    EXPECT_EQ(Scalar("SELECT state AS v FROM bookmark WHERE ID = ?", {"sz"}), "0");
    EXPECT_FALSE(Store->UpdateMsgs("", "", "b", Msgs(1).get()));
}

TEST_F(TOrviMsgDBServiceTest, unread_messages_are_handed_once_newest_first_and_paging_goes_back)
{
    Store->UpdateSessionInfos("L", Ary(R"([{"sessionID":"s1","caption":"A","bookmark":"b"}])").get());
    Store->UpdateMsgs("s1", "b", "b2", Msgs(130).get());

    const TspRef<IDataArray> unread = Store->GetSessionMsgs("1");
    const TspRef<IDataArray> again = Store->GetSessionMsgs("1");
    const TspRef<IDataArray> newest = Store->GetSessionMsgs("1", 10);
    const TspRef<IDataArray> page = Store->GetSessionMsgs("1", 120, 10);

    ASSERT_TRUE(unread);
    EXPECT_EQ(unread->Length(), 130);
    EXPECT_EQ(unread->GetO(0)->GetI("ID"), 130);
    EXPECT_EQ(unread->GetO(0)->GetS("title"), "m130");
    EXPECT_FALSE(again);
    EXPECT_EQ(TNotifyLines::Ids(newest.get()), "130,129,128,127,126,125,124,123,122,121");
    EXPECT_EQ(newest->GetO(0)->GetI("state"), 0);
    EXPECT_EQ(TNotifyLines::Ids(page.get()), "119,118,117,116,115,114,113,112,111,110");
    EXPECT_FALSE(Store->GetSessionMsgs("1", 1, 10));
}

TEST_F(TOrviMsgDBServiceTest, login_load_hands_unread_as_added_and_the_rest_as_previous_from_the_last_row)
{
    Store->UpdateSessionInfos(
        "L", Ary(R"([{"sessionID":"s3","caption":"C"},{"sessionID":"s2","caption":"B"},{"sessionID":"s1","caption":"A"}])")
                 .get());
    Store->UpdateMsgs("s1", "", "", Msgs(12).get());
    Store->GetSessionMsgs("1");
    Store->UpdateMsgs("s2", "", "", Msgs(2).get());

    Store->GetMsgs(nullptr, Notify.get(), 10);
    spNew<TOrviTaskGetAllMsgs>(Notify.get(), Store.get(), 10)->Execute(nullptr);

    EXPECT_EQ(Notify->Lines(), (QStringList{"add 2 14,13", "prev 1 12,11,10,9,8,7,6,5,4,3 0", "clear",
                                            "prev 2 14,13 0", "prev 1 12,11,10,9,8,7,6,5,4,3 0"}));
}

TEST_F(TOrviMsgDBServiceTest, store_tasks_page_back_or_report_nothing_older)
{
    Store->UpdateSessionInfos("L", Ary(R"([{"sessionID":"s1","caption":"A"}])").get());
    Store->UpdateMsgs("s1", "", "", Msgs(3).get());
    const TspRef<IDataObject> row = Store->GetSessionInfo("1");

    spNew<TOrviTaskSessionMsgs>(Notify.get(), Store.get(), row.get())->Execute(nullptr);
    spNew<TOrviTaskSessionMsgs>(Notify.get(), Store.get(), row.get())->Execute(nullptr);
    spNew<TOrviTaskGetHistoryMsgs>(Notify.get(), Store.get(), "1", 3, 10)->Execute(nullptr);
    spNew<TOrviTaskGetHistoryMsgs>(Notify.get(), Store.get(), "1", 1, 10)->Execute(nullptr);
    spNew<TOrviTaskGetHistoryMsgs>(Notify.get(), Store.get(), "9", 3, 10)->Execute(nullptr);

    EXPECT_EQ(Notify->Lines(), (QStringList{"add 1 3,2,1", "prev 1 2,1 3", "empty 1", "empty 9"}));
}

TEST_F(TOrviMsgDBServiceTest, a_page_with_a_failing_insert_stores_nothing_and_keeps_the_old_bookmark)
{
    Store->UpdateMsgs("s1", "", "b1", Msgs(1).get());
    Store->ExecSQL("CREATE TEMP TRIGGER fail_fifth BEFORE INSERT ON msgRec WHEN NEW.title = 'm5' "
                   "BEGIN SELECT RAISE(ABORT, 'injected'); END");

    EXPECT_THROW(Store->UpdateMsgs("s1", "b1", "b2", Msgs(10, 2).get()), spException);

    EXPECT_EQ(Scalar("SELECT count(*) AS v FROM msgRec"), "1");
    EXPECT_EQ(Store->GetBookmark("s1"), "b1");
    EXPECT_TRUE(Store->GetSessionMsgs("0"));
}

TEST_F(TOrviMsgDBServiceTest, a_failing_store_task_reports_to_the_notify)
{
    Store->ExecSQL("DROP TABLE msgRec");

    const TspRef<IThreadTask> task = spNew<TOrviTaskGetHistoryMsgs>(Notify.get(), Store.get(), "1", 3, 10);
    Store->UpdateSessionInfos("L", Ary(R"([{"sessionID":"s1","caption":"A"}])").get());
    RunThreadTask(task.get(), nullptr);

    ASSERT_EQ(Notify->Lines().size(), 1);
    EXPECT_TRUE(Notify->Lines().front().startsWith("error 1 no such table: msgRec")) << Notify->Lines().front().toStdString();
}
