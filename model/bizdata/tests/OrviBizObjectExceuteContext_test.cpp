#include "OrviBizObjectExceuteContext.h"

#include "OrviScriptEngine.h"
#include "OrviScriptObject.h"
#include "spInterfacedObject.h"

#include <GxFormulaValue.h>

#include <gtest/gtest.h>

namespace {

class TTestFormContext : public TOrviFormBizObjectExceuteContext
{
public:
    QString GetValue(const QString &) override { return QString(); }
};

// "订单" of the expressions: its "已审核" is Checked.
class TContextOrderObject : public TOrviScriptObject
{
public:
    bool Checked = false;

    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override
    {
        if (APropCaption != u"已审核")
            return TOrviScriptObject::GetPropValue(APropCaption, AResult);
        ClearFormulaValue(AResult);
        AResult.ValueType = fvBoolean;
        AResult.VBoolean = Checked;
    }
};

} // namespace

TEST(TOrviFormBizObjectExceuteContext, calculates_in_its_own_engine)
{
    const TspRef<TTestFormContext> context = spNew<TTestFormContext>();

    EXPECT_EQ(context->CalcInt(QStringLiteral("1+2")), 3);
    EXPECT_EQ(context->CalcString(QStringLiteral("\"a\"&\"b\"")), QStringLiteral("ab"));
    EXPECT_EQ(context->CalcExpression(QStringLiteral("2*3")).ValueType, fvNumber);
    EXPECT_EQ(&context->GetScriptEngine(), &context->GetScriptEngine());
}

TEST(TOrviFormBizObjectExceuteContext, an_object_added_to_its_engine_is_seen_by_its_calculations)
{
    const TspRef<TTestFormContext> context = spNew<TTestFormContext>();
    TContextOrderObject order;
    context->GetScriptEngine().AddObject(QStringLiteral("订单"), &order);

    EXPECT_FALSE(context->CalcBool(QStringLiteral("订单.已审核")));
    order.Checked = true;
    EXPECT_TRUE(context->CalcBool(QStringLiteral("订单.已审核")));

    context->GetScriptEngine().RemoveObject(QStringLiteral("订单"));
}

TEST(TOrviFormBizObjectExceuteContext, buffers_each_text_it_compiles)
{
    const TspRef<TTestFormContext> context = spNew<TTestFormContext>();

    context->CalcInt(QStringLiteral("1+2"));
    context->CalcInt(QStringLiteral("1+2"));
    context->CalcBool(QStringLiteral("1<2"));

    ASSERT_NE(context->GetScriptEngine().ExpressionTokenBuffer(), nullptr);
    EXPECT_EQ(context->GetScriptEngine().ExpressionTokenBuffer()->Count(), 2);
}

TEST(TOrviFormBizObjectExceuteContext, evaluation_errors_come_from_the_engine)
{
    const TspRef<TTestFormContext> context = spNew<TTestFormContext>();

    EXPECT_ANY_THROW(context->CalcInt(QStringLiteral("1/")));
}

TEST(TOrviFormBizObjectExceuteContext, the_last_reference_frees_the_context_and_its_engine)
{
    bool freed = false;
    class TWatchedContext : public TTestFormContext
    {
    public:
        explicit TWatchedContext(bool &AFreed) : FFreed(AFreed) {}
        ~TWatchedContext() override { FFreed = true; }

    private:
        bool &FFreed;
    };
    TspRef<TWatchedContext> context = spNew<TWatchedContext>(freed);
    EXPECT_EQ(context->CalcInt(QStringLiteral("2*2")), 4);

    context = nullptr;

    EXPECT_TRUE(freed);
}
