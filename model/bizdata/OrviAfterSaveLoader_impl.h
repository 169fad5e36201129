#pragma once
// The shared members of TOrviAfterSaveLoader, for the two sources that
// instantiate it; they need the set class complete.

#include "OrviAfterSaveLoader.h"

#include "OrviBizObjectSet.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"

template <class TSet>
void TOrviAfterSaveLoader<TSet>::BuildAfterSaveMap(TOrviDataTable &ADataTable, TOrviBizIndexMap &AMap)
{
    TOrviBizIndexMapBuilder::Build(true, *FAfterSaveSet, ADataTable, AMap,
                                   [this](TOrviDataTable &ATable, TOrviBizField &AField, bool &AIsSkip) {
                                       FilterAfterSaveField(ATable, AField, AIsSkip);
                                   });
}

template <class TSet>
void TOrviAfterSaveLoader<TSet>::UpdateAfterSave(TSet &ABizObjectSet, TOrviDataTable &ADataTable)
{
    BeginAfterSave(ABizObjectSet);
    this->LoadAnswerRows(ABizObjectSet, ABizObjectSet.SentObjects(), ADataTable,
                         [&](TOrviBizIndexMap &AMap) { BuildAfterSaveMap(ADataTable, AMap); });
}

template <class TSet>
void TOrviAfterSaveLoader<TSet>::UpdateFirstRecordAfterSave(TSet &ABizObjectSet, TOrviDataTable &ADataTable)
{
    BeginAfterSave(ABizObjectSet);
    if (ABizObjectSet.GetObjectCount() == 0 || ADataTable.GetDataRowCount() == 0)
        return;
    const TOrviBizObjectSetLoadScope loading(ABizObjectSet);
    TOrviBizIndexMap map;
    BuildAfterSaveMap(ADataTable, map);
    this->LoadBizObject(*ABizObjectSet.GetBizObject(0), *ADataTable.DataRows(0), map, false);
}
