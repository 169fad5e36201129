/*
 * Checks sizes, seeks and reads on a file that is still open for writing elsewhere, and the
 * message raised when the file is missing.
 */
#include "spOnlyReadStream.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

TEST(TspOnlyReadStream, reads_a_file_another_writer_holds_open)
{
    const QString fileName = quilltest::MakeTempDir("stream") + "held.bin";
    QFile writer(fileName);
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
    writer.write("0123456789");
    // QFile buffers its writes; without the flush the stream could find the file still empty.
    writer.flush();

    TspOnlyReadStream stream(fileName);
    char buffer[4] = {};

    EXPECT_EQ(stream.Size(), 10);
    EXPECT_EQ(stream.Seek(-3, soEnd), 7);
    // From offset 7 only 3 of the 10 bytes remain, so a request for 4 comes back short and the
    // next returns 0.
    EXPECT_EQ(stream.Read(buffer, 4), 3);
    EXPECT_EQ(QByteArray(buffer, 3), "789");
    EXPECT_EQ(stream.Read(buffer, 4), 0);
    EXPECT_EQ(stream.Seek(2, soBeginning), 2);
    EXPECT_EQ(stream.Seek(1, soCurrent), 3);
    EXPECT_EQ(stream.FileName(), fileName);
}

TEST(TspOnlyReadStream, a_missing_file_raises_with_its_full_name_and_the_reason)
{
    const QString folder = quilltest::MakeTempDir("stream-missing");
    try {
        TspOnlyReadStream stream(folder + "none.bin");
        FAIL() << "no error raised";
    } catch (const EFOpenError &AError) {
        EXPECT_EQ(AError.Message(), "Cannot open file \"" + folder + "none.bin\". No such file or directory");
    }
}
