/*
 * Compares the bytes of multipart form bodies with layouts written out by hand, and the streamed
 * form of a body with the one built in memory. ReadAll drains a body source in pieces of a chosen
 * size and turns a failed read into an empty result. The file cases write a temporary file first,
 * since a file part takes its content from disk while the body is read.
 */
#include "Multipart.h"

#include "HttpTransfer.h"

#include <QuillTest.h>

#include <QtCore/QFile>

#include <gtest/gtest.h>

TEST(TMultipartWriter, parts_follow_form_data_layout)
{
    plat::TMultipartWriter writer;
    writer.AddText("name", u"中"_qs);
    // The quote in the field name would end the quoted header value early, so it must come out as
    // %22.
    writer.AddData("file\"x", "a.txt", "text/plain", "UTF-8", "bytes");
    const QByteArray b = writer.Boundary();

    const QByteArray expected = "--" + b + "\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\n"
                                + u"中"_qs.toUtf8() + "\r\n--" + b
                                + "\r\nContent-Disposition: form-data; name=\"file%22x\"; filename=\"a.txt\"\r\n"
                                  "Content-Type: text/plain; charset=UTF-8\r\n\r\nbytes\r\n--"
                                + b + "--\r\n";

    EXPECT_EQ(writer.Body(), expected);
    EXPECT_EQ(writer.ContentType(), "multipart/form-data; boundary=" + b);
    EXPECT_NE(plat::TMultipartWriter().Boundary(), b);
}

TEST(TMultipartWriter, a_given_boundary_and_the_line_break_first_layout)
{
    plat::TMultipartWriter writer("B");
    writer.AddText("formJson", "{}", plat::TTextPartLayout::LineBreakFirst);

    EXPECT_EQ(writer.Body(), "--B\r\nContent-Disposition: form-data; name=\"formJson\"\r\n\r\n\r\n{}\r\n--B--\r\n");
    EXPECT_EQ(writer.Size(), writer.Body().size());
}

namespace {

QString WriteFile(const QString &AName, const QByteArray &ABytes)
{
    const QString path = quilltest::MakeTempDir("multipart") + AName;
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(ABytes);
    // The QFile closes on return, which flushes its buffer before a caller opens the path.
    return path;
}

// The whole source, read in pieces of ASize bytes; empty on a failure.
QByteArray ReadAll(plat::THttpBodySource &ASource, qint64 ASize)
{
    QByteArray all;
    QByteArray buffer(ASize, Qt::Uninitialized);
    for (;;) {
        const std::int64_t got = ASource.Read(buffer.data(), ASize);
        if (got < 0)
            return {};
        if (got == 0)
            return all;
        all += buffer.left(got);
    }
}

} // namespace

TEST(TMultipartWriter, a_file_part_is_read_while_sent_and_again_after_a_rewind)
{
    QByteArray content(200000, Qt::Uninitialized);
    // 7 is odd, so 256 bytes in a row hold every byte value, zero and line breaks among them.
    for (qsizetype i = 0; i < content.size(); ++i)
        content[i] = char(i * 7);
    const QString path = WriteFile("data.bin", content);
    plat::TMultipartWriter fromFile("B"), fromBytes("B");
    for (plat::TMultipartWriter *writer : {&fromFile, &fromBytes})
        writer->AddText("formJson", "{}", plat::TTextPartLayout::LineBreakFirst);
    ASSERT_TRUE(fromFile.AddFile("file", "data.bin", "application/octet-stream", "", path));
    fromBytes.AddData("file", "data.bin", "application/octet-stream", "", content);

    const auto source = fromFile.Source();

    EXPECT_EQ(fromFile.Body(), fromBytes.Body());
    EXPECT_EQ(fromFile.Size(), fromBytes.Body().size());
    EXPECT_EQ(source->Size(), fromFile.Size());
    EXPECT_EQ(ReadAll(*source, 4096), fromBytes.Body());
    ASSERT_TRUE(source->Rewind());
    // The second pass asks for 1000 bytes a read, so the pieces end at other places than with
    // 4096.
    EXPECT_EQ(ReadAll(*source, 1000), fromBytes.Body());
}

TEST(TMultipartWriter, a_missing_or_shrunk_file_fails_clearly)
{
    const QString path = WriteFile("shrinks.txt", QByteArray(5000, 'x'));
    plat::TMultipartWriter writer("B");

    EXPECT_FALSE(writer.AddFile("file", "none.txt", "", "", path + ".missing"));
    // The closing line --B-- has 5 characters, and its line break makes 7.
    EXPECT_EQ(writer.Size(), 7) << "no part was added, only the closing line";
    ASSERT_TRUE(writer.AddFile("file", "shrinks.txt", "", "", path));
    // The part was added with 5000 bytes, so with 100 left the source cannot deliver the size it
    // counted; it has to report an error instead of ending early.
    QFile(path).resize(100);
    const auto source = writer.Source();

    EXPECT_EQ(ReadAll(*source, 4096), QByteArray());
    EXPECT_TRUE(source->ErrorText().contains("shrinks.txt")) << source->ErrorText().toStdString();
}
