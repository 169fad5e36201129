/*
 * Checks TOrviLabel and the controls built around it. LabelScene measures and paints text in a
 * scene, since auto width and text colour depend on real fonts, while LabelDocument covers
 * presses, JSON, defaults, binding and property lists in a TTestDocument. Both fixtures register
 * the interactive controls before a test starts, as tests look classes up by name in JSON or in
 * the property register. Expected widths come from the scene's own measuring, so they follow
 * whatever font the machine provides.
 */
#include "OrviLabel.h"

#include "ControlSceneKit.h"
#include "InteractiveControlKit.h"
#include "OrviBrush.h"
#include "spFiles.h"
#include "Folders.h"

#include <gtest/gtest.h>

using controltest::Pixel;
using controltest::TTestDocument;
using plat::JsonPtr;
using plat::TJsonNode;

namespace labeltest {

// How many pixels of the image have exactly that colour.
int CountColour(const QImage &AImage, QRgb AColour)
{
    // Only exact matches count. Smoothed glyph edges blend into other colours, so tests should ask
    // for none or for more than some number, not for an exact count.
    int count = 0;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            count += Pixel(AImage, x, y) == AColour ? 1 : 0;
    return count;
}

// Adds label helpers to the painting scene. The using line keeps the base class's Measured
// visible, which the overload for labels would otherwise hide and which it calls itself.
class LabelScene : public controltest::ControlScene
{
protected:
    void SetUp() override
    {
        // The override has to call the scene's own SetUp, or the base class's preparation would be
        // skipped.
        ControlScene::SetUp();
        interactivetest::RegisterInteractiveControls();
    }

    using ControlScene::Measured;
    // The width the scene measures for a text in the label's drawing font.
    float Measured(TOrviLabel *ALabel, const QString &AText) { return Measured(*ALabel->GetDrawFont(), AText); }
};

// Holds labels in a document without painting, for the cases where no pixel or text measure is
// needed.
class LabelDocument : public ::testing::Test
{
protected:
    void SetUp() override { interactivetest::RegisterInteractiveControls(); }

    TOrviCustomControl *Load(const QString &AMembers)
    {
        // AMembers needs at least one member and no outer braces. The result has the general
        // control type, so tests that use label methods cast it themselves.
        return FDoc.Load(QStringLiteral(R"({"className":"OrviLabel",%1})").arg(AMembers), FDoc.Root.get());
    }

    TTestDocument FDoc;
};

} // namespace labeltest

using namespace labeltest;

TEST_F(LabelScene, an_auto_label_takes_the_measured_text_width_plus_three_and_keeps_its_height)
{
    auto *label = Add<TOrviLabel>(100, 40, 10, 10);
    // Left 2 and right 5 are the 7 that the expected widths below add to the text and the fixed 3.
    label->SetPadding({2, 0, 5, 0});
    label->SetText(QStringLiteral("短"));

    label->SetAlignment(ovAuto);
    const float shortWidth = label->GetWidth();
    // Measured reads the label's current drawing font, so each text is measured before the font
    // changes further down.
    const float shortText = Measured(label, QStringLiteral("短"));
    label->SetText(QStringLiteral("a much longer text"));
    const float longWidth = label->GetWidth();
    const float longText = Measured(label, QStringLiteral("a much longer text"));
    TOrviFontRecord big = *label->GetFont();
    // Heights are negative here, and a larger absolute value means larger text. The label must
    // become wider from the font alone, with the text unchanged.
    big.Height = -30;
    label->SetFont(big);

    EXPECT_EQ(shortWidth, shortText + 3 + 7);
    EXPECT_EQ(longWidth, longText + 3 + 7);
    EXPECT_GT(label->GetWidth(), longWidth);
    // Measured again with the new font: the rule text + 3 + padding holds after each of the three
    // changes, not just when auto alignment is set.
    EXPECT_EQ(label->GetWidth(), Measured(label, QStringLiteral("a much longer text")) + 3 + 7);
    EXPECT_EQ(label->GetHeight(), 40);
    EXPECT_FALSE(label->CanResizeWidth());
    EXPECT_FALSE(label->CanResizeHeight());
}

