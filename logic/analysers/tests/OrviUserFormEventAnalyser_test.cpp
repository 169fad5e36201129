// The sheet form's analyser: sorting handlers, the built-in toolbar
// buttons, value changes under the recursion guard, the form events, the
// queued events, locked fields and the tree bindings.

#include "UserFormAnalyserTestBed.h"

#include "OrviBizObject.h"
#include "OrviException.h"
#include "OrviParamBindManager.h"
#include "OrviToolBar2000.h"
#include "../../script/tests/ScriptEval.h"

#include <QtWidgets/QMenu>

using namespace analysertest;

namespace {

// Form is the analyser under test. The helpers build handlers and file them with it; a toolbar
// test then calls Show() before it looks at buttons, while an event test calls the Execute method
// and compares Records().
class TUserFormAnalyserTest : public TUserFormAnalyserFixture
{
protected:
    TOrviFormToolBtnCLickEventHandler &Button(const QString &AJson)
    {
        // The handler gets no code blocks, as these tests look at the button and never press it.
        auto &handler = CtrlHandler<TOrviFormToolBtnCLickEventHandler>(AJson, {});
        Form->AddEventHandler(handler);
        return handler;
    }
    // Buttons of those names, "update" ones marked by a leading "u:".
    void Buttons(const QStringList &ANames)
    {
        for (QString name : ANames) {
            // "u:b_edit" becomes the button "b_edit" with the privilege "update"; "b_view" keeps
            // its name and gets an empty privilege.
            const bool isUpdate = name.startsWith(u"u:");
            if (isUpdate)
                name = name.mid(2);
            // Passing both texts in one arg() call replaces them in a single pass, so a percent
            // sign in a name would not be taken for a placeholder. The name also serves as the
            // caption.
            Button(QStringLiteral(R"({"name":"%1","caption":"%1","visible":true,"enabled":true,"privilegeName":"%2"})")
                       .arg(name, isUpdate ? QStringLiteral("update") : QString()));
        }
    }
    void Show()
    {
        // InitView builds the buttons, and UpdateToolBar then applies the current state to them. A
        // test therefore sets state and permissions before Show().
        Form->InitView();
        Form->UpdateToolBar();
    }
    // The answer is null for a button that was never built, which differs from one that was built
    // and hidden.
    TOrviToolBarBtn *Btn(const QString &AName) const { return Form->ToolBarManager()->FindBtn(AName); }
    QStringList EnabledBtns() const
    {
        QStringList result;
        // The names come in toolbar order, so the expected lists have to follow the order in which
        // the buttons were added.
        for (int i = 0; i < Form->ToolBarManager()->BtnCount(); ++i)
            if (Form->ToolBarManager()->Btns(i)->Enabled())
                result << Form->ToolBarManager()->Btns(i)->Name();
        return result;
    }
    // A value-changed handler of the detail table's field running ABlock.
    TOrviCellValueChangedEventHandler &ValueChanged(const QString &AField, TOrviConditionCodeBlock &ABlock)
    {
        auto &handler = Handler<TOrviCellValueChangedEventHandler>({&ABlock});
        // Table 1 of the template is the detail table; table 0 is the master.
        handler.FieldList().Add(TemplateField(1, AField));
        Form->AddEventHandler(handler);
        return handler;
    }
    void AddGridToolBar(const QString &AName)
    {
        // The widget is a child of the view, which deletes it, while the wrapper belongs to the
        // toolbar manager. AName is the name a button gives as its "toolBar".
        auto *control = new QToolBar(FView.get());
        Form->ToolBarManager()->Add(std::make_unique<TOrviToolBar2000>(*control, AName));
    }
    static void OnStep(TOrviConditionCodeBlock &ABlock, std::function<bool()> AAction)
    {
        // This hooks the block's first step. AAction's result becomes that step's answer, and the
        // cast to a reference throws std::bad_cast if the step is of another class.
        dynamic_cast<TFormKindProcedure &>(*ABlock.ExecuteList().Items(0)->ExecuteProcedure()).OnExecute =
            std::move(AAction);
    }
    QString RaisedBy(const std::function<void()> &ACall) const { return scripttest::RaisedText(ACall); }
};

} // namespace

// Sorting.

