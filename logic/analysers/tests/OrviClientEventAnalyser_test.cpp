// Running handlers, the toolbar the analyser builds from its click
// handlers, shortcuts and the lists following freed handlers.

#include "AnalyserTestBed.h"

#include "OrviException.h"
#include "OrviToolBar2000.h"
#include "QuillTest.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QMenu>

using namespace analysertest;

namespace {

// Adds toolbar handlers to the bed's analyser and reads the result back from the view's real
// toolbar, so the tests check the items that were laid, not the manager's own records.
class TAnalyserTest : public TAnalyserFixture
{
protected:
    // Registers the handler as soon as it is built, so the order of these calls is the order of
    // the click event list. The tests follow with InitView, which lays the items. The reference is
    // returned for tests that later change the button or free the handler.
    TOrviFormToolBtnCLickEventHandler &Button(const QString &AJson, std::initializer_list<TOrviClientCodeBlock *> ABlocks)
    {
        auto &handler = CtrlHandler<TOrviFormToolBtnCLickEventHandler>(AJson, ABlocks);
        FAnalyser->AddToolBtnClickEvent(&handler);
        return handler;
    }
    // The names of the control's items in order.
    QStringList ItemNames() const
    {
        QStringList names;
        for (const QAction *item : FView->ToolBar().actions())
            names << item->objectName();
        return names;
    }
    // Answers the first item with that object name and nullptr when none has it. Callers
    // dereference the result at once, so the name must be on the toolbar by then.
    QAction *Item(const QString &AName) const
    {
        for (QAction *item : FView->ToolBar().actions())
            if (item->objectName() == AName)
                return item;
        return nullptr;
    }
};

} // namespace

TEST_F(TAnalyserTest, a_block_answering_false_stops_the_run_and_no_blocks_answer_true)
{
    // The first block records "a", then "false", whose procedure ends the run. "b" missing from
    // the records shows that the second block was not entered, and "false" present shows that the
    // refusing step itself did run.
    auto &stopping = Handler<TOrviOpenFormEventHandler>({&Block("块1", {"a", "false"}), &Block("块2", {"b"})});
    // With no block there is nothing to answer false, so the run counts as successful.
    auto &empty = Handler<TOrviOpenFormEventHandler>({});

    EXPECT_FALSE(FAnalyser->RunEventHandler(stopping, nullptr));
    EXPECT_TRUE(FAnalyser->RunEventHandler(empty, nullptr));

    EXPECT_EQ(Records(), (QStringList{"a", "false"}));
}

TEST_F(TAnalyserTest, an_error_names_the_event_and_the_block_that_ran)
{
    // 块1 finishes before 块2 raises, so the message must follow the progress of the run and not
    // just name the first block.
    auto &handler = Handler<TOrviOpenFormEventHandler>({&Block("块1", {"a"}), &Block("块2", {"raise"})});

    try {
        FAnalyser->RunEventHandler(handler, nullptr);
        // Reached when nothing was raised. Without it a run that passes quietly would let the test
        // pass too.
        ADD_FAILURE();
    } catch (const EOrviException &E) {
        EXPECT_EQ(E.Message(), u"执行[表单打开后]事件的[块2]处理时出错"_qs);
    }
}

TEST_F(TAnalyserTest, a_plain_error_in_a_block_becomes_the_events_message)
{
    // A block that fails with a standard exception instead of the program's own class. The
    // analyser still has to turn it into an EOrviException, since that is the type caught below.
    struct TRaising : TOrviConditionCodeBlock
    {
        bool Execute(TOrviProcedureHandler &, IOrviCodeBlockContext &) override { throw std::runtime_error("x"); }
    } raising;
    // The caption is what the message quotes to name the block, so it has to be set by hand here.
    raising.Caption = QStringLiteral("块2");
    auto &handler = Handler<TOrviOpenFormEventHandler>({&Block("块1", {}), &raising});

    try {
        FAnalyser->RunEventHandler(handler, nullptr);
        ADD_FAILURE();
    } catch (const EOrviException &E) {
        // The what() text, "x", follows 错误信息: at the end. The raising block of the test before
        // gives a message without that part.
        EXPECT_EQ(E.Message(), u"执行[表单打开后]事件的[块2]处理时出错 错误信息:x"_qs);
    }
}

