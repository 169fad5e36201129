// The image shape's factory by its identifier, and picture shapes stored in
// a workbook file and read back into a grid.

#include "GridShapesTestKit.h"

#include "Exception.h"
#include "GxCell.h"
#include "GxCellRecords.h"
#include "GxGridFile.h"
#include "GxGridShapeManager.h"
#include "GxImageRecord.h"
#include "GxImageShape.h"
#include "GxPostilShape.h"
#include "GxShapeClassNames.h"
#include "GxShapeControl.h"
#include "GxWorkbook.h"
#include "QuillTest.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <limits>

using namespace GxShapeBases;
using namespace gridshapestest;

namespace {

// Every shape record of the file's first sheet changed by AChange, the
// pictures kept.
QByteArray WithShapeRecords(const QByteArray &ABytes, const std::function<void(TGxShapeRecord &)> &AChange)
{
    // Shape records are changed by a full load and save of the workbook, so the result is a
    // well-formed file that differs just in the changed values.
    QBuffer input;
    // The data has to be set before the buffer is opened; QBuffer ignores setData while it is
    // open.
    input.setData(ABytes);
    input.open(QIODevice::ReadOnly);
    TGxWorkbook workbook;
    workbook.LoadFromStream(input);
    // The bytes must hold at least one sheet; only the first is changed.
    TGxWorkSheet &sheet = workbook.Sheets()[0];
    for (int i = 0; i < sheet.ShapeList().Count(); ++i)
        AChange(dynamic_cast<TGxShapeRecord &>(*sheet.ShapeList().GetItem(i)));
    // The pictures are saved only while something refers to them.
    for (int i = 0; i < sheet.ShapeImageList().Count(); ++i)
        dynamic_cast<TGxImageRecord &>(*sheet.ShapeImageList().GetItem(i)).AddRef();
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    workbook.SaveToStream(output);
    return output.data();
}

TGxGraphic Filled(QColor AColor)
{
    // One colour throughout, so that stretching the picture over any bounds still gives exactly
    // that colour at each pixel.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(AColor);
    return TGxGraphic{ikPng, image, {}};
}

class TGxShapeFactoryTest : public TGridShapesTest
{
protected:
    std::shared_ptr<TGxImageShape> AddPicture(const QRect &ABounds, QColor AColor)
    {
        auto shape = std::make_shared<TGxImageShape>(Grid);
        // The picture may be a local, because the shape keeps a copy of its own.
        const TGxGraphic picture = Filled(AColor);
        shape->SetPicture(&picture);
        Grid.AddShape(shape);
        shape->SetBounds(ABounds.x(), ABounds.y(), ABounds.width(), ABounds.height());
        return shape;
    }
};

} // namespace

TEST_F(TGxShapeFactoryTest, the_image_identifier_in_another_letter_case_finds_the_image_factory)
{
    TGxShapeFactory &factory = TGxShapeFactoryRegistry::GetFactory(QStringLiteral("ORVI.GridShape.Image"));

    const std::shared_ptr<IGxGridShape> shape = factory.CreateShape(Grid);

    ASSERT_NE(std::dynamic_pointer_cast<TGxImageShape>(shape), nullptr);
    EXPECT_EQ(shape->GetShapeClassName(), GxImageShapeClassName);
    // The factory only makes the shape. It belongs to the grid once it is passed to AddShape.
    EXPECT_EQ(Grid.ShapeCount(), 0);
    EXPECT_EQ(TGxImageShapeFactory::ShapeClassName(), QStringLiteral("orvi.gridshape.image"));
    EXPECT_EQ(GxChartShapeClassName, QStringLiteral("orvi.gridshape.chart"));
}

