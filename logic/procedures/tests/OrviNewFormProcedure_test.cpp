/*
 * Runs the steps newForm, openForm and openFormList and checks whether they navigate the view,
 * load a dialog or raise an error. Small helpers build the stored JSON of a step, and the fixture
 * runs it against a local server. Navigations entries read target|address|header, the dialog
 * view's Loaded holds the addresses opened in a dialog, and Rest holds what the following steps
 * evaluated. Tables returned from a dialog come from the static ReturnTables callback. The last
 * test runs a dialog and a commit as a whole block.
 */
#include "OrviNewFormProcedure.h"

#include "FormOpeningTestBed.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviDataSrcProcedureCreator.h"
#include "OrviClientCodeBlock.h"
#include "OrviClientFormula.h"

namespace OrviNewFormProcedure_test {

using formopeningtest::TDialogFormView;

// A table of that caption with one integer column 数量 holding AValues.
std::unique_ptr<TOrviDataTable> Quantities(const QString &ACaption, const std::vector<int> &AValues)
{
    auto table = std::make_unique<TOrviDataTable>();
    table->SetTableCaption(ACaption);
    table->AddColumn(QStringLiteral("f2"), QStringLiteral("数量"), lftInteger);
    // Adds one row per value, in the given order; index 0 is the column just added.
    for (const int value : AValues)
        table->AddDataRow()->SetAsInt64(0, value);
    return table;
}

// The stored JSON of a new-form step on ATemplate with that target and the
// command's further keys AMore.
QString NewForm(const QString &ATemplate, const QString &ATarget, const QString &AMore = QString())
{
    // The arguments go into the text as they are, so quotes in ATarget must already be escaped.
    // AMore is a list of JSON members without a leading comma, which is added here when there are
    // any.
    return QStringLiteral(R"({"name":"newForm","caption":"新建","varName":"明细","commandConfig":
        {"type":"newForm","fileName":"%1","target":"%2"%3}})")
        .arg(ATemplate, ATarget, AMore.isEmpty() ? QString() : u',' + AMore);
}

QString OpenForm(const QString &ACommand)
{
    // ACommand follows a fixed comma and must therefore hold at least one member. The target is
    // always the page; tests of a dialog write their own JSON.
    return QStringLiteral(R"({"name":"openForm","caption":"打开","varName":"明细","commandConfig":
        {"type":"openForm","fileName":"销售订单","target":"page","version":2,%1}})")
        .arg(ACommand);
}

class TNewFormProcedure : public formopeningtest::TFormOpeningFixture
{
};

TEST_F(TNewFormProcedure, the_kinds_of_the_register_keep_their_command_under_command_config)
{
    const std::unique_ptr<TOrviClientProcedure> openList = Procedure(R"({"name":"openFormList"})");
    const std::unique_ptr<TOrviClientProcedure> newForm = Procedure(NewForm("销售订单", "dlg"));

    auto *list = dynamic_cast<TOrviOpenFormListProcedure *>(openList.get());
    ASSERT_NE(list, nullptr);
    // A list opens as a page by default, whereas the two kinds that open a single form leave the
    // decision to "auto".
    EXPECT_EQ(list->Target(), "page");
    EXPECT_EQ(TOrviNewFormProcedure().Target(), "auto");
    EXPECT_EQ(TOrviOpenFormProcedure().Target(), "auto");
    const plat::JsonPtr saved = newForm->SaveToJson();
    EXPECT_EQ(saved->GetString("varName"), u"明细"_qs);
    EXPECT_EQ(saved->Get("commandConfig")->GetString("target"), "dlg");
    // A source object that was never set is not written to the JSON.
    EXPECT_FALSE(saved->Contains("srcObject"));
    EXPECT_EQ(newForm->Clone()->SaveToJson()->AsJson(), saved->AsJson());
}

