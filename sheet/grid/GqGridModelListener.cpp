/*
 * Copies a data model's changes into the grid, always in the direction from model to grid.
 * Deletions are passed on as they come, while insertions first make room in the grid and then go
 * through ModelCellsChanged, so one loop does all copying of texts and values.
 */
#include "GqGridModelListener.h"

#include "GxCell.h"
#include "GxCustomGrid.h"

void TGqGridModelListener::ModelCellsChanged(std::int32_t ALeftCol, std::int32_t ATopRow, std::int32_t ARightCol,
                                             std::int32_t ABottomRow, IGqGridModel &AModel)
{
    for (std::int32_t row = ATopRow; row <= ABottomRow; ++row) {
        for (std::int32_t col = ALeftCol; col <= ARightCol; ++col) {
            const QString text = AModel.GetCellText(col, row);
            const QVariant value = AModel.GetCellValue(col, row);
            TGxCell *cell = nullptr;
            // A cell that exists is written even when the model now holds nothing there, so its
            // former text and value do not linger.
            if (FOwner.SeekCell(col, row, cell)) {
                cell->SetDisplayText(text, false);
                cell->LoadModelValue(value);
                continue;
            }
            if (!text.isEmpty())
                FOwner.GetCells(col, row).SetDisplayText(text, false);
            if (!value.isNull())
                FOwner.GetCells(col, row).LoadModelValue(value);
        }
    }
}

void TGqGridModelListener::ModelRowsChanged(std::int32_t AIndex, std::int32_t ACount, bool AInserted,
                                            IGqGridModel &AModel)
{
    if (!AInserted) {
        FOwner.DoDeleteRow(AIndex, ACount);
        return;
    }
    FOwner.DoInsertRow(AIndex, false, ACount);
    // The rows must be inserted first, or the new texts would land in the rows about to move.
    // Bounds are inclusive: 2 rows inserted at 5 fill rows 5 to 6.
    ModelCellsChanged(0, AIndex, AModel.GetColCount() - 1, AIndex + ACount - 1, AModel);
}

void TGqGridModelListener::ModelColsChanged(std::int32_t AIndex, std::int32_t ACount, bool AInserted,
                                            IGqGridModel &AModel)
{
    if (!AInserted) {
        FOwner.DoDeleteCol(AIndex, ACount);
        return;
    }
    FOwner.DoInsertCol(AIndex, ACount);
    ModelCellsChanged(AIndex, 0, AIndex + ACount - 1, AModel.GetRowCount() - 1, AModel);
}
