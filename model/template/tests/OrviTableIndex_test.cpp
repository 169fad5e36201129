/*
 * Covers the field lists kept beside a table: indexes, plain field references and sort items. Each
 * test takes its fields from a TTestFieldFinder, which also resolves stored names and captions
 * when JSON is read back. The list under test is declared after the finder and is therefore
 * destroyed before the fields it points to.
 */
#include "OrviTableIndex.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "OrviBizClass.h"
#include "OrviPropDefine.h"
#include "QuillTest.h"
#include "TestFieldFinder.h"

#include <gtest/gtest.h>

using modeltest::Json;

using modeltest::TTestFieldFinder;

TEST(TOrviTableIndex, image_fields_are_left_out_of_the_stored_index)
{
    TTestFieldFinder table;
    TOrviTableIndex index;
    index.SetName(QStringLiteral("i1"));
    index.IndexType = itUnique;
    index.FieldList().Add(table.AddField(QStringLiteral("t"), QStringLiteral("文本"), lftString));
    index.FieldList().Add(table.AddField(QStringLiteral("p"), QStringLiteral("图片"), lftImage));

    // Two fields go in, but the image field is dropped on saving. The index stores captions, so 文本
    // is written and not t.
    const plat::JsonPtr json = index.SaveToJson();
    TOrviTableIndex read;
    read.ReadFromJson(json, &table);

    EXPECT_EQ(json->AsJson(), QStringLiteral(R"({"name":"i1","caption":"","type":"Unique","fieldList":["文本"]})"));
    EXPECT_EQ(read.FieldList().Count(), 1);
    EXPECT_EQ(read.IndexType, itUnique);
}

TEST(TOrviTableIndexManager, stored_indexes_keep_their_names_and_added_ones_get_free_ones)
{
    TTestFieldFinder table;
    TOrviTableIndexManager indexes;

    indexes.ReadFromJson(Json(R"([{"name":"i1","caption":"主键"},{"name":"I2","caption":"索引2"}])"), &table);
    TOrviTableIndex *added = indexes.AddObj();

    EXPECT_EQ(indexes.First()->Name(), QStringLiteral("i1"));
    // i1 and I2 are taken, the latter in another case, so the next free name is i3. Captions are
    // numbered on their own: 索引1 is free, 索引2 is stored, hence 索引3 for the second added index.
    EXPECT_EQ(added->Name(), QStringLiteral("i3"));
    EXPECT_EQ(added->Caption, QStringLiteral("索引1"));
    EXPECT_EQ(indexes.AddObj()->Caption, QStringLiteral("索引3"));
    indexes.ReadFromJson(Json("[{}]"), nullptr);
    EXPECT_EQ(indexes.Count(), 0);
}

TEST(TOrviFieldRefList, a_destroyed_field_leaves_no_reference_behind)
{
    TTestFieldFinder table;
    TOrviField *twice = table.AddField(QStringLiteral("a"), QStringLiteral("A"), lftString);
    TOrviField *once = table.AddField(QStringLiteral("b"), QStringLiteral("B"), lftString);
    TOrviFieldRefList list;
    list.Add(twice);
    list.Add(once);
    list.Add(twice);
    EXPECT_EQ(list.ItemExistCount(twice), 2);

    // Destroying the field must clear both of its entries without a call to Remove; a leftover
    // would be a dangling pointer.
    table.FreeField(twice);

    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.First(), once);
    list.Remove(once);
    table.FreeField(once);
    EXPECT_EQ(list.Count(), 0);
}

TEST(TOrviFieldSortItemManager, fields_are_found_by_name_before_caption)
{
    TTestFieldFinder table;
    TOrviField *amount = table.AddField(QStringLiteral("amount"), QStringLiteral("金额"), lftFloat);
    table.AddField(QStringLiteral("qty"), QStringLiteral("数量"), lftInteger);
    TOrviFieldSortItemManager items;

    // Four entries, three kept. A name that is given but unknown drops its entry even though the
    // caption 数量 exists, AMOUNT matches in another case, and an empty or absent name falls back to
    // the caption.
    items.ReadFromJson(Json(R"([{"name":"missing","caption":"数量"},{"name":"AMOUNT","isDesc":true},)"
                            R"({"name":"","caption":"数量"},{"caption":"金额"}])"),
                       &table);

    ASSERT_EQ(items.Count(), 3);
    EXPECT_TRUE(items.First()->IsDesc);
    EXPECT_EQ(items.SaveToJson()->AsJson(),
              QStringLiteral(R"([{"name":"amount","caption":"金额","isDesc":true},)"
                             R"({"name":"qty","caption":"数量","isDesc":false},)"
                             R"({"name":"amount","caption":"金额","isDesc":false}])"));
    // amount stands first and last. One call takes out one entry, and as the first is still
    // descending, it was the last one that went.
    EXPECT_TRUE(items.DelItemByField(amount));
    EXPECT_TRUE(items.First()->IsDesc);
    EXPECT_EQ(items.Count(), 2);
    EXPECT_TRUE(items.HasFieldMap(amount));
}
