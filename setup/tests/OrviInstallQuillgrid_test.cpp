/*
 * Runs the product's installs and uninstalls to their end and checks what they leave behind:
 * files, registry values, launchers, settings and the notices sent on the way. SetUp() clears the
 * product's keys and settings and packs a fresh installer; a test then calls Run(), which carries
 * out one operation, sets Succeeded and returns the notices in order. F, Installer, StartsClient
 * and the scope are taken up at each Run(), so a test changes them before the call. The
 * TOrviBlockFiles tests use no fixture: they only ask which folders are protected and install
 * nothing.
 */
#include "OrviInstallQuillgrid.h"

#include "Folders.h"
#include "IniFile.h"
#include "InstallScope.h"
#include "NoticeRecorder.h"
#include "OrviBlockFiles.h"
#include "ProcessLog.h"
#include "Registry.h"
#include "SetupFixture.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QThread>

#include <optional>

#include <sys/stat.h>

using setuptest::TNotice;
using setuptest::TNoticeRecorder;

namespace {

// Spelled out here, while ResetMachine() builds its key from ProductCLSID(). Both must name the
// same key, or one test's uninstall entry would still be there in the next.
const QString kUninstallKey =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{6439233E-04DE-48A6-8013-78DD183DA733}");

// The tests take an empty result to mean that the value is absent.
QString Reg(plat::HKEY ARoot, const QString &AKey, const QString &AName)
{
    return TInstallUtils::RegGetValueAsStr(ARoot, AKey, AName);
}

// Writes ABytes to AFileName, with its folders, and when given sets its time.
void WriteFile(const QString &AFileName, const QByteArray &ABytes, qint64 AMTime = -1)
{
    QDir().mkpath(QFileInfo(AFileName).path());
    QFile file(AFileName);
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on with
    // the failure recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(ABytes);
    // The bytes must reach the file before its time is set: a buffered write at close would move
    // the modification time to now again.
    file.flush();
    // Only a negative time means "leave it alone"; 0 would be set as a real time.
    if (AMTime >= 0)
        file.setFileTime(QDateTime::fromSecsSinceEpoch(AMTime), QFileDevice::FileModificationTime);
}

quint32 ModeOf(const QString &AFileName)
{
    // lstat looks at a link itself, not at its target. The zeroed struct makes a missing file read
    // as mode 0, which matches none of the expected modes.
    struct stat st {};
    ::lstat(QFile::encodeName(AFileName).constData(), &st);
    // The mask keeps the set-user-ID, set-group-ID and sticky bits beside the permissions, so a
    // file left at 04755 does not pass for 0755.
    return st.st_mode & 07777;
}


} // namespace

// A user-scope machine in Chinese with no installation yet.
class TOrviInstallQuillgridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registry keys and settings files outlast a test, so those of an earlier one go before
        // anything is installed.
        setuptest::ResetMachine();
        Root = quilltest::MakeTempDir(QString::number(++gRun) + "-product");
        // Two levels below Root and not created here: the installer has to make both, and the
        // uninstall test checks that both go again.
        F = Root + "Orvisoft/Quillgrid";
        Installer = Root + "setup/quillgridsetup";
        setuptest::MakeInstaller(Installer, setuptest::DeliveryEntries());
    }

    // One run of the product to its end; the notices it sent.
    std::vector<TNotice> Run(TInstallType AType, const QString &AArguments = QString(),
                             TNoticeRecorder::THandler AHandler = {}, const QString &AInstaller = QString())
    {
        // Declared before the installation, so it is destroyed after it and its window is there
        // for as long as notices can come.
        TNoticeRecorder recorder(std::move(AHandler));
        TOrviInstallQuillgrid install;
        install.SetOwnFile(AInstaller.isEmpty() ? Installer : AInstaller);
        // The command line starts with the quoted program name, as a real one does, so the
        // arguments under test come second.
        install.SetCmdLine('"' + plat::ProgramFileName() + "\" " + AArguments);
        if (StartsClient)
            install.Create(F, AType, recorder.Handle());
        else
            install.CreateQuiet(F, recorder.Handle(), AType);
        // A run that never reports its end fails here instead of passing unnoticed. The result is
        // read only after WaitFor() below has returned.
        EXPECT_TRUE(quilltest::WaitFor([&] { return recorder.Has(WM_INSTALL_FINISHED); }));
        install.WaitFor();
        // Each run overwrites this, so a test with several runs must check it before starting the
        // next.
        Succeeded = install.IsSucceed();
        return recorder.Notices();
    }

    // Keeps the order of arrival, which lets a test ask for the first text of a kind.
    static QStringList Texts(const std::vector<TNotice> &ANotices, plat::UINT AMsg)
    {
        QStringList texts;
        for (const TNotice &n : ANotices)
            if (n.Msg == AMsg)
                texts.append(n.Text);
        return texts;
    }

    // In force from construction, so ResetMachine() in SetUp() already asks TInstallScope for its
    // paths under it. It is optional so that a test can drop it with reset() and let the effective
    // user or the environment decide.
    std::optional<TInstallScopeOverride> FScope{TInstallScopeKind::User};
    setuptest::TChineseTexts FTexts;
    QString Root, F, Installer;
    bool Succeeded = false;
    // Quiet runs start no client stub, which would write beside the files.
    bool StartsClient = false;
    // Shared by all tests of the process, so each SetUp() asks for a folder name of its own.
    static inline int gRun = 0;
};

