#include "InstallUtils.h"

#include "Folders.h"
#include "InstallScope.h"
#include "QuillTest.h"
#include "SetupFixture.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QtEndian>

#include <unistd.h>

namespace {

void WriteUtilsFile(const QString &AFileName, const QByteArray &ABytes)
{
    QDir().mkpath(QFileInfo(AFileName).path());
    QFile file(AFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ABytes);
}

// A PE program file's first bytes with the given machine field.
QByteArray PeHeader(quint16 AMachine)
{
    QByteArray bytes(0x80 + 6, '\0');
    bytes.replace(0, 2, "MZ");
    qToLittleEndian<quint32>(0x80, bytes.data() + 60);
    bytes.replace(0x80, 4, QByteArray("PE\0\0", 4));
    qToLittleEndian<quint16>(AMachine, bytes.data() + 0x84);
    return bytes;
}

} // namespace

TEST(TInstallUtils, version_texts_need_four_numbers_within_range)
{
    struct Case {
        const char *text, *expected;
    };
    const Case cases[] = {
        {"1.2.3", "Invalid Version"},       {"1.2.3.4.5", "1.2.3.4"},        {"1.2.3.65536", "Invalid Version"},
        {"0.1.0.0", "0.1.0.0"},             {"1.2.x.4", "Invalid Version"},  {"1..3.4", "Invalid Version"},
        {"65535.0.0.0", "Invalid Version"}, {"1.2.3.4.junk", "1.2.3.4"},     {"", "Invalid Version"},
        {"-1.2.3.4", "Invalid Version"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);

        EXPECT_EQ(TInstallUtils::VersionToStr(TInstallUtils::StrToVersion(c.text)), QString(c.expected));
    }
}

TEST(TInstallUtils, versions_compare_field_by_field_as_numbers)
{
    const auto v = [](const char *text) { return TInstallUtils::StrToVersion(text); };

    EXPECT_EQ(TInstallUtils::CompareVer(v("1.2.3.4"), v("1.2.3.10")), -1);
    EXPECT_EQ(TInstallUtils::CompareVer(v("2.0.0.0"), v("1.9.9.9")), 1);
    EXPECT_EQ(TInstallUtils::CompareVer(v("1.2.3.4"), v("1.2.3.4")), 0);
    EXPECT_EQ(TInstallUtils::CompareVer(v("1.2.3.4"), v("bad")), -1);
}

TEST(TInstallUtils, version_resource_texts_come_from_our_programs)
{
    const QString dir = quilltest::MakeTempDir("versioninfo");
    WriteUtilsFile(dir + "plain.bin", QByteArray(4096, 'x'));

    EXPECT_EQ(TInstallUtils::GetFileVersionInfo(plat::ProgramFileName(), "ProductName"), "栖格企业浏览器");
    EXPECT_EQ(TInstallUtils::GetFileVersionInfo(plat::ProgramFileName(), "CompanyName"), "森禾软件");
    EXPECT_EQ(TInstallUtils::GetFileVersionInfo(plat::ProgramFileName(), "LegalCopyright"), "");
    EXPECT_EQ(TInstallUtils::GetFileVersionInfo(dir + "plain.bin", "ProductName"), "");
    EXPECT_EQ(TInstallUtils::GetFileVersionInfo(dir + "missing.bin", "ProductName"), "");
}

TEST(TInstallUtils, pe_machine_field_tells_64_bit_programs)
{
    const QString dir = quilltest::MakeTempDir("pe");
    struct Case {
        const char *name;
        QByteArray bytes;
        bool expected;
    };
    const Case cases[] = {
        {"x64", PeHeader(0x8664), true},
        {"ia64", PeHeader(0x0200), true},
        {"x86", PeHeader(0x014C), false},
        {"no-mz", QByteArray(PeHeader(0x8664)).replace(0, 2, "ZM"), false},
        {"short", QByteArray("MZ"), false},
        {"pe-beyond-end", PeHeader(0x8664).left(0x82), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteUtilsFile(dir + c.name, c.bytes);

        EXPECT_EQ(TInstallUtils::Is64BitPEFile(dir + c.name), c.expected);
    }
    EXPECT_FALSE(TInstallUtils::Is64BitPEFile(dir + "missing"));
}

TEST(TInstallUtils, administrator_means_the_system_scope)
{
    {
        TInstallScopeOverride scope(TInstallScopeKind::User);
        EXPECT_FALSE(TInstallUtils::IsAdministrators());
    }
    TInstallScopeOverride scope(TInstallScopeKind::System);
    EXPECT_TRUE(TInstallUtils::IsAdministrators());
}

TEST(TInstallScope, the_super_user_installs_for_the_machine_whatever_the_environment_says)
{
    const struct
    {
        uid_t User;
        const char *Chosen;
        TInstallScopeKind Expected;
    } cases[] = {
        {0, nullptr, TInstallScopeKind::System},     {0, "user", TInstallScopeKind::System},
        {0, "system", TInstallScopeKind::System},    {1000, nullptr, TInstallScopeKind::User},
        {1000, "user", TInstallScopeKind::User},     {1000, "system", TInstallScopeKind::System},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.User) + " " + (c.Chosen ? c.Chosen : "-"));
        const TEffectiveUserOverride user(c.User);
        const setuptest::TScopeVariable chosen(c.Chosen);

        EXPECT_EQ(TInstallScope::Current(), c.Expected);
    }
}

