#include "LogFileWriter.h"

#include "CodePage.h"
#include "OrviException.h"
#include "QuillTest.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QFile>

#include <unistd.h>

namespace {

QByteArray ThreadTag()
{
    return "0x" + QByteArray::number(::gettid(), 16).toUpper().rightJustified(8, '0');
}

const QDateTime Stamp(QDate(2026, 1, 2), QTime(3, 4, 5, 6));

} // namespace

TEST(TLogFileWriter, a_new_file_gets_the_mark_and_stamped_lines_with_indented_continuations)
{
    const QString name = quilltest::MakeEmptyTempDir("writer-new") + "a.log";

    {
        const TspRef<ILogFileWriter> writer = spNew<TLogFileWriter>(name, TLogSync::Sync);
        EXPECT_EQ(writer->WriteLogLine(u"第一行\r\nsecond\nthird"_qs, "ERROR", &Stamp), 0);
        EXPECT_EQ(writer->WriteLogLine("", "INFO", &Stamp), 0);
        EXPECT_EQ(writer->GetFileName(), name);
    }

    const QByteArray expected = "\xEF\xBB\xBF[2026-01-02 03:04:05.006]:" + ThreadTag() + ":ERROR -> "
                                + QString(u"第一行"_qs).toUtf8() + "\r\n      second\r\n      third\r\n\r\n";
    EXPECT_EQ(quilltest::ReadFileBytes(name), expected);
}

TEST(TLogFileWriter, an_existing_file_is_continued_in_its_own_encoding_after_two_empty_lines)
{
    struct TCase
    {
        const char *Name;
        QByteArray Before;
        QByteArray Chinese;
    } cases[] = {
        {"without mark", "old\r\n", plat::ToAnsi(u"你"_qs)},
        {"with mark", "\xEF\xBB\xBFold\r\n", QString(u"你"_qs).toUtf8()},
    };
    const QString dir = quilltest::MakeEmptyTempDir("writer-existing");
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = dir + c.Name + ".log";
        quilltest::WriteFileBytes(name, c.Before);

        spNew<TLogFileWriter>(name, TLogSync::NoSync)->WriteLogLine(u"你"_qs, "WARN", &Stamp);

        EXPECT_EQ(quilltest::ReadFileBytes(name),
                  c.Before + "\r\n\r\n[2026-01-02 03:04:05.006]:" + ThreadTag() + ":WARN -> " + c.Chinese + "\r\n");
    }
}

TEST(TLogFileWriter, a_file_that_cannot_be_opened_fails_the_construction)
{
    const QString name = quilltest::MakeEmptyTempDir("writer-missing") + "no/such/folder/a.log";

    EXPECT_THROW(spNew<TLogFileWriter>(name, TLogSync::Sync), EOrviException);
}
