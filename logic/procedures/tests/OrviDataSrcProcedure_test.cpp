/*
 * Checks the procedures that build a data source, bind it to a variable and run the rest of the
 * block for its rows. One group covers the definitions: saving and reading them, creating a
 * procedure from a definition either as a copy or over the original, and finding kinds in the map
 * and the register. The other group runs the sources through RunSource, which reports whether the
 * step went on (Step) and what an expression such as q.数量 gave for the rows (Seen). Tables,
 * dialogs and message boxes are answered by the test view and by queued answers, so a test must
 * set those before it runs the source.
 */
#include "OrviDataSrcProcedure.h"

#include "OrviConstantDataSrcProcedure.h"
#include "OrviDataInterchangeArgs.h"
#include "OrviDataSrcProcedureCreator.h"
#include "OrviException.h"
#include "OrviMessageLayer.h"
#include "OrviProcedureRegister.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviToolCommand.h"
#include "ProceduresTestBed.h"

#include <atomic>
#include <thread>

using namespace procedurestest;

namespace {

// Holds the sales order template, a view over it, a context without event arguments, and the queue
// that answers the row dialogs. Tests for clipboard or device sources make a context of their own
// with the matching arguments.
class TDataSrcProcedureTest : public ::testing::Test
{
protected:
    TDataSrcProcedureTest()
    {
        RegisterLogic();
        const QString fileName = quilltest::SourceDir() + QStringLiteral("/testing/fixtures/templates/sales_order.template.json");
        Template.ReadFromJson(plat::TJsonNode::ParseUtf8(quilltest::ReadFileBytes(fileName)));
    }

    static plat::JsonPtr Json(const QString &AText) { return plat::TJsonNode::Parse(AText); }
    // An interchange document named ADataName with those rows.
    static QString Interchange(const QString &ADataName, const QString &ARows)
    {
        return QStringLiteral(R"({"quillgrid":{"version":1,"dataName":"%1"},"dataSet":[%2]})").arg(ADataName, ARows);
    }
    // ARows holds the row objects separated by commas, without the array brackets, which
    // Interchange adds. The data name goes both into the document and into the event arguments.
    TspRef<IOrviCodeBlockContext> ClipboardContext(const QString &ARows, const QString &ADataName = QStringLiteral("订单"))
    {
        const TOrviClipboardChangedEventArgs args(Interchange(ADataName, ARows), ADataName);
        return View.CreateExceuteContext(&args);
    }
    // Gives the new procedure the variable name q, which the expressions passed to RunSource refer
    // to.
    template <class T>
    static std::unique_ptr<T> Make(const QString &AVarName = QStringLiteral("q"))
    {
        auto result = std::make_unique<T>();
        result->VarName = AVarName;
        return result;
    }
    // A question captioned "询问" whose buttons are yes ("是") and no ("否了").
    static std::unique_ptr<TOrviMessageDlgProcedure> YesNoQuestion()
    {
        // Button values and the caption are expressions, not plain text. Writing 否了 as "否"&"了"
        // makes a test fail if the expression is handed on without being evaluated.
        auto result = Make<TOrviMessageDlgProcedure>();
        result->DataSrcDefine().BtnList().AddItem(mbYes, QStringLiteral(R"("是")"));
        result->DataSrcDefine().BtnList().AddItem(mbNo, QStringLiteral(R"("否"&"了")"));
        result->DataSrcDefine().ViewCaption = QStringLiteral(R"("询"&"问")");
        return result;
    }

    // Stands above View, which takes it in its constructor; members are built in the order they
    // are declared.
    TOrviUserTemplate Template;
    TDataSrcTestView View{QStringLiteral("销售订单"), Template};
    TspRef<IOrviCodeBlockContext> Context = View.CreateExceuteContext(nullptr);
    TDialogAnswers Dialogs;
};

} // namespace

