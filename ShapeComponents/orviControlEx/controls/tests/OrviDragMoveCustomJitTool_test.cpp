/*
 * Covers what a designer can do to a control by mouse, menu and keyboard, and two helpers that sit
 * beside it. In design status a control hands out a press tool, which drags it, handles keys and
 * pastes; the menu cases go through a painted scene, the key cases call the tool directly. Copy
 * and paste run through the application's clipboard, which the cases share, so it is emptied
 * before each of them. The remaining tests cover wheel scrolling, an event repeater that forwards
 * to handlers, and an iterator that walks children by class.
 */
#include "OrviDragMoveCustomJitTool.h"

#include "CommonDialogs.h"
#include "ControlSceneKit.h"
#include "GxShapeClipboard.h"
#include "OrviControlIterator.h"
#include "OrviEventRepeater.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

using controltest::TTestDocument;
using controltest::TTestField;
using controltest::TTestLeaf;
using controltest::TTestPanel;
using GxNewShapeIntfs::TJitToolRef;

namespace {

// The control fills the reference it is passed. It stays null when the control offers no tool, as
// in run status, so callers that expect one dereference it directly.
TJitToolRef PressTool(TOrviCustomControl *AControl)
{
    TJitToolRef tool;
    AControl->CreatePressTool(tool);
    return tool;
}

// ---- the design menu

class DesignMenu : public controltest::ControlScene
{
protected:
    void SetUp() override
    {
        ControlScene::SetUp();
        // The clipboard outlives a test, and whether the paste item is enabled depends on it. A
        // shape left by another test would change the menu.
        QGuiApplication::clipboard()->clear();
    }
};

} // namespace

TEST_F(DesignMenu, an_image_offers_exactly_the_designers_items)
{
    auto *image = Add<TOrviImage>(100, 80, 50, 50);

    // The image covers (50, 50) to (150, 130), so the press at (60, 60) hits it and the menu is
    // built for it.
    Click(Qt::RightButton, {60, 60});

    // The list is compared whole, so a new, missing or moved item fails here. "-" stands for a
    // separator, and the first entry is the control's name in brackets.
    EXPECT_EQ(FMenu, QStringList({QStringLiteral("[%1]").arg(image->GetName()), "-", "撤销(&U)", "重做(&R)",
                                  "删除(&D)", "复制(&C)", "粘帖(&P)", "-", "选择皮肤图片(&S)", "组合(&N)",
                                  "置顶(&T)", "置底(&B)", "置前一层(&A)", "置后一层(&N)"}));
    // The name is a heading and cannot be chosen. Paste is off with an empty clipboard, grouping
    // is off for this childless image, and there is no change to undo yet.
    EXPECT_FALSE(MenuItem("[" + image->GetName() + "]")->isEnabled());
    EXPECT_FALSE(MenuItem("粘帖(&P)")->isEnabled());
    EXPECT_FALSE(MenuItem("组合(&N)")->isEnabled());
    EXPECT_FALSE(MenuItem("撤销(&U)")->isEnabled());
    EXPECT_TRUE(MenuItem("删除(&D)")->isEnabled());
}

TEST_F(DesignMenu, grouping_a_panel_with_children_turns_the_item_into_ungrouping)
{
    auto *panel = Add<TOrviPanel>(200, 150, 20, 20);
    auto *child = static_cast<TTestLeaf *>(TGxShape::Create(TTestLeaf::ClassRecord(), panel)->GetObject());
    child->SetSize(30, 30);

    // (150, 120) is inside the panel but clear of the 30 × 30 child, so the menu belongs to the
    // panel. Having a child is what enables its grouping item.
    Click(Qt::RightButton, {150, 120});
    ASSERT_NE(MenuItem("组合(&N)"), nullptr);
    EXPECT_TRUE(MenuItem("组合(&N)")->isEnabled());
    MenuItem("组合(&N)")->trigger();
    // Pressed near the panel's corner, where the child was created. Once grouped, the panel
    // answers for its content, so the menu carries the panel's name and offers to ungroup.
    Click(Qt::RightButton, {30, 30});

    EXPECT_TRUE(panel->Union());
    EXPECT_TRUE(FMenu.contains("[" + panel->GetName() + "]"));
    EXPECT_TRUE(FMenu.contains("取消组合(&I)"));
    EXPECT_FALSE(FMenu.contains("组合(&N)"));
}

