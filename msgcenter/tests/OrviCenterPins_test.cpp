// The deployment's pinned certificates ([Platform] CertificatePins of the
// all-users Service.ini), which the program installs at start as the pin
// source of its TLS links and HTTP requests.

#include "MsgServer.h"
#include "OrviCenterSettings.h"
#include "OrviPaths.h"
#include "OrviService.h"
#include "OrviTaskCustomMsg.h"
#include "frmMain.h"

#include <ProxyWindow.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>

namespace {

class TOrviCenterPinsTest : public ::testing::Test
{
protected:
    void SetUp() override { plat::SetCertificatePinSource(&TOrviCenterSettings::CertificatePins); }
    void TearDown() override
    {
        plat::SetCertificatePinSource({});
        QFile::remove(TOrviPath::GetPathObj().GetAllUsersServiceConf());
        QDir(TOrviPaths::CreateOrviSysPath("OrviCenter/")).removeRecursively();
    }

    static void WritePins(const QString &ARecords)
    {
        plat::TIniFile(TOrviPath::GetPathObj().GetAllUsersServiceConf())
            .WriteString(QStringLiteral("Platform"), QStringLiteral("CertificatePins"), ARecords);
    }
};

} // namespace

TEST_F(TOrviCenterPinsTest, the_settings_give_their_sha2_records)
{
    WritePins("localhost,sha256,AB:CD; broken ;old.example,sha1,EF;b.example,SSLSHA384,01");

    const plat::TCertificatePins pins = TOrviCenterSettings::CertificatePins();

    ASSERT_EQ(pins.size(), 2);
    EXPECT_EQ(pins[0].Domain, "localhost");
    EXPECT_EQ(pins[0].Algorithm, "sha256");
    EXPECT_EQ(pins[0].Fingerprint, "AB:CD");
    EXPECT_EQ(pins[1].Domain, "b.example");
    EXPECT_EQ(pins[1].Algorithm, "sha384");
}

// The push link accepts the token and the conversation list is fetched, both
// over TLS to a server whose certificate only its pin vouches for.
TEST_F(TOrviCenterPinsTest, a_login_links_to_a_self_signed_push_service_by_its_pin)
{
    TMsgServer server(TMsgServerCertificate::SelfSigned);
    WritePins("localhost,sha256," + server.Fingerprint());
    server.Hook("token", R"({"token":"T1","account":"u1"})");
    TProxyWindow proxy;
    qputenv(TOrviService::ProxyWindowVariable, QByteArray::number(proxy.Handle()));
    TfrmMain form;
    qunsetenv(TOrviService::ProxyWindowVariable);

    TOrviTaskCustomMsg::SendMsg(form.Service()->Handle(), proxy.Handle(), orviMsg::Request,
                                QStringLiteral(R"({"path":"/login","data":{"account":"u1","url":"%1",)"
                                               R"("token":"T1","appList":[]}})")
                                    .arg(server.URL()));

    EXPECT_TRUE(server.WaitCount("list", 1));
    EXPECT_EQ(server.Count("upgrades"), 1);
}
