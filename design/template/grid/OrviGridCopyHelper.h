#pragma once
// Copies a rectangle of cells between a dialog's grid and the sheet grid it
// edits: column widths and styles, row heights and styles, values, texts,
// merges, styles and fonts. The dialog's grid keeps its row 0 and column 0
// as its own header, so what is copied into it starts at column 1, row 1.
// Neither grid is owned. Main thread only.

#include <QtCore/QRect>

#include <cstdint>

class TGxCell;
class TGxCustomDataGrid;
class TGxCustomGrid;

class TOrviGridCopyHelper
{
public:
    explicit TOrviGridCopyHelper(TGxCustomDataGrid &ASrcGrid) : FSrcGrid(ASrcGrid) {}

    TGxCustomDataGrid &SrcGrid() const { return FSrcGrid; }
    TGxCustomDataGrid *DsgnGrid() const { return FDsgnGrid; }

    // Keeps AGrid as the sheet grid and copies its inclusive range ARange
    // into the dialog's grid at column 1, row 1.
    void SetGrid(TGxCustomDataGrid &AGrid, const QRect &ARange);
    // Copies the dialog grid's client cells into the sheet grid with their
    // top-left at ARange's left column and top row. A dialog grid without
    // client rows or columns copies nothing, so the sheet keeps its cells.
    void SaveDesign(const QRect &ARange);
    // Each data column of the sheet takes as its title the text of the
    // dialog grid's last row, one dialog column per sheet column.
    void AdjustColTitles();
    void AdjustRowTitles() {}

    // Copies the inclusive range ARange of ASource into ATarget at column
    // ACol, row ARow; an empty range copies nothing. ATarget's automatic row
    // height and update bracket are restored also when the copy fails.
    static void CopyRange(TGxCustomGrid &ASource, const QRect &ARange, TGxCustomGrid &ATarget, std::int32_t ACol,
                          std::int32_t ARow);
    // One cell with its content and settings, edit text, spans, display text,
    // style and font; a missing source clears the target.
    static void CopyCell(TGxCell *ASource, TGxCustomGrid &ATarget, std::int32_t ACol, std::int32_t ARow);

private:
    TGxCustomDataGrid &FSrcGrid;
    TGxCustomDataGrid *FDsgnGrid = nullptr;
};

// The grid outlook dialog's name for the same helper.
using TGridCopyHelper = TOrviGridCopyHelper;
