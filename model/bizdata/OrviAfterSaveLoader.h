#pragma once
// Loading the answer to a save into a form's object set, over the set class
// of its kind of form: the control-based forms' (OrviFormIOLoad) and the
// sheet forms' (OrviSheetFormIOLoad). Each kind defines which answer fields
// it keeps (FilterAfterSaveField) and how its set forgets what was sent
// (BeginAfterSave); the rest is shared, defined in OrviAfterSaveLoader_impl.h
// and instantiated once per kind beside those two.

#include "OrviBizObjectSetLoader.h"

class TOrviDataTable;

template <class TSet>
class TOrviAfterSaveLoader : public TOrviBizObjectSetLoader
{
public:
    // Keeps only the object-id field, the state fields and the auto numbers
    // generated on save.
    virtual void FilterAfterSaveField(TOrviDataTable &ADataTable, TOrviBizField &AField, bool &AIsSkip);
    // The set is unchanged and its removed ids are cleared; each answer row
    // updates the record its "orviClientId" was sent for (rows for records
    // gone since are skipped). Without that column nothing is loaded.
    virtual void UpdateAfterSave(TSet &ABizObjectSet, TOrviDataTable &ADataTable);

    template <class TLoader>
    static void ExecuteAfterSave(TSet &ABizObjectSet, TOrviDataTable &ADataTable)
    {
        TLoader().UpdateAfterSave(ABizObjectSet, ADataTable);
    }

protected:
    // Marks the set unchanged and clears its removed ids.
    void BeginAfterSave(TSet &ABizObjectSet);
    // The master table's answer: its first row into the set's one record;
    // no client id is used.
    void UpdateFirstRecordAfterSave(TSet &ABizObjectSet, TOrviDataTable &ADataTable);
    void BuildAfterSaveMap(TOrviDataTable &ADataTable, TOrviBizIndexMap &AMap);

private:
    TSet *FAfterSaveSet = nullptr;
};
