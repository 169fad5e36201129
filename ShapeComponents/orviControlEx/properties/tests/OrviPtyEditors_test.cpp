/*
 * Checks how property editors turn stored values into text and typed text back into values, from
 * plain scalars to members nested in JSON text, and adds tests for the colour helpers. The fixture
 * registers one class with a property of each kind and finds properties by a path of names. Reads
 * and writes go through the property to a value store, whose contents the tests compare directly.
 * Members of an aggregate have no entry of their own there: they are read from and written back
 * into the text of the outermost property.
 */
#include "OrviPtyEditors.h"

#include "Exception.h"
#include "OrviBitmap.h"
#include "OrviPropertyEditor.h"
#include "PropertyTestKit.h"

#include <gtest/gtest.h>

namespace {

void AddEditedProperties(IClassInfoRegister *AInfo)
{
    AddClassProperty(AInfo, QStringLiteral("width"), 2, false);
    AddClassProperty(AInfo, QStringLiteral("ratio"), 4, false);
    AddClassProperty(AInfo, QStringLiteral("visible"), 3, false);
    AddClassProperty(AInfo, QStringLiteral("caption"), 1, false);
    AddClassEnumProperty(AInfo, QStringLiteral("align"),
                         {QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐")}, false, 5);

    // The members of this type 9 group carry the names of properties on the instance itself, in
    // contrast to the type 7 aggregates below, whose members live inside one JSON text.
    IClassPtyRegister *anchors = AInfo->AddProperty(QStringLiteral("锚定"), QString(), 9, false);
    AddPtyProperty(anchors, QStringLiteral("顶距"), QString(), false, 2);
    AddPtyProperty(anchors, QStringLiteral("左距"), QString(), false, 6);

    IClassPtyRegister *margin = AInfo->AddProperty(QStringLiteral("外边距"), QString(), 7, false);
    for (const char *side : {"left", "top", "right", "bottom"})
        AddPtyProperty(margin, QString::fromLatin1(side), QString(), false, 2);

    IClassPtyRegister *border = AInfo->AddProperty(QStringLiteral("边框"), QString(), 7, false);
    // The returned register takes further members, which is how a member gets members of its own.
    IClassPtyRegister *inner = AddPtyProperty(border, QStringLiteral("inner"), QString(), false, 8);
    AddPtyProperty(inner, QStringLiteral("w"), QString(), false, 2);

    IClassPtyRegister *skin = AInfo->AddProperty(QStringLiteral("皮肤"), QString(), 7, false);
    // The dot is part of the registered name and stands for a step into the JSON: color inside
    // body.
    AddPtyProperty(skin, QStringLiteral("body.color"), QString(), false, 1);
    IClassPtyRegister *padding = AddPtyProperty(skin, QStringLiteral("body.padding"), QString(), false, 7);
    AddPtyProperty(padding, QStringLiteral("left"), QString(), false, 2);

    IClassPtyRegister *corners = AInfo->AddProperty(QStringLiteral("圆角"), QString(), 11, false);
    // Each item is a caption and a stored name joined by a colon; every item also becomes a
    // sub-property that is found by its stored name.
    corners->AddDefaultItems({QStringLiteral("上左:cornerTopLeft"), QStringLiteral("上右:cornerTopRight"),
                              QStringLiteral("下左:cornerBottomLeft"), QStringLiteral("下右:cornerBottomRight")});
}

const TOrviClassRecord EditedClass{"TOrviEdited", nullptr, &AddEditedProperties};

class Editors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Info = ptytest::RegisteredClassInfo(&EditedClass);
    }

    // Splits at slashes, because member names may contain dots: "皮肤/body.padding/left" gives three
    // names. Each name but the last must exist, since the result is used to find the next.
    TOrviClassPty *Property(const QString &APath)
    {
        const QStringList names = APath.split(u'/');
        TOrviClassPty *property = Info->FindPropertyObj(names.first());
        for (const QString &name : names.mid(1))
            property = property->FindSubProperty(name);
        return property;
    }

    QString Display(const QString &APath) { return Property(APath)->GetDisplay(&Instance); }

    // Stores through the property's default editor, as typed text would be, whereas SetValue on
    // the property passes a value without that text step.
    void Type(const QString &APath, const QString &AText)
    {
        TOrviClassPty *property = Property(APath);
        TOrviClassPtyEditor::SetValueFormDisplayEx(property->DefaultEditor(), property, AText, &Instance);
    }

    TOrviClassInfo *Info = nullptr;
    ptytest::TValueStore Instance{&EditedClass};
};

} // namespace

