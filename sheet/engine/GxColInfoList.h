#pragma once
// The column formats of one sheet, one entry per column, kept sorted by
// column so that lookups are binary searches and saving can join runs of
// neighbouring columns with equal formats into one column range record.

#include <cstdint>
#include <memory>
#include <vector>

class TGxColInfoRecord;
class TGxWriter;

struct TGxColInfo
{
    std::uint16_t CellType = 0;
    std::uint16_t Col = 0;
    std::uint16_t Options = 0;
    std::uint16_t Width = 0;
    std::uint16_t XF = 0;

    bool SameFormat(const TGxColInfo &AOther) const;
};

class TGxColInfoList
{
public:
    // The column's entry, inserted with every field zero when missing.
    TGxColInfo &Add(std::uint16_t ACol);
    // Gives every column of the record's range the record's format.
    void Add(std::unique_ptr<TGxColInfoRecord> ARecord);
    // True with the entry's index, else false with the index it would take.
    bool Find(std::uint16_t ACol, int &AIndex) const;
    TGxColInfo *GetItem(int AIndex);
    int Count() const { return int(FItems.size()); }
    void SaveRecords(TGxWriter &AWriter) const;

private:
    std::vector<TGxColInfo> FItems;
};
