/*
 * Checks how the property grid editor and its tree variant show a registered class's properties
 * and write edits back to the object. One fixture serves both, with a grid, a value store as the
 * edited object, an editor over the grid and a count of change notices. A test puts values in the
 * store, calls Initial to fill the grid, then edits cells or clicks a button and reads the store
 * and the counters. The scripted dialog editor is shared by the whole process, so its state
 * carries over from one test to the next.
 */
#include "OrviPropGridEditor.h"

#include "GxCustomDataGrid.h"
#include "GxExceptionReporter.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviPropTreeEditor.h"
#include "OrviPropertyEditor.h"
#include "PropGridTestKit.h"

#include <QtCore/QScopeGuard>

#include <gtest/gtest.h>

namespace {

constexpr int ScriptedType = 9301;

// An editor whose dialog the test answers.
class TScriptedDialogEditor : public TOrviBasePtyEditor
{
public:
    bool HasEditor() override { return true; }
    // A confirmed run writes Answer through SetValueEx before returning true; a cancelled run
    // leaves the property untouched and returns false. Runs counts both.
    bool ExecuteEx(TOrviClassPty *AProperty, IPropertySupport *AInstance) override
    {
        ++Runs;
        if (Confirm)
            SetValueEx(this, AProperty, Answer, AInstance);
        return Confirm;
    }

    bool Confirm = false;
    QString Answer;
    int Runs = 0;
};

// Registers the editor on the first call and hands out the same object afterwards. Ownership moves
// into the registration, so the static holds a borrowed pointer, and the cast relies on getting
// back the object just passed in.
TScriptedDialogEditor &ScriptedEditor()
{
    static TScriptedDialogEditor *editor = static_cast<TScriptedDialogEditor *>(
        RegisterPtyEditor(std::make_unique<TScriptedDialogEditor>(), ScriptedType));
    return *editor;
}

// The order here fixes the grid's rows, with sub-properties following their parent depth first:
// margin, top, font, size, then group. "name" and "kind" share type 1 and differ in the last
// argument, which makes "kind" the read-only one.
void AddGridTestProperties(IClassInfoRegister *AInfo)
{
    AInfo->AddProperty(QStringLiteral("name"), QStringLiteral("名称"), 1, false);
    AInfo->AddProperty(QStringLiteral("kind"), QStringLiteral("类型"), 1, true);
    AInfo->AddProperty(QStringLiteral("layer"), QStringLiteral("层"), 2, false);
    AInfo->AddProperty(QStringLiteral("disabled"), QStringLiteral("禁用"), 3, false);
    AInfo->AddProperty(QStringLiteral("align"), QStringLiteral("对齐"), 5, false)
        ->AddDefaultItems({QStringLiteral("左"), QStringLiteral("中"), QStringLiteral("右")});
    IClassPtyRegister *margin = AInfo->AddProperty(QStringLiteral("margin"), QStringLiteral("外边距"), 7, false);
    margin->AddProperty(QStringLiteral("top"), QStringLiteral("上"), 2, false);
    IClassPtyRegister *font = margin->AddProperty(QStringLiteral("font"), QStringLiteral("字体"), 8, false);
    font->AddProperty(QStringLiteral("size"), QStringLiteral("大小"), 2, false);
    AInfo->AddProperty(QStringLiteral("group"), QStringLiteral("分组"), 9, false);
    AInfo->AddProperty(QStringLiteral("list"), QStringLiteral("列表"), 10, false);
    AInfo->AddProperty(QStringLiteral("sides"), QStringLiteral("边"), 11, false);
    AInfo->AddProperty(QStringLiteral("color"), QStringLiteral("颜色"), ScriptedType, false);
}

const TOrviClassRecord GridTestClass{"TOrviPropGridTested", nullptr, &AddGridTestProperties};

// Grid rows of the properties, in the order AddGridTestProperties registers them. Row 0 is the
// header, so counting starts at 1 and rColor is 13. A property added or moved there needs the same
// change here, or the tests look at the wrong rows.
enum TRow { rName = 1, rKind, rLayer, rDisabled, rAlign, rMargin, rTop, rFont, rSize, rGroup, rList, rSides, rColor };

constexpr TColor ReadOnlyCaption = 0xC0C0C0;

template <class TGrid, class TEditor> class PropGridFixture : public ::testing::Test
{
protected:
    // Runs after the members are built, so Editor already exists when the callback is hooked up.
    // The scripted editor is registered before any test body calls Initial, whose color row is
    // expected to carry it.
    void SetUp() override
    {
        ScriptedEditor();
        gridtest::RegisteredClassInfo(&GridTestClass);
        Editor->OnPropValueChanged = [this](TOrviPropGridEditor *) { ++Changes; };
    }

    TGxCell &Cell(int ACol, int ARow) { return Grid.GetCells(ACol, ARow); }
    QString Value(int ARow) { return Cell(2, ARow).GetAsString(); }
    bool Locked(int ARow) { return Cell(2, ARow).GetStyle().Locked(); }
    TColor CaptionColor(int ARow) { return Cell(1, ARow).GetStyle().FontColor(); }
    TOrviClassPty *Property(const char *AName)
    {
        return gridtest::RegisteredClassInfo(&GridTestClass)->FindPropertyObj(QString::fromLatin1(AName));
    }

    // Declared ahead of Editor, whose initializer takes its address. Members are destroyed in
    // reverse order, so the editor goes first.
    TGrid Grid;
    // Outlives the editor, which keeps it.
    gridtest::TValueStore Instance{&GridTestClass};
    std::unique_ptr<TEditor> Editor = std::make_unique<TEditor>(&Grid);
    int Changes = 0;
};

using PropGridEditor = PropGridFixture<TVornDataGrid, gridtest::TAppendingPropGridEditor>;
using PropTreeEditor = PropGridFixture<TVornTreeGrid, TOrviPropTreeEditor>;

} // namespace