TEST_F(TDataSrcProcedureTest, a_list_select_procedure_writes_its_variable_and_source_after_the_base_keys)
{
    TOrviListSelectFuncDataSrcProcedure procedure;
    procedure.Caption = QStringLiteral("选商品");
    procedure.VarName = QStringLiteral("q");
    procedure.DataSrcDefine().DataSpecName = QStringLiteral("func_list1");
    procedure.DataSrcDefine().DataSpecCaption = QStringLiteral("商品列表");

    const plat::JsonPtr json = procedure.SaveToJson();
    // The reader is created through the register by the saved name, so the test also ties that
    // name to the right class.
    const std::unique_ptr<TOrviClientProcedure> read =
        TOrviProcedureRegister::Instance().CreateProcedure(QStringLiteral("dataSrc_Func_ListSelect"));
    read->ReadFromJson(json);

    EXPECT_EQ(json->AsJson(), QStringLiteral(R"({"caption":"选商品","name":"dataSrc_Func_ListSelect","varName":"q",)"
                                             R"("srcObject":%1})")
                                  .arg(procedure.DataSrcDefine().SaveToJson()->AsJson()));
    ASSERT_TRUE(dynamic_cast<TOrviListSelectFuncDataSrcProcedure *>(read.get()));
    EXPECT_EQ(read->SaveToJson()->AsJson(), json->AsJson());
}

TEST_F(TDataSrcProcedureTest, a_missing_source_object_leaves_the_definition_at_its_defaults)
{
    TOrviListSelectFuncDataSrcProcedure procedure;

    procedure.ReadFromJson(Json(R"({"caption":"c","name":"dataSrc_Func_ListSelect","varName":"q"})"));

    EXPECT_EQ(procedure.VarName, "q");
    // Compared with a fresh definition, so the test follows the defaults if they change. The
    // dialog being on by default is checked separately.
    EXPECT_EQ(procedure.DataSrcDefine().SaveToJson()->AsJson(), TOrviListQueryDataSrc().SaveToJson()->AsJson());
    EXPECT_TRUE(procedure.DataSrcDefine().IsShowDlg());
}

TEST_F(TDataSrcProcedureTest, the_question_reads_its_message_from_the_procedure_level)
{
    // The outer msg wins over the one in srcObject. When the outer key is absent the message
    // becomes empty, and "a" from srcObject does not survive.
    const struct
    {
        const char *Json;
        const char *Msg;
    } cases[] = {
        {R"({"name":"messageDlg","varName":"q","srcObject":{"msg":"a"},"msg":"b"})", "b"},
        {R"({"name":"messageDlg","varName":"q","srcObject":{"msg":"a"}})", ""},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.Json);
        TOrviMessageDlgProcedure procedure;

        procedure.ReadFromJson(Json(QString::fromUtf8(item.Json)));

        EXPECT_EQ(procedure.DataSrcDefine().Msg, QString::fromUtf8(item.Msg));
    }
}

TEST_F(TDataSrcProcedureTest, the_question_writes_its_dialog_keys_again_after_the_source)
{
    const std::unique_ptr<TOrviMessageDlgProcedure> procedure = YesNoQuestion();
    procedure->DataSrcDefine().Msg = QStringLiteral("'确定?'");
    const plat::JsonPtr dialogKeys = plat::TJsonNode::Object();
    // The dialog keys are written into an object of their own, to have the exact text expected at
    // the end of the procedure's JSON.
    procedure->DataSrcDefine().SavePropInfoTo(dialogKeys);

    const plat::JsonPtr json = procedure->SaveToJson();
    TOrviMessageDlgProcedure read;
    read.ReadFromJson(json);

    EXPECT_TRUE(json->AsJson().contains(QStringLiteral(R"("srcObject":{"type":"messageDlg","msg":"'确定?'")")));
    // mid(1) takes off the opening brace of the dialog keys, so what remains must follow directly
    // on the "}," that closes srcObject. The message therefore stands in the JSON twice, and
    // reading uses the outer one.
    EXPECT_TRUE(json->AsJson().endsWith(QStringLiteral("},") + dialogKeys->AsJson().mid(1)));
    EXPECT_EQ(read.SaveToJson()->AsJson(), json->AsJson());
}

