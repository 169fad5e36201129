#include "OrviCodeBlockContext.h"

#include "BizViewFixture.h"
#include "OrviEventArgs.h"
#include "OrviException.h"
#include "OrviScriptEngine.h"

using namespace modelformstest;

namespace {

// Arguments whose property "行号" is 7 and that count their copies.
class TTestEventArgs : public TOrviEventArgs
{
public:
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override
    {
        if (APropCaption != u"行号")
            return TOrviEventArgs::GetPropValue(APropCaption, AResult);
        AResult.ValueType = fvNumber;
        AResult.VNumber = 7;
    }
    std::unique_ptr<TOrviEventArgs> Clone() const override
    {
        ++Copies;
        return std::make_unique<TTestEventArgs>();
    }

    static inline int Copies = 0;
};

class TCodeBlockContextTest : public ::testing::Test
{
protected:
    void SetUp() override { TTestEventArgs::Copies = 0; }

    TTestView FView;
};

} // namespace

TEST_F(TCodeBlockContextTest, without_event_arguments_there_is_no_trigger)
{
    const auto context = spNew<TOrviCodeBlockContext>(&FView, nullptr, TOrviEventArgsInEngine::Yes);

    EXPECT_EQ(context->GetEventArgs(), nullptr);
    EXPECT_EQ(context->GetTriggerBizField(), nullptr);
    EXPECT_EQ(context->GetTriggerBizObject(), nullptr);
    EXPECT_EQ(context->GetTriggerBizObjectSet(), nullptr);
    EXPECT_EQ(context->GetBizForm(), &FView);
    EXPECT_EQ(context->CalcInt("1+2"), 3);
}

TEST_F(TCodeBlockContextTest, event_arguments_are_copied_or_taken_and_reach_the_engine_when_asked)
{
    const TTestEventArgs given;
    const auto copied = spNew<TOrviCodeBlockContext>(&FView, &given, TOrviEventArgsInEngine::Yes);
    auto owned = std::make_unique<TTestEventArgs>();
    TOrviEventArgs *ownedArgs = owned.get();
    const auto taken = spNew<TOrviCodeBlockContext>(&FView, std::move(owned), TOrviEventArgsInEngine::No);

    EXPECT_EQ(TTestEventArgs::Copies, 1);
    EXPECT_NE(copied->GetEventArgs(), &given);
    EXPECT_EQ(taken->GetEventArgs(), ownedArgs);
    EXPECT_EQ(copied->CalcInt(u"事件参数.行号"_qs), 7);
    EXPECT_THROW(taken->CalcInt(u"事件参数.行号"_qs), Exception);
}

TEST_F(TCodeBlockContextTest, a_value_is_the_views_datum_as_text)
{
    FView.Data["null"] = TGxFormulaValue();
    FView.Data["text"] = Text(u"华为"_qs);
    const auto context = spNew<TOrviCodeBlockContext>(&FView, nullptr, TOrviEventArgsInEngine::No);

    EXPECT_EQ(context->GetValue("null"), QString());
    EXPECT_EQ(context->GetValue("text"), u"华为"_qs);
    EXPECT_THROW(context->GetValue("none"), EOrviBizViewPropFindException);
}
