/*
 * Opens the form-opening procedure views on JSON built from real procedure objects, works their
 * named controls and checks the procedure or the JSON written back from it. A test sets up a
 * procedure, serialises it, lets the fixture load it into a view, and calls SaveView before it
 * relies on what the view stores at saving. The names 本模板 and 本表单 resolve without a template
 * request, while 客户档案 comes from the local server, so request counts and server stops matter only
 * for the latter. The controller tests reuse the new-form view as the partner of a separately
 * wired controller, whose boxes write straight into a source object owned by the test.
 */
#include "NewFormProcedureView.h"
#include "OpenFormProcedureView.h"

#include "FormViewsTestBed.h"
#include "OrviBizClass.h"
#include "OrviFormDataSrcViewController.h"
#include "OrviImageComboBox.h"
#include "OrviNewFormProcedure.h"
#include "OrviParamBindManager.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace formprocedureviewstest {

using namespace logicdesigntest;
using namespace formviewstest;

// The JSON of a procedure of AKind as the program writes it, set up by ASetUp.
template <class TProcedure>
QString ProcedureJson(const std::function<void(TProcedure &)> &ASetUp)
{
    // The object lives only for this call and just its text leaves. Because the same SaveToJson
    // later writes the view's result, a test can compare whole strings to prove an unchanged round
    // trip.
    TProcedure procedure;
    procedure.Caption = QStringLiteral("打开");
    // Called without a check for an empty function, which would throw std::bad_function_call; a
    // caller with nothing to set passes an empty lambda. It runs after the caption is set, so it
    // may replace it.
    ASetUp(procedure);
    return procedure.SaveToJson()->AsJson();
}

// The template name goes in before ASetUp runs, so a set-up can still override it. Leaving ASetUp
// out is fine, as it is tested before the call.
QString NewFormJson(const QString &ATemplate, const std::function<void(TOrviNewFormProcedure &)> &ASetUp = {})
{
    return ProcedureJson<TOrviNewFormProcedure>([&](TOrviNewFormProcedure &AProcedure) {
        AProcedure.ToolCmd().FileName = ATemplate;
        if (ASetUp)
            ASetUp(AProcedure);
    });
}

// Unlike its new-form counterpart, this hands ASetUp the command rather than the whole procedure,
// which is why a plain function on the command can be passed.
QString OpenFormJson(const QString &ATemplate, const std::function<void(TOrviOpenFormToolCmd &)> &ASetUp = {})
{
    return ProcedureJson<TOrviOpenFormProcedure>([&](TOrviOpenFormProcedure &AProcedure) {
        AProcedure.ToolCmd().FileName = ATemplate;
        if (ASetUp)
            ASetUp(AProcedure.OpenFormCmd());
    });
}

// A returned-data table ATable (none when empty) of a form opened as a dialog.
std::function<void(TOrviNewFormProcedure &)> WithResult(const QString &ATable = QString(),
                                                        const QString &APath = QString())
{
    // Captured by value, since the returned function runs after the parameters of this call are
    // gone.
    return [ATable, APath](TOrviNewFormProcedure &AProcedure) {
        // Comes first because ResultConfig() is dereferenced on the next lines.
        AProcedure.NewFormCmd().InitResultConfig();
        AProcedure.ResultConfig()->ObjClassName = ATable;
        AProcedure.ResultConfig()->ObjClassPath = APath;
    };
}

class TNewFormProcedureViewTest : public TFormViewsFixture
{
protected:
    // The cast to a reference throws std::bad_cast when the opened procedure is of another kind,
    // so a wrong set-up fails the test at once instead of handing out a null pointer.
    TOrviNewFormProcedure &NewForm() const { return dynamic_cast<TOrviNewFormProcedure &>(*Procedure); }
    // Serialises the procedure anew on each call, so it shows the procedure's present state and
    // not control values that the view has yet to store.
    plat::JsonPtr SavedCommand() const { return Procedure->SaveToJson()->Get(QStringLiteral("commandConfig")); }
    bool ResultPageShown() const
    {
        // Pages are found by widget rather than by number, so reordering the tabs does not disturb
        // the check.
        const auto &pages = Control<QTabWidget>("pgcConfig");
        return pages.isTabVisible(pages.indexOf(&Control<QWidget>("tabSheetResult")));
    }
};

