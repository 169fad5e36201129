/*
 * Exercises a form table as a whole: defaults, unique captions and names, removal and assignment
 * of fields, JSON in both directions, and the data-interface bindings of its fields. Fields enter
 * through AddNamedField or a JSON document, and the checks go through lookups, saved JSON and
 * linked objects such as sort items. A table owns its fields, so raw pointers kept by a test last
 * only as long as the table keeps the field. TOrviTemplate is used where a master table must know
 * its detail tables.
 */
#include "OrviTableMap.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "OrviCustomFillJsonIO.h"
#include "OrviFieldMap.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviTableIndex.h"
#include "OrviTemplate.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;

namespace {

// Add settles a caption clash by renaming, so the returned field may carry another caption than
// ACaption. The pointer is taken before ownership moves to the table.
TOrviFieldMap *AddNamedField(TOrviTableMap &ATable, const char *ACaption, const char *AName = "")
{
    auto field = ATable.CreateDataField();
    field->BareSetCaption(QString::fromUtf8(ACaption));
    field->SetName(QString::fromUtf8(AName));
    TOrviFieldMap *added = field.get();
    ATable.Add(std::move(field));
    return added;
}

// Keeps the order of the members, so comparing the result also pins the order of writing.
QStringList MemberKeys(const plat::JsonPtr &AJson)
{
    QStringList keys;
    for (const plat::TJsonMember &member : AJson->Members())
        keys << member.Key;
    return keys;
}

// A detail table 明细 with the fields 名称 (f1) and 数量 (f2), read from a
// document whose field 名称 carries the given data-interface binding.
void ReadWithBinding(TOrviTableMap &ATable, const char *ADataSpec)
{
    // ADataSpec replaces %1 as raw JSON and must be a complete value. The binding belongs to the
    // first field but may fill the second, so its targets can be resolved only once both fields
    // exist.
    ATable.ReadFromJson(Json(QStringLiteral(R"({"name":"d","tableCaption":"明细","fillDirection":1,"fieldMapList":[)"
                                            R"({"caption":"名称","name":"f1","dataSpec":%1},{"caption":"数量","name":"f2"}]})")
                                 .arg(QString::fromUtf8(ADataSpec))
                                 .toUtf8()
                                 .constData()),
                        true, true);
}

} // namespace

TEST(TOrviTableMap, a_new_table_has_the_documented_defaults)
{
    TOrviTableMap table;

    EXPECT_EQ(table.Version, 1);
    EXPECT_TRUE(table.IsSingleData());
    EXPECT_TRUE(table.IsAllowExtendData());
    // This is the value of a table without a grid range; unreadable range text leaves the same
    // value behind.
    EXPECT_EQ(table.GridRange, (plat::TRect{-1, -1, 0, 0}));
    // The answer follows the current table type and is not fixed at construction.
    table.TableType = lttFileList;
    EXPECT_FALSE(table.IsAllowExtendData());
}

TEST(TOrviTableMap, field_captions_are_made_unique_against_fields_and_detail_tables)
{
    TOrviTemplate templ;
    templ.AddNewTableMap(QStringLiteral("明细"));
    TOrviTableMap &master = *templ.GetMasterTableMap();

    AddNamedField(master, "金额");
    TOrviFieldMap *second = AddNamedField(master, "金额");
    TOrviFieldMap *detailNamed = AddNamedField(master, "明细");
    TOrviFieldMap *empty = AddNamedField(master, "");

    // The second 金额 gets the first free number. 明细 clashes with the detail table and not with a
    // field, yet is numbered the same way, while an empty caption is left empty.
    EXPECT_EQ(second->Caption(), "金额1");
    EXPECT_EQ(detailNamed->Caption(), "明细1");
    EXPECT_EQ(empty->Caption(), "");
    // Adding renames quietly, but SetCaption on a field already in the table reports the clash as
    // an error.
    EXPECT_EQ(MessageOf([&] { second->SetCaption(QStringLiteral("金额")); }), "属性金额出现重名");
    EXPECT_EQ(master.FindFieldMapByCaption(QStringLiteral("金额1")), second);
}

