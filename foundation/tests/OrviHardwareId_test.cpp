#include "OrviHardwareId.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

TEST(GetHardwareId, is_the_cpu_identification_then_the_optional_disk_serial_and_stable)
{
    const QString id = GetHardwareId();
    const QRegularExpression form(QStringLiteral("^([0-9A-F]{32})?(_.*)?$"),
                                  QRegularExpression::DotMatchesEverythingOption);
    EXPECT_TRUE(form.match(id).hasMatch()) << id.toStdString();
#if defined(__x86_64__) || defined(__i386__)
    EXPECT_GE(id.size(), 32);
#endif
    EXPECT_EQ(GetHardwareId(), id);
}

namespace {

// A sysfs and a udev folder of the test in which the disk of the current
// directory is "sda"; the system folder's disk is unknown unless the system
// folder is set to the current directory.
class THardwareIdFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FFolder.isValid());
        struct stat info {};
        ASSERT_EQ(stat(".", &info), 0);
        const QString numbers = QStringLiteral("%1:%2").arg(major(info.st_dev)).arg(minor(info.st_dev));
        QDir root(FFolder.path());
        ASSERT_TRUE(root.mkpath("sys/devices/sda/device") && root.mkpath("sys/dev/block") && root.mkpath("udev"));
        Write("sys/devices/sda/dev", numbers.toUtf8());
        ASSERT_TRUE(QFile::link(root.filePath("sys/devices/sda"), root.filePath("sys/dev/block/" + numbers)));
        FUdevFile = root.filePath("udev/b" + numbers);
        FSaved = OrviHardwareIdRoots();
        OrviHardwareIdRoots() = {root.filePath("missing"), root.filePath("sys"), root.filePath("udev")};
    }
    void TearDown() override { OrviHardwareIdRoots() = FSaved; }

    void Write(const QString &AName, const QByteArray &ABytes) const
    {
        QFile file(QDir(FFolder.path()).filePath(AName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ABytes);
    }
    QString DiskPart() const { return GetHardwareId().section(u'_', 1); }
    QString CpuPart() const { return GetHardwareId().section(u'_', 0, 0); }

    QString FUdevFile;

private:
    QTemporaryDir FFolder;
    TOrviHardwareIdRoots FSaved;
};

} // namespace

TEST(DecodeDiskSerial, reads_an_even_hexadecimal_text_pair_by_pair_and_keeps_others)
{
    const struct
    {
        const char *Serial, *Decoded;
    } cases[] = {{"3132333435", "12345"}, {"313", "313"}, {"31G2", "31G2"}, {"4a4B", "JK"}, {"", ""}};
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Serial);
        EXPECT_EQ(DecodeDiskSerial(QString::fromLatin1(test.Serial)), QString::fromLatin1(test.Decoded));
    }
}

TEST_F(THardwareIdFixture, an_unreadable_system_disk_falls_back_to_the_current_directory_s)
{
    Write("sys/devices/sda/device/serial", "  3132333435\n");

    EXPECT_EQ(DiskPart(), QStringLiteral("12345"));
    OrviHardwareIdRoots().System = QDir::currentPath();
    EXPECT_EQ(DiskPart(), QStringLiteral("12345"));
}

TEST_F(THardwareIdFixture, the_serial_comes_from_udev_then_from_the_serial_page)
{
    Write(FUdevFile, "E:ID_SERIAL=WD_abc\nE:ID_MODEL=x\n");
    EXPECT_EQ(DiskPart(), QStringLiteral("WD_abc"));
    Write(FUdevFile, "E:ID_SERIAL=WD_abc\nE:ID_SERIAL_SHORT=abc\n");
    EXPECT_EQ(DiskPart(), QStringLiteral("abc"));
    Write(FUdevFile, "");
    Write("sys/devices/sda/device/vpd_pg80", QByteArray("\x00\x80\x00\x03 S1 x", 9));
    EXPECT_EQ(DiskPart(), QStringLiteral("S1"));
}

TEST_F(THardwareIdFixture, a_disk_without_serial_leaves_the_cpu_text_and_an_underscore)
{
    const QString id = GetHardwareId();

    EXPECT_TRUE(id.endsWith(u'_')) << id.toStdString();
    EXPECT_EQ(id.count(u'_'), 1);
#if defined(__x86_64__) || defined(__i386__)
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(CpuPart()).hasMatch());
#endif
}

TEST_F(THardwareIdFixture, no_disk_leaves_the_cpu_text_alone)
{
    OrviHardwareIdRoots().Sysfs = QDir(OrviHardwareIdRoots().Sysfs).filePath("none");

    EXPECT_FALSE(GetHardwareId().contains(u'_'));
}
