/*
 * Checks how toolbar commands travel to and from JSON: which class an entry becomes, which keys
 * are written and in what order, and what a read does with missing, older or competing keys. Most
 * tests read a JSON text or fill a command, save it, and compare either single fields or the whole
 * saved text. Three settings can say where an open-form command gets its parameters, and the tests
 * fix their precedence. Cloning and assignment are covered last, through the same saved form.
 */
#include "OrviToolCommand.h"

#include "QuillTest.h"
#include "logic/LogicTestBed.h"

#include <JsonNode.h>

#include <gtest/gtest.h>

namespace OrviToolCommand_test {

using logictest::JsonKeys;

plat::JsonPtr Json(const QString &AText)
{
    return plat::TJsonNode::Parse(AText);
}

// Turns a binding list into its saved text, so that two lists can be compared in one step with all
// their entries and their order.
QString Bindings(const TOrviParamBindManager &ABindings)
{
    return ABindings.SaveToJson()->AsJson();
}

TEST(TOrviToolCommandConfig, the_operation_chooses_the_class_of_each_entry_whatever_its_type)
{
    TOrviToolCommandConfig config;

    // The second and third entries carry a type that contradicts their operation, and the
    // operation wins both times. An operation with no class of its own, and an entry that is no
    // object at all such as 7, both become a plain command line, so no entry is dropped and the
    // count is 4.
    config.ReadFromJson(Json(R"({"commandList":[
        {"operation":"openForm","fileName":"销售订单"},
        {"operation":"newForm","type":"openForm"},
        {"operation":"run","type":"newForm"},
        7]})"));

    ASSERT_EQ(config.Count(), 4);
    EXPECT_EQ(config.Items(0)->SrcType(), "openForm");
    EXPECT_EQ(config.Items(0)->FileName, u"销售订单"_qs);
    EXPECT_EQ(config.Items(1)->SrcType(), "newForm");
    EXPECT_EQ(config.Items(2)->SrcType(), "commandLine");
    EXPECT_EQ(config.Items(3)->SrcType(), "commandLine");
    const plat::JsonPtr saved = config.SaveToJson();
    EXPECT_EQ(JsonKeys(saved), QStringList{"commandList"});
    // The type written back comes from the class that was chosen, so the "openForm" that was read
    // for this entry is replaced by "newForm".
    EXPECT_EQ(saved->Get("commandList")->At(1)->GetString("type"), "newForm");
}

TEST(TOrviToolCommandConfig, reading_empties_the_list_and_takes_nothing_from_a_non_object)
{
    TOrviToolCommandConfig config;
    config.ReadFromJson(Json(R"({"commandList":[{"operation":"x"}]})"));

    // The list has one entry before this read. An array in place of the object adds nothing, but
    // the old entry still has to go.
    config.ReadFromJson(Json(R"([1])"));

    EXPECT_EQ(config.Count(), 0);
}

TEST(TOrviToolCommand, a_command_without_image_index_or_new_view_flag_keeps_minus_one_and_opens_in_a_new_view)
{
    TOrviToolCommand command;
    // Both fields start away from their defaults to show that a read treats them differently: a
    // missing imageIndex leaves the 4 in place, while a missing isInNewView sets the flag back to
    // true.
    command.ImageIndex = 4;
    command.IsInNewView = false;

    command.ReadFromJson(Json(R"({"fileName":"a.exe","caption":"运行"})"));

    EXPECT_EQ(TOrviToolCommand().ImageIndex, -1);
    EXPECT_EQ(command.ImageIndex, 4);
    EXPECT_TRUE(command.IsInNewView);
    EXPECT_EQ(command.Target(), QString());
    EXPECT_FALSE(command.IsEmpty());
    EXPECT_TRUE(TOrviToolCommand().IsEmpty());
}

