// The call-centre kinds run as a sheet form runs them, in a page whose
// service centre is a proxy window.

#include "OrviVoipProcedures.h"

#include "../../analysers/tests/UserFormAnalyserTestBed.h"
#include "../../script/tests/ScriptEval.h"
#include "OrviInnerProcedureHandler.h"
#include "OrviProcedureRegister.h"
#include "OrviServiceIntent.h"

#include <QtCore/QProcess>

using namespace analysertest;

namespace {

// A test takes a procedure from Read, hands it to Run and then looks at two traces: Records, where
// "next" shows that the rest of the block ran, and FService, the proxy window that keeps what was
// sent to it. ServiceGot reduces the second trace to plain numbers for comparison.
class TVoipProcedureTest : public TVoipPageFixture
{
protected:
    // The procedure of that stored JSON, of the class its kind id names.
    std::unique_ptr<TOrviClientProcedure> Read(const QByteArray &AJson)
    {
        const plat::JsonPtr json = plat::TJsonNode::ParseUtf8(AJson);
        // The name alone decides the class; ReadFromJson then fills that object from the same
        // JSON, after the template has been set.
        std::unique_ptr<TOrviClientProcedure> procedure = New(json->GetString(QStringLiteral("name")));
        procedure->InitBizTemplate(&Template);
        procedure->ReadFromJson(json);
        return procedure;
    }
    // A step of the procedure as a form runs it; the rest of the block
    // records "next".
    bool Run(TOrviClientProcedure &AProcedure)
    {
        TOrviInnerProcedureHandler handler(*Form);
        const auto context = FView->CreateExceuteContext(nullptr);
        // The callback stands for the steps that follow. Its "next" is needed because the returned
        // bool does not tell whether it was called: voipLogin returns true without running it.
        return handler.ExecuteProcedure(AProcedure, *context, [this](IOrviCodeBlockContext &) {
            Records() << QStringLiteral("next");
            return true;
        });
    }
    QString RaisedBy(TOrviClientProcedure &AProcedure)
    {
        // The result of Run is dropped, since only the text of what it raises matters here.
        return scripttest::RaisedText([&] { Run(AProcedure); });
    }
    // The messages the service centre got so far, WM_COPYDATA by its kind.
    std::vector<plat::UINT> ServiceGot() const
    {
        std::vector<plat::UINT> got;
        // Every WM_COPYDATA has the same message number, so its kind is what tells one from
        // another; other messages are told apart by their own number.
        for (const TProxyMessage &message : FService.Received())
            got.push_back(message.Message.Msg == plat::WM_COPYDATA ? plat::UINT(message.Kind) : message.Message.Msg);
        return got;
    }

private:
    // The kinds without a register entry are made by their classes.
    static std::unique_ptr<TOrviClientProcedure> New(const QString &AName)
    {
        // These three names are matched exactly and before the register is asked; any other name
        // goes to the register.
        if (AName == u"voipLogin")
            return std::make_unique<TOrviVoipLoginProcedure>();
        if (AName == u"registVoipClient")
            return std::make_unique<TOrviVoipRegistClientProcedure>();
        if (AName == u"unregistVoipClient")
            return std::make_unique<TOrviVoipUnRegistClientProcedure>();
        return TOrviProcedureRegister::Instance().CreateProcedure(AName);
    }
};

// A window handle of a process that has ended: nothing answers there.
plat::HWND GoneProcessWindow()
{
    QProcess process;
    process.start(QStringLiteral("/bin/true"), {});
    process.waitForFinished();
    return (plat::HWND(process.processId()) << 32) | 1;
}

} // namespace

TEST_F(TVoipProcedureTest, each_kind_sends_its_intent_and_goes_on)
{
    // A kind without executor ends its step without running the rest.
    struct TCase
    {
        const char *Json;
        TOrviScopes Scopes;
        // The numbers expected from this step alone, in order. An empty list means that nothing
        // may arrive, which is separate from RunsNext: registVoipClient sends nothing and still
        // goes on.
        std::vector<plat::UINT> Sent;
        bool RunsNext;
    } const cases[] = {
        {R"({"name":"voipLogin","caption":"登录"})", ScopesOf({lsForm}), {}, false},
        {R"({"name":"acceptCall","caption":"接听"})", ScopesOf({lsForm}), {1236}, true},
        {R"({"name":"registVoipClient","caption":"注册"})", 0, {}, true},
        {R"({"name":"unregistVoipClient","caption":"注销"})", 0, {1232}, true},
        {R"({"name":"releaseCall","caption":"挂机","resaon":2})", 0, {1240}, true},
        {R"({"name":"makeCall","caption":"拨号","number":"\"10086\""})", 0, {1238}, true},
    };
    // One service centre serves all the cases, so its messages pile up over the loop and each case
    // has to look only at its own.
    FindServiceCentre();
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Json);
        const std::unique_ptr<TOrviClientProcedure> procedure = Read(test.Json);
        // Without this, the "next" of an earlier case would count for a later one that does not
        // run the rest.
        Records().clear();
        const std::size_t before = FService.Count();

        const bool goesOn = Run(*procedure);

        EXPECT_TRUE(goesOn);
        EXPECT_EQ(Records().contains(QStringLiteral("next")), test.RunsNext);
        EXPECT_EQ(procedure->Scopes(), test.Scopes);
        // The messages may arrive after Run has returned, hence the wait. With an empty Sent the
        // condition holds at once.
        EXPECT_TRUE(quilltest::WaitFor([&] { return FService.Count() == before + test.Sent.size(); }));
        const std::vector<plat::UINT> got = ServiceGot();
        // Skips what earlier cases sent. For releaseCall, 1236 and 1232 are already there, so
        // before is 2 and the slice is just 1240.
        EXPECT_EQ(std::vector<plat::UINT>(got.begin() + qsizetype(before), got.end()), test.Sent);
    }
}

