#pragma once
// The web profile is made once per process, with the cookies and proxies of
// that moment. A test of what it starts with calls RunsWithFreshWebProfile()
// first: when this process already made its profile, the test runs in a
// fresh process of this program instead, and its outcome counts here.

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtWebEngineCore/QWebEngineProfile>

#include <gtest/gtest.h>

namespace quilltest {

// True where the test's body is to run.
inline bool RunsWithFreshWebProfile()
{
    static const char FreshVariable[] = "QUILLTEST_FRESH_WEB_PROFILE";
    if (!QCoreApplication::instance()->findChild<QWebEngineProfile *>(QString(), Qt::FindDirectChildrenOnly))
        return true;
    if (qEnvironmentVariableIsSet(FreshVariable)) {
        ADD_FAILURE() << "the web profile was made before the test's body";
        return false;
    }
    const testing::TestInfo &test = *testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(FreshVariable, QStringLiteral("1"));
    QProcess fresh;
    fresh.setProcessEnvironment(variables);
    fresh.setProcessChannelMode(QProcess::ForwardedChannels);
    fresh.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(test.test_suite_name(), test.name())});
    EXPECT_TRUE(fresh.waitForFinished(180000));
    EXPECT_EQ(fresh.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(fresh.exitCode(), 0);
    return false;
}

} // namespace quilltest
