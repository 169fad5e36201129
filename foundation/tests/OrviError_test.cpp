#include "OrviError.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

plat::LRESULT SendText(const TOrviError &AReporter, plat::WPARAM ACode, const QString &AText)
{
    return plat::SendMessage(AReporter.Handle(), WM_ORVI_ERROR_TEXT, ACode, reinterpret_cast<plat::LPARAM>(AText.utf16()));
}

} // namespace

TEST(TOrviError, texts_sent_to_the_reporter_get_codes_and_become_the_last_error)
{
    TOrviError reporter;
    for (int code = 0; code <= 6; ++code)
        reporter.SetErrorText(code, QString::number(code));
    reporter.SetErrorText(1, "one");
    reporter.SetErrorText(6, "six again");

    SendText(reporter, 0, "a");
    EXPECT_EQ(reporter.LastError(), 7);
    SendText(reporter, 0, "b");
    EXPECT_EQ(reporter.LastError(), 8);
    SendText(reporter, 3, "c");
    EXPECT_EQ(reporter.LastError(), 9);
    SendText(reporter, 20, "d");
    EXPECT_EQ(reporter.LastError(), 20);
    SendText(reporter, 9, "one");
    EXPECT_EQ(reporter.LastError(), 1);

    EXPECT_EQ(reporter.GetErrorCode("six again"), 6);
    EXPECT_EQ(reporter.GetErrorCode("unknown"), -1);
    EXPECT_EQ(reporter.GetMsgString(9), "c");
    EXPECT_TRUE(reporter.GetMsgString(10).isEmpty());
}

TEST(TOrviError, an_error_posted_from_a_worker_reaches_the_process_reporter)
{
    TOrviError &reporter = GetAppErrorReporter();

    std::thread([] { PostAppError(4); }).join();

    EXPECT_TRUE(quilltest::WaitFor([&] { return reporter.LastError() == 4; }));
    CheckAppError(true, 5);
    CheckAppError(false, 2);
    EXPECT_TRUE(quilltest::WaitFor([&] { return reporter.LastError() == 2; }));
}

TEST(TOrviError, another_reporter_can_take_over_the_process)
{
    TOrviError &former = GetAppErrorReporter();
    TOrviError other;

    EXPECT_EQ(plat::SendMessage(former.Handle(), WM_ORVI_ERROR_REPORTER, 0, reinterpret_cast<plat::LPARAM>(&other)), -1);
    EXPECT_EQ(&GetAppErrorReporter(), &other);

    plat::SendMessage(other.Handle(), WM_ORVI_ERROR_REPORTER, 0, reinterpret_cast<plat::LPARAM>(&former));
    EXPECT_EQ(&GetAppErrorReporter(), &former);
}