TEST_F(TUserFormAnalyserTest, of_two_open_form_handlers_only_the_last_runs)
{
    Sorted<TOrviOpenFormEventHandler>({&Block("k1", {"first"})});
    // There is one slot for this event, so filing the second handler replaces the first.
    Sorted<TOrviOpenFormEventHandler>({&Block("k2", {"second"})});

    EXPECT_TRUE(Form->ExecuteOpenForm());

    EXPECT_EQ(Records(), QStringList{"second"});
}

TEST_F(TUserFormAnalyserTest, form_list_timers_and_row_clicks_without_a_table_are_not_taken)
{
    auto &listTimer = CtrlHandler<TOrviTimerEventHandler>(R"({"name":"t1","interval":1})", {&Block("k", {"tick"})},
                                                          TOrviCtrlOwnerKind::FormList);
    // This checks the setup: the owner kind must really have made it a list timer, or the empty
    // timer list below would prove nothing.
    ASSERT_EQ(listTimer.EventName(), u"onFormListTimer"_qs);
    Form->AddEventHandler(listTimer);
    // No table is set on this handler, so there is no row it could be matched with, and it is not
    // filed.
    Sorted<TOrviDataListRowClickEventHandler>({&Block("k", {"a"})});

    EXPECT_EQ(Form->TimerEventList().Count(), 0);
    EXPECT_EQ(Form->DataListRowClickEventList().Count(), 0);
}

TEST_F(TUserFormAnalyserTest, clear_empties_every_list_and_slot_and_disables_the_timers)
{
    auto &timer = CtrlHandler<TOrviTimerEventHandler>(R"({"name":"t1","interval":1,"isAutoRunOnFormShow":true})",
                                                      {&Block("k", {"tick"})}, TOrviCtrlOwnerKind::Form);
    Form->AddEventHandler(timer);
    Sorted<TOrviOpenFormEventHandler>({&Block("k1", {"open"})});
    Sorted<TOrviSavingFormEventHandler>({&Block("k2", {"save"})});
    auto &row = Handler<TOrviDataListRowClickEventHandler>({&Block("k3", {"row"})});
    // Unlike the handler of the previous test, this one names its table and is therefore taken.
    row.SetBizClass(Template.TableMaps().Items(1));
    Form->AddEventHandler(row);
    ValueChanged("数量", Block("k4", {"changed"}));
    Form->InitView();
    Form->ExecuteTimer();
    // ExecuteTimer has registered the timer with the centre. Without this check the zero after
    // Clear() could also mean that the timer never started.
    ASSERT_EQ(Center().TimerManager().Count(), 1);

    Form->Clear();

    EXPECT_EQ(Center().TimerManager().Count(), 0);
    EXPECT_EQ(Form->TimerEventList().Count(), 0);
    EXPECT_EQ(Form->DataListRowClickEventList().Count(), 0);
    EXPECT_EQ(Form->ValueChangedEventList().Count(), 0);
    EXPECT_FALSE(Form->HasBeforeSaveFormEvent());
    EXPECT_EQ(Form->OpenFormEvent(), nullptr);
    // With its slot empty the event answers true and runs nothing, the same as in a form that
    // never had a handler.
    EXPECT_TRUE(Form->ExecuteOpenForm());
    EXPECT_TRUE(Records().isEmpty());
}

TEST_F(TUserFormAnalyserTest, a_freed_handler_leaves_its_list_and_its_slot)
{
    auto &open = Sorted<TOrviOpenFormEventHandler>({&Block("k1", {"open"})});
    auto &changed = ValueChanged("数量", Block("k2", {"changed"}));
    // The record gives the value change below something to refer to once the handler is gone.
    Detail().AddBizObject();

    // The analyser does not own its handlers, so it has to drop its pointers when one is freed.
    // The calls below would otherwise reach freed objects.
    Free(open);
    Free(changed);

    EXPECT_EQ(Form->OpenFormEvent(), nullptr);
    EXPECT_EQ(Form->ValueChangedEventList().Count(), 0);
    EXPECT_TRUE(Form->ExecuteOpenForm());
    Form->CellValueChanged(&Detail(), Detail().GetBizObject(0), &DetailField("数量"));
    EXPECT_TRUE(Records().isEmpty());
}

// Toolbar.

