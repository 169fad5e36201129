#include "OrviTemplate.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "OrviFieldMap.h"
#include "OrviFormListConfig.h"
#include "OrviTableIndex.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;

namespace {

TOrviFieldMap *PlaceField(TOrviTableMap &ATable, const char *ACaption, int ACol = -1, int ARow = -1)
{
    auto field = ATable.CreateDataField();
    field->BareSetCaption(QString::fromUtf8(ACaption));
    field->SetName(ATable.GetUnqiueName(true));
    field->Col = ACol;
    field->Row = ARow;
    TOrviFieldMap *added = field.get();
    ATable.Add(std::move(field));
    return added;
}

QStringList TableNames(const TOrviTemplate &ATemplate)
{
    QStringList names;
    for (const TOrviTableMap *table : ATemplate.TableMaps())
        names << table->Name();
    return names;
}

// 订单 with 金额 and 日期, a vertical detail table 明细 kept as a tree with
// a sort item and an index, and a cross table 交叉.
void BuildOrder(TOrviTemplate &ATemplate)
{
    ATemplate.SetName(QStringLiteral("订单"));
    TOrviTableMap &master = *ATemplate.GetMasterTableMap();
    PlaceField(master, "金额", 1, 1);
    master.FormCodeField = PlaceField(master, "编号", 2, 1);
    TOrviTableMap &detail = *ATemplate.AddNewTableMap(QStringLiteral("明细"));
    detail.FillDirection = lfdVect;
    detail.GridRange = {1, 5, 3, 8};
    detail.TreeKeyField = PlaceField(detail, "键", 1, 5);
    detail.TreeParentKeyField = PlaceField(detail, "父键", 2, 5);
    PlaceField(detail, "金额", 3, 5);
    auto sort = std::make_unique<TOrviFieldSortItem>();
    sort->FieldMap = detail.Items(2);
    sort->IsDesc = true;
    detail.FieldSortManager().Add(std::move(sort));
    detail.TableIndexManager().AddObj()->FieldList().Add(detail.Items(0));
    TOrviTableMap &cross = *ATemplate.AddNewTableMap(QStringLiteral("交叉"));
    cross.FillDirection = lfdCross;
    cross.GridRange = {2, 3, 6, 9};
    PlaceField(cross, "数据", 2, 3);
    PlaceField(cross, "行", 2, 5);
    PlaceField(cross, "列", 4, 3);
}

} // namespace

TEST(TOrviTemplate, a_fresh_template_has_its_master_table_named_and_captioned)
{
    TOrviTemplate templ;
    templ.SetName(QStringLiteral("订单"));

    templ.AddNewTableMap(QStringLiteral("A"));
    templ.AddNewTableMap(QStringLiteral("B"));

    EXPECT_EQ(TableNames(templ), (QStringList{"tableDefine0", "tableDefine1", "tableDefine2"}));
    EXPECT_EQ(templ.GetMasterTableMap()->Caption(), "订单");
    EXPECT_EQ(templ.TableMaps().NameSeed(), 3);
    EXPECT_EQ(templ.TableMaps().Items(1)->VirtualParent(), templ.GetMasterTableMap());
    EXPECT_EQ(templ.GetMasterTableMap()->SubTableMapCount(), 2);
}

TEST(TOrviTemplate, generated_names_skip_names_taken_in_any_case)
{
    TOrviTemplate templ;
    templ.AddNewTableMap(QStringLiteral("A"))->SetName(QStringLiteral("TableDefine3"));
    templ.RecoverTableMapNameSeed(3);

    templ.AddNewTableMap(QStringLiteral("B"));

    EXPECT_EQ(templ.TableMaps().Last()->Name(), "tableDefine4");
    EXPECT_EQ(templ.TableMaps().NameSeed(), 5);
    EXPECT_EQ(templ.TableMaps().FindByName(QStringLiteral("tabledefine4")), nullptr);
    EXPECT_EQ(templ.FindTableMapByName(QStringLiteral("tabledefine4")), templ.TableMaps().Last());
    EXPECT_EQ(MessageOf([&] { templ.TableMaps().GetByName(QStringLiteral("x")); }), "数据表[x]不存在");
}