TEST_F(TNewFormProcedure, the_data_source_words_and_the_map_give_the_tool_command_kinds)
{
    // The presence of paramBindFormID is what makes this an opening by id, checked below as
    // optByFormID.
    const std::unique_ptr<TOrviDataSrcDefine> define = TOrviDataSrcDefineCreator::CreateDataSrcDefine(
        plat::TJsonNode::Parse(R"({"type":"openForm","fileName":"销售订单","paramBindFormID":"1"})"));
    ASSERT_NE(dynamic_cast<TOrviOpenFormToolCmd *>(define.get()), nullptr);

    // The two creators differ in ownership. CreateSrcProdure makes the procedure work on the
    // caller's definition, the same address, so that definition has to outlive it;
    // CreateSrcCopyProdure gives the procedure a definition of its own.
    const std::unique_ptr<TOrviDataSrcProcedure> shared = TOrviDataSrcProcedureCreator::CreateSrcProdure(define.get());
    TOrviNewFormToolCmd newCommand;
    const std::unique_ptr<TOrviDataSrcProcedure> copied = TOrviDataSrcProcedureCreator::CreateSrcCopyProdure(&newCommand);

    auto *openForm = dynamic_cast<TOrviOpenFormProcedure *>(shared.get());
    ASSERT_NE(openForm, nullptr);
    EXPECT_EQ(&openForm->ToolCmd(), define.get());
    EXPECT_EQ(openForm->OpenFormCmd().OpenFormType, optByFormID);
    EXPECT_EQ(copied->ClassName(), "TOrviNewFormProcedure");
    EXPECT_NE(&copied->BaseDataSrcDefine(), &newCommand);
    // The type word is recognised regardless of case.
    EXPECT_TRUE(TOrviDataSrcDefineCreator::CreateDataSrcDefine(plat::TJsonNode::Parse(R"({"type":"NEWFORM"})")));
}

TEST_F(TNewFormProcedure, a_new_form_opens_the_blank_form_rule_with_the_bindings_appended)
{
    const bool goesOn =
        RunStep(NewForm("销售订单", "page", R"("paramBindList":[{"param":"客户","value":"\"ACME\""}])"));

    EXPECT_TRUE(goesOn);
    // The editing in the current view is ended when a form is opened from it. The empty part
    // before the first bar of the navigation is what the target "page" gives.
    EXPECT_EQ(View.Records, QStringList{"FinishEdit"});
    EXPECT_EQ(View.Navigations, QStringList{u"|/app/销售订单/new?客户=ACME|"_qs});
    EXPECT_EQ(Rest, QStringList{"rest"});
}

TEST_F(TNewFormProcedure, the_own_template_passes_the_views_parameters_with_its_own_bindings_another_only_its_bindings)
{
    // A parameter of the current view. It is passed on, ahead of the step's bindings, when the
    // step names 本模板, the view's own template; a step on 客户档案 gets just its bindings.
    View.Params.SetValue(QStringLiteral("编号"), QStringLiteral("5001"));
    const QString bindings = QStringLiteral(R"("paramBindList":[{"param":"客户","value":"\"ACME\""}])");

    RunStep(NewForm("本模板", "page", bindings));
    RunStep(NewForm("客户档案", "page", bindings));

    EXPECT_EQ(View.Navigations, (QStringList{u"|/app/销售订单/new?编号=5001&客户=ACME|"_qs,
                                             u"|/app/客户档案/new?客户=ACME|"_qs}));
}

TEST_F(TNewFormProcedure, the_target_decides_between_navigating_the_view_and_a_dialog)
{
    const struct
    {
        const char *Target;
        const char *Style;
        const char *Navigation; // none: a dialog
    } cases[] = {
        {"auto", "_self", "_self"}, {"auto", "", nullptr},      {"DLG", "", nullptr},
        {"page", "", ""},           {"_top", "", "_top"},       {"globalFloat", "", "globalFloat"},
        {"\"_bla\"&\"nk\"", "", "_blank"},
    };
    // "auto" follows the view's orviFormStyle: "_self" navigates, an empty style opens a dialog.
    // "DLG" shows that case does not matter, "page" becomes an empty target, other names pass
    // through unchanged, and an expression such as "_bla"&"nk" is evaluated first, giving
    // "_blank".
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Target);
        View.Navigations.clear();
        // Loaded is static and shared by all dialog views, so it has to be emptied for each round.
        TDialogFormView::Loaded.clear();
        View.Data[QStringLiteral("orviFormStyle")] = logictest::Text(QString::fromUtf8(entry.Style));
        // The target ends up inside a JSON string, so its own quotes need escaping.
        const QString target = QString::fromUtf8(entry.Target).replace(u'"', QStringLiteral("\\\""));

        EXPECT_TRUE(RunStep(NewForm("销售订单", target)));

        if (entry.Navigation) {
            EXPECT_EQ(View.Navigations, QStringList{QString::fromUtf8(entry.Navigation) + u"|/app/销售订单/new|"_qs});
            EXPECT_TRUE(TDialogFormView::Loaded.isEmpty());
        } else {
            EXPECT_TRUE(View.Navigations.isEmpty());
            EXPECT_EQ(TDialogFormView::Loaded, QStringList{u"/app/销售订单/new"_qs});
        }
    }
}

