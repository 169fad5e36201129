/*
 * Checks the cell style dialog in three settings: bound straight to a style, run modally through
 * Execute, and embedded in the view of the row style procedure. Bound or embedded, the dialog
 * writes each choice into the style at once, while Execute edits a copy and writes it back on OK.
 * Every style part pairs a check box, which says whether the part applies, with an entry that
 * gives its value, so "applied but false" differs from "not applied". Changes are counted through
 * the dialog's OnChanged or the procedure view's notice, and the lock is stored without either.
 */
#include "CellStyleDefineView.h"
#include "SetDataRowStyleProcedureView.h"

#include "ColorSelectView.h"

#include "GxColorBox.h"
#include "OrviCellColorEdit.h"
#include "OrviCellStyleDefine.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace cellstyledefineviewtest {

using namespace logicdesigntest;

// As a user picks the entry: also when it is the current one.
void Pick(QComboBox &ABox, int AIndex)
{
    // Setting the index signals nothing when it is already current, and Qt emits activated for
    // user choices but not for this call. Hence the explicit emit.
    ABox.setCurrentIndex(AIndex);
    Q_EMIT ABox.activated(AIndex);
}

// The dialog bound to a style of its own, as the field style grids run it.
class TCellStyleDefineViewTest : public TLogicDesignFixture
{
public:
    TCellStyleDefineViewTest()
    {
        // Bound before the counter is attached, so the first load cannot add to it.
        Dialog.InitView(&Style);
        Dialog.OnChanged = [this](TOrviBaseDlg *) { ++DialogChanged; };
    }
    // Name and type must both match a child, because findChild returns null otherwise and the
    // result is dereferenced.
    template <class T>
    T &Child(const char *AName)
    {
        return *Dialog.findChild<T *>(QString::fromLatin1(AName));
    }
    // Gives "{}" when no font part applies; a part that applies shows up with its value, even a
    // false one.
    QString Font() const { return Style.SaveToJson()->Get(QStringLiteral("font"))->AsJson(); }
    QColor PreviewBackground() { return Child<QLabel>("pnlPreview").palette().color(QPalette::Window); }

    // Declared before Dialog, which keeps a pointer to it: members are destroyed in reverse order,
    // so the dialog goes first.
    TOrviCellStyleDefine Style;
    TCellStyleDefineView Dialog;
    int DialogChanged = 0;
};

// Three actions, three notices: picking entry 1 checks the box and stores false, unchecking
// removes the key, and checking again stores the false of the entry still selected.
TEST_F(TCellStyleDefineViewTest, strike_out_turned_on_with_its_cancelling_entry_stores_false)
{
    Pick(Child<QComboBox>("cbbStrikeOut"), 1);
    Child<QCheckBox>("chkStrikeOut").setChecked(false);
    const QString off = Font();

    Child<QCheckBox>("chkStrikeOut").setChecked(true);

    EXPECT_EQ(off, "{}");
    EXPECT_EQ(Font(), R"({"strickOut":false})");
    EXPECT_EQ(DialogChanged, 3);
    EXPECT_FALSE(Child<QLabel>("pnlPreview").font().strikeOut());
}

