#pragma once
// Designer commands that add a table or replace the whole template, with
// the cell kinds of the fields they bind to cells.

#include "OrviTemplateCmd.h"

#include <memory>

class TOrviChartShapeDefineManager;
class TOrviFieldCellTypeHolder;
class TOrviFormGridManager;
class TOrviSheetInfoList;

// Adds a table read from the snapshot taken at creation; undo deletes the
// template's last table and puts the name seed back.
class TOrviAddTableCmd : public TOrviTemplateCmd
{
public:
    // The sheet list and the grid manager are borrowed.
    TOrviAddTableCmd(TOrviUserTemplate *ATemplate, TOrviTableMap *ATable, const TOrviSheetInfoList *ASheetInfoList,
                     const TOrviFormGridManager *AGridList);
    ~TOrviAddTableCmd() override;

protected:
    void Exec() override;
    void Undo() override;

private:
    const TOrviFormGridManager *FGridList;
    // None for a system table.
    std::unique_ptr<TOrviFieldCellTypeHolder> FTableCellTypeHolder;
    plat::JsonPtr FTableJo;
    int FNameSeed = 0;
};

// The designed template reads the changed one, or back its own snapshot.
class TOrviTemplateSaveCmd : public TOrviTemplateCmd
{
public:

    // With TOrviAdjustGrid::Yes the field cells whose binding changed take the
    // kinds of their field types. Without a chart definition manager the
    // chart steps are skipped.
    TOrviTemplateSaveCmd(TOrviUserTemplate *ASrcTemplate, const TOrviUserTemplate &AChangedTemplate,
                         TOrviChartShapeDefineManager *AChartDefineManager, const TOrviSheetInfoList *ASheetInfoList,
                         const TOrviFormGridManager *AGridList, TOrviAdjustGrid AIsAdjustGrid);
    ~TOrviTemplateSaveCmd() override;

protected:
    void Exec() override;
    void Undo() override;

private:
    void ReadTemplate(const plat::JsonPtr &ATemplateJo) const;

    std::unique_ptr<TOrviFieldCellTypeHolder> FTemplateCellTypeHolder;
    TOrviChartShapeDefineManager *FChartDefineManager;
    plat::JsonPtr FOldTemplateJo;
    plat::JsonPtr FNewTemplateJo;
    const TOrviFormGridManager *FGridList;
};

// Adds a file-list table "文件列表" (unique) on the grid of the sheet list's
// last sheet and shapes that grid for it; a redo adds the same table again.
class TOrviAddFileListTableMapAfterAddGridCmd : public TOrviTemplateCmd
{
public:
    // The sheet list is borrowed.
    TOrviAddFileListTableMapAfterAddGridCmd(TOrviUserTemplate *ATemplate, const TOrviSheetInfoList *ASheetInfoList);

protected:
    void Exec() override;
    void Undo() override;

private:
    int FNameSeed = 0;
    plat::JsonPtr FTableJo;
    const TOrviSheetInfoList *FSheetInfoList;
};

// Removes a file-list table before its grid goes; undo puts it back at its
// place, bound to the grid of its name.
class TOrviDeleFileListTableMapBeforeDeleGridCmd : public TOrviTemplateCmd
{
public:
    TOrviDeleFileListTableMapBeforeDeleGridCmd(TOrviUserTemplate *ATemplate, TOrviTableMap *ATableMap,
                                               const TOrviSheetInfoList *ASheetInfoList);

protected:
    void Exec() override;
    void Undo() override;

private:
    QString FTableName;
    int FTableIndex;
    plat::JsonPtr FTableJo;
    const TOrviSheetInfoList *FSheetInfoList;
};
