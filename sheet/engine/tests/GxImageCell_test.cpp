/*
 * Checks how an image cell maps texts, numbers, booleans and dates to an image index, which is
 * also the cell's value. Each test makes its own cell in the shared grid, writes through one kind
 * of access and reads back through others.
 */
#include "GxImageCell.h"

#include "GxKindTestGrid.h"

#include <QtCore/QVariant>

namespace {

using TGxImageCellTest = TGxKindTestGrid;

} // namespace

TEST_F(TGxImageCellTest, decimal_texts_choose_the_image_other_texts_keep_it)
{
    auto &cell = Make<TGxImageCell>(2, 2, cellImageBox);

    cell.SetText("2");
    EXPECT_EQ(cell.GetImageIndex(), 2);
    // A text that is no number is ignored rather than clearing the index, so all three reads still
    // give 2.
    cell.SetText("x");

    EXPECT_EQ(cell.GetImageIndex(), 2);
    EXPECT_EQ(cell.GetAsInteger(), 2);
    EXPECT_EQ(cell.GetAsString(), "2");
}

TEST_F(TGxImageCellTest, reads_as_boolean_exactly_when_an_image_is_chosen)
{
    auto &cell = Make<TGxImageCell>(2, 2, cellImageBox);
    EXPECT_FALSE(cell.GetAsBoolean());

    // Index 0 is a chosen image, so the cell reads true; a plain non-zero test of the index would
    // fail here.
    cell.SetAsInteger(0);

    EXPECT_TRUE(cell.GetAsBoolean());
    EXPECT_EQ(cell.GetAsDateTime(), 0);
    cell.SetAsBoolean(false);
    cell.SetAsDateTime(45000);
    EXPECT_EQ(cell.GetImageIndex(), 0);
}

TEST_F(TGxImageCellTest, floats_round_and_values_are_integers)
{
    auto &cell = Make<TGxImageCell>(2, 2, cellImageBox);

    // 2.6 becomes 3; cutting off the fraction would give 2.
    cell.SetAsFloat(2.6);
    EXPECT_EQ(cell.GetImageIndex(), 3);
    cell.SetValue(QVariant(5));

    EXPECT_EQ(cell.GetImageIndex(), 5);
    EXPECT_EQ(cell.GetValue(), QVariant(5));
}

TEST_F(TGxImageCellTest, an_index_set_directly_becomes_the_value)
{
    auto &cell = Make<TGxImageCell>(2, 2, cellImageBox);

    cell.SetImageIndex(4);

    EXPECT_EQ(cell.ValueType(), zvtInteger);
    // The qualified call reads the base class's stored value, past any override.
    EXPECT_EQ(cell.TGxCell::GetAsInteger(), 4);
}

TEST_F(TGxImageCellTest, paints_no_text)
{
    auto &cell = Make<TGxImageCell>(2, 2, cellImageBox);
    cell.SetAsInteger(7);
    int texts = 0;
    // The comparison adds 1 for this cell and 0 for others, whose texts may be drawn in the same
    // pass.
    Grid.OnDrawCellText = [&texts](TGxCustomGrid *, TGxCanvas &, const QRect &, const QPoint &ACoord,
                                   const QString &, bool &) { texts += ACoord == QPoint(2, 2); };
    QImage image(Grid.viewport()->size(), QImage::Format_RGB32);

    Grid.viewport()->render(&image);

    EXPECT_EQ(texts, 0);
}