// Both ways of creating a procedure refuse this definition with the same message, which names the
// interface type.
TEST_F(TDataSrcProcedureTest, a_copy_procedure_of_a_drop_list_interface_is_refused)
{
    TOrviDropListQueryDataSrc dropList;

    EXPECT_EQ(quilltest::RaisedMessage<EOrviException>([&] { TOrviDataSrcProcedureCreator::CreateSrcCopyProdure(&dropList); }),
              "还未支持数据接口([lrtDropList])的数据源，请联系开发人员检查!");
    EXPECT_EQ(quilltest::RaisedMessage<EOrviException>([&] { TOrviDataSrcProcedureCreator::CreateSrcProdure(&dropList); }),
              "还未支持数据接口([lrtDropList])的数据源，请联系开发人员检查!");
}

TEST_F(TDataSrcProcedureTest, a_definition_class_without_a_kind_is_refused_and_none_gives_none)
{
    TOrviToolCommand command;

    EXPECT_EQ(quilltest::RaisedMessage<EOrviException>([&] { TOrviDataSrcProcedureCreator::CreateSrcCopyProdure(&command); }),
              "还未支持对数据源定义类型[commandLine]，请联系开发人员检查!");
    // A null definition is no error: both calls return null, so callers have to check the result.
    EXPECT_EQ(TOrviDataSrcProcedureCreator::CreateSrcCopyProdure(nullptr), nullptr);
    EXPECT_EQ(TOrviDataSrcProcedureCreator::CreateSrcProdure(nullptr), nullptr);
}

TEST_F(TDataSrcProcedureTest, a_copy_procedure_owns_a_copy_of_the_definition)
{
    TOrviClipboardData clipboard;
    clipboard.IsShowDlg = true;
    clipboard.SetFilter(QStringLiteral("剪贴板数据源.数量>0"));

    const std::unique_ptr<TOrviDataSrcProcedure> procedure = TOrviDataSrcProcedureCreator::CreateSrcCopyProdure(&clipboard);
    // The filter is changed after the copy was made; the procedure must still hold the earlier
    // one.
    clipboard.SetFilter(QStringLiteral("later"));

    auto *kind = dynamic_cast<TOrviCliboardSrcProcedure *>(procedure.get());
    ASSERT_TRUE(kind);
    EXPECT_NE(&kind->DataSrcDefine(), &clipboard);
    EXPECT_TRUE(kind->DataSrcDefine().IsShowDlg);
    EXPECT_EQ(kind->DataSrcDefine().Filter(), "剪贴板数据源.数量>0");
}

TEST_F(TDataSrcProcedureTest, a_procedure_of_the_definition_itself_sees_its_later_changes)
{
    TOrviSelfData self;
    self.ObjClassName = QStringLiteral("tableDefine1");

    // No copy is made here: the procedure works on the caller's object, which therefore has to
    // outlive it.
    const std::unique_ptr<TOrviDataSrcProcedure> procedure = TOrviDataSrcProcedureCreator::CreateSrcProdure(&self);
    self.ObjClassName = QStringLiteral("tableDefine2");

    auto *kind = dynamic_cast<TOrviSelfSrcProcedure *>(procedure.get());
    ASSERT_TRUE(kind);
    EXPECT_EQ(&kind->DataSrcDefine(), &self);
    EXPECT_EQ(kind->DataSrcDefine().ObjClassName, "tableDefine2");
}