// The two ids differ in what the parent field f7 is compared with: a child form points at this
// order's own number, a sibling form at the parent this order has itself.
TEST_F(TNewFormProcedureViewTest, a_system_binding_shows_as_its_binding_and_is_stored_as_the_id_again)
{
    UseTemplate(MakeTemplate(tvChild));
    // SetUp handed over the page service before the child template was in use, so it is given to
    // the host again after the switch.
    Host.InitBizPageService(FBizPageService);
    const struct
    {
        const char16_t *Id;
        const char16_t *Row;
    } cases[] = {
        {u"childForm", u"上级订单|=|本表单.订单编号"},
        {u"siblingForm", u"上级订单|=|本表单.上级订单"},
    };
    for (const auto &c : cases) {
        const QString id = QString::fromUtf16(c.Id);
        SCOPED_TRACE(id.toStdString());
        const QString json = NewFormJson(QStringLiteral("本模板"), [&id](TOrviNewFormProcedure &AProcedure) {
            AProcedure.NewFormCmd().SystemParamBindID = id;
        });

        Open(json);

        // Opening turned the bare id into one concrete binding; the ASSERT keeps Items(0) from
        // being read on an empty list.
        ASSERT_EQ(NewForm().ParamBindManager().Count(), 1);
        EXPECT_EQ(NewForm().ParamBindManager().Items(0)->Param, QStringLiteral("f7"));
        EXPECT_TRUE(Rows("gridParamBind").contains(QString::fromUtf16(c.Row)));
        EXPECT_EQ(Control<QLineEdit>("edtBtnTemplate").text(), QStringLiteral("本模板"));
        EXPECT_FALSE(Shows("lblTempHint"));
        ASSERT_TRUE(SaveView());
        EXPECT_EQ(SavedCommand()->GetString(QStringLiteral("sysParamBindID")), id);
        // The resolved binding must not be written next to the id, or the saved text would hold
        // the same rule twice and differ from what was opened.
        EXPECT_FALSE(SavedCommand()->Get(QStringLiteral("paramBindList")));
        EXPECT_EQ(SavedJson(), json);
    }
    // The count runs from the set-up over both rounds of the loop, so zero covers both ids.
    EXPECT_EQ(TemplateRequests(), 0);
}

TEST_F(TNewFormProcedureViewTest, a_system_binding_of_a_template_without_a_parent_leaves_no_binding)
{
    // Uses the fixture's default template, which has no parent field for childForm to bind. The f2
    // binding is added to show that an explicit one beside the id does not remain either.
    Open(NewFormJson(QStringLiteral("本模板"), [](TOrviNewFormProcedure &AProcedure) {
        AProcedure.NewFormCmd().SystemParamBindID = QStringLiteral("childForm");
        AProcedure.ParamBindManager().AddParamBind(QStringLiteral("f2"), QStringLiteral("'甲'"), false);
    }));

    EXPECT_EQ(NewForm().ParamBindManager().Count(), 0);
    ASSERT_TRUE(SaveView());
    // The id outlives the failed resolution: saving keeps it although the binding list is empty.
    EXPECT_EQ(SavedCommand()->GetString(QStringLiteral("sysParamBindID")), QStringLiteral("childForm"));
}

TEST_F(TNewFormProcedureViewTest, two_bindings_are_saved_as_they_are_without_a_system_id)
{
    UseTemplate(MakeTemplate(tvChild));
    Host.InitBizPageService(FBizPageService);
    Open(NewFormJson(QStringLiteral("本表单"), [](TOrviNewFormProcedure &AProcedure) {
        // This binding alone is the one childForm stands for. With the second one beside it no
        // system id describes the list, so both must be saved explicitly.
        AProcedure.ParamBindManager().AddParamBind(QStringLiteral("f7"), QStringLiteral("本表单.订单编号"), false);
        AProcedure.ParamBindManager().AddParamBind(QStringLiteral("f2"), QStringLiteral("本表单.客户"), true);
    }));

    ASSERT_TRUE(SaveView());

    EXPECT_TRUE(SavedCommand()->GetString(QStringLiteral("sysParamBindID")).isEmpty());
    // Stops the test before the next line dereferences a missing list.
    ASSERT_TRUE(SavedCommand()->Get(QStringLiteral("paramBindList")));
    EXPECT_EQ(SavedCommand()->Get(QStringLiteral("paramBindList"))->Count(), 2);
    EXPECT_EQ(NewForm().ParamBindManager().Items(1)->Value, QStringLiteral("本表单.客户"));
    EXPECT_EQ(TemplateRequests(), 0);
}

