/*
 * Checks how linked form lists and row style lists are read from JSON, changed and written back.
 * Field pairs are resolved through a finder passed to the read, and they follow the life of the
 * field they name, in a cloned list too. Results are mostly compared as whole JSON text, so key
 * order and defaults count as part of the behaviour.
 */
#include "OrviLinkedFormConfig.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "OrviConditionRowStyle.h"
#include "TestFieldFinder.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::TTestFieldFinder;

TEST(TOrviLinkedFormConfig, pairs_naming_no_field_are_dropped_and_the_form_stays)
{
    TTestFieldFinder fields;
    TOrviLinkedFormConfig config;

    // The finder holds no fields, so 无 cannot be resolved; the pair goes and the form keeps an
    // empty joinOnList.
    config.ReadFromJson(Json(R"([{"templateName":"T","caption":"关联","joinOnList":[{"selfField":"无","linkedField":"x"}]}])"),
                        &fields);

    ASSERT_EQ(config.Count(), 1);
    EXPECT_EQ(config.SaveToJson()->AsJson(), R"([{"templateName":"T","caption":"关联","joinOnList":[]}])");
}

TEST(TOrviLinkedFormConfig, a_freed_field_removes_every_pair_of_it)
{
    TTestFieldFinder fields;
    TOrviField *amount = fields.AddField(QStringLiteral("f1"), QStringLiteral("金额"));
    fields.AddField(QStringLiteral("f2"), QStringLiteral("编号"));
    TOrviLinkedFormConfig config;
    config.ReadFromJson(Json(R"([{"templateName":"T","joinOnList":[{"selfField":"金额","linkedField":"a"},)"
                             R"({"selfField":"编号","linkedField":"b"},{"selfField":"金额","linkedField":"c"}]}])"),
                        &fields);
    // Cloned before the field is freed, so the copy must hear of the removal by itself. Pairs one
    // and three go in a single notification, which leaves the pair of 编号 between them.
    const std::unique_ptr<TOrviLinkedFormConfig> copy = config.Clone();

    fields.FreeField(amount);

    for (const TOrviLinkedFormConfig *list : {&config, copy.get()})
        EXPECT_EQ(list->First()->SaveToJson()->Get(QStringLiteral("joinOnList"))->AsJson(),
                  R"([{"linkedField":"b","selfField":"编号"}])");
}

TEST(TOrviLinkedFormConfig, moves_stop_at_the_ends)
{
    TOrviLinkedFormConfig config;
    TOrviFormJoinOnManager *first = config.AddFormJoinOnManager(QStringLiteral("A"));
    TOrviFormJoinOnManager *second = config.AddFormJoinOnManager(QStringLiteral("B"));
    TOrviFormJoinOnManager other;

    // True moves towards the front and false towards the end. A form that is not in the list is
    // refused as well.
    EXPECT_FALSE(config.MoveTo(first, true));
    EXPECT_FALSE(config.MoveTo(second, false));
    EXPECT_FALSE(config.MoveTo(&other, true));
    EXPECT_TRUE(config.MoveTo(second, true));
    EXPECT_EQ(config.First(), second);
}

TEST(TOrviConditionRowStyleManager, current_keys_win_over_older_ones)
{
    TOrviConditionRowStyleManager styles;

    // The first entry has both spellings and rowFormula wins with B1. The second has older keys
    // alone, and its absent isApplyBgColor reads as true.
    styles.ReadFromJson(Json(R"([{"rowFormula":"B1","RowFormula":"A1","bgColor":-16777211,"isApplyBgColor":false},)"
                             R"({"RowFormula":"A1>0","FontColor":255}])"));

    ASSERT_EQ(styles.Count(), 2);
    EXPECT_EQ(styles.First()->RowFormula, "B1");
    // The signed number wraps to unsigned 32 bits: 4294967296 - 16777211 = 4278190085, which is
    // 0xFF000005. Saving gives the signed form again.
    EXPECT_EQ(styles.First()->BgColor, 0xFF000005u);
    EXPECT_EQ(styles.SaveToJson()->AsJson(),
              R"([{"rowFormula":"B1","expression":"","fontColor":0,"bgColor":-16777211,"isApplyBgColor":false},)"
              R"({"rowFormula":"A1>0","expression":"","fontColor":255,"bgColor":0,"isApplyBgColor":true}])");
}
