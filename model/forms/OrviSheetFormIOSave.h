#pragma once
// Writing the changes of a sheet form's set into a delta data table (the
// new and modified records as rows, the removed ids as deleted), and the
// full data table of a set. The control-based forms have savers of the same
// names (OrviFormIOSave); these are the sheet form's own. Main thread only.

#include "OrviObjDataSaver.h"

#include <memory>

class TOrviDataTable;
class TOrviUserFormBizObjectSet;

// The removed ids are those of a detail or cross table since the last load
// or answer.
template <>
void TOrviObjDataSaver<TOrviUserFormBizObjectSet>::SaveChanged(TOrviUserFormBizObjectSet &ABizObjectSet,
                                                               TOrviFormDeltDataTable &ADataTable);

namespace OrviSheetFormIOSave {

using TOrviUserFormObjDataSaver = TOrviObjDataSaver<TOrviUserFormBizObjectSet>;

// The master and the extended detail tables.
class TOrviMultiBizObjectDataSaver : public TOrviUserFormObjDataSaver
{
protected:
    // Caption and columns (TOrviDeltaTableWriter), also for a set without
    // records, so that its deletions name their table; one row per new or
    // modified record, new empty ones left out, each with its position as
    // "orviClientId" (detail tables) and without the auto numbers
    // generated on save when new. The set remembers which record each row
    // came from.
    void SaveChangedObjects(TOrviUserFormBizObjectSet &ABizObjectSet, TOrviFormDeltDataTable &ADataTable) override;
};

class TOrviUserFormObjectDataBuilder
{
public:
    TOrviUserFormObjectDataBuilder() = delete;

    // Caption, one column per field but the system key fields, and one row
    // per record that is shown (or any with IsIncludeHideRow) and not
    // wholly empty. The caller owns the table; a failure raises
    // "构建数据表[<caption>]时出错，错误原因:<message>".
    static std::unique_ptr<TOrviDataTable> BuildDataTable(TOrviUserFormBizObjectSet &ABizObjectSet,
                                                          bool IsIncludeHideRow);
};

} // namespace OrviSheetFormIOSave
