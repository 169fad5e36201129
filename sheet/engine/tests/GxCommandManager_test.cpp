/*
 * Checks the undo history: executing, undoing and redoing commands, grouping them into compound
 * commands, linking managers and removing the commands of one grid. Commands write their exec,
 * undo and free events to a shared journal, so the tests can compare the exact order and see when
 * the manager destroys one. Level is the index of the last executed command, or -1 when there is
 * none; what lies after it can be redone. Execute takes ownership of a command, and commands
 * started inside another one are recorded, collected or freed depending on what is running.
 */
#include "GxCommandManager.h"
#include "GxCompoundCommand.h"
#include "GxRuntimeError.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Only the addresses matter: they stand in for grids, since BelongTo compares pointers.
const int kGrid1 = 1;
const int kGrid2 = 2;

// A command that writes what happens to it into a shared journal.
class TJournalCommand : public TGxGridCommand
{
public:
    TJournalCommand(QStringList &AJournal, const QString &AName, const void *AGrid = nullptr)
        : journal(AJournal), name(AName), grid(AGrid)
    {
    }
    ~TJournalCommand() override { journal << QStringLiteral("free ") + name; }

    bool BelongTo(const void *AGrid) const override { return AGrid == grid; }

    QStringList &journal;
    QString name;
    const void *grid;
    std::function<void()> onExec;
    bool failExec = false;
    bool failUndo = false;

protected:
    QString GetDescription() const override { return name; }
    void Exec() override
    {
        // Written before onExec and before a failure, so nested commands follow their parent in
        // the journal and a failed run still leaves an entry. Undo writes its entry only when it
        // succeeds.
        journal << QStringLiteral("exec ") + name;
        if (onExec)
            onExec();
        if (failExec)
            throw std::runtime_error("exec failed");
    }
    void Undo() override
    {
        if (failUndo)
            throw std::runtime_error("undo failed");
        journal << QStringLiteral("undo ") + name;
    }
};

// The members are public because the failure cases reach them through a reference to this base
// class, which C++ forbids for protected members.
class TGxCommandManagerTest : public testing::Test
{
public:
    std::unique_ptr<TJournalCommand> Make(const QString &AName, const void *AGrid = nullptr)
    {
        return std::make_unique<TJournalCommand>(journal, AName, AGrid);
    }
    void Run(const QString &AName, const void *AGrid = nullptr) { manager.Execute(Make(AName, AGrid)); }

    // Oldest first, with undone commands included. GetUndoList instead starts at the newest
    // command, and GetRedoList at the next one to redo.
    QStringList History() const
    {
        QStringList names;
        for (int i = 0; i < manager.Count(); ++i)
            names << manager.Command(i)->Description();
        return names;
    }
    QStringList UndoList() const
    {
        QStringList items;
        manager.GetUndoList(items);
        return items;
    }
    QStringList RedoList() const
    {
        QStringList items;
        manager.GetRedoList(items);
        return items;
    }

    // Must stay declared before manager: members are destroyed in reverse order, and the manager's
    // commands still write "free" entries while it goes.
    QStringList journal;
    TGxCommandManager manager;
};

} // namespace

TEST_F(TGxCommandManagerTest, history_keeps_one_more_than_max_count_and_frees_the_oldest)
{
    // Commands 0 to 31 are one more than the 31 that fit (MaxCount 30 plus one). Command 0 is
    // freed, "1" becomes the first and Level ends at index 30.
    for (int i = 0; i < 32; ++i)
        Run(QString::number(i));

    EXPECT_EQ(manager.MaxCount(), 30);
    EXPECT_EQ(manager.Count(), 31);
    EXPECT_EQ(manager.Level(), 30);
    EXPECT_EQ(History().first(), QStringLiteral("1"));
    EXPECT_TRUE(journal.contains(QStringLiteral("free 0")));
}

