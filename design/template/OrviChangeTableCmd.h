#pragma once
// Designer commands that delete a table or a field. Each takes a snapshot of
// the template's form list, formulas and privileges, which the deletion may
// change, and restores it on undo.

#include "OrviTemplateCmd.h"

#include <memory>

class TOrviChartShapeDefineManager;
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

class TOrviDelTableCmd : public TOrviChangeTableCmd
{
public:
    TOrviDelTableCmd(TOrviUserTemplate *ATemplate, TOrviTableMap *ATable,
                     TOrviChartShapeDefineManager *AChartDefineManager, const TOrviSheetInfoList *ASheetInfoList);

protected:
    void Exec() override;
    void Undo() override;

private:
    int FTableIndex;
    plat::JsonPtr FTablePersistece;
    QString FGridName;
    const TOrviSheetInfoList *FSheetInfoList;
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
