// `make run`'s script on a virtual X display, stopped as Ctrl+C stops it: an
// interrupt to its whole process group. The script runs on a build folder of
// its own whose client is the built program, so its run folder is the test's.

#include "QuillTest.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtNetwork/QTcpSocket>

#include <csignal>

TEST(RunDemoScriptX11, ctrl_c_stops_client_and_server_quietly_with_the_client_status)
{
    const testpeer::TVirtualDisplay display;
    if (display.Display().isEmpty())
        GTEST_SKIP() << "no virtual X display: Xvfb is missing or did not start";
    const QString build = quilltest::MakeTempDir("demo-build");
    ASSERT_TRUE(QDir().mkpath(build + "shell"));
    ASSERT_TRUE(QFile::link(QUILLGRID_PROGRAM, build + "shell/quillgrid"));
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display.Display());
    environment.remove("QT_LOGGING_RULES");
    script.setProcessEnvironment(environment);
    script.setProcessChannelMode(QProcess::MergedChannels);
    // A process group of its own, as a terminal's foreground job.
    script.start("setsid", {"-w", "bash", quilltest::SourceDir() + "/scripts/run-demo.sh", build});
    ASSERT_TRUE(script.waitForStarted());
    QString output;
    const auto read = [&] { output += QString::fromUtf8(script.readAll()); };

    ASSERT_TRUE(quilltest::WaitFor(
        [&] {
            read();
            return display.Tool("xwininfo", {"-root", "-tree"}).contains("栖格演示平台 - 栖格企业浏览器");
        },
        std::chrono::seconds(90)))
        << output.toStdString();
    const int port = QRegularExpression(R"(http://127\.0\.0\.1:(\d+)/)").match(output).captured(1).toInt();
    ASSERT_GT(port, 0) << output.toStdString();
    ::kill(-pid_t(script.processId()), SIGINT);

    ASSERT_TRUE(script.waitForFinished(60000));
    read();
    EXPECT_EQ(script.exitCode(), 128 + SIGINT) << output.toStdString();
    for (const char *chatter : {"Traceback", "run-demo.sh: line", "qt.webenginecontext", "ERROR:"})
        EXPECT_FALSE(output.contains(chatter)) << chatter << " in:\n" << output.toStdString();
    QTcpSocket server;
    server.connectToHost("127.0.0.1", quint16(port));
    EXPECT_FALSE(server.waitForConnected(3000)) << "the platform server still answers";
}
