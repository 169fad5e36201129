#include "CodeBlockTestBed.h"
#include "OrviBizCell.h"
#include "OrviFormListProcedures.h"
#include "OrviFormObjectSet.h"
#include "OrviProcedureRegister.h"
#include "OrviTableMap.h"

namespace OrviFormListProceduresTest {

// The sales orders as a list of two records, on the second; its lock field
// is the state field 状态.
class TFormListProcedures : public logictest::TLogicFixture
{
protected:
    TFormListProcedures()
    {
        FOrders.Init(dynamic_cast<TOrviTableMap *>(Template.FindBizClassByName(QStringLiteral("tableDefine0"))));
        FOrders.AddBizObject(2);
        FList.CurRecord = FOrders.GetBizObject(1);
        FList.LockFieldName = QStringLiteral("f6");
    }

    bool Run(IOrviBizView &AView, const QString &ASteps) { return blocktest::RunAnySteps(AView, &Template, ASteps); }
    TOrviBizCell &Lock(int ARecord)
    {
        TOrviBizObject &record = *FOrders.GetBizObject(ARecord);
        return *record.GetCellByField(record.FindField(QStringLiteral("f6")));
    }

    TOrviFormObjectSet FOrders;
    logictest::TLogicTableFuncView FList{QStringLiteral("销售订单")};
    blocktest::TShownForms FForms;
};

TEST_F(TFormListProcedures, list_kinds_raise_in_a_view_without_list_rows)
{
    EXPECT_EQ(logictest::RaisedLines(
                  [&] { Run(View, QStringLiteral(R"({"name":"lockFormlistForm","caption":"锁定"})")); }),
              QStringLiteral("执行[锁定]操作时出错\n当前总表不支持锁定行"));
    EXPECT_EQ(logictest::RaisedLines([&] {
                  Run(View, QStringLiteral(R"({"name":"toggleFormListMultiCheck","caption":"选择列"})"));
              }),
              QStringLiteral("执行[选择列]操作时出错\n当前总表不支持设置选择列"));
}

TEST_F(TFormListProcedures, locking_toggles_the_lock_field_of_the_current_record)
{
    Lock(1).SetAsBoolean(false);

    EXPECT_TRUE(Run(FList, QStringLiteral(R"({"name":"lockFormlistForm"})")));
    EXPECT_TRUE(Lock(1).AsBoolean());
    EXPECT_TRUE(Run(FList, QStringLiteral(R"({"name":"lockFormlistForm"})")));
    EXPECT_FALSE(Lock(1).AsBoolean());
    EXPECT_FALSE(Lock(0).AsBoolean());
}

TEST_F(TFormListProcedures, locking_without_current_record_or_lock_field_changes_nothing)
{
    Lock(1).SetAsBoolean(true);
    FList.LockFieldName = QStringLiteral("none");
    EXPECT_TRUE(Run(FList, QStringLiteral(R"({"name":"lockFormlistForm"})")));
    FList.LockFieldName = QStringLiteral("f6");
    FList.CurRecord = nullptr;
    EXPECT_TRUE(Run(FList, QStringLiteral(R"({"name":"lockFormlistForm"})")));

    EXPECT_TRUE(Lock(1).AsBoolean());
}

TEST_F(TFormListProcedures, the_multi_check_column_custom_filter_and_quick_editor_are_the_lists)
{
    EXPECT_TRUE(Run(FList, QStringLiteral(R"({"name":"toggleFormListMultiCheck"},{"name":"showCustomFilter"},)"
                                          R"({"name":"quickEdit"})")));

    EXPECT_EQ(FList.Records, QStringList({"ToggleMultiCheck", "ShowCustomFilter", "QuickEdit"}));
    EXPECT_TRUE(FForms.Shown.isEmpty());
}

TEST_F(TFormListProcedures, a_custom_filter_the_view_lacks_is_told_and_stops_the_block)
{
    EXPECT_FALSE(Run(View, QStringLiteral(R"({"name":"showCustomFilter"},{"name":"toggleFormListMultiCheck"})")));

    ASSERT_EQ(FForms.Shown.size(), 1);
    EXPECT_TRUE(FForms.Shown[0].startsWith(QString::number(mtInformation) +
                                           QStringLiteral("|提示|当前视图未支持IOrviCustomFilter, 请联系开发人员检查！")))
        << FForms.Shown[0].toStdString();
}

TEST_F(TFormListProcedures, list_kinds_are_registered_for_their_pages)
{
    const struct
    {
        const char *Name;
        TOrviScopes Scopes;
    } cases[] = {
        {"lockFormlistForm", ScopesOf({lsFormList})},
        {"toggleFormListMultiCheck", ScopesOf({lsFormList})},
        {"showCustomFilter", ScopesOf({lsFormList, lsStatList})},
        {"quickEdit", ScopesOf({lsFormList})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto procedure = TOrviProcedureRegister::Instance().CreateProcedure(QString::fromUtf8(c.Name));
        ASSERT_NE(procedure, nullptr);
        EXPECT_EQ(procedure->Scopes(), c.Scopes);
        EXPECT_EQ(procedure->SaveToJson()->GetString(QStringLiteral("name")), QString::fromUtf8(c.Name));
    }
}

} // namespace OrviFormListProceduresTest