TEST_F(Editors, the_integer_editor_truncates_toward_zero)
{
    const std::pair<TOrviVariant, QString> cases[] = {
        {3.9, QStringLiteral("3")}, {-3.9, QStringLiteral("-3")}, {TOrviVariant(), QStringLiteral("0")},
        {QStringLiteral("12"), QStringLiteral("0")}, {std::int64_t(42), QStringLiteral("42")}};
    for (const auto &[value, shown] : cases) {
        SCOPED_TRACE(shown.toStdString());
        Instance.Values[QStringLiteral("width")] = value;
        EXPECT_EQ(Display(QStringLiteral("width")), shown);
    }
    Instance.Values[QStringLiteral("width")] = 3.9;
    // Reading gives the truncated integer as well, but the store still holds 3.9, as the check
    // after the refused text confirms.
    EXPECT_EQ(Property(QStringLiteral("width"))->GetValue(&Instance), TOrviVariant(std::int64_t(3)));

    // Text that is not a whole number is dropped altogether; the leading 12 is not used.
    Type(QStringLiteral("width"), QStringLiteral("12x"));
    EXPECT_EQ(Instance.Values[QStringLiteral("width")], TOrviVariant(3.9));
    Type(QStringLiteral("width"), QStringLiteral("-7"));
    EXPECT_EQ(Instance.Values[QStringLiteral("width")], TOrviVariant(-7));
}

TEST_F(Editors, scalar_editors_without_an_instance_show_their_defaults)
{
    // The float editor shows an error word where it has no number, while its GetValue falls back
    // to 0.0.
    EXPECT_EQ(Property(QStringLiteral("ratio"))->GetDisplay(nullptr), QStringLiteral("Error"));
    EXPECT_EQ(Property(QStringLiteral("width"))->GetDisplay(nullptr), QStringLiteral("0"));
    EXPECT_EQ(Property(QStringLiteral("visible"))->GetDisplay(nullptr), QStringLiteral("false"));
    EXPECT_EQ(Property(QStringLiteral("ratio"))->GetValue(nullptr), TOrviVariant(0.0));
    Instance.Values[QStringLiteral("ratio")] = QStringLiteral("abc");
    EXPECT_EQ(Display(QStringLiteral("ratio")), QStringLiteral("Error"));
    // Typing a valid number replaces the unreadable text, so the property recovers from the error
    // display.
    Type(QStringLiteral("ratio"), QStringLiteral("2.5"));
    EXPECT_EQ(Display(QStringLiteral("ratio")), QStringLiteral("2.5"));
}

TEST_F(Editors, the_boolean_editor_accepts_only_true_and_false)
{
    // Letter case does not matter, and the stored value is a real boolean rather than the text.
    Type(QStringLiteral("visible"), QStringLiteral("TRUE"));
    EXPECT_EQ(Instance.Values[QStringLiteral("visible")], TOrviVariant(true));

    Type(QStringLiteral("visible"), QStringLiteral("yes"));
    EXPECT_EQ(Instance.Values[QStringLiteral("visible")], TOrviVariant(true));

    // The same check applies to a direct SetValue: "no" does not count as false and the old value
    // stays.
    Property(QStringLiteral("visible"))->SetValue(&Instance, QStringLiteral("no"));
    EXPECT_EQ(Instance.Values[QStringLiteral("visible")], TOrviVariant(true));
    Instance.Values[QStringLiteral("visible")] = QStringLiteral("0");
    EXPECT_EQ(Display(QStringLiteral("visible")), QStringLiteral("false"));
}

TEST_F(Editors, enumerations_store_the_entry_index)
{
    // The entries have indexes 0 to 2, so 7 matches none and the display is empty.
    Instance.Values[QStringLiteral("align")] = 7;
    EXPECT_EQ(Display(QStringLiteral("align")), QString());

    Type(QStringLiteral("align"), QStringLiteral("居中"));
    EXPECT_EQ(Instance.Values[QStringLiteral("align")], TOrviVariant(1));
    EXPECT_EQ(Display(QStringLiteral("align")), QStringLiteral("居中"));

    // A caption that is not in the list leaves the stored index at 1.
    Type(QStringLiteral("align"), QStringLiteral("两端"));
    EXPECT_EQ(Instance.Values[QStringLiteral("align")], TOrviVariant(1));

    Instance.Values.remove(QStringLiteral("align"));
    // A missing value reads as index 0 and so shows the first entry.
    EXPECT_EQ(Display(QStringLiteral("align")), QStringLiteral("左对齐"));
    Instance.Values[QStringLiteral("align")] = QStringLiteral("center");
    // Text that cannot be converted to an index raises an exception, unlike a number out of range,
    // which just shows nothing.
    EXPECT_THROW(Display(QStringLiteral("align")), EConvertError);
}

