// What the list analysers of form lists and query statistics take from a
// client formula, which procedure kinds they and the pick dialogs' analyser
// run, and how a row's double click runs as a queued task, on the recording
// view of the sales order.

#include "UserFormAnalyserTestBed.h"

#include "OrviFormListEventAnalyser.h"
#include "OrviQueryStateViewEventAnalyser.h"
#include "OrviTemplateFuncClientEventAnalyser.h"

#include <typeindex>

using namespace analysertest;

namespace OrviListAnalyserRouting_test {

// The three analysers are built on one recording view, so they share Records(), and a test that
// runs more than one of them in turn has to clear it or expect the records together.
class TListRoutingTest : public TUserFormAnalyserFixture
{
protected:
    TListRoutingTest()
    {
        List = std::make_unique<TOrviFormListEventAnalyser>(*FView);
        Stat = std::make_unique<TOrviQueryStateViewEventAnalyser>(*FView);
        Pick = std::make_unique<TOrviTemplateFuncClientEventAnalyser>(*FView);
    }
    ~TListRoutingTest() override
    {
        // The analysers were built on the view of the base fixture, so they are released before
        // that base is destroyed. The order is the one written here; members left to themselves
        // would go in reverse order of declaration.
        List.reset();
        Stat.reset();
        Pick.reset();
    }

    // Runs one step of the procedure as the analyser's lists run it.
    bool Run(TOrviClientEventAnalyser &AAnalyser, TOrviClientProcedure &AProcedure)
    {
        // The analyser picks the handler, and the handler decides which kinds run. That is why the
        // same procedure can run under one analyser and be passed over under another.
        const std::unique_ptr<TOrviProcedureHandler> handler = AAnalyser.CreateProcedureHandler();
        const auto context = FView->CreateExceuteContext(nullptr);
        return handler->ExecuteProcedure(AProcedure, *context, {});
    }
    // The master table as a tree whose parent key is captioned "表名", which
    // the view's "本表单" answers with the template's name.
    TOrviTableMap &TreeMaster()
    {
        // A sibling form binds the parent key to "本表单." plus the parent field's caption. With the
        // caption "表名" that expression is "本表单.表名" and gives "销售订单", a value the tests can expect
        // without filling in a record.
        TOrviTableMap &master = *Template.GetMasterTableMap();
        master.TreeKeyField = master.FindBasePropDefineByCaption("订单编号");
        master.TreeParentKeyField = master.FindBasePropDefineByCaption("联系人");
        master.TreeParentKeyField->SetCaption("表名");
        return master;
    }
    // A row double-click handler running a block whose step records ACaption.
    TOrviClientEventHandler &DbClickHandler(const QString &ACaption)
    {
        // The handler is created inside Formula, so a test can remove it there again and see
        // whether the analyser still points to it.
        TOrviClientEventHandler *handler = Formula.AddFormListRowDbClickEvent();
        handler->Add(&Block(ACaption, {ACaption}));
        return *handler;
    }

    std::unique_ptr<TOrviFormListEventAnalyser> List;
    std::unique_ptr<TOrviQueryStateViewEventAnalyser> Stat;
    std::unique_ptr<TOrviTemplateFuncClientEventAnalyser> Pick;
};

// A pick dialog's analyser whose new sibling forms bind the tree master's
// parent key to the caption "表名", which the view answers with the
// template's name.
class TBindingPickAnalyser : public TOrviTemplateFuncClientEventAnalyser
{
public:
    // The parent key's name is passed in because the analyser has no table of its own to read it
    // from in this test.
    TBindingPickAnalyser(TOrviBizView &AView, QString AParentKey)
        : TOrviTemplateFuncClientEventAnalyser(AView), FParentKey(std::move(AParentKey))
    {
    }
    // Each call builds a new list and hands its ownership to the caller.
    std::unique_ptr<TOrviParamBindManager> GetSiblingFormParamBinds() override
    {
        auto result = std::make_unique<TOrviParamBindManager>();
        result->AddParamBind(FParentKey, QStringLiteral("本表单.表名"), false);
        return result;
    }

private:
    QString FParentKey;
};

} // namespace OrviListAnalyserRouting_test

using namespace OrviListAnalyserRouting_test;

