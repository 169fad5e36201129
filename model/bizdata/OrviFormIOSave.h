#pragma once
// Writing the changes of a control-based form's set into a delta data
// table: the new and modified records as rows, the removed ids as deleted.
// The sheet forms have savers of the same names; these are the
// control-based form's own.

#include "OrviObjDataSaver.h"

class TOrviFormObjectSet;

// The removed ids are the set's own list.
template <>
void TOrviObjDataSaver<TOrviFormObjectSet>::SaveChanged(TOrviFormObjectSet &ABizObjectSet,
                                                        TOrviFormDeltDataTable &ADataTable);

namespace OrviFormIOSave {

using TOrviUserFormObjDataSaver = TOrviObjDataSaver<TOrviFormObjectSet>;

class TOrviMultiBizObjectDataSaver : public TOrviUserFormObjDataSaver
{
protected:
    // Caption and columns (system fields included, state and button fields
    // not, "orviClientId" for detail sets); one row per new or modified
    // record that is not empty, its position as "orviClientId", dates as
    // their texts and the auto numbers generated on save left out of new
    // records. A saved record that was emptied is recreated instead.
    void SaveChangedObjects(TOrviFormObjectSet &ABizObjectSet, TOrviFormDeltDataTable &ADataTable) override;
};

} // namespace OrviFormIOSave
