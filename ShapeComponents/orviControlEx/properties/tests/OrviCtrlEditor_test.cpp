/*
 * Drives the designer's property grid from cell to stored value. Initial loads an object, or the
 * form when given null, into rows with captions in column 1 and values in column 2; the tests then
 * type into cells or press their buttons and look at the cells, the stored values and the scene.
 * Dialog answers are queued in Dialogs before the press that uses them, and NameUpdates counts the
 * notices of a changed name.
 */
#include "OrviCtrlEditor.h"

#include "../../../orviShapeEx/tests/GdiPlusFixture.h"
#include "../../controls/tests/ResourceTestKit.h"
#include "CommonDialogs.h"
#include "Exception.h"
#include "GxExceptionReporter.h"
#include "GxComboBoxCell.h"
#include "GxGridStyle.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviDrawPanel.h"
#include "OrviPropertyEditor.h"
#include "OrviUserTemplate.h"
#include "PropertyTestKit.h"

#include <QtCore/QScopeGuard>

#include <gtest/gtest.h>

using plat::TDialogKind;

namespace {

// The order of registration fixes the grid rows, so TGridRow must follow it. 类型 alone is
// registered as read-only, which locks its row even when the object can be written.
void AddGridEditedProperties(IClassInfoRegister *AInfo)
{
    AddClassProperty(AInfo, QStringLiteral("类型"), 1, true);
    AddClassProperty(AInfo, QStringLiteral("名称"), 0, false);
    AddClassProperty(AInfo, QStringLiteral("描述"), 1, false);
    AddClassProperty(AInfo, QStringLiteral("宽度"), 1, false);
    AddClassProperty(AInfo, QStringLiteral("层"), 2, false);
    AddClassProperty(AInfo, QStringLiteral("禁用"), 3, false);
    AddClassEnumProperty(AInfo, QStringLiteral("对齐"),
                         {QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐")}, false, 5);
    // Unlike 对齐, this choice has a type without an editor: its items still fill a drop-down, but a
    // read-only object does not lock it.
    AddClassEnumProperty(AInfo, QStringLiteral("样式"), {QStringLiteral("甲"), QStringLiteral("乙")}, false, 6);
    AddClassProperty(AInfo, QStringLiteral("颜色"), 14, false);
    // The two sub-properties are kept inside this property's JSON text, not as values of their
    // own, and their rows come right after the owner's.
    IClassPtyRegister *margin = AInfo->AddProperty(QStringLiteral("外边距"), QString(), 7, false);
    AddPtyProperty(margin, QStringLiteral("top"), QStringLiteral("上"), false, 2);
    AddPtyProperty(margin, QStringLiteral("left"), QStringLiteral("左"), false, 2);
}

const TOrviClassRecord GridEditedClass{"TOrviGridEdited", nullptr, &AddGridEditedProperties};

// An edited object that can resist in two ways: IsReadOnly locks rows when they are built, while
// the Refused property lets the edit through and then throws from the setter.
class TGridEditedStore : public ptytest::TValueStore
{
public:
    TGridEditedStore() : TValueStore(&GridEditedClass) {}
    bool IsReadOnly() override { return ReadOnly; }
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override
    {
        if (AName == Refused)
            throw EPlainError(QStringLiteral("属性[") + AName + QStringLiteral("]不能修改"));
        TValueStore::SetPropertyValue(AName, AValue);
    }

    bool ReadOnly = false;
    QString Refused;
};

// Starts at 1 because row 0 is the header. A property registered in between shifts all later rows.
enum TGridRow { grType = 1, grName, grDescribe, grWidth, grLayer, grDisabled, grAlign, grStyle, grColor, grMargin,
                grTop, grLeft };

class CtrlEditorGrid : public GdiPlus
{
protected:
    void SetUp() override
    {
        GdiPlus::SetUp();
        ptytest::RegisteredClassInfo(&GridEditedClass);
        Grid.SetColCount(3);
        Panel = std::make_unique<TOrviDrawPanel>();
        Editor = std::make_unique<TOrviCtrlEditor>(&Grid, Panel.get(), &Template);
        Editor->OnUpdataName = [this](TOrviCtrlEditor *) { ++NameUpdates; };
    }
    void TearDown() override
    {
        // The hook is static and would outlive the test, along with a lambda that refers to a
        // local vector.
        TOrviCtrlEditor::SetFieldViewExecute(nullptr);
        // The editor goes before the panel it was given, and both go before the base fixture is
        // torn down.
        Editor.reset();
        Panel.reset();
        GdiPlus::TearDown();
    }

    TGxCell &Cell(int ACol, int ARow) { return Grid.GetCells(ACol, ARow); }
    QString Caption(int ARow) { return Cell(1, ARow).GetAsString(); }
    QString Value(int ARow) { return Cell(2, ARow).GetAsString(); }
    bool Locked(int ARow) { return Cell(2, ARow).GetStyle().Locked(); }
    TColor CaptionColor(int ARow) { return Cell(1, ARow).GetStyle().FontColor(); }
    TColor ValueColor(int ARow) { return Cell(2, ARow).GetStyle().FontColor(); }
    QStringList Items(int ARow)
    {
        QStringList items;
        for (int i = 0; i < Cell(2, ARow).GetItemCount(); ++i)
            items << Cell(2, ARow).GetItem(i);
        return items;
    }
    // Setting the cell's text acts as a user's edit: the editor tries to write the value and then
    // shows what is stored.
    void Type(int ARow, const QString &AText) { Cell(2, ARow).SetAsString(AText); }
    // Calls the grid's button handler directly, so a press can also be tried on a cell that has no
    // button.
    void Press(int ARow) { Grid.OnCellButtonClick(&Grid, 2, ARow); }
    OrviShapeControl::TOrviShapeControl *Scene() { return Panel->ShapeControl(); }

    TVornTreeGrid Grid;
    std::unique_ptr<TOrviDrawPanel> Panel;
    TOrviUserTemplate Template;
    std::unique_ptr<TOrviCtrlEditor> Editor;
    TGridEditedStore Instance;
    plat::TDialogScript Dialogs;
    int NameUpdates = 0;
};

// The three bytes are equal, so the order of the colour channels does not matter.
constexpr TColor SilverColor = 0xC0C0C0;

} // namespace

TEST_F(CtrlEditorGrid, a_control_shows_its_properties_in_registration_order_with_sub_properties_collapsed)
{
    Instance.Values[QStringLiteral("描述")] = QStringLiteral("hello");
    Instance.Values[QStringLiteral("对齐")] = 1;
    Instance.Values[QStringLiteral("颜色")] = std::int64_t(0xFFFFFFFF);

    Editor->Initial(&Instance);

    EXPECT_FALSE(Editor->IsFormEditor());
    // Twelve properties and sub-properties plus the header. This asserts, because the checks below
    // address rows by number.
    ASSERT_EQ(Grid.RowCount(), 13);
    QStringList captions;
    for (int row = 1; row < Grid.RowCount(); ++row)
        captions << Caption(row);
    EXPECT_EQ(captions.join(u','), QStringLiteral("类型,名称,描述,宽度,层,禁用,对齐,样式,颜色,外边距,上,左"));
    EXPECT_FALSE(Grid.GetRowNode(grMargin)->GetExpanded());
    EXPECT_FALSE(Grid.GetRowNode(grTop)->Visible());
    EXPECT_EQ(Grid.GetRowNode(grLeft)->Parent(), Grid.GetRowNode(grMargin));
    EXPECT_EQ(Value(grDescribe), QStringLiteral("hello"));
    EXPECT_EQ(Value(grAlign), QStringLiteral("居中"));
    EXPECT_EQ(Value(grColor), QStringLiteral("#FFFFFFFF"));
    // An owner of sub-properties shows its own caption in brackets, not its stored text.
    EXPECT_EQ(Value(grMargin), QStringLiteral("< 外边距 >"));
}

TEST_F(CtrlEditorGrid, the_cell_kind_follows_the_editor_and_the_type)
{
    Editor->Initial(&Instance);

    const struct
    {
        int Row;
        int Kind;
    } cases[] = {{grType, cellTextBox},     {grName, cellTextBox},     {grLayer, cellNumberSpin},
                 {grDisabled, cellCheckBox}, {grAlign, cellDropDownList}, {grStyle, cellDropDownList},
                 {grColor, cellEllipsisBtn}, {grMargin, cellTextBox},    {grTop, cellNumberSpin}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(Caption(entry.Row).toStdString());
        EXPECT_EQ(Cell(2, entry.Row).GetCellType(), entry.Kind);
        if (entry.Kind == cellTextBox) {
            EXPECT_EQ(Cell(2, entry.Row).GetStyle().FormatString(), QStringLiteral("@"));
        }
    }
    // Both choices offer their registered items, whether or not their type has an editor.
    EXPECT_EQ(Items(grAlign), (QStringList{QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐")}));
    EXPECT_EQ(Items(grStyle), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
}

TEST_F(CtrlEditorGrid, read_only_rows_are_locked_in_silver_and_the_name_caption_is_red)
{
    Editor->Initial(&Instance);

    EXPECT_TRUE(Locked(grType));
    EXPECT_EQ(CaptionColor(grType), SilverColor);
    EXPECT_EQ(ValueColor(grType), SilverColor);
    // TColor keeps red in its lowest byte, so 255 is pure red.
    EXPECT_EQ(CaptionColor(grName), TColor(255));
    EXPECT_FALSE(Locked(grName));
    EXPECT_FALSE(Locked(grDescribe));
    EXPECT_NE(CaptionColor(grDescribe), SilverColor);
}

TEST_F(CtrlEditorGrid, every_row_with_an_editor_of_a_read_only_instance_is_locked)
{
    Instance.ReadOnly = true;

    Editor->Initial(&Instance);

    for (int row = grType; row <= grLeft; ++row) {
        SCOPED_TRACE(Caption(row).toStdString());
        // A choice without an editor is locked only by its own flag.
        const bool locked = row != grStyle;
        EXPECT_EQ(Locked(row), locked);
        EXPECT_EQ(ValueColor(row) == SilverColor, locked);
    }
    // The name keeps its red caption even when its row is locked, which is why the loop compares
    // value colours and not caption colours.
    EXPECT_EQ(CaptionColor(grName), TColor(255));
}

TEST_F(CtrlEditorGrid, clearing_a_choice_without_an_editor_writes_0)
{
    Instance.Values[QStringLiteral("样式")] = 1;
    Editor->Initial(&Instance);

    // The empty text is written as the empty value of type 6, the integer 0, and the cell then
    // shows that plain number, not the first item.
    Type(grStyle, QString());

    EXPECT_EQ(Instance.Values.value(QStringLiteral("样式")), TOrviVariant(0));
    EXPECT_EQ(Value(grStyle), QStringLiteral("0"));
}

TEST_F(CtrlEditorGrid, changing_the_description_tells_of_a_new_name_and_changing_the_width_does_not)
{
    Editor->Initial(&Instance);

    Type(grWidth, QStringLiteral("120"));
    EXPECT_EQ(NameUpdates, 0);
    // Width and description are both of type 1, so the notice depends on the property and not on
    // its type.
    Type(grDescribe, QStringLiteral("标签一"));

    EXPECT_EQ(NameUpdates, 1);
    EXPECT_EQ(Instance.Values.value(QStringLiteral("宽度")), TOrviVariant(QStringLiteral("120")));
    EXPECT_EQ(Instance.Values.value(QStringLiteral("描述")), TOrviVariant(QStringLiteral("标签一")));
}

TEST_F(CtrlEditorGrid, a_refused_value_shows_the_stored_value_again)
{
    Instance.Values[QStringLiteral("名称")] = QStringLiteral("label1");
    Instance.Values[QStringLiteral("层")] = 3;
    Editor->Initial(&Instance);

    // Both texts are turned down without an exception reaching the test, and the cells go back to
    // the stored values.
    Type(grName, QStringLiteral("1abc"));
    Type(grLayer, QStringLiteral("abc"));

    EXPECT_EQ(Instance.Values.value(QStringLiteral("名称")), TOrviVariant(QStringLiteral("label1")));
    EXPECT_EQ(Value(grName), QStringLiteral("label1"));
    EXPECT_EQ(Value(grLayer), QStringLiteral("3"));
    // One notice comes from these two edits, although neither value was stored.
    EXPECT_EQ(NameUpdates, 1);
}

TEST_F(CtrlEditorGrid, an_error_of_the_object_is_reported_and_the_stored_value_stays)
{
    QStringList reported;
    SetGxExceptionReporter([&](const QString &AMessage) { reported << AMessage; });
    // The reporter is global and its lambda refers to the local list. The guard is declared after
    // the list, so it clears the reporter before the list is destroyed.
    const auto restore = qScopeGuard([] { SetGxExceptionReporter({}); });
    Instance.Values[QStringLiteral("描述")] = QStringLiteral("old");
    Instance.Refused = QStringLiteral("描述");
    Editor->Initial(&Instance);

    Type(grDescribe, QStringLiteral("new"));

    EXPECT_EQ(reported, QStringList{QStringLiteral("属性[描述]不能修改")});
    EXPECT_EQ(Instance.Values.value(QStringLiteral("描述")), TOrviVariant(QStringLiteral("old")));
    // A reported error must not keep later edits from being stored.
    Type(grWidth, QStringLiteral("10"));
    EXPECT_EQ(Instance.Values.value(QStringLiteral("宽度")), TOrviVariant(QStringLiteral("10")));
}

TEST_F(CtrlEditorGrid, a_sub_property_is_written_into_its_owners_value)
{
    Instance.Values[QStringLiteral("外边距")] = QStringLiteral(R"({"top":1,"left":2})");
    Editor->Initial(&Instance);

    Type(grTop, QStringLiteral("5"));

    // Only the edited member changes: top goes from the number 1 to the typed text "5", while left
    // stays the number 2 and the order of the keys is kept.
    EXPECT_EQ(Instance.Values.value(QStringLiteral("外边距")).ToText(), QStringLiteral(R"({"top":"5","left":2})"));
    EXPECT_EQ(Value(grTop), QStringLiteral("5"));
}

TEST_F(CtrlEditorGrid, a_dialog_shows_its_choice_and_a_cancelled_one_keeps_the_text)
{
    Instance.Values[QStringLiteral("颜色")] = std::int64_t(0xFFFFFFFF);
    Editor->Initial(&Instance);
    // The first press uses up the cancel and leaves the text alone; the second gets blue, which
    // has no alpha set here and is stored opaque as 0xFF0000FF.
    Dialogs.AnswerCancel(TDialogKind::ChooseColor);
    Dialogs.AnswerColor(QColor(0, 0, 255));

    Press(grColor);
    EXPECT_EQ(Value(grColor), QStringLiteral("#FFFFFFFF"));
    Press(grColor);

    EXPECT_EQ(Value(grColor), QStringLiteral("#FF0000FF"));
    EXPECT_EQ(Instance.Values.value(QStringLiteral("颜色")), TOrviVariant(std::int64_t(0xFF0000FF)));
    // A plain text cell opens no dialog, so the count stays at the two colour requests.
    Press(grDescribe);
    EXPECT_EQ(Dialogs.Requests().size(), 2u);
}

TEST_F(CtrlEditorGrid, an_unregistered_class_shows_no_rows)
{
    const TOrviClassRecord other{"TOrviGridUnregistered", nullptr, nullptr};
    ptytest::TValueStore stranger{&other};
    Editor->Initial(&Instance);

    Editor->Initial(&stranger);
    // The count is taken before the editor goes back to Instance: the stranger dies at the end of
    // this body, while the editor lives until TearDown.
    const int rows = Grid.RowCount();
    Editor->Initial(&Instance);

    // Just the header is left, so the rows of the object loaded before are gone.
    EXPECT_EQ(rows, 1);
}

TEST_F(CtrlEditorGrid, the_form_shows_six_fixed_rows)
{
    // Set before Initial, so that the first row has a class name to show.
    Scene()->SetFormClass(QStringLiteral("TOrviShapeForm"));

    Editor->Initial(nullptr);

    EXPECT_TRUE(Editor->IsFormEditor());
    ASSERT_EQ(Grid.RowCount(), 7);
    QStringList captions;
    for (int row = 1; row < 7; ++row)
        captions << Caption(row);
    EXPECT_EQ(captions.join(u','), QStringLiteral("类型,名称,样式图片,填充方式,背景颜色,数据表"));
    EXPECT_EQ(Value(1), QStringLiteral("TOrviShapeForm"));
    EXPECT_TRUE(Locked(1));
    EXPECT_EQ(CaptionColor(1), SilverColor);
    EXPECT_EQ(ValueColor(1), SilverColor);
    EXPECT_EQ(CaptionColor(2), TColor(255));
    EXPECT_FALSE(Locked(2));
    EXPECT_EQ(Value(3), QStringLiteral("空"));
    EXPECT_EQ(Cell(2, 3).GetCellType(), cellEllipsisBtn);
    EXPECT_EQ(Items(4), (QStringList{QStringLiteral("平铺"), QStringLiteral("拉伸"), QStringLiteral("居中")}));
    EXPECT_EQ(Value(4), QStringLiteral("拉伸"));
    EXPECT_EQ(Value(5), QStringLiteral("#FFFFFFFF"));
    EXPECT_EQ(Cell(2, 5).GetCellType(), cellEllipsisBtn);
    EXPECT_EQ(Value(6), QStringLiteral("基础信息"));
    EXPECT_TRUE(Locked(6));
    EXPECT_EQ(Cell(2, 6).GetCellType(), cellEllipsisBtn);
}

TEST_F(CtrlEditorGrid, a_typed_form_caption_is_stored_told_and_then_locked)
{
    Editor->Initial(nullptr);

    // The row starts unlocked and is locked once the text is stored, with its caption still red.
    Type(2, QStringLiteral("请假单"));

    EXPECT_EQ(Scene()->Caption(), QStringLiteral("请假单"));
    EXPECT_EQ(NameUpdates, 1);
    EXPECT_TRUE(Locked(2));
    EXPECT_EQ(ValueColor(2), SilverColor);
    EXPECT_EQ(CaptionColor(2), TColor(255));
}

TEST_F(CtrlEditorGrid, a_colour_chosen_for_the_form_is_written_opaque_and_becomes_the_background)
{
    Editor->Initial(nullptr);
    Dialogs.AnswerCancel(TDialogKind::ChooseColor);
    Dialogs.AnswerColor(QColor(0x12, 0x34, 0x56));

    Press(5);
    EXPECT_EQ(Value(5), QStringLiteral("#FFFFFFFF"));
    Press(5);

    // The chosen 12, 34, 56 gets the alpha FF in front, in the cell as well as in the scene.
    EXPECT_EQ(Value(5), QStringLiteral("#FF123456"));
    EXPECT_EQ(Scene()->BackgroundColor(), 0xFF123456u);
    // A text that spells no colour ends as 0, which the cell shows with all eight digits.
    Type(5, QStringLiteral("zz"));
    EXPECT_EQ(Scene()->BackgroundColor(), 0u);
    EXPECT_EQ(Value(5), QStringLiteral("#00000000"));
}

TEST_F(CtrlEditorGrid, a_form_picture_is_chosen_with_its_title_and_emptied_again)
{
    // A real picture file is needed, because the press makes the scene take it as its background.
    const QString picture = restest::WriteFile(QStringLiteral("skin.png"), restest::PngBytes(8, 6));
    Editor->Initial(nullptr);
    Dialogs.AnswerFile(TDialogKind::OpenFile, picture);

    Press(3);

    ASSERT_EQ(Dialogs.Requests().size(), 1u);
    EXPECT_EQ(Dialogs.Requests()[0].Title, QStringLiteral("请选择一张图片文件作为控件皮肤"));
    EXPECT_EQ(Dialogs.Requests()[0].Filter, TOrviPicPtyEditor::PictureFilter());
    EXPECT_TRUE(Scene()->HasBackground());
    EXPECT_EQ(Value(3), QStringLiteral("< 图片 >"));

    // Emptying the cell removes the background and brings back the word shown when there is none.
    Type(3, QString());

    EXPECT_FALSE(Scene()->HasBackground());
    EXPECT_EQ(Value(3), QStringLiteral("空"));
}

TEST_F(CtrlEditorGrid, choosing_a_fill_mode_sets_the_background_style)
{
    Editor->Initial(nullptr);

    // Index 2 is the third item, 居中. The cast throws std::bad_cast if the cell is no combo box.
    dynamic_cast<TGxComboBoxCell &>(Cell(2, 4)).SetItemIndex(2);

    EXPECT_EQ(Scene()->BackgroundStyle(), bsCenter);
    EXPECT_EQ(Value(4), QStringLiteral("居中"));
}

TEST_F(CtrlEditorGrid, the_table_row_opens_the_field_definition_of_the_master_table_when_one_is_installed)
{
    Editor->Initial(nullptr);
    // No hook is installed yet, so this press must pass without effect; the one expected entry
    // comes from the second press.
    Press(6);
    std::vector<TOrviTableMap *> opened;
    TOrviCtrlEditor::SetFieldViewExecute([&](TOrviTableMap *ATable) { opened.push_back(ATable); });

    Press(6);

    EXPECT_EQ(opened, std::vector<TOrviTableMap *>{Template.GetMasterTableMap()});
    EXPECT_TRUE(Dialogs.Requests().empty());
}

TEST_F(CtrlEditorGrid, building_and_refreshing_rows_are_no_edits)
{
    Instance.Values[QStringLiteral("描述")] = QStringLiteral("a");
    Editor->Initial(&Instance);
    // The store is changed without the editor's knowledge, so the refresh has to rewrite cells. If
    // that counted as typing, the description would raise NameUpdates and 层 would be put back into
    // the store.
    Instance.Values[QStringLiteral("描述")] = QStringLiteral("b");
    Instance.Values.remove(QStringLiteral("层"));

    Editor->RefreshProperty();
    // Filling the form's rows must not store a caption either.
    Editor->Initial(nullptr);

    EXPECT_EQ(NameUpdates, 0);
    EXPECT_FALSE(Instance.Values.contains(QStringLiteral("层")));
    EXPECT_TRUE(Scene()->Caption().isEmpty());
}
