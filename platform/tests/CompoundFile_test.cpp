/*
 * Builds compound files in memory, turns them into bytes and reads single streams back by name.
 * Reading bytes that are no compound file, or asking for an absent stream, gives nullopt; trouble
 * with the file on disk raises an exception instead.
 */
#include "CompoundFile.h"
#include "Exception.h"
#include "QuillTest.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

using plat::TCompoundFile;

namespace {

// Joins the numbers 0 to 19999 into 88,890 bytes. That is far above the 4096 bytes below which the
// format keeps streams in small sectors, so this one takes the ordinary sectors. The digits keep
// changing, so sectors put together in the wrong order would show.
QByteArray BigStream()
{
    QByteArray data;
    for (int i = 0; i < 20000; ++i)
        data += QByteArray::number(i);
    return data;
}

} // namespace

TEST(TCompoundFile, streams_read_back_by_name_small_and_large)
{
    TCompoundFile file;
    file.AddStream(QStringLiteral("Workbook"), BigStream());
    file.AddStream(QStringLiteral("Small"), QByteArrayLiteral("abc"));
    file.AddStream(QStringLiteral("Empty"), QByteArray());

    const QByteArray bytes = file.ToBytes();

    EXPECT_EQ(bytes.left(8), QByteArray::fromHex("d0cf11e0a1b11ae1"));
    EXPECT_EQ(TCompoundFile::ReadStreamFromBytes(bytes, QStringLiteral("Workbook")), BigStream());
    EXPECT_EQ(TCompoundFile::ReadStreamFromBytes(bytes, QStringLiteral("Small")), QByteArrayLiteral("abc"));
    // An empty stream is found and has no bytes, which is different from the nullopt of an absent
    // one.
    EXPECT_EQ(TCompoundFile::ReadStreamFromBytes(bytes, QStringLiteral("Empty")), QByteArray());
    EXPECT_EQ(TCompoundFile::ReadStreamFromBytes(bytes, QStringLiteral("Book")), std::nullopt);
}

TEST(TCompoundFile, names_compare_without_case_and_an_exact_name_wins)
{
    TCompoundFile file;
    file.AddStream(QStringLiteral("WORKBOOK"), QByteArrayLiteral("upper"));
    file.AddStream(QStringLiteral("Data"), QByteArrayLiteral("exact"));
    // Two streams may differ only in case. Asking for "Data" must then give the exact match, while
    // "Workbook" above has only the upper-case stream to fall back on.
    file.AddStream(QStringLiteral("DATA"), QByteArrayLiteral("upper"));

    const QByteArray bytes = file.ToBytes();

    EXPECT_EQ(TCompoundFile::ReadStreamFromBytes(bytes, QStringLiteral("Workbook")), QByteArrayLiteral("upper"));
    EXPECT_EQ(TCompoundFile::ReadStreamFromBytes(bytes, QStringLiteral("Data")), QByteArrayLiteral("exact"));
}

TEST(TCompoundFile, other_bytes_hold_no_stream)
{
    // The last case begins with the right signature but continues with 600 bytes of ff, so the
    // reader must also reject a header that makes no sense.
    const QByteArray cases[] = {QByteArray(), QByteArrayLiteral("PK\x03\x04 not ole"),
                                QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(600, '\xff')};
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.left(12).toHex().toStdString());

        EXPECT_EQ(TCompoundFile::ReadStreamFromBytes(bytes, QStringLiteral("Workbook")), std::nullopt);
    }
}

TEST(TCompoundFile, saving_replaces_the_file_whole)
{
    const QString path = quilltest::MakeTempDir(QStringLiteral("ole")) + QStringLiteral("book.xls");
    TCompoundFile first;
    first.AddStream(QStringLiteral("Workbook"), QByteArrayLiteral("one"));
    TCompoundFile second;
    second.AddStream(QStringLiteral("Workbook"), QByteArrayLiteral("two"));

    first.SaveToFile(path);
    second.SaveToFile(path);

    EXPECT_EQ(TCompoundFile::ReadStream(path, QStringLiteral("Workbook")), QByteArrayLiteral("two"));
    EXPECT_THROW(TCompoundFile::ReadStream(path + QStringLiteral(".missing"), QStringLiteral("Workbook")),
                 EReadError);
    // The path continues below a regular file, so the folder cannot exist and the write must fail.
    EXPECT_THROW(first.SaveToFile(path + QStringLiteral("/no/such/folder/x.xls")), EWriteError);
}
