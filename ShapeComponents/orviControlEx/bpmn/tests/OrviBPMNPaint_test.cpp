// Elements and flows painted by a real scene on the GDI+ canvas, in run
// status, on white.

#include "OrviBPMNBase.h"
#include "OrviBPMNFlow.h"
#include "OrviBPMNIconStrips.h"
#include "OrviBPMNRegister.h"

#include "../../controls/tests/ControlSceneKit.h"

#include <gtest/gtest.h>

#include <cstdlib>

using controltest::Pixel;

namespace {

class BpmnPixels : public controltest::ControlScene
{
protected:
    void SetUp() override
    {
        ControlScene::SetUp();
        FScene->SetStatus(ssRun);
    }

    TOrviBPMNBase *Add(int AType, float X, float Y)
    {
        TOrviBPMNBase *element = CreateBPMNShapeByType(Root(), AType);
        element->MoveTo(X, Y);
        return element;
    }

    // The pixels of the box whose blue stands out: only the timer's hands
    // are drawn in that blue.
    static int BluePixels(const QImage &AImage, const QRect &ABox)
    {
        int count = 0;
        for (int y = ABox.top(); y <= ABox.bottom(); ++y)
            for (int x = ABox.left(); x <= ABox.right(); ++x) {
                const QRgb p = Pixel(AImage, x, y);
                count += qBlue(p) > qRed(p) + 60 && qBlue(p) > qGreen(p) + 30;
            }
        return count;
    }
};

void ExpectGrey(QRgb APixel, int ALevel)
{
    for (const int channel : {qRed(APixel), qGreen(APixel), qBlue(APixel)})
        EXPECT_LE(std::abs(channel - ALevel), 4) << std::hex << APixel;
}

} // namespace

TEST_F(BpmnPixels, the_annotation_bracket_is_black_at_forty_percent)
{
    TOrviBPMNBase *note = Add(4000, 50, 50);
    note->SetCaption({});

    const QImage painted = Paint();

    ExpectGrey(Pixel(painted, 50, 100), 153);
    ExpectGrey(Pixel(painted, 60, 50), 153);
    ExpectGrey(Pixel(painted, 60, 120), 153);
    EXPECT_EQ(Pixel(painted, 60, 100), qRgb(255, 255, 255));
}

TEST_F(BpmnPixels, the_filled_arrow_cap_reaches_the_last_point)
{
    TOrviBPMNFlowBase *flow = CreateBPMNFlowByType(Root(), 5001);
    flow->SetPoint(0, {50, 100});
    flow->SetPoint(1, {250, 100});

    const QImage painted = Paint();

    for (const QPoint p : {QPoint(246, 99), QPoint(246, 100), QPoint(240, 98), QPoint(240, 101)}) {
        SCOPED_TRACE(p.x() * 1000 + p.y());
        EXPECT_LT(qGray(Pixel(painted, p.x(), p.y())), 100);
    }
    // The outline's mitre at the sharp tip reaches 2 past it.
    EXPECT_EQ(Pixel(painted, 254, 100), qRgb(255, 255, 255));
    EXPECT_EQ(Pixel(painted, 240, 95), qRgb(255, 255, 255));
}

TEST_F(BpmnPixels, a_timer_start_event_shows_the_second_cell_of_the_event_strip)
{
    Add(1004, 100, 100);
    Add(1002, 200, 100);

    const QImage painted = Paint();

    // The icon square inscribed in the circle inset by 4: 22.6 wide about the centre.
    EXPECT_GT(BluePixels(painted, QRect(109, 109, 23, 23)), 4);
    EXPECT_EQ(BluePixels(painted, QRect(209, 109, 23, 23)), 0);
}

TEST_F(BpmnPixels, painting_a_hundred_tasks_decodes_the_activity_strip_once)
{
    for (int i = 0; i < 100; ++i)
        Add(2005, float(i % 10) * 40, float(i / 10) * 30);

    Paint();
    Paint();

    EXPECT_EQ(OrviBPMNIconStripDecodes(QStringLiteral("BPMNActivityIcons")), 1);
    EXPECT_TRUE(OrviBPMNIconStrip(QStringLiteral("BPMNActivityIcons")));
    EXPECT_EQ(OrviBPMNIconStripDecodes(QStringLiteral("BPMNActivityIcons")), 1);
}
