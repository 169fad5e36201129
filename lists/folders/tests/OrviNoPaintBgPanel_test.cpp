#include "OrviNoPaintBgPanel.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace {

// A page that paints itself red, with a panel whose window colour is blue
// over its left half; the colour the page shows in the middle of the panel.
QRgb ColourInsidePanel(bool AIsNoPaint)
{
    class TRedPage : public QWidget
    {
    protected:
        void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::red); }
    } page;
    page.resize(100, 50);
    TOrviNoPaintBgPanel panel(&page);
    panel.setGeometry(0, 0, 50, 50);
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, Qt::blue);
    panel.setPalette(palette);
    panel.SetIsNoPaint(AIsNoPaint);

    const QImage shown = page.grab().toImage();

    return shown.pixel(25, 25) | 0xFF000000;
}

} // namespace

TEST(TOrviNoPaintBgPanel, a_new_panel_lets_the_page_show_through_until_it_paints_again)
{
    const TOrviNoPaintBgPanel panel;

    EXPECT_TRUE(panel.IsNoPaint());
    EXPECT_EQ(ColourInsidePanel(true), qRgb(255, 0, 0));
    EXPECT_EQ(ColourInsidePanel(false), qRgb(0, 0, 255));
}
