#include "OrviReporter.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <thread>

TEST(TOrviReporter, installed_reporter_records_messages_and_gives_queued_answers)
{
    TOrviRecordingReporter recorder(TOrviAnswer::Yes);
    TOrviReporterScope scope(recorder);
    recorder.QueueAnswer(TOrviAnswer::No);

    OrviReporter().ShowMessage(TOrviMsgKind::Warning, QStringLiteral("文件已损坏"));
    const TOrviAnswer first = OrviReporter().AskYesNo(QStringLiteral("继续吗?"));
    const TOrviAnswer second = OrviReporter().AskYesNo(QStringLiteral("再来?"));

    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].Kind, TOrviMsgKind::Warning);
    EXPECT_EQ(recorder.Messages()[0].Text, QStringLiteral("文件已损坏"));
    EXPECT_EQ(recorder.Questions(), (std::vector<QString>{QStringLiteral("继续吗?"), QStringLiteral("再来?")}));
    EXPECT_EQ(first, TOrviAnswer::No);
    EXPECT_EQ(second, TOrviAnswer::Yes);
}

TEST(TOrviReporter, scopes_restore_the_previous_reporter)
{
    TOrviRecordingReporter outer;
    TOrviRecordingReporter inner;
    TOrviReporterScope outerScope(outer);
    {
        TOrviReporterScope innerScope(inner);
        OrviReporter().ShowMessage(TOrviMsgKind::Information, QStringLiteral("inner"));
    }

    OrviReporter().ShowMessage(TOrviMsgKind::Error, QStringLiteral("outer"));

    ASSERT_EQ(inner.Messages().size(), 1u);
    ASSERT_EQ(outer.Messages().size(), 1u);
    EXPECT_EQ(outer.Messages()[0].Text, QStringLiteral("outer"));
}

TEST(TOrviReporter, worker_threads_reach_the_installed_reporter)
{
    TOrviRecordingReporter recorder(TOrviAnswer::Yes);
    TOrviReporterScope scope(recorder);
    TOrviAnswer answer = TOrviAnswer::No;

    std::thread worker([&] { answer = OrviReporter().AskYesNo(QStringLiteral("?")); });
    worker.join();

    EXPECT_EQ(answer, TOrviAnswer::Yes);
}
