#include "OrviFormIOLoad.h"

#include "OrviBizField.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviDeltaTableWriter.h"
#include "OrviFormObjectSet.h"

namespace OrviFormIOLoad {

void TOrviFormObjectSetLoader::FilterAfterSaveField(TOrviDataTable &ADataTable, TOrviBizField &AField, bool &AIsSkip)
{
    (void)ADataTable;
    AIsSkip = !TOrviDeltaTableWriter::IsAfterSaveField(*FFormBizObjectSet, AField,
                                                       FFormBizObjectSet->IsAutoCodeAndCreateOnSaveField(AField));
}

void TOrviFormObjectSetLoader::BeginAfterSave(TOrviFormObjectSet &ABizObjectSet)
{
    FFormBizObjectSet = &ABizObjectSet;
    ABizObjectSet.SetChanged(false);
    ABizObjectSet.ClearRemovedObject();
}

void TOrviFormObjectSetLoader::BuildAfterSaveMap(TOrviDataTable &ADataTable, TOrviBizIndexMap &AMap)
{
    TOrviBizIndexMapBuilder::Build(true, *FFormBizObjectSet, ADataTable, AMap,
                                   [this](TOrviDataTable &ATable, TOrviBizField &AField, bool &AIsSkip) {
                                       FilterAfterSaveField(ATable, AField, AIsSkip);
                                   });
}

void TOrviFormObjectSetLoader::UpdateAfterSave(TOrviFormObjectSet &ABizObjectSet, TOrviDataTable &ADataTable)
{
    BeginAfterSave(ABizObjectSet);
    LoadAnswerRows(ABizObjectSet, ABizObjectSet.SentObjects(), ADataTable,
                   [&](TOrviBizIndexMap &AMap) { BuildAfterSaveMap(ADataTable, AMap); });
}

void TOrviMainTableLoader::UpdateAfterSave(TOrviFormObjectSet &ABizObjectSet, TOrviDataTable &ADataTable)
{
    BeginAfterSave(ABizObjectSet);
    if (ABizObjectSet.GetObjectCount() == 0 || ADataTable.GetDataRowCount() == 0)
        return;
    const TOrviBizObjectSetLoadScope loading(ABizObjectSet);
    TOrviBizIndexMap map;
    BuildAfterSaveMap(ADataTable, map);
    LoadBizObject(*ABizObjectSet.GetBizObject(0), *ADataTable.DataRows(0), map, false);
}

} // namespace OrviFormIOLoad