TEST_F(TOrviInstallQuillgridTest, install_writes_the_delivery_with_safe_modes_and_times)
{
    StartsClient = true;
    const std::vector<TNotice> notices = Run(itInstall, "quillgrid://home");

    ASSERT_TRUE(Succeeded);
    for (const TPackEntry &entry : setuptest::DeliveryEntries()) {
        SCOPED_TRACE(entry.Name.toStdString());
        const QString target = F + '/' + entry.Name;
        // Two entries are packed with more rights than they may get: orvicenter with 04755 and
        // plugins/a/b.so with 0777. Both must arrive as 0755, without the set-user-ID bit and
        // without write access for group and others; the other entries keep their packed mode.
        const quint32 expectedMode = entry.Name.endsWith("b.so") || entry.Name == "orvicenter" ? 0755 : entry.Mode;

        EXPECT_EQ(ModeOf(target), expectedMode);
        // Folders are checked for their mode alone.
        if (entry.Kind == plat::TZipEntryKind::File) {
            EXPECT_EQ(quilltest::ReadFileBytes(target), entry.Data);
            EXPECT_EQ(QFileInfo(target).lastModified().toSecsSinceEpoch(), setuptest::kEntryTime);
        }
    }
    // The uninstaller is the installer itself, copied byte for byte, so it still carries the
    // delivery.
    EXPECT_EQ(quilltest::ReadFileBytes(F + "/uninstall"), quilltest::ReadFileBytes(Installer));
    EXPECT_EQ(ModeOf(F + "/uninstall"), 0755u);
    EXPECT_EQ(notices.at(0).Msg, WM_INSTALL_BEGIN);
    EXPECT_EQ(notices.at(0).WParam, 17u);
    const QStringList extracting = Texts(notices, WM_INSTALL_STATUS).filter("正在释放文件 ");
    // One text for each of the 12 delivery entries, folders included. The first entry is packed as
    // "data/" but is reported without its closing slash.
    ASSERT_EQ(extracting.size(), 12);
    EXPECT_EQ(extracting[0], "正在释放文件 " + F + "/data");
    // The client stub is a process of its own and may write after the run has ended. It renames a
    // finished temporary file into place, so once the file exists its content is whole.
    EXPECT_TRUE(quilltest::WaitFor([&] { return QFile::exists(F + "/quillgrid.args"); }));
    EXPECT_EQ(quilltest::ReadFileBytes(F + "/quillgrid.args"), "quillgrid://home\n");
}

