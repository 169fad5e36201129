// A sheet form with an incoming-call handler registers its page for the
// call-centre notices through its page service; the notices run the form's
// call-centre events by name.

#include "UserFormAnalyserTestBed.h"

#include "OrviServiceIntent.h"
#include "OrviVoipEventArgs.h"

using namespace analysertest;

namespace {

class TVoipRegistTest : public TVoipPageFixture
{
protected:
    std::size_t Registrations() const { return Got(FService, TOrviClientRegistIntent(0).GetMsg(), 0).size(); }
};

} // namespace

TEST_F(TVoipRegistTest, an_incoming_call_handler_with_blocks_registers_the_page_once)
{
    FindServiceCentre();
    Sorted<TOrviOnVoipIncomingCallEvent>({&Block("k", {"call"})});

    Form->ExecuteVoipRegist();

    EXPECT_EQ(Got(FService, TOrviClientRegistIntent(0).GetMsg(), 1).size(), 1u);
}

TEST_F(TVoipRegistTest, an_incoming_call_handler_without_blocks_registers_nothing)
{
    FindServiceCentre();
    Sorted<TOrviOnVoipIncomingCallEvent>({});
    Sorted<TOrviOnVoipCallSuccedEvent>({&Block("k", {"call"})});

    Form->ExecuteVoipRegist();
    Form->ExecuteVoipCallSuccedEvent();
    // A later registration shows that none was queued before it.
    Sorted<TOrviOnVoipIncomingCallEvent>({&Block("k", {"call"})});
    Form->ExecuteVoipRegist();

    EXPECT_EQ(Records(), QStringList{"call"});
    EXPECT_EQ(Got(FService, TOrviClientRegistIntent(0).GetMsg(), 1).size(), 1u);
}

TEST_F(TVoipRegistTest, a_failing_registration_is_swallowed)
{
    Sorted<TOrviOnVoipIncomingCallEvent>({&Block("k", {"call"})});

    EXPECT_NO_THROW(Form->ExecuteVoipRegist());

    EXPECT_EQ(Registrations(), 0u);
}

TEST_F(TVoipRegistTest, the_call_centre_events_run_by_name_with_their_own_arguments_only)
{
    Sorted<TOrviOnVoipIncomingCallEvent>({&Block("k", {"incoming"})});
    Sorted<TOrviOnAgentStateChangedEvent>({&Block("s", {"state"})});
    Sorted<TOrviOnCMCOpreateResultEvent>({&Block("r", {"result"})});
    Sorted<TOrviOnVoipClientUnRegiestedEvent>({&Block("u", {"unregistered"})});
    const TOrviVoipIncomingCallEventArgs call(QStringLiteral("c1"), QStringLiteral("1001"), QStringLiteral("n"));
    const TOrviAgentStateChangedEventArgs state(4, 0);
    const TOrviCMCOperateResultEventArgs result(7, 0, QString());

    Form->ExecuteVoipEvent(QStringLiteral("onVoipIncomingCall"), &call);
    Form->ExecuteVoipEvent(QStringLiteral("onVoipIncomingCall"), &state);
    Form->ExecuteVoipEvent(QStringLiteral("onAgentStateChanged"), &state);
    Form->ExecuteVoipEvent(QStringLiteral("OnCMCOperateResult"), &result);
    Form->ExecuteVoipEvent(QStringLiteral("onVoipClientUnregiested"), nullptr);
    Form->ExecuteVoipEvent(QStringLiteral("onOpenForm"), nullptr);

    EXPECT_EQ(Records(), (QStringList{"incoming", "state", "result", "unregistered"}));
}