TEST(TOrviToolCommand, an_older_form_style_sets_the_target_whatever_the_target_says)
{
    // formStyle is a number from 0 to 4 that maps to a target word. When present it overrides the
    // target key, even if the number is unknown: 7 together with "dlg" gives an empty target, not
    // "dlg". Only without formStyle does the target key count.
    const struct
    {
        const char *Json;
        const char *Target;
    } cases[] = {
        {R"({"formStyle":0,"target":"dlg"})", "auto"},
        {R"({"formStyle":1})", "page"},
        {R"({"formStyle":2})", "dlg"},
        {R"({"formStyle":3,"target":"dlg"})", "_self"},
        {R"({"formStyle":4})", "globalFloat"},
        {R"({"formStyle":7,"target":"dlg"})", ""},
        {R"({"formStyle":-1})", ""},
        {R"({"target":"_blank"})", "_blank"},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Json);
        TOrviNewFormToolCmd command;

        command.ReadFromJson(Json(QString::fromUtf8(entry.Json)));

        EXPECT_EQ(command.Target(), QString::fromUtf8(entry.Target));
    }
}

TEST(TOrviToolCommand, a_plain_command_writes_its_keys_in_order_and_reads_them_back)
{
    TOrviToolCommand command;
    command.FileName = QStringLiteral("http://a/b");
    command.Caption = QStringLiteral("打开");
    command.ImageIndex = 3;
    command.Operation = QStringLiteral("open");
    command.Category = QStringLiteral("web");
    command.IsInNewView = false;
    command.SetTarget(QStringLiteral("_blank"));
    command.ParamBinList().AddParamBind(QStringLiteral("a"), QStringLiteral("1"), true);

    const plat::JsonPtr saved = command.SaveToJson();
    TOrviToolCommand read;
    read.ReadFromJson(saved);

    // JsonKeys keeps the order of the keys, so this pins the order in which the command is written
    // as well as the set of keys.
    EXPECT_EQ(JsonKeys(saved), (QStringList{"type", "fileName", "caption", "imageIndex", "operation", "category",
                                        "isInNewView", "paramBindList", "target"}));
    EXPECT_EQ(saved->GetString("type"), "commandLine");
    // Saving what was read and comparing the texts covers every written field at once, including
    // ones that have no check of their own here.
    EXPECT_EQ(read.SaveToJson()->AsJson(), saved->AsJson());
}

TEST(TOrviToolCommand, an_open_form_command_written_today_carries_version_2_and_reads_back_style_and_initial_values)
{
    TOrviOpenFormToolCmd command;
    command.FileName = QStringLiteral("销售订单");
    command.StyleName = QStringLiteral("\"打印\"");
    command.IsCreateWhenNoExist = true;
    command.IsSaveFirst = true;
    command.CreatorViewClassID = QStringLiteral("v1");
    command.ParamBinList().AddParamBind(QStringLiteral("客户"), QStringLiteral("\"ACME\""), false);
    command.InitValueParamList().AddParamBind(QStringLiteral("联系人"), QStringLiteral("\"张三\""), false);
    // ResultConfig() can be null on a command, so the configuration has to be created before the
    // next line writes through the pointer.
    command.InitResultConfig();
    command.ResultConfig()->ObjClassName = QStringLiteral("订单明细");

    const plat::JsonPtr saved = command.SaveToJson();
    TOrviOpenFormToolCmd read;
    read.ReadFromJson(saved);

    EXPECT_EQ(JsonKeys(saved), (QStringList{"type", "fileName", "caption", "imageIndex", "operation", "category",
                                        "isInNewView", "paramBindList", "target", "isSaveFirst",
                                        "creatorViewClassId", "result", "isInsertWhenNotExist", "styleName",
                                        "version", "initValueList"}));
    EXPECT_EQ(saved->GetInteger("version"), 2);
    // No target was set above, and an open-form command still writes "auto".
    EXPECT_EQ(saved->GetString("target"), "auto");
    EXPECT_EQ(read.StyleName, command.StyleName);
    EXPECT_EQ(Bindings(read.InitValueParamList()), Bindings(command.InitValueParamList()));
    EXPECT_TRUE(read.IsCreateWhenNoExist);
    ASSERT_NE(read.ResultConfig(), nullptr);
    EXPECT_EQ(read.ResultConfig()->ObjClassName, u"订单明细"_qs);
    EXPECT_EQ(read.SaveToJson()->AsJson(), saved->AsJson());
}