TEST_F(TVoipProcedureTest, a_call_carries_the_evaluated_number_and_its_call_type)
{
    FindServiceCentre();
    // The number is stored as an expression: the escaped quotes make it a string literal, which
    // evaluates to 10086 without quotes. VIDEO has to arrive as the integer 1.
    const auto procedure = Read(R"({"name":"makeCall","caption":"拨号","callType":"VIDEO","number":"\"10086\""})");

    ASSERT_TRUE(Run(*procedure));

    const std::vector<TProxyMessage> calls = Got(FService, 1238, 1);
    ASSERT_EQ(calls.size(), 1u);
    const plat::JsonPtr intent = plat::TJsonNode::Parse(calls[0].Text());
    EXPECT_EQ(intent->GetInteger(QStringLiteral("callType")), 1);
    EXPECT_EQ(intent->GetString(QStringLiteral("number")), "10086");
    // The JSON holds the page's window handle as an integer, so it is turned back into a handle to
    // compare.
    EXPECT_EQ(plat::HWND(intent->GetInteger(QStringLiteral("sender"))), FView->Handle());
    EXPECT_EQ(Records(), QStringList{"next"});
}

TEST_F(TVoipProcedureTest, a_released_call_carries_its_reason_to_the_service)
{
    FindServiceCentre();
    // The stored member is spelled "resaon" while the message sent has "reason". The two spellings
    // are separate formats, and changing the stored one would leave procedures saved under it
    // without their reason.
    const auto procedure = Read(R"({"name":"releaseCall","caption":"挂机","resaon":3})");

    ASSERT_TRUE(Run(*procedure));

    const std::vector<TProxyMessage> releases = Got(FService, 1240, 1);
    ASSERT_EQ(releases.size(), 1u);
    const plat::JsonPtr intent = plat::TJsonNode::Parse(releases[0].Text());
    EXPECT_EQ(intent->GetInteger(QStringLiteral("reason")), 3);
    EXPECT_EQ(plat::HWND(intent->GetInteger(QStringLiteral("sender"))), FView->Handle());
}

TEST_F(TVoipProcedureTest, an_empty_number_raises_the_parameter_error_and_sends_nothing)
{
    FindServiceCentre();
    // The expression is present but evaluates to an empty string, so the check has to look at the
    // evaluated value, not at the stored text.
    const auto procedure = Read(R"({"name":"makeCall","caption":"拨号","number":"\"\""})");

    const QString raised = RaisedBy(*procedure);

    EXPECT_TRUE(raised.contains(u"电话号码值为空，请检查!"_qs)) << raised.toStdString();
    EXPECT_EQ(FService.Count(), 0u);
}

TEST_F(TVoipProcedureTest, call_types_are_read_ignoring_case_and_written_as_their_words)
{
    // Unknown and empty words fall back to voice, and known ones are written in lower case
    // whatever case they were read in.
    const std::pair<const char *, const char *> cases[] = {
        {"VIDEO", "video"}, {"Landing", "landing"}, {"voice", "voice"}, {"abc", "voice"}, {"", "voice"}};
    for (const auto &[stored, written] : cases) {
        SCOPED_TRACE(stored);
        const auto procedure =
            Read(QStringLiteral(R"({"name":"makeCall","callType":"%1","number":"n"})").arg(stored).toUtf8());

        const plat::JsonPtr json = procedure->SaveToJson();

        EXPECT_EQ(json->GetString(QStringLiteral("callType")), QString::fromLatin1(written));
        // Saving does not evaluate: the expression n comes back as its text.
        EXPECT_EQ(json->GetString(QStringLiteral("number")), "n");
    }
}

TEST_F(TVoipProcedureTest, a_release_without_reason_keeps_reason_zero)
{
    const auto procedure = Read(R"({"name":"releaseCall","caption":"挂机"})");

    const plat::JsonPtr json = procedure->SaveToJson();

    // The cast to a reference throws if the register made another class, so this line checks the
    // kind as well as the value.
    EXPECT_EQ(dynamic_cast<TOrviReleaseCallProcedure &>(*procedure).Resaon, 0);
    // A reason of 0 is written out, not left off as a default.
    EXPECT_TRUE(json->Contains(QStringLiteral("resaon")));
    EXPECT_EQ(json->GetInteger(QStringLiteral("resaon")), 0);
}

TEST_F(TVoipProcedureTest, a_page_without_service_centre_or_an_unanswering_one_stops_the_step)
{
    const auto procedure = Read(R"({"name":"makeCall","caption":"拨号","number":"\"10086\""})");

    // This run has to come before FindServiceCentre, while the page has no centre yet. The same
    // procedure then runs again with a centre that does not answer, so the two messages differ
    // only by cause.
    const QString withoutCentre = RaisedBy(*procedure);
    FindServiceCentre(GoneProcessWindow());
    const QString unanswered = RaisedBy(*procedure);

    // The brackets hold the caption from the stored JSON, and the cause follows later in the same
    // text.
    EXPECT_TRUE(withoutCentre.startsWith(u"执行[拨号]操作时出错"_qs)) << withoutCentre.toStdString();
    EXPECT_TRUE(withoutCentre.contains(u"获取服务中心句合柄失败，请重试"_qs)) << withoutCentre.toStdString();
    EXPECT_TRUE(unanswered.startsWith(u"执行[拨号]操作时出错"_qs)) << unanswered.toStdString();
    EXPECT_TRUE(unanswered.contains(u"访问服务中心进程超时，请重试!"_qs)) << unanswered.toStdString();
    EXPECT_TRUE(Records().isEmpty());
}
