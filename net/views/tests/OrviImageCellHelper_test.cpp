/*
 * Checks how pictures get into grid cells: shown from an address or a JSON description in the
 * cell's note, loaded at once or through view tasks, and replaced or removed. The helper under
 * test works against a test server, while a recording view notes the titles of the tasks it is
 * given and a hook turns modal dialogs into text. Typically a picture is uploaded, a note is
 * pointed at it, and the result is read from the cell, its grid's image list and the server's
 * request log.
 */
#include "OrviImageCellHelper.h"

#include "BizViewTestBed.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridStyle.h"
#include "GxImageRecord.h"
#include "OrviAttachmentBuffer.h"
#include "OrviAttachmentInfo.h"
#include "OrviBizViewTask.h"
#include "OrviImageUtils.h"
#include "OrviInputConfig.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "OrviPath.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QtEndian>
#include <QtWidgets/QLabel>

using namespace netviewstest;

namespace {

// A view that says which tasks it was given, by their titles, and hands
// its own rules to the records it makes.
class TRecordingView : public TTestBizView
{
public:
    explicit TRecordingView(QStringList &ATitles) : FTitles(ATitles) {}

    TOrviBizPageService CreateBizPageService() override
    {
        TOrviBizPageService record;
        record.Init(GetPageService()->FullUrl(), &Rules, GetPageService());
        return record;
    }
    void AddSyncTask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask) override
    {
        Record(ATask);
        // The extra reference lets a test hold the task beyond its run and watch its RefCount fall
        // to one.
        SyncTasks.push_back(ATask);
        TTestBizView::AddSyncTask(ATask);
    }
    void AddGUITask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask, std::uint32_t ATaskType) override
    {
        Record(ATask);
        TTestBizView::AddGUITask(ATask, ATaskType);
    }

    std::vector<TspRef<OrviThreadIntfs::IThreadTask>> SyncTasks;

private:
    void Record(const TspRef<OrviThreadIntfs::IThreadTask> &ATask)
    {
        // A task of another type, or one without such a context, is listed as "?" rather than
        // skipped, so an unexpected task still breaks a comparison of titles.
        const auto *task = dynamic_cast<TOrviBizViewGuiTask *>(ATask.get());
        const auto *context = task ? dynamic_cast<TOrviBizViewTaskContext *>(task->TaskContext().get()) : nullptr;
        FTitles << (context ? context->TaskTitle() : QStringLiteral("?"));
    }

    // Refers to the fixture's list, so the titles stay readable after the view is freed.
    QStringList &FTitles;
};

QByteArray Encoded(const QImage &AImage, const char *AFormat)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    AImage.save(&bytes, AFormat);
    return bytes.data();
}

QImage Picture(int AWidth, int AHeight)
{
    QImage image(AWidth, AHeight, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    return image;
}

// Computes the CRC-32 that PNG uses, bit by bit: the register starts with all ones and is inverted
// at the end.
quint32 Crc32(const QByteArray &AData)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : AData) {
        crc ^= quint8(byte);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied exactly when a one is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Lays out a PNG chunk: length, kind, data, checksum. The length counts the data alone, while the
// checksum covers kind and data. A 13-byte IHDR thus takes 4 + 4 + 13 + 4 = 25 bytes.
QByteArray Chunk(const QByteArray &AKind, const QByteArray &AData)
{
    QByteArray size(4, '\0');
    qToBigEndian<quint32>(quint32(AData.size()), size.data());
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(Crc32(AKind + AData), crc.data());
    return size + AKind + AData + crc;
}

// A PNG whose header states 60000 by 60000 RGBA pixels.
QByteArray HugePng()
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(60000, header.data());
    qToBigEndian<quint32>(60000, header.data() + 4);
    // Bytes 0 to 7 hold width and height; 8 bits per channel with colour type 6 makes four bytes a
    // pixel, so 60000 * 60000 * 4 is 14.4 billion bytes once decoded.
    header[8] = 8;
    header[9] = 6;
    // The checksums are right, so the header can be read and its stated size believed, though the
    // whole file has just 8 + 25 + 28 + 12 = 73 bytes.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", QByteArray(16, '\0')) +
           Chunk("IEND", QByteArray());
}