// The list row combines both flags, bold counting 2 and italic 1: row 0 is neither, 1 italic, 2
// bold, 3 both. Box and list drive each other, and the two flags are stored or removed together.
TEST_F(TCellStyleDefineViewTest, the_font_style_box_and_list_store_bold_and_italic)
{
    struct TCase
    {
        const char *Name;
        std::function<void(TCellStyleDefineViewTest &)> Act;
        const char *Json;
        int Row;
    };
    const TCase cases[] = {
        {"checked without an entry is 常规",
         [](TCellStyleDefineViewTest &ATest) { ATest.Child<QCheckBox>("chkFontStyle").setChecked(true); },
         R"({"bold":false,"italic":false})", 0},
        {"加粗倾斜", [](TCellStyleDefineViewTest &ATest) { ATest.Child<QListWidget>("lstFontStyle").setCurrentRow(3); },
         R"({"bold":true,"italic":true})", 3},
        {"倾斜", [](TCellStyleDefineViewTest &ATest) { ATest.Child<QListWidget>("lstFontStyle").setCurrentRow(1); },
         R"({"bold":false,"italic":true})", 1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears what the previous case stored; InitView then brings the controls back in line
        // with the emptied style.
        Style.ReadFromJson(plat::TJsonNode::Object());
        Dialog.InitView(&Style);

        c.Act(*this);

        EXPECT_EQ(Font(), QString::fromUtf8(c.Json));
        EXPECT_TRUE(Child<QCheckBox>("chkFontStyle").isChecked());
        EXPECT_EQ(Child<QListWidget>("lstFontStyle").currentRow(), c.Row);
    }
    Child<QCheckBox>("chkFontStyle").setChecked(false);
    EXPECT_EQ(Font(), "{}");
    // Unchecking also clears the selection, so no row suggests a style that is not applied.
    EXPECT_EQ(Child<QListWidget>("lstFontStyle").currentRow(), -1);
}

TEST_F(TCellStyleDefineViewTest, the_preview_shows_no_background_colour_as_white)
{
    TOrviCellColorEdit &background = Child<TOrviCellColorEdit>("cbbBgColor");

    // Colours keep red in the lowest byte, so 0x0000FF is red, not blue.
    background.Choose(background.findData(QVariant::fromValue(uint(0x0000FF))));
    const QColor red = PreviewBackground();
    background.Choose(background.findText(QStringLiteral("自动")));

    EXPECT_EQ(red, QColor(255, 0, 0));
    EXPECT_EQ(PreviewBackground(), QColor(Qt::white));
    // The automatic entry is a choice in its own right: the background still applies and its box
    // stays checked, but the stored colour is GxNoColor, which the preview paints white.
    EXPECT_TRUE(Style.IsApplyBgColor());
    EXPECT_EQ(Style.BgColor(), GxNoColor);
    EXPECT_TRUE(Child<QCheckBox>("chkBgColor").isChecked());
}

TEST_F(TCellStyleDefineViewTest, shows_a_stored_style_and_a_colour_outside_the_palette)
{
    Style.ReadFromJson(plat::TJsonNode::Parse(
        QStringLiteral(R"({"bgColor":"0x123456","locked":false,"font":{"underLine":true,"bold":true,"italic":false}})")));

    Dialog.InitView(&Style);

    EXPECT_EQ(Child<TOrviCellColorEdit>("cbbBgColor").Color(), 0x123456u);
    // The style has no font colour, so nothing is selected, while the background above reports its
    // colour without needing a palette entry.
    EXPECT_EQ(Child<TOrviCellColorEdit>("cbbFontColor").currentIndex(), -1);
    // Bold without italic is row 2.
    EXPECT_EQ(Child<QListWidget>("lstFontStyle").currentRow(), 2);
    EXPECT_TRUE(Child<QCheckBox>("chkUnderline").isChecked());
    EXPECT_EQ(Child<QComboBox>("cbbUnderline").currentIndex(), 0);
    // Entry 1 stands for unlocked, entry 0 for locked.
    EXPECT_EQ(Child<QComboBox>("cbbLocked").currentIndex(), 1);
    EXPECT_FALSE(Child<QCheckBox>("chkStrikeOut").isChecked());
    EXPECT_TRUE(Child<QLabel>("pnlPreview").font().bold());
    EXPECT_TRUE(Child<QLabel>("pnlPreview").font().underline());
    // Filling the controls from a style is not an edit, even with OnChanged attached.
    EXPECT_EQ(DialogChanged, 0);
}

TEST_F(TCellStyleDefineViewTest, a_custom_colour_comes_from_the_colour_dialog)
{
    TOrviCellColorEdit &font = Child<TOrviCellColorEdit>("cbbFontColor");
    // Must be in place before the choice below, which opens the colour dialog and returns once it
    // has closed.
    Spy.OnView = [](TApiView &AView) { dynamic_cast<TColorSelectView &>(AView).SelectColor(0x00ABCDEF); };

    // The last entry is the one that leads to the colour dialog.
    font.Choose(font.count() - 1);

    EXPECT_EQ(Style.FontColor(), 0x00ABCDEFu);
    EXPECT_TRUE(Style.IsApplyFontColor());
    // The text is in red, green, blue order, the reverse of the stored number: 0xABCDEF has red
    // EF, green CD and blue AB.
    EXPECT_EQ(font.currentText(), "#EFCDAB");
}

TEST_F(TCellStyleDefineViewTest, picking_the_current_entry_turns_its_part_on)
{
    // Entry 0 is already current, so just the activated signal reaches the dialog. It has to check
    // the box and store true, with a single notice.
    Pick(Child<QComboBox>("cbbUnderline"), 0);

    EXPECT_TRUE(Child<QCheckBox>("chkUnderline").isChecked());
    EXPECT_EQ(Font(), R"({"underLine":true})");
    EXPECT_TRUE(Child<QLabel>("pnlPreview").font().underline());
    EXPECT_EQ(DialogChanged, 1);
}

TEST_F(TCellStyleDefineViewTest, the_lock_is_stored_without_a_change_notice)
{
    Pick(Child<QComboBox>("cbbLocked"), 1);
    Child<QCheckBox>("chkLocked").setChecked(false);
    Child<QCheckBox>("chkLocked").setChecked(true);
    // Read now, since the next pick overwrites it. Checking the box again brought back the false
    // of entry 1.
    const bool cancelled = !Style.Locked();
    Pick(Child<QComboBox>("cbbLocked"), 0);

    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(Style.IsApplyLocked());
    EXPECT_TRUE(Style.Locked());
    EXPECT_EQ(DialogChanged, 0);
    EXPECT_FALSE(Dialog.IsChanged());
}

// Execute, the dialog closed by AButton once a strike-out was chosen; the
// save question a cancel asks is answered No.
class TCellStyleExecuteTest : public TLogicDesignFixture
{
protected:
    bool ExecuteAnswering(const char *AButton)
    {
        // Assigned rather than appended, so an answer left unused by an earlier run does not pile
        // up.
        Spy.Answers = {mrNo};
        Spy.OnView = [AButton](TApiView &AView) {
            // Makes the dialog changed, without which a cancel would have nothing to ask about.
            Pick(*AView.findChild<QComboBox *>(QStringLiteral("cbbStrikeOut")), 1);
            AView.findChild<QPushButton *>(QString::fromLatin1(AButton))->click();
        };
        return TCellStyleDefineView::Execute(Style);
    }

    TOrviCellStyleDefine Style;
};

TEST_F(TCellStyleExecuteTest, cancelling_leaves_the_style_and_ok_writes_the_copy_back)
{
    Style.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(R"({"bgColor":"0xFF","font":{"italic":true}})")));
    const QString before = Style.SaveToJson()->AsJson();

    EXPECT_FALSE(ExecuteAnswering("btnCancel"));
    // Execute worked on a copy, so the strike-out chosen before the cancel never reached this
    // style.
    EXPECT_EQ(Style.SaveToJson()->AsJson(), before);
    EXPECT_EQ(Spy.Shown.size(), 1);

    EXPECT_TRUE(ExecuteAnswering("btnOk"));
    EXPECT_TRUE(Style.IsApplyFontStrikeOut());
    EXPECT_FALSE(Style.IsFontStrikeOut());
    // Writing the copy back keeps the parts that were not touched.
    EXPECT_EQ(Style.BgColor(), 0xFFu);
    // Still the one question from the cancel: OK closes without asking.
    EXPECT_EQ(Spy.Shown.size(), 1);
}