TEST_F(TNewFormProcedureViewTest, the_form_list_kind_is_captioned_as_the_list_and_its_filter)
{
    // The empty lambda is needed because ProcedureJson calls its set-up unconditionally. No
    // template name is set, hence the hint expected below.
    Open(ProcedureJson<TOrviOpenFormListProcedure>([](TOrviOpenFormListProcedure &) {}));

    EXPECT_EQ(Shown().windowTitle(), QStringLiteral("打开总表"));
    const auto &pages = Control<QTabWidget>("pgcConfig");
    EXPECT_EQ(pages.tabText(pages.indexOf(&Control<QWidget>("tsParamBind"))), QStringLiteral("过滤项"));
    EXPECT_TRUE(Shows("lblTempHint"));
    EXPECT_EQ(dynamic_cast<TOrviClientProcedureView &>(Shown()).GetMinHeight(), 230);
}

TEST_F(TNewFormProcedureViewTest, a_server_template_gives_its_fields_and_the_root_alias)
{
    auto &view = OpenAs<TNewFormProcedureView>(NewFormJson(QStringLiteral("客户档案"), WithResult()));

    EXPECT_EQ(Control<QLineEdit>("edtBtnTemplate").text(), QStringLiteral("客户档案"));
    // Each row ends in a bar with nothing after it: the fields of the template are listed even
    // though none of them has an expression yet.
    EXPECT_EQ(Rows("gridParamBind"), (QStringList{"客户编号|=|", "客户名称|=|"}));
    EXPECT_EQ(view.GetResultRootAlias(), QStringLiteral("客户档案的基本信息"));
    EXPECT_EQ(Control<QComboBox>("cbbReturnFormData").itemText(0), QStringLiteral("客户档案的基本信息"));
    EXPECT_TRUE(ResultPageShown());
    EXPECT_EQ(view.GetDataSrcDisplayCaption(), QStringLiteral("客户档案"));
    // Caption, fields and root alias all come out of a single template load.
    EXPECT_EQ(TemplateRequests(), 1);
}

TEST_F(TNewFormProcedureViewTest, picking_another_template_drops_the_bindings_and_renames_the_result_root)
{
    Open(NewFormJson(QStringLiteral("本模板"), [](TOrviNewFormProcedure &AProcedure) {
        WithResult()(AProcedure);
        AProcedure.ParamBindManager().AddParamBind(QStringLiteral("f2"), QStringLiteral("'a'"), false);
    }));
    // Has to precede the click, because the picker is answered while the click is still being
    // handled.
    Pick(QStringLiteral("客户档案"));

    Click("btnTemplate");

    EXPECT_EQ(NewForm().TemplateName(), QStringLiteral("客户档案"));
    // The old binding on f2 goes with the old template; the grid then lists the new template's
    // fields with empty expressions.
    EXPECT_EQ(NewForm().ParamBindManager().Count(), 0);
    EXPECT_EQ(Rows("gridParamBind"), (QStringList{"客户编号|=|", "客户名称|=|"}));
    EXPECT_EQ(Control<QComboBox>("cbbReturnFormData").itemText(0), QStringLiteral("客户档案的基本信息"));
    // WithResult left the table name empty, so this value was filled in by the view along the way.
    EXPECT_EQ(NewForm().ResultConfig()->ObjClassName, QStringLiteral("tableDefine0"));
    EXPECT_GT(Notified, 0);
}

TEST_F(TNewFormProcedureViewTest, typing_an_initial_value_binds_the_field_by_name)
{
    Open(NewFormJson(QStringLiteral("本模板")));

    // Column 3 holds the expression and row 0 is not a data row, so row 2 is the second field, f2.
    // The binding is stored under that field name, not under the caption or the row number.
    TypeCell("gridParamBind", 3, 2, QStringLiteral("'张三'"));
    ASSERT_TRUE(SaveView());

    ASSERT_EQ(NewForm().ParamBindManager().Count(), 1);
    EXPECT_EQ(NewForm().ParamBindManager().Items(0)->Param, QStringLiteral("f2"));
    EXPECT_EQ(NewForm().ParamBindManager().Items(0)->Value, QStringLiteral("'张三'"));
}

