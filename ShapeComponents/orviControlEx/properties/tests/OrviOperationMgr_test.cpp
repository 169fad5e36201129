/*
 * Checks the undo history and the delete and paste steps that go into it. The history tests use
 * small steps that count their calls, so they need no scene: a step is handed over, the history
 * calls it on undo and redo, and the count, current index and ids show what was kept. The scene
 * tests leave the history out and run the steps directly on shapes built under the fixture's root.
 */
#include "../../scene/tests/SceneTestKit.h"
#include "OrviOperations.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace OrviOperationMgrTest {

// A step that counts its undos and redos.
class TStep : public TspInterfacedObject, public virtual IOrviOperationStep
{
public:
    explicit TStep(int AId) : Id(AId) {}
    QString OperationType() override { return QStringLiteral("Test"); }
    // The comma operator counts the call and then returns true, so the history sees each undo as a
    // success.
    bool Undo() override { return ++Undos, true; }
    bool Redo() override { return ++Redos, true; }

    int Id;
    int Undos = 0;
    int Redos = 0;
};

// A step whose undo and redo would record a step of their own, as deleting
// or recreating a shape in design status does.
class TRecordingStep : public TStep
{
public:
    TRecordingStep(IOrviHistorySupport *AHistory) : TStep(0), History(AHistory) {}
    // Calls back into the history while that history is still inside its own Undo. The extra step
    // has an id of its own and would raise GetCount if it were recorded.
    bool Undo() override { return History->Operation(spNew<TStep>(1).get()), TStep::Undo(); }
    bool Redo() override { return History->Operation(spNew<TStep>(2).get()), TStep::Redo(); }

    // Borrowed, so the history must still exist whenever this step is undone or redone.
    IOrviHistorySupport *History;
};

int IdOf(TOrviOperationMgr &AHistory, int AIndex)
{
    // The cast gives null for an empty index or a step of another class, so pass an index that is
    // known to hold a TStep.
    return dynamic_cast<TStep *>(AHistory.GetStep(AIndex).get())->Id;
}

class Operations : public SceneFixture
{
};

} // namespace OrviOperationMgrTest

using namespace OrviOperationMgrTest;

TEST(TOrviOperationMgr, what_a_step_records_while_it_is_undone_or_redone_is_no_step)
{
    TOrviOperationMgr history(80);
    const TspRef<TRecordingStep> step = spNew<TRecordingStep>(&history);
    history.Operation(step.get());

    EXPECT_TRUE(history.Undo());
    EXPECT_TRUE(history.Redo());
    EXPECT_TRUE(history.Undo());

    EXPECT_EQ(history.GetCount(), 1);
    // An index of -1 means that all steps are undone; the step itself is still held, which is why
    // CanRedo is true.
    EXPECT_EQ(history.GetCurrentIndex(), -1);
    EXPECT_TRUE(history.CanRedo());
    EXPECT_EQ(step->Undos, 2);
    EXPECT_EQ(step->Redos, 1);
    // The new step replaces the undone one, so the count stays 1 instead of growing to 2.
    history.Operation(spNew<TStep>(3).get());
    EXPECT_EQ(history.GetCount(), 1) << "recording works again afterwards";
}

TEST(TOrviOperationMgr, a_full_history_pushes_out_the_oldest_step)
{
    TOrviOperationMgr history(2);
    for (int id = 1; id <= 3; ++id)
        history.Operation(spNew<TStep>(id).get());
    // A limit of 2 holds three steps, at indexes 0 to 2; the fourth one then pushes out id 1 and
    // the ids become 2, 3, 4.
    EXPECT_EQ(history.GetCount(), 3);
    EXPECT_EQ(history.GetCurrentIndex(), 2);

    history.Operation(spNew<TStep>(4).get());

    EXPECT_EQ(history.GetCount(), 3);
    EXPECT_EQ(history.GetCurrentIndex(), 2);
    EXPECT_EQ(IdOf(history, 0), 2);
    EXPECT_EQ(IdOf(history, 2), 4);
    // Indexes beyond either end give an empty reference.
    EXPECT_FALSE(history.GetStep(3));
    EXPECT_FALSE(history.GetStep(-1));
}

