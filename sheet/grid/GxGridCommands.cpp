// The factory that builds the grid's commands, filled with the commands of
// the engine.

#include "GxGridCommandFactory.h"

#include "GxGridCellCommands.h"
#include "GxGridCompoundCommands.h"
#include "GxGridMergeCommands.h"
#include "GxGridRowColCommands.h"

namespace GxGridCommands {

// The entries only build a command and hand over its ownership; nothing changes in a grid until
// the caller runs it, as DropSelection does with ExecuteCommand. Callers such as FillCell test an
// entry before using it and take another path when it is empty.
TGxGridCommandFactory GridCommands()
{
    using TCommand = TGxGridCommandFactory::TCommand;
    TGxGridCommandFactory factory;
    factory.MergeCommand = [](TGxCustomGrid &AGrid, const QRect &ARange) -> TCommand {
        return std::make_unique<TGxGridMergeCommand>(AGrid, ARange);
    };
    factory.SplitCommand = [](TGxCustomGrid &AGrid, const QRect &ARange) -> TCommand {
        return std::make_unique<TGxGridSplitCommand>(AGrid, ARange);
    };
    // This entry and the other cell entries take one cell by reference and no grid, so work on a
    // range needs a command per cell.
    factory.SetCellBorderCommand = [](TGxCell &ACell, TGxGridBorderSides ASides, TGxGridBorderStyle AStyle,
                                      TColor AColor) -> TCommand {
        return std::make_unique<TGxGridSetCellBorderCommand>(ACell, ASides, AStyle, AColor);
    };
    factory.SetCellBgColorCommand = [](TGxCell &ACell, TColor ABgColor) -> TCommand {
        return std::make_unique<TGxGridSetCellBgColorCommand>(ACell, ABgColor);
    };
    // Rows carry a flag for the side of ARow on which the new ones go; the column entry below has
    // no such choice.
    factory.InsertRowCommand = [](TGxCustomGrid &AGrid, std::int32_t ARow, std::int32_t ACount,
                                  bool AInsertAfter) -> TCommand {
        return std::make_unique<TGxGridInsertRowCommand>(AGrid, ARow, ACount, AInsertAfter);
    };
    factory.InsertColCommand = [](TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ACount) -> TCommand {
        return std::make_unique<TGxGridInsertColCommand>(AGrid, ACol, ACount);
    };
    factory.DeleteRowCommand = [](TGxCustomGrid &AGrid, std::int32_t ARow, std::int32_t ACount) -> TCommand {
        return std::make_unique<TGxGridDeleteRowCommand>(AGrid, ARow, ACount);
    };
    factory.DeleteColCommand = [](TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ACount) -> TCommand {
        return std::make_unique<TGxGridDeleteColCommand>(AGrid, ACol, ACount);
    };
    factory.InputCellValueCommand = [](TGxCell &ACell, const QString &AText) -> TCommand {
        return std::make_unique<TGxGridInputCellValueCommand>(ACell, AText);
    };
    // AGrid receives the cells and ASource gives them; both may be the same grid. DropSelection
    // passes ACutSource as true unless Ctrl is held, so a plain drag moves and Ctrl copies.
    factory.DragDropCommand = [](TGxCustomGrid &AGrid, TGxCustomGrid &ASource, const QRect &ASourceRange,
                                 const QRect &ADestRange, TGxGridPasteMode APasteMode, bool ACutSource) -> TCommand {
        return std::make_unique<TGxGridDragDropCommand>(AGrid, ASource, ASourceRange, ADestRange, APasteMode,
                                                        ACutSource);
    };
    factory.CopyCellCommand = [](TGxCell &ACell, TGxCell &ANewValue, TGxGridPasteMode APasteMode) -> TCommand {
        return std::make_unique<TGxGridCopyCellCommand>(ACell, ANewValue, APasteMode);
    };
    factory.FillCellTextCommand = [](TGxCell &ACell, const QString &ANewValue, TGxGridPasteMode AMode,
                                     const TGxGridStyle *ANewStyle) -> TCommand {
        return std::make_unique<TGxGridFillCellCommand>(ACell, ANewValue, AMode, ANewStyle);
    };
    // Builds the same command class as the text entry above; the type of ANewValue, long double
    // here and QString there, picks the constructor. Keep the parameter types exact, or the wrong
    // kind of value may be filled in.
    factory.FillCellNumberCommand = [](TGxCell &ACell, long double ANewValue, TGxGridPasteMode AMode,
                                       const TGxGridStyle *ANewStyle) -> TCommand {
        return std::make_unique<TGxGridFillCellCommand>(ACell, ANewValue, AMode, ANewStyle);
    };
    factory.CellDateTimeCommand = [](TGxCell &ACell, double ADataTime) -> TCommand {
        return std::make_unique<TGxGridCellDateTimeCommand>(ACell, ADataTime);
    };
    factory.ClearCellCommand = [](TGxCell &ACell, bool AClearStyle) -> TCommand {
        return std::make_unique<TGxGridClearCellCommand>(ACell, AClearStyle);
    };
    factory.CheckCellCommand = [](TGxCell &ACell, bool AChecked) -> TCommand {
        return std::make_unique<TGxGridCheckCellCommand>(ACell, AChecked);
    };
    // Returns the compound type instead of TCommand, so the caller can still use the result as a
    // compound command.
    factory.EndGridCopyCommand = [](TGxCustomGrid &AGrid) -> std::unique_ptr<TGxCompoundCommand> {
        return std::make_unique<TGxGridEndGridCopyCommand>(AGrid);
    };
    return factory;
}

} // namespace GxGridCommands

// The factory is built on the first call and shared from then on. The reference is not const, so
// an entry replaced or cleared here changes what later callers across the program get.
TGxGridCommandFactory &TGxGridCommandFactory::Instance()
{
    static TGxGridCommandFactory factory = GxGridCommands::GridCommands();
    return factory;
}
