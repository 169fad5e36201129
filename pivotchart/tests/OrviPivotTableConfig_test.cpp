/*
 * Checks how pivot configurations are read from JSON, written back and kept in step with the
 * fields they refer to. A manager owns a list of configurations and points at one default; a
 * configuration holds label lists for rows, columns, values and filters, plus flags. Labels point
 * at fields that they do not own, and a field that goes away takes its labels with it. Tests that
 * need fields build a set whose members answer to f1, f2 and so on in the order given, then
 * inspect the lists or compare the written text.
 */
#include "OrviPivotTableConfig.h"

#include "PivotTestKit.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

namespace pivottest::pivotconfigtest {

// The JSON is compared as text, so the order of the keys matters as well as their values.
QString Text(const plat::JsonPtr &AJson)
{
    return AJson->AsJson();
}

// Names the label after the field's caption and stores a plain pointer to the field. The default
// placement suits row, column and filter lists; a label for the value list needs a real placement,
// or it cannot be saved.
std::unique_ptr<TOrviPivotTableLabel> NewLabel(TOrviField &AField, TOrviSubtotalType AType = dstComm)
{
    auto label = std::make_unique<TOrviPivotTableLabel>();
    label->Name = AField.Caption();
    label->Field = &AField;
    label->SubtotalConfig.SubtotalType = AType;
    return label;
}


TEST(TOrviPivotTableConfigManager, an_empty_list_writes_an_empty_object_and_reads_back_empty)
{
    TOrviPivotTableConfigManager list;

    EXPECT_EQ(Text(list.SaveToJson()), QStringLiteral("{}"));

    // Gives the read something to remove: an empty object has to clear the list, not leave it as
    // it was. No fields are needed, because there are no labels to resolve.
    list.Add(std::make_unique<TOrviPivotTableConfig>());
    list.ReadFromJson(Json("{}"), nullptr);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.DefualtView(), nullptr);
}

TEST(TOrviPivotTableConfigManager, a_default_view_naming_no_configuration_leaves_none)
{
    TOrviPivotTableConfigManager list;

    // "v9" matches neither entry, and the manager must not fall back to the first one. The empty
    // caption of v2 matters for GetCaptions below.
    list.ReadFromJson(Json(R"({"defaultView":"v9","viewList":[{"name":"v1","caption":"一"},{"name":"v2","caption":""}]})"),
                      nullptr);

    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.DefualtView(), nullptr);
    EXPECT_EQ(list.Find(QStringLiteral("v2")), &list.Items(1));
    // Names are compared with regard to case, so "V2" does not find "v2".
    EXPECT_EQ(list.Find(QStringLiteral("V2")), nullptr);
    EXPECT_EQ(list.FindByCaption(QStringLiteral("一")), &list.Items(0));
    QStringList captions{QStringLiteral("old")};
    list.GetCaptions(captions);
    // GetCaptions appends to what the list already holds and skips v2, whose caption is empty.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("old"), QStringLiteral("一")}));
}

TEST(TOrviPivotTableConfigManager, the_first_view_added_is_the_default_and_removing_it_leaves_none)
{
    TOrviPivotTableConfigManager list;
    TOrviPivotTableConfig &first = list.Add(std::make_unique<TOrviPivotTableConfig>());
    first.SetComponentName(QStringLiteral("a"));
    list.Add(std::make_unique<TOrviPivotTableConfig>()).SetComponentName(QStringLiteral("b"));

    // Adding the second configuration did not move the default away from the first.
    EXPECT_EQ(list.DefualtView(), &first);
    EXPECT_EQ(Text(list.SaveToJson()),
              QStringLiteral(R"({"defaultView":"a","viewList":[{"name":"a","caption":""},{"name":"b","caption":""}]})"));

    // The default pointer has to be cleared along with the removal, or it would refer to a
    // configuration that has left the list. It does not pass on to "b".
    list.Remove(&first);
    EXPECT_EQ(list.DefualtView(), nullptr);
    EXPECT_EQ(list.Count(), 1);
    // Makes the remaining one the default explicitly, to show that deleting by index clears the
    // pointer just as removing by pointer does.
    list.SetDefualtView(&list.Items(0));
    list.Delete(0);
    EXPECT_EQ(list.DefualtView(), nullptr);
}