// The view's own style says nothing about another template, so that template is fetched first;
// this is the one request expected here.
TEST_F(TNewFormProcedure, auto_on_another_template_takes_that_templates_form_style)
{
    RunStep(NewForm("客户档案", "auto"));

    EXPECT_EQ(View.Navigations, QStringList{u"|/app/客户档案/new|"_qs});
    EXPECT_EQ(Requests(), QStringList{u"GET /app/客户档案/template"_qs});
}

// The error quotes the target expression as it was written, and nothing is opened.
TEST_F(TNewFormProcedure, a_failing_target_expression_names_the_expression)
{
    EXPECT_TRUE(StepError(NewForm("销售订单", "本表单.去向")).contains(u"计算目标窗体表达式本表单.去向出错:"_qs));
    EXPECT_TRUE(View.Navigations.isEmpty());
}

// The failure belongs to the dialog: it is shown once as a message and not raised to the block, so
// the step still returns true.
TEST_F(TNewFormProcedure, an_error_inside_the_dialog_is_shown_under_its_caption_and_the_block_goes_on)
{
    const bool goesOn = RunStep(NewForm("没有的模板", "dlg"));

    EXPECT_TRUE(goesOn);
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown[0].contains(u"访问视图出错"_qs)) << Shown[0].toStdString();
}

TEST_F(TNewFormProcedure, a_dialog_with_a_result_configuration_returns_the_rows_that_pass_its_filter_in_order)
{
    // The first table of the pair is the main table, the second the detail table that className
    // picks below. The filter compares each detail row with the main quantity 1, so of 2, 1, 5, 0,
    // 3 the rows 2, 5 and 3 remain, in their old order.
    TDialogFormView::ReturnTables = [] {
        return std::make_pair(Quantities(QStringLiteral("销售订单"), {1}),
                              Quantities(QStringLiteral("订单明细"), {2, 1, 5, 0, 3}));
    };
    const QString form = NewForm("销售订单", "dlg",
                                 R"("result":{"type":"selfForm","className":"订单明细","filter":"销售订单.订单明细.数量>销售订单.数量"})");

    EXPECT_TRUE(RunStep(form, QStringLiteral("明细.数量")));
    // With this answer of the dialog the same step returns false and adds nothing to Rest,
    // although the tables are still offered.
    AnswerModal = 2;
    EXPECT_FALSE(RunStep(form, QStringLiteral("明细.数量")));

    EXPECT_EQ(Rest, (QStringList{"2", "5", "3"}));
}

// Here className names the main table, and there is no detail table. Its one row holds 4: the
// filter 数量=4 keeps it and the rest runs once, while 数量=5 leaves no row, so the rest does not run
// but the step still returns true.
TEST_F(TNewFormProcedure, a_returned_main_table_is_kept_or_emptied_by_its_filter_once)
{
    for (const bool passes : {true, false}) {
        SCOPED_TRACE(passes);
        Rest.clear();
        TDialogFormView::ReturnTables = [] { return std::make_pair(Quantities(QStringLiteral("销售订单"), {4}), nullptr); };
        const QString filter = passes ? QStringLiteral("销售订单.数量=4") : QStringLiteral("销售订单.数量=5");
        const QString form = NewForm("销售订单", "dlg",
                                     QStringLiteral(R"("result":{"type":"selfForm","className":"销售订单","filter":"%1"})")
                                         .arg(filter));

        EXPECT_TRUE(RunStep(form, QStringLiteral("明细.数量")));

        EXPECT_EQ(Rest, passes ? QStringList{"4"} : QStringList{});
    }
}

