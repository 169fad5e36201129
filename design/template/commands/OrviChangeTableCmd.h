#pragma once
// Designer commands that delete a table or a field. Each takes a snapshot of
// the template's form list, formulas and privileges, which the deletion may
// change, and restores it on undo.

#include "OrviTemplateCmd.h"

#include <memory>
#include <vector>

class TOrviChartShapeDefineManager;
class TOrviFieldCellTypeHolder;
class TOrviFormGridManager;
class TOrviSheetInfoList;
class TOrviTableExtentInfoHolder;
class TOrviTempateExtentInfoHolder;

class TOrviChangeTableCmd : public TOrviTableCmd
{
public:
    // Without a chart definition manager the chart steps are skipped.
    TOrviChangeTableCmd(TOrviUserTemplate *ATemplate, const TOrviTableMap *ATable,
                        TOrviChartShapeDefineManager *AChartDefineManager);
    ~TOrviChangeTableCmd() override;

protected:
    void ChartSaveToFixup() const;
    void ChartUpdate() const;
    void RestoreTemplateInfo() const;

    TOrviChartShapeDefineManager *FChartDefineManager;
    std::unique_ptr<TOrviTempateExtentInfoHolder> FTemplateInfoHolder;
};

// Fill configurations outside the template (an assign-value procedure an
// open designer view edits) lose the table with it: undo gives it back to
// those still without a destination, with the items they had.
class TOrviDelTableCmd : public TOrviChangeTableCmd
{
public:
    TOrviDelTableCmd(TOrviUserTemplate *ATemplate, TOrviTableMap *ATable,
                     TOrviChartShapeDefineManager *AChartDefineManager, const TOrviSheetInfoList *ASheetInfoList);
    ~TOrviDelTableCmd() override;

protected:
    void Exec() override;
    void Undo() override;

private:
    struct TLostFill;
    void GiveBackFills(const TOrviTableMap &ATable) const;

    int FTableIndex;
    plat::JsonPtr FTablePersistece;
    QString FGridName;
    const TOrviSheetInfoList *FSheetInfoList;
    std::vector<TLostFill> FLostFills;
};

class TOrviDelFieldCmd : public TOrviChangeTableCmd
{
public:
    TOrviDelFieldCmd(TOrviUserTemplate *ATemplate, const TOrviTableMap *ATable, const TOrviFieldMap *AFieldMap,
                     TOrviChartShapeDefineManager *AChartDefineManager, const TOrviSheetInfoList *ASheetInfoList);
    ~TOrviDelFieldCmd() override;

protected:
    void Exec() override;
    void Undo() override;

private:
    QString FFieldCaption;
    int FFiledIndex;
    plat::JsonPtr FFieldPersistece;
    QString FGridName;
    const TOrviSheetInfoList *FSheetInfoList;
    std::unique_ptr<TOrviTableExtentInfoHolder> FTableExtentInfoHolder;
};

// The table takes the settings and fields of a changed copy (fields matched
// by inner id keep their identity) and gets them back from its snapshot on
// undo. A changed caption is followed: undo finds the table by it.
class TOrviAppendTableCmd : public TOrviChangeTableCmd
{
public:
    TOrviAppendTableCmd(TOrviUserTemplate *ATemplate, TOrviTableMap *ASrcTable, TOrviTableMap *AAppendDataTable,
                        const TOrviSheetInfoList *ASheetInfoList, const TOrviFormGridManager *AGridList);
    ~TOrviAppendTableCmd() override;

protected:
    void Exec() override;
    void Undo() override;

private:
    void AssignTable(TOrviTableMap &ATable, const plat::JsonPtr &ATableJo) const;

    std::unique_ptr<TOrviFieldCellTypeHolder> FTableCellTypeHolder;
    plat::JsonPtr FSrcTableJo;
    plat::JsonPtr FAppendDataTableJo;
    QString FAppendTableCaption;
    const TOrviFormGridManager *FGridList;
};