TEST_F(TUserFormAnalyserTest, a_locked_or_read_only_form_disables_save_and_update_buttons)
{
    Buttons({"s_save", "u:b_edit", "b_view", "s_lock"});
    // Without this permission b_edit would not be built at all, and its absence from the enabled
    // buttons would say nothing about locking.
    Permissions.Add("update");
    for (const char *state : {"sysLocked", "sysReadOnly"}) {
        SCOPED_TRACE(state);
        SetState({{state, true}});

        Show();

        // s_save is disabled for its name and b_edit for its privilege. The lock button stays
        // enabled, so a locked form can be unlocked.
        EXPECT_EQ(EnabledBtns(), (QStringList{"b_view", "s_lock"}));
    }
}

TEST_F(TUserFormAnalyserTest, the_lock_button_reads_the_lock_state)
{
    Buttons({"s_lock"});
    struct TCase
    {
        bool Locked;
        const char16_t *Caption;
        int Image;
    } const cases[] = {{true, u"解锁", 11}, {false, u"锁定", 10}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Locked);
        SetState({{"sysLocked", c.Locked}});

        Show();

        EXPECT_EQ(Btn("s_lock")->Caption(), QString::fromUtf16(c.Caption));
        EXPECT_EQ(Btn("s_lock")->ImageIndex(), c.Image);
    }
}

TEST_F(TUserFormAnalyserTest, view_properties_hide_their_buttons)
{
    // Each case turns one property off and expects just that property's buttons to vanish, so the
    // property of the case before must no longer count.
    struct TCase
    {
        const char *Prop;
        QStringList Hidden;
    } const cases[] = {{"prop_hasVertTable", {"s_insertRowAbove", "s_insertRowDown", "s_deleteRow"}},
                       {"prop_hasHorzTable", {"s_insertColLeft", "s_insertColRight", "s_deleteCol"}},
                       {"prop_canNew", {"s_new"}},
                       {"prop_canNextForm", {"s_nextForm", "s_preForm"}}};
    const QStringList all{"s_insertRowAbove", "s_insertRowDown", "s_deleteRow", "s_insertColLeft", "s_insertColRight",
                          "s_deleteCol",      "s_new",           "s_nextForm",  "s_preForm",       "b_other"};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Prop);
        // The buttons are filed anew for each case, so those of the previous case have to go
        // first.
        Form->Clear();
        Buttons(all);
        SetState({{c.Prop, false}});

        Show();

        QStringList hidden;
        // The names are collected in the order of the full list, which is why each expected list
        // keeps that order too.
        for (const QString &name : all)
            if (!Btn(name)->Visible())
                hidden << name;
        EXPECT_EQ(hidden, c.Hidden);
    }
}

TEST_F(TUserFormAnalyserTest, a_form_that_cannot_save_neither_builds_nor_shows_save)
{
    const auto &save = Button(R"({"name":"s_save","caption":"保存","visible":true,"enabled":true})");
    SetState({{"prop_canSave", false}});

    Show();

    // The refusal happens while the toolbar is being built, so there is no button to find, whereas
    // the buttons in the test above exist and are invisible.
    EXPECT_FALSE(Form->IsToolBarBtnAllowed(*save.Btn()));
    EXPECT_EQ(Btn("s_save"), nullptr);
}

TEST_F(TUserFormAnalyserTest, previous_form_is_enabled_when_its_definition_is_and_there_is_one)
{
    struct TCase
    {
        bool DefineEnabled;
        bool HasPreForm;
    } const cases[] = {{true, true}, {true, false}, {false, true}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.DefineEnabled);
        SCOPED_TRACE(c.HasPreForm);
        Form->Clear();
        Button(QStringLiteral(R"({"name":"s_preForm","caption":"上一张","visible":true,"enabled":%1})")
                   .arg(c.DefineEnabled ? "true" : "false"));
        SetState({{"prop_hasPreForm", c.HasPreForm}});

        Show();

        EXPECT_EQ(Btn("s_preForm")->Enabled(), c.DefineEnabled && c.HasPreForm);
    }
}

TEST_F(TUserFormAnalyserTest, a_non_persistent_template_hides_the_lock_button)
{
    Template.IsNonpersistent = true;
    Buttons({"s_lock", "s_addAccessory"});

    Show();

    // The buttons are still built, so they can be looked up here; just their visibility changes.
    EXPECT_FALSE(Btn("s_lock")->Visible());
    EXPECT_FALSE(Btn("s_addAccessory")->Visible());
}

