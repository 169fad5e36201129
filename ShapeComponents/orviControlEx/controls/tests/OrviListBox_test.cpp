/*
 * Checks how TOrviListBox makes its items from a template. Child 0 is the template and the items
 * follow it, so row r is child r + 1, with group id r and z order r + 1. ListBoxFixture works on a
 * document in run status and covers adding, inserting and deleting items, presses, the popup event
 * and rows of a bound table. ListBoxPixels paints a scene to see when the template is visible and
 * sends a real right click.
 */
#include "OrviListBox.h"

#include "ControlSceneKit.h"
#include "InteractiveControlKit.h"
#include "OrviDataClasses.h"

#include <gtest/gtest.h>

using controltest::Pixel;
using controltest::TTestDocument;
using controltest::TTestPanel;
using controltest::TTestValue;

namespace {

// A list box at run time whose template is a panel holding a field control bound to "a".
class ListBoxFixture : public ::testing::Test
{
protected:
    TOrviListBox *NewListBox(bool AWithTemplate = true)
    {
        auto *listBox = FDoc.Add<TOrviListBox>(nullptr, 300, 200, 10, 10);
        // The list box's own field name stands for the table; the "a" inside the template names a
        // column of it.
        listBox->SetFieldName(QStringLiteral("lines"));
        if (AWithTemplate) {
            // The panel becomes child 0 because it is added first. Items are made from it later,
            // so it has to be in place before AddItem is called.
            auto *templ = FDoc.Add<TTestPanel>(listBox, 280, 30);
            FDoc.Add<TTestValue>(templ, 100, 20)->SetFieldName(QStringLiteral("a"));
        }
        return listBox;
    }

    // Each child's z order and group id, in child order.
    static std::vector<std::pair<int, int>> Numbers(TOrviListBox *AListBox)
    {
        // Starts at child 1 to leave out the template. Two items in good order give {1, 0}, {2,
        // 1}.
        std::vector<std::pair<int, int>> numbers;
        for (int i = 1; i < AListBox->GetCount(); ++i)
            numbers.emplace_back(AListBox->GetChild(i)->GetZOrder(), AListBox->GetChild(i)->GetGroupId());
        return numbers;
    }

    static TTestValue *FieldOf(TOrviListBox *AListBox, int AChild)
    {
        // AChild counts the template as 0, so the field of the first row is FieldOf(listBox, 1).
        // It expects the field control to be the panel's first child.
        return static_cast<TTestValue *>(AListBox->GetChild(AChild)->GetChild(0)->GetObject());
    }

    // Outlives the document, whose controls hold its repeater.
    interactivetest::TEventLog FLog;
    // Must stay declared after FLog: members are destroyed in reverse order, so the document and
    // its controls go first.
    TTestDocument FDoc{ssRun};
};

using TNumbers = std::vector<std::pair<int, int>>;

} // namespace

TEST_F(ListBoxFixture, without_a_template_it_makes_no_items)
{
    TOrviListBox *listBox = NewListBox(false);

    // A missing template is no error: both calls return null and leave the list box without
    // children.
    EXPECT_EQ(listBox->AddItem(), nullptr);
    EXPECT_EQ(listBox->InsertItem(0), nullptr);
    EXPECT_FALSE(listBox->NewRowControl());
    EXPECT_EQ(listBox->GetCount(), 0);
}

TEST_F(ListBoxFixture, added_items_follow_the_template_numbered_by_their_rows)
{
    TOrviListBox *listBox = NewListBox();

    TOrviCustomControl *first = listBox->AddItem();
    listBox->AddItem();
    listBox->AddItem();

    ASSERT_EQ(listBox->GetCount(), 4);
    EXPECT_EQ(listBox->GetChild(1).get(), static_cast<GxNewShapeIntfs::IShape *>(first));
    EXPECT_EQ(Numbers(listBox), (TNumbers{{1, 0}, {2, 1}, {3, 2}}));
    // The row number also reaches the controls nested in the item, not just the item's panel. The
    // field name is carried over from the template.
    EXPECT_EQ(FieldOf(listBox, 2)->GetGroupId(), 1);
    EXPECT_EQ(FieldOf(listBox, 3)->FieldName(), QStringLiteral("a"));
}