TEST(TOrviToolCommand, an_open_form_command_without_version_has_no_style_and_copies_its_bindings_as_initial_values)
{
    TOrviOpenFormToolCmd command;

    // Without a version key the stored style and the stored initial values are ignored, and the
    // bindings serve as initial values too. The entry x is therefore replaced by a copy of the
    // entry 客户.
    command.ReadFromJson(Json(R"({"styleName":"\"打印\"","initValueList":[{"param":"x","value":"1"}],
        "paramBindList":[{"param":"客户","value":"\"ACME\"","mustFill":true}]})"));

    EXPECT_EQ(command.StyleName, QString());
    EXPECT_EQ(command.OpenFormType, optByCondition);
    EXPECT_EQ(command.InitValueParamList().Count(), 1);
    // Both lists would have one entry even if x had survived, so the count alone proves little;
    // the comparison of the texts settles it.
    EXPECT_EQ(Bindings(command.InitValueParamList()), Bindings(command.ParamBinList()));
}

TEST(TOrviToolCommand, a_system_binding_id_stands_in_for_the_bindings_of_a_new_form_command)
{
    TOrviNewFormToolCmd command;
    command.SystemParamBindID = QStringLiteral("childForm");
    command.ParamBinList().AddParamBind(QStringLiteral("a"), QStringLiteral("1"), false);

    const plat::JsonPtr saved = command.SaveToJson();
    TOrviNewFormToolCmd read;
    // The rule also holds on reading: the JSON offers both the id and a binding list, and the list
    // is left empty.
    read.ReadFromJson(Json(R"({"sysParamBindID":"childForm","paramBindList":[{"param":"a","value":"1"}]})"));

    EXPECT_EQ(saved->GetString("sysParamBindID"), "childForm");
    EXPECT_FALSE(saved->Contains("paramBindList"));
    EXPECT_EQ(read.SystemParamBindID, "childForm");
    EXPECT_EQ(read.ParamBinList().Count(), 0);
}

TEST(TOrviToolCommand, a_form_id_expression_stands_in_for_the_bindings_and_the_system_binding_id_of_an_open_form_command)
{
    TOrviOpenFormToolCmd command;

    // All three sources of parameters are given at once. The form id expression wins over the
    // system binding id, which in turn wins over the list, and the losers are cleared in the
    // command as well as left out when it is saved.
    command.ReadFromJson(Json(R"({"paramBindFormID":"本表单.编号","sysParamBindID":"childForm",
        "paramBindList":[{"param":"a","value":"1"}],"version":2})"));
    const plat::JsonPtr saved = command.SaveToJson();

    EXPECT_EQ(command.OpenFormType, optByFormID);
    EXPECT_EQ(command.ParamBindFormID, u"本表单.编号"_qs);
    EXPECT_EQ(command.SystemParamBindID, QString());
    EXPECT_EQ(command.ParamBinList().Count(), 0);
    EXPECT_EQ(saved->GetString("paramBindFormID"), u"本表单.编号"_qs);
    EXPECT_FALSE(saved->Contains("paramBindList"));
    EXPECT_FALSE(saved->Contains("sysParamBindID"));
}

