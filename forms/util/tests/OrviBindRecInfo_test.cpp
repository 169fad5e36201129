#include "OrviBindRecInfo.h"

#include "../../files/tests/FormsTestKit.h"
#include "OrviDataRow.h"
#include "OrviFieldMap.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TOrviDataFieldMap> Field(const QString &AName, TOrviFieldType AType)
{
    auto field = std::make_unique<TOrviDataFieldMap>();
    field->SetName(AName);
    field->BareSetCaption(AName + QStringLiteral("名"));
    field->SetFieldType(AType);
    return field;
}

} // namespace

TEST(TOrviBindRecInfo, a_binding_without_id_is_new_and_stays_new_until_it_gets_one)
{
    TOrviBindRecInfo fresh(QString(), 1);
    TOrviBindRecInfo stored(QStringLiteral("r1"), 2);

    fresh.SetState(ldsModify);
    stored.SetState(ldsModify);

    EXPECT_EQ(fresh.State(), ldsNew);
    EXPECT_EQ(stored.State(), ldsModify);
    fresh.RecID = QStringLiteral("r2");
    fresh.SetState(ldsModify);
    EXPECT_EQ(fresh.State(), ldsModify);
    stored.ChangeToNew();
    EXPECT_EQ(stored.State(), ldsNew);
    EXPECT_TRUE(stored.RecID.isEmpty());
}

TEST(TOrviBindRecInfo, clone_keeps_id_order_state_and_key_values_but_not_the_load_flag)
{
    TOrviBindRecInfo info(QStringLiteral("r1"), 3);
    info.SetKeyValue(QStringLiteral("keyValue"), QStringLiteral("K"));
    info.SetKeyValue(QStringLiteral("big"), std::int64_t(5000000000));
    info.SetState(ldsModify);
    info.SetIsLoad(true);

    const std::unique_ptr<TOrviBindRecInfo> clone = info.Clone();

    EXPECT_EQ(clone->RecID, "r1");
    EXPECT_EQ(clone->RecOrder, 3);
    EXPECT_EQ(clone->State(), ldsModify);
    EXPECT_FALSE(clone->IsLoad());
    EXPECT_EQ(clone->GetKeyStrValue(QStringLiteral("keyvalue")), "K");
    EXPECT_EQ(clone->GetKeyIntValue(QStringLiteral("big")), 5000000000);
    EXPECT_EQ(clone->GetKeyIntValue(QStringLiteral("missing")), 0);
}

TEST(TOrviBindRecInfo, row_values_become_typed_keys_and_the_comparing_form_reports_changes)
{
    TOrviDataRow row;
    row.SetAsString(0, QStringLiteral("A"));
    row.SetAsInt64(1, 5000000000);
    row.SetAsFloat(2, 1.5);
    row.SetAsBoolean(3, true);
    row.SetNull(4);
    TOrviBindRecInfo info(QStringLiteral("r1"), 1);
    bool same = true;

    info.SetKeyValue(*Field("t", lftString), 0, row);
    info.SetKeyValue(*Field("i", lftBigInt), 1, row, same);

    EXPECT_EQ(info.GetKeyStrValue(QStringLiteral("t")), "A");
    EXPECT_FALSE(same);
    EXPECT_EQ(info.GetKeyIntValue(QStringLiteral("i")), 5000000000);
    info.SetKeyValue(*Field("i", lftBigInt), 1, row, same);
    EXPECT_TRUE(same);
    info.SetKeyValue(*Field("f", lftFloat), 2, row, same);
    EXPECT_FALSE(same);
    EXPECT_EQ(info.GetKeyFloatValue(QStringLiteral("f")), 1.5);
    info.SetKeyValue(*Field("b", lftBoolean), 3, row);
    EXPECT_TRUE(info.GetKeyBoolValue(QStringLiteral("b")));
    info.SetKeyValue(*Field("t", lftString), 4, row);
    EXPECT_EQ(info.GetKeyStrValue(QStringLiteral("t")), "A");
    info.SetKeyValue(*Field("t", lftString), 4, row, same);
    EXPECT_FALSE(same);
    EXPECT_TRUE(info.GetKeyStrValue(QStringLiteral("t")).isEmpty());
}