TEST_F(ListBoxFixture, deleting_a_row_removes_its_item_and_renumbers_the_rest)
{
    TOrviListBox *listBox = NewListBox();
    listBox->AddItem();
    GxNewShapeIntfs::IShape *second = listBox->AddItem();
    listBox->AddItem();

    listBox->DeleteItem(0);

    ASSERT_EQ(listBox->GetCount(), 3);
    // The remaining item is the same object as before, moved up to child 1 and given the numbers
    // of row 0. Deleting does not build the items anew.
    EXPECT_EQ(listBox->GetChild(1).get(), second);
    EXPECT_EQ(Numbers(listBox), (TNumbers{{1, 0}, {2, 1}}));
    // Rows that do not exist, above or below the range, are ignored.
    listBox->DeleteItem(5);
    listBox->DeleteItem(-1);
    EXPECT_EQ(listBox->GetCount(), 3);
}

TEST_F(ListBoxFixture, an_inserted_item_takes_the_place_of_its_row)
{
    TOrviListBox *listBox = NewListBox();
    GxNewShapeIntfs::IShape *first = listBox->AddItem();
    GxNewShapeIntfs::IShape *second = listBox->AddItem();

    // Starting from first, second, inserting at 0 gives inserted, first, second. Row 2 is then
    // second's place, so the next insert gives inserted, first, middle, second.
    GxNewShapeIntfs::IShape *inserted = listBox->InsertItem(0);
    GxNewShapeIntfs::IShape *middle = listBox->InsertItem(2);

    ASSERT_EQ(listBox->GetCount(), 5);
    EXPECT_EQ(listBox->GetChild(1).get(), inserted);
    EXPECT_EQ(listBox->GetChild(2).get(), first);
    EXPECT_EQ(listBox->GetChild(3).get(), middle);
    EXPECT_EQ(listBox->GetChild(4).get(), second);
    EXPECT_EQ(Numbers(listBox), (TNumbers{{1, 0}, {2, 1}, {3, 2}, {4, 3}}));
}

TEST_F(ListBoxFixture, clearing_keeps_the_template)
{
    TOrviListBox *listBox = NewListBox();
    GxNewShapeIntfs::IShape *templ = listBox->GetChild(0).get();
    listBox->AddItem();
    listBox->AddItem();

    listBox->ClearItem();

    ASSERT_EQ(listBox->GetCount(), 1);
    EXPECT_EQ(listBox->GetChild(0).get(), templ);
    // Clearing a list without items changes nothing and does not reach for the template either.
    listBox->ClearItem();
    EXPECT_EQ(listBox->GetCount(), 1);
}

TEST_F(ListBoxFixture, once_it_has_a_template_the_designer_drops_nothing_more_into_it)
{
    TOrviListBox *empty = NewListBox(false);
    TOrviListBox *full = NewListBox();
    const TGxShapeClass *panel = &TTestPanel::ClassRecord();

    EXPECT_TRUE(empty->IsContainer());
    EXPECT_TRUE(empty->CanHoldClass(panel));
    // An empty list box offers itself as container. A filled one passes the question on, and the
    // answer is its parent, the root.
    EXPECT_EQ(empty->FindContainer(panel).get(), static_cast<GxNewShapeIntfs::IShape *>(empty));
    EXPECT_FALSE(full->IsContainer());
    EXPECT_FALSE(full->CanHoldClass(panel));
    EXPECT_EQ(full->FindContainer(panel).get(), static_cast<GxNewShapeIntfs::IShape *>(FDoc.Root.get()));
}

