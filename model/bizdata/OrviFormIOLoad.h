#pragma once
// Loading the answer to a save into the sets of a control-based form. The
// sheet forms have loaders of the same names; these are the control-based
// form's own.

#include "OrviBizObjectSetLoader.h"

class TOrviDataTable;
class TOrviFormObjectSet;

namespace OrviFormIOLoad {

class TOrviFormObjectSetLoader : public TOrviBizObjectSetLoader
{
public:
    // Keeps only the object-id field, state fields and the auto-number
    // fields generated on save.
    virtual void FilterAfterSaveField(TOrviDataTable &ADataTable, TOrviBizField &AField, bool &AIsSkip);
    // The set is unchanged and its removed ids are cleared; each answer row
    // updates the record its "orviClientId" was sent for (rows for records
    // gone since are skipped). Without that column nothing is loaded.
    virtual void UpdateAfterSave(TOrviFormObjectSet &ABizObjectSet, TOrviDataTable &ADataTable);

    template <class TLoader>
    static void ExecuteAfterSave(TOrviFormObjectSet &ABizObjectSet, TOrviDataTable &ADataTable)
    {
        TLoader().UpdateAfterSave(ABizObjectSet, ADataTable);
    }

protected:
    // Marks the set unchanged and clears its removed ids.
    void BeginAfterSave(TOrviFormObjectSet &ABizObjectSet);
    void BuildAfterSaveMap(TOrviDataTable &ADataTable, TOrviBizIndexMap &AMap);

private:
    TOrviFormObjectSet *FFormBizObjectSet = nullptr;
};

// The master table: the first answer row into the single record.
class TOrviMainTableLoader : public TOrviFormObjectSetLoader
{
public:
    void UpdateAfterSave(TOrviFormObjectSet &ABizObjectSet, TOrviDataTable &ADataTable) override;
};

class TOrviMultiBizObjectSetLoader : public TOrviFormObjectSetLoader
{
};

} // namespace OrviFormIOLoad
