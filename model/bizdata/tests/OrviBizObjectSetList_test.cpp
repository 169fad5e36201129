#include "OrviBizObjectSetList.h"

#include "BizObjectFixture.h"
#include "OrviBizObject.h"
#include "OrviEventArgs.h"

#include <gtest/gtest.h>

using bizobjecttest::RaisedText;

// Named after the file: fixtures bear the names of the classes they test.
namespace OrviBizObjectSetList_test {

// Names a trigger record and answers "来源".
class TTestEventArgs : public TOrviEventArgs
{
public:
    TTestEventArgs(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject) : FSet(ASet), FBizObject(ABizObject) {}

    TOrviBizObject *GetTriggerBizObject() const override { return FBizObject; }
    TOrviBizObjectSet *GetTriggerBizObjectSet() const override { return FSet; }
    std::unique_ptr<TOrviEventArgs> Clone() const override { return std::make_unique<TTestEventArgs>(FSet, FBizObject); }
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override
    {
        (void)APropCaption;
        AResult = TextValue(QStringLiteral("测试"));
    }

private:
    TOrviBizObjectSet *FSet;
    TOrviBizObject *FBizObject;
};

class TOrviBizObjectSetList : public bizobjecttest::TSalesOrderForm
{
protected:
    void SetUp() override
    {
        TSalesOrderForm::SetUp();
        LoadForm();
        Plan().AddBizObject();
    }

    QString Eval(const char *AExpression)
    {
        return RaisedText([&] { Result = Engine.CalcString(QString::fromUtf8(AExpression)); }) == "<no exception>"
                   ? Result
                   : QStringLiteral("<error>");
    }

    TOrviScriptEngine Engine;
    QString Result;
};

TEST_F(TOrviBizObjectSetList, sets_are_found_by_exact_name_caption_and_path)
{
    EXPECT_EQ(Manager.Find(QStringLiteral("tableDefine1")), &Detail());
    EXPECT_EQ(Manager.Find(QStringLiteral("TABLEDEFINE1")), nullptr);
    EXPECT_EQ(Manager.FindByBizClassCaption(QStringLiteral("收款计划")), &Plan());
    EXPECT_EQ(Manager.FindByBizClassPath(QStringLiteral("本表单")), &Master());
    EXPECT_EQ(RaisedText([&] { Manager.Get(QStringLiteral("x")); }), "数据表[x]未找到!");
}

TEST_F(TOrviBizObjectSetList, changed_when_any_set_is)
{
    Plan().SetChanged(false);
    EXPECT_FALSE(Manager.GetIsChanged());

    Plan().SetChanged(true);

    EXPECT_TRUE(Manager.GetIsChanged());
}

TEST_F(TOrviBizObjectSetList, engine_gets_the_trigger_record_and_one_record_tables)
{
    TTestEventArgs args(&Detail(), Detail().GetBizObject(1));

    Manager.BuildScriptEngine(Engine, &args, false);

    EXPECT_EQ(Eval("本表单.订单明细.商品"), "鼠标");
    EXPECT_EQ(Eval("本表单.客户"), "华为");
    EXPECT_EQ(Eval("本表单.收款计划.期数"), "<error>");
    EXPECT_EQ(Eval("事件参数.来源"), "<error>");
}

TEST_F(TOrviBizObjectSetList, event_arguments_are_bound_only_when_asked)
{
    TTestEventArgs args(&Detail(), Detail().GetBizObject(1));

    Manager.BuildScriptEngine(Engine, &args, true);

    EXPECT_EQ(Eval("事件参数.来源"), "测试");
}

TEST_F(TOrviBizObjectSetList, without_arguments_only_one_record_tables_are_bound)
{
    Manager.BuildScriptEngine(Engine, nullptr, true);

    EXPECT_EQ(Eval("本表单.客户"), "华为");
    EXPECT_EQ(Eval("本表单.订单明细.商品"), "<error>");
}

} // namespace OrviBizObjectSetList_test
