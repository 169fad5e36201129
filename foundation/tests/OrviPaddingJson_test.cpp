#include "OrviPaddingJson.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

using plat::JsonPtr;
using plat::TJsonNode;

namespace {

struct TPaddedControl
{
    QMargins FPadding{9, 9, 9, 9};
    QMargins Padding() const { return FPadding; }
    void SetPadding(const QMargins &AValue) { FPadding = AValue; }
};

struct TMarginedGrid
{
    QMargins FMargins{9, 9, 9, 9};
    QMargins Margins() const { return FMargins; }
    void SetMargins(const QMargins &AValue) { FMargins = AValue; }
};

} // namespace

TEST(TOrviPaddingJson, elements_read_as_integers_or_px_texts_in_order)
{
    struct TCase
    {
        const char *Json;
        QMargins Expected;
    } cases[] = {
        {R"([4,"6px","x","8px","9px"])", {4, 6, 0, 8}},
        {R"(["1px","2px","3px","4px"])", {1, 2, 3, 4}},
        {R"(["1px"])", {1, 0, 0, 0}},
        {R"(["-3px","pxpx","5pt","2px3px"])", {-3, 0, 0, 0}},
        {R"([1.5,true,null,{"a":1}])", {0, 0, 0, 0}},
        {R"([])", {0, 0, 0, 0}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Json);
        TPaddedControl control;
        TMarginedGrid grid;
        const JsonPtr array = TJsonNode::Parse(QString::fromUtf8(c.Json));

        ReadPaddingJson(&control, array);
        ReadGridMarginsJson(&grid, array);

        EXPECT_EQ(control.FPadding, c.Expected);
        EXPECT_EQ(grid.FMargins, c.Expected);
    }
}

TEST(TOrviPaddingJson, nothing_changes_without_an_array_or_a_target)
{
    TPaddedControl control;

    ReadPaddingJson(&control, nullptr);
    ReadPaddingJson<TPaddedControl>(nullptr, TJsonNode::Array());
    ReadPaddingJson(&control, TJsonNode::Parse(R"({"left":1,"bottom":"2"})"));

    EXPECT_EQ(control.FPadding, QMargins(9, 9, 9, 9));
}

TEST(TOrviPaddingJson, written_sides_are_px_texts_that_read_back)
{
    TPaddedControl control{{1, -2, 30, 4}};
    TMarginedGrid grid{{5, 6, 7, 8}};

    const JsonPtr padding = WritePaddingJson(control);
    const JsonPtr margins = WriteGridMarginsJson(grid);

    EXPECT_EQ(padding->AsJson(), QStringLiteral(R"(["1px","-2px","30px","4px"])"));
    EXPECT_EQ(margins->AsJson(), QStringLiteral(R"(["5px","6px","7px","8px"])"));
    TPaddedControl back;
    ReadPaddingJson(&back, padding);
    EXPECT_EQ(back.FPadding, control.FPadding);
}