TEST_F(TAnalyserTest, two_handlers_of_one_button_make_one_button_of_the_later_and_a_click_runs_the_first)
{
    Button(R"({"name":"b1","caption":"甲","visible":true,"enabled":true})", {&Block("k1", {"first"})});
    // Same name as the first handler but another caption and enabled false, so each expectation
    // below tells which of the two handlers supplied the value.
    Button(R"({"name":"b1","caption":"乙","visible":true,"enabled":false})", {&Block("k2", {"second"})});

    FAnalyser->InitView();
    FAnalyser->UpdateToolBar();

    ASSERT_EQ(ItemNames(), QStringList{"b1"});
    EXPECT_EQ(Item("b1")->text(), u"乙"_qs);
    EXPECT_FALSE(Item("b1")->isEnabled());
    // The click goes through the manager's button and reaches the blocks although the toolbar item
    // is disabled. It runs the first handler's block, while caption and state came from the
    // second.
    FAnalyser->ToolBarManager()->FindBtn("b1")->Click();
    EXPECT_EQ(Records(), QStringList{"first"});
}

TEST_F(TAnalyserTest, a_removed_handlers_button_goes_at_the_next_init_and_kept_ones_keep_their_order)
{
    Button(R"({"name":"b1","visible":true,"enabled":true})", {});
    auto &b2 = Button(R"({"name":"b2","visible":true,"enabled":true})", {});
    Button(R"({"name":"b3","visible":true,"enabled":true})", {});
    FAnalyser->InitView();
    ASSERT_EQ(ItemNames(), (QStringList{"b1", "b2", "b3"}));

    // The button is taken from the middle, so the remaining two would show a change of order.
    Free(b2);
    FAnalyser->InitView();

    EXPECT_EQ(ItemNames(), (QStringList{"b1", "b3"}));
    // Counting in the manager as well shows that the button object went with its item and was not
    // just left off the toolbar.
    EXPECT_EQ(FAnalyser->ToolBarManager()->BtnCount(), 2);
}

TEST_F(TAnalyserTest, grouped_buttons_nest_and_regrouping_frees_an_empty_group)
{
    // The backslash parts the levels of a group path. After JSON unescaping the value is A\B, so
    // b1 lies in menu B inside menu A, while b3 with the plain group "A" lies directly in A.
    Button(R"({"name":"b1","visible":true,"enabled":true,"group":"A\\B"})", {});
    auto &b2 = Button(R"({"name":"b2","visible":true,"enabled":true,"group":"A\\C"})", {});
    Button(R"({"name":"b3","visible":true,"enabled":true,"group":"A"})", {});
    FAnalyser->InitView();
    QAction *a = FView->ToolBar().actions().value(0);
    ASSERT_TRUE(a && a->menu());
    // Submenus are listed by their text and buttons by their object name, so one list shows both
    // kinds in menu order.
    const auto captions = [](const QMenu &AMenu) {
        QStringList texts;
        for (const QAction *item : AMenu.actions())
            texts << (item->menu() ? item->text() : item->objectName());
        return texts;
    };
    EXPECT_EQ(a->text(), u"A"_qs);
    EXPECT_EQ(captions(*a->menu()), (QStringList{"B", "C", "b3"}));

    // Moving b2 from A\C to A\B leaves C without buttons. The next InitView has to drop C and put
    // b2 behind b1 in B.
    b2.Btn()->Group = QStringLiteral("A\\B");
    FAnalyser->InitView();

    // The action found before the second InitView is used again here, so group A must keep its
    // action and menu while its content changes.
    EXPECT_EQ(captions(*a->menu()), (QStringList{"B", "b3"}));
    EXPECT_EQ(captions(*a->menu()->actions().at(0)->menu()), (QStringList{"b1", "b2"}));
}

TEST_F(TAnalyserTest, a_button_on_an_unknown_toolbar_fails_the_init_naming_the_toolbar)
{
    // Registering stands outside the try: an unknown toolbar name is accepted here and raises when
    // InitView looks for the toolbar.
    Button(R"({"name":"b1","toolBar":"x"})", {});

    try {
        FAnalyser->InitView();
        ADD_FAILURE();
    } catch (const EOrviException &E) {
        EXPECT_TRUE(E.Message().contains(u"工具栏x未找到, 请联系开发人员检查!"_qs)) << E.Message().toStdString();
    }
}

