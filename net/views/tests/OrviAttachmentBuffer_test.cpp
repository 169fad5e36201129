/*
 * Checks the buffer of downloaded pictures and barcodes, the uploads and the file addresses
 * against the local platform server, mainly by counting the requests that reach it: an answer out
 * of the buffer leaves no request behind. The fixture uploads a picture, derives its address from
 * the resource rules and clears the server's request log, so that a test's count starts at zero.
 * The buffer is shared by the whole process, so the fixture empties it before and after a test;
 * the tests of the size limit make their own small one.
 */
#include "OrviAttachmentBuffer.h"

#include "BizViewTestBed.h"
#include "OrviAttachmentInfo.h"
#include "OrviExCellTypeInfo.h"
#include "OrviFormActionExecutor.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QImage>

#include <thread>
#include <vector>

using namespace netviewstest;

namespace {

class TOrviAttachmentBufferTest : public TBizViewTestBed
{
protected:
    void SetUp() override
    {
        // The base goes first: it creates the page service and reads the rules that FRecord is
        // bound to here. FRecord takes the address of FView.Rules, so FView must stay in place
        // while the record is used.
        TBizViewTestBed::SetUp();
        FRecord.Init(FService->FullUrl(), &FView.Rules, FService);
        Buffer().Clear();
    }
    void TearDown() override
    {
        Buffer().Clear();
        TBizViewTestBed::TearDown();
    }

    static TOrviAttachmentBuffer &Buffer() { return TOrviAttachmentBuffer::GetFileBuffer(); }

    // Stores the bytes on the server as a file of template 订单; its id.
    QString Upload(const QByteArray &AData, const QString &AName = QStringLiteral("a.png"))
    {
        QBuffer stream;
        stream.setData(AData);
        stream.open(QIODevice::ReadOnly);
        std::unique_ptr<TOrviAttachmentInfo> info;
        Buffer().PostFile(FRecord, stream, info, u"订单"_qs, AName);
        // Drops the upload from the request log, so a test counts only its own downloads.
        FServer.Reset();
        return info->FileID;
    }
    QString PicUrl(const QString &AFileId) const
    {
        return TOrviAttachmentBuffer::GetPicUrl(FRecord, u"订单"_qs, AFileId);
    }
    static QByteArray Png(int AWidth, int AHeight)
    {
        QImage image(AWidth, AHeight, QImage::Format_RGB32);
        // A new QImage holds undefined pixels; the fill makes equal sizes give equal bytes, which
        // the comparisons need.
        image.fill(Qt::red);
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        image.save(&bytes, "PNG");
        return bytes.data();
    }
    // One fixed description, so repeated calls ask for the same barcode and can meet in the
    // buffer.
    static TOrviBarCodeBuildInfo BarCode()
    {
        TOrviBarCodeBuildInfo info;
        info.BarCodeType = "QR";
        info.Msg = "A-1";
        info.Height = 10;
        info.DPI = 96;
        info.ModualWidth = 0.254f;
        return info;
    }

    TOrviBizPageService FRecord;
};

} // namespace

TEST_F(TOrviAttachmentBufferTest, a_picture_is_downloaded_once_with_the_picture_accept_types)
{
    const QByteArray png = Png(3, 2);
    const QString url = PicUrl(Upload(png));

    const QByteArray first = Buffer().GetPicFile(FRecord, url);
    // The same address again: it must come from the buffer, so the log below holds one GET and not
    // two.
    const QByteArray second = Buffer().GetPicFile(FRecord, url);

    EXPECT_EQ(first, png);
    EXPECT_EQ(second, png);
    const QList<plat::JsonPtr> requests = FServer.Requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0]->GetString("method"), "GET");
    EXPECT_EQ(quilltest::TPlatformServer::HeaderOf(requests[0], "Accept"), "application/x-orvi, image/*");
}

TEST_F(TOrviAttachmentBufferTest, bytes_handed_out_stay_unchanged_when_the_buffer_forgets_them)
{
    const QString url = PicUrl(Upload(Png(3, 2)));
    const QByteArray kept = Buffer().GetPicFile(FRecord, url);
    // Shares its data with kept, so the comparison alone would miss a write into that shared
    // memory; the later fresh download, compared with the same copy, covers that case.
    const QByteArray copy = kept;

    Buffer().DelePicFile(url);
    const QByteArray again = Buffer().GetPicFile(FRecord, url);
    Buffer().Clear();

    EXPECT_EQ(kept, copy);
    EXPECT_EQ(again, copy);
    // One request for the first download and one after DelePicFile made the buffer forget the
    // picture; the closing Clear costs none.
    EXPECT_EQ(FServer.Requests().size(), 2);
}