TEST_F(TNewFormProcedureViewTest, a_template_the_server_lacks_asks_and_a_no_leaves_the_box_empty)
{
    // Queued before Open, since the question comes up while the view is loading.
    Spy.Answers = {mrNo};

    Open(NewFormJson(QStringLiteral("不存在的模板")));

    EXPECT_EQ(Spy.Shown,
              QStringList{"询问|表单模板[不存在的模板]无法找到,请指定一个新的模板，否则模板的过滤数据将丢失!"});
    EXPECT_EQ(Control<QLineEdit>("edtBtnTemplate").text(), QString());
    EXPECT_TRUE(Shows("lblTempHint"));
    EXPECT_EQ(Picked, 0);
    // Declining empties only the box. The procedure keeps the name it was loaded with, and the
    // picker is never opened.
    EXPECT_EQ(NewForm().TemplateName(), QStringLiteral("不存在的模板"));
}

TEST_F(TNewFormProcedureViewTest, a_yes_to_the_question_opens_the_picker)
{
    Spy.Answers = {mrYes};
    // The yes leads straight into the picker during Open, so its answer must be in place as well.
    Pick(QStringLiteral("客户档案"));

    Open(NewFormJson(QStringLiteral("不存在的模板")));

    EXPECT_EQ(Picked, 1);
    EXPECT_EQ(Control<QLineEdit>("edtBtnTemplate").text(), QStringLiteral("客户档案"));
    EXPECT_EQ(NewForm().TemplateName(), QStringLiteral("客户档案"));
    EXPECT_EQ(Rows("gridParamBind").size(), 2);
}

TEST_F(TNewFormProcedureViewTest, a_server_out_of_reach_shows_one_error_and_leaves_the_procedure_as_it_was)
{
    const QString json = NewFormJson(QStringLiteral("客户档案"), [](TOrviNewFormProcedure &AProcedure) {
        // Gives the procedure something to lose: if the failed load dropped this binding, the JSON
        // comparison at the end would differ.
        AProcedure.ParamBindManager().AddParamBind(QStringLiteral("f1"), QStringLiteral("'001'"), true);
    });
    // Stopped only now because SetUp needs the running server to start the page.
    FServer.Stop();

    Open(json);

    EXPECT_EQ(Errors.size(), 1);
    // An unreachable server is not the same as a missing template: it lands in Errors and must not
    // raise the question about picking a new template.
    EXPECT_TRUE(Spy.Shown.isEmpty());
    // The failure must not leave the view stuck in its updating state.
    EXPECT_FALSE(Shown().UpdateCtrl().IsUpdating());
    ASSERT_TRUE(SaveView());
    EXPECT_EQ(SavedJson(), json);
}

TEST_F(TNewFormProcedureViewTest, each_target_shows_its_item_and_saves_back_unchanged)
{
    for (const char16_t *target : {u"auto", u"globalFloat", u"myWin"}) {
        SCOPED_TRACE(QString::fromUtf16(target).toStdString());
        const QString json = NewFormJson(QStringLiteral("本模板"), [target](TOrviNewFormProcedure &AProcedure) {
            AProcedure.SetTarget(QString::fromUtf16(target));
        });

        Open(json);

        // The string view makes this a comparison of text; == on two char16_t pointers would
        // compare addresses. Only the named window fills the box, the two built-in targets leave
        // it empty.
        EXPECT_EQ(Control<QLineEdit>("edtBtnTagetWindow").text(), target == std::u16string_view(u"myWin")
                                                                      ? QStringLiteral("myWin")
                                                                      : QString());
        ASSERT_TRUE(SaveView());
        EXPECT_EQ(SavedJson(), json);
    }
}

TEST_F(TNewFormProcedureViewTest, the_simple_style_shows_the_result_page_and_hides_the_template_row)
{
    // Built without WithResult, so the result page starts hidden and its appearance below is due
    // to the simple style alone.
    auto &view = OpenAs<TNewFormProcedureView>(NewFormJson(QStringLiteral("本模板")));
    EXPECT_FALSE(ResultPageShown());

    view.UpdateToSimpleStyle();

    EXPECT_TRUE(ResultPageShown());
    EXPECT_FALSE(Shows("pnlTemplate"));
}