TEST(TOrviTableMap, a_caption_changed_on_the_field_is_found_by_its_new_caption)
{
    TOrviTableMap table;
    TOrviFieldMap *field = AddNamedField(table, "旧");
    // Looking up before the change matters: anything the table remembers by caption at this point
    // must be brought up to date by SetCaption on the field.
    EXPECT_EQ(table.FindFieldMapByCaption(QStringLiteral("旧")), field);

    field->SetCaption(QStringLiteral("新"));

    EXPECT_EQ(table.FindFieldMapByCaption(QStringLiteral("旧")), nullptr);
    EXPECT_EQ(table.FindFieldMapByCaption(QStringLiteral("新")), field);
}

TEST(TOrviTableMap, generated_field_names_skip_taken_names_in_any_case)
{
    TOrviTableMap table;
    table.SetCaption(QStringLiteral("明细"));
    AddNamedField(table, "a", "f1");
    AddNamedField(table, "b", "F2");

    // f1 and F2 are both taken, as case is ignored, so f3 comes next. The seed stays at the number
    // just used, not one past it.
    EXPECT_EQ(table.GetUnqiueName(true), "f3");
    EXPECT_EQ(table.NameSeed(), 3);
    EXPECT_EQ(MessageOf([&] { table.GetFieldMap(QStringLiteral("x")); }),
              "表定义[明细]中字段名[x]未找到，请联系开发人员!");
}

TEST(TOrviTableMap, removing_a_field_takes_every_sort_item_and_link_of_it)
{
    TOrviTableMap table;
    TOrviFieldMap *twice = AddNamedField(table, "甲", "f1");
    AddNamedField(table, "乙", "f2");
    // f1 is sorted by twice, so removing its field must take the first and third items and leave
    // the one for f2.
    table.FieldSortManager().ReadFromJson(Json(R"([{"name":"f1"},{"name":"f2"},{"name":"f1","isDesc":true}])"), &table);
    table.TreeKeyField = twice;
    table.TreeParentKeyField = table.Items(1);

    table.Remove(twice);

    ASSERT_EQ(table.FieldSortManager().Count(), 1);
    EXPECT_EQ(table.FieldSortManager().First()->FieldMap, table.Items(0));
    // The parent key still names a living field, but with the key field gone the table must no
    // longer count as a tree.
    EXPECT_FALSE(table.IsTreeStruct());
    EXPECT_EQ(table.SaveToJson(false, false, false)->Get(QStringLiteral("sortFieldList"))->AsJson(),
              R"([{"name":"f2","caption":"乙","isDesc":false}])");
}

TEST(TOrviTableMap, assign_from_a_clone_keeps_matched_fields_and_frees_the_rest)
{
    TOrviTableMap table;
    TOrviFieldMap *kept = AddNamedField(table, "甲", "f1");
    AddNamedField(table, "乙", "f2");
    const std::unique_ptr<TOrviTableMap> clone = table.Clone();
    // The clone loses f2, gets a new caption for f1 and gains f3, so one Assgin has to delete,
    // update and add.
    clone->Delete(1);
    clone->Items(0)->SetCaption(QStringLiteral("丙"));
    AddNamedField(*clone, "丁", "f3");

    // f1 keeps its object and takes the caption 丙, so pointers to matched fields survive. f2 has
    // no partner in the clone and is freed, which ends the life of any pointer to it.
    table.Assgin(*clone);

    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.Items(0), kept);
    EXPECT_EQ(kept->Caption(), "丙");
    EXPECT_EQ(table.Items(1)->Name(), "f3");
    // The caption lookup must know the newly added field too.
    EXPECT_EQ(table.FindFieldMapByCaption(QStringLiteral("丁")), table.Items(1));
}

TEST(TOrviTableMap, system_column_names_are_written_only_when_changed)
{
    TOrviTableMap table;
    EXPECT_FALSE(MemberKeys(table.SaveToJson(false, false, false)).contains(QStringLiteral("valueFieldName")));

    table.ValueFieldName = QStringLiteral("val");
    table.FormViewClassIdFieldName = QStringLiteral("fv");
    const plat::JsonPtr written = table.SaveToJson(false, false, false);
    TOrviTableMap read;
    read.ReadFromJson(written, false, false);

    QStringList columns;
    for (const QString &key : MemberKeys(written))
        if (key.endsWith(u"FieldName"))
            columns << key;
    // Only the two changed names are written. formViewClassIdFieldName comes first although it was
    // set second, so the order is fixed by the writer and not by the assignments.
    EXPECT_EQ(columns, (QStringList{"formViewClassIdFieldName", "valueFieldName"}));
    EXPECT_EQ(read.FormViewClassIdFieldName, "fv");
    EXPECT_EQ(read.ValueFieldName, "val");
}

