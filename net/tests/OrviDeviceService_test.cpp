#include "OrviDeviceService.h"

#include "LocalServer.h"
#include "NamedObject.h"
#include "OrviPaths.h"
#include "OrviTaskCustomMsg.h"
#include "ProxyWindow.h"
#include "QuillTest.h"
#include "spJsonObject.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace {

// A page window that answers every message with AAnswer.
class TPage : public TProxyWindow
{
public:
    explicit TPage(plat::LRESULT AAnswer = 1)
    {
        SetAnswer([AAnswer](const TProxyMessage &) { return AAnswer; });
    }

    // What it heard: "1025", "1026", or "<kind> <JSON text>".
    QStringList Heard() const
    {
        QStringList heard;
        for (const TProxyMessage &m : Received())
            heard << (m.Kind ? QStringLiteral("%1 %2").arg(m.Kind).arg(m.Text()) : QString::number(m.Message.Msg));
        return heard;
    }

    bool WaitFor(const QString &AEntry) const
    {
        return quilltest::WaitFor([&] { return Heard().contains(AEntry); }, std::chrono::seconds(15));
    }
};

QString DeviceError(const QString &AText)
{
    return QStringLiteral("1028 ") + TOrviTaskCustomMsg::StrJson(1030, AText);
}

// The device "abc" served by the local application peer, known through
// Device.ini and running.
class DeviceServiceTest : public ::testing::Test
{
protected:
    DeviceServiceTest()
    {
        const QString program = quilltest::MakeTempDir(QStringLiteral("device")) + QStringLiteral("driver");
        QFile(program).open(QIODevice::WriteOnly);
        QDir().mkpath(TOrviPaths::GetOrviBrowserPath());
        QFile ini(TOrviPaths::GetOrviBrowserPath() + QStringLiteral("Device.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write(QStringLiteral("[abc]\nPort=%1\nPath=%2\n").arg(Server.Port()).arg(program).toUtf8());
        ini.close();
        Service.Initialize(0, 0);
    }
    ~DeviceServiceTest() override { QFile::remove(TOrviPaths::GetOrviBrowserPath() + QStringLiteral("Device.ini")); }

    void Connecte(const TPage &APage)
    {
        Service.DoTask(APage.Handle(), QStringLiteral(R"({"path":" Connecte ","data":" abc "})"));
    }

    void Request(const TPage &APage, const QString &ARequest)
    {
        const TspRef<IDataObject> data = TspJsonSupport::CreateObject();
        data->SetS(QStringLiteral("device"), QStringLiteral("abc"));
        data->SetS(QStringLiteral("request"), ARequest);
        const TspRef<IDataObject> request = TspJsonSupport::CreateObject();
        request->SetS(QStringLiteral("path"), QStringLiteral("Request"));
        request->SetO(QStringLiteral("data"), data);
        Service.DoTask(APage.Handle(), request->AsJSON());
    }

    quilltest::TLocalServer Server{QStringLiteral("app_server.py"), {QStringLiteral("--app"), QStringLiteral("abc")}};
    plat::TNamedObject Running{QStringLiteral("8CA03539_0726_417B_824F_FB0232723468_abc")};
    TOrviDeviceService Service{0, QStringLiteral("device")};
};

} // namespace

TEST_F(DeviceServiceTest, a_window_connected_twice_hears_the_device_once)
{
    TPage page;

    Connecte(page);
    ASSERT_TRUE(page.WaitFor("1025"));
    Connecte(page);
    Request(page, R"({"close":true})");

    ASSERT_TRUE(page.WaitFor(DeviceError(QStringLiteral("连接超时"))));
    quilltest::WaitFor([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(page.Heard().count("1025"), 1);
    EXPECT_EQ(page.Heard().count("1026"), 1);
    EXPECT_EQ(page.Heard().count(DeviceError(QStringLiteral("连接超时"))), 1);
}

TEST_F(DeviceServiceTest, a_request_is_answered_to_the_window_that_asked)
{
    TPage page;
    TPage asking;
    Connecte(page);
    ASSERT_TRUE(page.WaitFor("1025"));

    Request(asking, R"({"answer":"ok"})");

    const QString response = QStringLiteral("1029 ") + TOrviTaskCustomMsg::AryJson(1028, {"1001", "ok"});
    ASSERT_TRUE(asking.WaitFor(response));
    EXPECT_EQ(asking.Heard(), QStringList{response});
}

TEST_F(DeviceServiceTest, a_device_error_reaches_every_window_and_a_silent_window_is_dropped)
{
    TPage silent(0);
    TPage first;
    TPage second;
    Connecte(silent);
    ASSERT_TRUE(silent.WaitFor("1025"));
    Connecte(first);
    Connecte(second);

    Request(first, R"({"close":true})");

    ASSERT_TRUE(first.WaitFor(DeviceError(QStringLiteral("连接超时"))));
    ASSERT_TRUE(second.WaitFor(DeviceError(QStringLiteral("连接超时"))));
    EXPECT_EQ(silent.Heard(), QStringList{"1025"});
}

TEST(TOrviDeviceService, error_codes_have_their_texts)
{
    EXPECT_EQ(TOrviDeviceService::ErrorText(1, "x"), QStringLiteral("无效应用名"));
    EXPECT_EQ(TOrviDeviceService::ErrorText(7, "x"), QStringLiteral("没有权限访问"));
    EXPECT_EQ(TOrviDeviceService::ErrorText(1021, "Invalid port."), QStringLiteral("Invalid port."));
}
