#include "QuillTest.h"

#include <FormatSettings.h>
#include <Screen.h>

#include <gtest/gtest.h>

#include <ctime>

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

QTemporaryDir *gRoot = nullptr;

void PointXdgFoldersAt(const QString &root)
{
    const char *vars[][2] = {
        {"XDG_RUNTIME_DIR", "runtime"}, {"XDG_DATA_HOME", "data"},
        {"XDG_CONFIG_HOME", "config"},  {"XDG_CACHE_HOME", "cache"},
        {"XDG_CONFIG_DIRS", "etc-xdg"}, {"XDG_DATA_DIRS", "share"},
        {"HOME", "home"},               {"TMPDIR", "tmp"},
    };
    for (const auto &v : vars) {
        const QString dir = root + "/" + v[1];
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(v[0], dir.toLocal8Bit());
    }
}

// QTest keeps the buttons that a test pressed and never released, and a move
// to where the pointer already is sends no event: each test starts with no
// button held and the pointer at a point that no test moves it to.
void ParkThePointer()
{
    QTestPrivate::qtestMouseButtons = Qt::NoButton;
    QCursor::setPos(-7919, -7919);
}

std::vector<std::function<void()>> &Restorers()
{
    static std::vector<std::function<void()>> restorers;
    return restorers;
}

class TSettingsRestorer : public ::testing::EmptyTestEventListener
{
public:
    // Called before the test's fixture is made, so its SetUp sees the start values.
    void OnTestStart(const ::testing::TestInfo &) override
    {
        plat::FormatSettings::Set(FFormatSettings);
        plat::PinPixelsPerInch(0);
        ParkThePointer();
        for (const auto &restore : Restorers())
            restore();
    }

private:
    const plat::FormatSettings FFormatSettings = plat::FormatSettings::Current();
};

// CTest runs a program in shards named by GoogleTest's environment variables;
// once GoogleTest has picked this shard's cases they go, so that a peer the
// program starts of itself (--gtest_filter=Peer.case) runs the case it names.
class TShardVariablesDropper : public ::testing::EmptyTestEventListener
{
public:
    void OnTestProgramStart(const ::testing::UnitTest &) override
    {
        qunsetenv("GTEST_TOTAL_SHARDS");
        qunsetenv("GTEST_SHARD_INDEX");
    }
};

} // namespace

namespace quilltest {

TRestoreBeforeEachTest::TRestoreBeforeEachTest(std::function<void()> ARestore)
{
    Restorers().push_back(std::move(ARestore));
}


QString TempRoot() { return gRoot->path(); }

QString MakeTempDir(const QString &name)
{
    const QString dir = TempRoot() + "/" + name + "/";
    QDir().mkpath(dir);
    return dir;
}

QString MakeEmptyTempDir(const QString &name)
{
    const QString dir = MakeTempDir(name);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

bool WaitFor(const std::function<bool()> &pred, std::chrono::milliseconds timeout)
{
    QDeadlineTimer deadline(timeout);
    // The loop sleeps until an event comes; the wake-up every 10 ms checks
    // what no event announces (a file written, another process's state).
    QTimer wake;
    wake.start(10);
    while (!pred()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

QString SourceDir() { return QStringLiteral(QUILL_SOURCE_DIR); }

TTimeZone::TTimeZone(const char *AZone) : FOld(qgetenv("TZ")), FWasSet(qEnvironmentVariableIsSet("TZ"))
{
    qputenv("TZ", AZone);
    tzset();
}

TTimeZone::~TTimeZone()
{
    if (FWasSet)
        qputenv("TZ", FOld);
    else
        qunsetenv("TZ");
    tzset();
}

std::vector<TJsonSuiteCase> JsonSuiteCases()
{
    const QDir folder(SourceDir() + "/testing/fixtures/json-test-suite/test_parsing");
    std::vector<TJsonSuiteCase> cases;
    for (const QString &name : folder.entryList({"*.json"}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            cases.push_back({name, file.readAll()});
    }
    return cases;
}

} // namespace quilltest

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root(QDir::tempPath() + "/quilltest-XXXXXX");
    gRoot = &root;
    PointXdgFoldersAt(root.path());
    QApplication app(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TSettingsRestorer);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TShardVariablesDropper);
    const int rc = RUN_ALL_TESTS();
    gRoot = nullptr;
    return rc;
}
