#include "MainFormHitTest.h"

#include <gtest/gtest.h>

#include <string>

TEST(MainFormHitTest, frame_caption_and_client_areas_of_a_930_by_601_window)
{
    const struct
    {
        QPoint Pos;
        int Code;
    } cases[] = {
        {{13, 300}, orviHit::HTCLIENT},      {{14, 300}, orviHit::HTLEFT},
        {{15, 15}, orviHit::HTTOPLEFT},      {{100, 15}, orviHit::HTTOP},
        {{100, 16}, orviHit::HTCAPTION},     {{817, 30}, orviHit::HTCAPTION},
        {{818, 30}, orviHit::HTCLIENT},      {{914, 300}, orviHit::HTRIGHT},
        {{917, 300}, orviHit::HTCLIENT},     {{915, 586}, orviHit::HTBOTTOMRIGHT},
        {{100, 586}, orviHit::HTBOTTOM},     {{100, 588}, orviHit::HTCLIENT},
        {{15, 586}, orviHit::HTBOTTOMLEFT},  {{914, 15}, orviHit::HTTOPRIGHT},
        {{100, 300}, orviHit::HTCLIENT},     {{100, 13}, orviHit::HTCLIENT},
        {{401, 50}, orviHit::HTCAPTION},     {{400, 50}, orviHit::HTCLIENT},
        {{913, 50}, orviHit::HTCLIENT},      {{912, 50}, orviHit::HTCAPTION},
        {{500, 76}, orviHit::HTCAPTION},     {{500, 77}, orviHit::HTCLIENT},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.Pos.x()) + "," + std::to_string(c.Pos.y()));

        EXPECT_EQ(MainFormHitTest(c.Pos, QSize(930, 601), 400), c.Code);
    }
}