// The result controller with every box, over a new-form view of the own template.
class TOrviFormDataSrcViewControllerTest : public TNewFormProcedureViewTest
{
protected:
    // The controller works on ASource itself and not on a copy, so tests read the effect of a box
    // directly from the object they passed in.
    void Bind(TOrviSelfData &ASource)
    {
        auto &view = OpenAs<TNewFormProcedureView>(NewFormJson(QStringLiteral("本模板"), WithResult()));
        Controller.InitCtrls(view.UpdateCtrl(), &Tables, &EditFilter, &ClearFilter, &Filter, &ShowDlg, &Compose,
                             &MultiSelect, &IncludeHideRow);
        // One view serves the controller in three roles: it hears of changes, answers queries for
        // extra properties and provides the expression editor.
        Controller.InitChangedObserver(&view);
        Controller.InitDataSrcExtraPropQueryer(&view);
        Controller.InitExpressionViewProvoider(&view);
        // The template goes in before the source, so that the source's table can be looked up in
        // it; a table it lacks is reported by that lookup.
        Controller.UpdateTemplate(Template.get(), view.GetResultRootAlias(), true);
        Controller.UpdateFormDataSrcView(&ASource);
    }

    // Members are destroyed in reverse order, so the controller declared last goes before the
    // boxes whose addresses it holds.
    TOrviImageComboBox Tables;
    QToolButton EditFilter;
    QToolButton ClearFilter;
    QPlainTextEdit Filter;
    QCheckBox ShowDlg;
    QCheckBox Compose;
    QCheckBox MultiSelect;
    QCheckBox IncludeHideRow;
    TOrviFormDataSrcViewController Controller;
};

TEST_F(TOrviFormDataSrcViewControllerTest, the_master_table_hides_the_extra_options_and_a_detail_shows_them)
{
    TOrviSelfData source;
    Bind(source);
    // The source started with no table, and binding it selected the template's master table.
    ASSERT_EQ(source.ObjClassName, QStringLiteral("tableDefine0"));
    EXPECT_TRUE(IncludeHideRow.isHidden());
    EXPECT_TRUE(Compose.isHidden());

    // Changing the index from code is enough to write the choice into the source: tableDefine1 as
    // the class and 订单明细 as the path.
    Tables.setCurrentIndex(Tables.findText(QStringLiteral("订单明细")));

    EXPECT_EQ(source.ObjClassName, QStringLiteral("tableDefine1"));
    EXPECT_EQ(source.ObjClassPath, QStringLiteral("订单明细"));
    EXPECT_FALSE(IncludeHideRow.isHidden());
    EXPECT_FALSE(Compose.isHidden());
    EXPECT_EQ(Controller.GetDataSrcClass()->GetCaption(), QStringLiteral("订单明细"));

    // Entry 0 is the master table, so this checks that the extra options are hidden again after a
    // detail had shown them.
    Tables.setCurrentIndex(0);

    EXPECT_TRUE(IncludeHideRow.isHidden());
    EXPECT_TRUE(Compose.isHidden());
}

TEST_F(TOrviFormDataSrcViewControllerTest, picking_several_rows_also_shows_the_dialog)
{
    TOrviSelfData source;
    // Set before Bind so the source opens on a detail table, where the extra options are
    // available.
    source.ObjClassName = QStringLiteral("tableDefine1");
    Bind(source);
    // Opening and binding may already have raised the counter, so the test compares with this
    // value instead of zero.
    const int notified = Notified;

    MultiSelect.setChecked(true);

    EXPECT_TRUE(ShowDlg.isChecked());
    EXPECT_TRUE(source.IsShowDlg);
    EXPECT_TRUE(source.IsMultiSelect);
    EXPECT_GT(Notified, notified);
    IncludeHideRow.setChecked(true);
    EXPECT_TRUE(source.IsIncludeHideRow);
}

TEST_F(TOrviFormDataSrcViewControllerTest, a_table_the_template_lacks_is_reported_and_kept)
{
    TOrviSelfData source;
    // Only an empty table name is replaced by the master table. An unknown one is kept after the
    // message, so merely opening the view does not lose the reference.
    source.ObjClassName = QStringLiteral("tableGone");
    source.ObjClassPath = QStringLiteral("旧表");

    Bind(source);

    EXPECT_EQ(Spy.Shown, QStringList{"提示|本表单数据源[旧表]未找到, 数据源内部ID[tableGone]"});
    EXPECT_EQ(source.ObjClassName, QStringLiteral("tableGone"));
}

