#include "OrviProcessJob.h"

#include "OrviCmdLine.h"
#include "ProxyWindow.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <NamedObject.h>

#include <QtCore/QFileInfo>

#include <csignal>

TEST(TOrviProcessJob, a_page_process_shows_its_window_and_its_death_reaches_the_main_window)
{
    TProxyWindow main;
    TOrviProcessJob job(main.Handle(), QUILLGRID_PROGRAM);

    const TOrviProcessInfo page = job.CreatePageProcess();

    ASSERT_GT(page.dwProcessId, 0);
    ASSERT_NE(page.hMainForm, 0u);
    EXPECT_EQ(plat::WindowProcess(page.hMainForm), page.dwProcessId);
    ::kill(page.dwProcessId, SIGKILL);
    ASSERT_TRUE(quilltest::WaitFor([&] { return main.Count() == 1; }));
    EXPECT_EQ(main.Received()[0].Message.Msg, 1183u);
    EXPECT_EQ(pid_t(main.Received()[0].Message.WParam), page.dwProcessId);
}

TEST(TOrviProcessJob, a_child_without_a_role_window_gives_a_record_without_one)
{
    TProxyWindow main;
    TOrviProcessJob job(main.Handle(), QUILLGRID_PROGRAM);
    // A running updater of the program ends every start of it at once.
    plat::TNamedObject updating("OrviU" + GetInstanceMutexName(QFileInfo(QUILLGRID_PROGRAM).absoluteFilePath()));

    const TOrviProcessInfo updater = job.CreateSubProcess({"-x"}, {});
    const TOrviProcessInfo missing = TOrviProcessJob(main.Handle(), "/nonexistent/quillgrid").CreateSubProcess({});

    EXPECT_GT(updater.dwProcessId, 0);
    EXPECT_EQ(updater.hMainForm, 0u);
    EXPECT_EQ(missing.dwProcessId, 0);
}
