/*
 * Checks the image loader, the test for blank edits and the clearing of a tab widget. The modal
 * spy records each box as title and text joined by a bar, so the tests can tell a refusal with a
 * hint from a silent one.
 */
#include "OrviViewUtils.h"

#include "NetViewsModalSpy.h"
#include "OrviException.h"
#include "OrviImageUtils.h"
#include "QuillTest.h"

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace netviewstest;

namespace {

QByteArray Encoded(const char *AFormat)
{
    // Width and height differ, so swapped dimensions would be noticed.
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(Qt::green);
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    image.save(&bytes, AFormat);
    return bytes.data();
}

std::unique_ptr<TOrviGraphic> Load(const QByteArray &ABytes)
{
    QBuffer stream;
    stream.setData(ABytes);
    stream.open(QIODevice::ReadOnly);
    // Leaves the stream at its end, so loading works only if the loader goes back to the start
    // itself.
    stream.seek(stream.size());
    return LoadGraphicFromStream(stream);
}

} // namespace

TEST(OrviViewUtils, png_jpeg_and_bmp_load_from_the_streams_start)
{
    TModalSpy spy;
    struct TCase
    {
        const char *Format;
        TOrviGraphicKind Kind;
    } cases[] = {{"PNG", TOrviGraphicKind::Png}, {"JPEG", TOrviGraphicKind::Jpeg}, {"BMP", TOrviGraphicKind::Bitmap}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Format);

        const std::unique_ptr<TOrviGraphic> graphic = Load(Encoded(c.Format));

        ASSERT_TRUE(graphic);
        EXPECT_EQ(graphic->Kind, c.Kind);
        EXPECT_EQ(graphic->Image.size(), QSize(5, 3));
    }
    EXPECT_TRUE(spy.Shown.isEmpty());
}

TEST(OrviViewUtils, a_gif_gives_nothing_after_a_hint_and_unknown_bytes_nothing_silently)
{
    TModalSpy spy;

    // The signature alone decides here, since only zero bytes follow it.
    const auto gif = Load(QByteArray("GIF89a") + QByteArray(20, '\0'));
    const auto unknown = Load("hello");
    const auto empty = Load(QByteArray());

    EXPECT_FALSE(gif);
    EXPECT_FALSE(unknown);
    EXPECT_FALSE(empty);
    EXPECT_EQ(spy.Shown, QStringList{u"提示|GIF格式图片暂不支持，请使用Png, bmp,jpg图片格式!"_qs});
}

TEST(OrviViewUtils, bytes_of_a_shown_type_that_do_not_decode_raise)
{
    TModalSpy spy;

    // The leading bytes select the type, and only then does decoding fail. That raises, whereas
    // bytes of an unknown type just give null.
    EXPECT_THROW(Load(QByteArray("\x89PNG\r\n\x1a\n", 8) + "broken"), EOrviException);
    EXPECT_THROW(Load(QByteArray("\xFF\xD8", 2)), EOrviException);
}

TEST(OrviViewUtils, a_blank_edit_takes_the_focus_with_the_hint)
{
    TModalSpy spy;
    QWidget window;
    auto *other = new QLineEdit(&window);
    auto *edit = new QLineEdit("  ", &window);
    window.show();
    // The focus starts elsewhere, so finding it on the blank edit proves that the check moved it.
    other->setFocus();

    const bool filled = CheckEditNotEmpty(edit, u"请输入名称"_qs);

    EXPECT_FALSE(filled);
    EXPECT_TRUE(quilltest::WaitFor([&] { return edit->hasFocus(); }));
    EXPECT_EQ(spy.Shown, QStringList{u"提示|请输入名称"_qs});
}

// Blanks around text do not make an edit empty, and a null hint suppresses the box but not the
// false result.
TEST(OrviViewUtils, a_filled_edit_passes_and_a_blank_one_without_hint_shows_nothing)
{
    TModalSpy spy;
    QLineEdit filled(" x ");
    QLineEdit blank;

    EXPECT_TRUE(CheckEditNotEmpty(&filled, "hint"));
    EXPECT_FALSE(CheckEditNotEmpty(&blank, QString()));

    EXPECT_TRUE(spy.Shown.isEmpty());
}

TEST(OrviViewUtils, clearing_a_page_control_frees_every_page)
{
    QTabWidget pages;
    // Removing a tab from a QTabWidget does not delete its page, so a count of zero would not be
    // enough. These pointers turn null only when the pages are destroyed.
    QPointer<QWidget> first = new QWidget;
    QPointer<QWidget> second = new QWidget;
    pages.addTab(first, "1");
    pages.addTab(second, "2");

    ClearPageControl(pages);

    EXPECT_EQ(pages.count(), 0);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}