TEST_F(TOrviAttachmentBufferTest, a_barcode_is_asked_from_the_file_rule_of_the_barcode_template)
{
    QByteArray picture;

    const bool answered = Buffer().GetBarCodeFile(FRecord, BarCode(), picture, false);

    EXPECT_TRUE(answered);
    EXPECT_FALSE(QImage::fromData(picture, "PNG").isNull());
    const plat::JsonPtr request = FServer.LastRequest();
    // The path is decoded before comparing, because the barcode's own path may reach the server
    // percent-encoded.
    EXPECT_EQ(QUrl::fromPercentEncoding(request->GetString("path").toUtf8()),
              "/app/barcode/file/" + BarCode().GetServerPath());
    EXPECT_EQ(quilltest::TPlatformServer::HeaderOf(request, "Accept"), "application/octet-stream");
}

TEST_F(TOrviAttachmentBufferTest, a_barcode_is_kept_only_when_asked_to)
{
    // Asks twice for one barcode from an empty buffer and an empty log, and answers how many
    // requests that took. The bytes must match in either mode.
    const auto requestsFor = [&](bool AIsSaveBuffer) {
        Buffer().Clear();
        FServer.Reset();
        QByteArray first, second;
        Buffer().GetBarCodeFile(FRecord, BarCode(), first, AIsSaveBuffer);
        Buffer().GetBarCodeFile(FRecord, BarCode(), second, AIsSaveBuffer);
        EXPECT_EQ(first, second);
        return FServer.Requests().size();
    };

    EXPECT_EQ(requestsFor(false), 2);
    EXPECT_EQ(requestsFor(true), 1);
}

TEST_F(TOrviAttachmentBufferTest, clear_forgets_pictures_and_barcodes)
{
    const QString url = PicUrl(Upload(Png(3, 2)));
    QByteArray barcode;
    Buffer().GetPicFile(FRecord, url);
    Buffer().GetBarCodeFile(FRecord, BarCode(), barcode, true);
    // Both entries are in the buffer by now; from here only downloads made after the Clear are
    // counted.
    FServer.Reset();

    Buffer().Clear();
    Buffer().GetPicFile(FRecord, url);
    Buffer().GetBarCodeFile(FRecord, BarCode(), barcode, true);

    // One request for the picture and one for the barcode: a count of 1 would mean that Clear left
    // one of the two kinds behind.
    EXPECT_EQ(FServer.Requests().size(), 2);
}

TEST_F(TOrviAttachmentBufferTest, pictures_beyond_the_limit_push_out_the_least_recently_asked_for)
{
    const QByteArray png = Png(40, 30);
    const QString first = PicUrl(Upload(png, "1.png"));
    const QString second = PicUrl(Upload(png, "2.png"));
    const QString third = PicUrl(Upload(png, "3.png"));
    // Room for two and a half pictures: for 1000 bytes each the limit is 2500, so two fit and a
    // third pushes one out.
    TOrviAttachmentBuffer buffer(png.size() * 5 / 2);
    const QByteArray kept = buffer.GetPicFile(FRecord, first);
    buffer.GetPicFile(FRecord, second);
    // Asking for the first again makes the second the oldest in use, although it was stored later.
    // A buffer that evicted by storing order would drop the first and fail below.
    buffer.GetPicFile(FRecord, first);
    FServer.Reset();

    buffer.GetPicFile(FRecord, third);
    buffer.GetPicFile(FRecord, first);
    // Only the third was downloaded up to here, as the first was still kept. The second then needs
    // a new download, which makes two.
    const int afterFirst = int(FServer.Requests().size());
    buffer.GetPicFile(FRecord, second);

    EXPECT_EQ(afterFirst, 1);
    EXPECT_EQ(FServer.Requests().size(), 2);
    EXPECT_EQ(kept, png);
}

TEST_F(TOrviAttachmentBufferTest, a_picture_larger_than_the_limit_is_answered_but_not_kept)
{
    const QByteArray png = Png(40, 30);
    const QString url = PicUrl(Upload(png));
    // One byte short of the picture, the tightest limit under which it cannot be kept.
    TOrviAttachmentBuffer buffer(png.size() - 1);

    const QByteArray first = buffer.GetPicFile(FRecord, url);
    const QByteArray second = buffer.GetPicFile(FRecord, url);

    EXPECT_EQ(first, png);
    EXPECT_EQ(second, png);
    EXPECT_EQ(FServer.Requests().size(), 2);
}

