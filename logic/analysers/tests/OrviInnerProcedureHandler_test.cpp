// Which performer a sheet form gives each procedure kind, and what each
// performer hands its executor.

#include "UserFormAnalyserTestBed.h"

#include "OrviInnerProcedureHandler.h"
#include "OrviParamBindManager.h"
#include "../../script/tests/ScriptEval.h"

#include <typeindex>

using namespace analysertest;

namespace {

// Each test makes procedures of a chosen kind, runs them through Run() and compares what the
// executors left in Records(). A record is the procedure's caption, here "p", then a colon and the
// parameters that reached the executor: "p:数量=2" means one parameter whose expression had already
// been evaluated.
class TFormPerformerTest : public TUserFormAnalyserFixture
{
protected:
    // Runs one step of the procedure as a form runs it.
    bool Run(TOrviClientProcedure &AProcedure)
    {
        // Handler and context are new for each call, so two runs in a test share just the form,
        // the view and the procedure itself.
        TOrviInnerProcedureHandler handler(*Form);
        const auto context = FView->CreateExceuteContext(nullptr);
        return handler.ExecuteProcedure(AProcedure, *context, {});
    }
    QString RaisedBy(TOrviClientProcedure &AProcedure)
    {
        return scripttest::RaisedText([&] { Run(AProcedure); });
    }
    void MakeTreeMaster()
    {
        TOrviTableMap &master = *Template.GetMasterTableMap();
        master.TreeKeyField = master.FindBasePropDefineByCaption("订单编号");
        master.TreeParentKeyField = master.FindBasePropDefineByCaption("联系人");
        // The rename comes after both lookups because they go by the captions the template starts
        // with.
        master.TreeParentKeyField->SetCaption("上级部门");
    }
};

} // namespace

TEST_F(TFormPerformerTest, each_kind_name_gets_its_performer)
{
    // Several kinds share one performer class. The comparison is of exact dynamic types, so a
    // performer of a class derived from the expected one would fail its row.
    struct TCase
    {
        const char *Kind;
        std::type_index Performer;
    } const cases[] = {
        {"newForm", typeid(TOrviNewFormPerformer)},
        {"openFormList", typeid(TOrviNewFormPerformer)},
        {"sendCommandToDevice", typeid(TOrviParamBindProceudrePerformer)},
        {"commitNewForm", typeid(TOrviCommmitNewFormPerformer)},
        {"deleteForm", typeid(TOrviDelFormPerformer)},
        {"openForm", typeid(TOrviOpenFormPerformer)},
        {"appLogin", typeid(TOrviLoginFormPerformer)},
        {"makeCall", typeid(TOrviMakeCallPerformer)},
        {"saveFormToFile", typeid(TOrviFilePerformer)},
        {"loadFormFromFile", typeid(TOrviFilePerformer)},
        {"addAttachment", typeid(TOrviFilePerformer)},
        {"refresh", typeid(TOrviNoParamPerformer)},
        {"assignValue", typeid(TOrviNoParamPerformer)},
        {"exportToCSV", typeid(TOrviNoParamPerformer)},
    };
    TOrviInnerProcedureHandler handler(*Form);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Kind);

        const std::unique_ptr<TOrviProcedurePerformer> performer = handler.CreatePerformer(c.Kind);

        // This has to stop the test, since typeid on a dereferenced null pointer throws
        // std::bad_typeid in the next statement.
        ASSERT_NE(performer, nullptr);
        EXPECT_EQ(std::type_index(typeid(*performer)), c.Performer);
    }
}

TEST_F(TFormPerformerTest, kinds_forms_do_not_run_are_passed_over_without_an_executor)
{
    // "OpenForm" differs from the runnable "openForm" in one capital, so this row also pins that
    // kind names are matched case-sensitively.
    for (const char *kind : {"cameraScan", "openFormlistForm", "OpenForm"}) {
        SCOPED_TRACE(kind);
        TFormKindProcedure &procedure = Kind(kind);

        EXPECT_TRUE(Run(procedure));

        // Zero shows that the kind is dropped before the procedure is asked for an executor, not
        // that an executor was made and left unused.
        EXPECT_EQ(procedure.ExecutorsMade, 0);
    }
    EXPECT_TRUE(Records().isEmpty());
}

TEST_F(TFormPerformerTest, a_procedure_without_the_settings_its_performer_reads_raises)
{
    for (const char *kind : {"newForm", "openForm", "deleteForm", "makeCall", "saveFormToFile", "sendCommandToDevice"}) {
        SCOPED_TRACE(kind);
        // This procedure has a kind and a caption but not the interface through which the
        // performer reads its settings. The raised text names the class that lacks it.
        TBareKindProcedure procedure;
        procedure.Kind = kind;
        procedure.Caption = QStringLiteral("p");

        const QString raised = scripttest::RaisedText([&] { Run(procedure); });

        EXPECT_TRUE(raised.contains(u"TBareKindProcedure未实现接口"_qs)) << raised.toStdString();
    }
}

