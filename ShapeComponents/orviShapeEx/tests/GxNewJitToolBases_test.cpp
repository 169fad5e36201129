/*
 * Checks the move tool from press to release, the popup menu it fills with the commands behind it,
 * and copying and pasting shapes through the clipboard. The Tools fixture builds a root in a
 * graphic context, NewBox adds TMoveBox shapes that record their drags, and Trigger runs a command
 * as a user would: a fresh tool fills a menu, Find looks up the entry by its text and the action
 * is fired. Pasting depends on earlier calls, since a copy fills the clipboard and the tool's last
 * press gives the place.
 */
#include "GxDragMoveJitTool.h"
#include "GxShapeClipboard.h"
#include "QuillTest.h"
#include "ShapeTestKit.h"

#include <QtCore/QMimeData>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

using namespace shapetest;
using GxNewShapeBases::TShapeManager;
using plat::JsonPtr;
using plat::TJsonNode;

namespace GxToolTest {

// A box that moves for the centre anchor (as controls do), records the
// anchor drags it gets, and may write a "custom" member.
class TMoveBox : public TBox
{
public:
    static const TGxShapeClass &ClassRecord()
    {
        static const TGxShapeClass record{"TMoveBox", &TBox::ClassRecord(), &GxCreateShape<TMoveBox>,
                                          &GxBareShape<TMoveBox>};
        return record;
    }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
    void DragAnchor(TContainerBoxAnchorIndex AAnchor, float DX, float DY) override
    {
        // Recorded before it is acted on, with the anchor index turned into a float so that one
        // row holds anchor, DX and DY.
        Drags.push_back({float(AAnchor), DX, DY});
        if (AAnchor == cbaCenterCenter)
            Translate(DX, DY);
        else
            TBox::DragAnchor(AAnchor, DX, DY);
    }
    void DoSaveToJson(const JsonPtr &AJson) override
    {
        // The base class writes its members first, then "custom" is added to the same node.
        TBox::DoSaveToJson(AJson);
        if (Custom)
            AJson->SetBoolean(QStringLiteral("custom"), *Custom);
    }

    std::vector<std::array<float, 3>> Drags;
    // Unset is a third state beside true and false: the member is then left out of the JSON
    // altogether.
    std::optional<bool> Custom;
};

// A shape with the framework's own press tool, hit inside its box.
class TPlainBox : public TGxShape
{
public:
    static const TGxShapeClass &ClassRecord()
    {
        static const TGxShapeClass record{"TPlainBox", &TGxShape::ClassRecord(), &GxCreateShape<TPlainBox>,
                                          &GxBareShape<TPlainBox>};
        return record;
    }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
    // Without this hit test GetToolAt would have no area of the shape to find.
    bool PtInShape(float X, float Y) override { return OrviPointInBounds({X, Y}, GetContainerRect()); }
};

class Tools : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FRoot = TShapeManager::Create(&FContext);
        FViewPort.Root = FRoot.get();
        // The clipboard outlives a single test. Without the clear, the paste entry that the menu
        // test expects to be disabled would depend on what ran before.
        QGuiApplication::clipboard()->clear();
    }

    // The box is 20 x 20 and starts at the origin of its parent, which keeps it alive; the pointer
    // returned owns nothing.
    TMoveBox *NewBox(IShape *AParent, int AZ = 0)
    {
        auto *box = static_cast<TMoveBox *>(TGxShape::Create(TMoveBox::ClassRecord(), AParent)->GetObject());
        box->Resize(20, 20, 20, 20);
        box->SetZOrder(AZ);
        return box;
    }

    // The menu the move tool fills for the shape.
    std::unique_ptr<QMenu> MenuOf(IShape *AShape)
    {
        auto menu = std::make_unique<QMenu>();
        // The tool reference is a temporary, so the actions in the menu have to go on working
        // after this line has dropped it.
        spNew<TGxDragMoveShapeJitTool>(AShape)->PopupMenu(menu.get(), &FContext);
        return menu;
    }

    // Searches depth first, an entry's own text before its submenu, and gives null when no entry
    // matches.
    static QAction *Find(QMenu *AMenu, const QString &AText)
    {
        for (QAction *action : AMenu->actions()) {
            if (action->text() == AText)
                return action;
            if (action->menu())
                if (QAction *found = Find(action->menu(), AText))
                    return found;
        }
        return nullptr;
    }

    void Trigger(IShape *AShape, const char *AText)
    {
        const std::unique_ptr<QMenu> menu = MenuOf(AShape);
        QAction *action = Find(menu.get(), QString::fromUtf8(AText));
        // ASSERT_TRUE leaves just this helper. The calling test goes on with a failure recorded,
        // and the null action is not triggered.
        ASSERT_TRUE(action) << AText;
        action->trigger();
    }

    // Members are destroyed in reverse order, so the root goes before the context it was created
    // with, and FHooks goes last.
    TClassHooks FHooks{&TMoveBox::ClassRecord()};
    TViewPort FViewPort;
    TListener FListener;
    TGxBasicGraphicContext FContext{&FViewPort, &FListener};
    TspRef<TShapeManager> FRoot;
};

} // namespace GxToolTest

