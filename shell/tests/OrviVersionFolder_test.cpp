#include "OrviVersionFolder.h"

#include "QuillTest.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace {

// A file that reports AVersion, as our programs do.
void WriteProgram(const QString &AFileName, const QString &AVersion)
{
    QDir().mkpath(QFileInfo(AFileName).path());
    quilltest::WriteFileBytes(AFileName, "#!/bin/sh\n# \x01QuillFileVersion:" + AVersion.toLatin1() + "\n");
}

} // namespace

TEST(OrviVersionFolder, a_version_folder_sits_beside_the_program_or_beside_the_version_folder_it_runs_from)
{
    const QString base = quilltest::MakeTempDir("versions");

    EXPECT_EQ(GetVersionFolder("2.1.0.9", base + "quillgrid"), base + "2.1.0.9/");
    EXPECT_TRUE(QFileInfo(base + "2.1.0.9").isDir());
    EXPECT_EQ(GetVersionFolder("2.1.0.9", base + "2.1.0.1/quillgrid"), base + "2.1.0.9/");
    EXPECT_EQ(VersionBaseFolder(base + "2.1.0.1/quillgrid"), base);
    EXPECT_EQ(VersionBaseFolder(base + "bin/quillgrid"), base + "bin/");
}

TEST(OrviVersionFolder, only_dotted_numbers_name_a_folder)
{
    const QString base = quilltest::MakeTempDir("version-texts");
    for (const char *text : {"", "..", "1..2", "1.2/../../x", "1.x", "/1", "1.2 ", "1234567890"}) {
        SCOPED_TRACE(text);

        EXPECT_FALSE(IsVersionText(text));
        EXPECT_EQ(GetVersionFolder(text, base + "quillgrid"), QString());
        EXPECT_EQ(GetVersionProgramFile(text, base + "quillgrid"), QString());
    }
    EXPECT_TRUE(QDir(base).isEmpty());
    EXPECT_TRUE(IsVersionText("2"));
    EXPECT_TRUE(IsVersionText("2.1.1.305"));
}

TEST(OrviVersionFolder, the_program_of_a_version_counts_only_when_it_reports_that_version)
{
    const QString base = quilltest::MakeEmptyTempDir("version-programs");
    const QString exe = base + "quillgrid";

    EXPECT_EQ(GetVersionProgramFile("0.0.0.9", exe), QString());
    EXPECT_FALSE(QFileInfo::exists(base + "0.0.0.9"));
    WriteProgram(base + "0.0.0.9/quillgrid", "0.0.0.8");
    EXPECT_EQ(GetVersionProgramFile("0.0.0.9", exe), QString());
    quilltest::WriteFileBytes(base + "0.0.0.9/quillgrid", "no version");
    EXPECT_EQ(GetVersionProgramFile("0.0.0.9", exe), QString());
    WriteProgram(base + "0.0.0.9/quillgrid", "0.0.0.9");
    EXPECT_EQ(GetVersionProgramFile("0.0.0.9", exe), base + "0.0.0.9/quillgrid");
    EXPECT_EQ(FileVersionText(base + "0.0.0.9/quillgrid"), "0.0.0.9");
}