class TOrviImageCellHelperTest : public TBizViewTestBed
{
protected:
    void SetUp() override
    {
        TBizViewTestBed::SetUp();
        FBizView = std::make_unique<TRecordingView>(FTitles);
        FBizView->InitPageService(FService);
        FBizView->Rules.Assign(FView.Rules);
        // The grid is made with the view as its parent and is not deleted by the fixture, so FGrid
        // must not be used once the view is gone.
        FGrid = new TGxCustomGrid(FBizView.get());
        FGrid->SetColCount(4);
        FGrid->SetRowCount(4);
        FHelper = std::make_unique<TOrviFormImageCellHelper>(*FBizView);
        FHelper->Init(u"订单"_qs);
        // The file buffer is reached through a static call and outlives a test, so a file kept
        // from an earlier one could otherwise answer in place of the server.
        TOrviAttachmentBuffer::GetFileBuffer().Clear();
        // Stands in for showing a dialog, so no test waits for a user. Title and non-empty label
        // texts are joined by a bar, as in "警告|...", and the answer is mrOk.
        SetShowModalForm([this](QDialog &AForm) {
            QStringList texts{AForm.windowTitle()};
            for (const QLabel *label : AForm.findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    texts << label->text();
            FShown << texts.join(u'|');
            return int(mrOk);
        });
    }
    // The hook captures the fixture and is taken out first. The helper was built on a reference to
    // the view, so it goes before the view.
    void TearDown() override
    {
        SetShowModalForm({});
        FHelper.reset();
        FBizView.reset();
        TOrviAttachmentBuffer::GetFileBuffer().Clear();
        TBizViewTestBed::TearDown();
    }

    TGxCell &Cell(int ACol, int ARow) { return FGrid->GetCells(ACol, ARow); }
    // Stores the bytes on the server as a file of template 订单; its id.
    QString Upload(const QByteArray &AData)
    {
        QBuffer stream;
        stream.setData(AData);
        stream.open(QIODevice::ReadOnly);
        std::unique_ptr<TOrviAttachmentInfo> info;
        TOrviAttachmentBuffer::GetFileBuffer().PostFile(FHelper->BizPageService(), stream, info, u"订单"_qs, "p.png");
        // Clears the upload from the request log, so that a test counts only what follows; the
        // uploaded file can still be fetched.
        FServer.Reset();
        return info->FileID;
    }
    QString FileUrl(const QString &AFileId) const { return FServer.Url(u"/app/订单/file/"_qs + AFileId); }
    // The picture the cell's note describes, as the server keeps it.
    QImage Uploaded(TGxCell &ACell)
    {
        TOrviAttachmentInfo info;
        info.ReadFromJson(ACell.Note());
        const auto stream = TOrviAttachmentBuffer::GetFileBuffer().GetFileStream(FHelper->BizPageService(), u"订单"_qs,
                                                                                 info.FileID, "*/*");
        return QImage::fromData(stream->data());
    }
    static QSize ShownSize(TGxCell &ACell)
    {
        const TGxGraphic *graphic = ACell.Grid().GetImages(ACell.GetImageIndex());
        return graphic ? graphic->Image.size() : QSize();
    }
    // The thumbnails in the client's temporary folder (which holds the HTTP
    // cache too).
    static QStringList Thumbnails()
    {
        return QDir(TOrviPath::GetPathObj().GetQuillgridTemporaryFilesPath())
            .entryList({QStringLiteral("*Thumbnail*")}, QDir::Files);
    }
    static std::unique_ptr<TOrviImageInputConfig> Limited(int AWidth, int AHeight, TOrviLimitRestrictType AType)
    {
        auto config = std::make_unique<TOrviImageInputConfig>();
        // A default config keeps the original, so this has to be switched off for the limit to
        // apply.
        config->IsUseOriginal = false;
        config->UploadLimit = std::make_unique<TOrviUploadLimit>(TOrviUploadLimit{AWidth, AHeight, AType});
        return config;
    }

    QStringList FTitles;
    QStringList FShown;
    std::unique_ptr<TRecordingView> FBizView;
    TGxCustomGrid *FGrid = nullptr;
    std::unique_ptr<TOrviFormImageCellHelper> FHelper;
};

} // namespace

