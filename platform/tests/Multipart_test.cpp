#include "Multipart.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

TEST(TMultipartWriter, parts_follow_form_data_layout)
{
    plat::TMultipartWriter writer;
    writer.AddText("name", u"中"_qs);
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