TEST_F(TOrviAttachmentBufferTest, a_failed_download_keeps_nothing)
{
    const QString url = PicUrl("999999");

    EXPECT_THROW(Buffer().GetPicFile(FRecord, url), Exception);
    // The second try must reach the server again: a remembered failure, or an empty picture stored
    // in its place, would leave one request or raise nothing.
    EXPECT_THROW(Buffer().GetPicFile(FRecord, url), Exception);

    EXPECT_EQ(FServer.Requests().size(), 2);
}

TEST_F(TOrviAttachmentBufferTest, a_record_without_page_service_raises)
{
    // Never initialised, so it has no page service to send a request through; the address itself
    // does not matter.
    const TOrviBizPageService none;

    EXPECT_THROW(Buffer().GetPicFile(none, "/app/x/file/1"), EOrviNullParamException);
}

TEST_F(TOrviAttachmentBufferTest, pool_threads_and_the_main_thread_ask_at_once)
{
    const QByteArray png = Png(4, 4);
    // The pictures are equal in content but uploaded one by one, so a single expected value serves
    // for whichever address a thread picks.
    const QStringList urls{PicUrl(Upload(png)), PicUrl(Upload(png)), PicUrl(Upload(png))};
    // Counted by several threads at once, hence atomic; it is judged only after the joins.
    std::atomic<int> wrong{0};
    const auto ask = [&](int ASeed) {
        for (int i = 0; i < 12; ++i) {
            // The seed shifts the starting address, so the threads meet on the same entries in
            // differing order. Seed 1 at i = 4 takes urls[5 % 3], the third, and since 4 % 5 is 4
            // it first deletes that entry under the others.
            const QString &url = urls[(ASeed + i) % urls.size()];
            if (i % 5 == 4)
                Buffer().DelePicFile(url);
            if (Buffer().GetPicFile(FRecord, url) != png)
                ++wrong;
        }
    };

    std::vector<std::thread> pool;
    for (int seed = 1; seed <= 4; ++seed)
        pool.emplace_back(ask, seed);
    // The main thread joins in with seed 0 while the pool is running.
    ask(0);
    for (std::thread &thread : pool)
        thread.join();

    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(TOrviAttachmentBufferTest, a_stream_upload_describes_the_file_by_its_bare_name)
{
    const QByteArray png = Png(5, 5);
    QBuffer stream;
    stream.setData(png);
    stream.open(QIODevice::ReadOnly);
    std::unique_ptr<TOrviAttachmentInfo> info;

    // The name carries folders: the request must send only "a.png", while the description keeps
    // the whole path as srcFile.
    Buffer().PostFile(FRecord, stream, info, u"订单"_qs, "/x/y/a.png");

    const plat::JsonPtr request = FServer.LastRequest();
    const plat::JsonPtr parts = request->Get("parts");
    ASSERT_EQ(parts->Count(), 2);
    EXPECT_EQ(parts->At(0)->GetString("name"), "file");
    EXPECT_EQ(parts->At(0)->GetString("filename"), "a.png");
    EXPECT_EQ(parts->At(1)->GetString("name"), "templateName");
    EXPECT_EQ(parts->At(1)->GetString("text"), u"订单"_qs);
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->FileID.isEmpty());
    // The JSON is compared as text, so the order of the fields and the escaped slashes count too.
    // The size is the length of the uploaded bytes.
    EXPECT_EQ(info->SaveToJson(),
              QStringLiteral(R"({"fileId":"%1","fileName":"a.png","srcFile":"\/x\/y\/a.png","fileType":"png",)"
                             R"("fileSize":%2,"owner":""})")
                  .arg(info->FileID)
                  .arg(png.size()));
}

TEST_F(TOrviAttachmentBufferTest, an_answer_that_is_no_object_leaves_the_id_empty)
{
    // The upload address now leads to a reply whose body decodes to [7], valid JSON but an array,
    // so there is no field to read an id from. The description is still filled from the name and
    // the five bytes sent.
    FView.Rules.ReadFromJson(plat::TJsonNode::Parse(
        uR"([{"name": "fileList", "url": "/_test/status?body=%5B7%5D&t={templateName}"}])"_qs));
    QBuffer stream;
    stream.setData("bytes");
    stream.open(QIODevice::ReadOnly);
    QString json;

    Buffer().PostFile(FRecord, stream, json, u"订单"_qs, "b.txt");

    EXPECT_EQ(json, R"({"fileId":"","fileName":"b.txt","srcFile":"b.txt","fileType":"txt","fileSize":5,"owner":""})");
}

