#include "OrviMessageBox.h"

#include "OrviReporter.h"

#include <gtest/gtest.h>

TEST(TOrviMessageBox, questions_answer_with_their_buttons_numbers_and_notices_with_ok)
{
    TOrviRecordingReporter reporter;
    TOrviReporterScope scope(reporter);
    const struct
    {
        std::uint32_t Type;
        TOrviAnswer Answer;
        int Expected;
    } cases[] = {
        {4, TOrviAnswer::Yes, TOrviMessageBox::IDYES},     {4 | 0x20, TOrviAnswer::No, TOrviMessageBox::IDNO},
        {1, TOrviAnswer::Yes, TOrviMessageBox::IDOK},      {1, TOrviAnswer::No, TOrviMessageBox::IDCANCEL},
        {5, TOrviAnswer::Yes, TOrviMessageBox::IDRETRY},   {3, TOrviAnswer::No, TOrviMessageBox::IDNO},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Type);
        reporter.QueueAnswer(c.Answer);
        EXPECT_EQ(TOrviMessageBox::Show(0, c.Type, "caption", "question"), c.Expected);
    }

    EXPECT_EQ(TOrviMessageBox::Show(0, 0x10, "caption", "failed"), TOrviMessageBox::IDOK);

    ASSERT_EQ(reporter.Messages().size(), 1u);
    EXPECT_EQ(reporter.Messages()[0].Kind, TOrviMsgKind::Error);
    EXPECT_EQ(reporter.Messages()[0].Text, "failed");
}