using namespace GxToolTest;

TEST_F(Tools, z_order_commands_keep_a_shape_that_is_already_outermost)
{
    TMoveBox *low = NewBox(FRoot.get(), 0);
    NewBox(FRoot.get(), 1);
    TMoveBox *high = NewBox(FRoot.get(), 2);

    Trigger(high, "置顶(&T)");
    // low goes above the highest value, 2 + 1 = 3, while high, already on top, kept its 2.
    Trigger(low, "置顶(&T)");

    EXPECT_EQ(high->GetZOrder(), 2);
    EXPECT_EQ(low->GetZOrder(), 3);
    // The values are now -5, 1 and 0, so low is the lowest and stepping it back must change
    // nothing.
    low->SetZOrder(-5);
    high->SetZOrder(0);
    Trigger(low, "置后一层(&N)");
    EXPECT_EQ(low->GetZOrder(), -5);
    // Sending high to the bottom gives it one less than the lowest, -5 - 1 = -6.
    Trigger(high, "置底(&B)");
    EXPECT_EQ(high->GetZOrder(), -6);
    // One step forward from -6 gives -5, the value that low already has.
    Trigger(high, "置前一层(&A)");
    EXPECT_EQ(high->GetZOrder(), -5);
}

TEST_F(Tools, a_single_child_goes_to_z_zero)
{
    TMoveBox *only = NewBox(FRoot.get(), 4);
    // With no siblings to order against, the command simply sets 0, whatever the value was before.
    Trigger(only, "置后一层(&N)");
    EXPECT_EQ(only->GetZOrder(), 0);
}

TEST_F(Tools, ctrl_arrows_nudge_the_shape_in_its_parent)
{
    TMoveBox *box = NewBox(FRoot.get());
    const TJitToolRef tool = spNew<TGxDragMoveShapeJitTool>(box);
    // Base is the position after all steps so far, not the change of one step. Up raises Y, and an
    // arrow moves the box just with Ctrl alone: adding Shift or leaving out Ctrl keeps it in
    // place.
    const struct
    {
        int Key;
        TShiftState Shift;
        TOrviPoint Base;
    } steps[] = {
        {Qt::Key_Left, Qt::ControlModifier, {-1, 0}},
        {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, {-1, 0}},
        {Qt::Key_Up, Qt::ControlModifier, {-1, 1}},
        {Qt::Key_Right, Qt::ControlModifier, {0, 1}},
        {Qt::Key_Down, Qt::ControlModifier, {0, 0}},
        {Qt::Key_Down, Qt::NoModifier, {0, 0}},
    };
    for (const auto &step : steps) {
        int key = step.Key;
        tool->KeyDown(key, step.Shift);
        EXPECT_EQ(box->GetBasePoint(), step.Base) << step.Key << " " << step.Shift;
    }
}

TEST_F(Tools, a_drag_starts_on_the_first_move_and_moves_in_parent_units)
{
    TMoveBox *box = NewBox(FRoot.get());
    const auto tool = spNew<TGxDragMoveShapeJitTool>(box);

    tool->LeftDown(Qt::LeftButton, 10, 10);
    EXPECT_FALSE(tool->IsDragging());
    // The first move starts the drag even without a change of position, but then there is nothing
    // to pass on, so the box has recorded no drag.
    tool->MouseMove(Qt::LeftButton, 10, 10);
    EXPECT_TRUE(tool->IsDragging());
    EXPECT_TRUE(box->Drags.empty());
    // From 10, 10 to 15, 12 is 5, 2, which becomes the new base point since the box started at 0,
    // 0.
    tool->MouseMove(Qt::LeftButton, 15, 12);
    tool->LeftUp(0, 15, 12);

    EXPECT_EQ(box->GetBasePoint(), (TOrviPoint{5, 2}));
    EXPECT_FALSE(tool->IsDragging());
    EXPECT_TRUE(tool->GetCompleted());
    tool->SetCursor(0, 0, 0);
    EXPECT_EQ(FContext.Cursor(), Qt::SizeAllCursor);
}