TEST_F(TOrviImageCellHelperTest, a_note_holding_a_plain_address_shows_that_picture)
{
    TGxCell &cell = Cell(1, 1);
    cell.SetNote(FileUrl(Upload(Encoded(Picture(7, 5), "PNG"))));

    FHelper->UpdateImageCell(cell);

    EXPECT_GE(cell.GetImageIndex(), 0);
    EXPECT_EQ(ShownSize(cell), QSize(7, 5));
    EXPECT_EQ(cell.GetStyle().ImageAlign(), iaUniformStretch);
    EXPECT_TRUE(cell.Hint().isEmpty());
}

TEST_F(TOrviImageCellHelperTest, a_description_shows_the_picture_of_its_file_id_and_none_without_one)
{
    TGxCell &described = Cell(1, 1);
    TGxCell &idless = Cell(2, 1);
    // JPEG bytes were uploaded under the name p.png and still show, so display does not rest on
    // the name matching the content.
    described.SetNote(QStringLiteral(R"({"fileId":"%1","fileName":"p.png"})").arg(Upload(Encoded(Picture(4, 3), "JPEG"))));
    idless.SetNote(R"({"fileName":"p.png"})");
    // Starts from a set index, so that the -1 below proves the old picture was taken away.
    idless.SetImageIndex(0);

    FHelper->UpdateImageCell(described);
    FHelper->UpdateImageCell(idless);

    EXPECT_EQ(ShownSize(described), QSize(4, 3));
    EXPECT_EQ(idless.GetImageIndex(), -1);
}

TEST_F(TOrviImageCellHelperTest, a_second_cell_of_the_same_address_takes_the_known_image_without_a_request)
{
    const QString url = FileUrl(Upload(Encoded(Picture(4, 3), "PNG")));
    Cell(1, 1).SetNote(url);
    Cell(2, 2).SetNote(url);
    FHelper->UpdateImageCell(Cell(1, 1));
    const int images = FGrid->GetImageCount();
    FServer.Reset();
    // With the log and the file buffer empty, the second cell can do without a request only if the
    // helper remembers the image for that address.
    TOrviAttachmentBuffer::GetFileBuffer().Clear();

    FHelper->UpdateImageCell(Cell(2, 2));

    EXPECT_EQ(Cell(2, 2).GetImageIndex(), Cell(1, 1).GetImageIndex());
    EXPECT_EQ(FGrid->GetImageCount(), images);
    EXPECT_TRUE(FServer.Requests().isEmpty());
}

TEST_F(TOrviImageCellHelperTest, cells_of_two_grids_at_one_address_show_it_from_their_own_grids_lists)
{
    const QString url = FileUrl(Upload(Encoded(Picture(4, 3), "PNG")));
    TGxCustomGrid other(FBizView.get());
    other.SetColCount(4);
    other.SetRowCount(4);
    const TGxGraphic before{ikPng, Picture(9, 9), QByteArray()};
    // An image index counts within one grid. This 9 by 9 image takes index 0 here, while the
    // shared picture takes index 0 in FGrid, so reusing FGrid's index would show the wrong size.
    other.AddImage(&before);
    Cell(1, 1).SetNote(url);
    other.GetCells(1, 1).SetNote(url);
    other.GetCells(2, 2).SetNote(url);
    FHelper->UpdateImageCell(Cell(1, 1));

    FHelper->UpdateImageCell(other.GetCells(1, 1));
    FHelper->AsyncUpdateImageCell(nullptr, other.GetCells(2, 2));
    ASSERT_TRUE(quilltest::WaitFor([&] { return other.GetCells(2, 2).GetImageIndex() >= 0; }));

    EXPECT_EQ(ShownSize(other.GetCells(1, 1)), QSize(4, 3));
    EXPECT_EQ(ShownSize(other.GetCells(2, 2)), QSize(4, 3));
    EXPECT_EQ(other.GetCells(2, 2).GetImageIndex(), other.GetCells(1, 1).GetImageIndex());
    // The earlier image plus one copy of the picture: the asynchronous cell reuses the entry its
    // grid already has.
    EXPECT_EQ(other.GetImageCount(), 2);
}

