/*
 * Drives the install engine with blocks that log their calls and refuse, fail, throw or report
 * progress as planned, then compares the calls and the notices that a recorder received. A test
 * builds a TPlannedInstall, calls Create and waits for the end of the run before it reads the log,
 * since the run goes on beside the test. Other tests prepare registry entries and tagged program
 * files instead, to check how versions and folders choose the kind of run and its target.
 */
#include "CustomInstall.h"

#include "Exception.h"
#include "Folders.h"
#include "InstallScope.h"
#include "LineLog.h"
#include "NoticeRecorder.h"
#include "QuillTest.h"
#include "Registry.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <mutex>

using setuptest::TNotice;
using setuptest::TNoticeRecorder;

namespace {

// What a test block does when asked.
struct TBlockPlan
{
    // The tests fill these fields by position: {"3", 3, false, true} is a block of 3 units that
    // does not refuse but fails. A new field therefore belongs at the end.
    QString Name;
    int Units = 1;
    bool Refuses = false;
    bool Fails = false;
    bool Throws = false;
    int ProgressAt = -1; // DoProgress(ProgressAt) inside Install when >= 0
};

// Writes to the log and the flag of the install that made it, so the calls of all blocks land in
// one sequence.
class TPlannedBlock : public TCustomInstallBlock
{
public:
    TPlannedBlock(TBlockPlan APlan, quilltest::TLineLog &ALog, bool &ACancelSeen)
        : FPlan(std::move(APlan)), FLog(ALog), FCancelSeen(ACancelSeen)
    {
    }

    int WorkTotal() const override { return FPlan.Units; }
    void Rollback(const QString &) override { FLog.Add("Rollback " + FPlan.Name); }
    bool CanInstall(const QString &) override
    {
        FLog.Add("CanInstall " + FPlan.Name);
        return !FPlan.Refuses;
    }
    bool Install(const QString &) override { return Act("Install"); }
    bool Modify(const QString &) override { return Act("Modify"); }
    bool Uninstall(const QString &) override { return Act("Uninstall"); }

private:
    bool Act(const QString &AWhat)
    {
        // Logged before the plan takes effect, so a call that throws or fails still shows.
        FLog.Add(AWhat + ' ' + FPlan.Name);
        if (FPlan.Throws)
            throw EPlainError("block " + FPlan.Name + " broke");
        // Only records the answer: the block goes on after a cancel, so the flag does not alter
        // its result.
        if (FPlan.ProgressAt >= 0)
            FCancelSeen = DoProgress(FPlan.ProgressAt);
        return !FPlan.Fails;
    }

    TBlockPlan FPlan;
    quilltest::TLineLog &FLog;
    bool &FCancelSeen;
};

class TPlannedInstall : public TCustomInstall
{
public:
    explicit TPlannedInstall(std::vector<TBlockPlan> APlans = {}) : FPlans(std::move(APlans)) {}
    // Waits while the log, the plans and the overrides still exist; in the base destructor they
    // would be gone.
    ~TPlannedInstall() override { WaitFor(); }

    QString InstallDir() const override { return QStringLiteral("Orvisoft/Quillgrid"); }
    QUuid InstallCLSID() const override { return FCLSID; }
    std::uint64_t NeedSpaceSize() const override { return 209715200; }

