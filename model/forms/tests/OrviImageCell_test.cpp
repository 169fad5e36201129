#include "OrviUserFormGridCell.h"

#include "../../../net/views/tests/BizViewTestBed.h"
#include "../../../net/views/tests/NetViewsModalSpy.h"
#include "GxCell.h"
#include "GxCellTypes.h"
#include "GxImageRecord.h"
#include "MasterSetFixture.h"
#include "OrviAttachmentBuffer.h"
#include "OrviAttachmentInfo.h"
#include "OrviChoiceDialogs.h"
#include "OrviBizField.h"
#include "OrviClipboardBitmapGettor.h"
#include "OrviImageCellHelper.h"
#include "OrviMenuItemConstructor.h"
#include "OrviPageService.h"
#include "OrviViewHooks.h"

#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A view whose page record carries the server's resource rules.
class TRulesView : public netviewstest::TTestBizView
{
public:
    TOrviBizPageService CreateBizPageService() override
    {
        TOrviBizPageService record;
        record.Init(GetPageService()->FullUrl(), &Rules, GetPageService());
        return record;
    }
};

// Records what the page's image viewer was asked to show.
class TRecordingViewer : public IOrviImageViewer
{
public:
    explicit TRecordingViewer(QStringList &ALog) : FLog(ALog) {}

    void Show(const QString &ACaption, const QImage &AImage) override
    {
        FLog << QStringLiteral("show %1 %2x%3").arg(ACaption).arg(AImage.width()).arg(AImage.height());
    }
    void Show(const QString &AImageFile) override { FLog << QStringLiteral("file ") + AImageFile; }
    void SetLink(QWidget *AComponent) override { FLog << QStringLiteral("link ") + AComponent->objectName(); }
    void Hide() override {}
    void Activate(bool) override {}

private:
    QStringList &FLog;
};

// The sales order's master with 联系人 (main, 4, 2) a picture field, whose
// pictures go up to the local platform server as files of template 订单.
class TOrviImageCellTest : public modelformstest::TMasterSetFixture<netviewstest::TBizViewTestBed>
{
protected:
    void SetUp() override
    {
        TMasterSetFixture::SetUp();
        FieldMap(u"联系人").SetFieldType(lftImage);
        View.InitPageService(FService);
        View.Rules.Assign(FView.Rules);
        Page = View.CreateBizPageService();
        MainGrid.SetCellTypes(4, 2, cellImageBox);
        Helper = std::make_unique<TOrviFormImageCellHelper>(View);
        Helper->Init(QStringLiteral("订单"));
        TOrviAttachmentBuffer::GetFileBuffer().Clear();
        Modals = std::make_unique<netviewstest::TModalSpy>();
    }
    void TearDown() override
    {
        if (SavedViewer)
            OrviViewHooks().CreateImageViewer = *SavedViewer;
        Modals.reset();
        QGuiApplication::clipboard()->clear();
        TMasterSetFixture::TearDown();
        TOrviAttachmentBuffer::GetFileBuffer().Clear();
    }

    TOrviSingleBizObjectSet &InitWithHelper()
    {
        TOrviSingleBizObjectSet &set = Init();
        set.InitImageCellHelper(Helper.get());
        return set;
    }
    TOrviImageCell &ImageCell() const { return dynamic_cast<TOrviImageCell &>(*Cell(u"联系人")); }
    static TGxGraphic Picture(int AWidth, int AHeight)
    {
        QImage image(AWidth, AHeight, QImage::Format_RGB32);
        image.fill(qRgb(30, 120, 200));
        return TGxGraphic{ikBitmap, image, QByteArray()};
    }
    // An image-box cell of the other grid showing a picture of its list.
    TGxCell &ImageBox(std::int32_t ACol, std::int32_t ARow, const QString &ANote)
    {
        OtherGrid.SetCellTypes(ACol, ARow, cellImageBox);
        TGxCell &cell = OtherGrid.GetCells(ACol, ARow);
        const TGxGraphic picture = Picture(5, 4);
        OtherGrid.AddImage(&picture);
        cell.SetImageIndex(OtherGrid.AddImage(&picture));
        cell.SetNote(ANote);
        return cell;
    }