TEST(TOrviTemplate, table_captions_take_the_next_free_number)
{
    TOrviTemplate templ;
    templ.AddNewTableMap(QStringLiteral("明细表1"));
    templ.AddNewTableMap(QStringLiteral("明细表2"));

    EXPECT_EQ(templ.TableMaps().GetUniqueCaption(QStringLiteral("明细表")), "明细表3");
    EXPECT_EQ(templ.TableMaps().GetUniqueCaption(nullptr, QString()), "明细表");
}

TEST(TOrviTemplate, an_added_table_keeps_its_caption_unique_among_the_tables_and_the_master_fields)
{
    struct TCase
    {
        const char *Wanted;
        const char *Given;
    };
    for (const TCase testCase : {TCase{"明细", "明细1"}, TCase{"金额", "金额1"}, TCase{"订单", "订单1"},
                                 TCase{" 新表 ", "新表"}}) {
        SCOPED_TRACE(testCase.Wanted);
        TOrviTemplate templ;
        templ.SetName(QStringLiteral("订单"));
        PlaceField(*templ.GetMasterTableMap(), "金额");
        templ.AddNewTableMap(QStringLiteral("明细"));
        TOrviTableMap &added = *templ.AddNewTableMap(QStringLiteral("其他"));

        EXPECT_EQ(added.SafeSetCaption(QString::fromUtf8(testCase.Wanted)), QString::fromUtf8(testCase.Given));

        EXPECT_EQ(added.Caption(), QString::fromUtf8(testCase.Given));
    }
}

TEST(TOrviTemplate, a_template_document_reads_back_to_the_same_text)
{
    TOrviTemplate templ;
    BuildOrder(templ);

    const plat::JsonPtr written = templ.SaveToJson();
    TOrviTemplate read;
    read.ReadFromJson(plat::TJsonNode::Parse(written->AsJson()));

    EXPECT_EQ(read.SaveToJson()->AsJson(), written->AsJson());
    EXPECT_TRUE(written->Contains(QStringLiteral("tableMapList")));
    EXPECT_EQ(written->GetInteger(QStringLiteral("tableMapNameSeed")), 3);
    EXPECT_EQ(written->Get(QStringLiteral("dataTableList"))->AsJson(), "[]");
    EXPECT_FALSE(written->Contains(QStringLiteral("permissionList")));
    const TOrviTableMap *detail = read.TableMaps().Items(1);
    EXPECT_TRUE(detail->IsTreeStruct());
    EXPECT_EQ(detail->VirtualParent(), read.GetMasterTableMap());
    EXPECT_EQ(read.GetMasterTableMap()->FormCodeField, read.GetMasterTableMap()->Items(1));
}

TEST(TOrviTemplate, a_master_element_under_another_caption_is_read_as_a_detail_table)
{
    TOrviTemplate templ;

    templ.ReadFromJson(Json(R"({"templateName":"订单","tableMapList":[{"name":"m","tableCaption":"旧名",)"
                            R"("fieldMapList":[{"caption":"金额","name":"f1"}]}]})"));

    ASSERT_EQ(templ.TableMaps().Count(), 2);
    EXPECT_TRUE(templ.GetMasterTableMap()->IsEmpty());
    EXPECT_EQ(templ.TableMaps().Items(1)->Name(), "m");
    EXPECT_EQ(templ.TableMaps().Items(1)->FillDirection, lfdVect);
    EXPECT_EQ(templ.TableMaps().NameSeed(), 0);
}

TEST(TOrviTemplate, undone_deletions_put_detail_tables_back_in_place)
{
    TOrviTemplate templ;
    templ.SetName(QStringLiteral("T"));
    for (const char *caption : {"A", "B", "C"})
        templ.AddNewTableMap(QString::fromUtf8(caption));
    const plat::JsonPtr second = templ.TableMaps().Items(2)->SaveToJson(true, true, true);
    const plat::JsonPtr last = templ.TableMaps().Items(3)->SaveToJson(true, true, true);

    templ.TableMaps().Delete(2);
    templ.RecoverInsertTableMap(2, second);
    templ.TableMaps().Delete(3);
    templ.RecoverInsertTableMap(3, last);

    EXPECT_EQ(TableNames(templ), (QStringList{"tableDefine0", "tableDefine1", "tableDefine2", "tableDefine3"}));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(templ.TableMaps().Items(i)->VirtualParent(), templ.GetMasterTableMap());
    EXPECT_EQ(templ.TableMaps().Items(2)->Caption(), "B");
    EXPECT_EQ(templ.GetMasterTableMap()->SubTableMapCount(), 3);
}