TEST(TOrviPivotTableConfig, empty_lists_and_no_flags_write_only_name_and_caption)
{
    TOrviPivotTableConfig config;
    config.SetComponentName(QStringLiteral("视图1"));
    config.SetCaption(QStringLiteral("按区域"));

    // Empty lists and false flags are left out altogether instead of being written as [] or false.
    EXPECT_EQ(Text(config.SaveToJson()), QStringLiteral(R"({"name":"视图1","caption":"按区域"})"));
}

TEST(TOrviPivotTableConfig, lists_and_flags_round_trip_in_the_written_key_order)
{
    TFieldSet fields({QStringLiteral("区域"), QStringLiteral("月份"), QStringLiteral("金额"), QStringLiteral("城市")});
    // Written in the exact key order of SaveToJson, since the whole text is compared afterwards.
    // Labels in the value list carry a placement, while those in the other lists have an empty
    // aggregation and no placement.
    const char *text = R"({"name":"v","caption":"c",)"
                       R"("indexList":[{"name":"区域","fieldName":"f1","aggFunc":""}],)"
                       R"("colLabelList":[{"name":"月份","fieldName":"f2","aggFunc":""}],)"
                       R"("valueList":[{"name":"求合项: 金额","fieldName":"f3","aggFunc":"sum","subtotalDataArea":"frontRow"},)"
                       R"({"name":"m","fieldName":"f3","aggFunc":"max","subtotalDataArea":"backRow"}],)"
                       R"("filterList":[{"name":"城市","fieldName":"f4","aggFunc":""}],)"
                       R"("isShowRowSubtotal":true,"isCompactRowTitle":true,"isMergeRowTitleCells":true})";
    TOrviPivotTableConfig config;

    config.ReadFromJson(Json(text), &fields);

    EXPECT_EQ(Text(config.SaveToJson()), QString::fromUtf8(text));
    // A row label without an aggregation reads as automatic and gets the common subtotal type.
    EXPECT_TRUE(config.RowLabelList().Items(0).SubtotalConfig.IsAuto);
    EXPECT_EQ(config.RowLabelList().Items(0).SubtotalConfig.SubtotalType, dstComm);
    // A value label carries its aggregation, so it is not automatic.
    EXPECT_FALSE(config.DataLabelList().Items(0).SubtotalConfig.IsAuto);
    // The word "frontRow" of the first value label has become its placement.
    EXPECT_EQ(config.DataLabelList().Items(0).SubtotalConfig.SubtotalType, dstFrontRowData);
}

TEST(TOrviPivotTableConfig, placement_words_compare_exactly_and_others_read_as_row)
{
    TFieldSet fields({QStringLiteral("金额")});
    struct TCase
    {
        const char *Word;
        TOrviSubtotalType Type;
        const char *Written;
    };
    // "FrontRow" differs from a known word by one capital and falls back to "row". The word is not
    // preserved, so saving writes "row" in its place.
    const TCase cases[] = {{"frontRow", dstFrontRowData, "frontRow"}, {"FrontRow", dstRowColData, "row"},
                           {"backRow", dstBackRowData, "backRow"},    {"row", dstRowColData, "row"},
                           {"", dstRowColData, "row"}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Word);
        TOrviPivotTableConfig config;
        // The array made by toUtf8 lives until the end of the whole expression, so the pointer
        // passed to Json stays valid during the call.
        config.ReadFromJson(Json(QStringLiteral(R"({"name":"v","valueList":[{"name":"n","fieldName":"f1","subtotalDataArea":"%1"}]})")
                                     .arg(QString::fromUtf8(c.Word))
                                     .toUtf8()
                                     .constData()),
                            &fields);
        ASSERT_EQ(config.DataLabelList().Count(), 1);
        EXPECT_EQ(config.DataLabelList().Items(0).SubtotalConfig.SubtotalType, c.Type);
        // Passing true writes the value-list form, which includes the placement key.
        EXPECT_EQ(config.DataLabelList().SaveToJson(true)->At(0)->GetString(QStringLiteral("subtotalDataArea")),
                  QString::fromUtf8(c.Written));
    }
}

