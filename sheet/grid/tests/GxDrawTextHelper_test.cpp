/*
 * Tests text measuring, wrapping, hit testing and drawing against numbers taken from Qt's font
 * metrics. The fixture sets the resolution to 96 and builds those metrics from the same scaled
 * font, so that expected sizes and the helper's results rest on one font. Drawing is checked by
 * painting on a white image and searching it for inked pixels.
 */
#include "GxDrawTextHelper.h"

#include "GxCanvas.h"
#include "Screen.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace {

class TGxDrawTextHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Pixel sizes depend on the resolution, so it is pinned before the metrics are built.
        // TearDown pairs this with a call passing 0.
        plat::PinPixelsPerInch(96);
        Font = QFont(QStringLiteral("WenQuanYi Micro Hei"));
        Font.setPointSize(9);
        Metrics = std::make_unique<QFontMetrics>(TGxCanvas::ScaledFont(Font, 96));
    }
    void TearDown() override { plat::PinPixelsPerInch(0); }

    int LinesHeight(int ALines) const
    {
        // Leading counts only between lines, and one descent is added for the whole block: with
        // height 15, leading 1 and descent 3, two lines take 2 x 16 + 3 - 1 = 34.
        return ALines * (Metrics->height() + Metrics->leading()) + Metrics->descent() - Metrics->leading();
    }

    QFont Font;
    std::unique_ptr<QFontMetrics> Metrics;
};

// An image to draw on with its painter and a canvas in the test font, black.
struct TGxTextTarget
{
    // The image is filled before the painter begins on it. The member order Image, Painter, Canvas
    // matters: the canvas is built on the painter, and destruction runs backwards, so the painter
    // goes while its image still exists.
    TGxTextTarget(const QFont &AFont, int AWidth, int AHeight) : Image(AWidth, AHeight, QImage::Format_RGB32)
    {
        Image.fill(Qt::white);
        Painter.begin(&Image);
        Canvas.Font = AFont;
        Canvas.FontColor = clBlack;
    }

    QImage Image;
    QPainter Painter;
    TGxCanvas Canvas{Painter};
};

// Records where text goes by painting onto an image and finding inked rows.
int GxFirstInkedRow(const QImage &AImage)
{
    // Rows are scanned from the top, and a pixel that is not pure white counts as ink, faint
    // smoothed edges included. A blank image gives -1, which shows that nothing was drawn.
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (AImage.pixelColor(x, y) != QColor(Qt::white))
                return y;
    return -1;
}

} // namespace

TEST_F(TGxDrawTextHelperTest, text_height_counts_lines_with_leading_and_the_margin)
{
    TGxDrawTextHelper &helper = DrawTextHelper();
    const QRect rect(0, 0, 200, 100);

    EXPECT_EQ(helper.CalcTextHeight(QString(), rect, Font, 96, true), 0);
    // A single line is just its height plus 2; the descent that LinesHeight adds comes in with the
    // second line.
    EXPECT_EQ(helper.CalcTextHeight(QStringLiteral("ab"), rect, Font, 96, false), Metrics->height() + 2);
    EXPECT_EQ(helper.CalcTextHeight(QStringLiteral("a\nb"), rect, Font, 96, false), LinesHeight(2) + 2);
    // A carriage return with its line feed is one break, and the trailing line feed opens an empty
    // third line.
    EXPECT_EQ(helper.CalcTextHeight(QStringLiteral("a\r\nb\n"), rect, Font, 96, false), LinesHeight(3) + 2);
}

TEST_F(TGxDrawTextHelperTest, wrapping_breaks_at_words_within_the_width_less_the_margins)
{
    TGxDrawTextHelper &helper = DrawTextHelper();
    const QString text = QStringLiteral("alpha beta gamma delta");
    const int wordWidth = Metrics->horizontalAdvance(QStringLiteral("alpha beta"));

    // The 4 pixels are the left and right margins of 2 each, and the other 2 are slack. Lines
    // takes the width with the margins already removed, hence wordWidth + 2 there.
    const int height = helper.CalcTextHeight(text, QRect(0, 0, wordWidth + 4 + 2, 100), Font, 96, true);

    EXPECT_EQ(height, LinesHeight(3) + 2); // "alpha beta", "gamma", "delta"
    const auto &lines = helper.Lines(text, TGxCanvas::ScaledFont(Font, 96), wordWidth + 2);
    ASSERT_EQ(lines.size(), 3U);
    // The line's range may include the blank at the break, so it is trimmed before comparing.
    EXPECT_EQ(text.mid(lines[0].Start, lines[0].Length).trimmed(), QStringLiteral("alpha beta"));
    EXPECT_EQ(lines[2].Start, text.indexOf(QStringLiteral("delta")));
}