TEST(TOrviBindRecInfo, a_key_from_a_date_field_raises_and_changes_nothing)
{
    TOrviDataRow row;
    row.SetAsString(0, QStringLiteral("2024-01-02"));
    TOrviBindRecInfo info(QStringLiteral("r1"), 1);

    EXPECT_EQ(formstest::RaisedMessage([&] { info.SetKeyValue(*Field("d", lftDate), 0, row); }),
              "数据项[d名]类型有问题:除字符串，布尔，浮点数, 整数类形之外, 其他类型的值绑定, 程序还未处理，请联系开发人员!");
    EXPECT_TRUE(info.GetKeyStrValue(QStringLiteral("d")).isEmpty());
}

TEST(TOrviBindInfoCenter, bindings_are_found_by_order_within_a_millionth_first_in_list_order)
{
    TOrviBindInfoCenter center;
    center.BuildBindRecInfo(QStringLiteral("a"), 1);
    TOrviBindRecInfo *two = center.BuildBindRecInfo(QStringLiteral("b"), 2);
    center.BuildBindRecInfo(QStringLiteral("c"), 2.0000001);

    EXPECT_EQ(center.FindBindInfo(2.0000005), two);
    EXPECT_EQ(center.FindBindInfo(2.000002), nullptr);
    EXPECT_EQ(center.FindBindInfo(0.9999995)->RecID, "a");
}

TEST(TOrviBindInfoCenter, assign_with_order_updates_the_matching_bindings_only)
{
    TOrviBindInfoCenter own;
    own.BuildBindRecInfo(QStringLiteral("a"), 1);
    own.BuildBindRecInfo(QStringLiteral("b"), 2);
    own.BuildBindRecInfo(QStringLiteral("b2"), 2.0000002);
    TOrviBindInfoCenter src;
    src.BuildBindRecInfo(QStringLiteral("x"), 2.0000004)->SetKeyValue(QStringLiteral("k"), QStringLiteral("v"));
    src.BuildBindRecInfo(QStringLiteral("y"), 7);

    own.AssignWithRecOrder(src);

    ASSERT_EQ(own.Count(), 3);
    EXPECT_EQ(own.Items(0)->RecID, "a");
    EXPECT_EQ(own.Items(1)->RecID, "x");
    EXPECT_EQ(own.Items(1)->GetKeyStrValue(QStringLiteral("k")), "v");
    EXPECT_EQ(own.Items(2)->RecID, "b2");
}

TEST(TOrviBindInfoCenter, a_binding_that_took_a_new_order_is_matched_by_it_afterwards)
{
    TOrviBindInfoCenter own;
    own.BuildBindRecInfo(QStringLiteral("a"), 1);
    TOrviBindInfoCenter src;
    src.BuildBindRecInfo(QStringLiteral("x"), 1.0000009);
    src.BuildBindRecInfo(QStringLiteral("y"), 1.0000018);

    own.AssignWithRecOrder(src);

    EXPECT_EQ(own.Items(0)->RecID, "y");
    EXPECT_EQ(own.Items(0)->RecOrder, 1.0000018);
}

TEST(TOrviBindInfoCenter, assign_clones_and_set_state_none_keeps_unsaved_bindings_new)
{
    TOrviBindInfoCenter src;
    src.BuildBindRecInfo(QStringLiteral("a"), 1)->SetState(ldsModify);
    src.BuildBindRecInfo(QString(), 2);
    TOrviBindInfoCenter copy;
    copy.BuildBindRecInfo(QStringLiteral("old"), 9);

    copy.Assign(src);
    copy.SetStateNone();

    ASSERT_EQ(copy.Count(), 2);
    EXPECT_NE(copy.Items(0), src.Items(0));
    EXPECT_EQ(copy.Items(0)->State(), ldsNone);
    EXPECT_EQ(copy.Items(1)->State(), ldsNew);
    EXPECT_EQ(src.Items(0)->State(), ldsModify);
}
