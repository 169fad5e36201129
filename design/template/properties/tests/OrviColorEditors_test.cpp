/*
 * Runs the colour editors of property types 10001 (text) and 10002 (integer) against a value
 * store, with a driver operating the dialog. The dialog holds colours with red in the low byte,
 * the stored values are ordered alpha, red, green, blue, so the expected numbers check the byte
 * swap as well as the alpha.
 */
#include "OrviColorEditors.h"

#include "ColorDialogDriver.h"
#include "PropGridTestKit.h"

#include <gtest/gtest.h>

namespace {

void AddColorTestProperties(IClassInfoRegister *AInfo)
{
    AInfo->AddProperty(QStringLiteral("htmlColor"), QStringLiteral("文字颜色"), 10001, false);
    AInfo->AddProperty(QStringLiteral("argbColor"), QStringLiteral("背景颜色"), 10002, false);
}

const TOrviClassRecord ColorTestClass{"TOrviColorEditorsTested", nullptr, &AddColorTestProperties};

class ColorEditors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs before each test, so both registrations must bear being repeated within one
        // process.
        RegisterOrviColorEditors();
        Info = gridtest::RegisteredClassInfo(&ColorTestClass);
    }

    TOrviClassPty *Property(const char *AName) { return Info->FindPropertyObj(QString::fromLatin1(AName)); }
    // Runs the property's editor; the dialog, once shown, records its
    // starting colour and chooses AChoice.
    bool Choose(const char *AName, std::uint32_t AChoice)
    {
        // The driver has to exist before ExecuteEx opens the dialog and stay alive until it
        // returns.
        colortest::TColorDialogDriver driver([&](TOrviColorDlg &ADialog) {
            Started = ADialog.SelectedColor();
            ADialog.SelectColor(AChoice);
        });
        TOrviClassPty *property = Property(AName);
        return property->DefaultEditor()->ExecuteEx(property, &Instance);
    }

    TOrviClassInfo *Info = nullptr;
    gridtest::TValueStore Instance{&ColorTestClass};
    // A start value that no test expects, so a dialog that never opened cannot pass for one that
    // started at black.
    std::uint32_t Started = 0x12345678;
};

} // namespace

TEST_F(ColorEditors, both_types_have_dialog_editors)
{
    EXPECT_NE(dynamic_cast<TOrviHtmlColorEditor *>(Property("htmlColor")->DefaultEditor()), nullptr);
    EXPECT_NE(dynamic_cast<TOrviOrviColorEditor *>(Property("argbColor")->DefaultEditor()), nullptr);
    EXPECT_TRUE(Property("htmlColor")->DefaultEditor()->HasEditor());
    EXPECT_TRUE(Property("argbColor")->DefaultEditor()->HasEditor());
}

TEST_F(ColorEditors, a_colour_text_without_a_value_starts_at_black_and_takes_the_choice_opaque)
{
    EXPECT_TRUE(Choose("htmlColor", 0xFF0000));

    EXPECT_EQ(Started, 0u);
    // 0xFF0000 has its high byte set, which is blue in the dialog's order; the text therefore ends
    // in FF and gets FF as alpha in front.
    EXPECT_EQ(Instance.Values.value(QStringLiteral("htmlColor")), TOrviVariant(QStringLiteral("#FF0000FF")));
}

TEST_F(ColorEditors, a_colour_text_starts_at_its_colour)
{
    Instance.Values[QStringLiteral("htmlColor")] = QStringLiteral("#80102030");

    EXPECT_TRUE(Choose("htmlColor", 0x00FF00));

    // #80102030 is alpha 80, red 10, green 20, blue 30. The dialog gets 0x302010, without the
    // alpha, and the choice is then stored opaque rather than with the old 80.
    EXPECT_EQ(Started, 0x302010u);
    EXPECT_EQ(Instance.Values.value(QStringLiteral("htmlColor")), TOrviVariant(QStringLiteral("#FF00FF00")));
}

TEST_F(ColorEditors, an_integer_colour_without_a_value_shows_transparent_black_and_takes_the_choice_opaque)
{
    TOrviClassPty *property = Property("argbColor");
    EXPECT_EQ(TOrviClassPtyEditor::DisplayEx(property->DefaultEditor(), property, &Instance),
              QStringLiteral("#00000000"));

    EXPECT_TRUE(Choose("argbColor", 0x0000FF));

    EXPECT_EQ(Started, 0u);
    // Red, 0x0000FF in the dialog, moves up to bits 16 to 23 under alpha FF. The 64-bit type keeps
    // the number positive, where 32 signed bits would make it negative.
    EXPECT_EQ(Instance.Values.value(QStringLiteral("argbColor")), TOrviVariant(std::int64_t(0xFFFF0000)));
    EXPECT_EQ(TOrviClassPtyEditor::DisplayEx(property->DefaultEditor(), property, &Instance),
              QStringLiteral("#FFFF0000"));
}

TEST_F(ColorEditors, an_integer_colour_starts_at_its_colour)
{
    Instance.Values[QStringLiteral("argbColor")] = std::int64_t(0x80102030);

    EXPECT_TRUE(Choose("argbColor", 0xFF0000));

    EXPECT_EQ(Started, 0x302010u);
    EXPECT_EQ(Instance.Values.value(QStringLiteral("argbColor")), TOrviVariant(std::int64_t(0xFF0000FF)));
}

TEST_F(ColorEditors, a_closed_dialog_writes_nothing)
{
    colortest::TColorDialogDriver driver([](TOrviColorDlg &ADialog) { ADialog.reject(); });
    TOrviClassPty *property = Property("htmlColor");

    EXPECT_FALSE(property->DefaultEditor()->ExecuteEx(property, &Instance));

    // Asks for the key itself, as value() would give an empty variant both for a missing entry and
    // for a stored empty one.
    EXPECT_FALSE(Instance.Values.contains(QStringLiteral("htmlColor")));
}

TEST(TOrviHtmlColorEditor, converts_between_a_colour_and_its_opaque_text)
{
    EXPECT_EQ(TOrviHtmlColorEditor::GetValue(0x332211), QStringLiteral("#FF112233"));
    EXPECT_EQ(TOrviHtmlColorEditor::ToColor(QStringLiteral("#80112233")), 0x332211u);
    EXPECT_EQ(TOrviHtmlColorEditor::ToColor(QStringLiteral("#FF112233")), 0x332211u);
    // Six digits without alpha give the same colour as eight; a colour name, as below, is not
    // understood and gives 0.
    EXPECT_EQ(TOrviHtmlColorEditor::ToColor(QStringLiteral("#112233")), 0x332211u);
    EXPECT_EQ(TOrviHtmlColorEditor::ToColor(QStringLiteral("red")), 0u);
}
