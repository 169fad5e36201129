#include "OrviPath.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <functional>

namespace {

void Touch(const QString &AFileName)
{
    QDir().mkpath(QFileInfo(AFileName).path());
    QFile(AFileName).open(QIODevice::WriteOnly);
}

struct TPathCase
{
    const char *Name;
    std::function<QString(const TOrviPath &)> Get;
    QString Expected; // below the root
};

// Every operation whose folder follows the platform data folder, with the
// folder written as %1.
const std::vector<TPathCase> &DataPathCases()
{
    static const std::vector<TPathCase> cases = {
        {"data folder", [](const TOrviPath &p) { return p.GetOrviBOSPath(); }, "%1"},
        {"service", [](const TOrviPath &p) { return p.GetServiceConf(); }, "%1Service.ini"},
        {"favorite", [](const TOrviPath &p) { return p.GetFavoriteConf(); }, "%1favorite.conf"},
        {"device", [](const TOrviPath &p) { return p.GetDeviceConf(); }, "%1Device.ini"},
        {"vip", [](const TOrviPath &p) { return p.GetVipLoginInfoConf(); }, "%1vipLoginInfo.conf"},
        {"login view", [](const TOrviPath &p) { return p.GetLoginViewConf(); }, "%1LoginView.conf"},
        {"unzip", [](const TOrviPath &p) { return p.GetUnzipPath(); }, "%1Unzip/"},
        {"biz", [](const TOrviPath &p) { return p.GetGlobalBizPath(); }, "%1biz/"},
        {"temporary", [](const TOrviPath &p) { return p.GetQuillgridTemporaryFilesPath(); }, "%1TemporaryFiles/"},
        {"temporary sub", [](const TOrviPath &p) { return p.GetQuillgridTemporaryFilesPath("a/b"); },
         "%1TemporaryFiles/a/b"},
        {"user", [](const TOrviPath &p) { return p.GetUserPath("http://H:8080/app/"); }, "%1H_app/Users/"},
        {"custom", [](const TOrviPath &p) { return p.GetCustomConf("http://h/"); }, "%1h/Users/Custom.ini"},
        {"temp", [](const TOrviPath &p) { return p.GetOrviBOSTempPath(); }, "Orvisoft/Quillgrid/Temp"},
    };
    return cases;
}

void ExpectPaths(const TOrviPath &APath, const QString &ARoot, const QString &ADataFolder)
{
    for (const TPathCase &c : DataPathCases()) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Get(APath), ARoot + QString(c.Expected).replace("%1", ADataFolder));
    }
}

} // namespace

TEST(TOrviPath, the_older_folder_alone_is_moved_to_the_current_name)
{
    const QString root = quilltest::MakeEmptyTempDir("older-only");
    Touch(root + "Orvisoft/OrviBOS/Service.ini");

    const TOrviPath path(root);

    EXPECT_FALSE(path.HasOrviBosDir());
    EXPECT_FALSE(QDir(root + "Orvisoft/OrviBOS").exists());
    EXPECT_TRUE(QFile::exists(root + "Orvisoft/Quillgrid/Service.ini"));
    ExpectPaths(path, root, "Orvisoft/Quillgrid/");
}

TEST(TOrviPath, with_both_folders_the_older_one_stays_in_use)
{
    const QString root = quilltest::MakeEmptyTempDir("both");
    QDir().mkpath(root + "Orvisoft/OrviBOS");
    QDir().mkpath(root + "Orvisoft/Quillgrid");

    const TOrviPath path(root);

    EXPECT_TRUE(path.HasOrviBosDir());
    ExpectPaths(path, root, "Orvisoft/OrviBOS/");
    EXPECT_EQ(path.GetAllUsersServiceConf(), qEnvironmentVariable("XDG_CONFIG_DIRS") + "/Orvisoft/Quillgrid/Service.ini");
}

TEST(TOrviPath, folders_are_created_by_the_operations_that_return_them)
{
    const TOrviPath path(quilltest::MakeEmptyTempDir("created"));

    for (const QString &folder : {path.GetUnzipPath(), path.GetUserPath("http://h/a/"), path.GetOrviBOSTempPath(),
                                  QFileInfo(path.GetAllUsersServiceConf()).path()}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_TRUE(QDir(folder).exists());
    }
}

TEST(TOrviPath, server_addresses_become_folder_names)
{
    const std::pair<QString, QString> cases[] = {
        {"http://H:8080/app/", "H_app"},
        {"http://H/", "H"},
        {"https://h/a/b.html?x=1", "h_a"},
        {"http://h:81/a|b", "h_a_b"},
        {"h\\\\x", "h_"},
        {"myhost", "myhost"},
        {"http://../", "__"},
        {"http://127.0.0.1:1@127.0.0.2:8080/app/", "127.0.0.2_app"},
    };
    for (const auto &[url, folder] : cases) {
        SCOPED_TRACE(url.toStdString());
        EXPECT_EQ(TOrviPath::ServiceUrlToFolderName(url), folder);
    }
}

TEST(TOrviPath, the_log_name_is_fixed_for_the_process)
{
    const QString first = TOrviPath::GetLog();

    EXPECT_EQ(TOrviPath::GetLog(), first);
    EXPECT_TRUE(first.startsWith(TOrviPath::GetPathObj().PlatformDataPath() + "Log/Lg"));
    EXPECT_TRUE(QRegularExpression("/Lg\\d{6}_\\d{6}\\.Log$").match(first).hasMatch());
    EXPECT_TRUE(QDir(QFileInfo(first).path()).exists());
}
