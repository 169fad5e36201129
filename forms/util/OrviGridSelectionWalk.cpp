// The selection iterations of the grid utilities.

#include "OrviGridHelper.h"

#include "GxCustomGrid.h"
#include "GxGridSelection.h"
#include "OrviGridUpdateBracket.h"

#include <algorithm>
#include <unordered_set>

namespace OrviGridSelectionWalk {

enum class TAxis : std::uint8_t { Rows, Cols };

// The distinct rows (columns) of every selection range, ascending.
std::vector<std::int32_t> SelectedIndexes(TGxCustomGrid &AGrid, TAxis AAxis)
{
    std::vector<std::int32_t> result;
    TGxGridSelection &selection = AGrid.Selection();
    for (std::int32_t i = 0; i < selection.RangeCount(); ++i) {
        const TGxGridRange &range = selection.Ranges(i);
        const bool rows = AAxis == TAxis::Rows;
        for (std::int32_t index = rows ? range.GetTop() : range.GetLeft();
             index <= (rows ? range.GetBottom() : range.GetRight()); ++index)
            result.push_back(index);
    }
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

// Ascending when NoEdit, else descending inside the bracket.
bool WalkIndexes(TGxCustomGrid &AGrid, TAxis AAxis, const TOrviGridRowProc &AProc, bool NoEdit)
{
    std::vector<std::int32_t> indexes = SelectedIndexes(AGrid, AAxis);
    const TOrviGridUpdateBracket bracket(AGrid, !NoEdit);
    if (!NoEdit)
        std::reverse(indexes.begin(), indexes.end());
    return std::all_of(indexes.begin(), indexes.end(),
                       [&](std::int32_t AIndex) { return AProc(AGrid, AIndex); });
}

} // namespace OrviGridSelectionWalk

using OrviGridSelectionWalk::TAxis;

bool TGridBaseImp::DoSthInGridRow(TGxCustomGrid &AGrid, const TOrviGridRowProc &AProc, bool NoEdit)
{
    return OrviGridSelectionWalk::WalkIndexes(AGrid, TAxis::Rows, AProc, NoEdit);
}

bool TGridBaseImp::DoSthInGridCol(TGxCustomGrid &AGrid, const TOrviGridColProc &AProc, bool NoEdit)
{
    return OrviGridSelectionWalk::WalkIndexes(AGrid, TAxis::Cols, AProc, NoEdit);
}

bool TGridBaseImp::DoSthInGridSelection(TGxCustomGrid &AGrid, const TOrviGridCellProc &AProc, bool NoEdit)
{
    const std::vector<std::int32_t> rows = OrviGridSelectionWalk::SelectedIndexes(AGrid, TAxis::Rows);
    const std::vector<std::int32_t> cols = OrviGridSelectionWalk::SelectedIndexes(AGrid, TAxis::Cols);
    const TOrviGridUpdateBracket bracket(AGrid, !NoEdit);
    for (std::int32_t row : rows)
        for (std::int32_t col : cols)
            if (!AProc(AGrid, row, col))
                return false;
    return true;
}

bool TGridBaseImp::ForAll(TGxCustomGrid &AGrid, const TForAllCellProc &AProc, bool NoEdit)
{
    return DoSthInGridSelection(AGrid, AProc, NoEdit);
}

bool TGridBaseImp::ForAllRow(TGxCustomGrid &AGrid, const TForAllRowProc &AProc, bool NoEdit)
{
    const std::vector<std::int32_t> rows = OrviGridSelectionWalk::SelectedIndexes(AGrid, TAxis::Rows);
    const TOrviGridUpdateBracket bracket(AGrid, !NoEdit);
    bool result = true;
    for (std::int32_t row : rows)
        result = AProc(AGrid, row);
    return result;
}

void TGridBaseImp::GetSelectRows(TGxCustomGrid &AGrid, std::vector<std::int32_t> &ARowList,
                                 const TOrviGridRowProc &ARowProc)
{
    ARowList.clear();
    std::unordered_set<std::int32_t> listed;
    TGxGridSelection &selection = AGrid.Selection();
    for (std::int32_t i = 0; i < selection.RangeCount(); ++i) {
        const TGxGridRange &range = selection.Ranges(i);
        for (std::int32_t row = range.GetTop(); row <= range.GetBottom(); ++row)
            if ((!ARowProc || ARowProc(AGrid, row)) && listed.insert(row).second)
                ARowList.push_back(row);
    }
}

bool TGridBaseImp::GridSelectionIsOnly1Row(TGxCustomGrid &AGrid)
{
    TGxGridSelection &selection = AGrid.Selection();
    return selection.RangeCount() == 1 && selection.Bounds().top() == selection.Bounds().bottom();
}