TEST_F(TNewFormProcedure, an_open_form_list_opens_the_list_as_a_page_with_its_parameters)
{
    const std::unique_ptr<TOrviClientProcedure> procedure = Procedure(R"({"name":"openFormList"})");
    auto &list = dynamic_cast<TOrviOpenFormListProcedure &>(*procedure);
    // The step is completed in code after reading, as its JSON held nothing but the name. The
    // parameters appear in the address in the order they were bound.
    list.ToolCmd().FileName = QStringLiteral("销售订单");
    list.ParamBindManager().AddParamBind(QStringLiteral("a"), QStringLiteral("1"), false);
    list.ParamBindManager().AddParamBind(QStringLiteral("b"), QStringLiteral("2"), false);

    EXPECT_TRUE(RunStep(list));

    EXPECT_EQ(View.Navigations, QStringList{u"|/app/销售订单/list?a=1&b=2|"_qs});
}

class TOpenFormProcedure : public formopeningtest::TFormOpeningFixture
{
};

// The id expression is present but evaluates to an empty text. That is raised as an error before
// any request goes out.
TEST_F(TOpenFormProcedure, by_id_an_empty_id_is_a_design_error)
{
    const QString error = StepError(OpenForm(R"("paramBindFormID":"\"\"")"));

    EXPECT_TRUE(error.contains(u"打开表单ID为空, 请联系设计人员检查!"_qs)) << error.toStdString();
    EXPECT_TRUE(Requests().isEmpty());
}

TEST_F(TOpenFormProcedure, by_id_opens_the_form_rule_of_the_evaluated_id)
{
    // The id is an expression too: "500"&"1" is joined to 5001 before the address is built.
    EXPECT_TRUE(RunStep(OpenForm(R"("paramBindFormID":"\"500\"&\"1\"")")));

    EXPECT_EQ(View.Navigations, QStringList{u"|/app/销售订单/5001|"_qs});
}

TEST_F(TOpenFormProcedure, by_condition_one_match_opens_without_asking)
{
    // The picker must stay unused when the query finds a single form; a call to it fails the test.
    OrviViewHooks().SelectListForm = [](TOrviPageService &, TOrviStringResponse &, QString &) -> bool {
        ADD_FAILURE() << "asked";
        return false;
    };

    EXPECT_TRUE(RunStep(OpenForm(R"("paramBindList":[{"param":"客户","value":"\"华为\""}])")));

    // One list query finds the form, and its id goes into the address. The condition itself is not
    // part of that address.
    EXPECT_EQ(Requests(), QStringList{u"GET /app/销售订单/list?客户=华为"_qs});
    EXPECT_EQ(View.Navigations, QStringList{u"|/app/销售订单/5001|"_qs});
}

// Without a match the step opens nothing and still goes on. With isInsertWhenNotExist it opens a
// blank form, which receives the initial values and not the search condition. Rest holds two
// entries because the block went on both times.
TEST_F(TOpenFormProcedure, by_condition_none_opens_the_blank_form_with_the_initial_values_only_when_it_may_create)
{
    const QString none = QStringLiteral(R"("paramBindList":[{"param":"客户","value":"\"无名\""}],
        "initValueList":[{"param":"联系人","value":"\"李四\""}])");

    EXPECT_TRUE(RunStep(OpenForm(none)));
    EXPECT_TRUE(View.Navigations.isEmpty());
    EXPECT_TRUE(RunStep(OpenForm(none + QStringLiteral(R"(,"isInsertWhenNotExist":true)"))));

    EXPECT_EQ(View.Navigations, QStringList{u"|/app/销售订单/new?联系人=李四|"_qs});
    EXPECT_EQ(Rest, (QStringList{"rest", "rest"}));
}

TEST_F(TOpenFormProcedure, by_condition_several_matches_go_to_the_form_list_picker)
{
    // Seeds three forms with the values A, B and A. The query for A matches the first and the
    // third, hence two listed rows and the later use of ids.value(2).
    const plat::JsonPtr seeded = FServer.Get(QStringLiteral("/_test/bizforms?seedForms=%E5%91%98%E5%B7%A5&values=A,B,A"));
    QStringList ids;
    for (const plat::JsonPtr &id : seeded->Get(QStringLiteral("formIds"))->Elements())
        ids << id->AsString();
    // Removes the seeding request from the log, which is compared as a whole at the end.
    FServer.Reset();
    int listed = 0;
    QString answer;
    // Counts the rows offered and answers with the id held in answer. While that is empty it
    // returns false like a cancelled picker, and the step stops the block.
    OrviViewHooks().SelectListForm = [&](TOrviPageService &, TOrviStringResponse &AResponse, QString &AFormId) {
        listed = plat::TJsonNode::Parse(AResponse.GetContent())->Get(QStringLiteral("dataTableList"))->At(0)
                     ->Get(QStringLiteral("valueList"))->Count();
        AFormId = answer;
        return !answer.isEmpty();
    };
    const QString form = QStringLiteral(R"({"name":"openForm","caption":"打开","commandConfig":{"type":"openForm",
        "fileName":"员工","target":"page","version":2,"paramBindList":[{"param":"工号","value":"\"A\""}]}})");

    EXPECT_FALSE(RunStep(form));
    answer = ids.value(2);
    EXPECT_TRUE(RunStep(form));

    EXPECT_EQ(listed, 2);
    EXPECT_EQ(View.Navigations, QStringList{u"|/app/员工/"_qs + ids.value(2) + u'|'});
    EXPECT_EQ(Rest, QStringList{"rest"});
    // The list is queried afresh by each run, the cancelled one included.
    EXPECT_EQ(Requests(), QStringList(2, u"GET /app/员工/list?工号=A"_qs));
}

