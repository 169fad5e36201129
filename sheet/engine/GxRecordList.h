#pragma once
// An ordered list of records that owns them; slots may be empty.

#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;
class TGxDataRecord;
class TGxWriter;

class TGxRecordList
{
public:
    TGxRecordList();
    virtual ~TGxRecordList();

    int Add(std::unique_ptr<TGxDataRecord> ARecord);
    // None for an index outside the list or an empty slot.
    TGxDataRecord *GetItem(int AIndex) const;
    int Count() const { return int(FItems.size()); }
    void Clear() { FItems.clear(); }

    // Saves every record in index order, skipping empty slots.
    virtual void SaveRecords(TGxWriter &AWriter);
    // The index of the first equal record (ARecord is dropped), else appends.
    virtual int SmartAdd(std::unique_ptr<TGxDataRecord> ARecord);
    void SaveToStream(QIODevice &AStream);

protected:
    std::vector<std::unique_ptr<TGxDataRecord>> FItems;
};