TEST_F(PropGridEditor, sets_up_three_columns_with_the_caption_column_locked_and_the_header_hidden)
{
    EXPECT_EQ(Grid.ColCount(), 3);
    EXPECT_FALSE(Grid.GetColVisible(0));
    EXPECT_TRUE(Grid.GetColVisible(1));
    EXPECT_GE(Grid.GetColWidths(1), 105);
    EXPECT_TRUE(Grid.GetColumns(1).Style().Locked());
    EXPECT_FALSE(Grid.GetRowVisible(0));
    EXPECT_TRUE(Grid.OptionsEx().Contains(goxHorzFullSize));
    EXPECT_FALSE(Grid.OptionsEx().Contains(goxSupportFormula));
}

// The width of 150 is above the minimum of 105 checked in the test before, so it must survive. It
// has to be set before an editor takes the grid, hence a grid of its own instead of the fixture's.
TEST_F(PropGridEditor, a_wider_caption_column_keeps_its_width)
{
    TVornDataGrid grid;
    grid.SetColCount(3);
    grid.SetColWidths(1, 150);

    gridtest::TAppendingPropGridEditor editor(&grid);

    EXPECT_EQ(grid.GetColWidths(1), 150);
}

TEST_F(PropGridEditor, shows_one_row_per_property_in_registration_order_with_its_property_and_editor)
{
    Instance.Values[QStringLiteral("name")] = QStringLiteral("label1");
    Instance.Values[QStringLiteral("align")] = QStringLiteral("中");

    Editor->Initial(&Instance);

    // Thirteen properties and the header make 14 rows. The assertion is fatal because the cell
    // reads below depend on those rows.
    ASSERT_EQ(Grid.RowCount(), rColor + 1);
    QStringList captions;
    for (int row = 1; row < Grid.RowCount(); ++row)
        captions << Cell(1, row).GetAsString();
    EXPECT_EQ(captions.join(u','), QStringLiteral("名称,类型,层,禁用,对齐,外边距,上,字体,大小,分组,列表,边,颜色"));
    // The caption cell's data holds the property and the value cell's data holds its dialog
    // editor, or null where there is none, as for "name".
    EXPECT_EQ(Cell(1, rName).Data(), Property("name"));
    EXPECT_EQ(Cell(1, rColor).Data(), Property("color"));
    EXPECT_EQ(Cell(2, rColor).Data(), &ScriptedEditor());
    EXPECT_EQ(Cell(2, rName).Data(), nullptr);
    EXPECT_EQ(Value(rName), QStringLiteral("label1"));
    EXPECT_EQ(Value(rAlign), QStringLiteral("中"));
    EXPECT_FALSE(Grid.isHidden());
}