TEST_F(TGxShapeFactoryTest, an_identifier_no_factory_registered_raises_the_message_naming_it)
{
    // GetFactory returns a reference and has no null result to offer, so an unknown identifier has
    // to raise.
    const auto error = quilltest::Raised<Exception>([] { TGxShapeFactoryRegistry::GetFactory(QStringLiteral("a.b.c")); });

    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(), QStringLiteral("无法创建类名为[a.b.c]的Shape, 没有找到对应工厂类"));
}

TEST_F(TGxShapeFactoryTest, the_registration_installs_the_grids_shape_manager_control_note_and_picture_kinds)
{
    Grid.AddShape(std::make_shared<TGxImageShape>(Grid));

    EXPECT_NE(dynamic_cast<TGxGridShapeManager *>(Grid.ShapeManager()), nullptr);
    const TGxGridShapeFactories &factories = GxGridShapeFactories();
    // Asserted before the calls below, which need each of these factories to be installed.
    ASSERT_TRUE(factories.CreatePostilShape && factories.CreateImageShape && factories.CreateShapeControl);
    EXPECT_NE(std::dynamic_pointer_cast<TGxPostilShape>(factories.CreatePostilShape(Grid.GetCells(1, 1))), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TGxImageShape>(factories.CreateImageShape(Grid)), nullptr);

    // Unregistering comes last, since the checks above depend on what it removes: the grid's
    // factories and the image factory found by its identifier.
    UnregisterGridShapesLibrary();

    EXPECT_FALSE(GxGridShapeFactories().CreateShapeManager);
    EXPECT_TRUE(quilltest::Raised<Exception>([] { TGxShapeFactoryRegistry::GetFactory(GxImageShapeClassName); }));
}

TEST_F(TGxShapeFactoryTest, a_saved_picture_shape_reads_back_with_its_picture_at_its_anchors)
{
    const auto saved = AddPicture(QRect(87, 103, 60, 30), Qt::red);
    saved->SetZOrder(5);
    const QByteArray bytes = SavedGrid(Grid);
    TTestGrid loaded;
    Shape(loaded);

    LoadGrid(loaded, bytes);

    ASSERT_EQ(loaded.ShapeCount(), 1);
    const auto shape = std::dynamic_pointer_cast<TGxImageShape>(loaded.GetShapes(0));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetShapeRect(), QRect(87, 103, 60, 30));
    EXPECT_EQ(shape->GetZOrder(), 5);
    EXPECT_EQ(shape->GetAnchorType(), satAnchorPos);
    const QImage shown = loaded.viewport()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(88, 104), QColor(Qt::red));
    // The shape's last pixel is (146, 132). This one lies just inside the bottom-right corner, and
    // (148, 134) just outside.
    EXPECT_EQ(shown.pixelColor(145, 131), QColor(Qt::red));
    EXPECT_NE(shown.pixelColor(148, 134), QColor(Qt::red));
    // Saving the loaded grid again has to give the same bytes, which also covers values not
    // checked above. In hexadecimal a difference is readable in the failure message.
    EXPECT_EQ(SavedGrid(loaded).toHex(), bytes.toHex());
}

TEST_F(TGxShapeFactoryTest, a_picture_shape_saved_with_image_index_minus_one_reads_back_without_a_picture)
{
    AddPicture(QRect(87, 103, 60, 30), Qt::red);
    // The index -1 stands for no picture, so the shape itself still loads with GetPicture() null.
    const QByteArray bytes = WithShapeRecords(SavedGrid(Grid), [](TGxShapeRecord &ARecord) { ARecord.SetImageIndex(-1); });
    TTestGrid loaded;

    LoadGrid(loaded, bytes);

    ASSERT_EQ(loaded.ShapeCount(), 1);
    const auto shape = std::dynamic_pointer_cast<TGxImageShape>(loaded.GetShapes(0));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetPicture(), nullptr);
}