// An unknown field makes the query itself fail. This raises an error, whereas a query that merely
// finds nothing lets the block go on.
TEST_F(TOpenFormProcedure, a_failing_list_query_is_reported_as_such)
{
    const QString error = StepError(OpenForm(R"("paramBindList":[{"param":"没有的字段","value":"1"}])"));

    EXPECT_TRUE(error.contains(u"查询表单总表时出错"_qs)) << error.toStdString();
    EXPECT_TRUE(View.Navigations.isEmpty());
}

TEST_F(TOpenFormProcedure, the_style_goes_parameter_encoded_in_one_header_line_and_an_empty_one_not_at_all)
{
    const struct
    {
        const char *Style;
        const char *Header;
    } cases[] = {
        {R"(\"打印\")", "X-Quillgrid-FormStyle:%E6%89%93%E5%8D%B0"},
        {R"(\"\")", ""},
        {R"(\"a\"&常量.换行符&\"X-Other: 1\")", "X-Quillgrid-FormStyle:a%0D%0AX-Other:+1"},
    };
    // The style is evaluated and then encoded, so the line break in the last case travels as
    // %0D%0A and the value stays on one header line; the blank becomes a plus sign. A style that
    // evaluates to an empty text adds no header.
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Style);
        View.Navigations.clear();

        RunStep(OpenForm(QStringLiteral(R"("paramBindFormID":"\"5001\"","styleName":"%1")").arg(QString::fromUtf8(entry.Style))));

        EXPECT_EQ(View.Navigations, QStringList{u"|/app/销售订单/5001|"_qs + QString::fromUtf8(entry.Header)});
    }
}

// A dialog does its own request instead of navigating the view, so the header is looked up in what
// the server received. The value is encoded in the same way as for a navigation.
TEST_F(TOpenFormProcedure, a_dialog_sends_the_style_header_with_its_request)
{
    RunStep(QStringLiteral(R"({"name":"openForm","caption":"打开","commandConfig":{"type":"openForm",
        "fileName":"销售订单","target":"dlg","version":2,"paramBindFormID":"\"5001\"","styleName":"\"打印\""}})"));

    const QList<plat::JsonPtr> requests = FServer.Requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(quilltest::TPlatformServer::HeaderOf(requests[0], QStringLiteral("X-Quillgrid-FormStyle")),
              "%E6%89%93%E5%8D%B0");
    EXPECT_EQ(TDialogFormView::Loaded, QStringList{u"/app/销售订单/5001"_qs});
}


