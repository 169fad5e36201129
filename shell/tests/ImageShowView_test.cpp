#include "ImageShowView.h"

#include "Exception.h"
#include "ImageShowBitmap.h"
#include "OrviChoiceDialogs.h"
#include "OrviModalForm.h"
#include "OrviPageService.h"
#include "OrviViewHooks.h"
#include "QuillTest.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImageReader>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace {

class TCountingView : public TImageShowView
{
public:
    int Beeps = 0;

protected:
    void Beep() override { ++Beeps; }
};

QImage Picture(int AWidth, int AHeight)
{
    QImage image(AWidth, AHeight, QImage::Format_RGB32);
    for (int y = 0; y < AHeight; ++y)
        for (int x = 0; x < AWidth; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return image;
}

void Key(QWidget &AView, int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier, const QString &AText = {})
{
    QKeyEvent event(QEvent::KeyPress, AKey, AModifiers, AText);
    QApplication::sendEvent(&AView, &event);
}

void Mouse(QWidget &AWidget, QEvent::Type AType, const QPoint &APos, Qt::MouseButtons AButtons)
{
    const Qt::MouseButton button = AType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(AType, APos, AWidget.mapToGlobal(APos), button, AButtons, Qt::NoModifier);
    QApplication::sendEvent(&AWidget, &event);
}

void Wheel(QWidget &AView, int ADelta)
{
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, ADelta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&AView, &event);
}

// A viewer of 800 x 600, so that its client area is 800 x 563.
class TImageShowViewTest : public ::testing::Test
{
protected:
    void SetUp() override { View.resize(800, 600); }

    QRect Control() const { return View.ImageControl()->geometry(); }

    // Pictures of distinct sizes, so that each one shows which it is.
    QString FolderOfPictures()
    {
        const QString folder = quilltest::MakeEmptyTempDir(QStringLiteral("pictures"));
        SavePictureFile(Picture(40, 30), folder + "b.png");
        SavePictureFile(Picture(41, 31), folder + "a.PNG");
        Picture(42, 32).save(folder + "c.jpeg", "jpeg");
        SavePictureFile(Picture(43, 33), folder + "d.gif");
        QFile text(folder + "e.txt");
        text.open(QIODevice::WriteOnly);
        return folder;
    }

    TCountingView View;
};

} // namespace

TEST_F(TImageShowViewTest, zoom_steps_are_relative_and_leave_the_zoom_percent_alone)
{
    View.ViewImage(QStringLiteral("a.png"), Picture(400, 300));
    View.RealSize();
    EXPECT_EQ(View.GetCaption(), QStringLiteral("a.png(400 x 300)"));

    View.ZoomIn();
    EXPECT_EQ(Control().size(), QSize(440, 330));
    EXPECT_EQ(View.GetCaption(), QStringLiteral("a.png(400 x 300, 110%)"));

    View.ZoomOut();
    EXPECT_EQ(Control().size(), QSize(396, 297));
    EXPECT_EQ(View.GetCaption(), QStringLiteral("a.png(400 x 300, 99%)"));
    EXPECT_EQ(View.ZoomPercent(), 100);
}

TEST_F(TImageShowViewTest, a_step_that_leaves_a_side_at_80_or_less_is_ignored_either_way)
{
    const struct
    {
        QSize Picture;
        int Step;
        QSize Shown;
    } cases[] = {
        {QSize(90, 300), -10, QSize(81, 270)},
        {QSize(81, 270), -10, QSize(81, 270)}, // 73 would be too narrow
        {QSize(300, 89), -10, QSize(300, 89)}, // 80 is too low already
        {QSize(70, 300), 10, QSize(70, 300)},  // 77 would still be too narrow
        {QSize(74, 300), 10, QSize(81, 330)},
        {QSize(95, 300), 10, QSize(104, 330)}, // ties go to the even side
        {QSize(105, 300), 10, QSize(116, 330)},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Picture.width());
        View.ViewImage(QStringLiteral("a.png"), Picture(entry.Picture.width(), entry.Picture.height()));
        View.RealSize();

        entry.Step > 0 ? View.ZoomIn() : View.ZoomOut();

        EXPECT_EQ(Control().size(), entry.Shown);
    }
}