TEST_F(PropGridEditor, the_value_cell_kind_follows_the_dialog_and_the_type)
{
    Editor->Initial(&Instance);

    const struct
    {
        int Row;
        TGxCellType Kind;
    } cases[] = {{rName, cellTextBox},    {rLayer, cellNumberSpin}, {rDisabled, cellCheckBox},
                 {rAlign, cellDropDownList}, {rMargin, cellTextBox}, {rSides, cellTextBox},
                 {rColor, cellEllipsisBtn}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(Cell(1, entry.Row).GetAsString().toStdString());
        EXPECT_EQ(Cell(2, entry.Row).GetCellType(), int(entry.Kind));
        // The text format is expected of text boxes; the other kinds are not checked for it.
        if (entry.Kind == cellTextBox) {
            EXPECT_EQ(Cell(2, entry.Row).GetStyle().FormatString(), QStringLiteral("@"));
        }
    }
    QStringList items;
    for (int i = 0; i < Cell(2, rAlign).GetItemCount(); ++i)
        items << Cell(2, rAlign).GetItem(i);
    EXPECT_EQ(items, (QStringList{QStringLiteral("左"), QStringLiteral("中"), QStringLiteral("右")}));
}

TEST_F(PropGridEditor, a_read_only_property_of_a_writable_object_is_locked_with_a_normal_caption)
{
    Editor->Initial(&Instance);

    EXPECT_TRUE(Locked(rKind));
    EXPECT_NE(CaptionColor(rKind), ReadOnlyCaption);
    // These four are registered as writable, yet their value cells are locked. The lock does not
    // pass down: top and size, inside margin and font, stay editable below, and so does sides.
    for (const int row : {rMargin, rFont, rGroup, rList}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(Locked(row));
    }
    for (const int row : {rName, rLayer, rDisabled, rAlign, rTop, rSize, rSides, rColor}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(Locked(row));
    }
}

TEST_F(PropGridEditor, every_property_of_a_read_only_object_is_locked_and_read_only_captions_are_silver)
{
    Instance.ReadOnly = true;

    Editor->Initial(&Instance);

    for (int row = rName; row <= rColor; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(Locked(row));
        // Comparing two truth values checks both directions in one line: the caption of "kind"
        // must be silver, and the other twelve must not be, although their value cells are locked
        // as well.
        EXPECT_EQ(CaptionColor(row) == ReadOnlyCaption, row == rKind);
    }
}

TEST_F(PropGridEditor, emptying_a_value_cell_writes_the_types_empty_value_and_tells_once)
{
    const struct
    {
        int Row;
        const char *Name;
        TOrviVariant Empty;
    } cases[] = {{rLayer, "layer", TOrviVariant(0)},
                 {rDisabled, "disabled", TOrviVariant(false)},
                 {rSides, "sides", TOrviVariant(QStringLiteral("[]"))},
                 {rAlign, "align", TOrviVariant(0)},
                 {rName, "name", TOrviVariant(QString())}};
    // Starting from "1" makes each emptying a real change, so a value left alone cannot pass for
    // the empty one.
    for (const auto &entry : cases)
        Instance.Values[QString::fromLatin1(entry.Name)] = QStringLiteral("1");
    Editor->Initial(&Instance);

    // Emptying writes a value that depends on the type, not one common null: 0 for layer, false
    // for disabled, "[]" for sides. The align list gets 0, not an empty text.
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Name);
        const int before = Changes;

        Cell(2, entry.Row).SetValue(QVariant());

        EXPECT_EQ(Instance.Values.value(QString::fromLatin1(entry.Name)), entry.Empty);
        EXPECT_EQ(Changes, before + 1);
    }
}

