#include "spFiles.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QStandardPaths>

// The tests run with a runtime folder of their own, so no user service
// manager can be reached: every operation must report failure and leave
// nothing behind.
TEST(TspFilesService, without_a_service_manager_every_operation_fails)
{
    const QString program = quilltest::MakeEmptyTempDir("service") + "daemon";
    QFile::copy("/bin/sleep", program);

    EXPECT_FALSE(TspFiles::InstallService(program, "quilltest-daemon", "Daemon", "A daemon", QString(), QString()));
    EXPECT_FALSE(TspFiles::ServiceExists("quilltest-daemon"));
    EXPECT_EQ(TspFiles::ServiceFile("quilltest-daemon"), QString());
    EXPECT_FALSE(TspFiles::ServiceStart("quilltest-daemon", 300));
    EXPECT_FALSE(TspFiles::ServiceStop("quilltest-daemon", 300));
    EXPECT_FALSE(TspFiles::UninstallService("quilltest-daemon"));

    const QString units = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/systemd/user";
    EXPECT_TRUE(QDir(units).isEmpty());
}

TEST(TspFilesService, names_that_are_no_unit_names_are_refused)
{
    const QString program = quilltest::MakeEmptyTempDir("service-names") + "daemon";
    QFile::copy("/bin/sleep", program);
    for (const char *name : {"", "../escape", "a b", "-option", "x/y", ".hidden"}) {
        SCOPED_TRACE(name);

        EXPECT_FALSE(TspFiles::InstallService(program, name, "D", "", "", ""));
        EXPECT_FALSE(TspFiles::ServiceExists(name));
        EXPECT_FALSE(TspFiles::ServiceStart(name, 100));
    }
    EXPECT_FALSE(TspFiles::InstallService(program + ".missing", "quilltest-missing", "D", "", "", ""));
}

namespace {

// A user service manager answering "systemctl --user" as systemd does, put
// first on the search path by the fixture.
const char kSystemctlPeer[] = R"peer(#!/usr/bin/python3
"""A user service manager for tests, answering "systemctl --user" as systemd does.

Its units live in the JSON file named by QUILL_TEST_SYSTEMD:
  {"units": {"<unit>": {"states": [...], "after_stop": [...], "after_start": [...],
                        "refuse": false, "exec": "..."}},
   "log": [[arguments...], ...]}
Each "show" of ActiveState takes the first of "states", dropping it while more
follow, so a unit can move through states as it is watched.
"""
import json
import os
import sys


def main(argv):
    path = os.environ["QUILL_TEST_SYSTEMD"]
    with open(path, encoding="utf-8") as f:
        state = json.load(f)
    args = [a for a in argv if a != "--user"]
    state["log"].append(args)
    code = run(state, args)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(state, f)
    return code


def run(state, args):
    verb = args[0] if args else ""
    units = state["units"]
    if verb in ("show-environment", "daemon-reload", "enable", "disable"):
        return 0
    if verb == "show":
        unit = units.get(args[-1])
        for arg in args[1:-1]:
            name = arg.split("=", 1)[1]
            print(f"{name}={prop(unit, name)}")
        return 0
    if verb in ("stop", "start"):
        unit = units.get(args[-1])
        if unit is None or unit.get("refuse"):
            return 1
        unit["states"] = list(unit.get("after_" + verb, unit["states"]))
        return 0
    return 1


def prop(unit, name):
    if name == "LoadState":
        return "loaded" if unit is not None else "not-found"
    if unit is None:
        return ""
    if name == "ActiveState":
        states = unit["states"]
        return states.pop(0) if len(states) > 1 else states[0]
    if name == "ExecStart":
        return unit.get("exec", "")
    return ""


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
)peer";

// Services against the test's own user service manager.
class TspFilesServiceManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString bin = quilltest::MakeTempDir("fake-bin");
        QFile peer(bin + "systemctl");
        ASSERT_TRUE(peer.open(QIODevice::WriteOnly));
        peer.write(kSystemctlPeer);
        peer.close();
        peer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        FOldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin) + ':' + FOldPath);
        FStateFile = quilltest::TempRoot() + "/systemd-state.json";
        qputenv("QUILL_TEST_SYSTEMD", QFile::encodeName(FStateFile));
        QDir(UnitFolder()).removeRecursively();
        SetUnits(QJsonObject());
    }

    void TearDown() override
    {
        qputenv("PATH", FOldPath);
        qunsetenv("QUILL_TEST_SYSTEMD");
    }

    static QString UnitFolder()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/systemd/user/";
    }

    void SetUnits(const QJsonObject &AUnits)
    {
        QFile file(FStateFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"units", AUnits}, {"log", QJsonArray()}}).toJson());
    }

    // The verbs the manager was asked for, other than queries.
    QStringList Requests() const
    {
        QFile file(FStateFile);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList requests;
        for (const QJsonValue &entry : QJsonDocument::fromJson(file.readAll())["log"].toArray()) {
            const QJsonArray args = entry.toArray();
            if (args[0].toString() != "show")
                requests << args[0].toString() + ' ' + args.last().toString();
        }
        return requests;
    }

private:
    QByteArray FOldPath;
    QString FStateFile;
};

// A unit's states, the time limit (long enough, or short to be reached),
// the result and the requests the manager got.
struct TServiceCase
{
    const char *name;
    QJsonObject unit;
    int timeout;
    bool result;
    QStringList requests;
};

