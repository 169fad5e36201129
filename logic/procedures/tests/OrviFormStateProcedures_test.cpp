/*
 * Runs the form-state steps saveForm, checkForm, lockForm, nextForm, addExtraData, refresh and
 * setFormOption against views that write down what is asked of them. One fixture drives a single
 * executor by hand and stands in for the following step with a callback; the other passes a list
 * of JSON steps to blocktest::RunFormSteps. In both, the returned boolean says whether the
 * handling went on, and the order of the entries in Records says what happened before it did. Both
 * views live as long as their fixture, so a test that runs several rounds clears Records in
 * between where it compares the whole list.
 */
#include "CodeBlockTestBed.h"
#include "OrviFormExtraDataManager.h"
#include "OrviFormStateProcedures.h"
#include "OrviPropDefine.h"
#include "OrviException.h"
#include "OrviProcedureRegister.h"
#include "logic/LogicTestBed.h"

namespace OrviFormStateProceduresTest {

// A view that records its editing end and its saves, answering SaveAnswer.
class TSavingView : public logictest::TLogicTestView
{
public:
    using TLogicTestView::TLogicTestView;

    // Stands for the outcome of the save: with false the executor has to stop, and "next" must not
    // appear in Records.
    bool SaveAnswer = true;

    void FinishEdit() override { Records << QStringLiteral("FinishEdit"); }
    bool Save() override
    {
        Records << QStringLiteral("Save");
        return SaveAnswer;
    }
};

class TFormStateProcedures : public logictest::TLogicFixture
{
protected:
    // "saveForm" of the register, read as a template keeps it, run in FSaving.
    bool RunSaveForm()
    {
        // Creating the procedure by its stored name, not by its class, makes the test depend on
        // the registration of "saveForm" too.
        std::unique_ptr<TOrviClientProcedure> procedure = TOrviProcedureRegister::Instance().CreateProcedure(QStringLiteral("saveForm"));
        procedure->InitBizTemplate(&Template);
        procedure->ReadFromJson(plat::TJsonNode::ParseUtf8(R"({"name":"saveForm","caption":"保存"})"));
        const TspRef<IOrviCodeBlockContext> context = FSaving.CreateExceuteContext(nullptr);
        const TspRef<IOrviProcedureExecutor> executor = procedure->CreateExecuter();
        executor->Init(*context);
        // Takes the place of the steps that would follow in a block. It writes into the same
        // Records as the view, so one list shows both that the executor went on and that it did so
        // after the save.
        executor->SetOnNextExectueEvent([this](IOrviCodeBlockContext &) {
            FSaving.Records << QStringLiteral("next");
            return true;
        });
        return executor->Execute(nullptr);
    }

    TSavingView FSaving{QStringLiteral("销售订单")};
};


// The editing is ended before the save in both rounds. With saved = true the list is FinishEdit,
// Save, next; with false it ends at Save, and Execute hands the false back to the caller.
TEST_F(TFormStateProcedures, save_form_ends_the_editing_then_saves_and_goes_on_only_when_saved)
{
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved);
        FSaving.Records.clear();
        FSaving.SaveAnswer = saved;

        const bool goesOn = RunSaveForm();

        EXPECT_EQ(goesOn, saved);
        const QStringList expected = saved ? QStringList{"FinishEdit", "Save", "next"} : QStringList{"FinishEdit", "Save"};
        EXPECT_EQ(FSaving.Records, expected);
    }
}

TEST_F(TFormStateProcedures, save_form_is_a_form_kind_of_its_own_class)
{
    const std::unique_ptr<TOrviClientProcedure> procedure = TOrviProcedureRegister::Instance().CreateProcedure(QStringLiteral("saveForm"));

    // The cast proves which class the register builds; a null here would make the checks below
    // meaningless, hence ASSERT and not EXPECT.
    ASSERT_NE(dynamic_cast<TOrviSaveFormProcedure *>(procedure.get()), nullptr);
    EXPECT_EQ(procedure->Scopes(), ScopesOf({lsForm}));
    EXPECT_EQ(procedure->SaveToJson()->GetString(QStringLiteral("name")), "saveForm");
}

// A view that records what the form kinds ask of it: its check answers
// CheckAnswer, moving answers MoveAnswer, and writing takes "sysLocked" when
// TakesLock. Its extra lists are its own.
class TFormStateView : public logictest::TLogicTestView
{
public:
    using TLogicTestView::TLogicTestView;

    bool CheckAnswer = true;
    bool MoveAnswer = true;
    bool TakesLock = true;
    // Holds the lists that addExtraData fills, so a test can read them back directly without going
    // through the view.
    TOrviFormExtraDataManager Extra;

