#pragma once
// Writing the changes of a control-based form's set into a delta data
// table: the new and modified records as rows, the removed ids as deleted.
// The sheet forms have savers of the same names; these are the
// control-based form's own.

class TOrviFormDeltDataTable;
class TOrviFormObjectSet;

namespace OrviFormIOSave {

class TOrviUserFormObjDataSaver
{
public:
    TOrviUserFormObjDataSaver() = default;
    virtual ~TOrviUserFormObjDataSaver() = default;
    TOrviUserFormObjDataSaver(const TOrviUserFormObjDataSaver &) = delete;
    TOrviUserFormObjDataSaver &operator=(const TOrviUserFormObjDataSaver &) = delete;

    // The rows first, then the removed ids: a saved record emptied while
    // the rows are written is deleted by the same save.
    void SaveChanged(TOrviFormObjectSet &ABizObjectSet, TOrviFormDeltDataTable &ADataTable);

    template <class TSaver>
    static void ExecuteSaveChanged(TOrviFormObjectSet &ABizObjectSet, TOrviFormDeltDataTable &ADataTable)
    {
        TSaver().SaveChanged(ABizObjectSet, ADataTable);
    }

protected:
    // Nothing in the base.
    virtual void SaveChangedObjects(TOrviFormObjectSet &ABizObjectSet, TOrviFormDeltDataTable &ADataTable);
};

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
