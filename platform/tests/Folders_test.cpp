/*
 * Checks how folder kinds, CSIDL numbers and path texts turn into Linux paths that end in a slash.
 * FolderPath follows environment variables, so the tests either rely on the folders set up for the
 * test run or override one variable at a time through a scoped helper. That helper restores the
 * old value, because the environment is shared by the whole process.
 */
#include "Folders.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <optional>

namespace {

// Sets an environment variable for one test and puts the old value back.
class TScopedEnv
{
public:
    // The old value is read in the initializer list, before the body overwrites it. An unset
    // variable is kept apart from an empty one, so that restoring does not turn the first into the
    // second.
    TScopedEnv(const char *AName, std::optional<QByteArray> AValue)
        : FName(AName), FOld(qEnvironmentVariableIsSet(AName) ? std::optional(qgetenv(AName)) : std::nullopt)
    {
        Set(AValue);
    }
    ~TScopedEnv() { Set(FOld); }

private:
    void Set(const std::optional<QByteArray> &AValue)
    {
        if (AValue)
            qputenv(FName, *AValue);
        else
            qunsetenv(FName);
    }

    // Only the pointer is kept, so the name must live as long as this object; string literals do.
    const char *FName;
    std::optional<QByteArray> FOld;
};

} // namespace

TEST(Folders, data_folders_resolve_inside_the_xdg_folders_of_the_test)
{
    // cleanPath drops a trailing slash, so exactly one is added back and "data/" can be appended
    // directly.
    const QString root = QDir::cleanPath(quilltest::TempRoot()) + "/";
    // The two program folders are left out because they need not lie under the test's root: one
    // defaults to /opt/ and the other is where the executable stands.
    const plat::TFolder folders[] = {plat::TFolder::RoamingAppData, plat::TFolder::CommonAppData, plat::TFolder::Temp,
                                     plat::TFolder::Runtime, plat::TFolder::Home};
    for (const plat::TFolder folder : folders) {
        SCOPED_TRACE(static_cast<int>(folder));

        const QString path = plat::FolderPath(folder);

        EXPECT_TRUE(path.startsWith(root)) << path.toStdString();
        EXPECT_TRUE(path.endsWith(u'/')) << path.toStdString();
    }
    EXPECT_EQ(plat::FolderPath(plat::TFolder::RoamingAppData), root + "data/");
    EXPECT_EQ(plat::FolderPath(plat::TFolder::CommonAppData), root + "etc-xdg/");
}

TEST(Folders, csidl_numbers_name_the_xdg_folders)
{
    EXPECT_EQ(plat::SpecialFolderPath(plat::CSIDL_APPDATA), plat::FolderPath(plat::TFolder::RoamingAppData));
    EXPECT_EQ(plat::SpecialFolderPath(plat::CSIDL_COMMON_APPDATA), plat::FolderPath(plat::TFolder::CommonAppData));
    EXPECT_EQ(plat::SpecialFolderPath(plat::CSIDL_PROGRAM_FILES), plat::FolderPath(plat::TFolder::ProgramFiles));
    // A number without a folder gives an empty string, not an error.
    EXPECT_EQ(plat::SpecialFolderPath(5), QString());
}

TEST(Folders, unset_or_relative_xdg_variables_fall_back_to_the_defaults)
{
    // The expected defaults are built on the home folder, which none of the variables below
    // changes.
    const QString home = plat::FolderPath(plat::TFolder::Home);
    struct TCase
    {
        const char *Variable;
        // No value means the variable is unset. Unset, empty and relative values all lead to the
        // default. Absolute ones are tidied, so /srv/data//x/ becomes /srv/data/x/. From a list
        // the first absolute entry counts: rel:/srv/one:/srv/two skips rel and gives /srv/one/.
        std::optional<QByteArray> Value;
        plat::TFolder Folder;
        QString Expected;
    } const cases[] = {
        {"XDG_DATA_HOME", std::nullopt, plat::TFolder::RoamingAppData, home + ".local/share/"},
        {"XDG_DATA_HOME", QByteArray(), plat::TFolder::RoamingAppData, home + ".local/share/"},
        {"XDG_DATA_HOME", QByteArray("relative/data"), plat::TFolder::RoamingAppData, home + ".local/share/"},
        {"XDG_DATA_HOME", QByteArray("/srv/data//x/"), plat::TFolder::RoamingAppData, "/srv/data/x/"},
        {"XDG_CONFIG_DIRS", std::nullopt, plat::TFolder::CommonAppData, "/etc/xdg/"},
        {"XDG_CONFIG_DIRS", QByteArray("rel:/srv/one:/srv/two"), plat::TFolder::CommonAppData, "/srv/one/"},
        {"QUILL_PROGRAM_FILES", std::nullopt, plat::TFolder::ProgramFiles, "/opt/"},
        {"QUILL_PROGRAM_FILES", QByteArray("/srv/programs"), plat::TFolder::ProgramFiles, "/srv/programs/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Variable) + "=" + c.Value.value_or("(unset)").toStdString());
        // Lives until the end of this round, so each case starts from the original environment.
        const TScopedEnv env(c.Variable, c.Value);

        EXPECT_EQ(plat::FolderPath(c.Folder), c.Expected);
    }
}

TEST(Folders, program_folder_is_the_running_programs_folder_unless_moved)
{
    const QString program = plat::ProgramFileName();

    EXPECT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    // Checked before the override below, which then takes precedence for the rest of the test.
    EXPECT_EQ(plat::FolderPath(plat::TFolder::ProgramDir), QFileInfo(program).path() + "/");
    const TScopedEnv env("QUILL_PROGRAM_DIR", QByteArray("/srv/quill"));
    EXPECT_EQ(plat::FolderPath(plat::TFolder::ProgramDir), "/srv/quill/");
}

TEST(Folders, backslashes_in_input_are_separators)
{
    const struct
    {
        QString Input;
        QString File;
        QString Folder;
    } cases[] = {
        {"Orvisoft\\Quillgrid\\Dev.ini", "Orvisoft/Quillgrid/Dev.ini", "Orvisoft/Quillgrid/Dev.ini/"},
        {"/a/b\\", "/a/b/", "/a/b/"},
        {"/a/b", "/a/b", "/a/b/"},
        {"", "", "/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Input.toStdString());

        EXPECT_EQ(plat::ToFilePath(c.Input), c.File);
        EXPECT_EQ(plat::IncludeTrailingPathDelimiter(c.Input), c.Folder);
    }
}