    bool CheckForm() override { return Record(QStringLiteral("CheckForm"), CheckAnswer); }
    void FinishEdit() override { Records << QStringLiteral("FinishEdit"); }
    void Refresh() override { Records << QStringLiteral("Refresh"); }
    void QuickEdit() override { Records << QStringLiteral("QuickEdit"); }
    bool NextForm() override { return Record(QStringLiteral("NextForm"), MoveAnswer); }
    bool PreForm() override { return Record(QStringLiteral("PreForm"), MoveAnswer); }
    // The value is recorded as text, which is how a written boolean shows up as TRUE or FALSE in
    // the expected entries. The answer decides whether lockForm goes on.
    bool SetData(const QString &AName, const TGxFormulaValue &AValue) override
    {
        Records << QStringLiteral("SetData %1=%2").arg(AName, TOrviPropValueConvert::ToStr(AValue));
        return TakesLock;
    }
    TOrviExtraObjectList &GetExtraObjectList(const QString &AName) override { return Extra.GetExtraObjectList(AName); }

private:
    // Writes the entry before handing back the answer, so a refused call is still visible in
    // Records.
    bool Record(const QString &AText, bool AAnswer)
    {
        Records << AText;
        return AAnswer;
    }
};

class TFormStateBlocks : public logictest::TLogicFixture
{
protected:
    // ASteps holds step objects separated by commas, without surrounding brackets. They run in
    // that order on FView, and the result is false when a step stops the rest.
    bool Run(const QString &ASteps) { return blocktest::RunFormSteps(FView, &Template, ASteps); }

    TFormStateView FView{QStringLiteral("销售订单")};
};

// A failed check does not come back as false like a refused lock or move: it raises
// EOrviIgnoreException, which leaves Run altogether. The refresh behind it is therefore missing
// from Records in the second round.
TEST_F(TFormStateBlocks, a_failing_check_ends_the_handling_silently)
{
    const QString steps = QStringLiteral(R"({"name":"checkForm"},{"name":"refresh"})");

    EXPECT_TRUE(Run(steps));
    EXPECT_EQ(FView.Records, QStringList({"CheckForm", "Refresh"}));

    FView.Records.clear();
    FView.CheckAnswer = false;
    EXPECT_TRUE(quilltest::Raised<EOrviIgnoreException>([&] { Run(steps); }).has_value());
    EXPECT_EQ(FView.Records, QStringList{"CheckForm"});
}

TEST_F(TFormStateBlocks, lock_form_writes_the_lock_negated_and_goes_on_when_the_view_took_it)
{
    // The current lock is read from the view's data and its opposite is written: the text "True"
    // leads to FALSE, and with no value at all the form counts as unlocked, which leads to TRUE.
    FView.Data[QStringLiteral("sysLocked")] = logictest::Text(QStringLiteral("True"));
    EXPECT_TRUE(Run(QStringLiteral(R"({"name":"lockForm"})")));
    FView.Data.clear();
    EXPECT_TRUE(Run(QStringLiteral(R"({"name":"lockForm"})")));
    EXPECT_EQ(FView.Records, QStringList({"SetData sysLocked=FALSE", "SetData sysLocked=TRUE"}));

    // A list view takes no lock: the block stops.
    FView.TakesLock = false;
    EXPECT_FALSE(Run(QStringLiteral(R"({"name":"lockForm"},{"name":"refresh"})")));
    EXPECT_FALSE(FView.Records.contains(QStringLiteral("Refresh")));
}

// Each step ends the editing anew before it moves. When the view refuses the first move, Run
// returns false and the second step, which isPreForm turns backwards, is not reached; so its
// FinishEdit is missing as well.
TEST_F(TFormStateBlocks, next_form_ends_the_editing_then_moves_in_its_direction)
{
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        FView.Records.clear();
        FView.MoveAnswer = answer;

        EXPECT_EQ(Run(QStringLiteral(R"({"name":"nextForm"},{"name":"nextForm","isPreForm":true})")), answer);

        EXPECT_EQ(FView.Records, answer ? QStringList({"FinishEdit", "NextForm", "FinishEdit", "PreForm"})
                                        : QStringList({"FinishEdit", "NextForm"}));
    }
    // The direction must survive reading, cloning and saving, or a copied step would move the
    // other way.
    const auto procedure = TOrviProcedureRegister::Instance().CreateProcedure(QStringLiteral("nextForm"));
    procedure->ReadFromJson(plat::TJsonNode::ParseUtf8(R"({"name":"nextForm","isPreForm":true})"));
    EXPECT_TRUE(procedure->Clone()->SaveToJson()->GetBoolean(QStringLiteral("isPreForm")));
}

// The three items show the three cases: 'SO'+'1' is evaluated to SO1, an item without a name is
// dropped, and a named item without an expression is kept with an empty text. Together they form
// one record, not one per item.
TEST_F(TFormStateBlocks, extra_data_adds_one_record_of_evaluated_texts)
{
    EXPECT_TRUE(Run(QStringLiteral(R"({"name":"addExtraData","destList":"发货","fieldList":[)"
                                   R"({"name":"单号","value":"'SO'+'1'"},{"name":"","value":"'x'"},)"
                                   R"({"name":"备注","value":""}]})")));

    const TOrviExtraObjectList &list = FView.Extra.GetExtraObjectList(QStringLiteral("发货"));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.SaveToJson()->AsJson(), QStringLiteral(R"([{"单号":"SO1","备注":""}])"));
}