// Opens the row style procedure on a red background style, with the match settings left to each
// test.
class TSetDataRowStyleViewTest : public TLogicDesignFixture
{
protected:
    // AMatch is pasted into the JSON as it stands, so it must be one or more complete "key":value
    // pairs without a trailing comma.
    TSetDataRowStyleProcedureView &OpenRowStyle(const QString &AMatch)
    {
        return OpenAs<TSetDataRowStyleProcedureView>(
            QStringLiteral(R"({"name":"setDataRowStyle","target":{"name":"tableDefine1"},%1,)"
                           R"("style":{"bgColor":"0xFF"}})")
                .arg(AMatch));
    }
    // Saves the procedure anew on each call, so it shows the style as it is at that moment, also
    // before the view is saved.
    plat::JsonPtr StyleJson() const { return Procedure->SaveToJson()->Get(QStringLiteral("style")); }
};

TEST_F(TSetDataRowStyleViewTest, a_match_type_out_of_range_opens_on_the_current_row_and_saves_it)
{
    OpenRowStyle(QStringLiteral(R"("matchType":7)"));

    ASSERT_TRUE(SaveView());

    EXPECT_TRUE(Control<QRadioButton>("rbCurrentRow").isChecked());
    EXPECT_EQ(Control<QComboBox>("cbbTable").currentText(), "订单明细");
    // The unknown 7 is replaced by the name of the fallback, so saving writes a valid value even
    // though the user changed nothing.
    EXPECT_EQ(Procedure->SaveToJson()->GetString(QStringLiteral("matchType")), "currentRow");
    EXPECT_TRUE(StyleJson()->Contains(QStringLiteral("bgColor")));
}