TEST_F(TDataSrcProcedureTest, a_list_select_field_binding_gives_a_list_select_procedure_over_a_list_query)
{
    TOrviListSelectSpecSrc binding;
    binding.DataSpecName = QStringLiteral("func_list1");
    binding.IsMultiSelect = true;

    // The two calls differ for a field binding. The copy is turned into a list query definition
    // that takes over the specification name and the multi-select flag, while the other procedure
    // keeps pointing at the binding itself.
    const std::unique_ptr<TOrviDataSrcProcedure> copy = TOrviDataSrcProcedureCreator::CreateSrcCopyProdure(&binding);
    const std::unique_ptr<TOrviDataSrcProcedure> same = TOrviDataSrcProcedureCreator::CreateSrcProdure(&binding);

    auto *kind = dynamic_cast<TOrviListSelectFuncDataSrcProcedure *>(copy.get());
    ASSERT_TRUE(kind);
    EXPECT_TRUE(dynamic_cast<TOrviListQueryDataSrc *>(&kind->DataSrcDefine()));
    EXPECT_EQ(kind->DataSrcDefine().DataSpecName, "func_list1");
    EXPECT_TRUE(kind->DataSrcDefine().IsMultiSelect);
    EXPECT_EQ(&same->BaseDataSrcDefine(), &binding);
}

// The constructors take a definition of the base type and cast it to their own kind, so a wrong
// kind fails at construction and not later, when the source is run.
TEST_F(TDataSrcProcedureTest, a_kind_made_for_a_definition_of_another_class_raises_the_class_cast_error)
{
    TOrviClipboardData clipboard;

    EXPECT_THROW(TOrviSelfSrcProcedure{clipboard}, EInvalidCast);
    EXPECT_THROW(TOrviMessageDlgProcedure{clipboard}, EInvalidCast);
    EXPECT_THROW(TOrviListSelectFuncDataSrcProcedure{clipboard}, EInvalidCast);
}

TEST_F(TDataSrcProcedureTest, the_map_finds_kinds_by_exact_definition_class_and_by_kind_word)
{
    const TOrviDataSrcProcedureMapList &map = TOrviDataSrcProcedureMapList::Instance();

    const TOrviDataSrcProcedureClass *byWord = map.FindProcedureClass(QStringLiteral("CLIPBOARD"));
    const TOrviDataSrcProcedureClass *byClass = map.FindProcedureClass(typeid(TOrviMessageDlgDataSrcDefine));

    ASSERT_TRUE(byWord);
    EXPECT_EQ(byWord->ClassName, "TOrviCliboardSrcProcedure");
    ASSERT_TRUE(byClass);
    EXPECT_EQ(byClass->ClassName, "TOrviMessageDlgProcedure");
    // The constant source has a definition class but no entry under it, and the word
    // templateFunction has none either; both lookups give null instead of raising.
    EXPECT_EQ(map.FindProcedureClass(typeid(TOrviConstantDataSrcDefine)), nullptr);
    EXPECT_EQ(map.FindProcedureClass(QStringLiteral("templateFunction")), nullptr);
    const TOrviDataSrcProcedureClass *excel = map.FindProcedureClass(typeid(TOrviExcelDataSrcDefine));
    ASSERT_TRUE(excel);
    EXPECT_EQ(excel->ClassName, "TOrviExcelDataSrcDefineProcedure");
}

TEST_F(TDataSrcProcedureTest, the_register_creates_the_client_table_kinds_by_id)
{
    const struct
    {
        const char16_t *Name;
        const char16_t *ClassName;
    } kinds[] = {
        {u"dataSrc_Func_ListSelect", u"TOrviListSelectFuncDataSrcProcedure"},
        {u"messageDlg", u"TOrviMessageDlgProcedure"},
        {u"dataSrc_SelfForm", u"TOrviSelfSrcProcedure"},
        {u"dataSrc_Clipboard", u"TOrviCliboardSrcProcedure"},
        {u"dataSrc_EventData", u"TOrviEventDataSrcProcedure"},
    };
    for (const auto &kind : kinds) {
        const QString name = QString::fromUtf16(kind.Name);
        SCOPED_TRACE(name.toStdString());

        const std::unique_ptr<TOrviClientProcedure> procedure = TOrviProcedureRegister::Instance().CreateProcedure(name);

        // The cast fails for a null result as well, so this line covers both an unregistered name
        // and a class of another family.
        ASSERT_TRUE(dynamic_cast<TOrviDataSrcProcedure *>(procedure.get()));
        EXPECT_EQ(procedure->ClassName(), QString::fromUtf16(kind.ClassName));
        EXPECT_EQ(procedure->GetName(), name);
    }
}

