// Where the grid's row and column edits go: an attached undo history, an
// attached data model, or the grid itself.

#include "GqGridModelListener.h"
#include "GxCommandManager.h"
#include "GxCustomGrid.h"
#include "GxGridCommand.h"

void TGxCustomGrid::SetCommandHistory(TVornGridCommandHistory *AValue)
{
    if (AValue == FCommandHistory)
        return;
    if (FCommandHistory)
        FCommandHistory->DeleteCommands(this);
    FCommandHistory = AValue;
}

void TGxCustomGrid::ExecuteCommand(std::unique_ptr<TGxGridCommand> ACommand)
{
    TGxCommandManager::Execute(FCommandHistory.data(), std::move(ACommand));
}

void TGxCustomGrid::SetModel(std::shared_ptr<IGqGridModel> AValue)
{
    if (AValue == FModel)
        return;
    if (FModel && FModelListener)
        FModel->RemoveListener(FModelListener);
    FModel = std::move(AValue);
    if (!FModel) {
        FModelListener.reset();
        return;
    }
    if (!FModelListener)
        FModelListener = std::make_shared<TGqGridModelListener>(*this);
    FModel->AddListener(FModelListener);
}

void TGxCustomGrid::InsertRow(std::int32_t AIndex, std::int32_t ACount, bool AInsertAfter)
{
    if (FModel)
        FModel->InsertRows(AIndex, ACount);
    else
        DoInsertRow(AIndex, AInsertAfter, ACount);
}

void TGxCustomGrid::InsertCol(std::int32_t AIndex, std::int32_t ACount)
{
    if (FModel)
        FModel->InsertCols(AIndex, ACount);
    else
        DoInsertCol(AIndex, ACount);
}

void TGxCustomGrid::DeleteRow(std::int32_t AIndex, std::int32_t ACount)
{
    CancelMode();
    if (FModel)
        FModel->DeleteRows(AIndex, ACount);
    else
        DoDeleteRow(AIndex, ACount);
    if (!IsUpdating())
        FSelection.CorrectRange();
}

void TGxCustomGrid::DeleteCol(std::int32_t AIndex, std::int32_t ACount)
{
    if (FModel)
        FModel->DeleteCols(AIndex, ACount);
    else
        DoDeleteCol(AIndex, ACount);
    FSelection.CorrectRange();
}