TEST_F(DesignMenu, a_scripted_file_choice_sets_the_skin_and_undo_takes_it_back)
{
    auto *image = Add<TOrviImage>(100, 80, 50, 50);
    const QString file = restest::WriteFile("skin.png", restest::PngBytes(6, 4));
    // Answers the next open-file dialog with the given path, so no window waits for a user. It has
    // to be in place before the menu item is triggered.
    plat::TDialogScript dialogs;
    dialogs.AnswerFile(plat::TDialogKind::OpenFile, file);

    Click(Qt::RightButton, {60, 60});
    MenuItem("选择皮肤图片(&S)")->trigger();

    ASSERT_TRUE(image->Image());
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    EXPECT_EQ(dialogs.Requests()[0].Title, "选择图片文件");
    EXPECT_TRUE(dialogs.Requests()[0].Filter.startsWith("All Image File("));
    // The menu shows the state at the moment of the press, so it is opened again before undo and
    // before redo. An item from the earlier menu would not show that undo has become possible.
    Click(Qt::RightButton, {60, 60});
    EXPECT_TRUE(MenuItem("撤销(&U)")->isEnabled());
    MenuItem("撤销(&U)")->trigger();
    EXPECT_FALSE(image->Image());
    Click(Qt::RightButton, {60, 60});
    MenuItem("重做(&R)")->trigger();
    EXPECT_TRUE(image->Image());
}

TEST_F(DesignMenu, a_cancelled_choice_leaves_the_skin)
{
    auto *image = Add<TOrviImage>(100, 80, 50, 50);
    // No answer is scripted, so the request counts as unexpected and the choice ends as cancelled.
    plat::TDialogScript dialogs;

    Click(Qt::RightButton, {60, 60});
    MenuItem("选择皮肤图片(&S)")->trigger();

    EXPECT_FALSE(image->Image());
    EXPECT_EQ(dialogs.UnexpectedCount(), 1);
}

// ---- keys, paste and dragging

namespace {

// A leaf of 40 × 20 at (10, 20) in a panel at (100, 100).
struct TDesignTree
{
    // Takes a fresh tool for each key. Anything that must carry over between two keys, such as the
    // step of repeated pastes, therefore cannot depend on one tool living on.
    void Key(TOrviCustomControl *AControl, int AKey, TShiftState AShift)
    {
        PressTool(AControl)->KeyDown(AKey, AShift);
    }
    TOrviCustomControl *Child(int AIndex)
    {
        return static_cast<TOrviCustomControl *>(Panel->GetChild(AIndex)->GetObject());
    }

    // Declared first because the panel and the leaf below are created inside it.
    TTestDocument Doc;
    TTestPanel *Panel = Doc.Add<TTestPanel>(nullptr, 400, 300, 100, 100);
    TTestLeaf *Leaf = Doc.Add<TTestLeaf>(Panel, 40, 20, 10, 20);
};

class DesignTool : public GdiPlus
{
protected:
    void SetUp() override
    {
        GdiPlus::SetUp();
        QGuiApplication::clipboard()->clear();
    }

    TDesignTree FTree;
};

} // namespace