    quilltest::TLineLog Log;
    bool CancelSeen = false;

protected:
    void CreateBlocks(const QUuid &, bool) override
    {
        for (const TBlockPlan &plan : FPlans)
            AddBlock(std::make_unique<TPlannedBlock>(plan, Log, CancelSeen));
    }

private:
    std::vector<TBlockPlan> FPlans;
    // A random id for each object, so that no two installs in the tests present the same product
    // to the engine.
    QUuid FCLSID = QUuid::createUuid();
};

// Runs the engine to its end while the test's window keeps answering.
void RunToEnd(TCustomInstall &AInstall, const TNoticeRecorder &ARecorder)
{
    // The engine waits for the window's answers, so the test must keep answering until the last
    // notice; joining at once could leave both waiting for each other. A timeout leaves only this
    // function, and the test goes on to its checks.
    ASSERT_TRUE(quilltest::WaitFor([&] { return ARecorder.Has(WM_INSTALL_FINISHED); }));
    AInstall.WaitFor();
}

// The notices as short texts, so that a whole run compares at once.
QStringList Trace(const std::vector<TNotice> &ANotices)
{
    QStringList trace;
    for (const TNotice &n : ANotices) {
        const QString text = n.Text.isEmpty() ? QString() : ' ' + n.Text;
        // The message is hexadecimal and both parameters are decimal: 0x402 with 10, 0 and the
        // text /tmp/F gives "402 10,0 /tmp/F". The text is added after the arg() calls, so a
        // percent sign in it is never taken for a place.
        trace.append(QStringLiteral("%1 %2,%3").arg(n.Msg, 0, 16).arg(n.WParam).arg(n.LParam) + text);
    }
    return trace;
}

void WriteBytes(const QString &AFileName, const QByteArray &ABytes)
{
    QDir().mkpath(QFileInfo(AFileName).path());
    QFile file(AFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ABytes);
}

// A program file carrying AVersion, put together at run time so that the
// test program itself holds no such tag.
QString TaggedFile(const QString &AVersion)
{
    const QString fileName = quilltest::MakeTempDir("tagged") + AVersion;
    // The character '\0' appends a real zero byte after the version; the string "\0" would append
    // nothing.
    WriteBytes(fileName, "ELF..." + QByteArray("\x01QuillFile") + "Version:" + AVersion.toLatin1() + '\0');
    return fileName;
}

// An entry alone does not make an installation: the folder must exist too, so callers that need
// one pass a folder they have created.
void SetInstalled(const TCustomInstall &AInstall, const QString &ALocation, const QString &AVersion)
{
    TInstallUtils::RegValue(plat::HKEY_LOCAL_MACHINE, AInstall.UninstallKey(), "InstallLocation", ALocation);
    TInstallUtils::RegValue(plat::HKEY_LOCAL_MACHINE, AInstall.UninstallKey(), "DisplayVersion", AVersion);
}

} // namespace

TEST(TCustomInstall, failed_install_rolls_back_the_failed_block_and_those_before_it)
{
    TPlannedInstall install({{"1", 1}, {"2", 2}, {"3", 3, false, true}, {"4", 4}});
    TNoticeRecorder recorder;

    install.Create("/tmp/F/", itInstall, recorder.Handle());
    RunToEnd(install, recorder);

    // The units 1, 2, 3 and 4 add up to 10. Each 404 notice gives the units before the block being
    // undone: 1 + 2 = 3 for block 3, then 1, then 0. Block 4 never ran and is not undone. The
    // slash at the end of the path is gone from the first notice.
    EXPECT_EQ(Trace(recorder.Notices()),
              QStringList({"402 10,0 /tmp/F", "403 0,0", "404 3,10", "404 1,10", "404 0,10", "405 0,0"}));
    EXPECT_EQ(install.Log.Lines(),
              QStringList({"CanInstall 1", "CanInstall 2", "CanInstall 3", "CanInstall 4", "Install 1", "Install 2",
                           "Install 3", "Rollback 3", "Rollback 2", "Rollback 1"}));
    EXPECT_FALSE(install.IsSucceed());
    EXPECT_EQ(install.InstallPath(), "/tmp/F");
}

TEST(TCustomInstall, refusing_block_ends_the_run_before_it_begins)
{
    TPlannedInstall install({{"1"}, {"2", 1, true}});
    TNoticeRecorder recorder;

    install.Create("/tmp/F", itInstall, recorder.Handle());
    RunToEnd(install, recorder);

    EXPECT_EQ(install.Log.Lines(), QStringList({"CanInstall 1", "CanInstall 2"}));
    // Only the finished notice, with 0 for failure: neither a begin nor a rollback is announced.
    EXPECT_EQ(Trace(recorder.Notices()), QStringList({"405 0,0"}));
}