TEST(TOrviPivotTableConfig, is_sum_counts_only_outside_the_value_list)
{
    TFieldSet fields({QStringLiteral("金额")});
    TOrviPivotTableConfig config;

    // The same flag is given in both lists on the same field, so any difference must come from the
    // list that reads it.
    config.ReadFromJson(Json(R"({"valueList":[{"name":"a","fieldName":"f1","isSum":true}],)"
                             R"("indexList":[{"name":"b","fieldName":"f1","isSum":true}]})"),
                        &fields);

    // In the value list the flag is ignored and the label stays an ordinary one.
    EXPECT_FALSE(config.DataLabelList().Items(0).IsSumLabel);
    EXPECT_TRUE(config.RowLabelList().Items(0).IsSumLabel);
}

TEST(TOrviPivotTableConfig, labels_of_unknown_fields_are_dropped_while_reading)
{
    TFieldSet fields({QStringLiteral("金额")});
    TOrviPivotTableConfig config;

    // "nope" and "missing" match no field. Such labels are skipped without an exception, and
    // reading goes on to "y".
    config.ReadFromJson(Json(R"({"indexList":[{"name":"x","fieldName":"nope"},{"name":"y","fieldName":"f1"}],)"
                             R"("valueList":[{"name":"z","fieldName":"missing","aggFunc":"sum"}]})"),
                        &fields);

    ASSERT_EQ(config.RowLabelList().Count(), 1);
    EXPECT_EQ(config.RowLabelList().Items(0).Name, QStringLiteral("y"));
    EXPECT_TRUE(config.DataLabelList().IsEmpty());
}

TEST(TOrviPivotTableConfig, names_must_be_identifiers)
{
    TOrviPivotTableConfig config;

    // A leading digit is refused while reading. The setter applies the same kind of check, here to
    // a space inside the name.
    EXPECT_EQ(MessageOf([&] { config.ReadFromJson(Json(R"({"name":"1a"})"), nullptr); }),
              QStringLiteral("\"1a\" is not a valid component name"));
    EXPECT_EQ(MessageOf([&] { config.SetComponentName(QStringLiteral("a b")); }),
              QStringLiteral("\"a b\" is not a valid component name"));

    // Letters outside ASCII and a leading underscore are accepted. The same object is used again,
    // so a refused name does not make it unusable.
    config.ReadFromJson(Json(R"({"name":"视图1"})"), nullptr);
    EXPECT_EQ(config.Name(), QStringLiteral("视图1"));
    config.ReadFromJson(Json(R"({"name":"_x"})"), nullptr);
    EXPECT_EQ(config.Name(), QStringLiteral("_x"));
}

TEST(TOrviPivotTableConfig, reading_nothing_clears_labels_and_flags)
{
    TFieldSet fields({QStringLiteral("金额")});
    TOrviPivotTableConfig config;
    config.RowLabelList().Add(NewLabel(fields[0]));
    config.SetIsCompactRowTitle(true);

    // A null JSON pointer acts as a reset: labels and flags set beforehand must not survive it.
    config.ReadFromJson(plat::JsonPtr(), &fields);

    EXPECT_TRUE(config.RowLabelList().IsEmpty());
    EXPECT_FALSE(config.IsCompactRowTitle());
}

TEST(TOrviPivotTableConfig, a_value_label_placed_nowhere_cannot_be_written)
{
    TFieldSet fields({QStringLiteral("金额")});
    TOrviPivotTableConfig config;
    // dstComm has no placement word in the value list, so saving raises instead of writing a
    // guess.
    config.DataLabelList().Add(NewLabel(fields[0], dstComm));

    EXPECT_EQ(MessageOf([&] { config.SaveToJson(); }),
              QStringLiteral("在汇总区域不能保存%s值时未处理dstComm枚举变量，请联系开发人员检查"));
}

TEST(TOrviPivotTableConfig, the_sum_label_and_field_less_labels_are_not_written)
{
    TFieldSet fields({QStringLiteral("金额")});
    TOrviPivotTableConfig config;
    auto sum = std::make_unique<TOrviPivotTableLabel>();
    sum->Name = QStringLiteral("数值");
    // This label stands for the values and has no field, so there is nothing to write as
    // fieldName.
    sum->IsSumLabel = true;
    config.ColLabelList().Add(std::move(sum));
    config.ColLabelList().Add(NewLabel(fields[0]));

    // Two labels are in the list but one is written, so a saved list can be shorter than the one
    // in memory.
    EXPECT_EQ(Text(config.ColLabelList().SaveToJson(false)),
              QStringLiteral(R"([{"name":"金额","fieldName":"f1","aggFunc":""}])"));
}

