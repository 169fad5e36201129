#include "spFiles.h"

#include "Job.h"
#include "Process.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <memory>

namespace {

// Helpers run as copies of sleep from a folder of the test's own, so that
// no other process runs the same file.
class KillProcessTest : public ::testing::Test
{
protected:
    QString Sleeper(const QString &AFolder)
    {
        const QString fileName = quilltest::MakeTempDir(AFolder) + "sleeper";
        if (!QFile::exists(fileName))
            QFile::copy("/bin/sleep", fileName);
        return fileName;
    }

    QProcess *StartHelper(const QString &AProgram)
    {
        auto process = std::make_unique<QProcess>();
        process->start(AProgram, {"1000"});
        EXPECT_TRUE(process->waitForStarted());
        EXPECT_TRUE(quilltest::WaitFor([&] {
            return QFile::symLinkTarget(QString("/proc/%1/exe").arg(process->processId())) == AProgram;
        }));
        FHelpers.push_back(std::move(process));
        return FHelpers.back().get();
    }

    static bool Ended(QProcess *AProcess) { return AProcess->waitForFinished(5000); }

    void TearDown() override
    {
        for (const auto &helper : FHelpers) {
            helper->kill();
            helper->waitForFinished();
        }
    }

private:
    std::vector<std::unique_ptr<QProcess>> FHelpers;
};

} // namespace

TEST_F(KillProcessTest, nothing_to_do_for_missing_files_and_empty_names)
{
    EXPECT_TRUE(TspFiles::KillProcess(quilltest::TempRoot() + "/no/such/program", false, true));
    EXPECT_TRUE(TspFiles::KillProcess(QString(), false, true));
    EXPECT_TRUE(TspFiles::KillProcessFromName(QString(), false, true));
}

TEST_F(KillProcessTest, kills_helpers_of_that_file_only)
{
    const QString mine = Sleeper("kill-mine");
    QProcess *target = StartHelper(mine);
    QProcess *bystander = StartHelper(Sleeper("kill-other"));

    EXPECT_TRUE(TspFiles::KillProcess(mine, false, false));

    EXPECT_TRUE(Ended(target));
    EXPECT_EQ(bystander->state(), QProcess::Running);
}

TEST_F(KillProcessTest, all_instances_ends_every_helper)
{
    const QString program = Sleeper("kill-all");
    QProcess *first = StartHelper(program);
    QProcess *second = StartHelper(program);

    EXPECT_TRUE(TspFiles::KillProcess(program, false, true));

    EXPECT_TRUE(Ended(first));
    EXPECT_TRUE(Ended(second));
}

TEST_F(KillProcessTest, a_helper_inside_a_job_survives_unless_jobs_are_ignored)
{
    const QString program = Sleeper("kill-job");
    plat::TJob job;
    const pid_t member = job.Start(program, {"1000"});
    ASSERT_GT(member, 0);
    ASSERT_TRUE(quilltest::WaitFor([&] { return plat::TJob::ProcessInJob(member); }));

    EXPECT_TRUE(TspFiles::KillProcess(program, false, true));
    EXPECT_TRUE(job.Members().contains(member));

    EXPECT_TRUE(TspFiles::KillProcess(program, true, true));
    EXPECT_TRUE(quilltest::WaitFor([&] { return job.Members().isEmpty(); }));
}

TEST_F(KillProcessTest, a_bare_name_means_the_program_in_our_own_folder)
{
    const QString ours = Sleeper("kill-name-ours");
    QProcess *target = StartHelper(ours);
    QProcess *stranger = StartHelper(Sleeper("kill-name-stranger"));
    qputenv("QUILL_PROGRAM_DIR", QFile::encodeName(quilltest::TempRoot() + "/kill-name-ours"));

    EXPECT_TRUE(TspFiles::KillProcessFromName("sleeper", false, true));
    qunsetenv("QUILL_PROGRAM_DIR");

    EXPECT_TRUE(Ended(target));
    EXPECT_EQ(stranger->state(), QProcess::Running);
}