    void Trigger(TOrviSingleBizObjectSet &ASet, const QString &ACaption)
    {
        for (QAction *item : ASet.PopupMenu()->actions())
            if (item->text() == ACaption)
                item->trigger();
    }
    // Puts a picture of the grid's list into the cell, as a loaded form has it.
    void ShowPicture(TGxCell &ACell, const QString &ANote)
    {
        const TGxGraphic picture = Picture(5, 4);
        ACell.SetNote(ANote);
        ACell.SetImageIndex(ACell.Grid().AddImage(&picture));
    }

    // The page's viewer records into ViewerLog until the test ends.
    void RecordViewer()
    {
        SavedViewer = OrviViewHooks().CreateImageViewer;
        OrviViewHooks().CreateImageViewer = [this] { return std::make_unique<TRecordingViewer>(ViewerLog); };
    }

    TRulesView View;
    std::unique_ptr<TOrviFormImageCellHelper> Helper;
    QStringList ViewerLog;
    std::optional<decltype(TOrviViewHooks::CreateImageViewer)> SavedViewer;
    std::unique_ptr<netviewstest::TModalSpy> Modals;
};

} // namespace

TEST_F(TOrviImageCellTest, the_master_gives_picture_fields_the_picture_cell)
{
    Init();

    EXPECT_NE(dynamic_cast<TOrviImageCell *>(Cell(u"联系人")), nullptr);
    EXPECT_EQ(dynamic_cast<TOrviImageCell *>(Cell(u"客户")), nullptr);
}

TEST_F(TOrviImageCellTest, a_pasted_picture_goes_up_as_jpeg_named_after_the_field)
{
    TOrviSingleBizObjectSet &set = InitWithHelper();
    QGuiApplication::clipboard()->setImage(Picture(6, 3).Image);
    bool handled = false;

    set.DoClipboardBitmapPaste(&MainGrid, QRect(4, 2, 1, 1), TOrviClipboardBitmapGettor(), handled);

    EXPECT_TRUE(handled);
    EXPECT_EQ(MainGrid.DefaultPasteFormat(), pfText);
    EXPECT_TRUE(Modals->Shown.isEmpty());
    TOrviAttachmentInfo info;
    ASSERT_TRUE(ImageCell().BuildImageInfo(info));
    EXPECT_FALSE(info.FileID.isEmpty());
    EXPECT_EQ(info.FileName, QStringLiteral("联系人.jpg"));
    const TGxGraphic *shown = MainGrid.GetImages(MainGrid.GetCells(4, 2).GetImageIndex());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Image.size(), QSize(6, 3));
    QString url;
    EXPECT_TRUE(ImageCell().GetImgUrl(url));
    EXPECT_TRUE(url.contains(info.FileID));
    EXPECT_TRUE(Modals->Shown.isEmpty());
}

