/*
 * Follows the text edit from its painted look to the typed text. The scene cases compare pixels
 * and the effect of SetFocus, the document cases call the press tool without a window, and the
 * panel cases click and type into a real line editor. Input starts with a plain left press or with
 * SetFocus on a selected edit, raises ssInputing in the status, and ends when the tool is
 * terminated or Return is pressed. A new text then goes to the edit and to its monitor once.
 */
#include "OrviEdit.h"

#include "ControlSceneKit.h"
#include "DrawPanelTestBed.h"
#include "InteractiveControlKit.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using controltest::Pixel;
using controltest::TTestDocument;
using interactivetest::TCountingMonitor;
using plat::JsonPtr;
using plat::TJsonNode;

namespace edittest {

// Counts exact silver. Pixels blended at the rim of a letter differ and are left out, so a test
// can ask for a minimum but not for a precise number.
int SilverPixels(const QImage &AImage)
{
    int count = 0;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            count += Pixel(AImage, x, y) == qRgb(192, 192, 192) ? 1 : 0;
    return count;
}

class EditScene : public controltest::ControlScene
{
protected:
    void SetUp() override
    {
        ControlScene::SetUp();
        interactivetest::RegisterInteractiveControls();
        FEdit = Add<TOrviEdit>(200, 40, 10, 10);
        TOrviFontRecord font = *FEdit->GetFont();
        // Fixes the size of the letters, on which the number of silver pixels in the hint test
        // depends.
        font.Height = -24;
        FEdit->SetFont(font);
    }

    // Sets text and mask together on every call, so a mask from an earlier picture cannot show in
    // the next one. An empty mask means plain text.
    QImage PaintWith(const QString &AText, const QString &AMask)
    {
        FEdit->SetText(AText);
        FEdit->SetPasswordChar(AMask);
        return Paint();
    }

    TOrviEdit *FEdit = nullptr;
};

class EditDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        interactivetest::RegisterInteractiveControls();
        // Run status comes before any press tool is asked for, since an edit in design would offer
        // a tool for moving it instead of one for input.
        FDoc.Context.SetStatus(ssRun);
        FEdit = FDoc.Add<TOrviEdit>(nullptr, 100, 20, 5, 5);
        FEdit->SetMonitor(FMonitor.get());
    }
    bool Inputing() { return FDoc.Context.GetStatus() & ssInputing; }

    TTestDocument FDoc;
    TOrviEdit *FEdit = nullptr;
    TspRef<TCountingMonitor> FMonitor = spNew<TCountingMonitor>();
};

} // namespace edittest

using namespace edittest;

TEST_F(EditScene, a_mask_shows_once_for_every_character_of_the_text)
{
    // Shown is the text that must look the same as "abc" under the mask. A mask of two characters
    // is repeated whole for each of the three letters, so "ab" gives "ababab".
    struct TCase
    {
        const char *Mask;
        const char *Shown;
    };
    for (const TCase c : {TCase{"*", "***"}, TCase{"ab", "ababab"}}) {
        SCOPED_TRACE(c.Mask);

        const QImage masked = PaintWith(QStringLiteral("abc"), QString::fromLatin1(c.Mask));
        const QImage plain = PaintWith(QString::fromLatin1(c.Shown), QString());

        EXPECT_EQ(masked, plain);
        // Guards the comparison above: two pictures without any text would be equal as well.
        EXPECT_NE(masked, PaintWith(QStringLiteral("abc"), QString()));
    }
    FEdit->SetPasswordChar(QStringLiteral("*"));
    EXPECT_TRUE(FEdit->IsMaskedInput());
}

TEST_F(EditScene, an_empty_edit_shows_its_hint_in_silver_until_it_has_a_text)
{
    FEdit->SetHintText(QStringLiteral("WWW"));

    const QImage hinted = PaintWith(QString(), QString());
    const QImage typed = PaintWith(QStringLiteral("abc"), QString());

    EXPECT_GT(SilverPixels(hinted), 20);
    EXPECT_EQ(SilverPixels(typed), 0);
}

