/*
 * Adapts the shared after-save loader to form object sets: it resets the set's change state,
 * filters the fields taken from the answer and updates the main table's first record.
 */
#include "OrviFormIOLoad.h"

#include "OrviAfterSaveLoader_impl.h"
#include "OrviBizField.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviDeltaTableWriter.h"
#include "OrviFormObjectSet.h"

template <>
void TOrviAfterSaveLoader<TOrviFormObjectSet>::FilterAfterSaveField(TOrviDataTable &, TOrviBizField &AField,
                                                                    bool &AIsSkip)
{
    AIsSkip = !TOrviDeltaTableWriter::IsAfterSaveField(*FAfterSaveSet, AField,
                                                       FAfterSaveSet->IsAutoCodeAndCreateOnSaveField(AField));
}

template <>
void TOrviAfterSaveLoader<TOrviFormObjectSet>::BeginAfterSave(TOrviFormObjectSet &ABizObjectSet)
{
    // The field filter dereferences this pointer, so it must be set before any field is filtered.
    FAfterSaveSet = &ABizObjectSet;
    ABizObjectSet.SetChanged(false);
    ABizObjectSet.ClearRemovedObject();
}

// Matches the extern template declaration in the header, so other units link to this single
// instantiation.
template class TOrviAfterSaveLoader<TOrviFormObjectSet>;

namespace OrviFormIOLoad {

void TOrviMainTableLoader::UpdateAfterSave(TOrviFormObjectSet &ABizObjectSet, TOrviDataTable &ADataTable)
{
    UpdateFirstRecordAfterSave(ABizObjectSet, ADataTable);
}

} // namespace OrviFormIOLoad