TEST_F(TOrviImageCellTest, a_picture_paste_elsewhere_is_left_to_the_grid)
{
    TOrviSingleBizObjectSet &set = InitWithHelper();
    QGuiApplication::clipboard()->setImage(Picture(6, 3).Image);
    struct TCase
    {
        const char *Name;
        std::function<void()> Arrange;
        QRect Target;
    };
    const TCase cases[] = {
        {"plain field", [] {}, {2, 2, 1, 1}},
        {"no field", [] {}, {6, 6, 1, 1}},
        {"read-only set", [&] { set.SetAllowEdit(false); }, {4, 2, 1, 1}},
        {"locked field", [&] { set.LockData(Field(u"联系人"), true); }, {4, 2, 1, 1}},
        {"no picture", [] { QGuiApplication::clipboard()->setText(QStringLiteral("x")); }, {4, 2, 1, 1}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Arrange();
        bool handled = true;

        set.DoClipboardBitmapPaste(&MainGrid, c.Target, TOrviClipboardBitmapGettor(), handled);

        EXPECT_FALSE(handled);
        EXPECT_EQ(MainGrid.DefaultPasteFormat(), pfText);
        EXPECT_TRUE(MainGrid.GetCells(4, 2).Note().isEmpty());
    }
}

TEST_F(TOrviImageCellTest, copying_an_image_box_with_a_note_takes_note_and_picture_into_this_grid)
{
    TOrviSingleBizObjectSet &set = InitWithHelper();
    TGxCell &kept = ImageBox(1, 1, QStringLiteral("{\"fileId\":\"7\"}"));
    TGxCell &cut = ImageBox(2, 1, QStringLiteral("{\"fileId\":\"8\"}"));

    set.DoCellCustomCopy(&MainGrid, kept, MainGrid.GetCells(4, 2), TGxGridPasteMode(0), false);
    const std::int32_t firstIndex = MainGrid.GetCells(4, 2).GetImageIndex();
    set.DoCellCustomCopy(&MainGrid, cut, MainGrid.GetCells(4, 2), TGxGridPasteMode(0), true);

    TGxCell &target = MainGrid.GetCells(4, 2);
    EXPECT_EQ(target.Note(), QStringLiteral("{\"fileId\":\"8\"}"));
    ASSERT_NE(MainGrid.GetImages(target.GetImageIndex()), nullptr);
    EXPECT_EQ(MainGrid.GetImages(target.GetImageIndex())->Image.size(), QSize(5, 4));
    EXPECT_NE(target.GetImageIndex(), firstIndex);
    EXPECT_EQ(kept.Note(), QStringLiteral("{\"fileId\":\"7\"}"));
    EXPECT_GE(kept.GetImageIndex(), 0);
    EXPECT_TRUE(cut.Note().isEmpty());
    EXPECT_EQ(cut.GetImageIndex(), -1);
}

TEST_F(TOrviImageCellTest, copying_an_image_box_without_a_note_uploads_its_picture)
{
    TOrviSingleBizObjectSet &set = InitWithHelper();
    TGxCell &source = ImageBox(1, 1, QString());

    set.DoCellCustomCopy(&MainGrid, source, MainGrid.GetCells(4, 2), TGxGridPasteMode(0), false);

    TOrviAttachmentInfo info;
    ASSERT_TRUE(ImageCell().BuildImageInfo(info));
    EXPECT_FALSE(info.FileID.isEmpty());
    EXPECT_GE(MainGrid.GetCells(4, 2).GetImageIndex(), 0);
    EXPECT_GE(source.GetImageIndex(), 0);
}

TEST_F(TOrviImageCellTest, a_picture_cell_without_helper_uploads_nothing)
{
    Init();

    EXPECT_FALSE(ImageCell().Replace(Picture(2, 2)));

    TOrviAttachmentInfo info;
    EXPECT_FALSE(ImageCell().BuildImageInfo(info));
    QString url;
    EXPECT_FALSE(ImageCell().GetImgUrl(url));
}

TEST_F(TOrviImageCellTest, the_popup_menu_offers_what_the_picture_cell_and_the_position_allow)
{
    TOrviSingleBizObjectSet &set = InitWithHelper();
    const QStringList common{QStringLiteral("剪切 24"), QStringLiteral("复制 25"), QStringLiteral("粘贴 26"),
                             QStringLiteral("-")};

    EXPECT_EQ(PopupAt(set, MainGrid, {4, 2}), common + QStringList({"-", "添加图片 44"}));
    ShowPicture(MainGrid.GetCells(4, 2), QStringLiteral("{\"fileId\":\"7\"}"));
    EXPECT_EQ(PopupAt(set, MainGrid, {4, 2}),
              common + QStringList({"-", "查看原图 46", "删除图片 45", "更换图片 44"}));
    set.SetAllowEdit(false);
    EXPECT_EQ(PopupAt(set, MainGrid, {4, 2}), QStringList({"复制 25", "-", "-", "查看原图 46"}));
    EXPECT_EQ(PopupAt(set, MainGrid, {2, 2}), QStringList({"复制 25", "-"}));
}

TEST_F(TOrviImageCellTest, deleting_from_the_menu_empties_the_picture_cell)
{
    TOrviSingleBizObjectSet &set = InitWithHelper();
    ShowPicture(MainGrid.GetCells(4, 2), QStringLiteral("{\"fileId\":\"7\"}"));
    PopupAt(set, MainGrid, {4, 2});

    Trigger(set, QStringLiteral("删除图片"));

    EXPECT_TRUE(MainGrid.GetCells(4, 2).Note().isEmpty());
    EXPECT_EQ(MainGrid.GetCells(4, 2).GetImageIndex(), -1);
    EXPECT_TRUE(ImageCell().IsValueEmpty(true));
}

TEST_F(TOrviImageCellTest, changing_from_the_menu_uploads_the_chosen_file)
{
    TOrviSingleBizObjectSet &set = InitWithHelper();
    ShowPicture(MainGrid.GetCells(4, 2), QStringLiteral("{\"fileId\":\"7\"}"));
    const QString file = quilltest::MakeTempDir(QStringLiteral("pictures")) + QStringLiteral("p.png");
    Picture(9, 8).Image.save(file, "PNG");
    QString title;
    TOrviChoiceDialogs choices;
    choices.ChooseOpenFile = [&](TOrviFileChoice &AChoice) {
        title = AChoice.Title;
        AChoice.FileName = file;
        return true;
    };
    const TOrviChoiceDialogsScope scope(choices);
    PopupAt(set, MainGrid, {4, 2});

    Trigger(set, QStringLiteral("更换图片"));

    EXPECT_EQ(title, QStringLiteral("选择图片"));
    TOrviAttachmentInfo info;
    ASSERT_TRUE(ImageCell().BuildImageInfo(info));
    EXPECT_NE(info.FileID, QStringLiteral("7"));
    const TGxGraphic *shown = MainGrid.GetImages(MainGrid.GetCells(4, 2).GetImageIndex());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Image.size(), QSize(9, 8));
    EXPECT_TRUE(Modals->Shown.isEmpty());
}