TEST_F(TOrviFormDataSrcViewControllerTest, the_filter_is_edited_in_the_expression_editor_and_cleared_after_asking)
{
    TOrviSelfData source;
    Bind(source);
    ExpressAnswer = QStringLiteral("本表单.金额合计>0");

    EditFilter.click();

    EXPECT_EQ(source.Filter(), QStringLiteral("本表单.金额合计>0"));
    EXPECT_EQ(Filter.toPlainText(), QStringLiteral("本表单.金额合计>0"));
    // Used up in order: the first click is refused and leaves the filter, the second is confirmed
    // and clears it. That is why the same question is logged twice.
    Spy.Answers = {mrNo, mrYes};
    ClearFilter.click();
    EXPECT_EQ(source.Filter(), QStringLiteral("本表单.金额合计>0"));
    ClearFilter.click();
    EXPECT_EQ(source.Filter(), QString());
    EXPECT_EQ(Spy.Shown, (QStringList{"询问|是否清空过滤条件?", "询问|是否清空过滤条件?"}));
}

class TOpenFormProcedureViewTest : public TFormViewsFixture
{
protected:
    // Refers to the live command, so changes made through the controls show here as soon as the
    // view applies them.
    TOrviOpenFormToolCmd &Cmd() const { return dynamic_cast<TOrviOpenFormProcedure &>(*Procedure).OpenFormCmd(); }
    plat::JsonPtr SavedCommand() const { return Procedure->SaveToJson()->Get(QStringLiteral("commandConfig")); }
    bool InitValuePageShown() const
    {
        const auto &pages = Control<QTabWidget>("pgcConfig");
        return pages.isTabVisible(pages.indexOf(&Control<QWidget>("tsInitValue")));
    }
    // Whether the tool bar shows the button (through its action).
    bool BarShows(const char *AButton) const
    {
        auto &bar = Control<QToolBar>("tbrParamBind");
        // A QToolBar shows and hides an embedded widget through the action it made for it, so the
        // action is asked instead of the button. A button that is not on the bar counts as not
        // shown.
        for (QAction *action : bar.actions())
            if (bar.widgetForAction(action) == &Control<QWidget>(AButton))
                return action->isVisible();
        return false;
    }
    static void CreatingWithValues(TOrviOpenFormToolCmd &ACmd)
    {
        // The lists overlap on purpose: f2 is in both with different values, '甲' to match and '乙'
        // as initial value, while f1 is only a match condition. Copying can thus be told apart
        // from overwriting.
        ACmd.IsCreateWhenNoExist = true;
        ACmd.ParamBinList().AddParamBind(QStringLiteral("f1"), QStringLiteral("'001'"), false);
        ACmd.ParamBinList().AddParamBind(QStringLiteral("f2"), QStringLiteral("'甲'"), true);
        ACmd.InitValueParamList().AddParamBind(QStringLiteral("f2"), QStringLiteral("'乙'"), false);
    }
};

TEST_F(TOpenFormProcedureViewTest, switched_to_the_form_id_saving_keeps_the_create_flag_and_initial_values)
{
    Open(OpenFormJson(QStringLiteral("客户档案"), &CreatingWithValues));
    EXPECT_TRUE(InitValuePageShown());
    // The field with an initial value comes first and the unbound one after it, so the row order
    // is not the template's field order.
    EXPECT_EQ(Rows("gridInitValue"), (QStringList{"客户名称|=|'乙'", "客户编号|=|"}));

    Control<QRadioButton>("rbByFormID").setChecked(true);
    ASSERT_TRUE(SaveView());

    EXPECT_FALSE(InitValuePageShown());
    EXPECT_EQ(Cmd().OpenFormType, optByFormID);
    // The page is hidden for this kind of opening, yet the flag and the single initial value
    // survive saving.
    EXPECT_TRUE(SavedCommand()->GetBoolean(QStringLiteral("isInsertWhenNotExist")));
    EXPECT_EQ(Cmd().InitValueParamList().Count(), 1);
    EXPECT_EQ(dynamic_cast<TOrviClientProcedureView &>(Shown()).GetMinHeight(), 260);
}