TEST_F(TImageShowViewTest, plus_and_minus_typed_and_the_wheel_zoom_like_the_buttons)
{
    View.ViewImage(QStringLiteral("a.png"), Picture(400, 300));
    View.RealSize();

    Key(View, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
    EXPECT_EQ(Control().size(), QSize(440, 330));
    Key(View, Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
    EXPECT_EQ(Control().size(), QSize(396, 297));
    Wheel(View, 120);
    EXPECT_EQ(Control().size(), QSize(436, 327));
    Wheel(View, -120);
    EXPECT_EQ(Control().size(), QSize(392, 294));
}

TEST_F(TImageShowViewTest, keys_typed_on_the_picture_pass_its_mouse_filter_to_the_viewer)
{
    View.ViewImage(QStringLiteral("a.png"), Picture(400, 300));
    View.RealSize();

    Key(*View.ImageControl(), Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));

    EXPECT_EQ(Control().size(), QSize(440, 330));
}

TEST_F(TImageShowViewTest, real_size_and_fit_to_window_place_the_picture_in_the_client_area)
{
    const struct
    {
        QSize Picture;
        QRect Fitted;
        QString Caption;
        QRect Real;
    } cases[] = {
        // 563 high: 400 x 563 / 300 = 750.67, cut to 750.
        {QSize(400, 300), QRect(25, 0, 750, 563), "a.png(400 x 300, 187.67%)", QRect(200, 131, 400, 300)},
        {QSize(1000, 100), QRect(0, 241, 800, 80), "a.png(1000 x 100, 80%)", QRect(-100, 231, 1000, 100)},
        // Halves are cut toward zero on both sides of the client area.
        {QSize(1001, 600), QRect(0, 42, 800, 479), "a.png(1001 x 600, 79.92%)", QRect(-100, -18, 1001, 600)},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Caption.toStdString());
        View.ViewImage(QStringLiteral("a.png"), Picture(entry.Picture.width(), entry.Picture.height()));

        EXPECT_EQ(Control(), entry.Fitted);
        EXPECT_EQ(View.GetCaption(), entry.Caption);

        View.RealSize();
        EXPECT_EQ(Control(), entry.Real);
        const QSize size = entry.Picture;
        EXPECT_EQ(View.GetCaption(), QStringLiteral("a.png(%1 x %2)").arg(size.width()).arg(size.height()));
    }
}

TEST_F(TImageShowViewTest, a_fitted_picture_follows_the_window_and_a_zoomed_one_is_only_centred)
{
    View.ViewImage(QStringLiteral("a.png"), Picture(400, 300));
    View.show();

    View.resize(1000, 537);
    EXPECT_EQ(Control(), QRect(167, 0, 666, 500));

    View.ZoomIn();
    View.resize(900, 700);
    EXPECT_EQ(Control(), QRect(83, 56, 733, 550));
}

TEST_F(TImageShowViewTest, turning_swaps_the_sides_recentres_and_keeps_the_size_text)
{
    const QImage picture = Picture(400, 300);
    View.ViewImage(QStringLiteral("a.png"), picture);
    View.RealSize();

    View.RotateLeft();

    EXPECT_EQ(View.ImageBitmap(), RotateBitmap(picture, -90, 0xFFE8E8E8));
    EXPECT_EQ(Control(), QRect(250, 81, 300, 400));
    EXPECT_EQ(View.GetCaption(), QStringLiteral("a.png(400 x 300)"));

    View.RotateRight();
    EXPECT_EQ(View.ImageBitmap(), picture);
    EXPECT_EQ(Control(), QRect(200, 131, 400, 300));
}

