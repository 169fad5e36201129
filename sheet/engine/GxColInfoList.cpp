/*
 * Keeps one format entry per column in column order and packs equal neighbours into range records
 * on saving. Find supplies the insertion point as well as the lookup, and both Add overloads go
 * through it, which keeps the list sorted and free of duplicates.
 */
#include "GxColInfoList.h"

#include "GxSheetRecords.h"
#include "GxWriter.h"

#include <algorithm>

bool TGxColInfo::SameFormat(const TGxColInfo &AOther) const
{
    // Col is not compared, since the test decides whether different columns can share a record.
    return Width == AOther.Width && XF == AOther.XF && Options == AOther.Options && CellType == AOther.CellType;
}

TGxColInfo &TGxColInfoList::Add(std::uint16_t ACol)
{
    int index = 0;
    if (!Find(ACol, index)) {
        TGxColInfo info;
        info.Col = ACol;
        // Inserting can move entries, so references and pointers from earlier Add or GetItem calls
        // may become invalid.
        FItems.insert(FItems.begin() + index, info);
    }
    return FItems[size_t(index)];
}

void TGxColInfoList::Add(std::unique_ptr<TGxColInfoRecord> ARecord)
{
    // The int counter can pass 65535, where a 16-bit one would wrap to 0. Columns already present
    // are overwritten.
    for (int col = ARecord->FirstCol(); col <= ARecord->LastCol(); ++col) {
        TGxColInfo &info = Add(std::uint16_t(col));
        info.Width = ARecord->Width();
        info.XF = ARecord->XF();
        info.Options = ARecord->Options();
        info.CellType = ARecord->CellType();
    }
}

bool TGxColInfoList::Find(std::uint16_t ACol, int &AIndex) const
{
    const auto at = std::lower_bound(FItems.begin(), FItems.end(), ACol,
                                     [](const TGxColInfo &AInfo, std::uint16_t ACol) { return AInfo.Col < ACol; });
    AIndex = int(at - FItems.begin());
    return at != FItems.end() && at->Col == ACol;
}

TGxColInfo *TGxColInfoList::GetItem(int AIndex)
{
    return AIndex >= 0 && AIndex < Count() ? &FItems[size_t(AIndex)] : nullptr;
}

void TGxColInfoList::SaveRecords(TGxWriter &AWriter) const
{
    for (size_t first = 0; first < FItems.size();) {
        size_t last = first;
        // A gap ends a run: columns 3, 4, 5 and 7 with equal formats give the records 3 to 5 and 7
        // to 7.
        while (last + 1 < FItems.size() && FItems[last + 1].Col == FItems[last].Col + 1
               && FItems[last + 1].SameFormat(FItems[first]))
            ++last;
        const TGxColInfo &info = FItems[first];
        TGxColInfoRecord(info.Col, FItems[last].Col, info.XF, info.Width, info.Options, info.CellType).Save(AWriter);
        first = last + 1;
    }
}