TEST_F(TDataSrcProcedureTest, the_compose_flag_makes_the_rows_one)
{
    const struct
    {
        const char *Rows;
        const char *Composed;
    } cases[] = {
        {R"({"名称":"a"},{"名称":"b"},{"名称":"c"})", "a,b,c"},
        {R"({"名称":1},{"名称":2})", "3"},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.Rows);
        auto procedure = Make<TOrviCliboardSrcProcedure>();
        procedure->DataSrcDefine().SetIsComposeMultiRecAsOne(true);

        const TSourceRun run = RunSource(*procedure, *ClipboardContext(QString::fromUtf8(item.Rows)), "q.名称");

        EXPECT_TRUE(run.Step);
        EXPECT_EQ(run.Seen, QStringList{QString::fromUtf8(item.Composed)});
    }
}

TEST_F(TDataSrcProcedureTest, a_table_without_rows_runs_the_rest_not_at_all_and_the_step_goes_on)
{
    View.Tables[QStringLiteral("tableDefine1")] = [] { return QuantityTable({}); };
    auto procedure = Make<TOrviSelfSrcProcedure>();
    procedure->DataSrcDefine().ObjClassName = QStringLiteral("tableDefine1");
    // Composing must not make a row out of nothing: with an empty table the rest of the block does
    // not run, yet the step counts as done.
    procedure->DataSrcDefine().SetIsComposeMultiRecAsOne(true);

    const TSourceRun run = RunSource(*procedure, *Context, "q.数量");

    EXPECT_TRUE(run.Step);
    EXPECT_TRUE(run.Seen.isEmpty());
}

TEST_F(TDataSrcProcedureTest, the_clipboard_filter_drops_rows_and_leaves_its_name_unbound)
{
    // The row with 0 lies between the two that pass, so the result 1, 2 shows that the filter
    // drops a row without ending the walk.
    const QString rows = QStringLiteral(R"({"数量":1},{"数量":0},{"数量":2})");
    auto procedure = Make<TOrviCliboardSrcProcedure>();
    procedure->DataSrcDefine().SetFilter(QStringLiteral("剪贴板数据源.数量>0"));
    const TspRef<IOrviCodeBlockContext> context = ClipboardContext(rows);

    const TSourceRun run = RunSource(*procedure, *context, "q.数量");

    EXPECT_TRUE(run.Step);
    EXPECT_EQ(run.Seen, (QStringList{"1", "2"}));
    // 剪贴板数据源 is bound just while the filter runs. Afterwards the rows can be reached through q
    // alone, and the old name raises an error.
    EXPECT_THROW(context->CalcString(QStringLiteral("剪贴板数据源.数量")), std::exception);
}

TEST_F(TDataSrcProcedureTest, a_failing_filter_leaves_the_clipboard_name_unbound)
{
    auto procedure = Make<TOrviCliboardSrcProcedure>();
    // The filter names a column the rows do not have, so its evaluation raises. The binding has to
    // be undone on this path too, or the name would stay behind in the context.
    procedure->DataSrcDefine().SetFilter(QStringLiteral("剪贴板数据源.无此列>0"));
    const TspRef<IOrviCodeBlockContext> context = ClipboardContext(QStringLiteral(R"({"数量":1})"));

    EXPECT_THROW(RunSource(*procedure, *context, "q.数量"), std::exception);

    EXPECT_THROW(context->CalcString(QStringLiteral("剪贴板数据源.数量")), std::exception);
}