TEST_F(Editors, group_members_are_the_instance_own_properties)
{
    Instance.Values[QStringLiteral("顶距")] = 8;
    Instance.Values[QStringLiteral("左距")] = QStringLiteral("3");

    // The member's value comes back in the form in which it is stored: a number for one, a text
    // for the other.
    EXPECT_EQ(Property(QStringLiteral("锚定/顶距"))->GetValue(&Instance), TOrviVariant(8));
    EXPECT_EQ(Property(QStringLiteral("锚定/左距"))->GetValue(&Instance), TOrviVariant(QStringLiteral("3")));
    EXPECT_EQ(Display(QStringLiteral("锚定")), QStringLiteral("< 锚定 >"));

    Property(QStringLiteral("锚定/顶距"))->SetValue(&Instance, 12);
    Type(QStringLiteral("锚定/左距"), QStringLiteral("4"));

    EXPECT_EQ(Instance.Values[QStringLiteral("顶距")], TOrviVariant(12));
    EXPECT_EQ(Instance.Values[QStringLiteral("左距")], TOrviVariant(QStringLiteral("4")));
    // The group is just a way to reach its members; writing them creates no value under the
    // group's own name.
    EXPECT_FALSE(Instance.Values.contains(QStringLiteral("锚定")));
}

TEST_F(Editors, a_typed_member_is_stored_in_the_aggregate_text)
{
    Instance.Values[QStringLiteral("外边距")] = QStringLiteral(R"({"left":2,"top":1,"right":3,"bottom":4})");

    EXPECT_EQ(Property(QStringLiteral("外边距/left"))->GetValue(&Instance), TOrviVariant(std::int64_t(2)));
    Type(QStringLiteral("外边距/top"), QStringLiteral("5"));

    // Typed text goes into the JSON as the string "5", although the members beside it are numbers.
    // The other members and their order stay as they were.
    EXPECT_EQ(Instance.Values[QStringLiteral("外边距")],
              TOrviVariant(QStringLiteral(R"({"left":2,"top":"5","right":3,"bottom":4})")));
    EXPECT_EQ(Display(QStringLiteral("外边距")), QStringLiteral("< 外边距 >"));
}

TEST_F(Editors, a_missing_member_with_members_reads_as_an_empty_object)
{
    Instance.Values[QStringLiteral("边框")] = QStringLiteral("{}");

    // The member is absent from "{}", but since it has members of its own it reads as an empty
    // object, which gives the next level something to work on.
    EXPECT_EQ(Property(QStringLiteral("边框/inner"))->GetValue(&Instance), TOrviVariant(QStringLiteral("{}")));
    Type(QStringLiteral("边框/inner/w"), QStringLiteral("3"));

    // The write travels outwards: w is put into an empty inner object, and that object is then
    // stored in the outer text.
    EXPECT_EQ(Instance.Values[QStringLiteral("边框")], TOrviVariant(QStringLiteral(R"({"inner":{"w":"3"}})")));
}

