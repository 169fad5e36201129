// The usage notices against the local platform server as statistics site.

#include "OrviClientInfo.h"

#include "OrviCipher.h"
#include "OrviHardwareId.h"
#include "OrviPath.h"
#include "OrviVersionFolder.h"
#include "PlatformServer.h"
#include "QuillTest.h"

#include <Folders.h>
#include <JsonNode.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class TClientInfoTest : public ::testing::Test
{
protected:
    void TearDown() override { SetStatisticsSite(QString()); }

    // The platform settings name ASite as the statistics site (none for empty).
    static void SetStatisticsSite(const QString &ASite)
    {
        const QString fileName = TOrviPath::GetPathObj().GetAllUsersServiceConf();
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        QFile settings(fileName);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (!ASite.isEmpty())
            settings.write("[Platform]\nStatisticsSite=" + ASite.toUtf8() + "\n");
    }
    // The notices the server received: path, then the formJson text.
    QList<QStringList> Notices() const
    {
        QList<QStringList> notices;
        const plat::JsonPtr answer = Server.Get("/_test/useragent");
        EXPECT_TRUE(answer && answer->Get("notices")) << (answer ? answer->AsJson().toStdString() : "none");
        if (!answer || !answer->Get("notices"))
            return notices;
        for (const plat::JsonPtr &notice : answer->Get("notices")->Elements())
            notices << QStringList{notice->GetString("path"), notice->GetString("formJson")};
        return notices;
    }

    quilltest::TPlatformServer Server;
};

} // namespace

TEST_F(TClientInfoTest, the_open_notice_goes_in_the_background_and_the_close_notice_at_once)
{
    Server.Get("/_test/useragent?reset=1");
    SetStatisticsSite(Server.Url("/"));

    TOrviClientInfo::PushOpen();
    ASSERT_TRUE(quilltest::WaitFor([&] { return Notices().size() == 1; }));
    TOrviClientInfo::PushClose();

    const QList<QStringList> notices = Notices();
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[0][0], "/useragent/open");
    EXPECT_EQ(notices[1][0], "/useragent/close");
    const plat::JsonPtr notice = plat::TJsonNode::Parse(notices[1][1]);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->Count(), 2);
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(notice->GetString("deviceId")).hasMatch());
    EXPECT_EQ(notice->GetString("deviceId"), TOrviCipher::MD5_32AsHex(GetHardwareId()).toUpper());
    EXPECT_EQ(notice->GetString("clientVersion"), FileVersionText(plat::ProgramFileName()));
    EXPECT_EQ(notices[0][1], notices[1][1]);
}

TEST_F(TClientInfoTest, the_identity_itself_is_never_sent)
{
    Server.Get("/_test/useragent?reset=1");
    SetStatisticsSite(Server.Url(QString()));

    TOrviClientInfo::PushClose();

    const QList<plat::JsonPtr> requests = Server.Requests();
    const auto close = std::find_if(requests.begin(), requests.end(),
                                    [](const plat::JsonPtr &R) { return R->GetString("path") == "/useragent/close"; });
    ASSERT_NE(close, requests.end());
    EXPECT_FALSE((*close)->AsJson().contains(GetHardwareId()));
}

TEST_F(TClientInfoTest, without_a_site_nothing_is_sent_and_a_dead_site_raises_nothing)
{
    Server.Get("/_test/useragent?reset=1");
    const int before = int(Server.Requests().size());

    TOrviClientInfo::PushClose();
    TOrviClientInfo::PushOpen();

    EXPECT_EQ(Server.Requests().size(), before);
    quilltest::TPlatformServer gone;
    SetStatisticsSite(gone.Url(QString()));
    gone.Stop();
    EXPECT_NO_THROW(TOrviClientInfo::PushClose());
}
