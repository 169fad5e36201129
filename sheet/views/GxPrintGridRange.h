#pragma once
// What part of a grid is printed and which rows and columns repeat on every
// page: all client cells, the selection's bounds, or an explicit range from
// (LeftCol, TopRow) of ColCount x RowCount cells (0 or less: to the last
// column or row). Rows and columns are grid indexes, the fixed ones being 0.
// The range follows its grid's inserts and deletes (IGxStructureChangeNotify).

#include "GxObject.h"
#include "GxStructureChangeNotify.h"

#include <cstdint>

class TGxPrintGridRange : public TGxObject, public IGxStructureChangeNotify
{
public:
    // Copies every setting.
    void Assign(const TGxPrintGridRange &ASource) { *this = ASource; }

    bool IsPrintAll() const { return FIsPrintAll; }
    // True also clears IsPrintSelection.
    void SetIsPrintAll(bool AValue);
    bool IsPrintSelection() const { return FIsPrintSelection; }
    // True also clears IsPrintAll.
    void SetIsPrintSelection(bool AValue);

    // The explicit range moves and grows with inserts at its edges (only
    // when not printing all); the title rows and columns do not grow at
    // their edges.
    void ColsChanged(std::int32_t AIndex, std::int32_t ACount) override;
    void RowsChanged(std::int32_t AIndex, std::int32_t ACount) override;

    std::int32_t TopRow = 1;
    std::int32_t LeftCol = 1;
    std::int32_t RowCount = -1;
    std::int32_t ColCount = -1;
    std::int32_t TopTitleRow = 0;
    std::int32_t TopTitleRowCount = 0;
    std::int32_t BottomTitleRow = 0;
    std::int32_t BottomTitleRowCount = 0;
    std::int32_t LeftTitleCol = 0;
    std::int32_t LeftTitleColCount = 0;
    std::int32_t RightTitleCol = 0;
    std::int32_t RightTitleColCount = 0;
    bool IsPrintTopTitleRowInFirstPage = false;
    bool IsPrintLeftTitleColInFirstPage = false;
    // Counted into the automatic page height.
    bool IsPrintBottomTitleRowInLastPage = false;
    bool IsPrintRightTitleColInLastPage = false;

private:
    bool FIsPrintAll = true;
    bool FIsPrintSelection = false;
};