TEST_F(Tools, a_threshold_holds_the_drag_back)
{
    TMoveBox *box = NewBox(FRoot.get());
    const auto tool = spNew<TGxDragMoveShapeJitTool>(box);
    tool->SetThreshold(3);

    tool->LeftDown(Qt::LeftButton, 0, 0);
    tool->MouseMove(Qt::LeftButton, 2, 0);
    EXPECT_FALSE(tool->IsDragging());
    // Reaching the threshold is enough: 2 units hold the drag back and exactly 3 start it.
    tool->MouseMove(Qt::LeftButton, 3, 0);
    EXPECT_TRUE(tool->IsDragging());
}

TEST_F(Tools, a_locked_shape_moves_the_ancestor_where_the_locked_chain_ends)
{
    TMoveBox *outer = NewBox(FRoot.get());
    TMoveBox *middle = NewBox(outer);
    TMoveBox *inner = NewBox(middle);
    inner->SetLocked(true);
    middle->SetLocked(true);

    // The tool climbs from the shape pressed past each locked one and takes the first that is
    // unlocked, here outer.
    EXPECT_TRUE(spNew<TGxDragMoveShapeJitTool>(inner)->GetShape()->IsSame(outer));
    // With inner unlocked the climb ends at once, although middle is still locked.
    inner->SetLocked(false);
    EXPECT_TRUE(spNew<TGxDragMoveShapeJitTool>(inner)->GetShape()->IsSame(inner));
}

TEST_F(Tools, the_menu_of_a_locked_deletable_shape_offers_unlock_and_no_delete)
{
    TMoveBox *box = NewBox(FRoot.get());
    box->SetLocked(true);

    const std::unique_ptr<QMenu> menu = MenuOf(box);

    QStringList top;
    for (QAction *action : menu->actions())
        top << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // The top level holds a disabled title with the shape's name in brackets, a separator and the
    // submenu with the commands.
    EXPECT_EQ(top, (QStringList{u'[' + box->GetName() + u']', QStringLiteral("-"), QStringLiteral("操作(&O)")}));
    EXPECT_FALSE(menu->actions().at(0)->isEnabled());
    QStringList operations;
    for (QAction *action : menu->actions().at(2)->menu()->actions())
        operations << action->text();
    // The locked state puts the unlock entry in the list and keeps the delete entry out, even
    // though the box may be deleted.
    EXPECT_EQ(operations, (QStringList{QStringLiteral("复制(&C)"), QStringLiteral("粘帖(&P)"), QStringLiteral("解锁(&U)"),
                                       QStringLiteral("置顶(&T)"), QStringLiteral("置底(&B)"),
                                       QStringLiteral("置前一层(&A)"), QStringLiteral("置后一层(&N)")}));
    // Paste is listed but disabled, because SetUp has emptied the clipboard.
    EXPECT_FALSE(Find(menu.get(), QStringLiteral("粘帖(&P)"))->isEnabled());

    Find(menu.get(), QStringLiteral("解锁(&U)"))->trigger();
    EXPECT_FALSE(box->GetLocked());
    // A new menu is needed here; the one above was filled while the box was still locked.
    EXPECT_TRUE(Find(MenuOf(box).get(), QStringLiteral("删除(&D)")));
}

TEST_F(Tools, a_refused_delete_keeps_the_tool_running)
{
    TMoveBox *box = NewBox(FRoot.get());
    box->SetIsCanDelete(false);
    const auto tool = spNew<TGxDragMoveShapeJitTool>(box);

    tool->DeleteShape();

    EXPECT_FALSE(tool->GetCompleted());
    EXPECT_TRUE(tool->GetShape()->IsSame(box));
    // Deletion has two gates, the shape's own flag and the listener. The flag refused above; now
    // the flag allows it and the listener refuses, and the box has to stay in the root again.
    FListener.AllowDelete = false;
    box->SetIsCanDelete(true);
    tool->DeleteShapeAsked(nullptr);
    EXPECT_EQ(FRoot->GetCount(), 1);
    FListener.AllowDelete = true;
    // With both gates open the root loses its child and the tool completes. The checks ask the
    // root and the tool, as box may no longer be used.
    tool->DeleteShapeAsked(nullptr);
    EXPECT_EQ(FRoot->GetCount(), 0);
    EXPECT_TRUE(tool->GetCompleted());
}