TEST_F(TListRoutingTest, lists_take_their_own_events_of_the_formula_and_the_last_double_click)
{
    // The formula mixes events of the list with events of the form. The form's toolbar click, the
    // timer added with true and the value change have to be left out, so each list below ends with
    // one entry.
    Formula.AddFormListToolbarBtnClickEvent(false)->SetTriggerObjList(plat::TJsonNode::String("b1"));
    Formula.AddToolbarBtnClickEvent(false)->SetTriggerObjList(plat::TJsonNode::String("formBtn"));
    Formula.AddTimerEvent(false);
    Formula.AddTimerEvent(true);
    Formula.AddShortCutEvent(false);
    Formula.AddValueChangedEvent();
    DbClickHandler("first");
    TOrviClientEventHandler &last = DbClickHandler("last");

    List->InitClientFormula(Formula, &Permissions);

    ASSERT_EQ(List->ToolBtnClickEventList().Count(), 1);
    EXPECT_EQ(List->ToolBtnClickEventList().Items(0)->GetObjName(), "b1");
    EXPECT_EQ(List->TimerEventList().Count(), 1);
    // Both timers came from the same formula; this tells that the one kept is the list's, added
    // with false.
    EXPECT_FALSE(List->TimerEventList().Items(0)->IsFormTimer());
    EXPECT_EQ(List->ShortCutEventList().Count(), 1);
    EXPECT_EQ(List->GridRowDbClick(), &last);

    // Removing the handler empties the slot. The analyser neither keeps a pointer to the removed
    // handler nor falls back to "first", which is still in the formula.
    Formula.RemoveEvent(&last);

    EXPECT_EQ(List->GridRowDbClick(), nullptr);
}

TEST_F(TListRoutingTest, a_button_with_a_privilege_shows_only_with_that_permission)
{
    // This button names no privilege, so no permission is needed to show it.
    TOrviToolBarBtnDefine plain;
    TOrviToolBarBtnDefine locking;
    locking.SetPrivilegeName("lock");
    Permissions.Add("Update");
    List->InitClientFormula(Formula, &Permissions);

    EXPECT_TRUE(List->IsToolBarBtnAllowed(plain));
    EXPECT_FALSE(List->IsToolBarBtnAllowed(locking));

    // The permission is added after InitClientFormula and counts at once: the analyser reads the
    // set it was given at each question instead of keeping an answer from the start.
    Permissions.Add("lock");

    EXPECT_TRUE(List->IsToolBarBtnAllowed(locking));
}

TEST_F(TListRoutingTest, each_kind_name_gets_its_performer_in_form_lists_statistics_and_pick_dialogs)
{
    // An empty optional stands for a null performer, which is how a handler says that it does not
    // run a kind.
    const std::optional<std::type_index> none;
    const std::type_index newForm = typeid(TOrviNewFormPerformer);
    const std::type_index noParam = typeid(TOrviNoParamPerformer);
    struct TCase
    {
        // One row gives the answers of all three handlers for a kind. "assignValue", for example,
        // runs in form lists alone, and "showCustomFilter" runs in lists and statistics but not in
        // pick dialogs. The last rows are known kinds in other capitals, which get no performer
        // anywhere.
        const char *Kind;
        std::optional<std::type_index> InList;
        std::optional<std::type_index> InStat;
        std::optional<std::type_index> InPick;
    } const cases[] = {
        {"openFormlistForm", typeid(TOrviOpenFormListFormPerformer), none, none},
        {"newForm", newForm, newForm, newForm},
        {"openFormList", newForm, newForm, newForm},
        {"openForm", typeid(TOrviOpenFormPerformer), typeid(TOrviOpenFormPerformer), typeid(TOrviOpenFormPerformer)},
        {"commitNewForm", typeid(TOrviCommmitNewFormPerformer), typeid(TOrviCommmitNewFormPerformer),
         typeid(TOrviCommmitNewFormPerformer)},
        {"deleteForm", typeid(TOrviDelFormPerformer), typeid(TOrviDelFormPerformer), typeid(TOrviDelFormPerformer)},
        {"assignValue", noParam, none, none},
        {"lockFormlistForm", noParam, none, none},
        {"batchUpdateImage", noParam, none, none},
        {"batchImport", noParam, noParam, noParam},
        {"exportToCSV", noParam, noParam, noParam},
        {"refresh", noParam, noParam, noParam},
        {"dataSrc_Func_ListSelect", noParam, noParam, noParam},
        {"showCustomFilter", noParam, noParam, none},
        {"messageDlg", noParam, noParam, none},
        {"promptView", noParam, noParam, none},
        {"insertRow", none, none, none},
        {"saveForm", none, none, none},
        {"OpenFormlistForm", none, none, none},
        {"OpenForm", none, none, none},
        {"Refresh", none, none, none},
    };
    const TOrviFormListProcedureHandler list(*List);
    const OrviQueryStateViewEventAnalyser::TOrviInnerProcedureHandler stat(*Stat);
    const OrviTemplateFuncClientEventAnalyser::TOrviInnerProcedureHandler pick(*Pick);
    // The null check comes before typeid because typeid on a dereferenced null pointer throws. It
    // also lets the expected "none" be compared like any other type.
    const auto typeOf = [](const std::unique_ptr<TOrviProcedurePerformer> &APerformer) {
        return APerformer ? std::optional<std::type_index>(typeid(*APerformer)) : std::nullopt;
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Kind);

        EXPECT_EQ(typeOf(list.CreatePerformer(test.Kind)), test.InList);
        EXPECT_EQ(typeOf(stat.CreatePerformer(test.Kind)), test.InStat);
        EXPECT_EQ(typeOf(pick.CreatePerformer(test.Kind)), test.InPick);
    }
}