TEST_F(TOpenFormProcedureViewTest, by_condition_without_creating_saving_drops_the_initial_values)
{
    Open(OpenFormJson(QStringLiteral("客户档案"), &CreatingWithValues));

    // The opposite of switching to the form id: here the values are discarded on saving, while
    // both match conditions stay.
    Control<QCheckBox>("chkInsertWhenNotExist").setChecked(false);
    ASSERT_TRUE(SaveView());

    EXPECT_FALSE(InitValuePageShown());
    EXPECT_FALSE(Cmd().IsCreateWhenNoExist);
    EXPECT_EQ(Cmd().InitValueParamList().Count(), 0);
    EXPECT_EQ(Cmd().ParamBinList().Count(), 2);
}

TEST_F(TOpenFormProcedureViewTest, copying_to_the_initial_values_adds_only_the_missing_parameters)
{
    Open(OpenFormJson(QStringLiteral("客户档案"), &CreatingWithValues));

    Click("btnAssignParam");

    ASSERT_EQ(Cmd().InitValueParamList().Count(), 2);
    // f2 was present already and keeps '乙' instead of taking '甲'; only f1 is added, which brings
    // the count from 1 to 2.
    EXPECT_EQ(Cmd().InitValueParamList().FindParam(QStringLiteral("f2"))->Value, QStringLiteral("'乙'"));
    EXPECT_EQ(Cmd().InitValueParamList().FindParam(QStringLiteral("f1"))->Value, QStringLiteral("'001'"));
    EXPECT_EQ(Rows("gridInitValue"), (QStringList{"客户名称|=|'乙'", "客户编号|=|'001'"}));
    EXPECT_GT(Notified, 0);
}

TEST_F(TOpenFormProcedureViewTest, the_tool_bar_follows_the_binding_page)
{
    Open(OpenFormJson(QStringLiteral("客户档案"), &CreatingWithValues));
    EXPECT_EQ(Control<QToolButton>("btnAssignParam").text(), QStringLiteral("复制到初始值"));
    EXPECT_FALSE(BarShows("btnMoveUp"));
    EXPECT_TRUE(BarShows("btnAssignParam"));

    // Both pages share one tool bar, which moves along with the current page; the ancestor check
    // below proves that it is the same button in its new place.
    Control<QTabWidget>("pgcConfig").setCurrentWidget(&Control<QWidget>("tsInitValue"));

    EXPECT_EQ(Control<QToolButton>("btnAssignParam").text(), QStringLiteral("复制到匹配条件"));
    EXPECT_TRUE(BarShows("btnMoveUp"));
    EXPECT_TRUE(BarShows("btnMoveDown"));
    EXPECT_TRUE(Control<QWidget>("tsInitValue").isAncestorOf(&Control<QToolButton>("btnAssignParam")));
    Click("btnAssignParam");
    // On this page the button copies the other way. f2 already has a match condition, so nothing
    // is added and the count stays at 2.
    EXPECT_EQ(Cmd().ParamBinList().Count(), 2);
}

TEST_F(TOpenFormProcedureViewTest, the_style_and_the_form_id_go_through_the_expression_editor)
{
    Open(OpenFormJson(QStringLiteral("客户档案")));
    ExpressAnswer = QStringLiteral("'紧凑'");

    Click("btnStyleName");

    EXPECT_EQ(Cmd().StyleName, QStringLiteral("'紧凑'"));
    // Selects opening by id before its expression is edited.
    Control<QRadioButton>("rbByFormID").setChecked(true);
    ExpressAnswer = QStringLiteral("本表单.订单编号");
    Click("btnFormID");
    // Both expressions reach the command right after the click; saving is needed only for the JSON
    // check that follows.
    EXPECT_EQ(Cmd().ParamBindFormID, QStringLiteral("本表单.订单编号"));
    ASSERT_TRUE(SaveView());
    EXPECT_EQ(SavedCommand()->GetString(QStringLiteral("styleName")), QStringLiteral("'紧凑'"));
}

TEST_F(TOpenFormProcedureViewTest, a_server_out_of_reach_shows_one_error_and_leaves_the_procedure_as_it_was)
{
    // Carries match conditions, an initial value and the create flag, so saving after the failed
    // load would reveal the loss of any of them.
    const QString json = OpenFormJson(QStringLiteral("客户档案"), &CreatingWithValues);
    FServer.Stop();

    Open(json);

    EXPECT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Spy.Shown.isEmpty());
    ASSERT_TRUE(SaveView());
    EXPECT_EQ(SavedJson(), json);
}

} // namespace formprocedureviewstest