TEST_F(Tools, popping_up_a_menu_completes_without_telling_the_shape)
{
    TMoveBox *box = NewBox(FRoot.get());
    const auto tool = spNew<TGxDragMoveShapeJitTool>(box);
    QMenu menu;

    tool->LeftDown(Qt::LeftButton, 0, 0);
    // No LeftUp follows once a menu is up, so PopupMenu itself has to end the press that is under
    // way.
    tool->PopupMenu(&menu, &FContext);

    EXPECT_TRUE(tool->GetCompleted());
    EXPECT_FALSE(tool->IsDragging());
}

TEST_F(Tools, shapes_give_the_move_tool_in_design_status_only)
{
    auto *plain = static_cast<TPlainBox *>(TGxShape::Create(TPlainBox::ClassRecord(), FRoot.get())->GetObject());
    plain->SetSize(20, 20);
    TJitToolRef tool;

    ASSERT_TRUE(FRoot->GetToolAt(tool, 5, 5));
    EXPECT_TRUE(dynamic_cast<TGxDragMoveShapeJitTool *>(tool.get()));
    // The point and the shape stay the same, so the status alone makes the difference.
    FContext.SetStatus(ssRun);
    EXPECT_FALSE(FRoot->GetToolAt(tool, 5, 5));
}

TEST_F(Tools, copying_sets_custom_on_the_clipboard_only)
{
    TMoveBox *box = NewBox(FRoot.get());
    box->Custom = false;
    // Text put there first shows that a copy replaces the whole clipboard content and does not
    // just add a format to it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    CopyShapeToClipboard(box);

    ASSERT_TRUE(HasShapeClipboardData());
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    EXPECT_FALSE(data->hasText());
    EXPECT_EQ(data->formats(), QStringList{OrviShapeClipboardFormat});
    const JsonPtr copied = TJsonNode::Parse(ReadShapeClipboardText());
    // The copy says true while the shape still saves false, so the change is made to the copied
    // JSON and not to the shape.
    EXPECT_TRUE(copied->GetBoolean(QStringLiteral("custom")));
    EXPECT_FALSE(box->SaveToJson()->GetBoolean(QStringLiteral("custom")));

    // With no custom member to set, copying must not add one: the bytes equal the shape's own
    // JSON.
    box->Custom.reset();
    CopyShapeToClipboard(box);
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(OrviShapeClipboardFormat), box->GetAsJson().toUtf8());
}

TEST_F(Tools, pasting_twice_gives_two_named_shapes_at_the_press_position)
{
    TMoveBox *group = NewBox(FRoot.get());
    group->TranslateTo(100, 100);
    TMoveBox *original = NewBox(group);
    // An offset of its own, so that a paste at the original's position could not pass for one at
    // the press position.
    original->TranslateTo(7, 7);
    CopyShapeToClipboard(original);
    const auto tool = spNew<TGxDragMoveShapeJitTool>(group);

    // The press has to come before PasteShape, which takes its place from it: 130, 110 less the
    // group's 100, 100 gives 30, 10 inside the group.
    tool->RightDown(Qt::RightButton, 130, 110);
    tool->PasteShape(nullptr);
    tool->PasteShape(nullptr);

    // The original and two pasted shapes; the names must differ among all three.
    ASSERT_EQ(group->GetCount(), 3);
    ASSERT_EQ(FListener.Created.size(), 2u);
    EXPECT_NE(FListener.Created[0]->GetName(), FListener.Created[1]->GetName());
    EXPECT_NE(FListener.Created[0]->GetName(), original->GetName());
    for (const TShapeRef &pasted : FListener.Created) {
        EXPECT_TRUE(pasted->GetParent()->IsSame(group));
        EXPECT_EQ(pasted->GetBasePoint(), (TOrviPoint{30, 10}));
    }
}

TEST_F(Tools, pasting_text_or_data_that_is_no_json_creates_nothing)
{
    // Good JSON as plain text is still refused, because only data in the shape format counts.
    QGuiApplication::clipboard()->setText(QStringLiteral(R"({"className":"TMoveBox"})"));
    EXPECT_FALSE(PasteShapeFromClipboard(FRoot.get()));

    auto data = std::make_unique<QMimeData>();
    data->setData(OrviShapeClipboardFormat, "{not json");
    // The clipboard takes ownership of the data, hence the release.
    QGuiApplication::clipboard()->setMimeData(data.release());
    // This asks for the format and does not parse the content, so it is true even for broken JSON.
    // The failure comes at pasting and has to leave the root unchanged.
    EXPECT_TRUE(HasShapeClipboardData());
    EXPECT_FALSE(PasteShapeFromClipboard(FRoot.get()));
    spNew<TGxDragMoveShapeJitTool>(FRoot.get())->PasteShape(nullptr);

    EXPECT_EQ(FRoot->GetCount(), 0);
    EXPECT_TRUE(FListener.Created.empty());
}
