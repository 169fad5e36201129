// The application link's client against the local application peer
// (testing/servers/app_server.py) named in Device.ini.

#include "OrviAppComm.h"

#include "DeviceProgram.h"
#include "OrviPaths.h"
#include "QuillTest.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <mutex>

namespace {

using quilltest::TDeviceProgram;

const QString TwoCommands = QStringLiteral(R"([{"command":"A","params":[{"caption":"x","type":1,"defValue":"3"}]},{"command":"B"}])");

// What the client told its owner, from whichever thread told it.
struct THeard
{
    mutable std::mutex Lock;
    QStringList Lines;

    void Add(const QString &ALine)
    {
        std::lock_guard guard(Lock);
        Lines << ALine;
    }
    QStringList Get() const
    {
        std::lock_guard guard(Lock);
        return Lines;
    }
};

class TAppClientTest : public ::testing::Test
{
protected:
    // A client of AName that reports what it hears.
    void Listen(const QString &AName)
    {
        Client.SetAppName(AName);
        Client.Timeout = 5000;
        Client.OnError = [this](TOrviAppComm &, std::uint32_t ACode) { Heard.Add(QStringLiteral("error %1").arg(ACode)); };
        Client.OnGetDataEvent = [this](TOrviAppClient &, const QString &AData) { Heard.Add(u"data "_qs + AData); };
        Client.OnExecServerApp = [this](TOrviAppClient &, const QString &AFile, const QString &AParameters) {
            Heard.Add(u"exec "_qs + AFile + u' ' + AParameters);
        };
    }
    bool HeardLine(const QString &ALine) const
    {
        return quilltest::WaitFor([&] { return Heard.Get().contains(ALine); }, std::chrono::seconds(10));
    }
    static void WriteDeviceIni(const QString &AText)
    {
        QDir().mkpath(TOrviPaths::GetOrviBrowserPath());
        QFile ini(TOrviPaths::GetOrviBrowserPath() + QStringLiteral("Device.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(AText.toUtf8());
    }
    // An existing program file.
    static QString ProgramFile()
    {
        const QString program = quilltest::MakeTempDir(QStringLiteral("app")) + QStringLiteral("driver");
        QFile(program).open(QIODevice::WriteOnly);
        return program;
    }

    TOrviAppClient Client;
    THeard Heard;
};

} // namespace

TEST_F(TAppClientTest, opens_a_session_with_the_connect_message_and_agrees_on_the_newer_protocol)
{
    TDeviceProgram program(QStringLiteral("scale"), TwoCommands);
    Listen(QStringLiteral("scale"));

    Client.SetActive(true);

    ASSERT_TRUE(Client.Active());
    EXPECT_FALSE(Client.Session().isEmpty());
    EXPECT_TRUE(Client.Request(QStringLiteral(R"({"echo":"connecte"})")).startsWith("APP/1.0\n0\nconnecte\n"));
#if !defined(__SANITIZE_ADDRESS__)
    // The agreement waits 10 ms, which a sanitizer build may miss.
    EXPECT_EQ(Client.Protocol(), "APP/1.1");
#endif
}

TEST_F(TAppClientTest, refreshed_commands_are_held_from_the_last_answered_to_the_first)
{
    TDeviceProgram program(QStringLiteral("scale"), TwoCommands);
    Listen(QStringLiteral("scale"));
    Client.SetActive(true);

    Client.RefreshCommandList();
    Client.RefreshCommandList();

    ASSERT_EQ(Client.Commands.Count(), 2);
    EXPECT_EQ(Client.Commands.Items(0).Command, "B");
    EXPECT_EQ(Client.Commands.Items(1).Command, "A");
    const TOrviAppCommand *a = Client.Commands.FindCommand(QStringLiteral("a"));
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->Params.Count(), 1);
    EXPECT_EQ(a->Params.Items(0).DataType, lftInteger);
    EXPECT_EQ(a->Params.Items(0).DefaultValue, "3");
    EXPECT_EQ(Client.Commands.FindCommand(QString()), nullptr);
    EXPECT_EQ(program.Received().count("getCommands"), 2);
}

TEST_F(TAppClientTest, pushed_events_go_to_their_data_set_or_to_the_owner)
{
    TDeviceProgram program(QStringLiteral("scale"), TwoCommands);
    Listen(QStringLiteral("scale"));
    Client.DataSets.AddDataSet(QStringLiteral("称重")).OnTrigger = [this](TOrviAppDataSet &, const QString &ARows) {
        Heard.Add(u"称重 "_qs + ARows);
    };
    Client.SetActive(true);
    const QString withoutRows = QStringLiteral(R"({"quillgrid":{"version":1,"dataName":"称重"}})");
    const QString unknown = QStringLiteral(R"({"quillgrid":{"version":1,"dataName":"皮重"},"dataSet":[]})");
    const plat::JsonPtr push = plat::TJsonNode::Object();
    const plat::JsonPtr events = plat::TJsonNode::Array();
    events->Append(plat::TJsonNode::String(withoutRows));
    events->Append(plat::TJsonNode::String(unknown));
    events->Append(plat::TJsonNode::String(QStringLiteral("no json")));
    push->Set(QStringLiteral("events"), events);

    EXPECT_EQ(Client.Request(push->AsJson()), "done");

    EXPECT_TRUE(HeardLine(u"称重 []"_qs));
    EXPECT_TRUE(HeardLine(u"data "_qs + unknown));
    EXPECT_EQ(Heard.Get().size(), 2);
}

TEST_F(TAppClientTest, a_refusal_is_error_7_and_a_silent_answer_error_6)
{
    TDeviceProgram program(QStringLiteral("scale"), TwoCommands);
    Listen(QStringLiteral("scale"));
    Client.SetActive(true);

    EXPECT_TRUE(Client.Request(QStringLiteral(R"({"appErr":true})")).isEmpty());
    EXPECT_EQ(Client.LastErrorCode(), 7u);
    EXPECT_TRUE(Client.Request(QStringLiteral(R"({"delay":2})"), 100).isEmpty());
    EXPECT_EQ(Client.LastErrorCode(), 6u);

    EXPECT_TRUE(HeardLine("error 7"));
    EXPECT_TRUE(HeardLine("error 6"));
}

TEST_F(TAppClientTest, a_peer_silent_on_the_protocol_gets_commands_as_command_messages)
{
    TDeviceProgram program(QStringLiteral("scale"), TwoCommands, QString(), {QStringLiteral("--silent-protocol")});
    Listen(QStringLiteral("scale"));
    Client.SetActive(true);
    Client.RefreshCommandList();
    ASSERT_NE(Client.Commands.FindCommand(QStringLiteral("A")), nullptr);

    Client.Commands.FindCommand(QStringLiteral("A"))->Execute(1000);

    EXPECT_EQ(Client.Protocol(), "APP/1.0");
    EXPECT_TRUE(quilltest::WaitFor([&] { return program.Requests().contains(R"(command:A {"x":3})"); }))
        << program.Requests().join('\n').toStdString();
}

TEST_F(TAppClientTest, a_local_program_that_does_not_run_is_handed_to_the_owner_once)
{
    const QString program = ProgramFile();
    WriteDeviceIni(QStringLiteral("[scale]\nPort=7\nPath=%1\nParameter=-x\n").arg(program));
    Listen(QStringLiteral("scale"));

    Client.SetActive(true);

    EXPECT_FALSE(Client.Active());
    EXPECT_EQ(Heard.Get(), QStringList{u"exec "_qs + program + u" -x"_qs});
}

TEST_F(TAppClientTest, the_endpoint_s_host_decides_between_this_machine_and_another)
{
    const QString program = ProgramFile();
    TDeviceProgram peer(QStringLiteral("scale"), TwoCommands);
    // localhost in capitals with an existing program: this machine, whose program runs.
    WriteDeviceIni(QStringLiteral("[scale]\nPort=%1\nPath=%2\nHost=LOCALHOST\n").arg(peer.Port()).arg(program));
    Listen(QStringLiteral("scale"));
    Client.SetActive(true);
    EXPECT_FALSE(Client.Session().isEmpty());
    Client.SetActive(false);

    // Another machine needs no program file; nobody listens there.
    WriteDeviceIni(QStringLiteral("[scale]\nPort=%1\nHost=127.0.0.2\n").arg(peer.Port()));
    Client.SetActive(true);

    EXPECT_FALSE(Client.Active());
    EXPECT_EQ(Client.LastErrorCode(), 4u);
    EXPECT_FALSE(Heard.Get().join(u' ').contains(u"exec"));
}

TEST_F(TAppClientTest, a_name_that_is_no_identifier_is_refused_and_the_old_one_kept)
{
    Listen(QStringLiteral("scale.v2"));

    Client.SetAppName(QStringLiteral("a b"));

    EXPECT_EQ(Client.AppName(), "scale.v2");
    EXPECT_EQ(Client.LastErrorCode(), 1u);
}

TEST(TOrviAppFields, field_data_converts_defaults_by_type_and_leaves_out_empty_ones)
{
    TOrviAppFields fields;
    fields.AddField(lftString, QStringLiteral("empty"), QString());
    fields.AddField(lftInteger, QStringLiteral("count"), QStringLiteral("12a"));
    fields.AddField(lftFloat, QStringLiteral("weight"), QStringLiteral("2.5"));
    fields.AddField(lftBoolean, QStringLiteral("ok"), QStringLiteral("true"));
    fields.AddField(lftDate, QStringLiteral("day"), QStringLiteral("abc"));
    fields.AddField(lftString, QStringLiteral("COUNT"), QStringLiteral("7"));
    const double before = QDate(1899, 12, 30).daysTo(QDate::currentDate());

    const plat::JsonPtr data = fields.GetFieldData();

    EXPECT_FALSE(data->Contains("empty"));
    EXPECT_EQ(data->Get("count")->AsJson(), "\"7\"");
    EXPECT_EQ(data->Get("weight")->AsJson(), "2.5");
    EXPECT_EQ(data->Get("ok")->AsJson(), "true");
    EXPECT_GE(data->Get("day")->AsDouble(), before);
    EXPECT_LT(data->Get("day")->AsDouble(), before + 2);
    EXPECT_EQ(fields.Count(), 5);
    EXPECT_EQ(fields.GetFieldMap()->AsJson(),
              R"([{"caption":"empty","type":0},{"caption":"count","type":0,"defValue":"7"},)"
              R"({"caption":"weight","type":2,"defValue":"2.5"},{"caption":"ok","type":3,"defValue":"true"},)"
              R"({"caption":"day","type":4,"defValue":"abc"}])");
}

TEST(TOrviAppFields, an_integer_that_is_no_number_is_0)
{
    TOrviAppFields fields;
    fields.AddField(lftInteger, QStringLiteral("count"), QStringLiteral("12a"));

    EXPECT_EQ(fields.GetFieldData()->AsJson(), R"({"count":0})");
}
