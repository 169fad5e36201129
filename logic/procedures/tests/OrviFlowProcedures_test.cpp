#include "ApiView.h"
#include "CodeBlockTestBed.h"
#include "OrviFlowProcedures.h"
#include "OrviProcedureRegister.h"

namespace OrviFlowProceduresTest {

// A view that records its reloads, so that a test sees whether the steps
// after a flow kind ran.
class TRefreshView : public logictest::TLogicTestView
{
public:
    using TLogicTestView::TLogicTestView;
    void Refresh() override { Records << QStringLiteral("Refresh"); }
};

class TFlowProcedures : public logictest::TLogicFixture
{
protected:
    bool Run(const QString &ASteps) { return blocktest::RunFormSteps(FView, &Template, ASteps); }
    std::unique_ptr<TOrviClientProcedure> Read(const char *AJson)
    {
        const plat::JsonPtr json = plat::TJsonNode::ParseUtf8(AJson);
        auto result = TOrviProcedureRegister::Instance().CreateProcedure(json->GetString(QStringLiteral("name")));
        result->ReadFromJson(json);
        return result;
    }

    TRefreshView FView{QStringLiteral("销售订单")};
    blocktest::TShownForms FForms;
};

TEST_F(TFlowProcedures, exit_closes_the_page_with_the_result_it_was_read_with)
{
    const struct
    {
        const char *Step;
        int Result;
    } cases[] = {
        {R"({"name":"exit"})", 2},
        {R"({"name":"exit","modalResult":"ok"})", 1},
        {R"({"name":"exit","modalResult":"cancel"})", 2},
        {R"({"name":"exit","modalResult":"OK"})", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Step);
        FView.Records.clear();

        const auto closed = quilltest::Raised<EOrviClosePageException>(
            [&] { Run(QString::fromUtf8(c.Step) + QStringLiteral(R"(,{"name":"refresh"})")); });

        ASSERT_TRUE(closed.has_value());
        EXPECT_EQ(closed->FModelResult, c.Result);
        EXPECT_EQ(closed->Message(), QStringLiteral("Close View Exception"));
        EXPECT_TRUE(FView.Records.isEmpty());
    }
}

TEST_F(TFlowProcedures, a_new_exit_closes_with_ok_and_writes_its_result)
{
    TOrviExitProcedure exit;
    EXPECT_EQ(exit.SaveToJson()->GetString(QStringLiteral("modalResult")), "ok");
    const TspRef<IOrviCodeBlockContext> context = FView.CreateExceuteContext(nullptr);
    const TspRef<IOrviProcedureExecutor> executor = exit.CreateExecuter();
    executor->Init(*context);

    const auto closed = quilltest::Raised<EOrviClosePageException>([&] { executor->Execute(nullptr); });

    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(closed->FModelResult, 1);
    EXPECT_EQ(Read(R"({"name":"exit"})")->SaveToJson()->GetString(QStringLiteral("modalResult")), "cancel");
    EXPECT_EQ(Read(R"({"name":"exit"})")->Clone()->SaveToJson()->GetString(QStringLiteral("modalResult")), "cancel");
}

TEST_F(TFlowProcedures, an_unknown_modal_result_cannot_be_written)
{
    EXPECT_EQ(quilltest::RaisedMessage<EOrviException>(
                  [] { TOrviModalResultHelper::GetModalResultStr(static_cast<TOrviModalResult>(5)); }),
              QStringLiteral("ModalResult的枚举值5未处理,请联系开发人员检查!"));
    EXPECT_EQ(TOrviModalResultHelper::GetModalResult(QStringLiteral("cancel"), lmrOk), lmrCancel);
    EXPECT_EQ(TOrviModalResultHelper::GetModalResult(QStringLiteral("yes"), lmrOk), lmrOk);
}

TEST_F(TFlowProcedures, break_stops_the_block_silently)
{
    EXPECT_FALSE(Run(QStringLiteral(R"({"name":"break"},{"name":"refresh"})")));

    EXPECT_TRUE(FView.Records.isEmpty());
    EXPECT_TRUE(FForms.Shown.isEmpty());
    EXPECT_TRUE(Run(QStringLiteral(R"({"name":"refresh"})")));
    EXPECT_EQ(FView.Records, QStringList{QStringLiteral("Refresh")});
}

TEST_F(TFlowProcedures, a_prompt_shows_its_box_and_goes_on_only_when_it_continues)
{
    const QString prompt = QStringLiteral(R"({"name":"promptView","msg":"'库存'+'不足'","viewCaption":"'注意'",)"
                                          R"("promptType":"warning","isContinue":%1},{"name":"refresh"})");

    EXPECT_FALSE(Run(prompt.arg(QStringLiteral("false"))));
    EXPECT_TRUE(FView.Records.isEmpty());
    EXPECT_TRUE(Run(prompt.arg(QStringLiteral("true"))));

    EXPECT_EQ(FView.Records, QStringList{QStringLiteral("Refresh")});
    const QString shown = QString::number(mtWarning) + QStringLiteral("|注意|库存不足");
    ASSERT_EQ(FForms.Shown.size(), 2);
    EXPECT_TRUE(FForms.Shown[0].startsWith(shown)) << FForms.Shown[0].toStdString();
    EXPECT_EQ(FForms.Shown[0], FForms.Shown[1]);
}

TEST_F(TFlowProcedures, prompt_types_compare_exactly_and_others_are_written_as_info)
{
    const struct
    {
        const char *Type;
        TOrviMsgDlgType Shown;
        const char *Written;
    } cases[] = {
        {"info", mtInformation, "info"},
        {"warning", mtWarning, "warning"},
        {"error", mtError, "error"},
        {"Warning", mtInformation, "info"},
        {"", mtInformation, "info"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Type);
        FForms.Shown.clear();
        const QString step = QStringLiteral(R"({"name":"promptView","msg":"'m'","promptType":"%1","isContinue":true,)"
                                            R"("isVibrateDevice":true})")
                                 .arg(QString::fromUtf8(c.Type));
        const auto procedure = Read(step.toUtf8().constData());

        EXPECT_TRUE(Run(step));

        ASSERT_EQ(FForms.Shown.size(), 1);
        EXPECT_TRUE(FForms.Shown[0].startsWith(QString::number(c.Shown) + u'|'));
        const plat::JsonPtr written = procedure->SaveToJson();
        EXPECT_EQ(written->GetString(QStringLiteral("promptType")), QString::fromUtf8(c.Written));
        EXPECT_EQ(logictest::JsonKeys(written),
                  QStringList({"caption", "name", "msg", "viewCaption", "isContinue", "promptType", "isVibrateDevice"}));
        EXPECT_TRUE(written->GetBoolean(QStringLiteral("isVibrateDevice")));
    }
}

TEST_F(TFlowProcedures, flow_kinds_are_registered_for_every_page_kind)
{
    for (const char *name : {"break", "exit", "promptView"}) {
        SCOPED_TRACE(name);
        const auto procedure = TOrviProcedureRegister::Instance().CreateProcedure(QString::fromUtf8(name));
        ASSERT_NE(procedure, nullptr);
        EXPECT_EQ(procedure->Scopes(), 0);
        EXPECT_EQ(procedure->GetName(), QString::fromUtf8(name));
    }
}

} // namespace OrviFlowProceduresTest
