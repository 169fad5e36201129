/*
 * Routes the whole-form steps to the master set and the extended detail sets, pairing a set with a
 * table by its caption. Loading, formula fix-up and saving walk the sets through one shared
 * filter; the save answer walks the tables instead and looks up the set for each. The steps build
 * on one another: formula fix-up compares records with the rows they were loaded from, and the
 * answer step asks SentObjects, filled by the save, which records still lack an id.
 */
#include "OrviSheetFormIO.h"

#include "OrviBizObjectSetList.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviMultiBizObjectSet.h"
#include "OrviRangeForm.h"
#include "OrviSheetFormIOLoad.h"
#include "OrviSheetFormIOSave.h"
#include "OrviUserFormBizObjectSet.h"

namespace {

// The sets this unit serves, each with whether it is the master.
template <class TProc>
void ForSheetFormSets(TOrviFormBizObjectSetList &ASets, TProc AProc)
{
    // The master is served whatever its user-form class; another set must also be a
    // TOrviMultiBizObjectSet, which keeps cross tables out.
    TOrviBizObjectSet *master = ASets.GetMainBizObjectSet();
    for (int i = 0; i < ASets.Count(); ++i) {
        auto *set = dynamic_cast<TOrviUserFormBizObjectSet *>(ASets.GetBizObjectSet(i));
        if (!set || (set != master && !dynamic_cast<TOrviMultiBizObjectSet *>(set)))
            continue;
        AProc(*set, set == master);
    }
}

} // namespace

void TOrviSheetFormIO::LoadFormData(TOrviFormBizObjectSetList &ASets, const TOrviDataTableList &AFormData)
{
    ForSheetFormSets(ASets, [&](TOrviUserFormBizObjectSet &ASet, bool IsMaster) {
        TOrviDataTable *table = AFormData.Find(ASet.GetBizClassCaption());
        if (!table)
            return;
        if (IsMaster)
            TOrviBizObjectSetLoader::ExecuteInit<OrviSheetFormIOLoad::TOrviMainTableLoader>(ASet, *table, true);
        else
            TOrviBizObjectSetLoader::ExecuteInit<OrviSheetFormIOLoad::TOrviMultiBizObjectSetLoader>(ASet, *table, true);
    });
}

void TOrviSheetFormIO::FixedupFormulaValue(TOrviFormBizObjectSetList &ASets, const TOrviDataTableList &AFormData)
{
    using namespace OrviSheetFormIOLoad;
    ForSheetFormSets(ASets, [&](TOrviUserFormBizObjectSet &ASet, bool IsMaster) {
        TOrviDataTable *table = AFormData.Find(ASet.GetBizClassCaption());
        // Without a formula field there is nothing to compare, so no column map is built.
        if (!table || !ASet.HasFormulaField())
            return;
        if (IsMaster)
            TOrviMainTableLoader::FixedupFormulaValue(ASet, *table);
        else
            TOrviMultiBizObjectSetLoader::FixedupFormulaValue(ASet, *table);
    });
}

void TOrviSheetFormIO::SaveChangedData(TOrviFormBizObjectSetList &ASets, TOrviFormDataTableList &ADataTableList)
{
    using OrviSheetFormIOSave::TOrviMultiBizObjectDataSaver;
    using OrviSheetFormIOSave::TOrviUserFormObjDataSaver;
    ForSheetFormSets(ASets, [&](TOrviUserFormBizObjectSet &ASet, bool) {
        // The table is added before anything is known about changes, so an unchanged set yields
        // one too: a master and two detail sets give three tables.
        TOrviUserFormObjDataSaver::ExecuteSaveChanged<TOrviMultiBizObjectDataSaver>(ASet,
                                                                                    *ADataTableList.AddDataTable());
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
        }
    } catch (...) {
        // BeginUpdate needs its EndUpdate on failure as well, or the sets would stay in update
        // mode.
        ASets.EndUpdate();
        throw;
    }
    // Closed before the id check, so that the error raised below leaves no open bracket.
    ASets.EndUpdate();
    QString lacking;
    ForSheetFormSets(ASets, [&](TOrviUserFormBizObjectSet &ASet, bool) {
        // TakeLackingID stands first in the condition and so runs for each set served, even after
        // one was found; the message names the first.
        if (ASet.SentObjects().TakeLackingID() && lacking.isEmpty())
            lacking = ASet.GetBizClassCaption();
    });
    if (!lacking.isEmpty())
        RaiseOrviErrorFmt(QStringLiteral("数据表[%1]的保存结果缺少记录标识，请联系开发人员检查!"), lacking);
}
