/*
 * Owns records in index order and hands the filled slots to a writer.
 */
#include "GxRecordList.h"

#include "GxDataRecord.h"
#include "GxWriter.h"

TGxRecordList::TGxRecordList() = default;
TGxRecordList::~TGxRecordList() = default;

int TGxRecordList::Add(std::unique_ptr<TGxDataRecord> ARecord)
{
    // A null record is stored as well and takes an index, which makes an empty slot.
    FItems.push_back(std::move(ARecord));
    return Count() - 1;
}

TGxDataRecord *TGxRecordList::GetItem(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FItems[size_t(AIndex)].get() : nullptr;
}

void TGxRecordList::SaveRecords(TGxWriter &AWriter)
{
    for (const auto &item : FItems)
        if (item)
            item->Save(AWriter);
}

int TGxRecordList::SmartAdd(std::unique_ptr<TGxDataRecord> ARecord)
{
    // A linear scan, so the cost of each call grows with the list. ARecord must not be null, as it
    // is dereferenced at the first filled slot.
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)] && FItems[size_t(i)]->IsEqual(*ARecord))
            return i;
    return Add(std::move(ARecord));
}

void TGxRecordList::SaveToStream(QIODevice &AStream)
{
    TGxWriter writer(AStream);
    SaveRecords(writer);
}
