#include "OrviPluginSysUtils.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QFile>

// Content types come from the system's MIME database, which the test's own
// data folders do not hold; it is read-only, so the tests may use it.
const quilltest::TRestoreBeforeEachTest useSystemMimeDatabase([] {
    const QByteArray dirs = qgetenv("XDG_DATA_DIRS");
    if (!dirs.endsWith(":/usr/share"))
        qputenv("XDG_DATA_DIRS", dirs + ":/usr/share");
});

TEST(OrviPluginSysUtils, random_printable_text_has_the_count_and_printable_codes)
{
    const QString first = RandomPrintableText(10);
    const QString second = RandomPrintableText(10);

    ASSERT_EQ(first.size(), 10);
    for (const QChar c : first) {
        EXPECT_GE(c.unicode(), 33);
        EXPECT_LE(c.unicode(), 126);
    }
    EXPECT_NE(first, second);
    EXPECT_TRUE(RandomPrintableText(0).isEmpty());
}

TEST(OrviPluginSysUtils, mime_type_of_an_extension)
{
    const struct
    {
        const char *Ext;
        const char *Type;
    } cases[] = {{"", ""}, {"pdf", "application/pdf"}, {".pdf", "application/pdf"}, {"PNG", "image/png"},
                 {"qqzzunknown", ""}};

    for (const auto &c : cases) {
        SCOPED_TRACE(c.Ext);
        EXPECT_EQ(GetMIMETypeOfExt(QString::fromUtf8(c.Ext)), QString::fromUtf8(c.Type));
    }
}

TEST(OrviPluginSysUtils, last_write_time_keeps_the_dos_two_second_steps)
{
    const QString path = quilltest::MakeTempDir("times") + "f.txt";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QDateTime written(QDate(2024, 5, 6), QTime(10, 20, 31, 700));
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    const double expected = QDate(1899, 12, 30).daysTo(QDate(2024, 5, 6)) + (10 * 3600 + 20 * 60 + 30) / 86400.0;

    EXPECT_DOUBLE_EQ(GetFileLastWriteTime(path), expected);
    EXPECT_EQ(GetFileLastWriteTime(path + ".missing"), 0);
    double write = 0;
    EXPECT_FALSE(GetFileTimes(path + ".missing", nullptr, nullptr, &write));
}