TEST_F(TOrviImageCellHelperTest, init_forgets_the_known_images_of_the_previous_form)
{
    const QString url = FileUrl(Upload(Encoded(Picture(4, 3), "PNG")));
    Cell(1, 1).SetNote(url);
    Cell(2, 2).SetNote(url);
    FHelper->UpdateImageCell(Cell(1, 1));

    // Init drops the remembered addresses, so the second cell adds its own image even though the
    // grid still holds the first.
    FHelper->Init(u"订单"_qs);
    FHelper->UpdateImageCell(Cell(2, 2));

    EXPECT_NE(Cell(2, 2).GetImageIndex(), Cell(1, 1).GetImageIndex());
}

TEST_F(TOrviImageCellHelperTest, the_asynchronous_path_downloads_then_shows_and_then_knows_the_address)
{
    const QString url = FileUrl(Upload(Encoded(Picture(6, 2), "BMP")));
    TGxCell &first = Cell(1, 1);
    TGxCell &second = Cell(3, 3);
    first.SetNote(url);
    second.SetNote(url);

    FHelper->AsyncUpdateImageCell(nullptr, first);
    ASSERT_TRUE(quilltest::WaitFor([&] { return first.GetImageIndex() >= 0; }));
    // Started after the first cell is shown, because the address is known by then. The second cell
    // therefore needs a display task but no download.
    FHelper->AsyncUpdateImageCell(nullptr, second);
    ASSERT_TRUE(quilltest::WaitFor([&] { return second.GetImageIndex() >= 0; }));

    EXPECT_EQ(FTitles, (QStringList{u"下载图片"_qs, u"显示图片"_qs, u"显示图片"_qs}));
    EXPECT_EQ(ShownSize(first), QSize(6, 2));
    EXPECT_EQ(second.GetImageIndex(), first.GetImageIndex());
    EXPECT_EQ(second.GetStyle().ImageAlign(), iaUniformStretch);
    EXPECT_EQ(FServer.Requests().size(), 1);
}

TEST_F(TOrviImageCellHelperTest, a_view_freed_during_the_download_gets_nothing_rendered)
{
    Cell(1, 1).SetNote(FServer.Url("/_test/silent?ms=1500"));
    FHelper->AsyncUpdateImageCell(nullptr, Cell(1, 1));
    ASSERT_EQ(FBizView->SyncTasks.size(), 1u);
    // Keeps the task alive past the view, whose own list goes with it, so that the task's end can
    // be observed.
    const TspRef<OrviThreadIntfs::IThreadTask> download = FBizView->SyncTasks.front();
    ASSERT_TRUE(quilltest::WaitFor([&] { return !FServer.Requests().isEmpty(); }));

    FHelper.reset();
    FBizView.reset();
    const auto *task = dynamic_cast<TspInterfacedObject *>(download.get());
    // A count of one means that the test's reference is the last, so whoever ran the task has let
    // go of it.
    ASSERT_TRUE(quilltest::WaitFor([&] { return task->RefCount() == 1; }, std::chrono::seconds(30)));
    // The condition never holds, so this is a plain pause in which a late display task or dialog
    // could still turn up.
    quilltest::WaitFor([] { return false; }, std::chrono::milliseconds(100));

    EXPECT_EQ(FTitles, QStringList{u"下载图片"_qs});
    EXPECT_TRUE(FShown.isEmpty());
}