// The dialog step and a commit of each returned row's 数量 in a block of
// that class word; the commit hangs below the dialog in a graph.
plat::JsonPtr DialogThenCommit(const char *ABlockType)
{
    // The variable is renamed to appr, the name that the commit's expression appr.数量 refers to.
    const QString dialog = NewForm("销售订单", "dlg", R"("result":{"type":"selfForm","className":"订单明细","filter":""})")
                               .replace(QStringLiteral(R"("varName":"明细")"), QStringLiteral(R"("varName":"appr")"));
    return plat::TJsonNode::Parse(QStringLiteral(R"({"codeTemplateType":"%1","caption":"审批",
        "start":"execute1","linkList":[{"source":"execute1","target":"execute2","seq":1}],
        "executeList":[{"condition":"","name":"execute1","procedure":%2},
                       {"condition":"","name":"execute2","procedure":{"name":"commitNewForm","caption":"记录",
                        "templateName":"审批记录","initValueList":[{"param":"f2","value":"appr.数量"}]}}]})")
                                      .arg(QLatin1String(ABlockType), dialog));
}

// The same two steps run as two kinds of block. In the graph the commit is linked below the dialog
// and runs once per returned row, so 7 and 9 give two commits. In the condition block appr cannot
// be resolved when the commit runs, and the step fails.
TEST_F(TNewFormProcedure, only_a_step_below_a_dialog_in_a_graph_sees_the_returned_rows_under_the_var_name)
{
    TDialogFormView::ReturnTables = [] {
        return std::make_pair(Quantities(QStringLiteral("销售订单"), {1}),
                              Quantities(QStringLiteral("订单明细"), {7, 9}));
    };
    TOrviUserFormEventAnalyser analyser(View);
    const std::unique_ptr<TOrviProcedureHandler> handler = analyser.CreateProcedureHandler();
    const auto run = [&](const char *ABlockType) {
        std::unique_ptr<TOrviClientCodeBlock> block;
        EXPECT_TRUE(TOrviClientFormula::BuildCodeBlock(DialogThenCommit(ABlockType), nullptr, block));
        // A block that could not be built counts as a failed run and is not dereferenced.
        return block && block->Execute(*handler, *Context);
    };
    // The values of the commits posted since the last reset.
    const auto committed = [&] {
        QStringList values;
        for (const plat::JsonPtr &request : FServer.Requests()) {
            // Skips the other requests, such as those that read data, so that just the commits are
            // counted.
            if (request->GetString("method") != u"POST")
                continue;
            EXPECT_EQ(QUrl::fromPercentEncoding(request->GetString("path").toUtf8()), u"/app/审批记录/new"_qs);
            const plat::JsonPtr table =
                plat::TJsonNode::Parse(request->Get("parts")->At(0)->GetString("text"))->Get("dataTableList")->At(0);
            values << table->Get("insertRecList")->At(0)->AsJson();
        }
        // Empties the log after reading, so the next call reports just the commits made since this
        // one.
        FServer.Reset();
        return values;
    };

    EXPECT_TRUE(run("graphcBlock"));
    EXPECT_EQ(committed(), QStringList({R"(["7"])", R"(["9"])"}));

    // A condition block's steps share only the context: the name is gone.
    const QString error = logictest::RaisedLines([&] { run("conditionBlock"); });
    // The error names both the failing step by its caption and the expression it could not
    // resolve, and it comes before anything is posted.
    EXPECT_TRUE(error.contains(u"执行[记录]操作时出错"_qs)) << error.toStdString();
    EXPECT_TRUE(error.contains(u"解析赋值表达式[appr.数量]时出错"_qs)) << error.toStdString();
    EXPECT_TRUE(committed().isEmpty());
}

} // namespace OrviNewFormProcedure_test
