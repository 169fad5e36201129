#include "OrviUpdateController.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

namespace {

// Records each hook and whether the bracket read as open inside it.
class TRecordingController : public TOrviUpdateController
{
public:
    QStringList Calls;

protected:
    void DoBeginUpdate() override { Calls << Entry("begin"); }
    void DoEndUpdate() override { Calls << Entry("end"); }

private:
    QString Entry(const QString &AHook) const
    {
        return AHook + (IsUpdating() ? ":updating" : ":idle");
    }
};

} // namespace

TEST(TOrviUpdateController, two_begins_and_one_end_ran_only_the_begin_hook)
{
    TRecordingController controller;

    controller.BeginUpdate();
    controller.BeginUpdate();
    controller.EndUpdate();

    EXPECT_EQ(controller.Calls, QStringList({"begin:idle"}));
    EXPECT_TRUE(controller.IsUpdating());
}

TEST(TOrviUpdateController, nested_brackets_run_each_hook_once_outside_the_bracket)
{
    TRecordingController controller;

    for (int i = 0; i < 3; ++i)
        controller.BeginUpdate();
    for (int i = 0; i < 3; ++i)
        controller.EndUpdate();

    EXPECT_EQ(controller.Calls, QStringList({"begin:idle", "end:idle"}));
    EXPECT_FALSE(controller.IsUpdating());
}

TEST(TOrviUpdateController, unmatched_end_runs_no_hook_and_reads_as_updating_until_balanced)
{
    TRecordingController controller;

    controller.EndUpdate();
    EXPECT_TRUE(controller.IsUpdating());
    controller.BeginUpdate();

    EXPECT_TRUE(controller.Calls.isEmpty());
    EXPECT_FALSE(controller.IsUpdating());
}