TEST_F(TUserFormAnalyserTest, a_button_whose_privilege_the_form_lacks_is_not_built)
{
    Button(R"({"name":"b_audit","caption":"审核","visible":true,"enabled":true,"privilegeName":"auditor"})");
    Button(R"({"name":"b_edit","caption":"改","visible":true,"enabled":true,"privilegeName":"update"})");
    // The set holds "UPDATE" and the button asks for "update", so privileges are compared without
    // regard to case. Nothing grants "auditor", and that button is missing.
    Permissions.Add("UPDATE");

    Show();

    EXPECT_EQ(Btn("b_audit"), nullptr);
    EXPECT_NE(Btn("b_edit"), nullptr);
}

TEST_F(TUserFormAnalyserTest, a_lock_change_refreshes_only_save_and_update_buttons)
{
    Buttons({"s_save", "u:b_edit", "b_view"});
    Permissions.Add("update");
    Show();
    // Setting this button by hand against its definition makes it a probe: a refresh of the whole
    // toolbar would enable it again, and the list after the lock would not be empty.
    Btn("b_view")->SetEnabled(false);
    SetState({{"sysLocked", true}});

    // A null field with true stands for the form's lock, as opposed to the change of a state
    // field.
    Form->ExecuteStateChanged(nullptr, true);
    EXPECT_TRUE(EnabledBtns().isEmpty());

    // The probe is switched back by hand, since the unlock below brings back s_save and b_edit but
    // does not touch this one.
    Btn("b_view")->SetEnabled(true);
    SetState({{"sysLocked", false}});
    Form->ExecuteStateChanged(nullptr, true);
    EXPECT_EQ(EnabledBtns(), (QStringList{"s_save", "b_edit", "b_view"}));
}

TEST_F(TUserFormAnalyserTest, the_grid_menu_takes_the_menu_buttons_of_the_main_toolbar_and_the_grid)
{
    // The five buttons cover the rules for the menu of Sheet1: m1 is on the main toolbar and m3 on
    // the grid's own, so both enter. m2 belongs to another grid, m4 is invisible and m5 is not
    // marked for the menu.
    AddGridToolBar("Sheet1");
    AddGridToolBar("Sheet2");
    Button(R"({"name":"m1","caption":"甲","visible":true,"enabled":true,"isAddToMenu":true})");
    Button(R"({"name":"m2","caption":"乙","visible":true,"enabled":true,"isAddToMenu":true,"toolBar":"Sheet2"})");
    Button(R"({"name":"m3","caption":"丙","visible":true,"enabled":true,"isAddToMenu":true,"toolBar":"Sheet1"})");
    Button(R"({"name":"m4","caption":"丁","visible":false,"enabled":true,"isAddToMenu":true})");
    Button(R"({"name":"m5","caption":"戊","visible":true,"enabled":true})");
    Show();
    QMenu menu;
    QMenu none;

    Form->GetPopupMenuByToolbar(menu, "Sheet1");
    // There is no toolbar of this name, so the menu gets the main toolbar's button alone, still
    // set between separators.
    Form->GetPopupMenuByToolbar(none, "Sheet3");

    QStringList items;
    for (const QAction *item : menu.actions())
        items << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(items, (QStringList{"-", "甲", "丙", "-"}));
    QStringList noneItems;
    for (const QAction *item : none.actions())
        noneItems << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(noneItems, (QStringList{"-", "甲", "-"}));
}

TEST_F(TUserFormAnalyserTest, the_grid_menu_adds_nothing_when_no_button_qualifies)
{
    AddGridToolBar("Sheet2");
    // The sole marked button belongs to another grid. The menu of Sheet1 then stays completely
    // empty, without the two separators that would otherwise frame the items.
    Button(R"({"name":"m2","caption":"乙","visible":true,"enabled":true,"isAddToMenu":true,"toolBar":"Sheet2"})");
    Show();
    QMenu menu;

    Form->GetPopupMenuByToolbar(menu, "Sheet1");

    EXPECT_TRUE(menu.actions().isEmpty());
}

// Value changes.