TEST(TInstallUtils, missing_folder_is_judged_by_its_nearest_ancestor)
{
    EXPECT_FALSE(TInstallUtils::IsReadOnly(QDir::homePath() + "/.local/opt/x/y"));
    EXPECT_TRUE(TInstallUtils::IsReadOnly("relative/x"));
    if (::geteuid() == 0)
        GTEST_SKIP() << "the super-user writes into read-only folders";
    const QString locked = quilltest::MakeTempDir("locked");
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::ExeOther);

    EXPECT_TRUE(TInstallUtils::IsReadOnly(locked + "x/y"));

    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(TInstallUtils, scope_gives_the_shell_folders)
{
    TInstallScopeOverride scope(TInstallScopeKind::User);
    const QString desktop = QDir::homePath() + "/Desktop/";
    QDir(desktop).removeRecursively();

    EXPECT_EQ(TInstallUtils::GetSysDir(CSIDL_DESKTOPDIRECTORY), "");
    QDir().mkpath(desktop);
    EXPECT_EQ(TInstallUtils::GetSysDir(CSIDL_DESKTOPDIRECTORY), desktop);
    EXPECT_EQ(TInstallUtils::GetSysDir(plat::CSIDL_PROGRAM_FILES), QDir::homePath() + "/.local/opt/");
    EXPECT_EQ(TInstallUtils::GetSysPath("a.desktop", CSIDL_COMMON_PROGRAMS),
              qEnvironmentVariable("XDG_DATA_HOME") + "/applications/a.desktop");
    EXPECT_EQ(TInstallUtils::GetSysDir(12345), "");
    EXPECT_EQ(TInstallUtils::GetSysPath("x", 12345), "");
}

TEST(TInstallUtils, command_items_split_at_one_character)
{
    struct Case {
        int index;
        const char *expected;
    };
    const Case cases[] = {{0, "a"}, {2, "c"}, {3, ""}, {-1, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);

        EXPECT_EQ(TInstallUtils::GetCmdItem(u',', "a,b,c", c.index), QString(c.expected));
    }
    EXPECT_EQ(TInstallUtils::GetCmdItem(u',', "a,b,", 2), "");
}

TEST(TInstallUtils, resources_come_out_as_files_and_text)
{
    const QString dir = quilltest::MakeTempDir("resources");

    EXPECT_EQ(TInstallUtils::GetResAsStr(7), "栖格 resource\n");
    EXPECT_TRUE(TInstallUtils::GetResAsFile(7, dir + "seven.txt"));
    EXPECT_FALSE(TInstallUtils::GetResAsFile(7, dir + "missing-folder/seven.txt"));

    QFile file(dir + "seven.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "栖格 resource\n");
}

TEST(TInstallUtils, stream_is_saved_whole)
{
    const QString dir = quilltest::MakeTempDir("stream");
    WriteUtilsFile(dir + "in", QByteArray(3 << 20, 'q'));
    QFile input(dir + "in");
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));

    EXPECT_TRUE(TInstallUtils::SaveStreamToFile(input, dir + "out"));
    EXPECT_FALSE(TInstallUtils::GetResAsFile(404, dir + "res"));
    EXPECT_EQ(TInstallUtils::GetResAsStr(404), "");

    EXPECT_EQ(QFileInfo(dir + "out").size(), 3 << 20);
    EXPECT_FALSE(QFile::exists(dir + "res"));
}

// Runs as a copy of this test program inside the folder it removes.
TEST(TInstallUtils, DeleteAppChild)
{
    if (qEnvironmentVariable("QUILL_TEST_DELETE_APP") != "1")
        GTEST_SKIP() << "runs only as the child of delete_app_removes_program_and_empty_folders";
    TInstallUtils::DeleteApp(true);
}

TEST(TInstallUtils, delete_app_removes_program_and_empty_folders)
{
    const QString parent = quilltest::MakeTempDir("deleteapp/parent");
    const QString program = parent + "F/uninstall";
    QDir().mkpath(parent + "F");
    ASSERT_TRUE(QFile::copy(plat::ProgramFileName(), program));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUILL_TEST_DELETE_APP", "1");
    child.setProcessEnvironment(environment);

    child.start(program, {"--gtest_filter=TInstallUtils.DeleteAppChild"});
    ASSERT_TRUE(child.waitForFinished(60000));

    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(program));
    EXPECT_FALSE(QFile::exists(parent + "F"));
    EXPECT_FALSE(QFile::exists(parent));
    EXPECT_TRUE(QFile::exists(quilltest::TempRoot() + "/deleteapp"));
}
