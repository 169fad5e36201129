#include "OrviFillerHelper.h"

#include <gtest/gtest.h>

TEST(TOrviFillerHelper, positions_pack_column_and_row_and_unpack_them)
{
    struct TCase
    {
        std::int32_t Col, Row;
        std::int64_t Position;
    };
    for (const TCase &test : {TCase{3, 7, 300007}, TCase{0, 0, 0}, TCase{1, 99999, 199999},
                              TCase{30000, 7, 3000000007}}) {
        SCOPED_TRACE(test.Position);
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
