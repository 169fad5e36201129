/*
 * Chains two boxes by pointing the output pin of one at the input pin of the next, then checks the
 * chain's answer and the log of boxes visited. Control enters at First, goes on to Second if First
 * acts, and ends at End where a test connects it. The boxes hold pointers to each other and a
 * reference to Log, so these must outlive every run.
 */
#include "OrviCodeBox.h"

#include "logic/LogicTestBed.h"

#include <gtest/gtest.h>

using namespace logictest;

namespace {

// Records its name in the log and answers Acts; listens on itself.
class TLoggingBox : public TOrviCodeBox
{
public:
    TLoggingBox(QStringList &ALog, const QString &AName) : FLog(ALog), FName(AName) { InputPin = this; }

    bool Acts = true;
    // Copies the next box's input pin as it is now, so that box must be constructed first.
    void ConnectTo(TOrviCodeBox &ANext) { OutputPin = ANext.GetInputPin(); }
    void ConnectToEnd(IOrviOutputPin &AEnd) { OutputPin = &AEnd; }

protected:
    bool DoExecute(IOrviCodeBlockContext &) override
    {
        FLog << FName;
        return Acts;
    }

private:
    QStringList &FLog;
    QString FName;
};

// An output pin that answers Answer.
class TEndPin : public IOrviOutputPin
{
public:
    bool Answer = true;
    int Runs = 0;
    bool Execute(IOrviCodeBlockContext &) override
    {
        ++Runs;
        return Answer;
    }
};

class TCodeBoxTest : public TLogicFixture
{
protected:
    // The body runs after the members exist, so Second already has its input pin.
    TCodeBoxTest() { First.ConnectTo(Second); }

    QStringList Log;
    TLoggingBox First{Log, QStringLiteral("first")};
    TLoggingBox Second{Log, QStringLiteral("second")};
    TEndPin End;
};

} // namespace

TEST_F(TCodeBoxTest, a_chain_answers_true_when_every_box_acts_and_the_last_has_an_output_pin)
{
    Second.ConnectToEnd(End);

    EXPECT_TRUE(First.GetInputPin()->Execute(*Context));

    EXPECT_EQ(Log, (QStringList{"first", "second"}));
    EXPECT_EQ(End.Runs, 1);
}

// Both boxes act, yet with no pin behind Second the answer is false.
TEST_F(TCodeBoxTest, a_last_box_without_an_output_pin_makes_the_chain_false)
{
    EXPECT_FALSE(First.Execute(*Context));

    EXPECT_EQ(Log, (QStringList{"first", "second"}));
}

TEST_F(TCodeBoxTest, the_chain_stops_at_the_first_box_that_does_not_act_or_a_false_pin)
{
    Second.ConnectToEnd(End);
    First.Acts = false;

    EXPECT_FALSE(First.Execute(*Context));
    EXPECT_EQ(Log, QStringList{"first"});
    EXPECT_EQ(End.Runs, 0);

    // The same chain runs again. First now acts, so the false comes from End, whose Runs rises
    // from 0 to 1.
    First.Acts = true;
    End.Answer = false;
    EXPECT_FALSE(First.Execute(*Context));
    EXPECT_EQ(End.Runs, 1);
}