TEST_F(TImageShowViewTest, a_dragged_picture_keeps_its_middle_when_zoomed)
{
    View.ViewImage(QStringLiteral("a.png"), Picture(400, 300));
    View.RealSize();
    QWidget &image = *View.ImageControl();

    Mouse(image, QEvent::MouseButtonPress, QPoint(50, 50), Qt::LeftButton);
    Mouse(image, QEvent::MouseMove, QPoint(60, 45), Qt::LeftButton);
    Mouse(image, QEvent::MouseButtonRelease, QPoint(60, 45), Qt::NoButton);
    Mouse(image, QEvent::MouseMove, QPoint(90, 90), Qt::NoButton);
    EXPECT_EQ(Control(), QRect(210, 126, 400, 300));

    View.ZoomIn();
    EXPECT_EQ(Control(), QRect(190, 111, 440, 330));
    View.ZoomOut();
    EXPECT_EQ(Control(), QRect(212, 127, 396, 297));
}

TEST_F(TImageShowViewTest, a_file_brings_the_pictures_of_its_folder_by_name)
{
    const QString folder = FolderOfPictures();

    View.ViewImage(folder + "b.png");

    ASSERT_EQ(View.ImageCount(), 4);
    std::vector<QString> names;
    for (int i = 0; i < View.ImageCount(); ++i)
        names.push_back(View.Image(i).FileName());
    EXPECT_EQ(names, (std::vector<QString>{"a.PNG", "b.png", "c.jpeg", "d.gif"}));
    EXPECT_EQ(View.ItemIndex(), 1);
    EXPECT_EQ(View.GetCaption(), QStringLiteral("[2/4] - b.png (40 x 30, 1876.67%)"));
    View.RealSize();
    EXPECT_EQ(View.GetCaption(), QStringLiteral("[2/4] - b.png (40 x 30)"));
    EXPECT_FALSE(View.Image(0).IsLoaded());
}