TEST_F(TAnalyserTest, set_properties_disable_and_hide_and_all_hidden_hides_the_toolbar)
{
    Button(R"({"name":"b1","visible":true,"enabled":true})", {});
    Button(R"({"name":"b2","visible":true,"enabled":true})", {});
    FAnalyser->InitView();
    // Shown explicitly so that isHidden starts out false. isHidden tells the toolbar's own state,
    // whereas isVisible would also depend on the view being shown.
    FView->ToolBar().show();
    // Sets the property through the view's control look-up, by control type and button name, and
    // not on the button directly.
    const auto set = [&](const QString &AName, const QString &AProp, bool AValue) {
        TGxFormulaValue value;
        SetFormulaBoolean(value, AValue);
        FView->FindFormCtrl("orviToolBarBtn", AName)->SetProp(AProp, value);
    };

    set("b1", "禁用", true);
    // 禁用 means disabled, so setting it to true turns Enabled to false.
    EXPECT_FALSE(Item("b1")->isEnabled());
    set("b1", "可视", false);
    // b2 is still visible at this point, and one visible button is enough to keep the toolbar.
    EXPECT_FALSE(FView->ToolBar().isHidden());
    set("b2", "可视", false);

    EXPECT_TRUE(FView->ToolBar().isHidden());
}

TEST_F(TAnalyserTest, a_handler_clicking_its_own_button_runs_once_and_a_failure_is_shown_with_the_caption)
{
    auto &block = Block("k", {"click"});
    // The procedure clicks its own button while the first click is still running, then throws. The
    // inner click must be ignored, or the block would enter itself again without end.
    dynamic_cast<logictest::TTestActionProcedure &>(*block.ExecuteList().Items(0)->ExecuteProcedure()).OnExecute = [&]() -> bool {
        FAnalyser->ToolBarManager()->FindBtn("b1")->Click();
        throw std::runtime_error("坏了");
    };
    Button(R"({"name":"b1","caption":"保存","visible":true,"enabled":true})", {&block});
    FAnalyser->InitView();

    // The exception must not leave trigger. It ends in the Shown list as a message built from the
    // caption, 保存 giving 保存出错!.
    Item("b1")->trigger();

    EXPECT_EQ(Records(), QStringList{"click"});
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown[0].contains(u"保存出错!"_qs)) << Shown[0].toStdString();
}

TEST_F(TAnalyserTest, the_context_menu_offers_marked_visible_buttons_then_a_separator)
{
    Button(R"({"name":"b1","caption":"甲","visible":true,"enabled":true})", {});
    // Of the three buttons this one is both marked for the menu and visible: b1 lacks the mark and
    // b3 is hidden.
    Button(R"({"name":"b2","caption":"乙","visible":true,"enabled":true,"isAddToMenu":true})", {&Block("k", {"b2"})});
    Button(R"({"name":"b3","caption":"丙","visible":false,"enabled":true,"isAddToMenu":true})", {});
    FAnalyser->InitView();
    QMenu menu;
    QMenu none;

    FAnalyser->GetPopupMenu(menu);
    menu.actions().at(0)->trigger();

    // One entry for b2 plus the separator that closes the analyser's part of the menu.
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions().at(0)->text(), u"乙"_qs);
    EXPECT_TRUE(menu.actions().at(1)->isSeparator());
    EXPECT_EQ(Records(), QStringList{"b2"});
    FAnalyser->ClearControlEvents();
    // A fresh menu is filled after the events are cleared. It stays wholly empty, so no separator
    // is added when there are no buttons to offer.
    FAnalyser->GetPopupMenu(none);
    EXPECT_TRUE(none.actions().isEmpty());
}

