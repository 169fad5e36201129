#include "OrviFormStateProcedures.h"
#include "OrviProcedureRegister.h"
#include "logic/LogicTestBed.h"

namespace OrviFormStateProceduresTest {

// A view that records its editing end and its saves, answering SaveAnswer.
class TSavingView : public logictest::TLogicTestView
{
public:
    using TLogicTestView::TLogicTestView;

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
        std::unique_ptr<TOrviClientProcedure> procedure = TOrviProcedureRegister::Instance().CreateProcedure(QStringLiteral("saveForm"));
        procedure->InitBizTemplate(&Template);
        procedure->ReadFromJson(plat::TJsonNode::ParseUtf8(R"({"name":"saveForm","caption":"保存"})"));
        const TspRef<IOrviCodeBlockContext> context = FSaving.CreateExceuteContext(nullptr);
        const TspRef<IOrviProcedureExecutor> executor = procedure->CreateExecuter();
        executor->Init(*context);
        executor->SetOnNextExectueEvent([this](IOrviCodeBlockContext &) {
            FSaving.Records << QStringLiteral("next");
            return true;
        });
        return executor->Execute(nullptr);
    }

    TSavingView FSaving{QStringLiteral("销售订单")};
};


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

    ASSERT_NE(dynamic_cast<TOrviSaveFormProcedure *>(procedure.get()), nullptr);
    EXPECT_EQ(procedure->Scopes(), ScopesOf({lsForm}));
    EXPECT_EQ(procedure->SaveToJson()->GetString(QStringLiteral("name")), "saveForm");
}

} // namespace OrviFormStateProceduresTest
