#include "spFiles.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>

// The tests run with a runtime folder of their own, so no user service
// manager can be reached: every operation must report failure and leave
// nothing behind.
TEST(TspFilesService, without_a_service_manager_every_operation_fails)
{
    const QString program = quilltest::MakeTempDir("service") + "daemon";
    QFile::copy("/bin/sleep", program);

    EXPECT_FALSE(TspFiles::InstallService(program, "quilltest-daemon", "Daemon", "A daemon", QString(), QString()));
    EXPECT_FALSE(TspFiles::ServiceExists("quilltest-daemon"));
    EXPECT_EQ(TspFiles::ServiceFile("quilltest-daemon"), QString());
    EXPECT_FALSE(TspFiles::ServiceStart("quilltest-daemon", 300));
    EXPECT_FALSE(TspFiles::ServiceStop("quilltest-daemon", 300));
    EXPECT_FALSE(TspFiles::UninstallService("quilltest-daemon"));

    const QString units = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/systemd/user";
    EXPECT_TRUE(QDir(units).isEmpty());
}

TEST(TspFilesService, names_that_are_no_unit_names_are_refused)
{
    const QString program = quilltest::MakeTempDir("service-names") + "daemon";
    QFile::copy("/bin/sleep", program);
    for (const char *name : {"", "../escape", "a b", "-option", "x/y", ".hidden"}) {
        SCOPED_TRACE(name);

        EXPECT_FALSE(TspFiles::InstallService(program, name, "D", "", "", ""));
        EXPECT_FALSE(TspFiles::ServiceExists(name));
        EXPECT_FALSE(TspFiles::ServiceStart(name, 100));
    }
    EXPECT_FALSE(TspFiles::InstallService(program + ".missing", "quilltest-missing", "D", "", "", ""));
}
