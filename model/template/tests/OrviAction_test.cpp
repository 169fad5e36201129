// An action form: the form's own JSON followed by its one action.

#include "OrviAction.h"
#include "OrviRangeForm.h"

#include <gtest/gtest.h>

namespace {

// The upkeep action that restarts an auto-number sequence.
class TResetAction : public TOrviAction
{
public:
    QString GetActionName() const override { return QStringLiteral("reset"); }
    plat::JsonPtr SaveToJson() const override
    {
        // The base call comes first so that "name" precedes "startNumber", an order the test below
        // compares as text.
        plat::JsonPtr result = TOrviAction::SaveToJson();
        result->SetInteger(QStringLiteral("startNumber"), 100);
        return result;
    }
};

} // namespace

TEST(TOrviActionForm, writes_the_form_then_its_one_action_and_reads_back_into_the_form)
{
    TOrviMasterForm form;
    form.SetFormID(QStringLiteral("5001"));
    form.SetClassTemplateName(QStringLiteral("编号规则"));
    const TResetAction reset;
    TOrviActionForm actionForm(form, reset);

    const QString json = actionForm.SaveToJson()->AsJson();

    // The form's own text loses its closing brace and gains a comma, so {"a":1} would become
    // {"a":1, and the action form's text must begin with that.
    EXPECT_TRUE(json.startsWith(form.SaveToJson()->AsJson().chopped(1) + QLatin1Char(','))) << json.toStdString();
    EXPECT_TRUE(json.endsWith(QStringLiteral(R"("actionList":[{"name":"reset","startNumber":100}]})")));

    // This document has no "actionList"; reading it must reach the form given to the constructor,
    // whose id goes from 5001 to 5002.
    actionForm.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(R"({"formId":"5002","dataTableList":[]})")));

    EXPECT_EQ(form.FormID(), QStringLiteral("5002"));
}