TEST_F(TOrviImageCellHelperTest, a_record_freed_during_the_download_leaves_its_cell_alone)
{
    auto record = std::make_unique<TTriggerObject>();
    TGxCell &cell = Cell(1, 1);
    cell.SetNote(FServer.Url("/_test/silent?ms=1000"));
    FHelper->AsyncUpdateImageCell(record.get(), cell);
    ASSERT_EQ(FBizView->SyncTasks.size(), 1u);
    const auto *task = dynamic_cast<TspInterfacedObject *>(FBizView->SyncTasks.front().get());
    ASSERT_TRUE(quilltest::WaitFor([&] { return !FServer.Requests().isEmpty(); }));

    // Here the view lives on and just the trigger object disappears. The finished download must
    // then neither queue a display task nor write an error into the cell.
    record.reset();
    ASSERT_TRUE(quilltest::WaitFor([&] { return task->RefCount() == 1; }, std::chrono::seconds(30)));
    quilltest::WaitFor([] { return false; }, std::chrono::milliseconds(100));

    EXPECT_EQ(FTitles, QStringList{u"下载图片"_qs});
    EXPECT_TRUE(cell.GetText().isEmpty());
    EXPECT_TRUE(FShown.isEmpty());
}

TEST_F(TOrviImageCellHelperTest, a_failing_download_marks_the_cell_on_both_paths)
{
    TGxCell &now = Cell(1, 1);
    TGxCell &later = Cell(2, 2);
    now.SetNote(FileUrl("999999"));
    later.SetNote(FileUrl("999998"));

    FHelper->UpdateImageCell(now);
    FHelper->AsyncUpdateImageCell(nullptr, later);
    ASSERT_TRUE(quilltest::WaitFor([&] { return !later.GetText().isEmpty(); }));

    for (TGxCell *cell : {&now, &later}) {
        EXPECT_EQ(cell->GetText(), u"加载图片失败"_qs);
        EXPECT_EQ(cell->GetStyle().HorzAlign(), haCenter);
        EXPECT_EQ(cell->GetStyle().VertAlign(), vaCenter);
        EXPECT_TRUE(cell->Hint().startsWith(u"加载图片失败, 原因:"_qs)) << cell->Hint().toStdString();
        EXPECT_GT(cell->Hint().size(), QString(u"加载图片失败, 原因:"_qs).size());
    }
    // The immediate path adds no task, so both titles come from the asynchronous one: even a
    // failed download gets its display task, which marks the cell.
    EXPECT_EQ(FTitles, (QStringList{u"下载图片"_qs, u"显示图片"_qs}));
    EXPECT_TRUE(FShown.isEmpty());
}

TEST_F(TOrviImageCellHelperTest, pictures_that_do_not_decode_fail_like_any_download)
{
    // One input has a PNG signature with no chunks after it, the other a readable header with an
    // enormous size. Both begin like a PNG, unlike the stream in the next test, and the failure
    // marks the cell.
    const QByteArray broken = QByteArray("\x89PNG\r\n\x1a\n", 8) + "not a picture";
    for (const QByteArray &bytes : {broken, HugePng()}) {
        SCOPED_TRACE(bytes.size());
        TGxCell &cell = Cell(1, 1);
        cell.SetNote(FileUrl(Upload(bytes)));

        FHelper->UpdateImageCell(cell);

        EXPECT_EQ(cell.GetText(), u"加载图片失败"_qs);
        EXPECT_EQ(cell.GetImageIndex(), -1);
    }
}

TEST_F(TOrviImageCellHelperTest, a_stream_of_no_known_type_answers_false_and_leaves_the_cell)
{
    TGxCell &cell = Cell(1, 1);
    cell.SetImageIndex(3);
    cell.SetHint("kept");
    QBuffer stream;
    stream.setData("hello, not a picture");
    stream.open(QIODevice::ReadOnly);

    // An unrecognised type is reported through the return value: index, hint and the grid's image
    // list stay as they were, so the caller decides what to show.
    const bool shown = FHelper->UpdateCellImageByStream(cell, iaCenterCenter, stream);

    EXPECT_FALSE(shown);
    EXPECT_EQ(cell.GetImageIndex(), 3);
    EXPECT_EQ(cell.Hint(), "kept");
    EXPECT_EQ(FGrid->GetImageCount(), 0);
}

