// Where the grid's row and column edits go: an attached undo history, an
// attached data model, or the grid itself.

#include "GqGridModelListener.h"
#include "GxCustomGrid.h"
#include "GxGridCommand.h"
#include "GxGridCommandFactory.h"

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

// With a history and a command for the edit, the command does it, so that
// it can be undone; an empty factory entry counts as no history.
void TGxCustomGrid::InsertRow(std::int32_t AIndex, std::int32_t ACount, bool AInsertAfter)
{
    const auto &command = TGxGridCommandFactory::Instance().InsertRowCommand;
    if (SupportCommand() && command)
        ExecuteCommand(command(*this, AIndex, ACount, AInsertAfter));
    else if (FModel)
        FModel->InsertRows(AIndex, ACount);
    else
        DoInsertRow(AIndex, AInsertAfter, ACount);
}

void TGxCustomGrid::InsertCol(std::int32_t AIndex, std::int32_t ACount)
{
    const auto &command = TGxGridCommandFactory::Instance().InsertColCommand;
    if (SupportCommand() && command)
        ExecuteCommand(command(*this, AIndex, ACount));
    else if (FModel)
        FModel->InsertCols(AIndex, ACount);
    else
        DoInsertCol(AIndex, ACount);
}

void TGxCustomGrid::DeleteRow(std::int32_t AIndex, std::int32_t ACount)
{
    CancelMode();
    const auto &command = TGxGridCommandFactory::Instance().DeleteRowCommand;
    if (SupportCommand() && command)
        ExecuteCommand(command(*this, AIndex, ACount));
    else if (FModel)
        FModel->DeleteRows(AIndex, ACount);
    else
        DoDeleteRow(AIndex, ACount);
    if (!IsUpdating())
        FSelection.CorrectRange();
}

void TGxCustomGrid::DeleteCol(std::int32_t AIndex, std::int32_t ACount)
{
    const auto &command = TGxGridCommandFactory::Instance().DeleteColCommand;
    if (SupportCommand() && command)
        ExecuteCommand(command(*this, AIndex, ACount));
    else if (FModel)
        FModel->DeleteCols(AIndex, ACount);
    else
        DoDeleteCol(AIndex, ACount);
    FSelection.CorrectRange();
}
