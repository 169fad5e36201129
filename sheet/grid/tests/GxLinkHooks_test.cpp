/*
 * Checks the two globally installed hooks: RunProgram must hand accepted addresses to its hook and
 * return whether it did, while the show-form hook is simply stored and given back.
 */
#include "GxLinkHooks.h"

#include <gtest/gtest.h>

namespace {

class TGxLinkHooksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetRunProgramHook([this](const QString &AText) { Opened << AText; });
    }
    // The hook captures this fixture and would outlive it, so it has to be emptied before the
    // fixture is destroyed.
    void TearDown() override { SetRunProgramHook({}); }

    QStringList Opened;
};

} // namespace

TEST_F(TGxLinkHooksTest, only_web_and_mail_addresses_reach_the_hook)
{
    const struct
    {
        const char16_t *Text;
        bool Passed;
    } cases[] = {
        {u"", false},
        {u"https://a.test", true},
        {u"http://a.test/x?y=1", true},
        {u"mailto:someone@a.test", true},
        {u"calc", false},
        {u"file:///etc/passwd", false},
        {u"javascript:alert(1)", false},
        {u"https://", false},
        {u"/bin/sh -c ls", false},
    };
    for (const auto &entry : cases) {
        const QString text = QString::fromUtf16(entry.Text);
        SCOPED_TRACE(text.toStdString());
        // The list is shared by the loop, so an earlier address must not count for this case.
        Opened.clear();

        EXPECT_EQ(RunProgram(text), entry.Passed);
        EXPECT_EQ(Opened, entry.Passed ? QStringList{text} : QStringList{});
    }
}

TEST_F(TGxLinkHooksTest, the_show_form_hook_is_kept_for_the_application)
{
    SetShowFormHook([](QWidget *) { return 1; });

    ASSERT_TRUE(ShowFormHook());
    EXPECT_EQ(ShowFormHook()(nullptr), 1);
    // The hook is global and would otherwise stay set for later tests.
    SetShowFormHook({});
}
