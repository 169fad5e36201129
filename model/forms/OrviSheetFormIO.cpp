#include "OrviSheetFormIO.h"

#include "OrviBizObjectSetList.h"
#include "OrviCrossBizTable.h"
#include "OrviCrossTableIO.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviMultiBizObjectSet.h"
#include "OrviRangeForm.h"
#include "OrviSheetFormIOLoad.h"
#include "OrviSheetFormIOSave.h"
#include "OrviUserFormBizObjectSet.h"

namespace {

enum TSheetFormSetKind : std::uint8_t { sfkMaster, sfkDetail, sfkCross };

// The sets this unit serves, each with its kind.
template <class TProc>
void ForSheetFormSets(TOrviFormBizObjectSetList &ASets, TProc AProc)
{
    TOrviBizObjectSet *master = ASets.GetMainBizObjectSet();
    for (int i = 0; i < ASets.Count(); ++i) {
        auto *set = dynamic_cast<TOrviUserFormBizObjectSet *>(ASets.GetBizObjectSet(i));
        if (set == master)
            AProc(*set, sfkMaster);
        else if (dynamic_cast<TOrviMultiBizObjectSet *>(set))
            AProc(*set, sfkDetail);
        else if (dynamic_cast<TOrviCrossBizTable *>(set))
            AProc(*set, sfkCross);
    }
}

} // namespace

void TOrviSheetFormIO::LoadFormData(TOrviFormBizObjectSetList &ASets, const TOrviDataTableList &AFormData)
{
    ForSheetFormSets(ASets, [&](TOrviUserFormBizObjectSet &ASet, TSheetFormSetKind AKind) {
        TOrviDataTable *table = AFormData.Find(ASet.GetBizClassCaption());
        if (!table)
            return;
        if (AKind == sfkMaster)
            TOrviBizObjectSetLoader::ExecuteInit<OrviSheetFormIOLoad::TOrviMainTableLoader>(ASet, *table, true);
        else if (AKind == sfkCross)
            TOrviBizObjectSetLoader::ExecuteInit<OrviSheetFormIOLoad::TOrviCrossTableLoader>(ASet, *table, true);
        else
            TOrviBizObjectSetLoader::ExecuteInit<OrviSheetFormIOLoad::TOrviMultiBizObjectSetLoader>(ASet, *table, true);
    });
}

void TOrviSheetFormIO::FixedupFormulaValue(TOrviFormBizObjectSetList &ASets, const TOrviDataTableList &AFormData)
{
    using namespace OrviSheetFormIOLoad;
    ForSheetFormSets(ASets, [&](TOrviUserFormBizObjectSet &ASet, TSheetFormSetKind AKind) {
        TOrviDataTable *table = AFormData.Find(ASet.GetBizClassCaption());
        if (!table || AKind == sfkCross || !ASet.HasFormulaField())
            return;
        if (AKind == sfkMaster)
            TOrviMainTableLoader::FixedupFormulaValue(ASet, *table);
        else
            TOrviMultiBizObjectSetLoader::FixedupFormulaValue(ASet, *table);
    });
}

void TOrviSheetFormIO::SaveChangedData(TOrviFormBizObjectSetList &ASets, TOrviFormDataTableList &ADataTableList)
{
    using OrviSheetFormIOSave::TOrviCrossTableDataSaver;
    using OrviSheetFormIOSave::TOrviMultiBizObjectDataSaver;
    using OrviSheetFormIOSave::TOrviUserFormObjDataSaver;
    ForSheetFormSets(ASets, [&](TOrviUserFormBizObjectSet &ASet, TSheetFormSetKind AKind) {
        if (AKind == sfkCross)
            TOrviUserFormObjDataSaver::ExecuteSaveChanged<TOrviCrossTableDataSaver>(ASet, *ADataTableList.AddDataTable());
        else
            TOrviUserFormObjDataSaver::ExecuteSaveChanged<TOrviMultiBizObjectDataSaver>(
                ASet, *ADataTableList.AddDataTable());
    });
}

void TOrviSheetFormIO::UpdateByDeltaData(TOrviFormBizObjectSetList &ASets, const TOrviDataTableList &AAnswer)
{
    using namespace OrviSheetFormIOLoad;
    ASets.BeginUpdate();
    try {
        for (int i = 0; i < AAnswer.Count(); ++i) {
            TOrviDataTable &table = *AAnswer.GetItem(i);
            auto *set = dynamic_cast<TOrviUserFormBizObjectSet *>(ASets.FindByBizClassCaption(table.GetTableCaption()));
            if (!set)
                continue;
            if (set == ASets.GetMainBizObjectSet())
                TOrviUserFormObjectSetLoader::ExecuteAfterSave<TOrviMainTableLoader>(*set, table);
            else if (dynamic_cast<TOrviMultiBizObjectSet *>(set))
                TOrviUserFormObjectSetLoader::ExecuteAfterSave<TOrviMultiBizObjectSetLoader>(*set, table);
            else if (dynamic_cast<TOrviCrossBizTable *>(set))
                TOrviUserFormObjectSetLoader::ExecuteAfterSave<TOrviCrossTableLoader>(*set, table);
        }
    } catch (...) {
        ASets.EndUpdate();
        throw;
    }
    ASets.EndUpdate();
    QString lacking;
    ForSheetFormSets(ASets, [&](TOrviUserFormBizObjectSet &ASet, TSheetFormSetKind) {
        if (ASet.SentObjects().TakeLackingID() && lacking.isEmpty())
            lacking = ASet.GetBizClassCaption();
    });
    if (!lacking.isEmpty())
        RaiseOrviErrorFmt(QStringLiteral("数据表[%1]的保存结果缺少记录标识，请联系开发人员检查!"), lacking);
}