TEST_F(ListBoxFixture, at_run_time_presses_on_the_template_reach_the_list_box)
{
    TOrviListBox *listBox = NewListBox();
    GxNewShapeIntfs::TJitToolRef runTool, designTool;
    // The middle of the 280 x 30 template, converted because GetToolAt expects world coordinates.
    const TOrviPoint templCentre = listBox->LocalToWorld(TOrviPoint{140, 15});

    listBox->GetToolAt(runTool, templCentre.X, templCentre.Y);
    // The status changes between two presses at the same point, so it alone decides whether the
    // list box or its template is hit.
    FDoc.Context.SetStatus(ssDesign);
    listBox->GetToolAt(designTool, templCentre.X, templCentre.Y);

    ASSERT_TRUE(runTool);
    EXPECT_EQ(runTool->GetShapeObject(), listBox);
    ASSERT_TRUE(designTool);
    EXPECT_EQ(designTool->GetShapeObject(), listBox->GetChild(0)->GetObject());
}

TEST_F(ListBoxFixture, a_right_button_release_inside_fires_the_popup_event)
{
    TOrviListBox *listBox = NewListBox();
    FLog.Attach(listBox);

    // The point (50, 150) lies below the 30 high template but inside the list box, so the event
    // does not depend on hitting an item.
    interactivetest::PressTool(listBox).RightClick(50, 150);
    interactivetest::TToolDriver outside = interactivetest::PressTool(listBox);
    const TOrviPoint far = listBox->LocalToWorld(TOrviPoint{50, 150});
    outside.Tool->RightDown(Qt::RightButton, far.X, far.Y);
    // Released 400 to the right, beyond the box's width of 300, so this press must not fire the
    // event.
    outside.Tool->RightUp(0, far.X + 400, far.Y);
    int handled = 0;
    // With a handler set, the third click goes to it and is not logged as an event. Of three
    // presses the log therefore holds only the first, and handled is 1.
    listBox->OnPopup = [&handled](TOrviCustomControl *) { ++handled; };
    interactivetest::PressTool(listBox).RightClick(50, 150);

    EXPECT_EQ(FLog.Events, QStringList{QStringLiteral("onPopup")});
    EXPECT_EQ(handled, 1);
}

TEST_F(ListBoxFixture, a_disabled_list_box_has_no_press_and_a_designed_one_no_popup)
{
    TOrviListBox *listBox = NewListBox();
    FLog.Attach(listBox);

    listBox->SetEnabled(false);
    const GxNewShapeIntfs::TJitToolRef disabled = interactivetest::PressTool(listBox).Tool;
    // Enabled again, so that in the second half only the design status can be what holds back the
    // popup.
    listBox->SetEnabled(true);
    FDoc.Context.SetStatus(ssDesign);
    interactivetest::TToolDriver design = interactivetest::PressTool(listBox);
    // In design status a tool may or may not be returned; either is accepted as long as no event
    // is fired.
    if (design.Tool)
        design.RightClick(50, 150);

    EXPECT_FALSE(disabled);
    EXPECT_TRUE(FLog.Events.isEmpty());
}

TEST_F(ListBoxFixture, its_class_registers_the_table_and_the_popup_event)
{
    const TOrviClassInfo *info = TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(QStringLiteral("OrviListBox"));

    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Describe(), QStringLiteral("列表"));
    EXPECT_TRUE(controltest::PropertyNames(info).contains(QStringLiteral("数据表")));
    // A list box is bound to a table and not to a single field, so it offers the table property in
    // place of the field one.
    EXPECT_FALSE(controltest::PropertyNames(info).contains(QStringLiteral("数据项")));
    ASSERT_EQ(info->EventCount(), 1);
    EXPECT_EQ(info->Event(0)->EventName(), QStringLiteral("onPopup"));
    EXPECT_EQ(info->Event(0)->Describe(), QStringLiteral("右键菜单"));
}