TEST_F(TFormStateBlocks, extra_data_without_list_or_items_adds_nothing)
{
    // No target list, an empty item list and no item list at all. Each step still goes on with
    // true, and the check on Names proves that not even an empty list was created under the target
    // name.
    for (const char *step : {R"({"name":"addExtraData","fieldList":[{"name":"单号","value":"'1'"}]})",
                             R"({"name":"addExtraData","destList":"发货","fieldList":[]})",
                             R"({"name":"addExtraData","destList":"发货"})"}) {
        SCOPED_TRACE(step);

        EXPECT_TRUE(Run(QString::fromUtf8(step)));

        EXPECT_TRUE(FView.Extra.Names().isEmpty());
    }
}

TEST_F(TFormStateBlocks, extra_data_keeps_its_keys_and_its_copy_its_template)
{
    const auto procedure = TOrviProcedureRegister::Instance().CreateProcedure(QStringLiteral("addExtraData"));
    procedure->InitBizTemplate(&Template);
    procedure->ReadFromJson(plat::TJsonNode::ParseUtf8(
        R"({"caption":"附加","name":"addExtraData","destList":"发货","fieldList":[{"name":"单号","value":"'1'"}]})"));

    const std::unique_ptr<TOrviClientProcedure> copy = procedure->Clone();

    // The copy points to the same template object, not to a duplicate; the JSON alone would not
    // show this, as the template is not part of it.
    EXPECT_EQ(copy->BizTemplate(), &Template);
    EXPECT_EQ(copy->SaveToJson()->AsJson(),
              QStringLiteral(R"({"caption":"附加","name":"addExtraData","destList":"发货",)"
                             R"("fieldList":[{"name":"单号","value":"'1'"}]})"));
}

TEST_F(TFormStateBlocks, refresh_reloads_the_view_on_every_page_kind)
{
    EXPECT_TRUE(Run(QStringLiteral(R"({"name":"refresh"})")));

    EXPECT_EQ(FView.Records, QStringList{"Refresh"});
    // The scope value is 0, with no page kind set, unlike saveForm, which reports lsForm.
    EXPECT_EQ(TOrviProcedureRegister::Instance().CreateProcedure(QStringLiteral("refresh"))->Scopes(), 0);
}

TEST_F(TFormStateProcedures, the_form_option_keeps_one_of_state_field_and_lock_and_writes_it)
{
    // Built directly, since the register has no entry for "setFormOption" and answers null for it,
    // as the last check shows.
    TOrviSetFormOptionProcedure procedure;
    procedure.InitBizTemplate(&Template);
    TOrviField *state = Template.FindBasePropDefineByCaption(QStringLiteral("状态"));
    ASSERT_NE(state, nullptr);

    // The two settings exclude each other, and the later call wins: setting the lock option clears
    // the state field, and setting the field again clears the lock option. The saved JSON leaves
    // out stateField when there is none.
    procedure.SetStateField(state);
    procedure.SetIsLockOption(true);
    EXPECT_EQ(procedure.StateField(), nullptr);
    EXPECT_EQ(procedure.SaveToJson()->AsJson(), R"({"caption":"","name":"setFormOption","isLockField":true})");

    procedure.SetStateField(state);
    EXPECT_FALSE(procedure.IsLockOption());
    EXPECT_EQ(procedure.SaveToJson()->AsJson(),
              R"({"caption":"","name":"setFormOption","stateField":"状态","isLockField":false})");
    const std::unique_ptr<TOrviClientProcedure> copy = procedure.Clone();
    EXPECT_EQ(dynamic_cast<TOrviSetFormOptionProcedure &>(*copy).StateField(), state);

    // The state field is stored by caption and looked up in the template when read. A caption that
    // is not found replaces the earlier field with null and raises nothing; a missing isLockField
    // reads as false.
    procedure.ReadFromJson(plat::TJsonNode::ParseUtf8(R"({"name":"setFormOption","stateField":"审核"})"));
    EXPECT_EQ(procedure.StateField(), nullptr);
    EXPECT_FALSE(procedure.IsLockOption());
    EXPECT_EQ(procedure.Scopes(), ScopesOf({lsForm, lsFormList}));
    EXPECT_EQ(TOrviProcedureRegister::Instance().CreateProcedure(QStringLiteral("setFormOption")), nullptr);
}

TEST_F(TFormStateProcedures, running_the_form_option_raises_that_it_is_not_built)
{
    TOrviSetFormOptionProcedure procedure;
    const TspRef<IOrviCodeBlockContext> context = FSaving.CreateExceuteContext(nullptr);
    const TspRef<IOrviProcedureExecutor> executor = procedure.CreateExecuter();
    executor->Init(*context);

    // ADD_FAILURE is reached when Execute returns normally. The catch compares the whole message,
    // which carries the executor's class name and the method.
    try {
        executor->Execute(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const EOrviException &E) {
        EXPECT_EQ(E.Message(), "OrviSetFormOptionExecutor的方法Execute未实现，请联系开发人员检查!");
    }
}

} // namespace OrviFormStateProceduresTest