TEST_F(LabelScene, the_font_property_re_measures_an_auto_label)
{
    auto *label = Add<TOrviLabel>(100, 40, 10, 10);
    label->SetAlignment(ovAuto);
    // The label still has the text it was created with; that is why the check below measures
    // label->Text() and not a literal.
    const float before = label->GetWidth();

    // The font comes as JSON text through the property, a different way in than SetFont, and has
    // to lead to the same new width. No padding is set here, so only the fixed 3 is added.
    label->SetPropertyValue(QStringLiteral("字体"), TOrviVariant(QStringLiteral(R"({"name":"宋体","height":36})")));

    EXPECT_GT(label->GetWidth(), before);
    EXPECT_EQ(label->GetWidth(), Measured(label, label->Text()) + 3);
}

TEST_F(LabelScene, a_disabled_label_with_a_picture_shows_only_its_text_in_silver)
{
    auto *label = Add<TOrviLabel>(200, 80, 10, 10);
    label->SetSkinStream(Resource(restest::PngBytes(8, 8, 0xFFFF0000)));
    TOrviFontRecord font = *label->GetFont();
    // Large bold letters have strokes wide enough to hold pixels of the pure text colour; with
    // small text smoothing could leave hardly any to count.
    font.Height = -60;
    font.Style = ofsBold;
    label->SetFont(font);
    label->SetText(QStringLiteral("WW"));
    const QImage enabled = Paint();

    label->SetEnabled(false);
    const QImage disabled = Paint();

    // The enabled painting is the counter-check: red is there and silver is not, so the silver
    // found later can only come from disabling the label.
    EXPECT_GT(CountColour(enabled, qRgb(255, 0, 0)), 0);
    EXPECT_EQ(CountColour(disabled, qRgb(255, 0, 0)), 0);
    EXPECT_EQ(CountColour(enabled, qRgb(192, 192, 192)), 0);
    EXPECT_GT(CountColour(disabled, qRgb(192, 192, 192)), 20);
}

TEST_F(LabelDocument, at_run_time_presses_pass_through_labels_but_not_through_the_controls_that_take_them)
{
    struct TCase
    {
        const char *Name;
        // Class records are held by reference, so the table refers to the registered classes
        // themselves.
        const TGxShapeClass &Class;
        bool Taken;
    };
    const TCase cases[] = {
        {"label", TOrviLabel::ClassRecord(), false},
        {"version label", TOrviVersionLabel::ClassRecord(), false},
        {"edit", TOrviEdit::ClassRecord(), true},
        {"hot label", TOrviHotLabel::ClassRecord(), true},
        {"URL label", TOrviUrlLabel::ClassRecord(), true},
    };
    // Has to be set before the presses: in design status a plain label does take them, as the next
    // test shows.
    FDoc.Context.SetStatus(ssRun);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const GxNewShapeIntfs::TShapeRef shape = TGxShape::Create(c.Class, FDoc.Root.get());
        // The box is 100 x 20, so the press at (10, 10) is inside and the one at (10, 30) is below
        // it.
        shape->SetSize(100, 20);
        GxNewShapeIntfs::TJitToolRef tool;

        const bool taken = shape->GetToolAt(tool, 10, 10);

        EXPECT_EQ(taken, c.Taken);
        EXPECT_FALSE(shape->GetToolAt(tool, 10, 30)) << "outside the content box";
        // Removes the control so that the next case does not find it still in the root.
        shape->Delete();
    }
}

TEST_F(LabelDocument, in_design_status_a_label_is_picked_and_moved)
{
    // The document is in design status unless told otherwise, so no status is set here.
    auto *label = FDoc.Add<TOrviLabel>(nullptr, 100, 20);
    GxNewShapeIntfs::TJitToolRef tool;

    EXPECT_TRUE(label->GetToolAt(tool, 10, 10));
}

