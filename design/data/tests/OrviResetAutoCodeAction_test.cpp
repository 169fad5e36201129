/*
 * Saves an action form built from an auto-code spec and a reset action, and checks the JSON: the
 * action is the single entry of actionList, and the caption of the spec stands beside that list.
 */
#include "OrviAutoCodeDefine.h"
#include "OrviResetAutoCodeAction.h"

#include <gtest/gtest.h>

TEST(TOrviResetAutoCodeAction, writes_the_start_number_into_the_action_list)
{
    TOrviAutoCodeDefine spec;
    spec.Caption = QStringLiteral("合同编号");
    const TOrviResetAutoCodeAction action(5);

    const plat::JsonPtr written = TOrviActionForm(spec, action).SaveToJson();

    const plat::JsonPtr actions = written->Get(QStringLiteral("actionList"));
    ASSERT_TRUE(actions);
    ASSERT_EQ(actions->Count(), 1);
    EXPECT_EQ(actions->At(0)->AsJson(), QStringLiteral(R"({"name":"reset","startNumber":5})"));
    EXPECT_EQ(written->GetString(QStringLiteral("caption")), QStringLiteral("合同编号"));
}
