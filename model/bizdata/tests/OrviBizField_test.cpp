#include "OrviBizField.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "OrviFieldMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using modeltest::MessageOf;

// Named after the file: fixtures bear the names of the classes they test.
namespace OrviBizField_test {

// Shadows the list class by the suite's name; the list is ::TOrviBizFieldList.
class TOrviBizFieldList : public ::testing::Test
{
protected:
    TOrviFieldMap *Map(const char *AName, const char *ACaption, int ACol, int ARow)
    {
        auto map = std::make_unique<TOrviDataFieldMap>();
        map->SetName(QString::fromUtf8(AName));
        map->BareSetCaption(QString::fromUtf8(ACaption));
        map->Col = ACol;
        map->Row = ARow;
        return FMaps.emplace_back(std::move(map)).get();
    }

    ::TOrviBizFieldList List;

private:
    std::vector<std::unique_ptr<TOrviFieldMap>> FMaps;
};

TEST_F(TOrviBizFieldList, unplaced_field_maps_become_key_fields_numbered_among_themselves)
{
    List.AddByFieldMap(nullptr, Map("f1", "商品", 1, 5), 0);
    List.AddByFieldMap(nullptr, Map("f2", "数量", 3, -1), 1);
    List.AddByFieldMap(nullptr, Map("f3", "单价", -1, 5), 2);
    List.AddSysKeyField(QStringLiteral("recOrder"), lftDouble);

    const struct
    {
        bool IsCtrl;
        int Relative;
        bool IsSys;
    } expected[] = {{true, 0, false}, {false, 0, false}, {false, 1, false}, {false, 2, true}};
    ASSERT_EQ(List.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(List.Items(i)->FieldIndex(), i);
        EXPECT_EQ(List.Items(i)->IsCtrlField(), expected[i].IsCtrl);
        EXPECT_EQ(List.Items(i)->RelativeIndex(), expected[i].Relative);
        EXPECT_EQ(List.IsInSysKeyField(i), expected[i].IsSys);
        EXPECT_EQ(List.IsKeyField(i), !expected[i].IsCtrl);
    }
    EXPECT_EQ(List.Items(3)->FieldCaption(), "recOrder");
}

TEST_F(TOrviBizFieldList, names_match_exactly_and_captions_ignoring_case)
{
    List.AddByFieldMap(nullptr, Map("f1", "Price", 1, 5), 0);
    List.AddByFieldMap(nullptr, Map("F2", "price", 2, 5), 1);

    EXPECT_EQ(List.Find(QStringLiteral("f1")), List.Items(0));
    EXPECT_EQ(List.Find(QStringLiteral("F1")), nullptr);
    EXPECT_EQ(List.FindByCaption(QStringLiteral("PRICE")), List.Items(0));
    EXPECT_EQ(List.IndexOfByFieldCaptionByHash(QStringLiteral("PRICE")), 0);
    EXPECT_EQ(List.IndexOfByFieldCaption(QStringLiteral("price")), 1);
    EXPECT_EQ(List.IndexOfByFieldCaption(QStringLiteral("PRICE")), -1);
    EXPECT_EQ(MessageOf([&] { List.Get(QStringLiteral("f9")); }), "业务数据项[内部名称f9]未找到");
}

TEST_F(TOrviBizFieldList, caption_index_follows_fields_added_after_first_use)
{
    List.AddByFieldMap(nullptr, Map("f1", "商品", 1, 5), 0);
    EXPECT_EQ(List.IndexOfByFieldCaptionByHash(QStringLiteral("数量")), -1);

    List.AddKeyField(QStringLiteral("f2"), QStringLiteral("数量"), lftInteger);
    List.Clear();
    List.AddKeyField(QStringLiteral("g1"), QStringLiteral("金额"), lftFloat);

    EXPECT_EQ(List.IndexOfByFieldCaptionByHash(QStringLiteral("金额")), 0);
    EXPECT_EQ(List.IndexOfByFieldCaptionByHash(QStringLiteral("商品")), -1);
}

TEST_F(TOrviBizFieldList, walks_skip_system_fields_unless_asked_and_stop_on_request)
{
    List.AddByFieldMap(nullptr, Map("f1", "商品", 1, 5), 0);
    List.AddSysKeyField(QStringLiteral("orviId"), lftString);
    List.AddByFieldMap(nullptr, Map("f2", "数量", 2, 5), 1);
    QStringList seen;

    List.ForAll([&](TOrviBizField *AField) { seen << AField->FieldName(); });
    List.ForAll(nullptr, true, [&](void *, TOrviBizField *AField, bool &AIsStop) {
        seen << AField->FieldName();
        AIsStop = AField->IsSysKeyField();
    });

    EXPECT_EQ(seen.join(u','), "f1,f2,f1,orviId");
}

TEST_F(TOrviBizFieldList, field_without_binding_refuses_its_data_spec_kind)
{
    TOrviBizField *field = List.AddKeyField(QStringLiteral("f1"), QStringLiteral("数量"), lftInteger);

    EXPECT_FALSE(field->HasDataSpec());
    EXPECT_FALSE(field->CanEdit());
    EXPECT_EQ(field->FriendlyName(), "数量");
    EXPECT_EQ(MessageOf([&] { field->GetDataSpecType(); }), "当前数据项没有设置填写规范");
}

} // namespace OrviBizField_test