TEST_F(TGxCommandManagerTest, new_command_after_undo_drops_the_redo_steps)
{
    Run("A");
    Run("B");
    manager.Undo();

    Run("C");

    EXPECT_EQ(History(), (QStringList{"A", "C"}));
    EXPECT_FALSE(manager.CanRedo());
    // B is freed before C runs, so the redo steps are already gone when the new command starts.
    EXPECT_EQ(journal, (QStringList{"exec A", "exec B", "undo B", "free B", "exec C"}));
}

TEST_F(TGxCommandManagerTest, unlimited_steps_undo_and_redo_everything)
{
    for (const char *name : {"A", "B", "C"})
        Run(name);
    journal.clear();

    // -1 means no limit, both here and in RedoStep.
    manager.UndoStep(-1);
    EXPECT_FALSE(manager.CanUndo());
    EXPECT_EQ(RedoList(), (QStringList{"A", "B", "C"}));
    manager.RedoStep(-1);

    EXPECT_EQ(journal, (QStringList{"undo C", "undo B", "undo A", "exec A", "exec B", "exec C"}));
    EXPECT_EQ(UndoList(), (QStringList{"C", "B", "A"}));
    EXPECT_FALSE(manager.CanRedo());
    // A redo calls Exec again, and IsFirstExec lets a command tell that run from its first.
    EXPECT_FALSE(manager.Command(0)->IsFirstExec());
}

TEST_F(TGxCommandManagerTest, commands_between_begin_and_end_form_one_step_undone_last_first)
{
    manager.BeginCompoundCommand(QStringLiteral("粘贴"));
    // Run executes X at once; the open compound only changes where it is recorded. That is why the
    // journal is cleared before the undo.
    Run("X");
    Run("Y");
    EXPECT_TRUE(manager.IsCompound());
    manager.EndCompoundCommand();
    journal.clear();

    manager.Undo();
    manager.Redo();

    EXPECT_FALSE(manager.IsCompound());
    EXPECT_EQ(History(), (QStringList{"粘贴"}));
    EXPECT_EQ(manager.Command(0)->GetCommandName(), QStringLiteral("CompoundCommand"));
    EXPECT_EQ(journal, (QStringList{"undo Y", "undo X", "exec X", "exec Y"}));
    EXPECT_TRUE(static_cast<TGxCompoundCommand *>(manager.Command(0))->SubCommand(0)->IsCompounded());
}

TEST_F(TGxCommandManagerTest, nested_compound_is_recorded_inside_the_outer_one)
{
    manager.BeginCompoundCommand(QStringLiteral("outer"));
    manager.BeginCompoundCommand(QStringLiteral("inner"));
    Run("X");
    // Ending the inner compound hands it to the outer one as a sub command; the history gets its
    // single entry only at the outer end.
    manager.EndCompoundCommand();
    Run("Y");
    manager.EndCompoundCommand();

    ASSERT_EQ(History(), (QStringList{"outer"}));
    const auto *outer = static_cast<TGxCompoundCommand *>(manager.Command(0));
    ASSERT_EQ(outer->Count(), 2);
    EXPECT_EQ(outer->SubCommand(0)->Description(), QStringLiteral("inner"));
    EXPECT_TRUE(outer->SubCommand(0)->IsCompounded());
    EXPECT_EQ(outer->SubCommand(1)->Description(), QStringLiteral("Y"));
}

TEST_F(TGxCommandManagerTest, executed_compound_runs_its_parts_once_and_collects_what_they_execute)
{
    auto compound = std::make_unique<TGxCompoundCommand>(QStringLiteral("group"));
    auto first = Make("A");
    // The nested command starts while the compound is running, so it is collected there instead of
    // becoming a history step. It must not be run again by the compound, hence one "exec nested"
    // although Count is 3.
    first->onExec = [this] { Run("nested"); };
    compound->AddSubCommand(std::move(first));
    compound->AddSubCommand(Make("B"));

    manager.Execute(std::move(compound));

    EXPECT_EQ(journal, (QStringList{"exec A", "exec nested", "exec B"}));
    EXPECT_EQ(History(), (QStringList{"group"}));
    EXPECT_EQ(static_cast<TGxCompoundCommand *>(manager.Command(0))->Count(), 3);
    EXPECT_FALSE(manager.IsCompound());
}