TEST_F(TListRoutingTest, a_pick_dialog_passes_over_the_kinds_it_does_not_run_and_the_block_goes_on)
{
    // The block lives in the test and takes ownership of its steps. The first two are of kinds
    // without a performer here, so the record of the third shows that passing over a step does not
    // end the block.
    TOrviConditionCodeBlock block;
    block.Caption = QStringLiteral("块");
    for (const char *kind : {"OpenForm", "showMessage", "refresh"}) {
        auto procedure = std::make_unique<TFormKindProcedure>();
        procedure->Kind = QString::fromLatin1(kind);
        // The caption is what an executor records, so giving it the kind's name tells which step
        // ran.
        procedure->Caption = procedure->Kind;
        block.AddProcedure(std::move(procedure));
    }
    auto &handler = Handler<TOrviOpenFormEventHandler>({&block});

    EXPECT_TRUE(Pick->RunEventHandler(handler, nullptr));

    EXPECT_EQ(Records(), QStringList{"refresh"});
}

TEST_F(TListRoutingTest, a_pick_dialog_never_shows_a_pivot_table)
{
    // The view reports a pivot table. Statistics hand that answer on, while the pick dialog's
    // analyser answers false whatever the view says.
    FView->Data[QStringLiteral("prop_isInPivotTableView")] = [] {
        TGxFormulaValue value;
        SetFormulaBoolean(value, true);
        return value;
    }();

    EXPECT_TRUE(Stat->IsInPivotTableView());
    EXPECT_FALSE(Pick->IsInPivotTableView());
}

TEST_F(TListRoutingTest, a_new_form_from_a_pick_dialog_takes_the_analysers_bindings)
{
    const QString parentKey = TreeMaster().TreeParentKeyFieldName();
    // This analyser supplies the sibling bindings through its override. Asking for "siblingForm"
    // turns "本表单.表名" into the template's name, "销售订单".
    TBindingPickAnalyser analyser(*FView, parentKey);
    TFormKindProcedure &procedure = Kind("newForm");
    procedure.TemplateName = QStringLiteral("客户档案");
    procedure.SysParamBindId = QStringLiteral("siblingForm");

    EXPECT_TRUE(Run(analyser, procedure));
    // The plain pick analyser runs a procedure that names no binding provider, so its record is
    // the bare "p".
    EXPECT_TRUE(Run(*Pick, Kind("newForm")));

    EXPECT_EQ(Records(), (QStringList{u"p:"_qs + parentKey + u"=\"销售订单\""_qs, "p"}));
}