TEST_F(PropGridEditor, emptying_an_aggregate_writes_an_empty_object)
{
    Instance.Values[QStringLiteral("margin")] = QStringLiteral(R"({"top":1})");
    Editor->Initial(&Instance);

    // The cell is locked for the user; a write by code still reaches the object.
    Cell(2, rMargin).SetValue(QVariant());

    EXPECT_EQ(Instance.Values.value(QStringLiteral("margin")), TOrviVariant(QStringLiteral("{}")));
    EXPECT_EQ(Changes, 1);
}

TEST_F(PropGridEditor, a_typed_value_is_written_and_filling_the_grid_is_no_edit)
{
    Editor->Initial(&Instance);
    EXPECT_EQ(Changes, 0);

    Cell(2, rName).SetAsString(QStringLiteral("label2"));
    // A write to the caption column is not an edit of the property, so the store keeps "label2"
    // and both counters stay at 1.
    Cell(1, rName).SetAsString(QStringLiteral("别名"));

    EXPECT_EQ(Instance.Values.value(QStringLiteral("name")), TOrviVariant(QStringLiteral("label2")));
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Editor->Refreshes, 1);
}

TEST_F(PropGridEditor, an_error_of_the_object_is_reported_and_the_grid_goes_on)
{
    QStringList reported;
    SetGxExceptionReporter([&](const QString &AMessage) { reported << AMessage; });
    // The reporter is global and refers to the local list, so it must be removed before that list
    // goes. The guard is declared after the list and therefore runs first.
    const auto restore = qScopeGuard([] { SetGxExceptionReporter({}); });
    Instance.Refused = QStringLiteral("name");
    Editor->Initial(&Instance);

    Cell(2, rName).SetAsString(QStringLiteral("x"));
    // A second edit after the refused one shows that the failure did not stop later writes from
    // reaching the object.
    Cell(2, rLayer).SetAsString(QStringLiteral("3"));

    EXPECT_EQ(reported, QStringList{QStringLiteral("属性[name]不能修改")});
    EXPECT_FALSE(Instance.Values.contains(QStringLiteral("name")));
    EXPECT_EQ(Instance.Values.value(QStringLiteral("layer")), TOrviVariant(QStringLiteral("3")));
}

TEST_F(PropGridEditor, a_cancelled_dialog_keeps_the_text_and_a_confirmed_one_shows_the_new_text)
{
    Instance.Values[QStringLiteral("color")] = QStringLiteral("#FF112233");
    Editor->Initial(&Instance);
    // Earlier tests may have left their marks on the shared editor, so the count and the answer
    // are set before the first click.
    ScriptedEditor().Runs = 0;
    ScriptedEditor().Confirm = false;

    Grid.OnCellButtonClick(&Grid, 2, rColor);

    EXPECT_EQ(Value(rColor), QStringLiteral("#FF112233"));
    EXPECT_EQ(Editor->Refreshes, 0);
    EXPECT_EQ(ScriptedEditor().Runs, 1);

    ScriptedEditor().Confirm = true;
    ScriptedEditor().Answer = QStringLiteral("#FF445566");
    Grid.OnCellButtonClick(&Grid, 2, rColor);

    EXPECT_EQ(Value(rColor), QStringLiteral("#FF445566"));
    EXPECT_EQ(Instance.Values.value(QStringLiteral("color")), TOrviVariant(QStringLiteral("#FF445566")));
    EXPECT_EQ(Editor->Refreshes, 1);
    // Showing the dialog's text is no edit of the user's.
    EXPECT_EQ(Changes, 0);
    // A click in the caption column opens no dialog, so the count stays at 2. The typed edit after
    // it shows that change notices, silent while the dialog's text was shown, still arrive.
    Grid.OnCellButtonClick(&Grid, 1, rColor);
    EXPECT_EQ(ScriptedEditor().Runs, 2);
    Cell(2, rName).SetAsString(QStringLiteral("after"));
    EXPECT_EQ(Changes, 1);
}

