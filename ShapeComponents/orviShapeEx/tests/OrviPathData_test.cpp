/*
 * Checks how numbers, points and vector paths are read from and written to text, and when a path
 * notifies its owner. Path text is parsed into move, line, curve and close entries and written
 * back in one uniform spelling. Tests on the CommaDecimals fixture run with a comma as the
 * process-wide decimal separator, so a point in the output shows that the setting is ignored. The
 * remaining tests cover tokens, curve points, bounds and callbacks.
 */
#include "Exception.h"
#include "FormatSettings.h"
#include "OrviPathData.h"
#include "OrviText.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

namespace {

// Number texts must not follow the process-wide settings: pin a comma.
class CommaDecimals : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plat::FormatSettings comma = FSaved;
        comma.DecimalSeparator = u',';
        comma.ThousandSeparator = u'.';
        plat::FormatSettings::Set(comma);
    }
    void TearDown() override { plat::FormatSettings::Set(FSaved); }

private:
    // Taken when the fixture is constructed, before SetUp changes the settings. gtest builds a new
    // fixture for each test and runs TearDown after failed checks too, so the comma does not leak
    // into other tests.
    const plat::FormatSettings FSaved = plat::FormatSettings::Current();
};

QString Kinds(const TOrviPathData &APath)
{
    QString kinds;
    for (const TOrviPathPoint &p : APath.PathData)
        kinds += QStringLiteral("MLCZ").at(p.Kind);
    return kinds;
}

} // namespace

TEST_F(CommaDecimals, float_texts_use_a_point)
{
    // Whole numbers are written without a fraction, others with exactly three decimals, trailing
    // zeros included.
    EXPECT_EQ(OrviFloatToText(2), QStringLiteral("2"));
    EXPECT_EQ(OrviFloatToText(2.25f), QStringLiteral("2.250"));
    EXPECT_EQ(OrviFloatToText(-0.5f), QStringLiteral("-0.500"));
    EXPECT_EQ(OrviFloatToText(-7), QStringLiteral("-7"));
    EXPECT_EQ(OrviTextToFloat(QStringLiteral(" 1.5 ")), 1.5f);
    EXPECT_EQ(OrviTextToFloat(QStringLiteral("-2e1")), -20);
    EXPECT_EQ(OrviPointToText({1.5f, -2}), QStringLiteral("(1.500,-2)"));
}