TEST_F(TListRoutingTest, an_assignment_runs_in_a_form_list_and_is_passed_over_in_statistics)
{
    TFormKindProcedure &listed = Kind("assignValue");
    TFormKindProcedure &skipped = Kind("assignValue");
    // Had this step been run it would have answered false, so the true below proves that
    // statistics passed it over.
    skipped.Answer = false;

    EXPECT_TRUE(Run(*List, listed));
    EXPECT_TRUE(Run(*Stat, skipped));

    EXPECT_EQ(Records(), QStringList{"p"});
    EXPECT_EQ(skipped.ExecutorsMade, 0);
}

TEST_F(TListRoutingTest, a_new_form_takes_the_tree_bindings_of_the_list_template)
{
    TOrviTableMap &master = TreeMaster();
    // InitParam hands the analyser the list's master table, and the tree bindings are worked out
    // from that table's two key fields. The fields are therefore set before this call.
    List->InitParam(Formula, &master, &Permissions);
    Stat->InitParam(Formula, &master, &Permissions);
    for (TOrviClientEventAnalyser *analyser :
         std::initializer_list<TOrviClientEventAnalyser *>{List.get(), Stat.get()}) {
        // Both analysers record into the same view, so the first one's record must go before the
        // second runs.
        Records().clear();
        TFormKindProcedure &procedure = Kind("newForm");
        procedure.TemplateName = QStringLiteral("客户档案");
        procedure.SysParamBindId = QStringLiteral("siblingForm");

        EXPECT_TRUE(Run(*analyser, procedure));

        EXPECT_EQ(Records(), QStringList{u"p:"_qs + master.TreeParentKeyFieldName() + u"=\"销售订单\""_qs});
    }
}

TEST_F(TListRoutingTest, a_list_without_a_tree_binds_nothing_for_new_forms)
{
    // The master table has no tree key fields here. The answer is then null and not an empty list,
    // which callers have to tell apart.
    List->InitParam(Formula, Template.GetMasterTableMap(), &Permissions);

    EXPECT_EQ(List->GetSysParaBindListProc("siblingForm"), nullptr);
    EXPECT_EQ(List->GetSysParaBindListProc("childForm"), nullptr);
}

TEST_F(TListRoutingTest, a_second_double_click_replaces_the_waiting_task_which_then_runs_once)
{
    DbClickHandler("dbl");
    List->InitParam(Formula, Template.GetMasterTableMap(), &Permissions);
    // Paused tasks keep the first double click waiting when the second arrives. Otherwise the
    // first might already have run, and there would be nothing to replace.
    FView->SetGUITasksActive(false);

    EXPECT_TRUE(List->BizObjectRowDblClick(&Detail(), nullptr, nullptr));
    EXPECT_TRUE(List->BizObjectRowDblClick(&Detail(), nullptr, nullptr));
    // The flag stays set as long as a task is waiting, so it also serves below as the sign that
    // the task has finished.
    EXPECT_TRUE(List->DblClicking());

    FView->SetGUITasksActive(true);

    ASSERT_TRUE(quilltest::WaitFor([&] { return !List->DblClicking(); }));
    // Two accepted double clicks leave one record, because the second took the place of the first
    // in the queue.
    EXPECT_EQ(Records(), QStringList{"dbl"});
}

TEST_F(TListRoutingTest, a_double_click_without_handler_blocks_queues_nothing)
{
    // The handler exists but has no code block. The double click is still answered with true, yet
    // no task is made, so the flag can be checked right after the call without waiting.
    Formula.AddFormListRowDbClickEvent();
    List->InitParam(Formula, Template.GetMasterTableMap(), &Permissions);

    EXPECT_TRUE(List->BizObjectRowDblClick(&Detail(), nullptr, nullptr));

    EXPECT_FALSE(List->DblClicking());
}

TEST_F(TListRoutingTest, the_statistics_double_click_runs_its_handler_too)
{
    DbClickHandler("stat");
    Stat->InitParam(Formula, Template.GetMasterTableMap(), &Permissions);

    Stat->BizObjectRowDblClick(&Detail(), nullptr, nullptr);

    // The call returns before the handler has run, since the run is a task of the view; the record
    // is what tells that it is done.
    ASSERT_TRUE(quilltest::WaitFor([&] { return !Records().isEmpty(); }));
    EXPECT_EQ(Records(), QStringList{"stat"});
}