TEST_F(TDataSrcProcedureTest, an_event_kind_without_its_event_arguments_is_false_and_runs_nothing)
{
    const TOrviDeviceEventDataArgs deviceArgs(QStringLiteral("秤"), Interchange("称重", R"({"数量":1})"), QStringLiteral("称重"));
    const TspRef<IOrviCodeBlockContext> deviceContext = View.CreateExceuteContext(&deviceArgs);
    auto clipboard = Make<TOrviCliboardSrcProcedure>();
    clipboard->DataSrcDefine().IsShowDlg = true;

    // One context has no event arguments and the other has those of a device; the clipboard source
    // accepts neither. It stops the block without an exception, and the dialog is not asked
    // although it is switched on.
    const TSourceRun none = RunSource(*clipboard, *Context, "q.数量");
    const TSourceRun other = RunSource(*clipboard, *deviceContext, "q.数量");

    EXPECT_FALSE(none.Step);
    EXPECT_FALSE(other.Step);
    EXPECT_TRUE(none.Seen.isEmpty() && other.Seen.isEmpty());
    EXPECT_TRUE(Dialogs.Asked.isEmpty());
}

TEST_F(TDataSrcProcedureTest, the_event_kinds_ask_the_dialog_under_their_prefix_and_the_data_name)
{
    const TOrviDeviceEventDataArgs deviceArgs(QStringLiteral("秤"), Interchange("称重", R"({"数量":5})"), QStringLiteral("称重"));
    auto clipboard = Make<TOrviCliboardSrcProcedure>();
    clipboard->DataSrcDefine().IsShowDlg = true;
    auto device = Make<TOrviEventDataSrcProcedure>();
    device->DataSrcDefine().IsShowDlg = true;
    device->DataSrcDefine().SetFilter(QStringLiteral("设备数据源.数量=5"));
    // One answer for each run, taken in order; both choose the first row.
    Dialogs.Answers = {std::vector<int>{0}, std::vector<int>{0}};

    const TSourceRun fromClipboard = RunSource(*clipboard, *ClipboardContext(R"({"数量":1})"), "q.数量");
    const TSourceRun fromDevice = RunSource(*device, *View.CreateExceuteContext(&deviceArgs), "q.数量");

    // The name the dialog is asked under joins the kind's prefix and the data name of the event,
    // so clipboard and device selections are kept apart.
    EXPECT_EQ(Dialogs.Asked, (QStringList{"orviClipboard_订单", "orviDevice_称重"}));
    EXPECT_EQ(fromClipboard.Seen, QStringList{"1"});
    EXPECT_EQ(fromDevice.Seen, QStringList{"5"});
}

TEST_F(TDataSrcProcedureTest, the_table_keeps_the_chosen_rows_in_the_order_chosen)
{
    auto procedure = Make<TOrviCliboardSrcProcedure>();
    procedure->DataSrcDefine().IsShowDlg = true;
    procedure->DataSrcDefine().IsMultiSelect = true;
    // Indexes count from zero: 3 is the row with 40 and 1 the row with 20. The result 40, 20
    // follows the order of choosing, not that of the table.
    Dialogs.Answers = {std::vector<int>{3, 1}};

    const TSourceRun run = RunSource(*procedure, *ClipboardContext(R"({"数量":10},{"数量":20},{"数量":30},{"数量":40})"), "q.数量");

    EXPECT_TRUE(run.Step);
    EXPECT_EQ(run.Seen, (QStringList{"40", "20"}));
}

