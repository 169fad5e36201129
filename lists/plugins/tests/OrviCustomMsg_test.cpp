#include "OrviCustomMsg.h"

#include "PostMsgHelper.h"

#include "QuillTest.h"
#include "LinkService.h"
#include "TestPeer.h"

#include <NamedObject.h>

#include <gtest/gtest.h>

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include <algorithm>
#include <thread>

using plat::TMessage;
using plat::WM_USER;

namespace {

class TOrviCustomMsgTest : public ::testing::Test
{
protected:
    // Starts the service in the peer process and waits until it is there.
    void StartService(const QString &AMode, int ADelayMs = 0)
    {
        FPeer = std::make_unique<testpeer::TPeer>("TOrviCustomMsgPeer.DISABLED_serve",
                                                 QStringList{kName, AMode, QString::number(ADelayMs)});
        ASSERT_EQ(FPeer->ReadLine(), "ready");
    }

    // The peer's next lines; a posted message may be served after a later
    // sent one, so "established" has no fixed place among them.
    QStringList ReadLines(int ACount)
    {
        QStringList lines;
        for (int i = 0; i < ACount; ++i)
            lines.append(FPeer->ReadLine());
        lines.removeAll(QStringLiteral("established"));
        return lines;
    }

    void Connect()
    {
        FClient.OnConnected = [this](TOrviCustomMsgClient *) { ++FConnected; };
        FClient.SetServiceName(kName);
        FClient.Loaded();
    }

    const QString kName = QStringLiteral("QuillTest.LinkService");
    std::unique_ptr<testpeer::TPeer> FPeer;
    TOrviCustomMsgClient FClient;
    int FConnected = 0;
};

} // namespace

namespace {

// In the peer: says it is ready and serves messages until its input ends.
void ServeUntilTheEnd()
{
    QEventLoop loop;
    std::thread input([&loop] {
        testpeer::WaitForEnd();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    testpeer::Say("ready");
    loop.exec();
    input.join();
}

} // namespace

TEST(TOrviCustomMsgPeer, DISABLED_serve)
{
    testpeer::JoinTestRuntime();
    const QStringList arguments = testpeer::PeerArguments();
    TLinkService service(arguments.value(0), arguments.value(1) == "accept", arguments.value(2).toInt());
    ServeUntilTheEnd();
}

TEST(TOrviCustomMsgPeer, DISABLED_impostor)
{
    testpeer::JoinTestRuntime();
    const QStringList arguments = testpeer::PeerArguments();
    TLinkImpostor impostor(arguments.value(0), arguments.value(1).toULongLong(), arguments.value(2) == "holds");
    ServeUntilTheEnd();
}

// Any process of the user can send to the client's window: one that answers
// the discovery without the service's named object, and one that holds it
// but offers itself to the connected client and forges its responses.
TEST_F(TOrviCustomMsgTest, other_processes_offering_themselves_or_answering_change_nothing)
{
    testpeer::TPeer answering("TOrviCustomMsgPeer.DISABLED_impostor", {kName, "0", "plain"});
    ASSERT_EQ(answering.ReadLine(), "ready");
    StartService("accept", 300);
    Connect();
    ASSERT_NE(FClient.Service(), 0u);
    testpeer::TPeer intruding("TOrviCustomMsgPeer.DISABLED_impostor",
                              {kName, QString::number(FClient.Handle()), "holds"});
    ASSERT_EQ(intruding.ReadLine(), "ready");
    const QByteArray request("abc");

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QByteArray response;
        EXPECT_TRUE(FClient.Request(&request, &response, 10000));
        EXPECT_EQ(response, QByteArray("cba"));
    }

    EXPECT_EQ(plat::WindowProcess(FClient.Service()), pid_t(FPeer->Process().processId()));
    EXPECT_EQ(ReadLines(5), (QStringList{"name " + kName, "request abc after 0 responses",
                                         "request abc after 1 responses", "request abc after 2 responses"}));
    for (testpeer::TPeer *impostor : {&answering, &intruding}) {
        impostor->Finish();
        EXPECT_EQ(impostor->ReadLine(1000), QString());
    }
}

TEST_F(TOrviCustomMsgTest, open_without_the_named_object_fails_and_leaves_activate_false)
{
    ASSERT_FALSE(plat::TNamedObject::Exists(kName));

    Connect();

    EXPECT_FALSE(FClient.Activate());
    EXPECT_EQ(FClient.Service(), 0u);
}

TEST_F(TOrviCustomMsgTest, a_service_rejecting_the_name_never_becomes_the_peer)
{
    StartService("reject");

    Connect();

    EXPECT_EQ(FPeer->ReadLine(), "name " + kName);
    EXPECT_TRUE(FClient.Activate());
    EXPECT_EQ(FClient.Service(), 0u);
    EXPECT_EQ(FConnected, 0);
    EXPECT_EQ(FClient.SendMsg(WM_USER + 1, 0, plat::LPARAM(0)), 0);
}

TEST_F(TOrviCustomMsgTest, a_request_gets_its_response_bytes)
{
    StartService("accept");
    Connect();
    ASSERT_NE(FClient.Service(), 0u);
    const QByteArray request("abc");
    QByteArray response;

    EXPECT_TRUE(FClient.Request(&request, &response, 10000));

    EXPECT_EQ(response, QByteArray("cba"));
    EXPECT_EQ(FConnected, 1);
    EXPECT_EQ(ReadLines(3), (QStringList{"name " + kName, "request abc after 0 responses"}));
    EXPECT_EQ(FClient.SendMsg(WM_USER + 1, 0, plat::LPARAM(0)), 0);
}

TEST_F(TOrviCustomMsgTest, a_second_request_reaches_the_service_after_the_first_response)
{
    StartService("accept", 300);
    Connect();
    const QByteArray first("r1");
    const QByteArray second("r2");

    EXPECT_TRUE(FClient.Request(&first, 10000));
    EXPECT_TRUE(FClient.Request(&second, 10000));

    EXPECT_EQ(ReadLines(4), (QStringList{"name " + kName, "request r1 after 0 responses",
                                         "request r2 after 1 responses"}));
}

TEST_F(TOrviCustomMsgTest, a_dead_peer_leaves_no_stale_pending_request)
{
    StartService("accept", -1);
    Connect();
    const QByteArray request("x");
    ASSERT_TRUE(FClient.Request(&request, 10000));

    FPeer->Process().kill();
    FPeer->Process().waitForFinished();

    // Without the mend these would wait out their whole time-out.
    EXPECT_FALSE(FClient.Request(&request, 600000));
    EXPECT_FALSE(FClient.Request(&request, 600000));
}