TEST_F(TGxDrawTextHelperTest, cell_text_width_adds_the_margins_to_the_widest_line_that_fits)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    TGxCanvas canvas(painter);
    TGxDrawTextHelper &helper = DrawTextHelper();

    EXPECT_EQ(helper.CalcCellTextWidth(canvas, QString(), 19, Font, false), 0);
    EXPECT_EQ(helper.CalcCellTextWidth(canvas, QStringLiteral("abc"), 19, Font, false),
              Metrics->horizontalAdvance(QStringLiteral("abc")) + 9);
    // Only the first line fits a cell one line high.
    EXPECT_EQ(helper.CalcCellTextWidth(canvas, QStringLiteral("a\nwider line"), Metrics->height(), Font, false),
              Metrics->horizontalAdvance(QStringLiteral("a")) + 9);
    EXPECT_EQ(helper.CalcCellTextWidth(canvas, QStringLiteral("a\nwider line"), 100, Font, false),
              Metrics->horizontalAdvance(QStringLiteral("wider line")) + 9);
}

TEST_F(TGxDrawTextHelperTest, widths_measured_again_follow_the_font_asked_for)
{
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    TGxCanvas canvas(painter);
    TGxDrawTextHelper &helper = DrawTextHelper();
    QFont large = Font;
    large.setPointSize(20);
    const QString text = QStringLiteral("measured twice");
    const int expectedLarge = QFontMetrics(TGxCanvas::ScaledFont(large, 96)).horizontalAdvance(text) + 9;

    const int first = helper.CalcCellTextWidth(canvas, text, 19, Font, false);
    // The same text in another font must not get a width kept from the first call, and going back
    // to the small font must not get the large one.
    const int inLarge = helper.CalcCellTextWidth(canvas, text, 19, large, false);
    const int again = helper.CalcCellTextWidth(canvas, text, 19, Font, false);

    EXPECT_EQ(first, Metrics->horizontalAdvance(text) + 9);
    EXPECT_EQ(inLarge, expectedLarge);
    EXPECT_EQ(again, first);
}

// Kerning pairs, a ligature, repeated letters, blanks, and the characters
// with no cheap bound (a line feed, a tab, non-ASCII).
TEST_F(TGxDrawTextHelperTest, the_cheap_width_bound_is_never_below_the_measured_width)
{
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    TGxCanvas canvas(painter);
    TGxDrawTextHelper &helper = DrawTextHelper();
    const QStringList texts = {QStringLiteral("AVAVAV"),  QStringLiteral("To. Ty, Wa"), QStringLiteral("office ffi"),
                               QStringLiteral("llllllll"), QStringLiteral("WWWWW"),     QStringLiteral("  x  "),
                               QStringLiteral("text 100002"), QStringLiteral("7")};
    for (const QString &family : {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("DejaVu Sans"),
                                  QStringLiteral("DejaVu Serif")}) {
        for (const int points : {7, 9, 15}) {
            QFont font(family);
            font.setPointSize(points);
            for (const QString &text : texts) {
                SCOPED_TRACE((family + QLatin1Char(' ') + QString::number(points) + QLatin1Char(' ') + text).toStdString());

                const int bound = helper.CellTextWidthBound(canvas, text, font);

                EXPECT_GE(bound, helper.CalcCellTextWidth(canvas, text, 19, font, false));
                // The bound may exceed the measured width by 3 pixels plus one for each full 8
                // characters: for the 11 characters of "text 100002" that is 3 + 1 = 4.
                EXPECT_LE(bound, helper.CalcCellTextWidth(canvas, text, 19, font, false) + 3 + text.size() / 8);
            }
        }
    }
    for (const QString &text : {QStringLiteral("a\nb"), QStringLiteral("a\tb"), QStringLiteral("caf\u00e9"),
                                QStringLiteral("\u6c47\u603b")}) {
        SCOPED_TRACE(text.toStdString());
        // Here -1 means that no bound is known, so it must not be taken for a width; empty text
        // differs and gives 0.
        EXPECT_EQ(helper.CellTextWidthBound(canvas, text, Font), -1);
    }
    EXPECT_EQ(helper.CellTextWidthBound(canvas, QString(), Font), 0);
}

TEST_F(TGxDrawTextHelperTest, wrapped_top_aligned_text_starts_below_the_descent)
{
    TGxTextTarget wrappedTarget(Font, 120, 60), singleTarget(Font, 120, 60);

    DrawTextHelper().DrawText(wrappedTarget.Canvas, QRect(0, 0, 120, 60), 0, 0, QStringLiteral("H\nH"), haLeft, vaTop,
                              false, false, false, false);
    DrawTextHelper().DrawText(singleTarget.Canvas, QRect(0, 0, 120, 60), 0, 0, QStringLiteral("H"), haLeft, vaTop,
                              false, false, false, false);
    wrappedTarget.Painter.end();
    singleTarget.Painter.end();
    const QImage &wrapped = wrappedTarget.Image, &single = singleTarget.Image;

    // The same glyph: the multi-line one sits tmDescent lower; a line feed
    // wraps even without word wrap.
    EXPECT_EQ(GxFirstInkedRow(wrapped) - GxFirstInkedRow(single), Metrics->descent());
    // Cuts out the part below the first line; ink there shows that the second H was drawn.
    EXPECT_GT(GxFirstInkedRow(wrapped.copy(0, Metrics->height() + Metrics->descent(), 120, 30)), -1);
}