TEST_F(LabelDocument, a_label_read_without_w_has_width_0)
{
    // A missing width is read as 0 and not replaced by a default, unlike for a newly added label.
    // The height next to it shows that the other members are still read.
    TOrviCustomControl *label = Load(QStringLiteral(R"("h":30,"text":"x")"));

    EXPECT_EQ(label->GetWidth(), 0);
    EXPECT_EQ(label->GetHeight(), 30);
}

TEST_F(LabelDocument, json_writes_w_and_h_as_numbers_and_word_wrap_only_when_off)
{
    // The width is given as text and the height as a number. Both are understood, and both come
    // out as numbers.
    auto *label = static_cast<TOrviLabel *>(Load(QStringLiteral(R"("w":"120","h":24,"text":"hi")")));
    const JsonPtr wrapped = TJsonNode::Parse(label->GetAsJson());
    label->SetWordWrap(false);
    label->SetAlignment(ovRight);
    const JsonPtr plain = TJsonNode::Parse(label->GetAsJson());

    EXPECT_EQ(label->GetWidth(), 120);
    EXPECT_TRUE(wrapped->Get(QStringLiteral("w"))->IsKind(plat::TJsonKind::Double)
                || wrapped->Get(QStringLiteral("w"))->IsKind(plat::TJsonKind::Integer));
    EXPECT_EQ(wrapped->GetDouble(QStringLiteral("w")), 120);
    EXPECT_EQ(wrapped->GetDouble(QStringLiteral("h")), 24);
    // Word wrap is on and the alignment centred by default, and such values are left out. The
    // second text has both changed, so both appear there, wordWrap as false.
    EXPECT_FALSE(wrapped->Contains(QStringLiteral("wordWrap")));
    EXPECT_FALSE(wrapped->Contains(QStringLiteral("alignment")));
    EXPECT_TRUE(wrapped->Get(QStringLiteral("font"))->IsKind(plat::TJsonKind::Object));
    EXPECT_EQ(wrapped->GetString(QStringLiteral("text")), QStringLiteral("hi"));
    EXPECT_TRUE(plain->Contains(QStringLiteral("wordWrap")));
    EXPECT_FALSE(plain->GetBoolean(QStringLiteral("wordWrap")));
    EXPECT_EQ(plain->GetString(QStringLiteral("alignment")), QStringLiteral("ovRight"));
    // Reads the written text back, with the outer braces removed since Load adds them again.
    auto *again = static_cast<TOrviLabel *>(Load(label->GetAsJson().mid(1).chopped(1)));
    EXPECT_FALSE(again->WordWrap());
    EXPECT_EQ(again->Alignment(), ovRight);
    EXPECT_EQ(again->Text(), QStringLiteral("hi"));
}

TEST_F(LabelDocument, a_new_label_has_its_name_as_text_and_the_default_font)
{
    // Set before the label is created, to show that the default font height of -9 does not depend
    // on the view scale.
    FDoc.Context.SetViewScale(2);

    auto *label = FDoc.Add<TOrviLabel>(nullptr, 50, 10);

    EXPECT_FALSE(label->Text().isEmpty());
    EXPECT_EQ(label->GetFont()->Name, QStringLiteral("宋体"));
    EXPECT_EQ(label->GetFont()->Height, -9);
    EXPECT_EQ(label->Alignment(), ovCenter);
    EXPECT_EQ(label->VAlignment(), lvaCenter);
    EXPECT_TRUE(label->WordWrap());
}

TEST_F(LabelDocument, the_bound_value_is_the_text)
{
    auto *label = FDoc.Add<TOrviLabel>(nullptr, 50, 10);

    // A number is bound on purpose: the label keeps it as the text "42", and both GetValue and the
    // caption property return a string.
    label->SetValue(TOrviVariant(42));

    EXPECT_EQ(label->GetValueKind(), 0);
    EXPECT_EQ(label->GetValue(), TOrviVariant(QStringLiteral("42")));
    EXPECT_EQ(label->GetPropertyValue(QStringLiteral("标题")), TOrviVariant(QStringLiteral("42")));
}