TEST(TOrviToolCommand, a_new_form_command_writes_no_creator_class_or_result_it_does_not_have)
{
    TOrviNewFormToolCmd command;
    command.ReadFromJson(Json(R"({"result":{"type":"selfForm","className":"订单明细","filter":"x>1"}})"));
    ASSERT_NE(command.ResultConfig(), nullptr);
    // The command's filter is the one inside its result configuration, so it disappears together
    // with that configuration in the second read.
    EXPECT_EQ(command.Filter(), "x>1");

    // The same object is read again on purpose: a result missing from the new JSON must remove the
    // configuration left by the first read. The empty creator class counts as absent and is not
    // written.
    command.ReadFromJson(Json(R"({"creatorViewClassId":""})"));
    const plat::JsonPtr saved = command.SaveToJson();

    EXPECT_EQ(command.ResultConfig(), nullptr);
    EXPECT_EQ(command.Filter(), QString());
    EXPECT_FALSE(saved->Contains("creatorViewClassId"));
    EXPECT_FALSE(saved->Contains("result"));
    EXPECT_FALSE(saved->Contains("filter"));
}

TEST(TOrviToolCommand, a_clone_is_of_the_same_class_with_every_setting)
{
    TOrviOpenFormToolCmd command;
    // The version key has to be here, since without it styleName and initValueList would be
    // dropped while reading and the clone would be compared without them.
    command.ReadFromJson(Json(R"({"fileName":"销售订单","caption":"开","imageIndex":2,"operation":"openForm",
        "category":"c","isInNewView":false,"target":"dlg","paramBindFormID":"1","isSaveFirst":true,
        "creatorViewClassId":"v","result":{"type":"selfForm","className":"订单明细","filter":"f"},
        "isInsertWhenNotExist":true,"styleName":"s","version":2,"initValueList":[{"param":"p","value":"v"}]})"));

    const std::unique_ptr<TOrviDataSrcDefine> clone = command.Clone();

    // The clone comes back as a base pointer, so the cast is what shows that the derived class was
    // kept.
    ASSERT_NE(dynamic_cast<TOrviOpenFormToolCmd *>(clone.get()), nullptr);
    EXPECT_EQ(clone->SaveToJson()->AsJson(), command.SaveToJson()->AsJson());
}

TEST(TOrviToolCommand, assigning_from_another_class_copies_only_what_both_classes_have)
{
    TOrviNewFormToolCmd newForm;
    newForm.FileName = QStringLiteral("销售订单");
    newForm.SystemParamBindID = QStringLiteral("siblingForm");
    newForm.ParamBinList().AddParamBind(QStringLiteral("a"), QStringLiteral("1"), false);
    TOrviOpenFormToolCmd openForm;
    openForm.StyleName = QStringLiteral("s");
    openForm.ParamBindFormID = QStringLiteral("id");
    openForm.OpenFormType = optByFormID;
    TOrviFormResultConfig notACommand;

    // What both classes share, such as FileName, is copied. The settings only the open-form class
    // has keep their old values, and the binding "a" does not arrive in its list.
    openForm.Assign(&newForm);
    // A result configuration is no command, so this assignment changes nothing; FileName is
    // checked below to show it.
    newForm.Assign(&notACommand);

    EXPECT_EQ(openForm.FileName, u"销售订单"_qs);
    EXPECT_EQ(openForm.StyleName, "s");
    EXPECT_EQ(openForm.OpenFormType, optByFormID);
    EXPECT_EQ(openForm.ParamBindFormID, "id");
    EXPECT_EQ(openForm.ParamBinList().Count(), 0);
    EXPECT_EQ(newForm.FileName, u"销售订单"_qs);
}

TEST(TOrviToolCommand, a_result_configuration_clones_as_its_own_class)
{
    TOrviFormResultConfig config;
    config.ObjClassName = QStringLiteral("订单明细");
    config.SetFilter(QStringLiteral("f"));

    const std::unique_ptr<TOrviDataSrcDefine> clone = config.Clone();

    ASSERT_NE(dynamic_cast<TOrviFormResultConfig *>(clone.get()), nullptr);
    EXPECT_EQ(clone->SaveToJson()->AsJson(), config.SaveToJson()->AsJson());
}

} // namespace OrviToolCommand_test
