#include "OrviEnumNames.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

namespace {

enum TLinkFieldType { lftString, lftInteger, lftFloat };
enum class TColour { Red = 3, Green = 7 };

inline constexpr TOrviEnumName<TLinkFieldType> LinkFieldTypeNames[] = {
    {lftString, u"lftString"}, {lftInteger, u"lftInteger"}, {lftFloat, u"lftFloat"}};
inline constexpr TOrviEnumName<TColour> ColourNames[] = {{TColour::Red, u"红"}, {TColour::Green, u"Green"}};

} // namespace

TEST(TOrviEnumNames, names_and_values_map_both_ways)
{
    EXPECT_EQ(EnumToName(LinkFieldTypeNames, lftInteger), QStringLiteral("lftInteger"));
    EXPECT_EQ(EnumToName(ColourNames, TColour::Red), QStringLiteral("红"));
    EXPECT_EQ(NameToEnum(LinkFieldTypeNames, u"lftFloat"), lftFloat);
    EXPECT_EQ(NameToEnum(ColourNames, u"红"), TColour::Red);
}

TEST(TOrviEnumNames, names_match_in_any_case_and_unknown_ones_give_none)
{
    EXPECT_EQ(NameToEnum(LinkFieldTypeNames, u"LFTSTRING"), lftString);
    EXPECT_EQ(NameToEnum(LinkFieldTypeNames, u"lftStrin"), std::nullopt);
    EXPECT_EQ(NameToEnumDef(ColourNames, u"", TColour::Green), TColour::Green);
    EXPECT_EQ(EnumToName(ColourNames, TColour(5)), QString());
}
