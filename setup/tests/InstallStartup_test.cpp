#include "InstallStartup.h"

#include "Folders.h"
#include "NamedEvent.h"
#include "NoticeRecorder.h"
#include "SetupFixture.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QThread>

#include <atomic>
#include <thread>

using setuptest::TNotice;
using setuptest::TNoticeRecorder;

namespace {


QString BuildVersion()
{
    return TInstallUtils::VersionToStr(TInstallUtils::GetFileVersion(QUILLGRIDSETUP_PROGRAM));
}

} // namespace

// The built installer with the 12-entry delivery, run in Chinese inside the
// test's folders as a user-scope installer, or by the super-user for the
// machine, whatever it is asked: the test sees the scope the installer has.
class TInstallStartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setuptest::ResetMachine();
        Root = quilltest::MakeTempDir(QString::number(++gRun) + "-startup");
        F = Root + "Orvisoft/Quillgrid";
        Installer = Root + "quillgridsetup";
        setuptest::MakeInstaller(Installer, setuptest::DeliveryEntries(),
                                 quilltest::ReadFileBytes(QUILLGRIDSETUP_PROGRAM));
    }

    // The exit code; AErrors gets what the program wrote to stderr.
    int RunSetup(const QString &AProgram, const QStringList &AArguments, QByteArray *AErrors = nullptr)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LANG", "zh_CN.UTF-8");
        environment.remove("LC_ALL");
        environment.remove("LC_MESSAGES");
        environment.insert("QUILL_INSTALL_SCOPE", "user");
        process.setProcessEnvironment(environment);
        process.start(AProgram, AArguments);
        EXPECT_TRUE(quilltest::WaitFor([&] { return process.state() == QProcess::NotRunning; }, std::chrono::seconds(60)));
        if (AErrors)
            *AErrors = process.readAllStandardError();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    bool IsInstalled() const
    {
        return TInstallUtils::RegGetValueAsStr(plat::HKEY_LOCAL_MACHINE, setuptest::UninstallKey(), "InstallLocation") == F;
    }

    QString DisplayVersion() const
    {
        return TInstallUtils::RegGetValueAsStr(plat::HKEY_LOCAL_MACHINE, setuptest::UninstallKey(), "DisplayVersion");
    }

    void SetDisplayVersion(const QString &AVersion)
    {
        TInstallUtils::RegValue(plat::HKEY_LOCAL_MACHINE, setuptest::UninstallKey(), "DisplayVersion", AVersion);
    }

    // The machine hive and the installation folder, to tell that nothing changed.
    QString Snapshot() const
    {
        const QMap<QString, QString> files = setuptest::FolderContents(F);
        const QString hive = plat::TRegistry::HiveFileName(plat::HKEY_LOCAL_MACHINE);
        QStringList lines{QString::fromUtf8(quilltest::ReadFileBytes(hive))};
        for (auto file = files.begin(); file != files.end(); ++file)
            lines.append(file.key() + '=' + file.value());
        return lines.join('\n');
    }

    QString Root, F, Installer;
    static inline int gRun = 0;
};

TEST(TInstallStartup, command_line_readers_skip_the_program_and_unquote)
{
    const QString line = '"' + plat::ProgramFileName() + "\" \"a b\" -InstallDir:\"/data/x y/\" /quiet";

    EXPECT_EQ(TspString::CmdParamCount(line), 1);
    EXPECT_EQ(TspString::CmdParam(line, 0), "a b");
    EXPECT_EQ(TspString::CmdParam(line, 1), "");
    EXPECT_EQ(TspString::CmdOption(line, "InstallDir"), "/data/x y/");
    EXPECT_EQ(TspString::CmdOption(line, "installdir"), "/data/x y/");
    EXPECT_TRUE(TspString::HasCmdSwitch(line, "quiet"));
    EXPECT_EQ(TspString::CmdOptionCount(line), 2);
    const QString modify = '"' + plat::ProgramFileName() + "\" -modify:v";
    EXPECT_FALSE(TspString::HasCmdSwitch(modify, "modify"));
    EXPECT_EQ(TspString::CmdOption(modify, "modify"), "v");
}

