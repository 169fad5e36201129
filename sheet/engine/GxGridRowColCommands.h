#pragma once
// Inserting and deleting rows and columns as undoable commands. The delete
// commands save the rows (columns) when they are made: style, size before
// hiding, visibility, the column's name and tag, and every cell worth
// keeping, so that undo rebuilds them. The commands call the grid's direct
// operations.

#include "GxGridBaseCommand.h"

#include <cstdint>
#include <memory>
#include <vector>

struct TGxGridColRowHolder;
class TGxPrintGridRange;

// On a data grid the command keeps the print range of the grid's page setup
// as it was when the command was made, and puts it back after every undo:
// the insert or delete shifted it.
class TGxGridModifyRowColBaseCommand : public TGxGridBaseCommand
{
public:
    explicit TGxGridModifyRowColBaseCommand(TGxCustomGrid &AGrid);
    ~TGxGridModifyRowColBaseCommand() override;

protected:
    void AfterUndo() override;

private:
    std::unique_ptr<TGxPrintGridRange> FOldPrintRange;
};

class TGxGridInsertRowCommand : public TGxGridModifyRowColBaseCommand
{
public:
    TGxGridInsertRowCommand(TGxCustomGrid &AGrid, std::int32_t ARow, std::int32_t ACount, bool AInsertAfter);

protected:
    QString GetDescription() const override { return QStringLiteral("插入行"); }
    void Exec() override;
    void Undo() override;

private:
    std::int32_t FRow;
    std::int32_t FCount;
    bool FInsertAfter;
};

class TGxGridDeleteRowCommand : public TGxGridModifyRowColBaseCommand
{
public:
    TGxGridDeleteRowCommand(TGxCustomGrid &AGrid, std::int32_t ARow, std::int32_t ACount);
    ~TGxGridDeleteRowCommand() override;

    QString GetCommandName() const override { return QStringLiteral("DeleteRowCommand"); }

protected:
    QString GetDescription() const override { return QStringLiteral("删除行"); }
    void Exec() override;
    void Undo() override;

private:
    std::vector<TGxGridColRowHolder> FOldRows;
    std::int32_t FOldRow;
    std::int32_t FDeletedCount;
};

class TGxGridInsertColCommand : public TGxGridModifyRowColBaseCommand
{
public:
    TGxGridInsertColCommand(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ACount);

protected:
    QString GetDescription() const override { return QStringLiteral("插入列"); }
    void Exec() override;
    void Undo() override;

private:
    std::int32_t FCol;
    std::int32_t FCount;
};

class TGxGridDeleteColCommand : public TGxGridModifyRowColBaseCommand
{
public:
    TGxGridDeleteColCommand(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ACount);
    ~TGxGridDeleteColCommand() override;

protected:
    QString GetDescription() const override { return QStringLiteral("删除列"); }
    void Exec() override;
    void Undo() override;

private:
    std::vector<TGxGridColRowHolder> FOldColList;
    std::int32_t FCol;
    std::int32_t FCount;
};
