/*
 * Checks the layout of .xlsq files and the way there and back, in temporary folders. A file is a
 * word of four bytes followed by the content, whose full groups of four are XORed with that word.
 * SetBytes and Bytes deal in the plain content, SaveToXlsq and LoadFromXlsq in the file, and a
 * file that cannot be opened raises an Exception.
 */
#include "OrviExcelXlsqHelper.h"

#include "Exception.h"
#include "QuillTest.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QtEndian>

namespace {

} // namespace

TEST(TOrviExcelXlsqHelper, groups_of_four_are_xored_with_the_header_word_and_the_tail_is_kept)
{
    const QString name = quilltest::MakeTempDir("xlsq") + "a.xlsq";
    // 4 + 8 + 3 = 15 bytes, three full groups and a tail of three. The literal is split after \x04
    // because the escape would otherwise take the letters a to f as further hex digits.
    const QByteArray plain = QByteArrayLiteral("PK\x03\x04" "abcdefgh" "xyz"); // 4n + 3
    TOrviExcelXlsqHelper helper;
    helper.SetBytes(plain);

    helper.SaveToXlsq(name);

    const QByteArray file = quilltest::ReadFileBytes(name);
    ASSERT_EQ(file.size(), 4 + plain.size());
    EXPECT_EQ(file.right(3), QByteArray("xyz"));
    // The word changes from save to save, so it is read from the file and not expected as a fixed
    // value.
    const auto word = qFromLittleEndian<std::uint32_t>(file.constData());
    for (int i = 0; i < plain.size() / 4; ++i)
        EXPECT_EQ(qFromLittleEndian<std::uint32_t>(file.constData() + 4 + i * 4),
                  qFromLittleEndian<std::uint32_t>(plain.constData() + i * 4) ^ word);
}

TEST(TOrviExcelXlsqHelper, two_saves_differ_in_the_word_and_load_equal)
{
    const QString folder = quilltest::MakeTempDir("xlsq2");
    TOrviExcelXlsqHelper helper;
    helper.SetBytes(QByteArray(1000, 'q'));
    helper.SaveToXlsq(folder + "1.xlsq");
    helper.SaveToXlsq(folder + "2.xlsq");
    TOrviExcelXlsqHelper first;
    TOrviExcelXlsqHelper second;

    first.LoadFromXlsq(folder + "1.xlsq");
    second.LoadFromXlsq(folder + "2.xlsq");

    EXPECT_NE(quilltest::ReadFileBytes(folder + "1.xlsq").left(4), quilltest::ReadFileBytes(folder + "2.xlsq").left(4));
    EXPECT_EQ(first.Bytes(), helper.Bytes());
    EXPECT_EQ(second.Bytes(), helper.Bytes());
}

TEST(TOrviExcelXlsqHelper, empty_workbooks_and_short_files)
{
    const QString folder = quilltest::MakeTempDir("xlsq3");
    TOrviExcelXlsqHelper helper;

    // Without content not even the word is written, so the file has 0 bytes.
    helper.SaveToXlsq(folder + "empty.xlsq");
    quilltest::WriteFileBytes(folder + "four.xlsq", "\1\2\3\4");
    // Content set beforehand shows that loading a file with nothing after its word empties the
    // helper.
    helper.SetBytes("x");
    helper.LoadFromXlsq(folder + "four.xlsq");

    EXPECT_TRUE(QFile::exists(folder + "empty.xlsq"));
    EXPECT_TRUE(quilltest::ReadFileBytes(folder + "empty.xlsq").isEmpty());
    EXPECT_TRUE(helper.Bytes().isEmpty());
    EXPECT_THROW(helper.LoadFromXlsq(folder + "missing.xlsq"), Exception);
}

TEST(TOrviExcelXlsqHelper, a_folder_that_is_not_there_raises)
{
    TOrviExcelXlsqHelper helper;
    helper.SetBytes("new bytes");

    EXPECT_THROW(helper.SaveToXlsq(quilltest::TempRoot() + "/none/kept.xlsq"), Exception);
}
