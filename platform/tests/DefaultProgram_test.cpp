/*
 * Checks which arguments reach xdg-open by putting a recording script in its place on PATH, then
 * opening one existing and one missing file.
 */
#include "DefaultProgram.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

// A recording xdg-open first on PATH: each call appends its arguments,
// one a line, to a log beside it.
TEST(OpenWithDefaultProgram, hands_the_absolute_path_to_xdg_open_as_one_argument)
{
    const QString folder = quilltest::MakeEmptyTempDir("xdg-open-bin");
    QFile script(folder + "xdg-open");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$(dirname \"$0\")/log\"; done\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(folder) + ':' + path);
    // A shell would split this name at the space and the semicolon and expand the $(id), so an
    // unchanged line in the log shows that none took part.
    const QString file = quilltest::MakeTempDir("xdg-open-files") + "a b;$(id).txt";
    QFile(file).open(QIODevice::WriteOnly);

    const bool started = plat::OpenWithDefaultProgram(file);
    const bool missing = plat::OpenWithDefaultProgram(file + ".missing");

    // PATH is put back before the checks, since a failed assertion leaves the test at once.
    qputenv("PATH", path);
    EXPECT_TRUE(started);
    EXPECT_FALSE(missing);
    QFile log(folder + "log");
    // The script runs in its own process and may write after the call has returned.
    ASSERT_TRUE(quilltest::WaitFor([&] { return log.exists() && log.size() > 0; }));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()), file + "\n");
}
