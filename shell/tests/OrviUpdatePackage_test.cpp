#include "OrviUpdatePackage.h"

#include "QuillTest.h"
#include "TestFiles.h"

#include <AppendedZip.h>

#include <gtest/gtest.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

TEST(TOrviUpdatePackage, only_an_https_address_with_a_sha256_fragment_names_a_digest)
{
    const QString hex = QString(QCryptographicHash::hash("p", QCryptographicHash::Sha256).toHex());
    const struct
    {
        QString Url;
        bool Named;
    } cases[] = {
        {"https://h/u/quillgrid.zip#sha256=" + hex, true},
        {"HTTPS://h/u/quillgrid.zip#sha256=" + hex.toUpper(), true},
        {"http://h/u/quillgrid.zip#sha256=" + hex, false},
        {"https://h/u/quillgrid.zip", false},
        {"https://h/u/quillgrid.zip#sha256=" + hex + "0", false},
        {"https://h/u/quillgrid.zip#sha256=" + hex.left(63), false},
        {"https://h/u/quillgrid.zip#sha1=" + hex, false},
        {"https://h/u/quillgrid.zip#sha256=" + hex.left(63) + "g", false},
        {"https:///quillgrid.zip#sha256=" + hex, false},
        {"file:///tmp/quillgrid.zip#sha256=" + hex, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Url.toStdString());

        const QByteArray digest = TOrviUpdatePackage::AddressDigest(c.Url);

        EXPECT_EQ(digest, c.Named ? QCryptographicHash::hash("p", QCryptographicHash::Sha256) : QByteArray());
    }
}

TEST(TOrviUpdatePackage, the_fragment_stays_home_and_the_last_segment_names_the_program)
{
    EXPECT_EQ(TOrviUpdatePackage::DownloadUrl("https://h/u/quillgrid.zip?a=1#sha256=00"), "https://h/u/quillgrid.zip?a=1");
    EXPECT_EQ(TOrviUpdatePackage::ProgramName("https://h/u/quillgrid.zip#sha256=00"), "quillgrid");
    EXPECT_EQ(TOrviUpdatePackage::ProgramName("https://h/u/quill.grid.zip"), "quill.grid");
    EXPECT_EQ(TOrviUpdatePackage::ProgramName("https://h/u/quillgrid"), "quillgrid");
    EXPECT_EQ(TOrviUpdatePackage::ProgramName("https://h/u/a%5Cb.zip"), "b");
    EXPECT_EQ(TOrviUpdatePackage::ProgramName("https://h/u/"), "");
}

TEST(TOrviUpdatePackage, a_file_has_its_digest_or_none)
{
    const QString file = quilltest::MakeTempDir("package-digest") + "p";
    quilltest::WriteFileBytes(file, "p");

    EXPECT_TRUE(TOrviUpdatePackage::HasDigest(file, QCryptographicHash::hash("p", QCryptographicHash::Sha256)));
    EXPECT_FALSE(TOrviUpdatePackage::HasDigest(file, QCryptographicHash::hash("q", QCryptographicHash::Sha256)));
    EXPECT_FALSE(TOrviUpdatePackage::HasDigest(file, QByteArray()));
    EXPECT_FALSE(TOrviUpdatePackage::HasDigest(file + "x", QCryptographicHash::hash("", QCryptographicHash::Sha256)));
}

TEST(TOrviUpdatePackage, folders_are_made_below_the_given_one_but_never_through_a_link_or_a_file)
{
    const QString folder = quilltest::MakeEmptyTempDir("package-folders");
    const QString outside = quilltest::MakeTempDir("package-outside");
    ASSERT_TRUE(QFile::link(outside, folder + "link"));
    quilltest::WriteFileBytes(folder + "file", "f");

    EXPECT_TRUE(TOrviUpdatePackage::MakeFolders(folder, "a/b/c"));
    EXPECT_TRUE(QFileInfo(folder + "a/b/c").isDir());
    EXPECT_FALSE(TOrviUpdatePackage::MakeFolders(folder, "link/d"));
    EXPECT_FALSE(TOrviUpdatePackage::MakeFolders(folder, "file/d"));
    EXPECT_TRUE(QDir(outside).isEmpty());
}

TEST(TOrviUpdatePackage, a_file_is_written_whole_under_its_mode_or_not_at_all)
{
    const QString folder = quilltest::MakeTempDir("package-write");
    QString error;
    quilltest::WriteFileBytes(folder + "t", "old");

    ASSERT_TRUE(TOrviUpdatePackage::WriteFile(folder + "t", 0750, [](QIODevice &AFile) { return AFile.write("new") == 3; }, error));
    EXPECT_EQ(quilltest::ReadFileBytes(folder + "t"), "new");
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                                        | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(folder + "t").permissions() & modeBits,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);

    EXPECT_FALSE(TOrviUpdatePackage::WriteFile(folder + "t", 0644, [](QIODevice &) { return false; }, error));
    EXPECT_EQ(quilltest::ReadFileBytes(folder + "t"), "new");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"t"});
    EXPECT_FALSE(TOrviUpdatePackage::CopyFile(folder + "missing", folder + "u", 0644, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(folder + "u"));
}
