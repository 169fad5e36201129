#include "GxGridMergeCommands.h"

#include "GxCustomGrid.h"
#include "Unions.h"

TGxGridMergeCommand::TGxGridMergeCommand(TGxCustomGrid &AGrid, const QRect &AMergeRange)
    : TGxGridBaseCommand(AGrid), FNewMergeRange(AMergeRange)
{
}

void TGxGridMergeCommand::Exec()
{
    FOldMergeRangeList = Grid().Unions().GetRangeList(FNewMergeRange, false);
    Grid().Merge(FNewMergeRange);
}

void TGxGridMergeCommand::Undo()
{
    Grid().Split(FNewMergeRange);
    for (const QRect &range : FOldMergeRangeList)
        Grid().Merge(range);
}

TGxGridSplitCommand::TGxGridSplitCommand(TGxCustomGrid &AGrid, const QRect &ASplitRange)
    : TGxGridBaseCommand(AGrid), FNewSplitRange(ASplitRange)
{
}

void TGxGridSplitCommand::Exec()
{
    FOldMergeRangeList = Grid().Unions().GetRangeList(FNewSplitRange, false);
    Grid().Split(FNewSplitRange);
}

void TGxGridSplitCommand::Undo()
{
    for (const QRect &range : FOldMergeRangeList)
        Grid().Merge(range);
}
