/*
 * An undoable command that sets cell locks and carries table and field renames into the template's
 * data interfaces. Locks and renames are queued first, then Exec applies them. The first Exec runs
 * the renames and keeps the JSON of each changed interface from before and after; Undo and later
 * Execs only read those snapshots back.
 */
#include "OrviTableMapSaveCmd.h"

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridStyle.h"
#include "OrviTemplateFuncsSynchronizer.h"
#include "OrviTemplateFunctions.h"
#include "OrviUserTemplate.h"

TOrviTableMapSaveCmd::TOrviTableMapSaveCmd(TOrviUserTemplate *ATemplate) : FTemplate(ATemplate) {}

TOrviTableMapSaveCmd::~TOrviTableMapSaveCmd() = default;

void TOrviTableMapSaveCmd::AddCellLock(TGxCustomGrid &AGrid, int ACol, int ARow, bool ALocked)
{
    FLocks.push_back({&AGrid, ACol, ARow, ALocked});
}

void TOrviTableMapSaveCmd::AddTableRename(const QString &AOldTablePath, const QString &ANewTablePath)
{
    // The empty old field name marks this entry as a table rename; RunRenames tells the two kinds
    // apart by it.
    FRenames.push_back({AOldTablePath, ANewTablePath, QString(), QString()});
}

void TOrviTableMapSaveCmd::AddFieldRename(const QString &ATablePath, const QString &AOldField,
                                          const QString &ANewField)
{
    FRenames.push_back({ATablePath, QString(), AOldField, ANewField});
}

void TOrviTableMapSaveCmd::Exec()
{
    ApplyLocks();
    if (IsFirstExec())
        RunRenames();
    else
        RestoreSpecs(true);
}

void TOrviTableMapSaveCmd::Undo()
{
    // Runs backwards so that a cell queued twice ends at its first state: unlocked, then locked,
    // then unlocked again records false and true, and undoing sets true, then false.
    for (auto lock = FLocks.rbegin(); lock != FLocks.rend(); ++lock)
        if (lock->Grid)
            lock->Grid->GetCells(lock->Col, lock->Row).GetStyle().SetLocked(lock->OldLocked);
    RestoreSpecs(false);
}

void TOrviTableMapSaveCmd::ApplyLocks()
{
    for (TCellLock &lock : FLocks) {
        if (!lock.Grid)
            continue;
        TGxCell &cell = lock.Grid->GetCells(lock.Col, lock.Row);
        // Read only on the first run and before the new value is set; a redo keeps the state
        // recorded then.
        if (IsFirstExec())
            lock.OldLocked = cell.GetRealStyle(uaProtection).Locked();
        cell.GetStyle().SetLocked(lock.Locked);
    }
}

void TOrviTableMapSaveCmd::RunRenames()
{
    TOrviTemplateFunctions &specs = FTemplate->Functions();
    std::vector<plat::JsonPtr> before;
    for (const TOrviDataSpecDefine *spec : specs)
        before.push_back(spec->SaveToJson());
    const QString templateName = FTemplate->GetName();
    // Renames run in the order they were added, so a later one works on interfaces already changed
    // by the earlier ones.
    for (const TRename &rename : FRenames) {
        if (rename.OldField.isEmpty())
            TOrviTemplateFuncsSynchronizer::SynchronizeTableCaption(specs, rename.TablePath, rename.NewTablePath,
                                                                    templateName);
        else
            TOrviTemplateFuncsSynchronizer::SynchronizeFieldCaption(specs, rename.TablePath, rename.NewField,
                                                                    rename.OldField, templateName);
    }
    for (int i = 0; i < specs.Count(); ++i) {
        plat::JsonPtr after = specs.Items(i)->SaveToJson();
        // Compared by position and as JSON text, so the renames must leave the number and order of
        // the interfaces as they were. Unchanged ones are not recorded, and undo does not touch
        // them.
        if (after->AsJson() != before[std::size_t(i)]->AsJson())
            FSpecChanges.push_back({i, before[std::size_t(i)], after});
    }
}

void TOrviTableMapSaveCmd::RestoreSpecs(bool IsAfter) const
{
    TOrviTemplateFunctions &specs = FTemplate->Functions();
    // Changes are found by index, so the list must hold the same interfaces in the same order as
    // when they were recorded.
    for (const TSpecChange &change : FSpecChanges)
        specs.Items(change.Index)->ReadFromJson(IsAfter ? change.After : change.Before);
}