TEST(TCustomInstall, uninstall_runs_latest_first_and_stops_at_a_failure)
{
    TPlannedInstall install({{"A"}, {"B"}, {"C", 1, false, true}, {"D"}});
    TNoticeRecorder recorder;

    install.Create(QString(), itUninstall, recorder.Handle());
    RunToEnd(install, recorder);

    const QStringList calls = install.Log.Lines();
    // The first four lines are the checks, one for each block. The failure of C keeps B and A from
    // being reached.
    EXPECT_EQ(calls.mid(4), QStringList({"Uninstall D", "Uninstall C"}));
    EXPECT_EQ(recorder.Only(WM_INSTALL_FINISHED).at(0).WParam, 0u);
    EXPECT_FALSE(recorder.Has(WM_INSTALL_ROLLBACK));
}

TEST(TCustomInstall, exception_in_an_install_rolls_back_every_block)
{
    TPlannedInstall install({{"A"}, {"B", 1, false, false, true}, {"C"}, {"D"}});
    TNoticeRecorder recorder;

    install.Create("/tmp/F", itInstall, recorder.Handle());
    RunToEnd(install, recorder);

    // Unlike a block that returns false, an exception also rolls back the blocks not yet reached:
    // C and D are undone although only A and B ran. A block's Rollback must therefore cope without
    // an Install before it.
    EXPECT_EQ(install.Log.Lines().mid(4),
              QStringList({"Install A", "Install B", "Rollback D", "Rollback C", "Rollback B", "Rollback A"}));
    EXPECT_EQ(Trace(recorder.Notices()), QStringList({"402 4,0 /tmp/F", "407 13,0 block B broke", "405 0,0"}));
}

TEST(TCustomInstall, modify_fails_with_its_last_block_and_rolls_nothing_back)
{
    TPlannedInstall install({{"A"}, {"B"}, {"C", 1, false, true}});
    TNoticeRecorder recorder;

    install.Create("/tmp/F", itModify, recorder.Handle());
    RunToEnd(install, recorder);

    // A and B have done their work by the time C fails, and they keep it.
    EXPECT_EQ(install.Log.Lines().mid(3), QStringList({"Modify A", "Modify B", "Modify C"}));
    EXPECT_EQ(Trace(recorder.Notices()).last(), "405 0,0");
    EXPECT_FALSE(recorder.Has(WM_INSTALL_ROLLBACK));
}

TEST(TCustomInstall, block_progress_counts_from_the_blocks_before_it)
{
    struct Case {
        const char *name;
        plat::LRESULT answer;
        bool cancel;
    };
    const Case cases[] = {{"go on", 0, false}, {"stop", 1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // B reports 2 of its own 4 units after the 3 of A, so the notice must say 3 + 2 = 5 of 3 +
        // 4 = 7. A reports nothing itself, which leaves exactly one notice.
        TPlannedInstall install({{"A", 3}, {"B", 4, false, false, false, 2}});
        // The answer to the progress notice comes back to the block as the result of DoProgress: 0
        // goes on, 1 asks it to stop.
        TNoticeRecorder recorder([&](const TNotice &n) { return n.Msg == WM_INSTALL_PROGRESS ? c.answer : 0; });

        install.Create("/tmp/F", itInstall, recorder.Handle());
        RunToEnd(install, recorder);

        ASSERT_EQ(recorder.Only(WM_INSTALL_PROGRESS).size(), 1u);
        EXPECT_EQ(recorder.Only(WM_INSTALL_PROGRESS)[0].WParam, 5u);
        EXPECT_EQ(recorder.Only(WM_INSTALL_PROGRESS)[0].LParam, 7);
        EXPECT_EQ(install.CancelSeen, c.cancel);
    }
}

TEST(TCustomInstall, without_a_notify_window_blocks_hear_no_cancel)
{
    TPlannedInstall install({{"A", 3}, {"B", 4, false, false, false, 2}});

    // With no window there is no finished notice to wait for, so WaitFor alone ends the run.
    // DoProgress(2) is still called and must return false.
    install.Create("/tmp/F", itInstall, 0);
    install.WaitFor();

    EXPECT_TRUE(install.IsSucceed());
    EXPECT_FALSE(install.CancelSeen);
}

TEST(TCustomInstall, older_installer_asks_before_a_modify)
{
    struct Case {
        const char *name;
        plat::LRESULT answer;
        bool begins;
    };
    const Case cases[] = {{"go on", 0, true}, {"stop", 1, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPlannedInstall install({{"A"}});
        install.SetOwnFile(TaggedFile("2.4.7.120"));
        SetInstalled(install, quilltest::MakeTempDir("older"), "2.4.7.121");
        TNoticeRecorder recorder([&](const TNotice &n) { return n.Msg == WM_INSTALL_DOWNGRADE ? c.answer : 0; });

        install.Create(QString(), itModify, recorder.Handle());
        RunToEnd(install, recorder);

        EXPECT_EQ(recorder.Notices().at(0).Msg, WM_INSTALL_DOWNGRADE);
        EXPECT_EQ(recorder.Has(WM_INSTALL_BEGIN), c.begins);
        EXPECT_EQ(install.IsSucceed(), c.begins);
    }
}

TEST(TCustomInstall, installed_version_decides_the_default_run)
{
    struct Case {
        const char *installed;
        const char *switches;
        int compare;
        TInstallType type;
    };
    // The comparison is the installer's version against the installed one: 120 over 119 gives 1,
    // and over 121 gives -1. A missing version also gives -1. Only equal versions lead to an
    // uninstall, unless a modify switch is given.
    const Case cases[] = {
        {"2.4.7.119", "", 1, itModify},     {"2.4.7.120", "", 0, itUninstall}, {"2.4.7.120", " -m", 0, itModify},
        {"2.4.7.120", " /modify", 0, itModify}, {nullptr, "", -1, itModify},      {"2.4.7.121", "", -1, itModify},
    };
    const QString ownFile = TaggedFile("2.4.7.120");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.installed ? c.installed : "missing") + c.switches);
        TPlannedInstall install;
        install.SetOwnFile(ownFile);
        // The quoted program name takes the first place, so the switches of the case follow it as
        // parameters.
        install.SetCmdLine('"' + plat::ProgramFileName() + '"' + c.switches);
        SetInstalled(install, quilltest::MakeTempDir("installed"), c.installed ? c.installed : "");

        EXPECT_EQ(install.CompareVersion(), c.compare);
        EXPECT_EQ(install.DefaultInstallType(), c.type);
    }
}