TEST_F(ListBoxFixture, a_row_of_its_table_comes_with_an_item_bound_to_the_row)
{
    TOrviListBox *listBox = NewListBox();
    const TspRef<TOrviDBSource> table = spNew<TOrviDBSource>(listBox);
    // The table learns its columns from the field names found in the list box, here just "a".
    // Without this step the rows would have no data to set.
    listBox->CollectFieldNames(table.get());
    ASSERT_EQ(table->FieldCount(), 1);

    // AddRow also makes the item, so AddItem is not called in this test.
    const TspRef<IOrviRow> first = table->AddRow();
    const TspRef<IOrviRow> second = table->AddRow();
    first->GetData(0)->SetValue(TOrviVariant(QStringLiteral("one")));
    second->GetData(0)->SetValue(TOrviVariant(QStringLiteral("two")));

    ASSERT_EQ(listBox->GetCount(), 3);
    EXPECT_EQ(FieldOf(listBox, 1)->Value, TOrviVariant(QStringLiteral("one")));
    EXPECT_EQ(FieldOf(listBox, 2)->Value, TOrviVariant(QStringLiteral("two")));
    // The template carries the same field name but belongs to no row, so its value stays null.
    EXPECT_TRUE(FieldOf(listBox, 0)->Value.IsNull());
    // The item for "two" moves up to child 1 and gets group id 0, and it must still show its own
    // row's value.
    table->DeleteRow(0);
    ASSERT_EQ(listBox->GetCount(), 2);
    EXPECT_EQ(FieldOf(listBox, 1)->Value, TOrviVariant(QStringLiteral("two")));
    EXPECT_EQ(FieldOf(listBox, 1)->GetGroupId(), 0);
    // The new row's item takes child 1, ahead of "two", and the value set on the row shows up in
    // it.
    table->InsertRow(0)->GetData(0)->SetValue(TOrviVariant(QStringLiteral("zero")));
    EXPECT_EQ(FieldOf(listBox, 1)->Value, TOrviVariant(QStringLiteral("zero")));
    // Clearing the rows removes their items and leaves the template as the only child.
    table->ClearRows();
    EXPECT_EQ(listBox->GetCount(), 1);
}

// ---- painted by a real scene

namespace {

class ListBoxPixels : public controltest::ControlScene
{
protected:
    // A list box at (20, 20) whose template is a red panel at its top.
    TOrviListBox *NewListBox()
    {
        auto *listBox = Add<TOrviListBox>(200, 150, 20, 20);
        // At (0, 0) in a list box at (20, 20), the template covers x from 20 to 119 and y from 20
        // to 59 of the scene.
        auto *templ = controltest::AddControl<TOrviPanel>(listBox, 100, 40, 0, 0);
        templ->SetColor(0xFFFF0000);
        return listBox;
    }

    interactivetest::TEventLog FLog;
};

} // namespace

TEST_F(ListBoxPixels, the_template_shows_in_design_and_not_at_run_time)
{
    NewListBox();

    const QImage design = Paint();
    FScene->SetStatus(ssRun);
    const QImage run = Paint();

    // The point (50, 40) is inside the template. No items exist, so at run time nothing else could
    // colour it.
    EXPECT_EQ(Pixel(design, 50, 40), qRgb(255, 0, 0));
    EXPECT_EQ(Pixel(run, 50, 40), qRgb(255, 255, 255));
}

TEST_F(ListBoxPixels, a_right_click_at_run_time_reaches_the_popup_event)
{
    TOrviListBox *listBox = NewListBox();
    // The item is moved to y = 60 in the list box, below the template. The click at (150, 150)
    // then lies within the list box but right of both, so the list box itself receives it.
    listBox->AddItem()->MoveTo(0, 60);
    FLog.Attach(listBox);
    // Switched before the click, because the popup event is fired at run time and not in design
    // status.
    FScene->SetStatus(ssRun);

    Click(Qt::RightButton, {150, 150});

    EXPECT_EQ(FLog.Events, QStringList{QStringLiteral("onPopup")});
}