// Both have to go: a note left behind would bring the picture back at the next update.
TEST_F(TOrviImageCellHelperTest, del_img_clears_note_and_picture)
{
    TGxCell &cell = Cell(1, 1);
    cell.SetNote("/app/x/file/1");
    cell.SetImageIndex(2);

    EXPECT_TRUE(FHelper->DelImg(cell));

    EXPECT_TRUE(cell.Note().isEmpty());
    EXPECT_EQ(cell.GetImageIndex(), -1);
}

TEST_F(TOrviImageCellHelperTest, the_default_limit_uploads_a_scaled_down_png_and_leaves_no_file_behind)
{
    const QString folder = quilltest::MakeTempDir("source");
    const QString file = folder + "big.png";
    ASSERT_TRUE(Picture(1200, 900).save(file, "PNG"));
    const TOrviGraphic graphic{TOrviGraphicKind::Jpeg, Picture(1200, 900)};
    TGxCell &fromFile = Cell(1, 1);
    TGxCell &fromObject = Cell(2, 2);

    // A null config means the default limit. 1200 by 900 is halved to 600 by 450, which keeps the
    // ratio of 4 to 3.
    EXPECT_TRUE(FHelper->ReaplaceImg(fromFile, file, nullptr));
    // obj.jpg lends only its name; the pixels come from the graphic, and the folder listing below
    // shows that no such file is left there.
    EXPECT_TRUE(FHelper->ReaplaceImg(fromObject, graphic, folder + "obj.jpg", nullptr));

    for (TGxCell *cell : {&fromFile, &fromObject}) {
        TOrviAttachmentInfo info;
        info.ReadFromJson(cell->Note());
        EXPECT_FALSE(info.FileID.isEmpty());
        EXPECT_EQ(info.FileType, "png");
        EXPECT_TRUE(info.FileName.endsWith("_Thumbnail.png")) << info.FileName.toStdString();
        EXPECT_EQ(Uploaded(*cell).size(), QSize(600, 450));
        EXPECT_EQ(ShownSize(*cell), QSize(600, 450));
        EXPECT_EQ(cell->GetStyle().ImageAlign(), iaUniformStretch);
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"big.png"});
    EXPECT_TRUE(Thumbnails().isEmpty()) << Thumbnails().join(' ').toStdString();
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Any bit left after the mask would mean that group or others have some access to the folder.
    EXPECT_FALSE(QFileInfo(TOrviPath::GetPathObj().GetQuillgridTemporaryFilesPath()).permissions() & others);
    EXPECT_TRUE(FShown.isEmpty());
}

TEST_F(TOrviImageCellHelperTest, a_replaced_picture_is_known_by_its_address)
{
    TGxCell &cell = Cell(1, 1);
    const TOrviGraphic graphic{TOrviGraphicKind::Png, Picture(20, 10)};
    FHelper->ReaplaceImg(cell, graphic, "small.png", nullptr);
    Cell(2, 2).SetNote(cell.Note());
    FServer.Reset();

    FHelper->UpdateImageCell(Cell(2, 2));

    EXPECT_EQ(Cell(2, 2).GetImageIndex(), cell.GetImageIndex());
    EXPECT_TRUE(FServer.Requests().isEmpty());
    // Read after the log check, because this fetch may itself make a request.
    EXPECT_EQ(Uploaded(cell).size(), QSize(20, 10));
}