TEST_F(DesignTool, keys_delete_move_grow_and_paste)
{
    using T = TDesignTree;
    // Act and Check get the tree as an argument instead of capturing it, so one table of cases can
    // run against a new tree each time.
    struct TCase
    {
        const char *Name;
        std::function<void(T &)> Act;
        std::function<void(T &)> Check;
    };
    // The leaf starts as 40 × 20 at (10, 20). Ctrl with an arrow moves it by 1, so x 10 becomes
    // 11; Shift with an arrow changes its size by 1, so height 20 becomes 21.
    const TCase cases[] = {
        {"Delete deletes", [](T &t) { t.Key(t.Leaf, Qt::Key_Delete, 0); },
         [](T &t) { EXPECT_EQ(t.Panel->GetCount(), 0); }},
        {"Ctrl+Right moves 1 right", [](T &t) { t.Key(t.Leaf, Qt::Key_Right, Qt::ControlModifier); },
         [](T &t) { EXPECT_EQ(t.Leaf->GetBasePoint(), (TOrviPoint{11, 20})); }},
        {"Ctrl+Up moves 1 up", [](T &t) { t.Key(t.Leaf, Qt::Key_Up, Qt::ControlModifier); },
         [](T &t) { EXPECT_EQ(t.Leaf->GetBasePoint(), (TOrviPoint{10, 19})); }},
        {"Shift+Down grows the height", [](T &t) { t.Key(t.Leaf, Qt::Key_Down, Qt::ShiftModifier); },
         [](T &t) { EXPECT_EQ(t.Leaf->GetHeight(), 21); }},
        {"Shift+Left narrows the width", [](T &t) { t.Key(t.Leaf, Qt::Key_Left, Qt::ShiftModifier); },
         [](T &t) { EXPECT_EQ(t.Leaf->GetWidth(), 39); }},
        {"Shift+Down leaves a left-docked height",
         [](T &t) {
             // Docking left stretches the leaf to the panel's height, and the key must not turn
             // 300 into 301. The docked side is not the designer's to change.
             t.Leaf->SetAlign(alsLeft);
             t.Key(t.Leaf, Qt::Key_Down, Qt::ShiftModifier);
         },
         [](T &t) { EXPECT_EQ(t.Leaf->GetHeight(), t.Panel->GetHeight()); }},
        {"Ctrl+Right leaves a client control",
         [](T &t) {
             // A client control fills its panel from (0, 0), so a move by key has to be ignored.
             t.Leaf->SetAlign(alsClient);
             t.Key(t.Leaf, Qt::Key_Right, Qt::ControlModifier);
         },
         [](T &t) { EXPECT_EQ(t.Leaf->GetBasePoint(), (TOrviPoint{0, 0})); }},
        {"two Ctrl+V pastes step by 5",
         [](T &t) {
             // The first paste lands 5 right and down of the original, (10, 20) to (15, 25), and
             // the second steps on to (20, 30) instead of covering the first.
             CopyShapeToClipboard(t.Leaf);
             t.Key(t.Leaf, Qt::Key_V, Qt::ControlModifier);
             t.Key(t.Leaf, Qt::Key_V, Qt::ControlModifier);
         },
         [](T &t) {
             // Asserted because the checks below read children 1 and 2, which exist only if both
             // pastes worked.
             ASSERT_EQ(t.Panel->GetCount(), 3);
             EXPECT_EQ(t.Child(1)->GetBasePoint(), (TOrviPoint{15, 25}));
             EXPECT_EQ(t.Child(2)->GetBasePoint(), (TOrviPoint{20, 30}));
             EXPECT_EQ(t.Doc.Listener.Created.size(), 2u);
         }},
        {"Ctrl+X cuts",
         [](T &t) {
             // Cutting removes the control, so it must be marked as deletable first.
             t.Leaf->SetIsCanDelete(true);
             t.Key(t.Leaf, Qt::Key_X, Qt::ControlModifier);
         },
         [](T &t) {
             EXPECT_EQ(t.Panel->GetCount(), 0);
             EXPECT_TRUE(HasShapeClipboardData());
         }},
        {"Ctrl+C copies nothing a designer may not delete",
         [](T &t) {
             // Copying is tied to the same mark as deleting. The shape clipboard must stay empty,
             // which proves something only because it was cleared before the case.
             t.Leaf->SetIsCanDelete(false);
             t.Key(t.Leaf, Qt::Key_C, Qt::ControlModifier);
         },
         [](T &) { EXPECT_FALSE(HasShapeClipboardData()); }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QGuiApplication::clipboard()->clear();
        TDesignTree tree;

        c.Act(tree);

        c.Check(tree);
    }
}

TEST_F(DesignTool, a_menu_paste_lands_at_the_press_point_inside_the_container_found_there)
{
    CopyShapeToClipboard(FTree.Leaf);
    const TJitToolRef tool = PressTool(FTree.Leaf);
    // The press point is remembered for the paste. It lies in the panel at (100, 100), so the copy
    // goes to (130 - 100, 140 - 100) = (30, 40), not 5 beside the original as with the key.
    tool->RightDown(0, 130, 140);

    dynamic_cast<TOrviDragMoveCustomJitTool &>(*tool).PasteShape(nullptr);

    ASSERT_EQ(FTree.Panel->GetCount(), 2);
    EXPECT_EQ(FTree.Child(1)->GetBasePoint(), (TOrviPoint{30, 40}));
    EXPECT_EQ(FTree.Doc.Listener.Created.size(), 1u);
}

TEST_F(DesignTool, only_a_custom_aligned_control_is_dragged)
{
    for (const TOrviAlignStyle align : {alsCustom, alsClient}) {
        SCOPED_TRACE(int(align));
        FTree.Leaf->SetAlign(align);
        // Read after the alignment is set, because client alignment moves the leaf by itself and
        // that must not count as a drag.
        const TOrviPoint before = FTree.Leaf->GetBasePoint();
        const TJitToolRef tool = PressTool(FTree.Leaf);

        // The leaf covers (110, 120) to (150, 140) in the document, so the press is inside it. The
        // move by (30, 40) drags it only when its alignment is custom.
        tool->LeftDown(Qt::LeftButton, 120, 130);
        tool->MouseMove(Qt::LeftButton, 150, 170);

        auto &drag = dynamic_cast<TOrviDragMoveCustomJitTool &>(*tool);
        EXPECT_EQ(drag.IsDragging(), align == alsCustom);
        EXPECT_EQ(FTree.Leaf->GetBasePoint() != before, align == alsCustom);
        // Ends the press before the next round, which uses the same leaf again.
        tool->LeftUp(Qt::LeftButton, 150, 170);
    }
}

TEST_F(DesignTool, a_control_gives_its_press_tool_in_design_status_only)
{
    FTree.Doc.Context.SetStatus(ssRun);
    // The status is looked at when the tool is asked for, so the same leaf gives none in run
    // status and one as soon as design is back.
    EXPECT_FALSE(PressTool(FTree.Leaf));
    FTree.Doc.Context.SetStatus(ssDesign);
    EXPECT_TRUE(dynamic_cast<TOrviDragMoveCustomJitTool *>(PressTool(FTree.Leaf).get()));
}

TEST_F(DesignTool, the_scroll_tool_scrolls_its_control_by_the_wheel_step)
{
    TTestPanel *panel = FTree.Panel;
    panel->SetVertScroll(srsHidden);
    // Reaches down to 520 in a panel 300 high, which leaves something to scroll. Without it the
    // offset would have no room to change.
    FTree.Doc.Add<TTestLeaf>(panel, 40, 20, 0, 500);
    panel->Realign();
    const auto tool = spNew<TOrviScrollJitTool>(panel);

    // A negative wheel step scrolls the content forwards, so -8 gives an offset of +8. The hidden
    // scroll setting does not stop the wheel.
    tool->MouseWheel(0, 0, 0, 0, -8);

    EXPECT_EQ(panel->Offset().Y, 8);
}

// ---- the event repeater

TEST(TOrviEventRepeater, hands_events_and_data_changes_to_its_handlers_and_swallows_the_rest)
{
    TOrviEventRepeater repeater; // outlives the controls that hold it
    TTestDocument doc(ssRun);
    auto *leaf = doc.Add<TTestLeaf>(nullptr, 40, 20);
    leaf->SetEventRepeater(&repeater);
    // No handler is set yet, so this event and the data change after it must vanish without a
    // crash. The lists checked at the end hold only what came later.
    leaf->DoEvent(QStringLiteral("onClick"));
    repeater.DataChanged(nullptr);
    QStringList events;
    int changes = 0;
    repeater.OnEvent = [&](IOrviUIControl *ASender, const QString &AName) {
        events << AName;
        EXPECT_EQ(ASender, static_cast<IOrviUIControl *>(leaf));
    };
    repeater.OnDataChanged = [&](IOrviData *) { ++changes; };

    leaf->DoEvent(QStringLiteral("onDoubleClick"));
    repeater.DataChanged(nullptr);

    EXPECT_EQ(events, QStringList({"onDoubleClick"}));
    EXPECT_EQ(changes, 1);
    // The repeater does not count references: both calls answer -1 and never free it. That is why
    // it can live on the stack, with its lifetime left to its owner.
    EXPECT_EQ(repeater._AddRef(), -1);
    EXPECT_EQ(repeater._Release(), -1);
}

// ---- walking the children by class

namespace {

// A leaf that also carries IOrviSingleInstance. Its class record descends from that of TTestLeaf,
// so a search for leaves finds it too.
class TSingleLeaf : public TTestLeaf, public virtual IOrviSingleInstance
{
public:
    static const TGxShapeClass &ClassRecord()
    {
        return controltest::TTestClass<TTestLeaf, TSingleLeaf>::Record("TSingleLeaf");
    }
    // Needed so that an object reports its own record; the inherited method would present it as a
    // plain TTestLeaf.
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
};

} // namespace

TEST(TOrviControlIterator, walks_the_admitted_children_from_the_last_by_class)
{
    TTestDocument doc;
    auto *panel = doc.Add<TTestPanel>(nullptr, 200, 200);
    auto *first = doc.Add<TTestLeaf>(panel, 10, 10);
    auto *field = doc.Add<TTestField>(panel, 10, 10);
    auto *last = doc.Add<TTestLeaf>(panel, 10, 10);

    // Each iterator keeps its own position, so walking one to the end does not use up the other.
    TOrviControlIterator all(panel);
    TOrviControlIterator leaves(panel);

    EXPECT_EQ(all.Next(), last);
    EXPECT_EQ(all.Next(), field);
    EXPECT_EQ(all.Next(), first);
    EXPECT_EQ(all.Next(), nullptr);
    // The field between the two leaves is of another class and is stepped over, so the second call
    // goes straight to the first leaf.
    EXPECT_EQ(leaves.NextOfClass(&TTestLeaf::ClassRecord()), last);
    EXPECT_EQ(leaves.NextOfClass(&TTestLeaf::ClassRecord()), first);
    EXPECT_EQ(TOrviControlIterator(nullptr).Next(), nullptr);
}

TEST(TOrviControlIterator, class_questions_skip_the_exclusion_and_refused_children)
{
    TTestDocument doc;
    auto *panel = doc.Add<TTestPanel>(nullptr, 200, 200);
    auto *leaf = doc.Add<TTestLeaf>(panel, 10, 10);
    doc.Add<TTestField>(panel, 10, 10);
    const TGxShapeClass *leafClass = &TTestLeaf::ClassRecord();

    EXPECT_EQ(TOrviControlIterator::ObjectByClass(panel, leafClass, nullptr), leaf);
    // The only leaf is the excluded one, so nothing is left to find.
    EXPECT_EQ(TOrviControlIterator::ObjectByClass(panel, leafClass, leaf), nullptr);
    EXPECT_EQ(TOrviControlIterator::ObjectByClass(nullptr, leafClass, nullptr), nullptr);
    EXPECT_TRUE(TOrviControlIterator::ContainedByClass(panel, leafClass));
    // The root holds the panel, and the leaf is one level deeper. The question covers direct
    // children only.
    EXPECT_FALSE(TOrviControlIterator::ContainedByClass(doc.Root.get(), leafClass));
    // The plain leaf has the right class but not the single-instance interface. After the derived
    // leaf is added, the same question about the base class gives true.
    EXPECT_FALSE(TOrviControlIterator::SingleByClass(panel, leafClass));
    doc.Add<TSingleLeaf>(panel, 10, 10);
    EXPECT_TRUE(TOrviControlIterator::SingleByClass(panel, leafClass));
    // The filter refuses whatever child it is shown, so the walk over the root ends at once
    // although the panel is still there.
    doc.Root->OnFilter = [](GxNewShapeIntfs::IShape *, bool &ALeftOut) { ALeftOut = true; };
    EXPECT_EQ(TOrviControlIterator(doc.Root.get()).Next(), nullptr);
}
