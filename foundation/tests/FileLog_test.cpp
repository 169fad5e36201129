#include "FileLog.h"

#include "Folders.h"
#include "LogFileWriter.h"
#include "OrviDevHabit.h"
#include "OrviPath.h"
#include "QuillTest.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <thread>
#include <vector>

#include <unistd.h>

namespace {

QStringList LogFiles(const QString &AFolder)
{
    QStringList files;
    for (const QString &name : QDir(AFolder).entryList({"*.log"}, QDir::Files))
        files += AFolder + name;
    return files;
}

// Notes what reaches it, to show the order of a chain.
class TRecordingLog : public TCustomLog
{
public:
    TRecordingLog(QString ATag, QStringList &ALines) : FTag(std::move(ATag)), FLines(ALines) {}
    std::int32_t WriteLog(const QString &LogText, TLogLevel LogLevel, const QDateTime *) override
    {
        FLines += FTag + ":" + LogLevelName(LogLevel) + ":" + LogText;
        return 0;
    }

private:
    QString FTag;
    QStringList &FLines;
};

// The process log, set up from Dev.ini as at start-up.
class TProcessLog : public ::testing::Test
{
protected:
    void SetUp() override { QDir(LogFolder()).removeRecursively(); }
    void TearDown() override
    {
        DoneFileLog();
        QDir(QFileInfo(TOrviDevHabit::DevIniFileName()).path()).removeRecursively();
        // The process made its log folder once; leave it as the next test expects it.
        QDir().mkpath(LogFolder());
    }

    static QString LogFolder() { return QFileInfo(TOrviPath::GetLog()).path() + "/"; }

    static void StartWithLevel(std::int32_t ALevel)
    {
        TOrviDevHabit::SetLogLevel(ALevel);
        InitFileLog();
    }
};

} // namespace

TEST(TFileLog, the_file_is_named_after_program_time_and_process_and_made_at_the_first_line)
{
    const QString root = quilltest::MakeEmptyTempDir("filelog-name") + "deeper/Log";
    TFileLog log(root);
    EXPECT_FALSE(QDir(root).exists());

    EXPECT_EQ(log.WriteLog("hello", TLogLevel::Info, nullptr), 0);

    const QStringList files = LogFiles(root + "/");
    ASSERT_EQ(files.size(), 1);
    const QString program = QFileInfo(plat::ProgramFileName()).fileName().section(u'.', 0, 0);
    const QString pid = QString::number(::getpid(), 16).toUpper().rightJustified(8, u'0');
    const QRegularExpression pattern("^" + QRegularExpression::escape(program)
                                     + " \\d{4}-\\d\\d-\\d\\d \\d{6}\\[0x" + pid + "\\]\\.log$");
    EXPECT_TRUE(pattern.match(QFileInfo(files[0]).fileName()).hasMatch()) << files[0].toStdString();
    EXPECT_EQ(log.GetWriter()->GetFileName(), files[0]);
}

TEST(TFileLog, a_folder_that_cannot_be_made_loses_the_line_and_the_next_line_tries_again)
{
    const QString dir = quilltest::MakeEmptyTempDir("filelog-blocked");
    QFile(dir + "blocker").open(QIODevice::WriteOnly);
    TFileLog log(dir + "blocker/Log");

    EXPECT_EQ(log.WriteLog("lost", TLogLevel::Error, nullptr), -200);

    QFile::remove(dir + "blocker");
    EXPECT_EQ(log.WriteLog("kept", TLogLevel::Error, nullptr), 0);
    const QStringList files = LogFiles(dir + "blocker/Log/");
    ASSERT_EQ(files.size(), 1);
    const QByteArray text = quilltest::ReadFileBytes(files[0]);
    EXPECT_TRUE(text.contains("kept"));
    EXPECT_FALSE(text.contains("lost"));
}