TEST_F(TGxCommandManagerTest, added_command_without_execution_is_the_next_redo_step)
{
    // Adding with false places the command after Level without running it, so its first Exec comes
    // from Redo.
    manager.Add(Make("A"), false);

    EXPECT_FALSE(manager.CanUndo());
    EXPECT_TRUE(manager.CanRedo());
    manager.Redo();
    EXPECT_EQ(journal, (QStringList{"exec A"}));
    EXPECT_TRUE(manager.CanUndo());
}

TEST_F(TGxCommandManagerTest, a_long_run_of_unexecuted_commands_stays_redoable)
{
    for (int i = 0; i < 40; ++i)
        manager.Add(Make(QString::number(i)), false);

    // None of the commands was executed, so Level must stay at -1 even though 9 of the 40 were
    // dropped to keep 31.
    EXPECT_EQ(manager.Level(), -1);
    EXPECT_EQ(manager.Count(), 31);
    manager.RedoStep(-1);
    EXPECT_EQ(manager.Level(), 30);
}

TEST_F(TGxCommandManagerTest, command_executed_while_redoing_is_run_and_freed)
{
    auto outer = Make("A");
    int runs = 0;
    // The first run records N1 ahead of A, because A is recorded only after its Exec returns.
    // During the redo N2 is run and freed without being recorded, so the history keeps N1 and A.
    outer->onExec = [this, &runs] { Run(QStringLiteral("N%1").arg(++runs)); };
    manager.Execute(std::move(outer));
    manager.Undo();

    manager.Redo();

    EXPECT_EQ(History(), (QStringList{"N1", "A"}));
    EXPECT_TRUE(journal.contains(QStringLiteral("exec N2")));
    EXPECT_TRUE(journal.contains(QStringLiteral("free N2")));
}

TEST_F(TGxCommandManagerTest, linked_manager_records_into_the_first_until_that_one_is_freed)
{
    auto first = std::make_unique<TGxCommandManager>();
    TGxCommandManager second;
    // From here second passes its work to first: commands, compounds and undo all act on first's
    // history while its own stays empty.
    second.SetLinkHistory(first.get());

    second.Execute(Make("A"));
    second.BeginCompoundCommand(QStringLiteral("group"));
    EXPECT_TRUE(first->IsCompound());
    second.Execute(Make("B"));
    second.EndCompoundCommand();

    EXPECT_EQ(first->Count(), 2);
    EXPECT_EQ(second.Count(), 0);
    EXPECT_TRUE(second.CanUndo());
    second.Undo();
    // A and the group were at indexes 0 and 1, so undoing the group leaves Level at 0.
    EXPECT_EQ(first->Level(), 0);
    // Freeing the target must clear the link, or second would keep a pointer to a destroyed
    // manager.
    first.reset();
    EXPECT_EQ(second.LinkHistory(), nullptr);
    EXPECT_FALSE(second.CanUndo());
}

TEST_F(TGxCommandManagerTest, links_that_lead_back_are_refused)
{
    TGxCommandManager second;
    second.SetLinkHistory(&manager);

    // second already links to manager, so this link would close a circle and forwarding would
    // never end. A refused link leaves the old value, here null.
    EXPECT_THROW(manager.SetLinkHistory(&second), EGxRuntimeError);
    EXPECT_THROW(manager.SetLinkHistory(&manager), EGxRuntimeError);
    EXPECT_EQ(manager.LinkHistory(), nullptr);
}

TEST_F(TGxCommandManagerTest, end_without_begin_tells_the_developer_to_pair_the_calls)
{
    try {
        manager.EndCompoundCommand();
        FAIL() << "no exception";
    } catch (const EGxRuntimeError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("当前没有复合命令，出现该错误的原因可能是没有配对调用"
                                              "BeginCompoundCommand, EndCompoundCommand方法，请仔细检查"));
    }
}

