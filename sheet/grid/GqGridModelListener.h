#pragma once
// The grid's listener on its data model: the model's reports become the
// grid's direct row and column operations and cell texts and values.

#include "GqGridModels.h"

class TGxCustomGrid;

class TGqGridModelListener : public IGqGridModelListener
{
public:
    explicit TGqGridModelListener(TGxCustomGrid &AOwner) : FOwner(AOwner) {}

    // A position with an empty text and a Null value gets no cell; an
    // existing cell takes both.
    void ModelCellsChanged(std::int32_t ALeftCol, std::int32_t ATopRow, std::int32_t ARightCol, std::int32_t ABottomRow,
                           IGqGridModel &AModel) override;
    // Inserted rows (columns) are filled from the model.
    void ModelRowsChanged(std::int32_t AIndex, std::int32_t ACount, bool AInserted, IGqGridModel &AModel) override;
    void ModelColsChanged(std::int32_t AIndex, std::int32_t ACount, bool AInserted, IGqGridModel &AModel) override;

private:
    TGxCustomGrid &FOwner;
};