TEST_F(TOrviInstallQuillgridTest, install_writes_the_uninstall_entry_vendor_key_and_scheme)
{
    Run(itInstall);

    ASSERT_TRUE(Succeeded);
    // Padded and sent through both conversions, so the registry is compared with the form
    // VersionToStr() gives and not with the spelling of QUILL_VERSION.
    const QString version = TInstallUtils::VersionToStr(TInstallUtils::StrToVersion(QUILL_VERSION ".0.0.0"));
    struct Case {
        const char *name;
        QString expected;
    };
    const QString f = F;
    const Case cases[] = {
        {"InstallLocation", f},
        {"DisplayName", "栖格企业浏览器"},
        {"DisplayIcon", "\"" + f + "/quillgrid\",0"},
        {"Publisher", "森禾软件"},
        {"URLInfoAbout", "https://www.orvisoft.example/"},
        {"UninstallString", "\"" + f + "/uninstall\" -Uninstall"},
        {"ModifyPath", "\"" + f + "/uninstall\" -Modify"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Reg(plat::HKEY_LOCAL_MACHINE, kUninstallKey, c.name), c.expected);
    }
    EXPECT_EQ(Reg(plat::HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayVersion"), version);
    EXPECT_EQ(Reg(plat::HKEY_LOCAL_MACHINE, kUninstallKey, "InstallDate"), QDate::currentDate().toString("yyyyMMdd"));
    EXPECT_EQ(Reg(plat::HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvisoft\\Quillgrid", "Version"), version);
    EXPECT_EQ(Reg(plat::HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvisoft\\Quillgrid", "InstallLocation"), F);
    EXPECT_EQ(Reg(plat::HKEY_CLASSES_ROOT, "quillgrid", ""), "quillgridProtocol");
    // This value holds the client's full path. GetInstallPath() can find the folder from it, as
    // the uninstall without a manifest shows.
    EXPECT_EQ(Reg(plat::HKEY_CLASSES_ROOT, "quillgrid", "URL Protocol"), F + "/quillgrid");
}

TEST_F(TOrviInstallQuillgridTest, launchers_and_scheme_default_go_to_the_scope)
{
    const QString desktop = QDir::homePath() + "/Desktop/";
    // The first run finds no desktop folder and must not create one; the second finds it and must
    // put a launcher there.
    QDir(desktop).removeRecursively();
    Run(itInstall);
    EXPECT_FALSE(QFile::exists(desktop));
    QDir().mkpath(desktop);

    Run(itInstall);

    const QString menu = TInstallScope::ApplicationsFolder();
    // The whole file is compared, so the order of the lines counts, and so do the quotes that keep
    // a path with spaces together in Exec.
    EXPECT_EQ(quilltest::ReadFileBytes(menu + "orvisoft-quillgrid.desktop"),
              "[Desktop Entry]\nType=Application\nName=栖格企业浏览器\nExec=\"" + F.toUtf8()
                  + "/quillgrid\" %u\nMimeType=x-scheme-handler/quillgrid;\n");
    EXPECT_EQ(quilltest::ReadFileBytes(menu + "orvisoft-quillgrid-uninstall.desktop"),
              "[Desktop Entry]\nType=Application\nName=卸载栖格企业浏览器\nExec=\"" + F.toUtf8() + "/uninstall\"\n");
    const QByteArray entry = quilltest::ReadFileBytes(desktop + "栖格企业浏览器.desktop");
    EXPECT_TRUE(entry.contains("Name=栖格企业浏览器"));
    // The scheme's default names the launcher by its file name, not by its path.
    EXPECT_EQ(plat::TIniFile(TInstallScope::MimeAppsList())
                  .ReadString("Default Applications", "x-scheme-handler/quillgrid", ""),
              "orvisoft-quillgrid.desktop");
}

TEST_F(TOrviInstallQuillgridTest, server_addresses_reach_the_settings_once)
{
    Run(itInstall, "-DefaultURL:\"https://a.example\" -HomeURL:\"https://h.example\"");
    const QString conf = TInstallScope::ServiceConf();
    const plat::TIniFile settings(conf);
    EXPECT_TRUE(settings.ValueExists("Server", "https://a.example"));
    // The address is stored as a key with an empty value. The fallback "x" tells that apart from a
    // missing key, which would return "x".
    EXPECT_EQ(settings.ReadString("Server", "https://a.example", "x"), "");
    EXPECT_EQ(settings.ReadString("Settings", "HomeURL", ""), "https://h.example");
    const QByteArray before = quilltest::ReadFileBytes(conf);
    const QDateTime written = QFileInfo(conf).lastModified();

    // The same address again, now without HomeURL: the file must keep its bytes, the earlier
    // HomeURL among them, and must not even be rewritten, which the unchanged time shows.
    Run(itInstall, "-DefaultURL:\"https://a.example\"");

    EXPECT_EQ(quilltest::ReadFileBytes(conf), before);
    EXPECT_EQ(QFileInfo(conf).lastModified(), written);
}

TEST_F(TOrviInstallQuillgridTest, unsafe_entries_fail_the_install_and_write_nothing_outside)
{
    using plat::TZipEntryKind;
    struct Case {
        const char *name;
        TPackEntry bad;
    };
    // Both parent cases aim at the same place: from F, "../evil" and "data/../../evil" each lead
    // to Root + "Orvisoft/evil", so one check below covers them. The second starts inside a
    // delivery folder, so looking at the start of the name is not enough to catch it.
    const Case cases[] = {
        {"parent", {"../evil", TZipEntryKind::File, {}, "evil", 0644, 0}},
        {"deep parent", {"data/../../evil", TZipEntryKind::File, {}, "evil", 0644, 0}},
        {"absolute", {"/tmp/qg-abs-evil", TZipEntryKind::File, {}, "evil", 0644, 0}},
        {"link", {"link", TZipEntryKind::SymbolicLink, {}, "/etc/passwd", 0777, 0}},
        {"device", {"dev", TZipEntryKind::Other, {}, "", 0644, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TPackEntry> entries = setuptest::DeliveryEntries();
        // Five good entries, "data/" to "icon.png", come before the bad one, so a failure here
        // must also leave none of their files behind.
        entries.insert(entries.begin() + 5, c.bad);
        const QString installer = Root + "unsafe/" + c.name;
        setuptest::MakeInstaller(installer, entries);

        const std::vector<TNotice> notices = Run(itInstall, QString(), {}, installer);

        EXPECT_FALSE(Succeeded);
        ASSERT_EQ(Texts(notices, WM_INSTALL_ERROR).size(), 1);
        EXPECT_TRUE(Texts(notices, WM_INSTALL_ERROR)[0].startsWith("解压文件失败！失败原因："));
        // Only files are listed, so this says nothing about empty folders. The cases share F, and
        // each must end with the uninstaller as its single file.
        EXPECT_EQ(setuptest::FolderContents(F).keys(), QStringList({"uninstall"}));
        EXPECT_FALSE(QFile::exists(Root + "Orvisoft/evil"));
        EXPECT_FALSE(QFile::exists("/tmp/qg-abs-evil"));
        EXPECT_EQ(Reg(plat::HKEY_LOCAL_MACHINE, kUninstallKey, "InstallLocation"), "");
    }
}

TEST_F(TOrviInstallQuillgridTest, wrong_digest_is_refused_before_the_run_begins)
{
    QByteArray bytes = quilltest::ReadFileBytes(Installer);
    // Flips one bit in the middle byte and keeps the length, so only a check of the content can
    // notice it.
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x20);
    QFile file(Installer);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    const std::vector<TNotice> notices = Run(itInstall);

    EXPECT_FALSE(Succeeded);
    // The error is the very first notice and no begin notice follows: the refusal comes before any
    // extraction.
    EXPECT_EQ(notices.front().Msg, WM_INSTALL_ERROR);
    EXPECT_TRUE(notices.front().Text.startsWith("解压文件失败！失败原因："));
    EXPECT_TRUE(Texts(notices, WM_INSTALL_BEGIN).isEmpty());
    EXPECT_FALSE(QFile::exists(F + "/quillgrid"));
}

TEST_F(TOrviInstallQuillgridTest, cancelled_upgrade_restores_the_older_installation)
{
    Run(itInstall);
    ASSERT_TRUE(Succeeded);
    const QMap<QString, QString> before = setuptest::FolderContents(F);
    const QString newer = Root + "newer/quillgridsetup";
    // The variant is part of every file's bytes, so a single file left over from the newer
    // delivery changes its SHA-1 in the comparison below.
    setuptest::MakeInstaller(newer, setuptest::DeliveryEntries("2"));

    // The answer 1 to the progress notice with value 11 cancels the run midway; every other notice
    // is answered with 0, which lets it go on.
    const std::vector<TNotice> notices = Run(itInstall, QString(), [](const TNotice &n) {
        return n.Msg == WM_INSTALL_PROGRESS && n.WParam == 11 ? 1 : 0;
    }, newer);

    EXPECT_FALSE(Succeeded);
    // The uninstaller is the newer installer now; the client stub started
    // by the first install records its arguments at its own pace.
    QMap<QString, QString> after = setuptest::FolderContents(F);
    QMap<QString, QString> expected = before;
    for (QMap<QString, QString> *files : {&after, &expected}) {
        files->remove("uninstall");
        files->removeIf([](const auto &file) { return file.key().startsWith("quillgrid.args"); });
    }
    // The names are compared first, so a lost or added file is reported as such; the loop then
    // compares the content file by file.
    EXPECT_EQ(after.keys(), expected.keys());
    for (auto file = expected.begin(); file != expected.end(); ++file) {
        SCOPED_TRACE(file.key().toStdString());
        EXPECT_EQ(after.value(file.key()), file.value());
    }
    const std::vector<TNotice> progress = [&] {
        std::vector<TNotice> found;
        for (const TNotice &n : notices)
            if (n.Msg == WM_INSTALL_PROGRESS)
                found.push_back(n);
        return found;
    }();
    // Progress must have run back to 0 by the end of the rollback.
    EXPECT_EQ(progress.back().WParam, 0u);
    EXPECT_EQ(Reg(plat::HKEY_LOCAL_MACHINE, kUninstallKey, "InstallLocation"), "");
}

TEST_F(TOrviInstallQuillgridTest, uninstall_removes_keys_launchers_and_the_folder)
{
    // Without a desktop folder the installation writes no launcher there, and the check for its
    // removal would pass without testing anything.
    QDir().mkpath(QDir::homePath() + "/Desktop");
    Run(itInstall);
    ASSERT_TRUE(Succeeded);

    Run(itUninstall);

    EXPECT_TRUE(Succeeded);
    EXPECT_EQ(Reg(plat::HKEY_LOCAL_MACHINE, kUninstallKey, "InstallLocation"), "");
    EXPECT_EQ(Reg(plat::HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvisoft\\Quillgrid", "Version"), "");
    EXPECT_EQ(Reg(plat::HKEY_CLASSES_ROOT, "quillgrid", "URL Protocol"), "");
    EXPECT_FALSE(QFile::exists(TInstallScope::ApplicationsFolder() + "orvisoft-quillgrid.desktop"));
    EXPECT_FALSE(QFile::exists(TInstallScope::ApplicationsFolder() + "orvisoft-quillgrid-uninstall.desktop"));
    EXPECT_FALSE(QFile::exists(QDir::homePath() + "/Desktop/栖格企业浏览器.desktop"));
    EXPECT_FALSE(plat::TIniFile(TInstallScope::MimeAppsList()).ValueExists("Default Applications",
                                                                           "x-scheme-handler/quillgrid"));
    EXPECT_FALSE(QFile::exists(F));
    // The folder above the installation goes too, since nothing else is in it.
    EXPECT_FALSE(QFile::exists(Root + "Orvisoft"));
}

// Without a manifest the delivery tells what was installed: only files as
// it holds them go.
TEST_F(TOrviInstallQuillgridTest, uninstall_without_manifest_keeps_other_files)
{
    const QString bin = QDir::homePath() + "/bin";
    QDir().mkpath(bin);
    for (const TPackEntry &entry : setuptest::DeliveryEntries()) {
        if (entry.Name == "quillgrid" || entry.Name == "readme.txt")
            WriteFile(bin + '/' + entry.Name, entry.Data, setuptest::kEntryTime);
    }
    WriteFile(bin + "/mine.sh", "#!/bin/sh\n", setuptest::kEntryTime);
    // Replaces the delivered readme just written but keeps the delivery's time, so only the
    // differing bytes can save it. The client keeps both bytes and time, and goes.
    WriteFile(bin + "/readme.txt", "the user's own readme", setuptest::kEntryTime);
    TInstallUtils::RegValue(plat::HKEY_CLASSES_ROOT, "quillgrid", "URL Protocol", bin + "/quillgrid");
    TOrviInstallQuillgrid install;
    install.SetOwnFile(Installer);
    // The uninstall below is given no folder and finds its own. This stops the test before
    // anything is deleted if that would be another one.
    ASSERT_EQ(install.GetInstallPath(), bin);

    // With no window handle the run sends its notices to nobody, so the test relies on WaitFor()
    // alone.
    install.Create(QString(), itUninstall, 0);
    install.WaitFor();

    EXPECT_FALSE(QFile::exists(bin + "/quillgrid"));
    EXPECT_TRUE(QFile::exists(bin + "/mine.sh"));
    EXPECT_EQ(quilltest::ReadFileBytes(bin + "/readme.txt"), "the user's own readme");
    EXPECT_TRUE(QFile::exists(QDir::homePath()));
}

TEST_F(TOrviInstallQuillgridTest, uninstall_takes_out_the_product_alone_and_keeps_what_the_user_changed)
{
    // Installs into a folder that already holds the user's files, one of them inside "data", which
    // the delivery uses as well.
    F = Root + "mine";
    WriteFile(F + "/thesis.odt", "thesis");
    WriteFile(F + "/photos/a.jpg", "photo");
    WriteFile(F + "/data/notes.txt", "notes");
    QDir().mkpath(F + "/empty");
    Run(itInstall);
    ASSERT_TRUE(Succeeded);
    // Other bytes and the current time: a plain edit by the user.
    WriteFile(F + "/readme.txt", "readme 1 with the user's lines");
    const QByteArray settings = quilltest::ReadFileBytes(F + "/settings.json");
    // The same bytes with a time 60 seconds later. The time alone has to count as a change, so
    // this file stays as well.
    WriteFile(F + "/settings.json", settings, setuptest::kEntryTime + 60);
    const quilltest::TProcessLog log(4);

    Run(itUninstall);

    EXPECT_TRUE(Succeeded);
    const QString logged = quilltest::TProcessLog::Text();
    EXPECT_TRUE(logged.contains("Uninstall keeps " + F + "/readme.txt: it changed after the install"));
    EXPECT_TRUE(logged.contains("Uninstall keeps " + F + "/settings.json: it changed after the install"));
    // QMap returns its keys sorted, so the expected names must be listed in that order. "data"
    // stays for the sake of notes.txt, while its delivered files are gone.
    EXPECT_EQ(setuptest::FolderContents(F).keys(),
              QStringList({"data/notes.txt", "photos/a.jpg", "readme.txt", "settings.json", "thesis.odt"}));
    EXPECT_EQ(quilltest::ReadFileBytes(F + "/thesis.odt"), "thesis");
    EXPECT_EQ(quilltest::ReadFileBytes(F + "/photos/a.jpg"), "photo");
    EXPECT_EQ(quilltest::ReadFileBytes(F + "/readme.txt"), "readme 1 with the user's lines");
    // FolderContents() lists no folders, so the user's empty one needs its own check. "plugins"
    // held only delivered files and must go.
    EXPECT_TRUE(QFileInfo(F + "/empty").isDir());
    EXPECT_FALSE(QFile::exists(F + "/plugins"));
    EXPECT_EQ(Reg(plat::HKEY_LOCAL_MACHINE, kUninstallKey, "InstallLocation"), "");
}

// A stand-in for "/" and its folders, uninstalled from by the super-user.
TEST_F(TOrviInstallQuillgridTest, the_super_user_s_uninstall_leaves_the_machine_s_folders)
{
    const QString machine = Root + "machine";
    const TSystemRootOverride root(machine);
    const TEffectiveUserOverride superUser(0);
    // Drops the fixture's user scope, which would otherwise still apply to the super-user set
    // above.
    FScope.reset();
    for (const char *folder : {"etc", "srv"}) {
        SCOPED_TRACE(folder);
        // The product goes straight into a folder of the machine and not into one of its own below
        // it.
        F = machine + '/' + folder;
        QDir().mkpath(F);
        if (F.endsWith("etc"))
            WriteFile(F + "/passwd", "root:x:0:0");
        Run(itInstall);
        ASSERT_TRUE(Succeeded);
        // Makes sure the product was really there, or the checks after the uninstall would prove
        // nothing.
        ASSERT_TRUE(QFile::exists(F + "/quillgrid"));

        Run(itUninstall);

        EXPECT_TRUE(Succeeded);
        // "srv" is empty after the uninstall and stays all the same, unlike an ordinary
        // installation folder, which is removed with its contents.
        EXPECT_TRUE(QFileInfo(F).isDir());
        EXPECT_EQ(setuptest::FolderContents(F).keys(),
                  F.endsWith("etc") ? QStringList({"passwd"}) : QStringList());
        EXPECT_TRUE(QFileInfo(machine).isDir());
    }
}

TEST_F(TOrviInstallQuillgridTest, install_path_needs_the_client_in_the_folder)
{
    const QString empty = quilltest::MakeTempDir("no-client");
    // The path names a client that does not exist. The folder from MakeTempDir() ends in a slash,
    // so none is added.
    TInstallUtils::RegValue(plat::HKEY_CLASSES_ROOT, "quillgrid", "URL Protocol", empty + "quillgrid");
    TOrviInstallQuillgrid install;

    EXPECT_EQ(install.GetInstallPath(), "");
    EXPECT_FALSE(install.IsInstalled());

    // The second source, the uninstall entry, is no better: without the client in the folder it
    // gives no path either.
    TInstallUtils::RegValue(plat::HKEY_LOCAL_MACHINE, kUninstallKey, "InstallLocation", empty);
    EXPECT_EQ(install.GetInstallPath(), "");
}

TEST(TOrviBlockFiles, home_system_and_xdg_folders_are_protected)
{
    const TEffectiveUserOverride user(1000);
    // "/usr/" stands for names with a closing slash, which must be recognised like those without.
    for (const QString &folder : {QString("/"), QString("/usr/"), QString("/usr/local"), QString("/opt"), QDir::homePath(),
                                  qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath() + "/.config"}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_TRUE(TOrviBlockFiles::IsProtectedFolder(folder));
    }
    // Protection covers the named folder, not what lies below it: home is protected, a product
    // folder deep inside it is not. "/srv" is free for user 1000 but protected for the super-user
    // in the next test.
    EXPECT_FALSE(TOrviBlockFiles::IsProtectedFolder(QDir::homePath() + "/.local/opt/Orvisoft"));
    EXPECT_FALSE(TOrviBlockFiles::IsProtectedFolder("/srv"));
}

TEST(TOrviBlockFiles, the_super_user_s_machine_folders_are_protected_too)
{
    const TEffectiveUserOverride superUser(0);
    for (const char *folder : {"/etc", "/var/", "/home", "/usr/share", "/srv", "/boot", "/root", "/mnt", "/data"}) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(TOrviBlockFiles::IsProtectedFolder(folder));
    }
    // Folders just below protected ones stay usable: "/etc" is refused, "/etc/orvisoft" is not.
    for (const char *folder : {"/etc/orvisoft", "/opt/Orvisoft", "/srv/quillgrid", "/usr/share/quillgrid"}) {
        SCOPED_TRACE(folder);
        EXPECT_FALSE(TOrviBlockFiles::IsProtectedFolder(folder));
    }
}

TEST_F(TOrviInstallQuillgridTest, the_super_user_never_starts_the_client_even_asked_for_the_user_scope)
{
    // The fixture's override has to go, so that the scope is asked for through the environment
    // variable set below.
    FScope.reset();
    const TEffectiveUserOverride root(0);
    const setuptest::TScopeVariable chosen("user");
    // Without this Run() would take the quiet path, which starts no client anyway, and the last
    // check would pass for the wrong reason.
    StartsClient = true;

    Run(itInstall, "quillgrid://home");

    EXPECT_TRUE(Succeeded);
    EXPECT_EQ(Reg(plat::HKEY_CLASSES_ROOT, "quillgrid", "URL Protocol"), F + "/quillgrid");
    // There is no event to wait for when nothing should happen, so a client started by mistake
    // gets a moment to write its file.
    QThread::msleep(300);
    EXPECT_FALSE(QFile::exists(F + "/quillgrid.args"));
}

TEST_F(TOrviInstallQuillgridTest, machine_wide_install_never_starts_the_client)
{
    // Laid over the fixture's user scope, which is still alive, and gone at the end of the test
    // before that one is.
    TInstallScopeOverride machine(TInstallScopeKind::System);
    StartsClient = true;

    const std::vector<TNotice> notices = Run(itInstall, "quillgrid://home");

    EXPECT_TRUE(Succeeded);
    // The begin notice carries the same value as in the user-scope installation above.
    EXPECT_EQ(notices.at(0).WParam, 17u);
    EXPECT_EQ(Reg(plat::HKEY_LOCAL_MACHINE, kUninstallKey, "InstallLocation"), F);
    // The client would have recorded its argument by the time the run ended
    // plus a moment; the super-user's web engine refuses to run.
    QThread::msleep(300);
    EXPECT_FALSE(QFile::exists(F + "/quillgrid.args"));
}