TEST_F(TUserFormAnalyserTest, a_value_change_raising_itself_again_names_the_field_and_leaves_the_guard_empty)
{
    TOrviBizObject *first = Detail().AddBizObject();
    TOrviBizObject *second = Detail().AddBizObject();
    // In a table that is not a cross table the guard goes by the field alone, so raising the
    // change for the other record counts as a loop just as raising it for the same one does.
    for (TOrviBizObject *again : {first, second}) {
        SCOPED_TRACE(again == first ? "same record" : "other record");
        // The handler of the previous round has to go, as its step refers to that round's
        // variables.
        Form->Clear();
        auto &block = Block("k", {"again"});
        OnStep(block, [&] {
            Form->CellValueChanged(&Detail(), again, &DetailField("数量"));
            return true;
        });
        ValueChanged("数量", block);

        const QString raised = RaisedBy([&] { Form->CellValueChanged(&Detail(), first, &DetailField("数量")); });

        EXPECT_TRUE(raised.contains(u"值改变事件中,数据项[数量]值循环触发，请联系设计人员检查!"_qs)) << raised.toStdString();
        ASSERT_NE(Form->RunedFieldList(), nullptr);
        // The guard must be emptied even when the change ends in an error. A field left in it
        // would make the next ordinary change of that field look like a loop.
        EXPECT_TRUE(Form->RunedFieldList()->IsEmpty());
    }
}

TEST_F(TUserFormAnalyserTest, in_a_cross_table_the_same_field_of_another_record_runs)
{
    // In a cross table the guard tells records apart as well, so a field may run again for a
    // different record.
    Detail().TableMap()->FillDirection = lfdCross;
    TOrviBizObject *first = Detail().AddBizObject();
    TOrviBizObject *second = Detail().AddBizObject();
    auto &block = Block("k", {"again"});
    TOrviBizObject *next = second;
    OnStep(block, [&] {
        // The target is taken out before the nested call, which limits the nesting to one level.
        // The change of first raises that of second, whose step finds null and stops, giving two
        // records.
        TOrviBizObject *target = std::exchange(next, nullptr);
        if (target)
            Form->CellValueChanged(&Detail(), target, &DetailField("数量"));
        return true;
    });
    ValueChanged("数量", block);

    Form->CellValueChanged(&Detail(), first, &DetailField("数量"));
    EXPECT_EQ(Records(), (QStringList{"again", "again"}));

    // Now the step raises the change for the very record that is being handled, and that is a loop
    // in a cross table too.
    next = first;
    const QString raised = RaisedBy([&] { Form->CellValueChanged(&Detail(), first, &DetailField("数量")); });
    EXPECT_TRUE(raised.contains(u"数据项[数量]值循环触发"_qs)) << raised.toStdString();
}

TEST_F(TUserFormAnalyserTest, a_value_change_answering_false_aborts_silently_and_other_fields_do_not_run)
{
    TOrviBizObject *record = Detail().AddBizObject();
    ValueChanged("数量", Block("k", {"false"}));

    // A false answer must stop the change without a message, so it leaves as the exception type
    // made to be ignored and not as an ordinary error.
    EXPECT_THROW(Form->CellValueChanged(&Detail(), record, &DetailField("数量")), EOrviIgnoreException);
    // No handler names 单价. Had the one of 数量 run here, it would have thrown again and added a
    // second record.
    Form->CellValueChanged(&Detail(), record, &DetailField("单价"));

    EXPECT_EQ(Records(), QStringList{"false"});
}

// Form events.

TEST_F(TUserFormAnalyserTest, before_save_false_cancels_and_after_save_answers_its_run)
{
    EXPECT_FALSE(Form->HasBeforeSaveFormEvent());
    Sorted<TOrviSavingFormEventHandler>({&Block("k1", {"false"})});
    Sorted<TOrviSavedFormEventHandler>({&Block("k2", {"false"})});

    EXPECT_TRUE(Form->HasBeforeSaveFormEvent());
    EXPECT_TRUE(Form->HasAfterSaveFormEvent());
    // The handler's false comes back to the caller, which is what lets a save be called off.
    EXPECT_FALSE(Form->ExecuteBeforeSaveForm());
    // The save is already done at this point, so a false answer from this handler raises nothing.
    EXPECT_NO_THROW(Form->ExecuteAfterSaveForm());
}

