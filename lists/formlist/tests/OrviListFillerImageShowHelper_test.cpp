// The thumbnail panels of the form list base view: pictures of the current
// row from the local platform server, loaded on the helper's worker thread.
#include "OrviListFillerImageShowHelper.h"

#include "FormListViewFixture.h"
#include "ImageShowView.h"
#include "OrviAttachmentBuffer.h"
#include "OrviAttachmentInfo.h"
#include "OrviFormListConfig.h"
#include "OrviTableMap.h"
#include "OrviImageUtils.h"
#include "OrviThumbnailPanel.h"
#include "QuillTest.h"
#include "ResourceManager.h"

#include <QtCore/QBuffer>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>

using namespace liststest;

namespace {

const QString Album = QStringLiteral("相册");

class TThumbnailTest : public TFormListViewFixture
{
protected:
    void SetUp() override
    {
        TFormListViewFixture::SetUp();
        TOrviAttachmentBuffer::GetFileBuffer().Clear();
        Resources = std::make_unique<TResourceManager>();
        SetShowModalForm([this](QDialog &AForm) {
            QStringList texts{AForm.windowTitle()};
            if (qobject_cast<TImageShowView *>(&AForm))
                texts.prepend(QStringLiteral("TImageShowView"));
            for (const QLabel *label : AForm.findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    texts << label->text();
            Shown << texts.join(u'|');
            return int(QDialog::Accepted);
        });
    }
    void TearDown() override
    {
        View.reset();
        Resources.reset();
        TOrviAttachmentBuffer::GetFileBuffer().Clear();
        TFormListViewFixture::TearDown();
    }

    // A picture of that size on the server; the attachment description a
    // picture field holds.
    QString Upload(int AWidth, int AHeight, QString *AFileId = nullptr) const
    {
        QImage image(AWidth, AHeight, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        image.save(&stream, "PNG");
        stream.seek(0);
        std::unique_ptr<TOrviAttachmentInfo> info;
        TOrviAttachmentBuffer::GetFileBuffer().PostFile(FBizPageService, stream, info, Album, u"p.png"_qs);
        FServer.Reset();
        if (AFileId)
            *AFileId = info->FileID;
        return info->SaveToJson();
    }
    static QString Text(const QString &AValue) { return plat::TJsonNode::String(AValue)->AsJson(); }
    // 相册 with 工号 and two picture fields; each row: 工号, 照片, 证件.
    void SeedAlbum(const QString &ARows, const QString &ASecondCaption = u"证件"_qs) const
    {
        Seed(Album,
             QStringLiteral(R"([{"name":"f1","caption":"工号","type":0},{"name":"f2","caption":"照片","type":10},)"
                            R"({"name":"f3","caption":"%1","type":10}])")
                 .arg(ASecondCaption),
             ARows);
    }
    TOrviListFillerImageShowHelper &Helper() const { return *View->ImageShowHelper(); }
    TOrviThumbnailPanel &Panel(const QString &ACaption) const { return *Helper().FindPanel(ACaption); }
    void Select(int ARecord) const
    {
        View->Grid->SetCurRow(static_cast<TOrviVertExBizObject *>(List().GetBizObject(ARecord))->SrcPos());
    }
    static bool WaitForPicture(const TOrviThumbnailPanel &APanel)
    {
        return quilltest::WaitFor([&APanel] { return APanel.Picture() != nullptr; });
    }
    static void DoubleClick(const TOrviThumbnailPanel &APanel)
    {
        QTest::mouseDClick(APanel.ImageArea(), Qt::LeftButton);
    }
    // The server was asked for the picture of that file id.
    bool Asked(const QString &AFileId) const
    {
        for (const QString &path : FServer.Paths())
            if (path.endsWith(QStringLiteral("/file/") + AFileId))
                return true;
        return false;
    }
    void Hook(const QString &AQuery) const { FServer.Get(QStringLiteral("/_test/bizforms?") + AQuery); }

    std::unique_ptr<TResourceManager> Resources;
    QStringList Shown;
};

} // namespace

TEST_F(TThumbnailTest, a_list_without_picture_fields_has_no_thumbnail_area)
{
    Seed(u"员工"_qs, QStringLiteral(R"([{"name":"f1","caption":"工号","type":0}])"), QStringLiteral(R"([["a"],["b"]])"));
    Open(TListKind::Flat, u"员工"_qs);

    Select(1);

    ASSERT_NE(View->ImageShowHelper(), nullptr);
    EXPECT_EQ(Helper().Dock(), nullptr);
    EXPECT_EQ(Helper().PanelCount(), 0);
    EXPECT_FALSE(Helper().IsVisible());
}

TEST_F(TThumbnailTest, two_panels_split_the_height_of_the_host)
{
    SeedAlbum(QStringLiteral(R"([["a","",""],["b","",""]])"));
    Open(TListKind::Flat, Album);

    Select(1);

    ASSERT_EQ(Helper().PanelCount(), 2);
    EXPECT_TRUE(Helper().IsVisible());
    EXPECT_EQ(View->Host->height(), 400);
    EXPECT_EQ(Panel(u"照片"_qs).geometry().top(), 0);
    EXPECT_EQ(Panel(u"证件"_qs).geometry().top(), 200);
    EXPECT_LE(Panel(u"照片"_qs).findChild<QLabel *>()->height(), TOrviThumbnailPanel::TitleHeight);
}

TEST(TOrviListFillerImageShowHelper, fields_of_one_caption_share_a_panel_and_a_build_shows_the_configured_ones)
{
    TOrviTableMap table;
    std::unique_ptr<TOrviFieldMap> photo = table.CreateDataField();
    std::unique_ptr<TOrviFieldMap> samePhoto = table.CreateDataField();
    std::unique_ptr<TOrviFieldMap> card = table.CreateDataField();
    photo->SetCaption(u"照片"_qs);
    samePhoto->SetCaption(u"照片"_qs);
    card->SetCaption(u"证件"_qs);
    QWidget host;
    std::vector<TOrviFieldMap *> configured{photo.get(), samePhoto.get(), card.get()};
    TOrviListFillerImageShowHelper helper(&host, [&configured](TOrviThumbnailConfig &AConfig) {
        for (TOrviFieldMap *field : configured)
            AConfig.Add(field);
    }, u"相册"_qs);

    helper.BuildCtrl();
    const int panels = helper.PanelCount();
    configured = {card.get()};
    helper.BuildCtrl();

    EXPECT_EQ(panels, 2);
    EXPECT_EQ(helper.PanelCount(), 2);
    EXPECT_TRUE(helper.FindPanel(u"照片"_qs)->isHidden());
    EXPECT_FALSE(helper.FindPanel(u"证件"_qs)->isHidden());
}

TEST_F(TThumbnailTest, the_picture_of_a_row_left_during_its_download_never_shows)
{
    QString slowId;
    const QString slow = Upload(3, 2, &slowId);
    const QString quick = Upload(5, 4);
    SeedAlbum(QStringLiteral("[[\"a\",%1,\"\"],[\"b\",\"\",%2]]").arg(Text(slow), Text(quick)));
    Hook(QStringLiteral("delayPicture=%1&delayMs=300").arg(slowId));
    Open(TListKind::Flat, Album);

    Select(0);
    Select(1);
    ASSERT_TRUE(WaitForPicture(Panel(u"证件"_qs)));

    EXPECT_EQ(Panel(u"证件"_qs).Picture()->Image.size(), QSize(5, 4));
    EXPECT_EQ(Panel(u"照片"_qs).Picture(), nullptr);
    EXPECT_TRUE(Asked(slowId));
}

TEST_F(TThumbnailTest, a_failed_download_shows_the_failure_picture_that_a_double_click_does_not_open)
{
    QString missingId;
    const QString missing = Upload(3, 2, &missingId);
    SeedAlbum(QStringLiteral("[[\"a\",%1,\"\"],[\"b\",\"\",\"\"]]").arg(Text(missing)));
    Hook(QStringLiteral("missingPicture=") + missingId);
    Open(TListKind::Flat, Album);

    Select(1);
    Select(0);
    ASSERT_TRUE(quilltest::WaitFor([this] { return Panel(u"照片"_qs).IsFailure(); }));
    DoubleClick(Panel(u"照片"_qs));

    ASSERT_NE(Panel(u"照片"_qs).Picture(), nullptr);
    EXPECT_EQ(Panel(u"照片"_qs).Picture()->Image, Resources->imgListDefState.Image(0));
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();
}

TEST_F(TThumbnailTest, a_double_click_opens_the_picture_under_the_panel_caption_or_says_there_is_none)
{
    SeedAlbum(QStringLiteral("[[\"a\",%1,\"\"],[\"b\",\"\",\"\"]]").arg(Text(Upload(6, 3))));
    Open(TListKind::Flat, Album);
    Select(1);
    Select(0);
    ASSERT_TRUE(WaitForPicture(Panel(u"照片"_qs)));

    DoubleClick(Panel(u"照片"_qs));
    Select(1);
    DoubleClick(Panel(u"照片"_qs));

    ASSERT_EQ(Shown.size(), 2);
    EXPECT_TRUE(Shown[0].startsWith(u"TImageShowView|照片(6 x 3"_qs)) << Shown[0].toStdString();
    EXPECT_TRUE(Shown[1].contains(u"未有图片!"_qs)) << Shown[1].toStdString();
    EXPECT_TRUE(Shown[1].contains(u"提示"_qs)) << Shown[1].toStdString();
}

TEST_F(TThumbnailTest, a_view_closed_during_a_download_leaves_the_task_nothing_to_do)
{
    QString slowId;
    const QString slow = Upload(3, 2, &slowId);
    SeedAlbum(QStringLiteral("[[\"a\",%1,\"\"],[\"b\",\"\",\"\"]]").arg(Text(slow)));
    Hook(QStringLiteral("delayPicture=%1&delayMs=300").arg(slowId));
    Open(TListKind::Flat, Album);
    Select(1);
    Select(0);
    // The list grid hides picture columns: the request is the task's.
    ASSERT_TRUE(quilltest::WaitFor([&] { return Asked(slowId); }));

    View.reset();

    EXPECT_TRUE(TOrviSyncObjectThread::JoinEndedThreads(std::chrono::seconds(10)));
}

TEST_F(TThumbnailTest, the_pictures_of_a_row_still_load_when_the_page_s_service_goes_during_a_download)
{
    QString slowId;
    const QString slow = Upload(3, 2, &slowId);
    const QString quick = Upload(5, 4);
    SeedAlbum(QStringLiteral("[[\"a\",%1,%2],[\"b\",\"\",\"\"]]").arg(Text(slow), Text(quick)));
    Hook(QStringLiteral("delayPicture=%1&delayMs=300").arg(slowId));
    Open(TListKind::Flat, Album);
    auto pageServices = std::make_unique<TOrviPageServiceManager>();
    TOrviBizPageService record = FBizPageService;
    record.PageService = pageServices->GetPageService(FBizPageService.PageService->FullUrl(), nullptr);
    Helper().InitBizPageService(record);
    Select(1);
    Select(0);
    ASSERT_TRUE(quilltest::WaitFor([&] { return Asked(slowId); }));

    pageServices.reset();

    ASSERT_TRUE(WaitForPicture(Panel(u"照片"_qs)));
    ASSERT_TRUE(WaitForPicture(Panel(u"证件"_qs)));
    EXPECT_EQ(Panel(u"照片"_qs).Picture()->Image.size(), QSize(3, 2));
    EXPECT_EQ(Panel(u"证件"_qs).Picture()->Image.size(), QSize(5, 4));
}
