#include "SetupPacker.h"

#include "SetupFixture.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>

using setuptest::DeliveryEntries;
using setuptest::MakeInstaller;

TEST(TSetupPacker, appended_archive_keeps_names_kinds_modes_and_times)
{
    const QString installer = quilltest::MakeTempDir("pack") + "setup";
    MakeInstaller(installer, DeliveryEntries());
    plat::TAppendedZip zip(installer);

    ASSERT_TRUE(zip.Open()) << zip.ErrorText().toStdString();

    EXPECT_EQ(zip.ArchiveStart(), setuptest::ProgramBytes().size());
    EXPECT_TRUE(zip.VerifyDigest());
    const std::vector<TPackEntry> expected = DeliveryEntries();
    ASSERT_EQ(zip.Count(), int(expected.size()));
    for (int i = 0; i < zip.Count(); ++i) {
        SCOPED_TRACE(expected[i].Name.toStdString());
        const plat::TZipEntryInfo entry = zip.Entry(i);
        QByteArray bytes;

        EXPECT_TRUE(zip.ReadEntry(i, [&](const QByteArray &block) { bytes += block; return true; }));

        EXPECT_EQ(entry.Name, expected[i].Name);
        EXPECT_EQ(entry.Kind, expected[i].Kind);
        EXPECT_EQ(entry.Mode, expected[i].Mode);
        EXPECT_EQ(entry.MTime, setuptest::kEntryTime);
        EXPECT_EQ(bytes, expected[i].Data);
    }
}

TEST(TSetupPacker, digest_catches_any_changed_byte)
{
    const QString dir = quilltest::MakeTempDir("digest");
    MakeInstaller(dir + "setup", DeliveryEntries());
    const QByteArray good = quilltest::ReadFileBytes(dir + "setup");
    const qsizetype start = setuptest::ProgramBytes().size();
    struct Case {
        const char *name;
        qsizetype at;
    };
    const Case cases[] = {{"first archive byte", start}, {"middle", start + (good.size() - start) / 2},
                          {"digest text", good.size() - 1}, {"end record", good.size() - 80}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bad = good;
        bad[c.at] = char(bad[c.at] ^ 0x01);
        QFile file(dir + "bad");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bad);
        file.close();

        EXPECT_FALSE(plat::TAppendedZip(dir + "bad").VerifyDigest());
    }
    EXPECT_TRUE(plat::TAppendedZip(dir + "setup").VerifyDigest());
}

TEST(TSetupPacker, file_without_an_archive_opens_nothing)
{
    const QString dir = quilltest::MakeTempDir("noarchive");
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {{"empty", ""}, {"program only", setuptest::ProgramBytes()},
                          {"stray signature", "xxPK\x05\x06" + QByteArray(30, '\xFF')},
                          {"signature first", "PK\x05\x06" + QByteArray(30, '\xFF')},
                          {"record beyond its file", "PK\x05\x06" + QByteArray(12, '\0') + QByteArray(4, '\x7F') + QByteArray(2, '\0')}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(dir + c.name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        plat::TAppendedZip zip(dir + c.name);

        EXPECT_FALSE(zip.Open());
        EXPECT_FALSE(zip.VerifyDigest());
        EXPECT_FALSE(zip.ErrorText().isEmpty());
        EXPECT_EQ(zip.Count(), 0);
    }
}

TEST(TSetupPacker, qgpack_packs_a_folder_in_name_order)
{
    const QString dir = quilltest::MakeTempDir("qgpack");
    QDir().mkpath(dir + "in/sub");
    QFile::copy(QString(QGPACK_PROGRAM), dir + "program");
    for (const char *name : {"in/b.txt", "in/a.txt", "in/sub/c.txt"}) {
        QFile file(dir + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name);
    }
    QFile::setPermissions(dir + "in/b.txt", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(QProcess::execute(QGPACK_PROGRAM, {dir + "program", dir + "in", dir + "out"}), 0);
    EXPECT_NE(QProcess::execute(QGPACK_PROGRAM, {dir + "program"}), 0);

    plat::TAppendedZip zip(dir + "out");
    ASSERT_TRUE(zip.Open());
    EXPECT_TRUE(zip.VerifyDigest());
    QStringList names;
    for (int i = 0; i < zip.Count(); ++i)
        names.append(zip.Entry(i).Name);
    EXPECT_EQ(names, QStringList({"a.txt", "b.txt", "sub/", "sub/c.txt"}));
    EXPECT_EQ(zip.Entry(1).Mode, 0700u);
    EXPECT_TRUE(QFileInfo(dir + "out").isExecutable());
}

TEST(TSetupPacker, empty_delivery_is_a_sealed_empty_archive)
{
    const QString installer = quilltest::MakeTempDir("empty") + "setup";
    setuptest::MakeInstaller(installer, {});
    plat::TAppendedZip zip(installer);

    ASSERT_TRUE(zip.Open()) << zip.ErrorText().toStdString();
    EXPECT_EQ(zip.Count(), 0);
    EXPECT_TRUE(zip.VerifyDigest());
}
