// The picture shape: its look with and without a picture, its printing cut
// to the printed cells, and its picture kept as a copy.

#include "GridShapesTestKit.h"

#include "Exception.h"
#include "GxImageRecord.h"
#include "GxImageShape.h"
#include "QuillTest.h"

#include <QtGui/QImage>

using namespace GxShapeBases;
using namespace gridshapestest;

namespace {

const QColor CSilver(192, 192, 192);

// Red on the left, blue on the right.
TGxGraphic RedBlue()
{
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixelColor(0, 0, Qt::red);
    image.setPixelColor(1, 0, Qt::blue);
    return TGxGraphic{ikPng, image, {}};
}

QImage Blank(int AWidth, int AHeight)
{
    QImage image(AWidth, AHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

class TGxImageShapeTest : public TGridShapesTest
{
protected:
    // The shape painted as the grid paints it, into a picture of its size.
    QImage Painted(TGxImageShape &AShape)
    {
        QImage image = Blank(AShape.GetWidth(), AShape.GetHeight());
        QPainter painter(&image);
        AShape.Paint(painter, AShape.GetClientRect());
        return image;
    }

    // The shape printed onto a white page of 320 x 220, its picture red and
    // blue; the rectangles' right() and bottom() are their end lines.
    QImage Printed(const QRect &AGridClipRect, const QRect &APrintClipRect)
    {
        const TGxGraphic picture = RedBlue();
        Shape.SetPicture(&picture);
        QImage page = Blank(320, 220);
        QPainter painter(&page);
        Shape.Print(painter, AGridClipRect, APrintClipRect);
        return page;
    }

    TGxImageShape Shape{Grid};
};

} // namespace

TEST_F(TGxImageShapeTest, without_a_picture_it_is_silver_all_over_and_prints_nothing)
{
    Shape.SetBounds(0, 0, 40, 30);

    const QImage image = Painted(Shape);

    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(image.pixelColor(x, y), CSilver) << x << "," << y;
    QImage page = Blank(100, 100);
    QPainter painter(&page);
    Shape.Print(painter, QRect(QPoint(0, 0), QPoint(100, 100)), QRect(QPoint(0, 0), QPoint(100, 100)));
    painter.end();
    EXPECT_EQ(page, Blank(100, 100));
}

TEST_F(TGxImageShapeTest, selected_it_adds_its_frame_and_the_handles)
{
    Shape.SetBounds(0, 0, 40, 30);
    Shape.SetSelected(true);

    const QImage image = Painted(Shape);

    const QColor frame(77, 115, 153);
    for (const QPoint at : {QPoint(10, 0), QPoint(0, 22), QPoint(39, 22), QPoint(30, 29)})
        EXPECT_EQ(image.pixelColor(at), frame) << at.x() << "," << at.y();
    for (const QPoint at : {QPoint(0, 0), QPoint(20, 4), QPoint(39, 29), QPoint(35, 13)})
        EXPECT_EQ(image.pixelColor(at), QColor(Qt::black)) << at.x() << "," << at.y();
    EXPECT_EQ(image.pixelColor(10, 10), CSilver);
}

TEST_F(TGxImageShapeTest, its_picture_is_stretched_over_it_and_kept_as_a_copy)
{
    Shape.SetBounds(0, 0, 40, 30);
    {
        const TGxGraphic picture = RedBlue();
        Shape.SetPicture(&picture);
    }

    const QImage image = Painted(Shape);

    EXPECT_EQ(image.pixelColor(5, 15), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(35, 15), QColor(Qt::blue));
    ASSERT_NE(Shape.GetPicture(), nullptr);
    EXPECT_EQ(Shape.GetPicture()->Image.size(), QSize(2, 1));

    Shape.SetPicture(nullptr);
    EXPECT_EQ(Shape.GetPicture(), nullptr);
}

// The shape spans grid x 101 to 201 and y 50 to 90; the printed cells span
// x 150 to 350 and y 40 to 140 and land on 300 x 200 device pixels, so x
// scales by 1.5 and y by 2. The visible part's right edge, 51 * 1.5 = 76.5,
// rounds to the even 76; the shape's left edge -49 * 1.5 = -73.5 to -74.
TEST_F(TGxImageShapeTest, a_shape_half_outside_the_printed_cells_prints_its_visible_part_at_the_page_scale)
{
    Shape.SetBounds(101, 50, 100, 40);

    const QImage page = Printed(QRect(QPoint(150, 40), QPoint(350, 140)), QRect(QPoint(0, 0), QPoint(300, 200)));

    const struct
    {
        QPoint At;
        QColor Color;
    } cases[] = {
        {{0, 50}, Qt::red},    {{1, 50}, Qt::blue},    {{75, 50}, Qt::blue},  {{76, 50}, Qt::white},
        {{40, 19}, Qt::white}, {{40, 20}, Qt::blue},   {{40, 99}, Qt::blue},  {{40, 100}, Qt::white},
    };
    for (const auto &test : cases)
        EXPECT_EQ(page.pixelColor(test.At), test.Color) << test.At.x() << "," << test.At.y();
}

TEST_F(TGxImageShapeTest, a_shape_outside_the_printed_cells_prints_nothing)
{
    Shape.SetBounds(10, 10, 100, 40);

    const QImage page = Printed(QRect(QPoint(110, 0), QPoint(200, 100)), QRect(QPoint(0, 0), QPoint(100, 100)));

    EXPECT_EQ(page, Blank(320, 220));
}

TEST_F(TGxImageShapeTest, a_picture_file_loads_into_it_and_a_missing_one_raises)
{
    const QString file = quilltest::MakeTempDir(QStringLiteral("imageshape")) + QStringLiteral("picture.png");
    ASSERT_TRUE(RedBlue().Image.save(file, "PNG"));

    Shape.LoadFromFile(file);

    ASSERT_NE(Shape.GetPicture(), nullptr);
    EXPECT_EQ(Shape.GetPicture()->Image.pixelColor(1, 0), QColor(Qt::blue));
    EXPECT_TRUE(quilltest::Raised<EReadError>([&] { Shape.LoadFromFile(file + QStringLiteral(".gone")); }));
    EXPECT_EQ(Shape.GetShapeClassName(), QStringLiteral("orvi.gridshape.image"));
    EXPECT_EQ(Shape.GetShapeType(), shapeImage);
}