TEST(TInstallStartup, event_name_has_the_guid_bytes_in_memory_order)
{
    EXPECT_EQ(TInstallStartup::EventName(QUuid("{00112233-4455-6677-8899-AABBCCDDEEFF}")),
              "Global\\_33221100554477668899AABBCCDDEEFF_");
}

TEST_F(TInstallStartupTest, second_start_wakes_the_first_and_runs_nothing)
{
    plat::TNamedEvent event(TInstallStartup::EventName(TOrviInstallQuillgrid::ProductCLSID()));
    ASSERT_TRUE(event.IsHeld());
    std::atomic<int> wakes{0};
    std::atomic<bool> stop{false};
    std::thread watcher([&] {
        while (event.Wait() && !stop)
            ++wakes;
    });
    struct Case {
        const char *name;
        QStringList arguments;
        int exitCode;
    };
    const Case cases[] = {{"window", {"-InstallDir:" + F}, 0}, {"quiet", {"-quiet", "-InstallDir:" + F}, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = wakes;

        EXPECT_EQ(RunSetup(Installer, c.arguments), c.exitCode);

        EXPECT_TRUE(quilltest::WaitFor([&] { return wakes == before + 1; }));
        EXPECT_FALSE(QFile::exists(F));
    }
    stop = true;
    event.Signal();
    watcher.join();
    EXPECT_EQ(wakes.load(), 2);
}

TEST_F(TInstallStartupTest, quiet_runs_follow_the_switches_and_versions)
{
    EXPECT_EQ(RunSetup(Installer, {"-quiet", "-InstallDir:" + F}), 0);
    ASSERT_TRUE(IsInstalled());
    EXPECT_FALSE(QFile::exists(F + "/quillgrid.args"));
    const QString installed = Snapshot();

    EXPECT_EQ(RunSetup(Installer, {"-quiet", "-InstallDir:" + F}), 0);
    EXPECT_EQ(Snapshot(), installed);

    SetDisplayVersion("99.0.0.0");
    const QString newer = Snapshot();
    EXPECT_EQ(RunSetup(Installer, {"-quiet", "-m"}), 0);
    EXPECT_EQ(Snapshot(), newer);
    EXPECT_EQ(RunSetup(Installer, {"-quiet", "-m", "-IgnoreVersion"}), 0);
    EXPECT_EQ(DisplayVersion(), BuildVersion());

    SetDisplayVersion("0.0.0.1");
    EXPECT_EQ(RunSetup(Installer, {"-quiet", "-m", "-x"}), 0);
    EXPECT_EQ(DisplayVersion(), BuildVersion());
    EXPECT_TRUE(IsInstalled());

    EXPECT_EQ(RunSetup(Installer, {"-quiet", "-x"}), 0);
    EXPECT_FALSE(IsInstalled());
    EXPECT_FALSE(QFile::exists(F));

    EXPECT_EQ(RunSetup(Installer, {"-quiet", "-InstallDir:/proc/quillgrid-test/F"}), 1);
    EXPECT_FALSE(IsInstalled());
}

TEST_F(TInstallStartupTest, quiet_run_reports_to_a_window_that_answers_the_probe)
{
    TNoticeRecorder recorder([](const TNotice &n) { return n.Msg == WM_INSTALL_PROBE ? INSTALL_PROBE_ANSWER : 0; });

    EXPECT_EQ(RunSetup(Installer, {"-quiet", "-InstallDir:" + F, "-Notify:" + QString::number(recorder.Handle())}), 0);

    const std::vector<TNotice> notices = recorder.Notices();
    ASSERT_GE(notices.size(), 3u);
    EXPECT_EQ(notices.front().Msg, WM_INSTALL_PROBE);
    EXPECT_EQ(notices[1].Msg, WM_INSTALL_BEGIN);
    EXPECT_EQ(notices[1].WParam, 16u);
    EXPECT_EQ(notices[1].Text, F);
    EXPECT_EQ(recorder.Only(WM_INSTALL_STATUS).size() >= 12, true);
    EXPECT_EQ(recorder.Only(WM_INSTALL_STATUS).at(0).Text, "正在释放文件 " + F + "/data");
    EXPECT_FALSE(recorder.Only(WM_INSTALL_PROGRESS).empty());
    EXPECT_EQ(notices.back().Msg, WM_INSTALL_FINISHED);
    EXPECT_EQ(notices.back().WParam, 1u);
}

TEST_F(TInstallStartupTest, window_without_the_probe_answer_is_not_used)
{
    TNoticeRecorder recorder;
    const QStringList notifies{"-Notify:" + QString::number(recorder.Handle()), "-Notify:abc"};
    for (const QString &notify : notifies) {
        SCOPED_TRACE(notify.toStdString());
        setuptest::ResetMachine();

        EXPECT_EQ(RunSetup(Installer, {"-quiet", "-InstallDir:" + F, notify}), 0);

        EXPECT_TRUE(IsInstalled());
    }
    ASSERT_EQ(recorder.Notices().size(), 1u);
    EXPECT_EQ(recorder.Notices()[0].Msg, WM_INSTALL_PROBE);
}

TEST_F(TInstallStartupTest, stop_asked_by_the_notify_window_fails_the_quiet_run)
{
    int progress = 0;
    TNoticeRecorder recorder([&](const TNotice &n) -> plat::LRESULT {
        if (n.Msg == WM_INSTALL_PROBE)
            return INSTALL_PROBE_ANSWER;
        return n.Msg == WM_INSTALL_PROGRESS && ++progress == 3 ? 1 : 0;
    });

    EXPECT_EQ(RunSetup(Installer, {"-quiet", "-InstallDir:" + F, "-Notify:" + QString::number(recorder.Handle())}), 1);

    EXPECT_TRUE(recorder.Has(WM_INSTALL_ROLLBACK));
    EXPECT_EQ(recorder.Notices().back().Msg, WM_INSTALL_FINISHED);
    EXPECT_EQ(recorder.Notices().back().WParam, 0u);
    EXPECT_FALSE(IsInstalled());
}

TEST_F(TInstallStartupTest, client_name_hands_over_to_the_installed_copy)
{
    ASSERT_EQ(RunSetup(Installer, {"-quiet", "-InstallDir:" + F}), 0);
    QFile::remove(F + "/quillgrid");
    ASSERT_TRUE(QFile::copy(Installer, F + "/quillgrid"));
    const QString eventName = TInstallStartup::EventName(TOrviInstallQuillgrid::ProductCLSID());

    EXPECT_EQ(RunSetup(F + "/quillgrid",
                       {"quillgrid://home", "-DefaultURL:https://a", "-HomeURL:https://h"}),
              0);

    EXPECT_EQ(quilltest::ReadFileBytes(F + "/uninstall"), quilltest::ReadFileBytes(Installer));
    // The copy installs in its window and ends.
    const auto settings = [] { return quilltest::ReadFileBytes(TInstallScope::ServiceConf()); };
    EXPECT_TRUE(quilltest::WaitFor([&] { return settings().contains("HomeURL=https://h"); }, std::chrono::seconds(60)));
    EXPECT_TRUE(settings().contains("https://a="));
    EXPECT_TRUE(quilltest::WaitFor([&] { return !plat::TNamedEvent::Exists(eventName); }, std::chrono::seconds(30)));
    if (TInstallScope::IsSuperUser()) {
        // Asked for the user scope, the super-user's copy still installs for
        // the machine and starts no client.
        QThread::msleep(300);
        EXPECT_FALSE(QFile::exists(F + "/quillgrid.args"));
    } else {
        EXPECT_TRUE(quilltest::WaitFor([&] { return QFile::exists(F + "/quillgrid.args"); }, std::chrono::seconds(60)));
        EXPECT_EQ(quilltest::ReadFileBytes(F + "/quillgrid.args"), "quillgrid://home\n");
    }
}

TEST_F(TInstallStartupTest, uninstall_by_the_installed_copy_leaves_no_folder_behind)
{
    const QString desktop = QDir::homePath() + "/Desktop/";
    QDir().mkpath(desktop);
    ASSERT_EQ(RunSetup(Installer, {"-quiet", "-InstallDir:" + F}), 0);
    const QString menuEntry = TInstallScope::ApplicationsFolder() + "orvisoft-quillgrid.desktop";
    ASSERT_TRUE(QFile::exists(menuEntry));
    ASSERT_TRUE(QFile::exists(desktop + "栖格企业浏览器.desktop"));

    EXPECT_EQ(RunSetup(F + "/uninstall", {"-quiet", "-x"}), 0);

    EXPECT_FALSE(IsInstalled());
    EXPECT_EQ(TInstallUtils::RegGetValueAsStr(plat::HKEY_CLASSES_ROOT, "quillgrid", "URL Protocol"), "");
    EXPECT_FALSE(QFile::exists(menuEntry));
    EXPECT_FALSE(QFile::exists(desktop + "栖格企业浏览器.desktop"));
    EXPECT_FALSE(quilltest::ReadFileBytes(TInstallScope::MimeAppsList()).contains("x-scheme-handler/quillgrid"));
    EXPECT_FALSE(QFile::exists(F));
    EXPECT_FALSE(QFile::exists(Root + "Orvisoft"));
}

TEST_F(TInstallStartupTest, uninstall_by_the_installed_copy_keeps_the_user_s_files_in_the_folder)
{
    F = Root + "mine";
    QDir().mkpath(F + "/photos");
    for (const QString &name : {QString("thesis.odt"), QString("photos/a.jpg")}) {
        QFile file(F + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }
    ASSERT_EQ(RunSetup(Installer, {"-quiet", "-InstallDir:" + F}), 0);
    ASSERT_TRUE(QFile::exists(F + "/quillgrid"));

    EXPECT_EQ(RunSetup(F + "/uninstall", {"-quiet", "-x"}), 0);

    EXPECT_FALSE(IsInstalled());
    EXPECT_EQ(setuptest::FolderContents(F).keys(), QStringList({"photos/a.jpg", "thesis.odt"}));
    EXPECT_EQ(quilltest::ReadFileBytes(F + "/thesis.odt"), "thesis.odt");
}

TEST(TInstallStartup, text_event_wakes_instead_of_running_twice)
{
    const QString clsid = QStringLiteral("00112233445566778899AABBCCDDEEFF");
    ASSERT_FALSE(plat::TNamedEvent::Exists("Global\\_" + clsid));

    EXPECT_TRUE(TInstallStartup::IsUniqueApp(clsid));
    EXPECT_TRUE(plat::TNamedEvent::Exists("Global\\_" + clsid));
    int wakes = 0;
    TInstallStartup::SetOnWake([&wakes] { ++wakes; });
    EXPECT_FALSE(TInstallStartup::IsUniqueApp(clsid));
    EXPECT_TRUE(quilltest::WaitFor([&] { return wakes == 1; }));

    TInstallStartup::ExitApp();
    TInstallStartup::SetOnWake({});
    EXPECT_FALSE(plat::TNamedEvent::Exists("Global\\_" + clsid));
}

// The Linux forms of the switches work as the others; a switch the installer
// does not know, and an installer that the build made without its delivery,
// end it at once with one line saying why.
TEST_F(TInstallStartupTest, switches_take_every_form_and_a_wrong_start_says_why_in_one_line)
{
    for (const QStringList &arguments : {QStringList{"--quiet", "--InstallDir:" + F}, QStringList{"/quiet", "/InstallDir:" + F}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        setuptest::ResetMachine();

        EXPECT_EQ(RunSetup(Installer, arguments), 0);

        EXPECT_TRUE(IsInstalled());
    }

    QByteArray errors;
    EXPECT_EQ(RunSetup(Installer, {"--bogus", "-quiet"}, &errors), 2);
    EXPECT_TRUE(errors.startsWith("quillgridsetup: unknown argument \"--bogus\"; usage: quillgridsetup [address] [-quiet]"));
    EXPECT_EQ(errors.count('\n'), 1);
    EXPECT_EQ(RunSetup(QUILLGRIDSETUP_PROGRAM, {"-quiet"}, &errors), 1);
    EXPECT_TRUE(errors.contains("the delivery target")) << errors.toStdString();
    EXPECT_EQ(errors.count('\n'), 1);
}