TEST(TOrviTableMap, grid_ranges_read_only_with_four_integers)
{
    // Four integers are needed at the front, and a further part such as x is ignored. With too few
    // parts, or one that is no number, the default stays whole instead of being half overwritten.
    const struct
    {
        const char *Range;
        plat::TRect Expected;
    } cases[] = {
        {"1;2;9;20;x", {1, 2, 9, 20}},
        {"1;2", {-1, -1, 0, 0}},
        {"1;2;x;4", {-1, -1, 0, 0}},
    };
    for (const auto &example : cases) {
        SCOPED_TRACE(example.Range);
        TOrviTableMap table;

        table.ReadFromJson(Json(QStringLiteral(R"({"gridRange":"%1","fillDirection":1})")
                                    .arg(QString::fromUtf8(example.Range))
                                    .toUtf8()
                                    .constData()),
                           false, false);

        EXPECT_EQ(table.GridRange, example.Expected);
    }
}

TEST(TOrviTableMap, only_a_master_table_keeps_its_form_code_field)
{
    // Both tables read the same document; %1 is the fill direction, 0 for the master and 1 for the
    // detail, so the differences below come from that number alone.
    const char *const document = R"({"fillDirection":%1,"formCodeFieldCaption":"编号","gridRange":"1;1;3;3",)"
                                 R"("appViewStyle":"content","fieldMapList":[{"caption":"编号","name":"f1"}]})";
    TOrviTableMap master;
    TOrviTableMap detail;

    master.ReadFromJson(Json(QString::fromUtf8(document).arg(0).toUtf8().constData()), false, false);
    detail.ReadFromJson(Json(QString::fromUtf8(document).arg(1).toUtf8().constData()), false, false);

    // The form code field is stored by caption ahead of fieldMapList, so it can be linked only
    // after the fields have been read.
    EXPECT_EQ(master.FormCodeField, master.Items(0));
    EXPECT_EQ(master.SaveToJson(false, false, false)->GetString(QStringLiteral("gridRange")), "");
    EXPECT_EQ(detail.FormCodeField, nullptr);
    // The document gives no item counts; 3 rows and 2 columns must come out all the same.
    EXPECT_EQ(detail.AppViewItemRowCount, 3);
    EXPECT_EQ(detail.AppViewItemColCount, 2);
    EXPECT_EQ(detail.SaveToJson(false, false, false)->GetString(QStringLiteral("gridRange")), "1;1;3;3");
}

TEST(TOrviTableMap, a_table_name_that_is_no_text_becomes_a_number_of_the_table)
{
    TOrviTableMap first;
    TOrviTableMap second;

    first.ReadFromJson(Json(R"({"name":{"a":1}})"), false, false);
    second.ReadFromJson(Json(R"({"name":[1]})"), false, false);

    // An object or an array is no usable name. Each table gets a generated one starting with n,
    // and the two must differ.
    EXPECT_TRUE(first.Name().startsWith(u'n'));
    EXPECT_NE(first.Name(), second.Name());
}