TEST_F(TDataSrcProcedureTest, a_cancelled_selection_stops_the_block_without_a_message)
{
    auto procedure = Make<TOrviCliboardSrcProcedure>();
    procedure->DataSrcDefine().IsShowDlg = true;
    // nullopt stands for a cancelled dialog, as opposed to a list of chosen rows.
    Dialogs.Answers = {std::nullopt};

    const TSourceRun run = RunSource(*procedure, *ClipboardContext(R"({"数量":1})"), "q.数量");

    EXPECT_FALSE(run.Step);
    EXPECT_TRUE(run.Seen.isEmpty());
}

TEST_F(TDataSrcProcedureTest, a_self_form_source_hands_its_filter_over_and_asks_the_dialog_for_a_repeating_table)
{
    View.Tables[QStringLiteral("tableDefine0")] = [] { return QuantityTable({7}); };
    // This table returns its three rows whatever filter it is asked with. Index 2 in the answer
    // below thus picks 3, which shows that the procedure leaves filtering to the view and does not
    // repeat it.
    View.Tables[QStringLiteral("tableDefine1")] = [] { return QuantityTable({1, 2, 3}); };
    auto master = Make<TOrviSelfSrcProcedure>();
    master->DataSrcDefine().ObjClassName = QStringLiteral("tableDefine0");
    master->DataSrcDefine().IsShowDlg = true;
    auto detail = Make<TOrviSelfSrcProcedure>();
    detail->DataSrcDefine().ObjClassName = QStringLiteral("tableDefine1");
    detail->DataSrcDefine().IsShowDlg = true;
    detail->DataSrcDefine().IsIncludeHideRow = true;
    detail->DataSrcDefine().SetFilter(QStringLiteral("数量>1"));
    Dialogs.Answers = {std::vector<int>{2}};

    const TSourceRun fromMaster = RunSource(*master, *Context, "q.数量");
    const TSourceRun fromDetail = RunSource(*detail, *Context, "q.数量");

    EXPECT_EQ(fromMaster.Seen, QStringList{"7"});
    EXPECT_EQ(fromDetail.Seen, QStringList{"3"});
    // One question for two runs: the master's table does not repeat, so its dialog flag has no
    // effect. The dialog is asked under the caption 销售订单.
    EXPECT_EQ(Dialogs.Asked, QStringList{"销售订单"});
    // A request reads table, filter and the flag for hidden rows, parted by bars; the filter and
    // the flag go to the view unchanged.
    EXPECT_EQ(View.TableRequests, (QStringList{"tableDefine0||0", "tableDefine1|数量>1|1"}));
}

TEST_F(TDataSrcProcedureTest, a_self_form_table_the_view_lacks_is_false_or_raises_with_the_dialog)
{
    // The view can supply x, but the template does not define it. With the dialog on, the
    // template's table is needed, so this raises an error; a table that the view lacks, with the
    // dialog off, just gives false.
    View.Tables[QStringLiteral("x")] = [] { return QuantityTable({1}); };
    auto missing = Make<TOrviSelfSrcProcedure>();
    missing->DataSrcDefine().ObjClassName = QStringLiteral("nothing");
    auto unknown = Make<TOrviSelfSrcProcedure>();
    unknown->DataSrcDefine().ObjClassName = QStringLiteral("x");
    unknown->DataSrcDefine().IsShowDlg = true;

    EXPECT_FALSE(RunSource(*missing, *Context, "q.数量").Step);
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { RunSource(*unknown, *Context, "q.数量"); }),
              "找不到本表单的表x,请联系设计人员检查!");
}

TEST_F(TDataSrcProcedureTest, the_self_form_dialog_is_offered_for_repeating_tables_only)
{
    TOrviSelfSrcProcedure procedure;

    const auto allowed = [&](const char *ATable, IOrviBizTemplate *ATemplate) {
        procedure.DataSrcDefine().ObjClassName = QString::fromUtf8(ATable);
        return procedure.IsAllowShowDlg(ATemplate);
    };

    EXPECT_TRUE(allowed("tableDefine1", &Template));
    EXPECT_TRUE(allowed("tableDefine2", &Template));
    // tableDefine0 is the master table, which does not repeat. An unknown table or a null template
    // gives false as well, without raising.
    EXPECT_FALSE(allowed("tableDefine0", &Template));
    EXPECT_FALSE(allowed("nothing", &Template));
    EXPECT_FALSE(allowed("tableDefine1", nullptr));
    // The clipboard kind needs no template to allow its dialog.
    EXPECT_TRUE(TOrviCliboardSrcProcedure().IsAllowShowDlg(nullptr));
}