TEST_F(PropGridEditor, no_object_hides_the_grid_and_an_object_shows_it_again)
{
    Editor->Initial(&Instance);

    Editor->Initial(nullptr);
    EXPECT_TRUE(Grid.isHidden());
    EXPECT_EQ(Editor->Control(), nullptr);

    Editor->Initial(&Instance);
    EXPECT_FALSE(Grid.isHidden());
}

TEST_F(PropTreeEditor, sub_properties_are_collapsed_child_nodes_under_an_expanded_top_level_node)
{
    // The fixture's editor must be gone before another one takes over the same grid. The options
    // are then set to something non-empty, so that finding them empty later proves the new editor
    // cleared them. The new editor lacks the callback from SetUp, so it is hooked up again.
    Editor.reset();
    Grid.SetTreeOptions({gtoAllowInsert, gtoAllowDelete});
    Editor = std::make_unique<TOrviPropTreeEditor>(&Grid);
    Editor->OnPropValueChanged = [this](TOrviPropGridEditor *) { ++Changes; };

    Editor->Initial(&Instance);

    EXPECT_TRUE(Grid.TreeOptions().Empty());
    // Rows of collapsed nodes count too: there are still 14, although size is hidden under the
    // collapsed font.
    ASSERT_EQ(Grid.RowCount(), rColor + 1);
    TGxTreeNode *margin = Grid.GetRowNode(rMargin);
    EXPECT_EQ(Cell(1, rMargin).GetAsString(), QStringLiteral("外边距"));
    EXPECT_EQ(margin->Parent(), nullptr);
    EXPECT_TRUE(margin->GetExpanded());
    EXPECT_EQ(Grid.GetRowNode(rTop)->Parent(), margin);
    EXPECT_TRUE(Grid.GetRowNode(rTop)->Visible());
    EXPECT_EQ(Grid.GetRowNode(rFont)->Parent(), margin);
    EXPECT_FALSE(Grid.GetRowNode(rFont)->GetExpanded());
    EXPECT_FALSE(Grid.GetRowNode(rSize)->Visible());
    // Follows margin to font to its first sub-property, size, so a nested row must carry the
    // nested property itself.
    EXPECT_EQ(Cell(1, rSize).Data(), Property("margin")->FindSubProperty(QStringLiteral("font"))->SubProperty(0));
}

TEST_F(PropTreeEditor, loading_another_object_replaces_the_nodes)
{
    Editor->Initial(&Instance);
    gridtest::TValueStore other{&GridTestClass};
    other.Values[QStringLiteral("name")] = QStringLiteral("other");
    // The second store is a local and would die before the fixture's editor, which keeps the
    // object it shows. Declared after the store, the guard runs first and detaches the editor.
    const auto release = qScopeGuard([this] { Editor->Initial(nullptr); });

    Editor->Initial(&other);

    EXPECT_EQ(Grid.RowCount(), rColor + 1);
    EXPECT_EQ(Value(rName), QStringLiteral("other"));
    Cell(2, rName).SetAsString(QStringLiteral("typed"));
    EXPECT_EQ(other.Values.value(QStringLiteral("name")), TOrviVariant(QStringLiteral("typed")));
    // The typed text must reach the newly loaded object and leave the first one alone.
    EXPECT_FALSE(Instance.Values.contains(QStringLiteral("name")));
}