TEST_F(TGxCommandManagerTest, deleting_a_grids_commands_keeps_the_level_on_the_same_command)
{
    Run("A", &kGrid1);
    Run("B", &kGrid2);
    Run("C", &kGrid1);
    Run("D", &kGrid2);
    manager.Undo();

    // After the undo Level is 2, at C. Both A and C go, so Level falls back to the nearest
    // executed command left, B at index 0, and D stays the next redo step.
    manager.DeleteCommands(&kGrid1);

    EXPECT_EQ(History(), (QStringList{"B", "D"}));
    EXPECT_EQ(UndoList(), (QStringList{"B"}));
    EXPECT_EQ(RedoList(), (QStringList{"D"}));
}

TEST_F(TGxCommandManagerTest, failures_leave_the_history_as_each_case_says)
{
    struct TCase
    {
        const char *name;
        std::function<void(TGxCommandManagerTest &)> act;
        QStringList history;
        int level;
    };
    // Each case starts with A and B executed, so Level is 1. The exception must reach the caller
    // each time.
    const TCase cases[] = {
        {"failing command is not recorded, dropped redo stays dropped",
         [](auto &t) {
             t.manager.Undo();
             auto bad = t.Make("bad");
             bad->failExec = true;
             // The undone B is dropped before the new command runs, so its failure leaves only A,
             // with Level 0.
             t.manager.Execute(std::move(bad));
         },
         {"A"}, 0},
        {"failing undo keeps the level",
         [](auto &t) {
             static_cast<TJournalCommand *>(t.manager.Command(1))->failUndo = true;
             // Level moves only after a successful undo, so B still counts as executed.
             t.manager.Undo();
         },
         {"A", "B"}, 1},
        {"failing redo counts the step",
         [](auto &t) {
             t.manager.Undo();
             static_cast<TJournalCommand *>(t.manager.Command(1))->failExec = true;
             // Redo raises Level from 0 to 1 despite the exception, so B counts as executed again.
             t.manager.Redo();
         },
         {"A", "B"}, 1},
        {"failing compound is still closed and recorded",
         [](auto &t) {
             auto compound = std::make_unique<TGxCompoundCommand>(QStringLiteral("group"));
             auto bad = t.Make("bad");
             bad->failExec = true;
             compound->AddSubCommand(std::move(bad));
             // The compound has to be closed even when a part throws; otherwise later commands
             // would keep landing inside it.
             t.manager.Execute(std::move(compound));
         },
         {"A", "B", "group"}, 2},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one manager, so the history left by the previous case is cleared first.
        manager.Clear();
        Run("A");
        Run("B");

        EXPECT_THROW(c.act(*this), std::runtime_error);

        EXPECT_EQ(History(), c.history);
        EXPECT_EQ(manager.Level(), c.level);
        EXPECT_FALSE(manager.IsCompound());
    }
}

TEST_F(TGxCommandManagerTest, without_a_manager_a_command_is_run_and_freed)
{
    // With a null manager nothing can keep the command, so it is destroyed right after its run and
    // cannot be undone.
    TGxCommandManager::Execute(nullptr, Make("A"));

    EXPECT_EQ(journal, (QStringList{"exec A", "free A"}));
}

TEST(TGxGridCommand, description_and_name_default_to_the_class_name)
{
    // Overrides neither the name nor the description. Although the class is local to the test
    // body, both must give the bare class name without any scope.
    class TGxSetCellCommand : public TGxGridCommand
    {
    public:
        bool BelongTo(const void *) const override { return false; }

    protected:
        void Exec() override {}
        void Undo() override {}
    };
    TGxSetCellCommand command;

    EXPECT_EQ(command.GetCommandName(), QStringLiteral("TGxSetCellCommand"));
    EXPECT_EQ(command.Description(), QStringLiteral("TGxSetCellCommand"));
}