TEST_F(TFormPerformerTest, a_new_form_of_the_own_template_takes_the_views_parameters_and_its_bindings)
{
    FView->Params.SetValue("来源", QStringLiteral("v"));
    // "本模板" and "本表单" both stand for the form's own template, while "客户档案" is a different one, to
    // which the view's 来源 must not be passed on.
    for (const char *templateName : {"本模板", "本表单", "客户档案"}) {
        SCOPED_TRACE(templateName);
        Records().clear();
        TFormKindProcedure &procedure = Kind("newForm");
        procedure.TemplateName = templateName;
        // The value is an expression, so "1+1" arrives as 2.
        procedure.Params.AddParamBind("数量", "1+1", false);

        EXPECT_TRUE(Run(procedure));

        // Building a std::string makes this a comparison of contents; two const char pointers
        // would be compared by address. The view's parameters come ahead of the procedure's own
        // bindings.
        const QString expected = templateName == std::string("客户档案") ? "p:数量=2" : "p:来源=\"v\",数量=2";
        EXPECT_EQ(Records(), QStringList{expected});
    }
}

TEST_F(TFormPerformerTest, a_child_form_takes_the_providers_bindings_in_place_of_its_own)
{
    MakeTreeMaster();
    // The view's "本表单" answers "表名" with the template's name.
    Template.GetMasterTableMap()->TreeKeyField->SetCaption("表名");
    const QString parentKey = Template.GetMasterTableMap()->TreeParentKeyFieldName();
    TFormKindProcedure &procedure = Kind("newForm");
    procedure.TemplateName = QStringLiteral("客户档案");
    procedure.SysParamBindId = QStringLiteral("childForm");
    procedure.Params.AddParamBind("数量", "1+1", false);

    EXPECT_TRUE(Run(procedure));

    // The provider binds the parent key to the key field of this form. That field is now captioned
    // "表名", so the value is the template's name, "销售订单". The procedure's own 数量=2 does not appear.
    EXPECT_EQ(Records(), QStringList{u"p:"_qs + parentKey + u"=\"销售订单\""_qs});
}

TEST_F(TFormPerformerTest, open_and_commit_new_form_run_with_their_built_list_and_the_performer_as_worker)
{
    for (const char *kind : {"openForm", "commitNewForm"}) {
        SCOPED_TRACE(kind);
        Records().clear();
        TFormKindProcedure &bound = Kind(kind);
        bound.Params.AddParamBind("数量", "2*3", false);
        // Without bindings these two kinds still run their executor, which then records "p" with
        // no parameters. "+worker" shows that the performer was passed along as the worker.
        TFormKindProcedure &unbound = Kind(kind);

        EXPECT_TRUE(Run(bound));
        EXPECT_TRUE(Run(unbound));

        EXPECT_EQ(Records(), (QStringList{"p:数量=6+worker", "p+worker"}));
    }
}

TEST_F(TFormPerformerTest, delete_without_bindings_answers_true_and_runs_no_executor)
{
    TFormKindProcedure &unbound = Kind("deleteForm");
    // The executor is set to answer false, so a true from the unbound procedure can come only from
    // the performer itself. The bound one passes the executor's false through.
    unbound.Answer = false;
    TFormKindProcedure &bound = Kind("deleteForm");
    bound.Answer = false;
    bound.Params.AddParamBind("编号", "\"a\"", false);

    EXPECT_TRUE(Run(unbound));
    EXPECT_FALSE(Run(bound));

    EXPECT_EQ(Records(), QStringList{"p:编号=\"a\""});
}

TEST_F(TFormPerformerTest, an_empty_call_number_raises_and_places_no_call)
{
    TFormKindProcedure &empty = Kind("makeCall");
    // The number is an expression too. This one is a valid text literal that evaluates to empty
    // text, so the error concerns the value and not the parsing.
    empty.Number = QStringLiteral("\"\"");
    TFormKindProcedure &number = Kind("makeCall");
    number.Number = QStringLiteral("\"10086\"");

    const QString raised = RaisedBy(empty);
    EXPECT_TRUE(Run(number));

    EXPECT_TRUE(raised.contains(u"电话号码值为空，请检查!"_qs)) << raised.toStdString();
    EXPECT_EQ(Records(), QStringList{"p:电话号码=\"10086\""});
}

TEST_F(TFormPerformerTest, a_file_name_expression_gives_the_file_name_parameter)
{
    TFormKindProcedure &none = Kind("saveFormToFile");
    TFormKindProcedure &named = Kind("loadFormFromFile");
    named.FileName = QStringLiteral("\"a\"");
    TFormKindProcedure &failing = Kind("addAttachment");
    // The unclosed parenthesis keeps the expression from being evaluated. The error quotes the
    // expression in brackets, and no third record appears.
    failing.FileName = QStringLiteral("没有这个(");

    EXPECT_TRUE(Run(none));
    EXPECT_TRUE(Run(named));
    const QString raised = RaisedBy(failing);

    EXPECT_EQ(Records(), (QStringList{"p", "p:fileName=\"a\""}));
    EXPECT_TRUE(raised.contains(u"解析文件路径表达式[没有这个(]出错!"_qs)) << raised.toStdString();
}

TEST_F(TFormPerformerTest, a_no_parameter_kind_without_executor_answers_true)
{
    TFormKindProcedure &procedure = Kind("refresh");
    // With no executor to ask, the performer answers true by itself. The login procedure does make
    // one, which accounts for the single record.
    procedure.MakesExecutor = false;
    TFormKindProcedure &login = Kind("appLogin");

    EXPECT_TRUE(Run(procedure));
    EXPECT_TRUE(Run(login));

    EXPECT_EQ(Records(), QStringList{"p"});
}