TEST(TOrviPivotTableConfig, freeing_a_field_removes_exactly_its_labels)
{
    TFieldSet fields({QStringLiteral("区域"), QStringLiteral("金额")});
    TOrviPivotTableConfig config;
    config.RowLabelList().Add(NewLabel(fields[0]));
    config.RowLabelList().Add(NewLabel(fields[1]));
    // Two value labels share one field, so the removal has to catch both and not stop at the first
    // match.
    config.DataLabelList().Add(NewLabel(fields[1], dstRowColData));
    config.DataLabelList().Add(NewLabel(fields[1], dstRowColData));
    config.FilterLabelList().Add(NewLabel(fields[0]));

    // Destroys 金额 while labels still point at it. Its row label and both value labels must go, or
    // they would hold dangling pointers; the labels of 区域 stay.
    fields.Fields.erase(fields.Fields.begin() + 1);

    EXPECT_EQ(config.RowLabelList().Count(), 1);
    EXPECT_EQ(config.RowLabelList().Items(0).Field, &fields[0]);
    EXPECT_TRUE(config.DataLabelList().IsEmpty());
    EXPECT_EQ(config.FilterLabelList().Count(), 1);
}

TEST(TOrviPivotTableConfig, assign_clones_the_labels_and_copies_flags_caption_and_name)
{
    TFieldSet fields({QStringLiteral("区域")});
    TOrviPivotTableConfig source;
    source.SetComponentName(QStringLiteral("v1"));
    source.SetCaption(QStringLiteral("c"));
    source.SetIsMergeRowTitleCells(true);
    source.RowLabelList().Add(NewLabel(fields[0]));
    TOrviPivotTableConfig copy;

    copy.Assign(source);
    // Changed after the copy, to show that the copy has labels of its own and does not share
    // these.
    source.RowLabelList().Items(0).Name = QStringLiteral("changed");

    EXPECT_EQ(copy.Name(), QStringLiteral("v1"));
    EXPECT_EQ(copy.Caption(), QStringLiteral("c"));
    EXPECT_TRUE(copy.IsMergeRowTitleCells());
    ASSERT_EQ(copy.RowLabelList().Count(), 1);
    EXPECT_EQ(copy.RowLabelList().Items(0).Name, QStringLiteral("区域"));
    // The label is cloned but the field is not: both configurations point at the same field.
    EXPECT_EQ(copy.RowLabelList().Items(0).Field, &fields[0]);
    // The copy hears of the field's end too.
    fields.Fields.clear();
    EXPECT_TRUE(copy.RowLabelList().IsEmpty());
}

TEST(TOrviDataLabelHelper, the_five_aggregations_by_index_and_by_word)
{
    QStringList captions;
    TOrviDataLabelHelper::GetCalcList(captions);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("求和"), QStringLiteral("计数"), QStringLiteral("平均值"),
                                     QStringLiteral("最大值"), QStringLiteral("最小值")}));

    // The order must match the captions above, because an index is what links a caption to its
    // word.
    const char *words[] = {"sum", "count", "average", "max", "min"};
    for (int i = 0; i < 5; ++i) {
        QString word;
        TOrviDataLabelHelper::GetCalcType(i, word);
        EXPECT_EQ(word, QString::fromLatin1(words[i]));
        EXPECT_EQ(TOrviDataLabelHelper::GetCalcIndex(word), i);
    }
    QString kept = QStringLiteral("kept");
    // Index 5 is one past the end, and the output argument must be left as it was.
    TOrviDataLabelHelper::GetCalcType(5, kept);
    EXPECT_EQ(kept, QStringLiteral("kept"));
    // Words are matched with regard to case, so "Sum" is unknown and gives -1.
    EXPECT_EQ(TOrviDataLabelHelper::GetCalcIndex(QStringLiteral("Sum")), -1);
}

} // namespace pivottest::pivotconfigtest