TEST(TCustomInstall, installation_needs_its_folder)
{
    TPlannedInstall install;
    EXPECT_EQ(install.DefaultInstallType(), itInstall);

    // This folder is never created: the path is still reported, but the product does not count as
    // installed and the default stays a new install.
    SetInstalled(install, quilltest::TempRoot() + "/gone/Quillgrid", "1.0.0.0");

    EXPECT_EQ(install.GetInstallPath(), quilltest::TempRoot() + "/gone/Quillgrid");
    EXPECT_FALSE(install.IsInstalled());
    EXPECT_EQ(install.DefaultInstallType(), itInstall);
}

TEST(TCustomInstall, default_folder_follows_the_scope)
{
    qputenv("QUILL_PROGRAM_FILES", QFile::encodeName(quilltest::MakeTempDir("programs")));
    TPlannedInstall install;
    struct Case {
        TInstallScopeKind scope;
        QString expected;
    };
    // Only the system scope follows QUILL_PROGRAM_FILES; the user scope stays below the home
    // folder although the variable is set.
    const Case cases[] = {
        {TInstallScopeKind::User, QDir::homePath() + "/.local/opt/Orvisoft/Quillgrid"},
        {TInstallScopeKind::System, quilltest::TempRoot() + "/programs/Orvisoft/Quillgrid"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        TInstallScopeOverride scope(c.scope);

        EXPECT_EQ(install.DefaultInstallPath(), c.expected);
    }
    // 209715200 bytes divided by 1048576 are 200.
    EXPECT_EQ(install.NeedDiskSize(), "200M");
    // The environment belongs to the whole process, so the variable would otherwise reach later
    // tests.
    qunsetenv("QUILL_PROGRAM_FILES");
}

TEST(TCustomInstall, install_into_no_folder_takes_the_default)
{
    // Declared before the install, so it is destroyed after it and holds for the whole run.
    TInstallScopeOverride scope(TInstallScopeKind::User);
    TPlannedInstall install({{"A"}});

    install.Create(QString(), itInstall, 0);
    install.WaitFor();

    EXPECT_EQ(install.InstallPath(), QDir::homePath() + "/.local/opt/Orvisoft/Quillgrid");
}