TEST_F(Editors, a_dotted_member_name_is_a_path_of_members)
{
    Instance.Values[QStringLiteral("皮肤")] = QStringLiteral(R"({"body":{"color":"#FF112233","padding":{"left":4}}})");

    EXPECT_EQ(Property(QStringLiteral("皮肤/body.color"))->GetValue(&Instance),
              TOrviVariant(QStringLiteral("#FF112233")));
    // One dotted name and one further level lead through body and padding to left.
    EXPECT_EQ(Property(QStringLiteral("皮肤/body.padding/left"))->GetValue(&Instance), TOrviVariant(std::int64_t(4)));
    Property(QStringLiteral("皮肤/body.padding/left"))->SetValue(&Instance, 9);

    EXPECT_EQ(Instance.Values[QStringLiteral("皮肤")],
              TOrviVariant(QStringLiteral(R"({"body":{"color":"#FF112233","padding":{"left":9}}})")));
}

TEST_F(Editors, writing_a_dotted_member_makes_the_members_on_its_way)
{
    // The value 3 cannot hold members, so the write replaces it with an object.
    Instance.Values[QStringLiteral("皮肤")] = QStringLiteral(R"({"body":3})");

    Property(QStringLiteral("皮肤/body.color"))->SetValue(&Instance, QStringLiteral("#FF000000"));

    EXPECT_EQ(Instance.Values[QStringLiteral("皮肤")], TOrviVariant(QStringLiteral(R"({"body":{"color":"#FF000000"}})")));
}

TEST_F(Editors, corner_sets_show_captions_and_store_names)
{
    Instance.Values[QStringLiteral("圆角")] = QStringLiteral(R"(["cornerTopLeft","cornerBottomRight"])");
    // The display translates stored names into captions, and typing does the reverse.
    EXPECT_EQ(Display(QStringLiteral("圆角")), QStringLiteral("[上左,下右]"));

    Type(QStringLiteral("圆角"), QStringLiteral("[上左,上右]"));
    EXPECT_EQ(Instance.Values[QStringLiteral("圆角")],
              TOrviVariant(QStringLiteral(R"(["cornerTopLeft","cornerTopRight"])")));

    TOrviClassPty *bottomLeft = Property(QStringLiteral("圆角/cornerBottomLeft"));
    ASSERT_TRUE(bottomLeft);
    EXPECT_EQ(bottomLeft->Describe(), QStringLiteral("下左"));
    bottomLeft->SetValue(&Instance, true);
    // Setting a corner that is already in the set adds no second entry.
    bottomLeft->SetValue(&Instance, true);
    // This corner is not in the set after the typing above, so removing it changes nothing.
    Property(QStringLiteral("圆角/cornerBottomRight"))->SetValue(&Instance, false);
    // The corner just added stands first, before the two that were typed.
    EXPECT_EQ(Instance.Values[QStringLiteral("圆角")],
              TOrviVariant(QStringLiteral(R"(["cornerBottomLeft","cornerTopLeft","cornerTopRight"])")));
    EXPECT_EQ(bottomLeft->GetValue(&Instance), TOrviVariant(true));

    // Blanks and quotes separate captions as well as commas do, and an unknown caption is skipped
    // without rejecting the rest. Here the typed order is kept.
    Type(QStringLiteral("圆角"), QStringLiteral("[上左 \"下左\",其它]"));
    EXPECT_EQ(Instance.Values[QStringLiteral("圆角")],
              TOrviVariant(QStringLiteral(R"(["cornerTopLeft","cornerBottomLeft"])")));
    Type(QStringLiteral("圆角"), QStringLiteral("[]"));
    EXPECT_EQ(Instance.Values[QStringLiteral("圆角")], TOrviVariant(QStringLiteral("[]")));
}

TEST(OrviColors, conversions_between_rgb_and_argb)
{
    // Red sits in the lowest byte of the plain colour and in the third byte of the alpha form, so
    // the conversion swaps red and blue and sets alpha to FF.
    EXPECT_EQ(ColorToAlphaColor(0x000000FF), 0xFFFF0000u);
    EXPECT_EQ(AlphaColorToRGBColor(0x8000FF00), 0x0000FF00u);
    // Drops the 12 and reverses the remaining bytes: 34, 56, 78 becomes 78, 56, 34.
    EXPECT_EQ(AlphaColorToColor(0x12345678), 0x00785634u);
    EXPECT_EQ(RgbOnly(0x12345678), 0x00345678u);
}

TEST(OrviColors, gray_keeps_alpha_and_rounds_float_weights)
{
    TOrviBitmap bitmap(2, 1);
    bitmap.StartLine()[0] = 0xFFFF0000;
    bitmap.StartLine()[1] = 0xFF00FF00;

    GrayBitmap(&bitmap);

    // Pure red at 255 turns into 0x4D, or 77, in all three channels, and pure green into 0x96, or
    // 150. Alpha remains FF.
    EXPECT_EQ(bitmap.StartLine()[0], 0xFF4D4D4Du);
    EXPECT_EQ(bitmap.StartLine()[1], 0xFF969696u);
    // A null bitmap is accepted and ignored.
    GrayBitmap(nullptr);
}

TEST(OrviColors, matrix_sums_wrap_to_a_byte)
{
    // The braces set all entries to zero, so only the diagonal contributes and each channel is
    // simply doubled.
    TOrviColorMatrix doubled{};
    for (int i = 0; i < 4; ++i)
        doubled[std::size_t(i)][std::size_t(i)] = 2;

    // Sums are cut to their low byte instead of stopping at FF: FF doubled is 1FE and leaves FE,
    // 80 doubled is 100 and leaves 00, and 01 becomes 02.
    EXPECT_EQ(ApplyColorMatrix(0xFF80FF01, doubled), 0xFE00FE02u);
}

TEST(EditorDispatch, a_member_of_an_owner_without_editor_reads_and_writes_nothing)
{
    RegisterControlsLibrary();
    TOrviClassPty owner(QStringLiteral("custom"), QString(), 903, false, nullptr);
    // The member's own type is that of an ordinary integer; access still fails because it goes
    // through the editor of the owner.
    TOrviClassPty *member = owner.AddSubProperty(QStringLiteral("size"), QString(), 2, false);
    ptytest::TValueStore instance;
    instance.Values[QStringLiteral("size")] = 4;

    // The result is true although nothing is written, so it does not prove that a value was
    // stored. The owner's own SetValue returns false.
    EXPECT_TRUE(member->SetValue(&instance, 9));

    EXPECT_EQ(instance.Values[QStringLiteral("size")], TOrviVariant(4));
    EXPECT_EQ(member->GetValue(&instance), TOrviVariant());
    EXPECT_EQ(member->GetDisplay(&instance), QString());
    EXPECT_FALSE(owner.SetValue(&instance, 1));
}
