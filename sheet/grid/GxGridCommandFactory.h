#pragma once
// How the grid builds its undoable commands: one entry per command class,
// taking that class's constructor arguments. The process's factory starts
// with the grid's own commands; a designer may replace an entry. While an
// entry is empty the grid does the edit as it would without a command
// history.

#include "GxStyleRecord.h"

#include <QtCore/QRect>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

class TGxCell;
class TGxCompoundCommand;
class TGxCustomGrid;
class TGxGridCommand;
class TGxGridStyle;
enum TGxGridPasteMode : std::uint8_t;

struct TGxGridCommandFactory
{
    using TCommand = std::unique_ptr<TGxGridCommand>;

    // TGxGridMergeCommand(AGrid, AMergeRange), TGxGridSplitCommand(AGrid, ASplitRange).
    std::function<TCommand(TGxCustomGrid &AGrid, const QRect &AMergeRange)> MergeCommand;
    std::function<TCommand(TGxCustomGrid &AGrid, const QRect &ASplitRange)> SplitCommand;
    // TGxGridSetCellBorderCommand(ACell, ASides, AStyle, AColor).
    std::function<TCommand(TGxCell &ACell, TGxGridBorderSides ASides, TGxGridBorderStyle AStyle, TColor AColor)>
        SetCellBorderCommand;
    // TGxGridSetCellBgColorCommand(ACell, ABgColor).
    std::function<TCommand(TGxCell &ACell, TColor ABgColor)> SetCellBgColorCommand;
    // TGxGridInsertRowCommand(AGrid, ARow, ACount, AInsertAfter) and the
    // column and delete commands.
    std::function<TCommand(TGxCustomGrid &AGrid, std::int32_t ARow, std::int32_t ACount, bool AInsertAfter)>
        InsertRowCommand;
    std::function<TCommand(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ACount)> InsertColCommand;
    std::function<TCommand(TGxCustomGrid &AGrid, std::int32_t ARow, std::int32_t ACount)> DeleteRowCommand;
    std::function<TCommand(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ACount)> DeleteColCommand;
    // TGxGridInputCellValueCommand(ACell, AText): the text typed into a cell.
    std::function<TCommand(TGxCell &ACell, const QString &AText)> InputCellValueCommand;
    // TGxGridDragDropCommand(AGrid, ASource, ASourceRange, ADestRange, APasteMode, ACutSource).
    std::function<TCommand(TGxCustomGrid &AGrid, TGxCustomGrid &ASource, const QRect &ASourceRange,
                           const QRect &ADestRange, TGxGridPasteMode APasteMode, bool ACutSource)>
        DragDropCommand;

    // TGxGridCopyCellCommand(ACell, ANewValue, APasteMode): ACell takes the
    // source cell ANewValue.
    std::function<TCommand(TGxCell &ACell, TGxCell &ANewValue, TGxGridPasteMode APasteMode)> CopyCellCommand;
    // TGxGridFillCellCommand(ACell, ANewValue, AMode, ANewStyle) with a text
    // or a number; a null ANewStyle exchanges the values only.
    std::function<TCommand(TGxCell &ACell, const QString &ANewValue, TGxGridPasteMode AMode,
                           const TGxGridStyle *ANewStyle)>
        FillCellTextCommand;
    std::function<TCommand(TGxCell &ACell, long double ANewValue, TGxGridPasteMode AMode,
                           const TGxGridStyle *ANewStyle)>
        FillCellNumberCommand;
    // TGxGridCellDateTimeCommand(ACell, ADataTime), a day serial.
    std::function<TCommand(TGxCell &ACell, double ADataTime)> CellDateTimeCommand;
    // TGxGridClearCellCommand(ACell, AClearStyle).
    std::function<TCommand(TGxCell &ACell, bool AClearStyle)> ClearCellCommand;
    // TGxGridCheckCellCommand(ACell, AChecked).
    std::function<TCommand(TGxCell &ACell, bool AChecked)> CheckCellCommand;
    // TGxGridEndGridCopyCommand(AGrid): the compound frame of a paste.
    std::function<std::unique_ptr<TGxCompoundCommand>(TGxCustomGrid &AGrid)> EndGridCopyCommand;

    // The process's one factory (main thread), filled with the grid's own
    // commands when first asked for.
    static TGxGridCommandFactory &Instance();
};
