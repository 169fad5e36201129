#pragma once
// The saver of a form's object set into a delta data table, over the set
// class of its kind of form: the control-based forms' (OrviFormIOSave) and
// the sheet forms' (OrviSheetFormIOSave). Each kind defines SaveChanged,
// since the two read their removed ids differently; the savers of a kind
// write the rows in SaveChangedObjects.

class TOrviFormDeltDataTable;

template <class TSet>
class TOrviObjDataSaver
{
public:
    TOrviObjDataSaver() = default;
    virtual ~TOrviObjDataSaver() = default;
    TOrviObjDataSaver(const TOrviObjDataSaver &) = delete;
    TOrviObjDataSaver &operator=(const TOrviObjDataSaver &) = delete;

    // The rows first, then the removed ids: a saved record emptied while
    // the rows are written is deleted by the same save.
    void SaveChanged(TSet &ABizObjectSet, TOrviFormDeltDataTable &ADataTable);

    template <class TSaver>
    static void ExecuteSaveChanged(TSet &ABizObjectSet, TOrviFormDeltDataTable &ADataTable)
    {
        TSaver().SaveChanged(ABizObjectSet, ADataTable);
    }

protected:
    // Nothing in the base.
    virtual void SaveChangedObjects(TSet &, TOrviFormDeltDataTable &) {}
};