TEST_F(TAnalyserTest, a_shortcut_fires_on_its_key_in_the_view_and_the_last_handler_runs)
{
    auto &first = CtrlHandler<TOrviShortCutEventHandler>(R"({"name":"s","shortCut":"Ctrl+S"})",
                                                         {&Block("k1", {"first"})}, TOrviCtrlOwnerKind::Form);
    auto &last = CtrlHandler<TOrviShortCutEventHandler>(R"({"name":"s","shortCut":"Ctrl+S"})",
                                                        {&Block("k2", {"last"})}, TOrviCtrlOwnerKind::Form);
    // A shortcut text that names no key. Its handler is registered like the others, but its
    // shortcut becomes 0 and must match no key press.
    auto &never = CtrlHandler<TOrviShortCutEventHandler>(R"({"name":"n","shortCut":"Ctrl+Foo"})",
                                                         {&Block("k3", {"never"})}, TOrviCtrlOwnerKind::Form);
    for (auto *handler : {&first, &last, &never})
        FAnalyser->AddShortCutEvent(handler);
    FAnalyser->InitView();
    FView->setFocusPolicy(Qt::StrongFocus);
    FView->show();
    FView->activateWindow();
    FView->setFocus();
    // Focus arrives through the event loop after the window is activated, so the test waits for it
    // before sending the key.
    ASSERT_TRUE(quilltest::WaitFor([&] { return FView->hasFocus(); }));
    QKeyEvent ctrlS(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    bool unknown = false;

    const bool consumed = QCoreApplication::sendEvent(FView.get(), &ctrlS);
    // Ctrl+F is the nearest real key to "Ctrl+Foo". The flag staying false shows that the text was
    // not read as far as its F.
    FView->DoShortCut(QKeyEvent(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier), unknown);

    EXPECT_TRUE(consumed);
    EXPECT_FALSE(unknown);
    EXPECT_EQ(Records(), QStringList{"last"});
    // The low byte, 0x53, is the character code of S.
    EXPECT_EQ(Center().ShortCutManager().Items(0)->ShortCut(), 0x4053);
    EXPECT_EQ(Center().ShortCutManager().Items(2)->ShortCut(), 0);
}

TEST_F(TAnalyserTest, a_handler_freed_with_its_trigger_leaves_the_lists_at_once)
{
    auto &button = Button(R"({"name":"b1"})", {});
    auto &shortCut = CtrlHandler<TOrviShortCutEventHandler>(R"({"name":"s","shortCut":"F2"})", {},
                                                            TOrviCtrlOwnerKind::Form);
    auto &timer1 = CtrlHandler<TOrviTimerEventHandler>(R"({"name":"t1"})", {}, TOrviCtrlOwnerKind::Form);
    auto &timer2 = CtrlHandler<TOrviTimerEventHandler>(R"({"name":"t2"})", {}, TOrviCtrlOwnerKind::Form);
    FAnalyser->AddShortCutEvent(&shortCut);
    FAnalyser->AddTimerEvent(&timer1);
    FAnalyser->AddTimerEvent(&timer2);
    FAnalyser->InitView();

    // No InitView follows the three frees, so the lists must drop the handlers by themselves at
    // the moment they are freed.
    Free(button);
    Free(shortCut);
    Free(timer1);

    EXPECT_EQ(FAnalyser->ToolBtnClickEventList().Count(), 0);
    EXPECT_EQ(FAnalyser->ShortCutEventList().Count(), 0);
    ASSERT_EQ(FAnalyser->TimerEventList().Count(), 1);
    // The timer manager still holds both timers. The first has merely lost its definition, so item
    // 1 is still the timer of t2.
    TOrviTimer &gone = *Center().TimerManager().Items(0);
    TOrviTimer &kept = *Center().TimerManager().Items(1);
    EXPECT_EQ(gone.TimerDefine(), nullptr);
    EXPECT_EQ(FAnalyser->TimerHandlerOf(gone), nullptr);
    // timer2 is now the sole entry of the event list while its timer is item 1 of the manager, so
    // the two cannot be matched by position.
    EXPECT_EQ(FAnalyser->TimerHandlerOf(kept), &timer2);
}

TEST_F(TAnalyserTest, system_parameter_sets_are_none_in_the_base)
{
    // nullptr stands for "no set". The base answers it even for the two names that the form list
    // analyser knows.
    EXPECT_EQ(FAnalyser->GetSysParaBindListProc("siblingForm"), nullptr);
    EXPECT_EQ(FAnalyser->GetSysParaBindListProc("childForm"), nullptr);
    EXPECT_EQ(FAnalyser->GetSysParaBindListProc("other"), nullptr);
}
