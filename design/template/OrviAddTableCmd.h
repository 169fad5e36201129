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