TEST_F(TSetDataRowStyleViewTest, the_condition_panel_shows_only_by_condition_and_adds_to_the_minimum_height)
{
    TSetDataRowStyleProcedureView &view =
        OpenRowStyle(QStringLiteral(R"("matchType":"byCondition","condition":"数量>1")"));
    QWidget &condition = Control<QWidget>("pnlCondition");

    // isHidden reads the panel's own flag, so the result does not depend on whether its window is
    // on screen.
    EXPECT_FALSE(condition.isHidden());
    EXPECT_EQ(Control<QPlainTextEdit>("mmoCondition").toPlainText(), "数量>1");
    EXPECT_EQ(view.GetMinHeight(), 365 + condition.height());
    // Without this, a panel of height 0 would let the sum above pass with nothing added.
    EXPECT_GT(condition.height(), 0);

    Click("rbAllRows");
    EXPECT_TRUE(condition.isHidden());
    EXPECT_EQ(view.GetMinHeight(), 365);
    EXPECT_TRUE(View->Changed());

    ASSERT_TRUE(SaveView());
    EXPECT_EQ(Procedure->SaveToJson()->GetString(QStringLiteral("matchType")), "all");
}

TEST_F(TSetDataRowStyleViewTest, the_condition_is_edited_in_the_expression_editor_and_cleared)
{
    OpenRowStyle(QStringLiteral(R"("matchType":"byCondition","condition":"a")"));
    // Stands in for what the user enters in the editor. The outer blanks are there to show that
    // the text arrives trimmed, both in the box and in the saved condition.
    ExpressAnswer = QStringLiteral("  [数量]>1 ");

    Click("btnEditCondition");
    const QString edited = Control<QPlainTextEdit>("mmoCondition").toPlainText();
    // Saved before the clear button is clicked, so the saved text is the edited one.
    ASSERT_TRUE(SaveView());
    const QString saved = Procedure->SaveToJson()->GetString(QStringLiteral("condition"));
    Click("btnClearCondition");

    EXPECT_EQ(edited, "[数量]>1");
    EXPECT_EQ(saved, "[数量]>1");
    EXPECT_EQ(Control<QPlainTextEdit>("mmoCondition").toPlainText(), "");
    EXPECT_TRUE(View->Changed());
}

TEST_F(TSetDataRowStyleViewTest, the_embedded_dialog_edits_the_style_in_place)
{
    OpenRowStyle(QStringLiteral(R"("matchType":"all")"));
    auto &dialog = Control<TCellStyleDefineView>("frmCellStyleDefine");

    // Embedded, the dialog has no OK or Cancel of its own; the surrounding view decides about
    // saving.
    EXPECT_TRUE(dialog.findChild<QWidget *>(QStringLiteral("pnlButtons"))->isHidden());
    EXPECT_TRUE(dialog.findChild<QCheckBox *>(QStringLiteral("chkBgColor"))->isChecked());

    Control<QListWidget>("lstFontStyle").setCurrentRow(2);

    // No save came before this: the dialog edits the procedure's own style, and its notice marks
    // the view changed once.
    EXPECT_EQ(StyleJson()->Get(QStringLiteral("font"))->AsJson(), R"({"bold":true,"italic":false})");
    EXPECT_TRUE(View->Changed());
    EXPECT_EQ(Notified, 1);
}

// The lock reaches the style like any other part, but as the dialog sends no notice for it, the
// view does not learn of the edit.
TEST_F(TSetDataRowStyleViewTest, changing_only_the_lock_leaves_the_view_unchanged)
{
    OpenRowStyle(QStringLiteral(R"("matchType":"all")"));

    Control<QCheckBox>("chkLocked").setChecked(true);

    EXPECT_TRUE(StyleJson()->GetBoolean(QStringLiteral("locked")));
    EXPECT_FALSE(View->Changed());
    EXPECT_EQ(Notified, 0);
}

} // namespace cellstyledefineviewtest
