#include "OrviPaths.h"

#include "Folders.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

QString AppData()
{
    return plat::SpecialFolderPath(plat::CSIDL_APPDATA);
}

} // namespace

TEST(TOrviPaths, system_folder_is_not_created_but_its_sub_folders_are)
{
    const QString sys = AppData() + "Orvisoft/";

    EXPECT_EQ(TOrviPaths::GetOrviSysPath(), sys);
    EXPECT_EQ(TOrviPaths::CreateOrviSysPath("Cache\\Pages"), sys + "Cache/Pages/");
    EXPECT_TRUE(QFileInfo(sys + "Cache/Pages").isDir());
    EXPECT_EQ(TOrviPaths::GetOrviUserPath("alice", "demo.example.com"), sys + "demo.example.com/Users/alice/");
    EXPECT_TRUE(QFileInfo(sys + "demo.example.com/Users/alice").isDir());
}

TEST(TOrviPaths, names_that_climb_out_of_the_data_folder_are_refused)
{
    const struct {
        const char *user, *server;
    } cases[] = {{"..", "srv"}, {"a", "../../etc"}, {"../x", "srv"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.user) + " @ " + c.server);

        EXPECT_EQ(TOrviPaths::GetOrviUserPath(c.user, c.server), QString());
    }
    EXPECT_EQ(TOrviPaths::CreateOrviSysPath("a/../../b"), QString());
}

TEST(TOrviPaths, browser_folder_keeps_the_older_name_while_it_exists)
{
    const QString sys = AppData() + "Orvisoft/";
    EXPECT_EQ(TOrviPaths::GetOrviBrowserPath(), sys + "Quillgrid/");

    QDir().mkpath(sys + "OrviBOS");
    EXPECT_EQ(TOrviPaths::GetOrviBrowserPath(), sys + "OrviBOS/");

    QDir(sys + "OrviBOS").removeRecursively();
    EXPECT_EQ(TOrviPaths::GetOrviBrowserPath(), sys + "Quillgrid/");
}

TEST(TOrviPaths, file_names_are_given_only_for_existing_files)
{
    const QString folder = AppData() + "Orvisoft/Quillgrid/";
    QDir().mkpath(folder);
    QFile file(folder + "endpoint.json");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_EQ(TOrviPaths::GetOrviBrowserFileName("endpoint.json"), folder + "endpoint.json");
    EXPECT_EQ(TOrviPaths::GetOrviBrowserFileName("other.json"), QString());
    EXPECT_EQ(TOrviPaths::GetOrviSysFileName("Quillgrid/endpoint.json"), folder + "endpoint.json");
}

TEST(TOrviPaths, global_folders_are_created_under_the_all_users_folder)
{
    const QString common = plat::SpecialFolderPath(plat::CSIDL_COMMON_APPDATA);

    EXPECT_EQ(TOrviPaths::GetOrviGlobalPath(), common + "Orvisoft/");
    EXPECT_EQ(TOrviPaths::GetOrviGlobalBrowserPath(), common + "Orvisoft/Quillgrid/");
    EXPECT_TRUE(QFileInfo(common + "Orvisoft/Quillgrid").isDir());
}
