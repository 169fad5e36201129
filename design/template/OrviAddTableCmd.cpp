#include "OrviAddTableCmd.h"

#include "OrviFieldCellTypeHolder.h"

#include "OrviChartManager.h"
#include "OrviTableMap.h"
#include "OrviTableMapSetHelper.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateDesignHelper.h"

TOrviAddTableCmd::TOrviAddTableCmd(TOrviUserTemplate *ATemplate, TOrviTableMap *ATable,
                                   const TOrviSheetInfoList *ASheetInfoList, const TOrviFormGridManager *AGridList)
    : TOrviTemplateCmd(ATemplate),
      FGridList(AGridList),
      FTableJo(ATable->SaveToJson(true, true, true))
{
    if (!TOrviUserTemplateDesignHelper::IsSysTable(*ATemplate, ATable))
        FTableCellTypeHolder = std::make_unique<TOrviNewTableCellTypeHolder>(ASheetInfoList, *ATable);
}

TOrviAddTableCmd::~TOrviAddTableCmd() = default;

void TOrviAddTableCmd::Exec()
{
    FNameSeed = FTemplate->TableMaps().NameSeed();
    TOrviTableMap *table = FTemplate->AddNewTableMap(FTableJo->Clone());
    if (!TOrviUserTemplateDesignHelper::IsSysTable(*FTemplate, table))
        TOrviTableMapSetHelper::FixedupTableMapGrid(*table, FGridList);
    if (FTableCellTypeHolder)
        FTableCellTypeHolder->Execute();
}

void TOrviAddTableCmd::Undo()
{
    FTemplate->TableMaps().Delete(FTemplate->TableMaps().Count() - 1);
    FTemplate->RecoverTableMapNameSeed(FNameSeed);
    if (FTableCellTypeHolder)
        FTableCellTypeHolder->UnExecute();
}

TOrviTemplateSaveCmd::TOrviTemplateSaveCmd(TOrviUserTemplate *ASrcTemplate, const TOrviUserTemplate &AChangedTemplate,
                                           TOrviChartShapeDefineManager *AChartDefineManager,
                                           const TOrviSheetInfoList *ASheetInfoList,
                                           const TOrviFormGridManager *AGridList, TOrviAdjustGrid AIsAdjustGrid)
    : TOrviTemplateCmd(ASrcTemplate),
      FChartDefineManager(AChartDefineManager),
      FOldTemplateJo(ASrcTemplate->SaveToJson()),
      FNewTemplateJo(AChangedTemplate.SaveToJson()),
      FGridList(AGridList)
{
    if (AIsAdjustGrid == TOrviAdjustGrid::Yes)
        FTemplateCellTypeHolder =
            std::make_unique<TOrviEditTemplateCellTypeHolder>(ASheetInfoList, AChangedTemplate, *ASrcTemplate);
}

TOrviTemplateSaveCmd::~TOrviTemplateSaveCmd() = default;

void TOrviTemplateSaveCmd::Exec()
{
    ReadTemplate(FNewTemplateJo);
    if (FTemplateCellTypeHolder)
        FTemplateCellTypeHolder->Execute();
}

void TOrviTemplateSaveCmd::Undo()
{
    ReadTemplate(FOldTemplateJo);
    if (FTemplateCellTypeHolder)
        FTemplateCellTypeHolder->UnExecute();
}

void TOrviTemplateSaveCmd::ReadTemplate(const plat::JsonPtr &ATemplateJo) const
{
    if (FChartDefineManager)
        FChartDefineManager->SaveToFixup();
    FTemplate->ReadFromJson(ATemplateJo->Clone());
    TOrviUserTemplateDesignHelper::FixedupTemplateTableMapedGrid(*FTemplate, FGridList);
    if (FChartDefineManager)
        FChartDefineManager->Update(FTemplate);
}