TEST_F(TOrviImageCellTest, viewing_shows_the_picture_in_the_pages_viewer_linked_to_the_grid)
{
    RecordViewer();
    TOrviSingleBizObjectSet &set = InitWithHelper();
    ShowPicture(MainGrid.GetCells(4, 2), QStringLiteral("{\"fileId\":\"7\"}"));
    PopupAt(set, MainGrid, {4, 2});

    Trigger(set, QStringLiteral("查看原图"));

    EXPECT_EQ(ViewerLog, QStringList({QStringLiteral("show 联系人 5x4"), QStringLiteral("link main")}));
}

TEST_F(TOrviImageCellTest, a_double_click_previews_a_filled_picture_and_skips_an_empty_one_of_a_read_only_set)
{
    RecordViewer();
    TOrviSingleBizObjectSet &set = InitWithHelper();
    set.SetOptions(set.GetOptions() | (1u << uboAutoImgDBClick));
    set.SetAllowEdit(false);
    bool dialog = false;
    TOrviChoiceDialogs choices;
    choices.ChooseOpenFile = [&dialog](TOrviFileChoice &) { return dialog = true; };
    const TOrviChoiceDialogsScope scope(choices);

    set.DoCellDblClick(&MainGrid, 4, 2);
    EXPECT_TRUE(ViewerLog.isEmpty());
    ShowPicture(MainGrid.GetCells(4, 2), QStringLiteral("{\"fileId\":\"7\"}"));
    set.DoCellDblClick(&MainGrid, 4, 2);

    EXPECT_FALSE(dialog);
    EXPECT_EQ(ViewerLog, QStringList({QStringLiteral("show 联系人 5x4"), QStringLiteral("link main")}));
}

TEST_F(TOrviImageCellTest, a_loaded_value_fetches_its_picture_in_the_background)
{
    InitWithHelper();
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    Picture(7, 5).Image.save(&bytes, "PNG");
    bytes.close();
    bytes.open(QIODevice::ReadOnly);
    std::unique_ptr<TOrviAttachmentInfo> uploaded;
    TOrviAttachmentBuffer::GetFileBuffer().PostFile(Helper->BizPageService(), bytes, uploaded,
                                                    QStringLiteral("订单"), "p.png");
    ASSERT_NE(uploaded, nullptr);
    bool same = true;

    ImageCell().SetValue(netviewstest::Text(uploaded->SaveToJson()), same);

    EXPECT_FALSE(same);
    TGxCell &cell = MainGrid.GetCells(4, 2);
    ASSERT_TRUE(quilltest::WaitFor([&cell] { return cell.GetImageIndex() >= 0; }));
    ASSERT_NE(MainGrid.GetImages(cell.GetImageIndex()), nullptr);
    EXPECT_EQ(MainGrid.GetImages(cell.GetImageIndex())->Image.size(), QSize(7, 5));
}
