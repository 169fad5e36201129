/*
 * Checks that a hover on a button in a shown panel repaints no more than it must, and that such a
 * partial repaint still gives the right picture. The fixture builds the panel, lets its first
 * paints run out and then records the region of each later paint event through an event filter on
 * the viewport. Hover returns the union of those regions, which the tests compare with the
 * button's rectangle or hand back to the scene as a clip.
 */
#include "OrviDrawPanel.h"

#include "../../controls/tests/InteractiveControlKit.h"
#include "../../../orviShapeEx/tests/GdiPlusFixture.h"
#include "RecordingPaintDevice.h"

#include <QtGui/QImage>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace GxDrawPanelRepaintTest {

// A leaf that counts how often it is painted.
class TCountedLeaf : public controltest::TTestLeaf
{
public:
    static const TGxShapeClass &ClassRecord()
    {
        return controltest::TTestClass<controltest::TTestLeaf, TCountedLeaf>::Record("TCountedLeaf");
    }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
    // Draws nothing, so a leaf shows up in its count and not in the compared pictures.
    void PaintControl(TOrviCanvas *) override { ++Paints; }

    int Paints = 0;
};

// The regions of the paint events a widget receives.
class TPaintRegions : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Paint)
            Regions.push_back(static_cast<QPaintEvent *>(AEvent)->region());
        // False passes the event on, so the viewport still paints as usual while it is watched.
        return false;
    }

    std::vector<QRegion> Regions;
};

// A shown run-status panel of 400 × 300 with one colour button at (20, 20)
// of 80 × 30, a counted leaf over its right end and one far from it.
class DrawPanelRepaint : public GdiPlus
{
protected:
    void SetUp() override
    {
        GdiPlus::SetUp();
        interactivetest::RegisterInteractiveControls();
        // Made once the drawing back end is registered: the scene's canvas comes from it.
        FPanel = std::make_unique<TOrviDrawPanel>();
        FPanel->resize(400, 300);
        FPanel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FPanel.get()));
        IShape *root = FPanel->ShapeManager().get();
        FButton = controltest::AddControl<TOrviButton>(root, 80, 30, 20, 20);
        FButton->SetSkinStyle(ssColor);
        FButton->SetCaption(QStringLiteral("确定"));
        // Starts at x 90 while the button ends at x 100, so a strip ten wide is shared and a
        // repaint of the button has to include this leaf.
        FNear = controltest::AddControl<TCountedLeaf>(root, 40, 40, 90, 30);
        FFar = controltest::AddControl<TCountedLeaf>(root, 40, 40, 300, 200);
        // Runs the paints left over from showing and building; the filter goes on afterwards, so
        // FPaints holds just what a test causes.
        FPanel->viewport()->repaint();
        QCoreApplication::processEvents();
        FPanel->viewport()->installEventFilter(&FPaints);
    }
    void TearDown() override
    {
        // The panel goes before the base fixture is torn down, as its canvas comes from the back
        // end set up there.
        FPanel.reset();
        GdiPlus::TearDown();
    }

    using IShape = GxNewShapeIntfs::IShape;

    // The pointer enters the button and its look is painted.
    QRegion Hover()
    {
        FNear->Paints = FFar->Paints = 0;
        FPaints.Regions.clear();
        interactivetest::HoverTool(FButton).Tool->MouseEnter();
        // Delivers the posted update request now, so the paint events have reached the filter
        // before their regions are added up.
        QCoreApplication::sendPostedEvents();
        QRegion painted;
        for (const QRegion &region : FPaints.Regions)
            painted += region;
        return painted;
    }

    // The scene drawn onto AImage through AClip (all of it when empty).
    void DrawOnto(QImage &AImage, const QRegion &AClip)
    {
        QPainter painter(&AImage);
        FPanel->ShapeControl()->Draw(&painter, AClip);
    }

    QImage FullPicture()
    {
        QImage image(FPanel->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        DrawOnto(image, {});
        return image;
    }

    std::unique_ptr<TOrviDrawPanel> FPanel;
    TPaintRegions FPaints;
    TOrviButton *FButton = nullptr;
    TCountedLeaf *FNear = nullptr;
    TCountedLeaf *FFar = nullptr;
};

} // namespace GxDrawPanelRepaintTest

using namespace GxDrawPanelRepaintTest;

TEST_F(DrawPanelRepaint, a_hover_paints_the_button_and_the_controls_over_it_alone)
{
    const QRegion painted = Hover();

    ASSERT_FALSE(painted.isEmpty());
    // Leaves 3 pixels to the left and above, 4 to the right and below: the button covers x 20 to
    // 99, this rectangle x 17 to 103.
    EXPECT_TRUE(QRect(17, 17, 87, 37).contains(painted.boundingRect())) << "the button's rectangle and its edge";
    EXPECT_EQ(FNear->Paints, 1);
    EXPECT_EQ(FFar->Paints, 0);
}

TEST_F(DrawPanelRepaint, a_hover_puts_nothing_on_the_device_outside_the_button)
{
    const QRegion painted = Hover();
    quilltest::TRecordingPaintDevice device(FPanel->viewport()->size(), 96);

    {
        // The inner block ends the painter before the recorded rectangles are read.
        QPainter painter(&device);
        FPanel->ShapeControl()->Draw(&painter, painted);
    }

    ASSERT_FALSE(device.Rects.empty());
    for (const quilltest::TRecordedRect &rect : device.Rects)
        EXPECT_TRUE(painted.boundingRect().contains(rect.Rect.toAlignedRect())) << rect.Rect.x() << "," << rect.Rect.y();
    EXPECT_EQ(FFar->Paints, 0);
}

TEST_F(DrawPanelRepaint, a_hover_repaint_shows_the_picture_of_a_full_repaint)
{
    QImage picture = FullPicture();
    const QImage before = picture;

    const QRegion painted = Hover();
    // Draws the hovered region alone over the old picture; a pixel that changed outside it would
    // keep its old colour and differ from the full repaint.
    DrawOnto(picture, painted);

    const QImage full = FullPicture();
    EXPECT_FALSE(full == before) << "the hover changes the button's look";
    EXPECT_TRUE(picture == full);
}

TEST_F(DrawPanelRepaint, a_whole_invalidation_still_repaints_everything)
{
    FPaints.Regions.clear();

    FPanel->Refresh();
    // No event loop runs here, so this call has to bring the paint itself, and both calls together
    // make one event.
    FPanel->UpdateWindow();

    ASSERT_EQ(FPaints.Regions.size(), 1u);
    EXPECT_EQ(FPaints.Regions.front().boundingRect(), FPanel->viewport()->rect());
}
