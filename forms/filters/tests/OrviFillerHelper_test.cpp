/*
 * Checks how TOrviFillerHelper packs a cell address into one number and back, and how it turns a
 * cell into text according to its field.
 */
#include "OrviFillerHelper.h"

#include "../../../model/forms/tests/DetailBandFixture.h"
#include "GxCell.h"
#include "OrviBizCell.h"

#include <gtest/gtest.h>

using namespace detailbandtest;

TEST(TOrviFillerHelper, positions_pack_column_and_row_and_unpack_them)
{
    struct TCase
    {
        std::int32_t Col, Row;
        std::int64_t Position;
    };
    // A position is the column times 100000 plus the row: 3 and 7 give 300007. Row 99999 is the
    // last that fits before the next column begins, and column 30000 gives a value beyond 32 bits.
    for (const TCase &test : {TCase{3, 7, 300007}, TCase{0, 0, 0}, TCase{1, 99999, 199999},
                              TCase{30000, 7, 3000000007}}) {
        SCOPED_TRACE(test.Position);
        // Starting at -1 keeps the 0, 0 case from passing on untouched variables.
        std::int64_t position = -1;
        std::int32_t col = -1;
        std::int32_t row = -1;

        TOrviFillerHelper::CellToPosition(test.Col, test.Row, position);
        TOrviFillerHelper::PositionToCell(position, col, row);

        EXPECT_EQ(position, test.Position);
        EXPECT_EQ(col, test.Col);
        EXPECT_EQ(row, test.Row);
    }
}

TEST_F(TDetailBandTest, field_cell_texts_follow_the_field_type)
{
    Init();
    TOrviVertExBizTable &set = VertSet();
    TOrviBizField &count = *Field(set, u"数量");
    TOrviBizField &price = *Field(set, u"单价");
    TOrviBizField &goods = *Field(set, u"商品");

    // A number cell that was never set gives an empty text, not 0.
    EXPECT_EQ(TOrviFillerHelper::GetFieldCellStrValue(count, *Record(set, 0).GetCellByField(&count)), QString());
    Record(set, 0).GetCellByField(&price)->SetAsFloat(2.5);
    EXPECT_EQ(TOrviFillerHelper::GetFieldCellStrValue(price, *Record(set, 0).GetCellByField(&price)),
              QStringLiteral("2.5"));
    // Too large for 32 bits, and expected in full digits without an exponent.
    CellOf(set, 1, u"数量").SetAsFloat(5000000000.0L);
    EXPECT_EQ(TOrviFillerHelper::GetFieldCellStrValue(count, CellOf(set, 1, u"数量")), QStringLiteral("5000000000"));
    CellOf(set, 1, u"商品").SetText(QStringLiteral("笔"));
    EXPECT_EQ(TOrviFillerHelper::GetFieldCellStrValue(goods, CellOf(set, 1, u"商品")), QStringLiteral("笔"));
    EXPECT_EQ(TOrviFillerHelper::GetFieldCellStrValue(goods, *Record(set, 1).GetCellByField(&goods)),
              QStringLiteral("笔"));
}