TEST_F(EditScene, set_focus_on_an_unselected_edit_makes_its_tool_active_and_starts_no_input)
{
    FScene->SetStatus(ssRun);

    // The first call only selects the edit by making its tool active, and answers false. A second
    // call finds it selected, starts the input and answers true.
    const bool first = FEdit->SetFocus();

    EXPECT_FALSE(first);
    ASSERT_TRUE(FScene->ActiveTool());
    EXPECT_EQ(FScene->ActiveTool()->GetShapeObject(), FEdit);
    EXPECT_FALSE(FScene->Status() & ssInputing);
    EXPECT_TRUE(FEdit->SetFocus()) << "now it is selected";
    EXPECT_TRUE(FScene->Status() & ssInputing);
}

TEST_F(EditScene, set_focus_refuses_a_disabled_edit_and_does_nothing_for_a_tiny_one)
{
    FScene->SetStatus(ssRun);
    FEdit->SetEnabled(false);
    EXPECT_FALSE(FEdit->SetFocus());

    FEdit->SetEnabled(true);
    // At a width of 1 there is no room for input. The call still answers true, but no tool becomes
    // active, so true alone does not mean that input has begun.
    FEdit->RealignSize(1, 40);

    EXPECT_TRUE(FEdit->SetFocus());
    EXPECT_FALSE(FScene->ActiveTool());
}