TEST(TOrviTableMapBinding, a_binding_by_id_reads_its_fill_items_and_ends_inserting)
{
    TOrviTableMap table;

    // Both items aim at 数量. Only the first is kept, so a target field is filled by one item at
    // most here.
    ReadWithBinding(table, R"({"id":"func1","fillConfig":{"destTableFuncType":"update","isMultiSelect":true,)"
                           R"("customFillList":[{"srcExpression":"a","destFieldCaption":"数量"},)"
                           R"({"srcExpression":"b","destFieldCaption":"数量"}]}})");

    TOrviFieldSpecMap *specMap = table.Items(0)->SpecMap();
    ASSERT_NE(specMap, nullptr);
    TOrviCustomFillManager &fill = specMap->GetCustomFillManager();
    EXPECT_EQ(specMap->DataSpecName(), "func1");
    ASSERT_EQ(fill.Count(), 1);
    EXPECT_EQ(fill.First()->SrcExpression, "a");
    // The stored word stays readable as text while the working type comes out as insert, so the
    // two getters disagree after this read.
    EXPECT_EQ(fill.DestTableFuncType(), ldtInsert);
    EXPECT_EQ(fill.DestTableFuncTypeStr(), "update");
    EXPECT_EQ(specMap->Version, 2);
    // The cast gives null for another data source class, so this line also depends on the binding
    // being a list selection.
    EXPECT_TRUE(dynamic_cast<TOrviListSelectDataSrc *>(specMap->DataSrc())->IsMultiSelect);
}

TEST(TOrviTableMapBinding, older_fill_lists_read_value_items)
{
    TOrviTableMap table;

    // The older form keeps its fill list directly in the binding and names targets by field name.
    // F2 finds f2 in another case; none matches nothing and its item is dropped.
    ReadWithBinding(table, R"({"orviId":"func1","version":1,"customFillList":[{"targetFieldName":"F2","srcFieldName":"x"},)"
                           R"({"targetFieldName":"none","srcFieldName":"y"}]})");

    TOrviCustomFillManager &fill = table.Items(0)->SpecMap()->GetCustomFillManager();
    ASSERT_EQ(fill.Count(), 1);
    EXPECT_EQ(fill.First()->AssignType, latValue);
    EXPECT_EQ(fill.First()->DestField, table.Items(1));
    // Stored as version 1, the binding is raised to 2 once its items have been read.
    EXPECT_EQ(table.Items(0)->SpecMap()->Version, 2);
}

TEST(TOrviTableMapBinding, a_binding_without_items_keeps_its_stored_version)
{
    TOrviTableMap table;

    ReadWithBinding(table, R"({"type":"templateFunction","functionType":4,"functionName":"tree"})");

    // There is no version and no fill list in the document, so the version stays at 0 instead of
    // rising to 2.
    EXPECT_EQ(table.Items(0)->SpecMap()->Version, 0);
    EXPECT_EQ(table.Items(0)->SpecMap()->DataSrc()->GetDataSpecType(), lrtTreeSelect);
}

TEST(TOrviCustomFillJsonIO, the_function_follows_the_items_without_a_stored_word)
{
    TOrviTableMap table;
    AddNamedField(table, "数量", "f1");
    TOrviCustomFillManager fill;

    // Without a stored destTableFuncType the function is derived from the items: the single
    // rowColMatch item gives update. The target key is accepted with a capital D as well.
    TOrviCustomFillJsonIO::ReadFromJson(
        &table, Json(R"({"customFillList":[{"srcExpression":"a","DestFieldCaption":"数量","assignType":"rowColMatch"}]})"),
        fill);

    ASSERT_EQ(fill.Count(), 1);
    EXPECT_EQ(fill.DestTableFuncType(), ldtUpdate);
    EXPECT_FALSE(fill.HasVersion);
    // FillTable points into the table itself, so the table must outlive the fill manager, which
    // the order of declaration ensures.
    EXPECT_EQ(fill.FillTable(), &table.BizClassPropDefine());
}

TEST(TOrviTableMap, for_all_visits_the_fields_in_order)
{
    TOrviTableMap table;
    AddNamedField(table, "甲", "f1");
    AddNamedField(table, "乙", "f2");
    QStringList visited;

    // The sender travels as an untyped pointer and must be cast back to the exact type passed in.
    // The parameter count picks the overload; with the index, f1 at 0 gives f10 and f2 at 1 gives
    // f21.
    table.ForAll(&visited, [](void *ASender, TOrviFieldMap *AField, int AIndex) {
        *static_cast<QStringList *>(ASender) << AField->Name() + QString::number(AIndex);
    });
    table.ForAll(&visited, [](void *ASender, TOrviFieldMap *AField) { *static_cast<QStringList *>(ASender) << AField->Caption(); });

    EXPECT_EQ(visited, (QStringList{"f10", "f21", "甲", "乙"}));
}
