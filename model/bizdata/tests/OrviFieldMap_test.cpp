#include "OrviFieldMap.h"

#include "OrviException.h"
#include "OrviModelTest.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviReporter.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;

namespace {

// A field map of another kind than the data field map.
class TOtherFieldMap : public TOrviFieldMap
{
protected:
    std::unique_ptr<TOrviFieldMap> NewInstance() const override { return std::make_unique<TOtherFieldMap>(); }
};

std::unique_ptr<TOrviQueryFuncDataSrc> BoundSource(TOrviDataSpecType AType)
{
    std::unique_ptr<TOrviQueryFuncDataSrc> source = TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(AType, true);
    source->DataSpecName = QStringLiteral("kh");
    return source;
}

} // namespace

TEST(TOrviFieldMap, a_new_field_map_is_written_with_its_defaults)
{
    TOrviDataFieldMap field;
    field.SetName(QStringLiteral("f"));

    EXPECT_EQ(field.SaveToJson(false, false, false)->AsJson(),
              QStringLiteral(R"({"caption":"","name":"f","friendlyName":"","type":0,"fieldKind":"dataField",)"
                             R"("defValue":"","col":-1,"row":-1,"mustFill":false,"isPrimaryKey":false,"visible":true,)"
                             R"("width":50,"editable":true,"readOnly":false,"isTemp":false,"formatString":"",)"
                             R"("gridName":"","isMergeSameValue":false,"dataSpec":null})"));
}

TEST(TOrviFieldMap, reading_takes_older_keys_and_the_extended_cell_kind)
{
    TOrviRecordingReporter reporter;
    TOrviReporterScope scope(reporter);
    TOrviDataFieldMap field;
    field.SetName(QStringLiteral("old"));

    field.ReadFromJson(Json(R"({"caption":" 金额 ","name":{},"type":2,"isFilled":true,"col":3,"innerId":7,)"
                            R"("exCellType":3,"exCellTypeProp":{"errorLevel":"high"},)"
                            R"("controlConfig":{"nextByReturn":"immovable"}})"),
                       true, false);

    EXPECT_EQ(field.Caption(), QStringLiteral("金额"));
    EXPECT_EQ(field.Name(), QStringLiteral("old"));
    EXPECT_EQ(reporter.Messages().size(), 1u);
    EXPECT_TRUE(field.MustFill);
    EXPECT_EQ(field.Col, 3);
    EXPECT_EQ(field.Row, -1);
    EXPECT_EQ(field.ExCellType(), ctQRCode);
    EXPECT_EQ(field.ControlConfig().NextByReturn, cmdImmovable);
    const plat::JsonPtr written = field.SaveToJson(true, true, false);
    EXPECT_EQ(written->GetInteger(QStringLiteral("innerId")), 7);
    EXPECT_EQ(written->GetInteger(QStringLiteral("exCellType")), 3);
    EXPECT_EQ(written->Get(QStringLiteral("controlConfig"))->AsJson(), QStringLiteral(R"({"nextByReturn":"immovable"})"));
}

TEST(TOrviFieldMap, extended_cell_kinds_change_only_when_they_differ)
{
    TOrviDataFieldMap field;
    field.SetExCellType(ctBarCode);
    TOrviExCellTypeInfo *settings = field.ExCellTypeInfo();

    field.SetExCellType(ctBarCode);
    EXPECT_EQ(field.ExCellTypeInfo(), settings);
    field.SetExCellType(TOrviCellTypeEx(5));
    EXPECT_EQ(field.ExCellTypeInfo(), settings);
    field.SetExCellType(ctNone);
    EXPECT_EQ(field.ExCellTypeInfo(), nullptr);
}

TEST(TOrviFieldMap, simple_clones_copy_all_but_the_binding)
{
    TOrviDataFieldMap field;
    field.SetName(QStringLiteral("a"));
    field.Width = 80;
    field.SetExCellType(ctAttachment);
    field.InitSpecMap().SetDataSrc(BoundSource(lrtDropList));
    TOtherFieldMap other;

    const std::unique_ptr<TOrviFieldMap> clone = field.SimpleClone();

    EXPECT_NE(dynamic_cast<TOrviDataFieldMap *>(clone.get()), nullptr);
    EXPECT_EQ(clone->Width, 80);
    EXPECT_EQ(clone->ExCellType(), ctAttachment);
    EXPECT_FALSE(clone->HasSpec());
    EXPECT_TRUE(field.HasSpec());
    EXPECT_EQ(field.SpecID(), QStringLiteral("kh"));
    EXPECT_EQ(MessageOf([&] { field.SimpleAssign(other); }), QStringLiteral("复制字段类型非Data FieldMap,请检查!"));
}