TEST_F(TGxShapeFactoryTest, a_note_shown_while_the_grid_is_saved_is_not_stored)
{
    AddPicture(QRect(87, 103, 60, 30), Qt::red);
    Grid.GetCells(1, 1).SetPostil(QStringLiteral("note"));
    // The tick shows the note of the hot cell, so the cell is set first. Calling the tick directly
    // saves waiting for the delay.
    Grid.SetHotCoord(QPoint(1, 1));
    Grid.PostilTimerTick();
    // While it shows, the note counts among the grid's shapes beside the picture, so saving has to
    // leave it out.
    ASSERT_EQ(Grid.ShapeCount(), 2);
    TTestGrid loaded;

    LoadGrid(loaded, SavedGrid(Grid));

    ASSERT_EQ(loaded.ShapeCount(), 1);
    EXPECT_NE(std::dynamic_pointer_cast<TGxImageShape>(loaded.GetShapes(0)), nullptr);
}

// The seeds of the grid shapes' fuzz target: pictures by position and by
// both corners, anchors far outside any grid, a picture index past the
// pictures, and an identifier nothing makes. Each reads as it should, and is
// written to the seed folder when missing there.
TEST_F(TGxShapeFactoryTest, the_fuzz_seeds_read_as_they_should)
{
    AddPicture(QRect(87, 103, 60, 30), Qt::red);
    // Anchored by both corners, so that the seeds cover this type beside the default one by
    // position.
    AddPicture(QRect(40, 150, 120, 40), Qt::blue)->SetAnchorType(satAnchorPosSize);
    const QByteArray pictures = SavedGrid(Grid);
    // The kit's test shape has an identifier without a factory. It is added after the first save,
    // so only the second file holds it, behind the two pictures.
    AddShape(QRect(200, 40, 30, 30));
    const QByteArray unknown = SavedGrid(Grid);
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    // Shapes is the count after loading, even when loading raises: the unknown class comes third,
    // and the two pictures read before it stay in the grid.
    const struct
    {
        const char *Name;
        QByteArray Bytes;
        int Shapes;
        bool Raises;
    } seeds[] = {
        {"pictures.vgd", pictures, 2, false},
        {"far_anchors.vgd", WithShapeRecords(pictures, [](TGxShapeRecord &ARecord) {
             ARecord.SetAnchor(0, -most, most);
             ARecord.SetAnchor(1, most, -most);
             ARecord.SetAnchor(3, most, most);
         }), 2, false},
        {"missing_picture.vgd", WithShapeRecords(pictures, [](TGxShapeRecord &ARecord) { ARecord.SetImageIndex(7); }), 2,
         false},
        {"unknown_class.vgd", unknown, 2, true},
    };
    const QString folder = quilltest::SourceDir() + QStringLiteral("/testing/fixtures/fuzz/GridShapes/");
    QDir().mkpath(folder);
    for (const auto &seed : seeds) {
        SCOPED_TRACE(seed.Name);
        TTestGrid loaded;
        Shape(loaded);

        // The error is caught here so that the checks on the shapes loaded up to that point still
        // run.
        const auto error = quilltest::Raised<Exception>([&] { LoadGrid(loaded, seed.Bytes); });

        EXPECT_EQ(error.has_value(), seed.Raises);
        EXPECT_EQ(loaded.ShapeCount(), seed.Shapes);
        for (std::int32_t i = 0; i < loaded.ShapeCount(); ++i) {
            const QRect bounds = dynamic_cast<TShape &>(*loaded.GetShapes(i)).GetShapeRect();
            // The limit is 2 to the power of 25: up to 2 to the power of 24 for the left edge and
            // as much again for the width.
            EXPECT_LE(std::abs(bounds.left()) + std::abs(bounds.width()), 1 << 25);
        }
        QFile stored(folder + QLatin1String(seed.Name));
        // The first run writes the seed, and later runs compare with it. A change in the saved
        // format therefore fails here until the stored file is deleted and written anew.
        if (!stored.exists()) {
            ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
            stored.write(seed.Bytes);
        } else {
            ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
            EXPECT_EQ(stored.readAll(), seed.Bytes);
        }
    }
}