TEST_F(TUserFormAnalyserTest, open_form_without_a_handler_answers_true)
{
    // A missing handler counts as consent, so a form without events is not held up when it is
    // shown, created or closed.
    EXPECT_TRUE(Form->ExecuteOpenForm());
    EXPECT_TRUE(Form->ExecuteFormShow());
    EXPECT_TRUE(Form->ExecuteNewForm());
    EXPECT_TRUE(Form->ExecuteCloseFormEvent());
}

TEST_F(TUserFormAnalyserTest, new_form_and_close_errors_name_their_event_ahead_of_the_handlers_error)
{
    Sorted<TOrviNewFormEventHandler>({&Block("k1", {"raise"})});
    Sorted<TOrviCloseViewEventHandler>({&Block("k2", {"raise"})});

    const QString newForm = RaisedBy([&] { Form->ExecuteNewForm(); });
    const QString close = RaisedBy([&] { Form->ExecuteCloseFormEvent(); });

    // The event's name has to come first, with the handler's own error after it. The close error
    // also shows the block in brackets, here "[k2]", which leads to the failing block.
    EXPECT_TRUE(newForm.startsWith(u"onNewForm事件出错|"_qs)) << newForm.toStdString();
    EXPECT_TRUE(newForm.contains(u"x"_qs)) << newForm.toStdString();
    EXPECT_TRUE(close.startsWith(u"关闭表单事件出错|"_qs)) << close.toStdString();
    EXPECT_TRUE(close.contains(u"[k2]"_qs)) << close.toStdString();
}

TEST_F(TUserFormAnalyserTest, state_events_run_the_first_handler_of_the_lock_or_of_the_field)
{
    TOrviField *state = TemplateField(0, "状态");
    TOrviField *other = TemplateField(0, "客户");
    const auto changing = TOrviStateEventHandler::TStateEvent::Changing;
    auto &lock = Handler<TOrviStateEventHandler>({&Block("k1", {"lock"})}, changing);
    // Null with true binds the handler to the lock, while a field with false binds it to that
    // field.
    lock.UpdateStateBind(nullptr, true);
    auto &field = Handler<TOrviStateEventHandler>({&Block("k2", {"field"})}, changing);
    field.UpdateStateBind(state, false);
    auto &second = Handler<TOrviStateEventHandler>({&Block("k3", {"second"})}, changing);
    // This one is bound to the same field as the handler before it and filed later, so it never
    // gets its turn.
    second.UpdateStateBind(state, false);
    for (TOrviStateEventHandler *handler : {&lock, &field, &second})
        Form->AddEventHandler(*handler);

    EXPECT_TRUE(Form->ExecuteStateChanging(nullptr, true));
    EXPECT_TRUE(Form->ExecuteStateChanging(state, false));
    // No handler is bound to this field. The call answers true without running anything, and so
    // does the next one, where there is neither a field nor the lock flag.
    EXPECT_TRUE(Form->ExecuteStateChanging(other, false));
    EXPECT_TRUE(Form->ExecuteStateChanging(nullptr, false));

    EXPECT_EQ(Records(), (QStringList{"lock", "field"}));
}

// Queued events.

TEST_F(TUserFormAnalyserTest, a_burst_of_activations_runs_the_handler_once)
{
    Sorted<TOrviActivateViewEventHandler>({&Block("k1", {"active"})});
    Sorted<TOrviDeActivateViewEventHandler>({&Block("k2", {"inactive"})});

    Form->ExecuteActivateView();
    Form->ExecuteActivateView();
    // The first activation is still waiting when the others arrive, so the three calls end in one
    // run.
    Form->ExecuteActivateView();
    Form->ExecuteDeActivateView();

    // The deactivation was queued last, so its record marks the point at which the activations
    // have been dealt with.
    ASSERT_TRUE(quilltest::WaitFor([&] { return Records().contains("inactive"); }));
    EXPECT_EQ(Records(), (QStringList{"active", "inactive"}));
}

TEST_F(TUserFormAnalyserTest, an_activation_handler_without_blocks_queues_nothing)
{
    // This handler is filed but has no block, so its event adds nothing to the queue. The
    // deactivation below gives the wait its end.
    Sorted<TOrviActivateViewEventHandler>({});
    Sorted<TOrviDeActivateViewEventHandler>({&Block("k2", {"inactive"})});

    Form->ExecuteActivateView();
    Form->ExecuteDeActivateView();

    ASSERT_TRUE(quilltest::WaitFor([&] { return Records().contains("inactive"); }));
    EXPECT_EQ(Records(), QStringList{"inactive"});
}