TEST(TOrviOperationMgr, a_new_step_after_undos_drops_the_redo_steps)
{
    TOrviOperationMgr history(80);
    const auto first = spNew<TStep>(1);
    history.Operation(first.get());
    history.Operation(spNew<TStep>(2).get());
    history.Operation(spNew<TStep>(3).get());

    EXPECT_TRUE(history.Undo());
    EXPECT_TRUE(history.Undo());
    EXPECT_TRUE(history.CanRedo());
    // Two undos leave step 1 current, so steps 2 and 3 are discarded here and the list becomes 1,
    // 4.
    history.Operation(spNew<TStep>(4).get());

    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.GetCount(), 2);
    EXPECT_TRUE(history.Undo());
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(first->Undos, 1);
    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(first->Redos, 1);
}

TEST(TOrviOperationMgr, a_limit_of_zero_holds_twenty_one_steps)
{
    TOrviOperationMgr history(0);
    for (int id = 1; id <= 30; ++id)
        history.Operation(spNew<TStep>(id).get());
    // Zero acts like a limit of 20, which again holds one more. Of ids 1 to 30 the last 21 remain,
    // so the oldest is 10.
    EXPECT_EQ(history.GetCount(), 21);
    EXPECT_EQ(IdOf(history, 0), 10);
}

TEST(TOrviOperationMgr, undo_with_nothing_done_changes_nothing)
{
    TOrviOperationMgr history(5);
    EXPECT_FALSE(history.Undo());
    EXPECT_FALSE(history.Redo());
    // A null step is ignored and takes no place in the list.
    history.Operation(nullptr);
    EXPECT_EQ(history.GetCount(), 0);
    EXPECT_EQ(history.GetCurrentIndex(), -1);
}

TEST_F(Operations, a_deleted_shape_comes_back_where_it_was)
{
    auto *panel = NewBox<TSceneContainer>(Root(), {0, 0});
    auto *inner = NewBox(panel, {5, 5});
    auto *top = NewBox(Root(), {50, 50});
    // Both steps take the live shape, so they have to be built before Delete; the name is read
    // early for the same reason.
    const auto deleteInner = spNew<TOrviOperaDelete>(FScene->ShapeManager().get(), inner);
    const auto deleteTop = spNew<TOrviOperaDelete>(FScene->ShapeManager().get(), top);
    const QString innerName = inner->GetName();
    ASSERT_TRUE(inner->Delete());
    ASSERT_TRUE(top->Delete());

    EXPECT_TRUE(deleteInner->Undo());
    EXPECT_TRUE(deleteTop->Undo());

    ASSERT_EQ(panel->GetCount(), 1);
    EXPECT_EQ(panel->GetChild(0)->GetName(), innerName);
    EXPECT_EQ(panel->GetChild(0)->GetBasePoint(), (TOrviPoint{5, 5}));
    EXPECT_EQ(Root()->GetCount(), 2);
    EXPECT_EQ(deleteTop->OperationType(), QStringLiteral("Delete"));
    EXPECT_TRUE(deleteInner->Redo());
    EXPECT_EQ(panel->GetCount(), 0);
}

TEST_F(Operations, undoing_and_redoing_a_paste_recreates_the_shape_without_children)
{
    auto *panel = NewBox<TSceneContainer>(Root(), {0, 0});
    NewBox(panel, {5, 5});
    const auto paste = spNew<TOrviOperaPaste>(FScene->ShapeManager().get(), panel);
    const QString name = panel->GetName();

    EXPECT_TRUE(paste->Undo());
    EXPECT_EQ(Root()->GetCount(), 0);
    EXPECT_TRUE(paste->Redo());

    ASSERT_EQ(Root()->GetCount(), 1);
    EXPECT_EQ(Root()->GetChild(0)->GetName(), name);
    // The child at 5, 5 went away with the panel and is not part of what the paste step restores.
    EXPECT_EQ(Root()->GetChild(0)->GetCount(), 0);
    EXPECT_EQ(paste->OperationType(), QStringLiteral("Paste"));
    EXPECT_TRUE(paste->Undo());
    // The second undo in a row finds no shape left to remove and still reports success.
    EXPECT_TRUE(paste->Undo());
}

TEST_F(Operations, a_delete_whose_parent_is_gone_creates_nothing)
{
    auto *panel = NewBox<TSceneContainer>(Root(), {0, 0});
    auto *inner = NewBox(panel, {5, 5});
    const auto step = spNew<TOrviOperaDelete>(FScene->ShapeManager().get(), inner);
    ASSERT_TRUE(panel->Delete());

    // Undo returns true although the panel that should receive the shape no longer exists, so the
    // result does not tell whether a shape was made.
    EXPECT_TRUE(step->Undo());

    EXPECT_EQ(Root()->GetCount(), 0);
}