TEST_F(LabelDocument, the_companion_is_a_hidden_auto_label_with_the_same_text)
{
    auto *label = FDoc.Add<TOrviLabel>(nullptr, 50, 10);
    label->SetText(QStringLiteral("twin"));

    const GxNewShapeIntfs::TShapeRef companion = label->GetCompanionShape();

    auto *twin = dynamic_cast<TOrviLabel *>(companion->GetObject());
    // The cast gives null for any other class, so the test has to stop here before using the twin.
    ASSERT_TRUE(twin);
    EXPECT_FALSE(twin->GetVisible());
    EXPECT_EQ(twin->Alignment(), ovAuto);
    EXPECT_EQ(twin->Text(), QStringLiteral("twin"));
    // Sharing the graphic context places the companion in the same drawing surroundings as its
    // label, though it is not visible.
    EXPECT_EQ(twin->GetGraphicContext(), label->GetGraphicContext());
}

TEST_F(LabelDocument, the_version_label_shows_the_program_version_and_ignores_new_texts)
{
    const TspFileVersion version = TspFiles::GetFileVersion(plat::ProgramFileName());
    auto *label = FDoc.Add<TOrviVersionLabel>(nullptr, 50, 10);

    // Tries the three ways a text can be set: directly, through the bound value and through the
    // caption property. None may replace the version.
    label->SetText(QStringLiteral("other"));
    label->SetValue(TOrviVariant(QStringLiteral("bound")));
    label->SetPropertyValue(QStringLiteral("标题"), TOrviVariant(QStringLiteral("typed")));

    // Makes sure that a real version was read; otherwise the comparison below could succeed with
    // two empty results.
    ASSERT_TRUE(TspFiles::IsValidFileVersion(version));
    EXPECT_EQ(label->Text(), TspFiles::VersionToStr(version));
    // The second comparison ties the text to the version the program was built with, not only to
    // the one stored in its file.
    EXPECT_EQ(label->Text(), TspFiles::VersionToStr(TspFiles::StrToVersion(QStringLiteral(QUILL_VERSION))));
}

TEST_F(LabelDocument, the_label_family_registers_its_property_lists)
{
    // The part all these controls share. The lists below are derived from it, so a property added
    // to the common part is entered here once.
    const QStringList image{QStringLiteral("类型"), QStringLiteral("名称"),   QStringLiteral("描述"),
                            QStringLiteral("权限"), QStringLiteral("数据项"), QStringLiteral("对齐"),
                            QStringLiteral("锚定"), QStringLiteral("宽度"),   QStringLiteral("高度"),
                            QStringLiteral("层"),   QStringLiteral("外边距"), QStringLiteral("内边距"),
                            QStringLiteral("禁用"), QStringLiteral("隐藏"),   QStringLiteral("背景")};
    const QStringList added{QStringLiteral("标题"), QStringLiteral("水平对齐"), QStringLiteral("垂直对齐"),
                            QStringLiteral("自动换行"), QStringLiteral("字体")};
    QStringList version = image + added;
    // The version label offers no caption, which matches its fixed text.
    version.removeAll(QStringLiteral("标题"));
    QStringList edit = image + added;
    // The edit gives up horizontal alignment and gains a mask and a hint text, in this order at
    // the end.
    edit.removeAll(QStringLiteral("水平对齐"));
    edit << QStringLiteral("掩码") << QStringLiteral("提示文本");

    EXPECT_EQ(interactivetest::RegisteredProperties(QStringLiteral("OrviLabel")), image + added);
    EXPECT_EQ(interactivetest::RegisteredProperties(QStringLiteral("OrviVersionLabel")), version);
    EXPECT_EQ(interactivetest::RegisteredProperties(QStringLiteral("OrviEdit")), edit);
    // The URL label extends the hot label's list, with the link address as the last entry.
    const QStringList hot = image + added + QStringList{QStringLiteral("高亮字体"), QStringLiteral("选中字体")};
    EXPECT_EQ(interactivetest::RegisteredProperties(QStringLiteral("OrviHotLabel")), hot);
    EXPECT_EQ(interactivetest::RegisteredProperties(QStringLiteral("OrviUrlLabel")),
              hot + QStringList{QStringLiteral("超链接地址")});
}