TEST_F(TUserFormAnalyserTest, row_clicks_run_the_handlers_of_the_rows_table_once_per_queued_row)
{
    auto &detailRow = Handler<TOrviDataListRowClickEventHandler>({&Block("k1", {"detail"})});
    // A row click is matched by table: this handler belongs to the detail table and the next to
    // the master, which gets no click in this test.
    detailRow.SetBizClass(Template.TableMaps().Items(1));
    Form->AddEventHandler(detailRow);
    auto &masterRow = Handler<TOrviDataListRowClickEventHandler>({&Block("k2", {"master"})});
    masterRow.SetBizClass(Template.TableMaps().Items(0));
    Form->AddEventHandler(masterRow);
    Sorted<TOrviDeActivateViewEventHandler>({&Block("k3", {"end"})});
    TOrviBizObject *record = Detail().AddBizObject();

    // The first click comes without a record and the next two are for the same one. Together the
    // three calls leave a single "detail".
    Form->ExecuteDataListRowClickEvent(&Detail(), nullptr, nullptr);
    Form->ExecuteDataListRowClickEvent(&Detail(), record, nullptr);
    Form->ExecuteDataListRowClickEvent(&Detail(), record, nullptr);
    Form->ExecuteDeActivateView();

    ASSERT_TRUE(quilltest::WaitFor([&] { return Records().contains("end"); }));
    EXPECT_EQ(Records(), (QStringList{"detail", "end"}));
}

// Locked fields and tree bindings.

TEST_F(TUserFormAnalyserTest, a_locking_fill_item_locks_its_destination_only)
{
    auto *customer = dynamic_cast<TOrviFieldMap *>(TemplateField(0, "客户"));
    ASSERT_NE(customer, nullptr);
    // The flag is set before InitPraseParam, which is given the template and makes the analyser
    // know the locked fields.
    customer->SpecMap()->GetCustomFillManager().Items(0)->DestLocked = true;

    Form->InitPraseParam(Template, Formula);

    // 联系人 is the field this fill item writes to, so it is locked; 金额合计 is not a destination of it
    // and stays open.
    EXPECT_TRUE(Form->IsLockedInCodeBlock(TemplateField(0, "联系人")));
    EXPECT_FALSE(Form->IsLockedInCodeBlock(TemplateField(0, "金额合计")));
}

TEST_F(TUserFormAnalyserTest, sibling_and_child_forms_bind_the_parent_key_of_a_tree_master)
{
    // Until the master table has its tree fields there is no binding to give, and the answer is
    // null.
    EXPECT_EQ(Form->GetSysParaBindListProc("siblingForm"), nullptr);
    TOrviTableMap &master = *Template.GetMasterTableMap();
    TOrviField *key = master.FindBasePropDefineByCaption("订单编号");
    TOrviField *parent = master.FindBasePropDefineByCaption("联系人");
    key->SetCaption("编号");
    parent->SetCaption("上级部门");
    master.TreeKeyField = key;
    master.TreeParentKeyField = parent;

    const auto sibling = Form->GetSysParaBindListProc("siblingForm");
    const auto child = Form->GetSysParaBindListProc("childForm");

    ASSERT_TRUE(sibling && child);
    ASSERT_EQ(sibling->Count(), 1);
    ASSERT_EQ(child->Count(), 1);
    EXPECT_EQ(sibling->Items(0)->Param, master.TreeParentKeyFieldName());
    // Both lists fill the new form's parent key, but from different fields. A sibling takes this
    // form's own parent, "本表单.上级部门", and so hangs under the same node; a child takes this form's
    // key, "本表单.编号", and so hangs under this form.
    EXPECT_EQ(sibling->Items(0)->Value, u"本表单.上级部门"_qs);
    EXPECT_EQ(child->Items(0)->Param, master.TreeParentKeyFieldName());
    EXPECT_EQ(child->Items(0)->Value, u"本表单.编号"_qs);
    // An unknown name gives null even though the table is a tree by now.
    EXPECT_EQ(Form->GetSysParaBindListProc("other"), nullptr);
}
