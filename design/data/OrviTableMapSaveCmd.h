#pragma once
// What committing a table map editor changes outside the table itself: the
// cell locks of read-only fields on the sheets, and the template's data
// interfaces rewritten for new table and field captions. The editor only
// records these; running the command applies them and undoing it gives
// back the locks and the interfaces as they were, so an owner that records
// its edits runs it inside its own step at its final confirm, and one that
// cancels drops it unapplied. Paths are given under "本模板"; those written
// with the template's own name follow too. The interfaces' texts before
// and after are taken on the first run, so a redo restores exactly what
// the first run made. Grids are watched: a lock on a grid that went is
// skipped.

#include "OrviCmd.h"

#include <JsonNode.h>

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <vector>

class TGxCustomGrid;
class TOrviUserTemplate;

class TOrviTableMapSaveCmd : public TOrviCmd
{
public:
    // The template is borrowed.
    explicit TOrviTableMapSaveCmd(TOrviUserTemplate *ATemplate);
    ~TOrviTableMapSaveCmd() override;

    // Applied in the order added; a cell added twice ends as the later says.
    void AddCellLock(TGxCustomGrid &AGrid, int ACol, int ARow, bool ALocked);
    void AddTableRename(const QString &AOldTablePath, const QString &ANewTablePath);
    void AddFieldRename(const QString &ATablePath, const QString &AOldField, const QString &ANewField);
    bool IsEmpty() const { return FLocks.empty() && FRenames.empty(); }
    // An owner that edits a copy of the template runs the change on the
    // template the copy replaces; before the first run only.
    void SetTemplate(TOrviUserTemplate *ATemplate) { FTemplate = ATemplate; }

protected:
    QString GetDescription() const override { return QStringLiteral("保存数据表定义"); }
    void Exec() override;
    void Undo() override;

private:
    struct TCellLock
    {
        QPointer<TGxCustomGrid> Grid;
        int Col;
        int Row;
        bool Locked;
        bool OldLocked = false;
    };
    // A table rename has no field captions.
    struct TRename
    {
        QString TablePath;
        QString NewTablePath;
        QString OldField;
        QString NewField;
    };
    // A spec the renames changed, by its place in the template's list.
    struct TSpecChange
    {
        int Index;
        plat::JsonPtr Before;
        plat::JsonPtr After;
    };

    void ApplyLocks();
    void RunRenames();
    void RestoreSpecs(bool IsAfter) const;

    TOrviUserTemplate *FTemplate;
    std::vector<TCellLock> FLocks;
    std::vector<TRename> FRenames;
    std::vector<TSpecChange> FSpecChanges;
};
