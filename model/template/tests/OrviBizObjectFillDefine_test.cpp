#include "OrviBizObjectFillDefine.h"

#include "GxFormulaValue.h"
#include "OrviScriptEngine.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

TEST(TOrviMathchDefine, an_empty_filter_matches_without_evaluating)
{
    TOrviScriptEngine engine;
    TOrviMathchDefine all(QString(), true);
    TOrviMathchDefine none(QStringLiteral("1>2"), false);

    EXPECT_TRUE(all.CanMatchFiler(engine));
    EXPECT_EQ(engine.ExpressionTokenBuffer(), nullptr);
    EXPECT_FALSE(all.HasFiler());
    EXPECT_TRUE(all.IsOnlyNeedMatchOne());
    EXPECT_FALSE(none.CanMatchFiler(engine));
    EXPECT_TRUE(none.HasFiler());
}

TEST(TOrviCustomFillManager, the_destination_match_follows_its_text)
{
    TOrviScriptEngine engine;
    TOrviCustomFillManager manager;
    TOrviDataFillMapList list(manager);
    EXPECT_TRUE(list.CanMatchFiler(engine));
    EXPECT_FALSE(list.HasFiler());

    manager.DestMatch = QStringLiteral("1<2");
    EXPECT_TRUE(list.CanMatchFiler(engine));
    manager.DestMatch = QStringLiteral("1>2");
    EXPECT_FALSE(list.CanMatchFiler(engine));
    EXPECT_TRUE(list.HasFiler());
    EXPECT_FALSE(list.IsOnlyNeedMatchOne());

    TOrviScriptEngine another;
    EXPECT_FALSE(manager.CanMatchDest(another));
}

TEST(TOrviCustomFillItem, computes_its_source_expression_again_after_a_change)
{
    TOrviScriptEngine engine;
    TOrviCustomFillItem item;
    item.SrcExpression = QStringLiteral("1+2");
    EXPECT_EQ(double(item.CalcValue(engine).VNumber), 3.0);

    item.SrcExpression = QStringLiteral("\"a\"");

    EXPECT_EQ(item.CalcValue(engine).VString, QStringLiteral("a"));
}

TEST(TOrviDataFillMapList, takes_the_items_with_a_destination_that_pass_and_have_a_wanted_kind)
{
    TOrviCustomFillManager manager;
    TOrviField a, b, c;
    manager.AddCustomFillItem(QStringLiteral("1"), &a, latValue, false, false);
    manager.AddCustomFillItem(QStringLiteral("2"), nullptr, latValue, false, false);
    manager.AddCustomFillItem(QStringLiteral("3"), &b, latFormula, false, false);
    manager.AddCustomFillItem(QStringLiteral("4"), &c, latValue, false, true);
    TOrviDataFillMapList list(manager);
    list.Add(std::make_unique<TOrviDataFillMapItem>(*manager.Items(0)));

    list.Build([](const TOrviCustomFillItem &AItem) { return !AItem.IsSilent; }, {latValue, latRowColMatch});

    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0)->DestField(), &a);
    EXPECT_EQ(list.Items(0)->Expression(), QStringLiteral("1"));
    EXPECT_FALSE(list.Items(0)->LoadBizFieldIndex());
    list.Items(0)->SetBizFieldIndex(2);
    EXPECT_TRUE(list.Items(0)->LoadBizFieldIndex());
}
