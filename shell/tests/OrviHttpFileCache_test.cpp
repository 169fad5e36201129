#include "OrviHttpFileCache.h"

#include "OrviNetResponse.h"
#include "PlatformServer.h"
#include "QuillTest.h"

#include <QtCore/QBuffer>
#include <QtCore/QThread>

#include <gtest/gtest.h>

namespace {

class OrviHttpFileCacheTest : public ::testing::Test
{
protected:
    void SetUp() override { FServer.Reset(); }

    // One file GET of APath; the bytes it gave.
    QByteArray Fetch(const QString &APath, TOrviDataAccessType AAccess = datComm, const QString &AIfNoneMatch = {})
    {
        TOrviBizHttpRequest request(0, TOrviHasVersion::Without);
        request.DataAccessType = AAccess;
        if (!AIfNoneMatch.isEmpty())
            request.GetHeaderList().SetValue("If-None-Match", AIfNoneMatch);
        QBuffer content;
        content.open(QIODevice::ReadWrite);
        TOrviStreamResponse response(&content);
        TOrviGetFileCmd cmd(FServer.Url(APath), request, response, content);
        TOrviHttpCmdExecute::Execute(cmd);
        return content.data();
    }

    std::optional<TOrviTemporaryResourseData> Row(const QString &APath) const
    {
        TOrviTemporaryResourseData data;
        if (!TOrviTemporaryResourseDBInstance::Instance().GetTemporaryFileQuery(FServer.Url(APath), data))
            return std::nullopt;
        return data;
    }

    QStringList ConditionalHeaders() const
    {
        QStringList result;
        for (const plat::JsonPtr &request : FServer.Requests())
            result << quilltest::TPlatformServer::HeaderOf(request, "If-None-Match");
        return result;
    }

    quilltest::TPlatformServer FServer;
};

} // namespace

TEST_F(OrviHttpFileCacheTest, a_fresh_file_is_served_without_a_request_and_refresh_kinds_revalidate_or_bypass)
{
    const QString path = "/_test/cached?body=a1&max_age=600";

    EXPECT_EQ(Fetch(path), "a1");
    EXPECT_EQ(Fetch(path), "a1");
    EXPECT_EQ(FServer.Requests().size(), 1);
    EXPECT_EQ(Fetch(path, datF5), "a1");
    EXPECT_EQ(Fetch(path, datF5AndCtrl), "a1");

    const QString etag = Row(path)->ETag;
    EXPECT_EQ(ConditionalHeaders(), QStringList({"", etag, ""}));
}

TEST_F(OrviHttpFileCacheTest, a_stale_file_is_revalidated_and_a_304_serves_the_kept_bytes)
{
    const QString path = "/_test/cached?body=b2&max_age=2";
    EXPECT_EQ(Fetch(path), "b2");
    const QDateTime stored = Row(path)->FileCreateTime;
    QThread::msleep(2200);

    EXPECT_EQ(Fetch(path), "b2");

    const auto row = Row(path);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->UseCount, 2);
    EXPECT_GT(row->FileCreateTime, stored);
    EXPECT_EQ(ConditionalHeaders(), QStringList({"", row->ETag}));
}

TEST_F(OrviHttpFileCacheTest, an_etag_alone_keeps_nothing)
{
    EXPECT_EQ(Fetch("/_test/cached?body=c3&lm=0"), "c3");

    EXPECT_FALSE(Row("/_test/cached?body=c3&lm=0"));
}

TEST_F(OrviHttpFileCacheTest, a_304_without_a_kept_file_drops_the_row_and_repeats_a_plain_get)
{
    const QString path = "/_test/cached?body=d4&max_age=600";
    Fetch(path);
    const QString etag = Row(path)->ETag;
    FServer.Reset();

    EXPECT_EQ(Fetch(path, datF5AndCtrl, etag), "d4");

    EXPECT_EQ(ConditionalHeaders(), QStringList({etag, ""}));
    EXPECT_EQ(Row(path)->UseCount, 1);
}