TEST_F(CommaDecimals, malformed_floats_raise_a_conversion_error)
{
    // The comma is refused although it is the current separator, and so are numbers with trailing
    // characters, nan and values beyond the float range.
    for (const char *text : {"1,5", "", "abc", "1-2", "1.5x", "nan", "1e999"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(OrviTextToFloat(QString::fromLatin1(text)), EConvertError);
    }
}

TEST_F(CommaDecimals, point_texts)
{
    const struct
    {
        const char *Text;
        TOrviPoint Point;
    } cases[] = {
        {"(1.5,-2)", {1.5f, -2}}, {" ( 3 , 4 ) ", {3, 4}}, {"abc", {0, 0}}, {"(1,x)", {0, 0}}, {"", {0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(OrviTextToPoint(QString::fromLatin1(c.Text)), c.Point);
    }
}

TEST(OrviText, next_token_stops_and_delimits)
{
    QString source = QStringLiteral("  ab c9d");
    QString token;

    // Leading delimiters end an empty token at once but are consumed, so a caller must not take an
    // empty token for the end of the text.
    OrviNextToken(source, QStringLiteral(" "), QStringLiteral("9"), token);
    EXPECT_EQ(token, QString());
    EXPECT_EQ(source, QStringLiteral("ab c9d"));
    OrviNextToken(source, QStringLiteral(" "), QStringLiteral("9"), token);
    EXPECT_EQ(token, QStringLiteral("ab"));
    OrviNextToken(source, QStringLiteral(" "), QStringLiteral("9"), token);
    EXPECT_EQ(token, QStringLiteral("c"));
    // The stop character stays in the source for the next call, whereas delimiters are removed.
    EXPECT_EQ(source, QStringLiteral("9d"));
}

TEST_F(CommaDecimals, path_texts_parse_into_entries)
{
    const struct
    {
        const char *Text;
        const char *Kinds;
        const char *ReadBack;
    } cases[] = {
        {"M 10,20 L 30,40 Z", "MLZ", "M 10,20 L 30,40 Z "},
        {"M0,0 10,10 20,0", "MLL", "M 0,0 L 10,10 L 20,0 "},
        {"M0,0 C 1.5,2 3,4 5,6", "MC", "M 0,0 C 1.500,2 3,4 5,6 "},
        {"m1 2 l3 4z", "MLZ", "M 1,2 L 3,4 Z "},
        {"M1-2", "M", "M 0,0 "},
        {"M1,2\r\nL3,4", "ML", "M 1,2 L 3,4 "},
        {"M0,0 H 5 V 6 L 1,1", "ML", "M 0,0 L 1,1 "},
        {"M0,0 A 1,2,3,4,5,6,7 L 1,1", "ML", "M 0,0 L 1,1 "},
        {"C 1,2 3,4 5,6 7,8 9,10 11,12", "CC", "C 1,2 3,4 5,6 C 7,8 9,10 11,12 "},
        {"L 5,x", "L", "L 5,0 "},
        {"10 20", "", ""},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        TOrviPathData path;

        path.SetData(QString::fromLatin1(c.Text));

        EXPECT_EQ(Kinds(path), QString::fromLatin1(c.Kinds));
        EXPECT_EQ(path.Data(), QString::fromLatin1(c.ReadBack));
    }
}

TEST(TOrviPathData, curve_points_and_bounds)
{
    TOrviPathData path;
    path.SetData(QStringLiteral("M0,0 C 1.5,2 3,4 5,6"));

    ASSERT_EQ(path.PathData.size(), 2u);
    // The entry keeps the curve's first control point in StartPoint and the second in
    // ControlPoint.
    EXPECT_EQ(path.PathData[1].StartPoint, (TOrviPoint{1.5f, 2}));
    EXPECT_EQ(path.PathData[1].ControlPoint, (TOrviPoint{3, 4}));
    EXPECT_EQ(path.PathData[1].EndPoint, (TOrviPoint{5, 6}));
    EXPECT_EQ(path.GetBounds(), (TOrviRect{0, 0, 5, 6}));
}

TEST(TOrviPathData, a_path_without_points_keeps_the_inverted_start_bounds)
{
    TOrviPathData closeOnly;
    closeOnly.ClosePath();
    TOrviPathData empty;

    // Bounds start inverted and are narrowed by points. Closing adds an entry but no point, so
    // Left stays greater than Right, and code that uses the bounds has to expect this.
    EXPECT_EQ(closeOnly.GetBounds(), (TOrviRect{65535, 65535, -65535, -65535}));
    EXPECT_EQ(empty.GetBounds(), (TOrviRect{65535, 65535, -65535, -65535}));
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(TOrviPathData, data_and_assign_fire_changes_but_appenders_do_not)
{
    TOrviPathData path;
    int fired = 0;
    path.OnChanged = [&fired] { ++fired; };

    path.MoveTo({1, 1});
    path.LineTo({2, 2});
    // Appending marks the path as needing an update without calling back; the two calls that
    // replace the whole content, SetData and Assign, fire once each.
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(path.NeedUpdate());
    path.SetData(QStringLiteral("M 1,1"));
    TOrviPathData other;
    other.CurveTo({1, 1}, {2, 2}, {3, 3});
    path.Assign(other);

    EXPECT_EQ(fired, 2);
    EXPECT_EQ(path.Data(), QStringLiteral("C 1,1 2,2 3,3 "));
}

TEST(TOrviPathData, destroying_a_path_with_a_handle_tells_the_owner)
{
    int destroyed = 0;
    {
        TOrviPathData path;
        path.OnDestroyHandle = [&destroyed] { ++destroyed; };
        // Any non-null address will do as a handle, since the test merely counts callbacks. The
        // second path has none, so its destruction stays silent and the count ends at 1.
        path.SetHandle(&destroyed);
    }
    {
        TOrviPathData path;
        path.OnDestroyHandle = [&destroyed] { ++destroyed; };
    }

    EXPECT_EQ(destroyed, 1);
}