TEST_F(TOrviImageCellHelperTest, a_refused_picture_keeps_the_old_one_and_tells_the_user)
{
    const auto tooSmall = Limited(600, 800, lrtError);
    const auto zeroWide = Limited(0, 800, lrtScaleDown);
    const TOrviGraphic graphic{TOrviGraphicKind::Png, Picture(601, 100)};
    // The picture's width of 601 is one over the limit of 600, though its height of 100 fits. The
    // message says 替换 for a cell that has a note and 添加 for one without. A width limit of 0 is
    // refused even when scaling down is chosen.
    struct TCase
    {
        const TOrviImageInputConfig *Config;
        QString Note;
        QString Shown;
    } cases[] = {
        {tooSmall.get(), "/app/x/file/1", u"警告|替换图片时出错! 错误信息:图片超过指定大小(600 * 800)"_qs},
        {tooSmall.get(), "", u"警告|添加图片时出错! 错误信息:图片超过指定大小(600 * 800)"_qs},
        {zeroWide.get(), "", u"警告|添加图片时出错! 错误信息:图片上传尺寸不能为0,请联系设计人员检查!"_qs},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Shown.toStdString());
        TGxCell &cell = Cell(1, 1);
        cell.SetNote(c.Note);
        // Index 5 and the note stand for the old picture; both must come through the refusal
        // unchanged.
        cell.SetImageIndex(5);
        FShown.clear();
        FServer.Reset();

        const bool replaced = FHelper->ReaplaceImg(cell, graphic, "wide.png", c.Config);

        EXPECT_FALSE(replaced);
        EXPECT_EQ(cell.GetImageIndex(), 5);
        EXPECT_EQ(cell.Note(), c.Note);
        ASSERT_EQ(FShown.size(), 1);
        EXPECT_TRUE(FShown[0].startsWith(c.Shown)) << FShown[0].toStdString();
        EXPECT_TRUE(FServer.Requests().isEmpty());
    }
}

TEST_F(TOrviImageCellHelperTest, a_file_beyond_an_error_limit_is_refused_before_uploading)
{
    const QString file = quilltest::MakeTempDir("wide") + "wide.png";
    ASSERT_TRUE(Picture(601, 100).save(file, "PNG"));
    TGxCell &cell = Cell(1, 1);

    // The temporary config lives until the whole expression has been evaluated, so the pointer
    // stays valid during the call.
    EXPECT_FALSE(FHelper->ReaplaceImg(cell, file, Limited(600, 800, lrtError).get()));

    ASSERT_EQ(FShown.size(), 1);
    EXPECT_TRUE(FShown[0].contains(u"图片超过指定大小(600 * 800)"_qs));
    EXPECT_TRUE(FServer.Requests().isEmpty());
}

TEST_F(TOrviImageCellHelperTest, keeping_the_original_uploads_the_file_as_it_is)
{
    const QString file = quilltest::MakeTempDir("original") + "big.jpg";
    ASSERT_TRUE(Picture(1200, 900).save(file, "JPEG"));
    QFile source(file);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    TOrviImageInputConfig original;
    TGxCell &cell = Cell(1, 1);

    EXPECT_TRUE(FHelper->ReaplaceImg(cell, file, &original));

    TOrviAttachmentInfo info;
    info.ReadFromJson(cell.Note());
    EXPECT_EQ(info.SrcFile, file);
    EXPECT_EQ(info.FileSize, bytes.size());
    const auto back = TOrviAttachmentBuffer::GetFileBuffer().GetFileStream(FHelper->BizPageService(), u"订单"_qs,
                                                                          info.FileID, "*/*");
    // Equal bytes mean the JPEG was neither scaled nor encoded again on its way to the server.
    EXPECT_EQ(back->data(), bytes);
    EXPECT_EQ(ShownSize(cell), QSize(1200, 900));
}

TEST(TOrviFormImageCellHelper, a_thumbnail_name_grows_by_ones_while_taken)
{
    const QString folder = quilltest::MakeTempDir("thumbs");
    QFile(folder + "a.png").open(QIODevice::WriteOnly);
    QFile(folder + "a1.png").open(QIODevice::WriteOnly);

    EXPECT_EQ(TOrviFormImageCellHelper::GetThumbnailFile(folder + "b", ".png"), folder + "b.png");
    // Each clash appends another 1 to the name instead of counting up: a is taken, a1 is taken, so
    // the result is a11, not a2.
    EXPECT_EQ(TOrviFormImageCellHelper::GetThumbnailFile(folder + "a", ".png"), folder + "a11.png");
}
