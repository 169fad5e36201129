/*
 * Checks the readers and writers that carry skin settings between JSON and plain values, and the
 * base skin's text output and item list. Most cases pin down what a reader gives for an absent
 * object, a missing key or a malformed value, since the readers differ in when they fall back to
 * the default. Colours are compared as TColor numbers, whose bytes run in the opposite order to
 * the digits of the JSON text.
 */
#include "OrviAppNavigateSkin.h"
#include "OrviSkin.h"

#include <gtest/gtest.h>

using plat::JsonPtr;
using plat::TJsonNode;

namespace {

// Blue is the high byte and red the low one: the text's 31, A6, 6B become 6B, A6, 31.
constexpr plat::TColor SkinTestGreen = 0x6BA631; // "#31A66B"
// Differs from the green, so a result tells whether the text was read or the default was taken.
constexpr plat::TColor SkinTestDefault = 0x123456;

JsonPtr SkinTestJson(const char *AText)
{
    return TJsonNode::Parse(QString::fromUtf8(AText));
}

// A status whose colour the test sets through the tree-node reader.
TOrviTreeNodeStatus GreenStatus()
{
    TOrviTreeNodeStatus status;
    status.LoadFromJson(SkinTestJson(R"({"s": {"background-color": "#31A66B"}})"), "s", 0);
    return status;
}

// A skin whose object the test gives.
class TFixedSkin : public TOrviSkin
{
public:
    // The object may be empty, which lets a test see what the base class does with a skin that
    // saves nothing.
    explicit TFixedSkin(JsonPtr AJson) : FJson(std::move(AJson)) {}
    using TOrviSkin::LoadFromJson;
    // Overriding one overload would hide the base class's others, hence the using-declaration
    // above. Loading does nothing, so FJson stays what the constructor was given.
    void LoadFromJson(const JsonPtr &) override {}
    JsonPtr SaveToJson() const override { return FJson; }

private:
    JsonPtr FJson;
};

} // namespace

TEST(OrviSkin, string_reader_gives_its_default_only_for_an_absent_object)
{
    const JsonPtr present = SkinTestJson(R"({"name": "x", "none": null})");

    EXPECT_EQ(SkinReadString(present, "name", "def"), "x");
    // Once the object is there, a missing key and a null both read as the empty string, not as the
    // default.
    EXPECT_EQ(SkinReadString(present, "missing", "def"), "");
    EXPECT_EQ(SkinReadString(present, "none", "def"), "");
    EXPECT_EQ(SkinReadString(JsonPtr(), "name", "def"), "def");
}

// A text that is present but not known as true reads as false even when the default is true, as
// "maybe" shows; any default is left to null and to a missing key. Numbers count as true unless 0,
// so 2 is true.
TEST(OrviSkin, boolean_reader_reads_texts_strictly_and_defaults_only_when_absent)
{
    const struct
    {
        const char *Json;
        bool Default;
        bool Expected;
    } cases[] = {
        {R"({"v": "是"})", false, true},      {R"({"v": "maybe"})", true, false}, {R"({"v": "F"})", true, false},
        {R"({"v": true})", false, true},      {R"({"v": 0})", true, false},       {R"({"v": 2})", false, true},
        {R"({"v": null})", true, true},       {R"({})", true, true},              {R"({})", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Json);
        const JsonPtr json = SkinTestJson(c.Json);

        EXPECT_EQ(SkinReadBoolean(json, "v", c.Default), c.Expected);
        // The same value taken out of its object first must read alike, also when Get finds no
        // key.
        EXPECT_EQ(SkinAsBoolean(json->Get("v"), c.Default), c.Expected);
    }
    EXPECT_TRUE(SkinReadBoolean(JsonPtr(), "v", true));
}

// Of eight digits the first two are dropped: #FF31A66B gives the same green as #31A66B. Five or
// seven digits, a missing hash or a digit that is not hexadecimal give the default, with no
// partial reading.
TEST(OrviSkin, colour_reader_takes_six_or_eight_digits_after_a_hash)
{
    const struct
    {
        const char *Text;
        plat::TColor Expected;
    } cases[] = {
        {"#31A66B", SkinTestGreen},  {"#31a66b", SkinTestGreen},   {"#FF31A66B", SkinTestGreen},
        {"31A66B", SkinTestDefault}, {"#31A66", SkinTestDefault},  {"#31A66B0", SkinTestDefault},
        {"#31G66B", SkinTestDefault}, {"", SkinTestDefault},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        JsonPtr json = TJsonNode::Object();
        json->SetString("c", QString::fromUtf8(c.Text));

        EXPECT_EQ(SkinReadColor(json, "c", SkinTestDefault), c.Expected);
    }
    EXPECT_EQ(SkinReadColor(SkinTestJson("{}"), "c", SkinTestDefault), SkinTestDefault);
    EXPECT_EQ(SkinAsColor(JsonPtr(), SkinTestDefault), SkinTestDefault);
}

TEST(OrviSkin, integer_reader_truncates_doubles_and_defaults_when_absent)
{
    const JsonPtr json = SkinTestJson(R"({"font-size": 10.0, "n": 7})");

    // 10.0 is written as a floating number, so this covers the way from a double to an integer;
    // the default of 3 would show if it were refused.
    EXPECT_EQ(SkinReadInteger(json, "font-size", 3), 10);
    EXPECT_EQ(SkinReadInteger(json, "n", 3), 7);
    EXPECT_EQ(SkinReadInteger(json, "missing", 3), 3);
    EXPECT_EQ(SkinReadInteger(JsonPtr(), "n", 3), 3);
    EXPECT_EQ(SkinAsInteger(JsonPtr(), 4), 4);
}

// The default has to come through at each level: no parent, a parent without the child, and a
// child without a colour.
TEST(OrviSkin, child_background_reader_defaults_when_either_object_is_absent)
{
    const JsonPtr parent = SkinTestJson(R"({"node": {"background-color": "#31A66B"}, "bare": {}})");

    EXPECT_EQ(SkinReadChildBgColor(parent, "node", SkinTestDefault), SkinTestGreen);
    EXPECT_EQ(SkinReadChildBgColor(parent, "bare", SkinTestDefault), SkinTestDefault);
    EXPECT_EQ(SkinReadChildBgColor(parent, "missing", SkinTestDefault), SkinTestDefault);
    EXPECT_EQ(SkinReadChildBgColor(JsonPtr(), "node", SkinTestDefault), SkinTestDefault);
    EXPECT_EQ(SkinReadBgColor(parent->Get("node"), SkinTestDefault), SkinTestGreen);
    EXPECT_FALSE(SkinGetObject(JsonPtr(), "node"));
    EXPECT_EQ(SkinGetObject(parent, "node"), parent->Get("node"));
}

TEST(OrviSkin, background_writers_write_the_image_only_when_given)
{
    EXPECT_EQ(SkinBgToJson(SkinTestGreen, "")->AsJson(), R"({"background-color":"#31A66B"})");
    EXPECT_EQ(SkinBgToJson(SkinTestGreen, "bg.png")->AsJson(),
              R"({"background-color":"#31A66B","background-image":"bg.png"})");
    // Uneven bytes show the swap and the padding: 0x0A0B0C has red 0C, green 0B and blue 0A, each
    // written with two digits.
    EXPECT_EQ(SkinBgColorToJson(0x0A0B0C)->AsJson(), R"({"background-color":"#0C0B0A"})");
}

TEST(OrviSkin, status_compares_copies_and_writes_its_colour)
{
    const TOrviTreeNodeStatus green = GreenStatus();
    TOrviTreeNodeStatus other;

    EXPECT_FALSE(green.IsSameValue(nullptr));
    EXPECT_FALSE(other.IsSameValue(&green));
    // Assigning null is allowed and leaves a fresh status with colour 0.
    other.Assign(nullptr);
    EXPECT_EQ(other.Color(), 0u);
    other.Assign(&green);
    EXPECT_EQ(other.Color(), SkinTestGreen);
    EXPECT_TRUE(other.IsSameValue(&green));
    EXPECT_EQ(green.SaveToJson()->AsJson(), R"({"background-color":"#31A66B"})");
}

TEST(OrviSkin, json_text_escapes_non_ascii_and_slashes)
{
    JsonPtr json = TJsonNode::Object();
    json->SetString("font-family", QStringLiteral("微软雅黑"));
    json->SetString("url", "a/b");

    EXPECT_EQ(TFixedSkin(json).SaveToJsonStr(), R"({"font-family":"\u5fae\u8f6f\u96c5\u9ed1","url":"a\/b"})");
    EXPECT_EQ(TFixedSkin(JsonPtr()).SaveToJsonStr(), "");
}

TEST(OrviSkin, skin_owns_its_items)
{
    TFixedSkin skin{JsonPtr()};
    skin.Add(std::make_unique<TOrviLeftBarSkin>());
    skin.Add(std::make_unique<TOrviLeftBarSkin>());

    skin.Delete(0);
    // An index past the end is ignored: of two items the first Delete leaves one, and this call
    // leaves it there.
    skin.Delete(5);

    EXPECT_EQ(skin.Count(), 1);
    EXPECT_NE(dynamic_cast<TOrviLeftBarSkin *>(skin.Items(0)), nullptr);
}