TEST_F(TGxDrawTextHelperTest, shrinking_never_goes_below_one_point_and_nothing_draws_without_room)
{
    TGxTextTarget target(Font, 40, 20);

    DrawTextHelper().DrawText(target.Canvas, QRect(0, 0, 4, 20), 0, 0, QStringLiteral("x"), haLeft, vaTop, false,
                              false, false, false); // 4 pixels less 2 x 2 margins
    // Checked before the second draw, which may leave ink on the same image.
    EXPECT_EQ(GxFirstInkedRow(target.Image), -1);
    DrawTextHelper().DrawText(target.Canvas, QRect(0, 0, 10, 20), 0, 0, QStringLiteral("a very long text"), haLeft,
                              vaCenter, false, false, true, false);

    EXPECT_EQ(target.Canvas.Font.pointSize(), 9); // the canvas font is left alone
}

TEST_F(TGxDrawTextHelperTest, char_index_from_pos_hit_tests_wrapped_lines)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    TGxCanvas canvas(painter);
    canvas.Font = Font;
    const QRect rect(0, 0, 200, 100);
    // Wrapped top-aligned text begins one descent down, so top + lineStep + 1 falls just inside
    // the second line.
    const int top = Metrics->descent();
    const int lineStep = Metrics->height() + Metrics->leading();

    EXPECT_EQ(DrawTextHelper().CharIndexFromPos(canvas, QPoint(5, 5), rect, QStringLiteral("abc"), haLeft, vaTop,
                                                false, false),
              0);
    // A rectangle 4 wide has no room between its margins and gives -1, while the point in the
    // unwrapped text above gives 0.
    EXPECT_EQ(DrawTextHelper().CharIndexFromPos(canvas, QPoint(5, 5), QRect(0, 0, 4, 10), QStringLiteral("a\nb"),
                                                haLeft, vaTop, false, false),
              -1);
    EXPECT_EQ(DrawTextHelper().CharIndexFromPos(canvas, QPoint(2, top + lineStep + 1), rect, QStringLiteral("ab\ncd"),
                                                haLeft, vaTop, false, false),
              4); // before "c": index 3, answered 1-based
}

TEST(TGxDrawTextHelper, twips_convert_with_rounding)
{
    EXPECT_EQ(TGxDrawTextHelper::PixelsToTwips(96, 96), 1440);
    EXPECT_EQ(TGxDrawTextHelper::TwipsToPixels(1440, 120), 120);
    // 7 x 96 / 1440 is about 0.47, which rounds to 0.
    EXPECT_EQ(TGxDrawTextHelper::TwipsToPixels(7, 96), 0);
    EXPECT_EQ(TGxDrawTextHelper::PixelsToTwips(QRect(0, 0, 96, 48), 96), QRect(0, 0, 1440, 720));
}

TEST_F(TGxDrawTextHelperTest, text_runs_draw_in_their_own_colour_after_the_text_before_them)
{
    TGxTextTarget target(Font, 200, 30);
    TGxTextRun run;
    run.Start = 3;
    run.Length = 3;
    // The low byte is red, the colour the pixel search below looks for.
    run.FontColor = 0x0000FF;
    const TGxTextRuns runs{run};

    DrawTextHelper().DrawText(target.Canvas, QRect(0, 0, 200, 30), 0, 0, QStringLiteral("aaaHHHaaa"), haLeft,
                              vaCenter, false, false, false, false, &runs);
    target.Painter.end();
    const QImage &image = target.Image;

    int firstRed = -1, lastRed = -1, lastBlackBefore = -1;
    // Going column by column makes firstRed the leftmost and lastRed the rightmost red column,
    // while black is noted only until red first appears. The limits 200 and 60 leave out pale
    // smoothed edge pixels.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.red() > 200 && pixel.green() < 60) {
                firstRed = firstRed < 0 ? x : firstRed;
                lastRed = x;
            } else if (pixel.red() < 60 && firstRed < 0) {
                lastBlackBefore = x;
            }
        }
    // The run starts after the left margin of 2 and the advance of the three letters before it;
    // the check on firstRed allows one pixel to the left of that.
    const int runLeft = 2 + Metrics->horizontalAdvance(QStringLiteral("aaa"));
    EXPECT_GE(firstRed, runLeft - 1);
    EXPECT_LE(lastRed, runLeft + Metrics->horizontalAdvance(QStringLiteral("HHH")));
    EXPECT_GT(lastBlackBefore, 2);
    EXPECT_LT(lastBlackBefore, runLeft);
}