TEST_F(TOrviAttachmentBufferTest, a_file_upload_keeps_the_full_path_as_its_source)
{
    const QString file = quilltest::MakeTempDir("upload") + "c.bin";
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("0123");
    // Closed before the upload, since bytes still in QFile's write buffer would be missing from
    // what PostFile reads.
    out.close();
    std::unique_ptr<TOrviAttachmentInfo> info;

    Buffer().PostFile(FRecord, file, "sent.bin", u"订单"_qs, info);

    // The request carries the name passed in, "sent.bin", while the description takes its name and
    // type from the path on disk, "c.bin".
    EXPECT_EQ(FServer.LastRequest()->Get("parts")->At(0)->GetString("filename"), "sent.bin");
    EXPECT_EQ(info->SrcFile, file);
    EXPECT_EQ(info->FileName, "c.bin");
    EXPECT_EQ(info->FileType, "bin");
    EXPECT_EQ(info->FileSize, 4);
    // Reads the file back by its new id, which proves that the id names the stored bytes.
    const QByteArray back = Buffer().GetFileStream(FRecord, u"订单"_qs, info->FileID, "*/*")->data();
    EXPECT_EQ(back, "0123");
}

TEST(TOrviFileUrl, texts_give_the_address_they_name)
{
    TOrviResourceRule rules;
    rules.ReadFromJson(plat::TJsonNode::Parse(R"([{"name": "file", "url": "/app/{templateName}/file/{fileId}"}])"));
    TOrviBizPageService record;
    // There is no page service here, so an address can come only from the rule and the text.
    record.Init("http://h/app/", &rules, nullptr);
    // A JSON text counts when it holds a fileId, as number 7 or text "8", and the rule then builds
    // the address. Other text is taken as the address itself, trimmed. Blank text, JSON without an
    // id and broken JSON answer false with an empty address and do not raise.
    struct TCase
    {
        QString Text;
        bool Found;
        QString Url;
    } cases[] = {
        {"", false, ""},
        {"  ", false, ""},
        {R"( {"fileId": 7, "fileName": "a.png"} )", true, u"/app/订单/file/7"_qs},
        {R"({"fileId": "8"})", true, u"/app/订单/file/8"_qs},
        {R"({"fileName": "a.png"})", false, ""},
        {"{broken}", false, ""},
        {" http://h/pic.png ", true, "http://h/pic.png"},
        {"/app/x/file/3", true, "/app/x/file/3"},
    };
    for (const TCase &c : cases) {
        // Names the failing text in the test output, as the cases share the same checks.
        SCOPED_TRACE(c.Text.toStdString());
        QString url;

        const bool found = TOrviFileUrl::Get(record, u"订单"_qs, url, c.Text);

        EXPECT_EQ(found, c.Found);
        EXPECT_EQ(url, c.Url);
    }
}

TEST_F(TOrviAttachmentBufferTest, a_barcode_not_answered_in_time_stops_with_a_time_out)
{
    // The server answers after 3 s; the fetch gives up after a tenth of one.
    FServer.Get("/_test/barcode?delay_ms=3000");
    // Filled beforehand to show that a time-out leaves the caller's bytes as they were.
    QByteArray picture("kept");
    QString message;

    try {
        Buffer().GetBarCodeFile(FRecord, BarCode(), picture, true, std::chrono::milliseconds(100));
    } catch (const EOrviException &E) {
        // If nothing is raised, the message stays empty and the comparison below fails.
        message = E.Message();
    }

    EXPECT_EQ(message, QStringLiteral("获取条形码超时"));
    EXPECT_EQ(picture, QByteArray("kept"));
}

TEST_F(TOrviAttachmentBufferTest, a_barcode_answered_in_time_is_read_whole)
{
    // Prepares a barcode 300 wide; finding that width in the decoded picture shows that the timed
    // fetch delivered the prepared answer.
    FServer.Get("/_test/barcode?width=300");
    QByteArray picture;

    Buffer().GetBarCodeFile(FRecord, BarCode(), picture, false, std::chrono::seconds(10));

    EXPECT_EQ(QImage::fromData(picture, "PNG").width(), 300);
}