TEST_F(EditDocument, only_a_plain_left_press_starts_the_input)
{
    // Shift holds both the pressed buttons and the modifier keys. Anything beside the left button
    // alone must be refused, even a second button.
    struct TCase
    {
        const char *Name;
        TShiftState Shift;
        bool Starts;
    };
    const TCase cases[] = {
        {"left", Qt::LeftButton, true},
        {"ctrl", TShiftState(Qt::LeftButton) | Qt::ControlModifier, false},
        {"shift", TShiftState(Qt::LeftButton) | Qt::ShiftModifier, false},
        {"left and right", TShiftState(Qt::LeftButton | Qt::RightButton), false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        interactivetest::TToolDriver tool = interactivetest::PressTool(FEdit);
        ASSERT_TRUE(tool.Tool);

        tool.Down(10, 10, c.Shift);

        EXPECT_EQ(Inputing(), c.Starts);
        // A refused press leaves the tool completed at once, so it can be dropped. One that
        // started the input stays open until it is terminated.
        EXPECT_EQ(tool.Tool->GetCompleted(), !c.Starts);
        tool.Tool->Terminate();
        EXPECT_FALSE(Inputing()) << "terminating ends the input";
    }
}

TEST_F(EditDocument, the_input_text_is_taken_and_reported_only_when_it_changed)
{
    FEdit->SetText(QStringLiteral("same"));
    interactivetest::TToolDriver tool = interactivetest::PressTool(FEdit);

    // Equal to the text already there, so it must not reach the monitor. The single notice counted
    // below belongs to "new".
    tool.Tool->TextInput(QStringLiteral("same"));
    tool.Tool->TextInput(QStringLiteral("new"));

    EXPECT_EQ(FEdit->Text(), QStringLiteral("new"));
    EXPECT_EQ(FMonitor->Values, 1);
}

TEST_F(EditDocument, a_disabled_edit_gets_no_press_tool_at_run_time)
{
    FEdit->SetEnabled(false);

    EXPECT_FALSE(interactivetest::PressTool(FEdit).Tool);
}

TEST_F(EditDocument, an_edit_reads_an_absent_colour_as_white_and_keeps_a_colour_of_0)
{
    // Builds a whole edit from a list of JSON members, so each check can leave out just the member
    // it is about.
    const auto load = [this](const QString &AMembers) {
        return static_cast<TOrviEdit *>(
            FDoc.Load(QStringLiteral(R"({"className":"OrviEdit",%1})").arg(AMembers), FDoc.Root.get()));
    };
    TOrviEdit *plain = load(QStringLiteral(R"("w":50,"h":20,"hintText":"hint","maskText":"#")"));
    // Zero is a real colour here, not a missing one. It has to be written out as "#00000000",
    // because an absent colour is read back as white.
    plain->SetColor(0);
    const JsonPtr saved = TJsonNode::Parse(plain->GetAsJson());

    EXPECT_EQ(load(QStringLiteral(R"("w":50)"))->Color(), 0xFFFFFFFFu);
    EXPECT_EQ(plain->HintText(), QStringLiteral("hint"));
    EXPECT_EQ(plain->PasswordChar(), QStringLiteral("#"));
    EXPECT_EQ(saved->GetString(QStringLiteral("color")), QStringLiteral("#00000000"));
    // Strips the outer braces of the saved JSON, since load puts the members into an object of its
    // own. The colour must come back as 0 and not as white.
    EXPECT_EQ(load(plain->GetAsJson().mid(1).chopped(1))->Color(), 0u);
    EXPECT_FALSE(TJsonNode::Parse(load(QStringLiteral(R"("w":50)"))->GetAsJson())->Contains(QStringLiteral("hintText")));
}

TEST_F(EditDocument, a_new_edit_is_left_aligned_on_white)
{
    EXPECT_EQ(FEdit->Alignment(), ovLeft);
    EXPECT_EQ(FEdit->Color(), 0xFFFFFFFFu);
}

namespace edittest {

// A shown draw panel of 400 × 300 in run status, as a shape form hosts it.
class EditPanel : public TDrawPanelTestBed<QWidget>
{
protected:
    void RegisterControls() override { interactivetest::RegisterInteractiveControls(); }
};

} // namespace edittest

TEST_F(EditPanel, a_click_typing_and_enter_set_the_text_and_tell_the_monitor_once)
{
    ASSERT_EQ(FPanel->Status(), TGxSceneStatus(ssRun));
    auto *edit = controltest::AddControl<TOrviEdit>(FPanel->ShapeManager().get(), 100, 20, 50, 40);
    // Emptied first, so that "xy" is the whole text afterwards.
    edit->SetText(QString());
    const TspRef<TCountingMonitor> monitor = spNew<TCountingMonitor>();
    edit->SetMonitor(monitor.get());

    // The edit covers (50, 40) to (150, 60) in the panel, so (60, 45) is inside it and the click
    // opens the editor.
    QTest::mouseClick(FPanel->viewport(), Qt::LeftButton, {}, QPoint(60, 45));
    // The editor is gone once Return has ended the input. QPointer turns null when its object is
    // destroyed, so no dangling pointer is left behind.
    const QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(FPanel->Input());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->echoMode(), QLineEdit::Normal);
    QTest::keyClicks(editor, QStringLiteral("xy"));
    QTest::keyClick(editor, Qt::Key_Return);

    EXPECT_EQ(edit->Text(), QStringLiteral("xy"));
    // Two letters were typed, but the text is handed over once, on Return, and not for each key.
    EXPECT_EQ(monitor->Values, 1);
    EXPECT_FALSE(FPanel->Input());
    EXPECT_FALSE(FPanel->Status() & ssInputing);
}

TEST_F(EditPanel, a_masked_edit_echoes_as_a_password)
{
    auto *edit = controltest::AddControl<TOrviEdit>(FPanel->ShapeManager().get(), 100, 20, 50, 40);
    edit->SetPasswordChar(QStringLiteral("*"));

    QTest::mouseClick(FPanel->viewport(), Qt::LeftButton, {}, QPoint(60, 45));

    const auto *editor = qobject_cast<QLineEdit *>(FPanel->Input());
    ASSERT_TRUE(editor);
    // The mask character affects the live editor too: its echo mode hides the letters while they
    // are typed, not just in the painted control.
    EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
}