TEST_F(TImageShowViewTest, browsing_beeps_at_the_ends_and_the_keys_move_or_turn)
{
    View.ViewImage(FolderOfPictures() + "b.png");

    EXPECT_EQ(View.ViewNext(), 2);
    EXPECT_EQ(View.ViewNext(), 3);
    EXPECT_EQ(View.ViewNext(), 3);
    EXPECT_EQ(View.Beeps, 1);
    EXPECT_EQ(View.ImageBitmap().size(), QSize(43, 33));

    Key(View, Qt::Key_Home);
    EXPECT_EQ(View.ItemIndex(), 0);
    Key(View, Qt::Key_PageUp);
    EXPECT_EQ(View.Beeps, 2);
    Key(View, Qt::Key_End);
    EXPECT_EQ(View.ItemIndex(), 3);
    Key(View, Qt::Key_Left);
    Key(View, Qt::Key_Down);
    EXPECT_EQ(View.ItemIndex(), 1);
    Key(View, Qt::Key_Right, Qt::ShiftModifier);
    Key(View, Qt::Key_Up);
    Key(View, Qt::Key_PageDown);
    EXPECT_EQ(View.ItemIndex(), 3);

    Key(View, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(View.ItemIndex(), 3);
    EXPECT_EQ(View.ImageBitmap().size(), QSize(33, 43));
    Key(View, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(View.ImageBitmap().size(), QSize(43, 33));
}

TEST_F(TImageShowViewTest, a_folder_shows_its_first_picture_and_one_without_pictures_nothing)
{
    const QString folder = FolderOfPictures();
    const QString empty = quilltest::MakeTempDir(QStringLiteral("no-pictures"));
    QFile text(empty + "e.txt");
    text.open(QIODevice::WriteOnly);

    View.ViewImage(folder);
    EXPECT_EQ(View.ItemIndex(), 0);
    EXPECT_EQ(View.ImageBitmap().size(), QSize(41, 31));

    View.ViewImage(empty);
    EXPECT_EQ(View.ItemIndex(), -1);
    EXPECT_EQ(View.ImageCount(), 0);
    EXPECT_EQ(View.ImageBitmap().size(), QSize(41, 31));
    EXPECT_EQ(View.ViewNext(), -1);
    EXPECT_EQ(View.Beeps, 0);

    View.ViewImage(empty + "e.txt");
    EXPECT_EQ(View.ItemIndex(), -1);
}

TEST_F(TImageShowViewTest, a_missing_file_raises_and_a_damaged_picture_passes_its_error_on)
{
    const QString folder = FolderOfPictures();
    QFile damaged(folder + "c.jpeg");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("no picture");
    damaged.close();

    const auto missing = quilltest::Raised<EPlainError>([&] { View.ViewImage(folder + "x.png"); });
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->Message(), QStringLiteral("\"%1x.png\" 文件不存在").arg(folder));

    View.ViewImage(folder + "b.png");
    EXPECT_TRUE(quilltest::Raised<EReadError>([&] { View.ViewNext(); }));
    EXPECT_FALSE(View.Image(2).IsLoaded());
    EXPECT_TRUE(quilltest::Raised<EListError>([&] { View.SetItemIndex(4); }));
}

TEST_F(TImageShowViewTest, saving_offers_the_pictures_type_and_writes_the_chosen_one)
{
    const QString folder = quilltest::MakeTempDir(QStringLiteral("saved"));
    TOrviFileChoice offered;
    QString typed = folder + "x.jpg";
    int chosenType = 2;
    const TOrviChoiceDialogsScope dialogs({[&](TOrviFileChoice &AChoice) {
                                               offered = AChoice;
                                               AChoice.FileName = typed;
                                               AChoice.FilterIndex = chosenType;
                                               return true;
                                           },
                                           {},
                                           {}});
    View.ViewImage(QStringLiteral("photo.PNG"), Picture(400, 300));
    View.RotateLeft();

    View.SaveAs();

    EXPECT_EQ(offered.FilterIndex, 2);
    EXPECT_EQ(offered.FileName, QString());
    EXPECT_EQ(QImageReader(folder + "x.png").format(), QByteArray("png"));
    EXPECT_FALSE(QFile::exists(folder + "x.jpg"));
    TOrviFileChoice typing = offered;
    typing.FileName = QStringLiteral("y.jpg");
    typing.FilterIndex = 3;
    typing.OnTypeChange(typing);
    EXPECT_EQ(typing.FileName, QStringLiteral("y.gif"));

    const struct
    {
        int Type;
        const char *File;
        QByteArray Format;
    } types[] = {{1, "t.jpg", "jpeg"}, {2, "t.png", "png"}, {3, "t.gif", "gif"}, {4, "t.bmp", "bmp"}};
    for (const auto &type : types) {
        SCOPED_TRACE(type.File);
        typed = folder + "t";
        chosenType = type.Type;

        View.SaveAs();

        QImageReader reader(folder + QLatin1StringView(type.File));
        EXPECT_EQ(reader.format(), type.Format);
        EXPECT_EQ(reader.read().size(), QSize(300, 400));
    }
}

TEST_F(TImageShowViewTest, a_name_with_another_type_preselects_the_first_and_an_unknown_extension_raises)
{
    TOrviFileChoice offered;
    const TOrviChoiceDialogsScope dialogs({[&](TOrviFileChoice &AChoice) {
                                               offered = AChoice;
                                               return false;
                                           },
                                           {},
                                           {}});
    View.ViewImage(QStringLiteral("photo.jpeg"), Picture(40, 30));

    View.SaveAs();

    EXPECT_EQ(offered.FilterIndex, 1);
    const auto error = quilltest::Raised<EPlainError>(
        [&] { View.SaveToFile(quilltest::MakeTempDir(QStringLiteral("tif")) + "x.tif"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(), QStringLiteral("没有找到保存 .tif 文件的存储器"));
}

TEST_F(TImageShowViewTest, the_menu_holds_the_commands_and_browsing_keeps_only_its_shortcuts)
{
    QStringList captions;
    for (const QAction *action : View.findChild<QMenu *>(QStringLiteral("pm1"))->actions())
        captions << action->text();

    EXPECT_EQ(captions, (QStringList{"左旋(&L)", "右旋(&R)", "", "放大(&I)", "缩小(&O)", "适合窗口(&F)",
                                     "实际大小(&M)", "", "另存为(&S)..."}));
    QStringList shortcuts;
    for (const QAction *action : View.actions())
        shortcuts << action->shortcut().toString();
    EXPECT_EQ(shortcuts, (QStringList{"Ctrl+P", "Ctrl+N", "Ctrl+Alt+P", "Ctrl+Alt+N", "Ctrl+I", "Ctrl+O", "Ctrl+F",
                                      "Ctrl+M", "Ctrl+S"}));
}

TEST(TImageShowView, the_window_is_frameless_on_top_and_keeps_its_least_size)
{
    TImageShowView view;

    EXPECT_TRUE(view.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(view.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(view.minimumSize(), QSize(734, 536));
    EXPECT_EQ(view.palette().color(QPalette::Window), QColor(0xE8, 0xE8, 0xE8));
    EXPECT_EQ(view.GetCaption(), QStringLiteral("图片显示"));
    const TOrviBorderOption &border = view.BorderConfig();
    EXPECT_EQ(border.Top().Width, 0);
    for (const TOrviBorderLine *side : {&border.Left(), &border.Right(), &border.Bottom()}) {
        EXPECT_EQ(side->Width, 6);
        EXPECT_EQ(side->Color, 16231789u);
    }
}

TEST(TImageShowView, execute_shows_the_picture_modally_without_the_title_panel)
{
    QString caption;
    bool titleShown = true;
    SetShowModalForm([&](QDialog &AForm) {
        auto &view = dynamic_cast<TImageShowView &>(AForm);
        caption = view.GetCaption();
        titleShown = !view.findChild<QWidget *>(QStringLiteral("pnlTitle"))->isHidden();
        return 2;
    });

    TImageShowView::Execute(QStringLiteral("照片"), Picture(40, 30));
    SetShowModalForm({});

    EXPECT_TRUE(caption.startsWith(QStringLiteral("照片(40 x 30, "))) << caption.toStdString();
    EXPECT_FALSE(titleShown);
}

TEST(TImageShowView, the_page_service_makes_one_viewer_and_hides_it_with_its_page_or_link)
{
    TOrviViewHooks &hooks = OrviViewHooks();
    struct TRestore
    {
        ~TRestore() { OrviViewHooks().CreateImageViewer = Saved; }
        std::function<std::unique_ptr<IOrviImageViewer>()> Saved;
    } restore{hooks.CreateImageViewer};
    InstallImageShowView();
    ASSERT_TRUE(dynamic_cast<TImageShowView *>(hooks.CreateImageViewer().get()));
    TImageShowView *made = nullptr;
    int count = 0;
    hooks.CreateImageViewer = [&]() -> std::unique_ptr<IOrviImageViewer> {
        ++count;
        auto view = std::make_unique<TImageShowView>();
        made = view.get();
        return view;
    };
    TOrviPageImageService service;
    service.Activate(false);
    service.SetLink(nullptr);

    service.Show(QStringLiteral("a.png"), Picture(40, 30));
    service.Show(QStringLiteral("b.png"), Picture(50, 30));
    EXPECT_EQ(count, 1);
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->isVisible());
    EXPECT_TRUE(made->GetCaption().startsWith("b.png(50 x 30"));

    service.Activate(false);
    EXPECT_FALSE(made->isVisible());
    service.Activate(true);
    EXPECT_TRUE(made->isVisible());

    auto link = std::make_unique<QWidget>();
    service.SetLink(link.get());
    link.reset();
    EXPECT_FALSE(made->isVisible());
    service.Activate(true);
    EXPECT_FALSE(made->isVisible());
}