TEST(TOrviFieldSpecMap, fill_configurations_are_written_for_list_selects_only)
{
    auto destination = std::make_unique<TOrviDataFieldMap>();
    destination->BareSetCaption(QStringLiteral("数量"));
    TOrviObjectField table;
    table.BareSetCaption(QStringLiteral("明细"));
    TOrviFieldSpecMap binding;
    binding.GetCustomFillManager().AddCustomFillItem(QStringLiteral("a"), destination.get(), latValue, true, false);

    binding.SetDataSrc(BoundSource(lrtDropList));
    EXPECT_FALSE(binding.SaveToJson()->Contains(QStringLiteral("fillConfig")));

    binding.SetDataSrc(BoundSource(lrtListSelect));
    EXPECT_EQ(binding.SaveToJson()->Get(QStringLiteral("fillConfig"))->AsJson(),
              QStringLiteral(R"({"IsClearDataBeforeInsert":false,"destMatch":"","isAppendDataWhenNotMatch":false,)"
                             R"("isClearCellData":false,"isDelFreeColRow":false,"version":1,)"
                             R"("destTableFuncType":"insert","customFillList":[]})"));
    EXPECT_EQ(binding.SaveToJson()->GetInteger(QStringLiteral("version")), 2);

    TOrviCustomFillManager &fill = binding.GetCustomFillManager();
    fill.SetFillTable(&table);
    EXPECT_EQ(fill.Count(), 0);
    fill.AddCustomFillItem(QStringLiteral("a"), destination.get(), latRowColMatch, true, false);
    fill.SetFillTable(&table);
    EXPECT_EQ(fill.Count(), 1);
    EXPECT_EQ(fill.SaveToJson()->Get(QStringLiteral("customFillList"))->AsJson(),
              QStringLiteral(R"([{"srcExpression":"a","destFieldCaption":"数量","assignType":"rowColMatch",)"
                             R"("editable":true,"isSilent":false}])"));
    EXPECT_EQ(fill.SaveToJson()->GetString(QStringLiteral("destTable")), QStringLiteral("明细"));
    EXPECT_TRUE(TOrviCustomFillManagerHelper::HasMatchCondtion(fill));
    EXPECT_EQ(TOrviCustomFillManagerHelper::GetDestTableFuncType(fill, QString()), ldtUpdate);

    destination.reset();
    EXPECT_EQ(fill.Count(), 0);
}

TEST(TOrviCustomFillManager, freeing_the_destination_table_leaves_the_configuration_without_table_and_items)
{
    auto destination = std::make_unique<TOrviDataFieldMap>();
    auto table = std::make_unique<TOrviObjectField>();
    auto former = std::make_unique<TOrviObjectField>();
    TOrviCustomFillManager fill;
    fill.SetFillTable(former.get());
    fill.SetFillTable(table.get());
    fill.AddCustomFillItem(QStringLiteral("a"), destination.get(), latValue, false, false);

    former.reset();

    EXPECT_EQ(fill.FillTable(), table.get());
    EXPECT_EQ(fill.Count(), 1);

    table.reset();

    EXPECT_EQ(fill.FillTable(), nullptr);
    EXPECT_EQ(fill.Count(), 0);
    EXPECT_FALSE(fill.SaveToJson()->Contains(QStringLiteral("destTable")));
}

TEST(TOrviFieldSpecMap, versions_copies_and_refused_reads)
{
    TOrviFieldSpecMap source;
    source.SetDataSrc(BoundSource(lrtTreeSelect));
    source.ReadVersion(Json("1"));
    TOrviFieldSpecMap copy;

    copy.SimpleAssgin(&source);

    EXPECT_TRUE(copy.IsOldVersion());
    EXPECT_EQ(copy.DataSpecType(), lrtTreeSelect);
    EXPECT_NE(copy.DataSrc(), source.DataSrc());
    EXPECT_THROW(copy.ReadVersion(static_cast<const TOrviFieldSpecMap *>(nullptr)), EOrviNullParamException);
    EXPECT_EQ(MessageOf([&] { copy.ReadFromJson(Json("{}")); }), QStringLiteral("Error Message"));
    copy.UpdateToMissTypeDataSrc(QStringLiteral("m"));
    EXPECT_NE(dynamic_cast<TOrviMissTypeQueryFuncDataSrc *>(copy.DataSrc()), nullptr);
}