TEST(TFileLog, lines_from_many_threads_never_interleave)
{
    const QString root = quilltest::MakeEmptyTempDir("filelog-threads");
    TFileLog log(root);
    constexpr int threads = 8;
    constexpr int lines = 200;

    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&log, t] {
            for (int i = 0; i < lines; ++i)
                log.WriteLog(QString("thread %1 line %2 %3").arg(t).arg(i).arg(QString(40, u'x')), TLogLevel::Info, nullptr);
        });
    }
    for (std::thread &worker : workers)
        worker.join();

    const QString text = QString::fromUtf8(quilltest::ReadFileBytes(LogFiles(root)[0]));
    const QRegularExpression line(R"(^\[[^\]]+\]:0x[0-9A-F]{8}:INFO -> thread \d+ line \d+ x{40}\r$)",
                                  QRegularExpression::MultilineOption);
    EXPECT_EQ(text.count(line), threads * lines);
}

TEST(TFileLog, a_chain_passes_each_line_to_every_sink_in_order)
{
    QStringList lines;
    TRecordingLog first("first", lines);
    first.SetNextLogContext(std::make_unique<TRecordingLog>("second", lines));
    first.SetNextLogContext(std::make_unique<TRecordingLog>("third", lines));

    first.Log("x", TLogLevel::Warn, nullptr);

    EXPECT_EQ(lines, QStringList({"first:WARN:x", "second:WARN:x", "third:WARN:x"}));
}

TEST_F(TProcessLog, level_zero_creates_no_log_folder)
{
    StartWithLevel(0);

    WriteLog("error", TLogLevel::Error);
    LogErrorFmt("%1", {"formatted"});
    DoneFileLog();

    EXPECT_FALSE(QDir(LogFolder()).exists());
}

TEST_F(TProcessLog, the_mask_chooses_the_levels_that_are_written)
{
    StartWithLevel(8);

    WriteLog("not written", TLogLevel::Info);
    WriteLog("first\r\nsecond", TLogLevel::Error);
    LogErrorFmt("code %1 of %2", {"7", "server"});
    WriteLog("GET http://h/a?t=secret-token", TLogLevel::Error);
    DoneFileLog();

    const QStringList files = LogFiles(LogFolder());
    ASSERT_EQ(files.size(), 1);
    const QByteArray text = quilltest::ReadFileBytes(files[0]);
    EXPECT_TRUE(text.startsWith("\xEF\xBB\xBF["));
    const QByteArray thread = "0x" + QByteArray::number(::gettid(), 16).toUpper().rightJustified(8, '0');
    EXPECT_TRUE(text.contains("]:" + thread + ":ERROR -> first\r\n      second\r\n"));
    EXPECT_TRUE(text.contains(":ERROR -> code 7 of server\r\n"));
    EXPECT_TRUE(text.contains(":ERROR -> GET http://h/a?t=***\r\n"));
    EXPECT_FALSE(text.contains("secret-token"));
    EXPECT_FALSE(text.contains("not written"));
    EXPECT_FALSE(text.contains("INFO"));
}

TEST_F(TProcessLog, a_format_that_does_not_fit_its_arguments_is_logged_at_debug)
{
    struct TCase
    {
        std::int32_t Level;
        bool Written;
    } cases[] = {{8, false}, {9, true}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Level);
        QDir(LogFolder()).removeRecursively();
        StartWithLevel(c.Level);

        LogErrorFmt("%1 and %2", {"one"});
        DoneFileLog();

        const QStringList files = LogFiles(LogFolder());
        ASSERT_EQ(files.size(), c.Written ? 1 : 0);
        if (c.Written) {
            const QString text = QString::fromUtf8(quilltest::ReadFileBytes(files[0]));
            EXPECT_TRUE(text.contains(u":DEBUG -> WriteLog 中发生异常: Format '%1 and %2' invalid or incompatible "
                                      "with argument\r\n      ERROR\r\n      %1 and %2\r\n"_qs))
                << text.toStdString();
        }
    }
}