TEST_F(TDataSrcProcedureTest, the_pressed_button_gives_its_value_as_text)
{
    const std::unique_ptr<TOrviMessageDlgProcedure> procedure = YesNoQuestion();
    // The message box is answered with No, so the value of the No button is evaluated and arrives
    // as the column 返回值.
    TModalAnswer answer(mrNo);

    const TSourceRun run = RunSource(*procedure, *Context, "q.返回值");

    EXPECT_TRUE(run.Step);
    EXPECT_EQ(run.Seen, QStringList{"否了"});
    EXPECT_EQ(answer.Shown, QStringList{"询问"});
}

TEST_F(TDataSrcProcedureTest, a_question_without_buttons_or_with_an_answer_it_lacks_raises)
{
    auto empty = Make<TOrviMessageDlgProcedure>();
    const std::unique_ptr<TOrviMessageDlgProcedure> yesNo = YesNoQuestion();
    // YesNoQuestion has no Cancel button, so this answer matches nothing in the list. It gets a
    // message of its own, different from the one for the unknown result 12 below.
    TModalAnswer answer(mrCancel);

    const QString noButtons = quilltest::RaisedMessage<Exception>([&] { RunSource(*empty, *Context, "q.返回值"); });
    const QString cancel = quilltest::RaisedMessage<Exception>([&] { RunSource(*yesNo, *Context, "q.返回值"); });
    answer.Result = 12;
    const QString unknown = quilltest::RaisedMessage<Exception>([&] { RunSource(*yesNo, *Context, "q.返回值"); });

    EXPECT_EQ(noButtons, "询问对话框的按钮为空，请联系设计人员检查！");
    EXPECT_EQ(cancel, "在构建询问对话框返回值时未处理mbCancel枚举变量，请联系开发人员检查");
    EXPECT_EQ(unknown, "询问对话框的返回值ID:12未处理, 请联系开发人员检查！");
    // Three runs but two boxes shown: the question without buttons raises before anything is
    // displayed.
    EXPECT_EQ(answer.Shown.size(), 2);
}

TEST_F(TDataSrcProcedureTest, off_the_main_thread_a_question_raises_at_once_and_nothing_waits)
{
    const std::unique_ptr<TOrviMessageDlgProcedure> procedure = YesNoQuestion();
    TModalAnswer answer(mrYes);
    // The executor is created and initialised on the main thread; Execute alone runs on the
    // worker, so the error comes from that call.
    const TspRef<IOrviProcedureExecutor> executor = procedure->CreateExecuter();
    executor->Init(*Context);
    std::atomic<bool> done = false;
    QString error;

    std::thread worker([&] {
        // The callback may be null here because the step raises before it would run the rest of
        // the block.
        error = quilltest::RaisedMessage<EOrviException>([&] { executor->Execute(nullptr); });
        done = true;
    });
    // Serving the event loop meanwhile: a step that waited for the main
    // thread would be answered, not hang the test.
    const bool finished = quilltest::WaitFor([&] { return done.load(); });
    // The join has to come before error is read, since the worker writes that text without a lock.
    // The atomic done flag serves just to end the waiting.
    worker.join();

    EXPECT_TRUE(finished);
    EXPECT_EQ(error, "询问对话框只能在主线程中显示，请联系开发人员检查!");
    // Raising alone is not enough: the message box must not have been shown from the worker thread
    // either.
    EXPECT_TRUE(answer.Shown.isEmpty());
}