TEST(TOrviTemplate, the_template_answers_as_its_master_table)
{
    TOrviTemplate templ;
    BuildOrder(templ);
    templ.Caption = QStringLiteral("订单标题");
    TOrviTableMap &master = *templ.GetMasterTableMap();
    TOrviTableMap &detail = *templ.TableMaps().Items(1);
    detail.SetName(QStringLiteral("Detail"));

    EXPECT_EQ(templ.GetCaption(), "订单");
    EXPECT_EQ(templ.GetFillDirection(), lfdNone);
    EXPECT_EQ(templ.FindBizClassByCaption(QStringLiteral("订单")), static_cast<IOrviBizClass *>(&templ));
    EXPECT_EQ(templ.FindBizClassByName(QStringLiteral("detail")), nullptr);
    EXPECT_EQ(templ.FindDetailTableByCaption(QStringLiteral("明细")), &detail);
    EXPECT_EQ(master.QueryBizTemplate(), &templ);
    EXPECT_EQ(detail.QueryBizTemplate(), nullptr);
    EXPECT_EQ(detail.GetPath(QStringLiteral("本表单")), "本表单.明细");
}

TEST(TOrviTemplate, field_paths_are_found_again)
{
    TOrviTemplate templ;
    BuildOrder(templ);
    TOrviField *masterAmount = templ.GetMasterTableMap()->Items(0);
    TOrviField *detailAmount = templ.TableMaps().Items(1)->Items(2);

    EXPECT_EQ(templ.GetBasePropPath(masterAmount), "本表单.金额");
    EXPECT_EQ(templ.GetBasePropPath(detailAmount), "本表单.明细.金额");
    for (TOrviField *field : {masterAmount, detailAmount}) {
        IOrviBizClass *owner = nullptr;
        TOrviField *found = nullptr;
        EXPECT_TRUE(templ.FindBasePropDefineByPath(templ.GetBasePropPath(field), owner, found));
        EXPECT_EQ(found, field);
        EXPECT_EQ(owner, templ.FindBizClassOfField(field));
    }
    for (const char *path : {"金额", "X.金额", "本表单.订单.金额"}) {
        SCOPED_TRACE(path);
        TOrviField *found = nullptr;
        EXPECT_FALSE(templ.FindBasePropDefineByPath(QString::fromUtf8(path), found));
    }
}

TEST(TOrviTemplate, only_an_attachment_table_is_no_form_fill_detail_table)
{
    TOrviTemplate templ;
    templ.AddNewTableMap(QStringLiteral("附件"));

    EXPECT_TRUE(TOrviBizTemplateHelper::HasDetailTable(&templ));
    EXPECT_FALSE(TOrviBizTemplateHelper::HasFormFillDetailTable(&templ));
}

TEST(TOrviTemplate, the_expanded_detail_table_is_found_by_caption_and_dropped_when_freed)
{
    TOrviTemplate templ;
    BuildOrder(templ);
    TOrviFormListConfig config;

    config.ReadFromJson(Json(R"({"isShowDetail":true,"expandByChildTable":"明细"})"), templ.GetMasterTableMap(), &templ,
                        false);

    EXPECT_EQ(config.ExpandByChildTable(), templ.TableMaps().Items(1));
    EXPECT_EQ(config.SaveToJson()->GetString(QStringLiteral("expandByChildTable")), "明细");
    const std::unique_ptr<TOrviFormListConfig> copy = config.Clone();
    templ.TableMaps().Delete(1);
    for (const TOrviFormListConfig *list : {&config, copy.get()}) {
        EXPECT_EQ(list->ExpandByChildTable(), nullptr);
        EXPECT_FALSE(list->IsShowDetail);
    }
}