constexpr int kLong = 60000;
constexpr int kShort = 300;

QJsonObject Unit(const QStringList &AStates, const QStringList &AfterStop = {}, const QStringList &AfterStart = {})
{
    return {{"states", QJsonArray::fromStringList(AStates)},
            {"after_stop", QJsonArray::fromStringList(AfterStop.isEmpty() ? AStates : AfterStop)},
            {"after_start", QJsonArray::fromStringList(AfterStart.isEmpty() ? AStates : AfterStart)}};
}

} // namespace

TEST_F(TspFilesServiceManagerTest, stop_follows_the_state_until_stopped_or_the_time_limit)
{
    const TServiceCase cases[] = {
        {"stopped", Unit({"inactive"}), kLong, true, {}},
        {"running", Unit({"active"}, {"deactivating", "inactive"}), kLong, true, {"stop d.service"}},
        {"stop pending at the limit", Unit({"deactivating"}), kShort, true, {}},
        {"start pending at the limit", Unit({"activating"}), kShort, false, {}},
        {"refusing to stop", QJsonObject{{"states", QJsonArray{"active"}}, {"refuse", true}}, kShort, false, {}},
    };
    for (const TServiceCase &c : cases) {
        SCOPED_TRACE(c.name);
        SetUnits({{"d.service", c.unit}});

        EXPECT_EQ(TspFiles::ServiceStop("d", c.timeout), c.result);

        if (!c.unit["refuse"].toBool()) {
            EXPECT_EQ(Requests().filter("stop"), c.requests);
        }
    }
}

TEST_F(TspFilesServiceManagerTest, start_returns_once_the_request_is_accepted)
{
    const TServiceCase cases[] = {
        {"stopped", Unit({"inactive"}, {}, {"activating"}), kLong, true, {"start d.service"}},
        {"running", Unit({"active"}), kLong, true, {}},
        {"start pending at the limit", Unit({"activating"}), kShort, true, {}},
        {"stop pending at the limit", Unit({"deactivating"}), kShort, false, {}},
        {"failed, start refused", QJsonObject{{"states", QJsonArray{"failed"}}, {"refuse", true}}, kLong, false,
         {"start d.service"}},
    };
    for (const TServiceCase &c : cases) {
        SCOPED_TRACE(c.name);
        SetUnits({{"d.service", c.unit}});

        EXPECT_EQ(TspFiles::ServiceStart("d", c.timeout), c.result);

        EXPECT_EQ(Requests().filter("start"), c.requests);
    }
    SetUnits({});
    EXPECT_FALSE(TspFiles::ServiceStart("d", 300));
}

TEST_F(TspFilesServiceManagerTest, service_file_is_the_stored_command_line)
{
    QJsonObject unit = Unit({"active"});
    unit["exec"] = "{ path=/opt/q/daemon ; argv[]=/opt/q/daemon --serve 1 ; ignore_errors=no ; start_time=[n/a] }";
    SetUnits({{"d.service", unit}});

    EXPECT_TRUE(TspFiles::ServiceExists("d"));
    EXPECT_EQ(TspFiles::ServiceFile("d"), "/opt/q/daemon --serve 1");
    EXPECT_FALSE(TspFiles::ServiceExists("other"));
}

TEST_F(TspFilesServiceManagerTest, install_writes_an_enabled_user_unit_and_its_registry_record)
{
    const QString folder = quilltest::MakeEmptyTempDir("service dir");
    const QString program = folder + "da%e$mon";
    QFile::copy("/bin/sleep", program);
    const QString dependencies = QString("a.service") + QChar() + "../bad" + QChar() + QChar();

    ASSERT_TRUE(TspFiles::InstallService(program, "qd", "Quill\nDaemon", "Runs things", dependencies, "a"));

    QFile unit(UnitFolder() + "qd.service");
    ASSERT_TRUE(unit.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(unit.readAll());
    EXPECT_TRUE(text.contains("Description=Quill Daemon\n"));
    EXPECT_TRUE(text.contains("Requires=a.service\nAfter=a.service\n"));
    EXPECT_TRUE(text.contains("ExecStart=\"" + folder + "da%%e$$mon\"\n"));
    EXPECT_EQ(Requests(), QStringList({"show-environment show-environment", "daemon-reload daemon-reload",
                                       "enable qd.service"}));
    EXPECT_FALSE(TspFiles::InstallService(program, "qd", "Again", "", "", ""));

    SetUnits({{"qd.service", Unit({"inactive"})}});
    EXPECT_TRUE(TspFiles::UninstallService("qd"));
    EXPECT_FALSE(QFile::exists(UnitFolder() + "qd.service"));
}

TEST_F(TspFilesServiceManagerTest, a_program_path_with_a_control_character_is_refused)
{
    const QString folder = quilltest::MakeEmptyTempDir("control");
    for (const QString &name : {QString("d\nExecStartPre=false\nX=y"), QString("d\rx"), QString("d\tx")}) {
        SCOPED_TRACE(name.toStdString());
        const QString program = folder + name;
        ASSERT_TRUE(QFile::copy("/bin/sleep", program));

        EXPECT_FALSE(TspFiles::InstallService(program, "qc", "Daemon", "", "", ""));

        EXPECT_FALSE(QFile::exists(UnitFolder() + "qc.service"));
    }
}
