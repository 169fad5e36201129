/*
 * Keeps the colours of marked cells in step between the stored definitions and the rows in view. A
 * colour change or clear edits the definitions and the paint states that hang on them, repaints
 * the view, then writes the habit file. Painting walks the visible rows: a row without a state
 * item is matched by its key cells and registered, then its pending states are applied. States
 * hold raw pointers to definitions and markers, so they must be flagged or dropped before those
 * are deleted. The grid has to be set first, then the key fields, then colours.
 */
#include "OrviGridMarkerController.h"

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviMessageLayer.h"
#include "OrviSession.h"
#include "OrviUserFormListHabit.h"

#include <QtCore/QFileInfo>

#include <algorithm>

// Row states.

void TOrviRowMarkerStateItem::SetRowColorDefine(TOrviRowMarkerDefine *AValue)
{
    // Null is a normal value here: the row was looked up, no definition matched, and it is left
    // without states.
    FRowColorDefine = AValue;
    FCellStateItemList.Clear();
    if (AValue)
        for (TOrviMarkerDefine *marker : AValue->MarkerManager)
            AddState(marker);
}

void TOrviRowMarkerStateItem::AddState(TOrviMarkerDefine *AMarkerDefine)
{
    auto state = std::make_unique<TOrviMarkerStateItem>();
    state->GridRow = GridRow;
    // The column is copied out of the marker because removal nulls MarkerDefine, and Paint still
    // has to find the cell afterwards.
    state->GridCol = AMarkerDefine->GridCol;
    state->MarkerDefine = AMarkerDefine;
    FCellStateItemList.Add(std::move(state));
}

void TOrviRowMarkerStateItem::ChangedState(const TOrviMarkerDefine *AMarkerDefine, TOrviMarkerState AState)
{
    // Markers are compared by address. A state whose marker was removed holds null, so this no
    // longer reaches it.
    for (TOrviMarkerStateItem *state : FCellStateItemList)
        if (state->MarkerDefine == AMarkerDefine)
            state->State = AState;
}

void TOrviRowMarkerStateItem::RemoveCellState(const TOrviMarkerDefine *AMarkerDefine)
{
    for (TOrviMarkerStateItem *state : FCellStateItemList)
        if (state->MarkerDefine == AMarkerDefine) {
            // The entry stays in the list as a reminder for Paint, which may come much later if
            // the row is out of view. The pointer is nulled now because the caller deletes the
            // marker next.
            state->State = csWaitDele;
            state->MarkerDefine = nullptr;
        }
}

void TOrviRowMarkerStateItem::ClearState()
{
    for (TOrviMarkerStateItem *state : FCellStateItemList) {
        state->State = csWaitDele;
        state->MarkerDefine = nullptr;
    }
    FRowColorDefine = nullptr;
}

TOrviMarkerStateItem *TOrviRowMarkerStateItem::FindByGridCol(const TGxGridColumn *ACol) const
{
    const auto found = std::find_if(FCellStateItemList.begin(), FCellStateItemList.end(),
                                    [&](const TOrviMarkerStateItem *AState) { return AState->GridCol == ACol; });
    return found == FCellStateItemList.end() ? nullptr : *found;
}

bool TOrviRowMarkerStateItem::IsOkState(const TGxGridColumn *ACol) const
{
    // A null column yields false: a state without a column is skipped by Paint, the one place that
    // sets csOK.
    const TOrviMarkerStateItem *state = FindByGridCol(ACol);
    return state && state->State == csOK;
}

// Pending states do not count: two painted markers and one in csWaitDele give 2, and a row not
// painted yet gives 0.
int TOrviRowMarkerStateItem::OkStateCount() const
{
    return int(std::count_if(FCellStateItemList.begin(), FCellStateItemList.end(),
                             [](const TOrviMarkerStateItem *AState) { return AState->State == csOK; }));
}

namespace OrviGridMarkerControllerP {

// OrviNoMarkerColor is a sentinel, not a colour, so it takes the attribute out of the used set. A
// marker with a red background and no font colour sets the background and drops uaFont.
void PaintColor(TGxGridStyle &AStyle, TGxStyleUsedAttrib AGroup, plat::TColor AColor)
{
    if (AColor == OrviNoMarkerColor)
        AStyle.SetUseAttributes(AStyle.UseAttributes() - TGxStyleUsedAttribs{AGroup});
    else if (AGroup == uaBackground)
        AStyle.SetBgColor(AColor);
    else
        AStyle.SetFontColor(AColor);
}

} // namespace OrviGridMarkerControllerP

void TOrviRowMarkerStateItem::Paint(TGxCustomGrid &AGrid)
{
    using namespace OrviGridMarkerControllerP;
    // Runs backwards because Delete(i) moves the later entries down; going forwards would skip the
    // entry after a deleted one.
    for (int i = FCellStateItemList.Count() - 1; i >= 0; --i) {
        TOrviMarkerStateItem &state = *FCellStateItemList.Items(i);
        if (state.State == csOK || !state.GridCol)
            continue;
        TGxGridStyle &style = AGrid.GetCells(state.GridCol->ColIndex(), state.GridRow).GetStyle();
        if (state.State == csWait) {
            // A csWait state has a live marker, since MarkerDefine is nulled only together with
            // the switch to csWaitDele.
            PaintColor(style, uaBackground, state.MarkerDefine->BgColor);
            PaintColor(style, uaFont, state.MarkerDefine->FontColor);
            state.State = csOK;
        } else {
            // The marker is gone by now, so both attributes are dropped without asking which of
            // them it had set.
            style.SetUseAttributes(style.UseAttributes() - TGxStyleUsedAttribs{uaBackground, uaFont});
            FCellStateItemList.Delete(i);
        }
    }
}

// The state manager.

TOrviRowMarkerStateItem *TOrviGridMarkerStateManager::ItemOfRow(std::int32_t AGridRow) const
{
    return AGridRow >= 0 && std::size_t(AGridRow) < FRowAry.size() ? FRowAry[std::size_t(AGridRow)] : nullptr;
}

TOrviRowMarkerStateItem *TOrviGridMarkerStateManager::Register(std::int32_t AGridRow, TOrviRowMarkerDefine *ADefine)
{
    // The array grows until the index fits: row 7250 takes it from 5000 through 6000 and 7000 to
    // 8000. AGridRow must not be negative.
    while (std::size_t(AGridRow) >= FRowAry.size())
        FRowAry.resize(FRowAry.size() + 1000, nullptr);
    auto item = std::make_unique<TOrviRowMarkerStateItem>(AGridRow);
    item->SetRowColorDefine(ADefine);
    // The array only borrows the item; the list takes ownership below, so the address is read
    // before the move.
    FRowAry[std::size_t(AGridRow)] = item.get();
    FAryLast = std::max(FAryLast, AGridRow);
    return Add(std::move(item));
}

namespace OrviGridMarkerControllerP {

template <class TAction>
void ForRowsOf(const TOrviGridMarkerStateManager &AManager, const TOrviRowMarkerDefine *ADefine, TAction AAction)
{
    // Several grid rows can share one definition when their key values are equal, so the whole
    // list is walked. Rows that were never registered are not reached; they pick up the current
    // markers when they are first matched.
    for (TOrviRowMarkerStateItem *item : AManager)
        if (item->RowColorDefine() == ADefine)
            AAction(*item);
}

} // namespace OrviGridMarkerControllerP


void TOrviGridMarkerStateManager::AddMarkerState(const TOrviRowMarkerDefine *ADefine, TOrviMarkerDefine *AMarker)
{
    OrviGridMarkerControllerP::ForRowsOf(*this, ADefine, [&](TOrviRowMarkerStateItem &AItem) { AItem.AddState(AMarker); });
}

void TOrviGridMarkerStateManager::ChangeMarkerState(const TOrviRowMarkerDefine *ADefine,
                                                    const TOrviMarkerDefine *AMarker, TOrviMarkerState AState)
{
    OrviGridMarkerControllerP::ForRowsOf(*this, ADefine, [&](TOrviRowMarkerStateItem &AItem) { AItem.ChangedState(AMarker, AState); });
}

void TOrviGridMarkerStateManager::RemoveCellState(const TOrviRowMarkerDefine *ADefine, const TOrviMarkerDefine *AMarker)
{
    OrviGridMarkerControllerP::ForRowsOf(*this, ADefine, [&](TOrviRowMarkerStateItem &AItem) { AItem.RemoveCellState(AMarker); });
}

void TOrviGridMarkerStateManager::ClearCellState(const TOrviRowMarkerDefine *ADefine)
{
    // ClearState nulls the definition this loop filters by, but leaves the list itself alone, so
    // the walk is not disturbed.
    OrviGridMarkerControllerP::ForRowsOf(*this, ADefine, [](TOrviRowMarkerStateItem &AItem) { AItem.ClearState(); });
}

void TOrviGridMarkerStateManager::FlagNeedMatchKeys()
{
    // Rows that already have a definition are flagged too, but UpdateGridView looks at the flag
    // only while a row has none.
    for (TOrviRowMarkerStateItem *item : *this)
        item->NeedMatchKeys = true;
}

void TOrviGridMarkerStateManager::Clear()
{
    // Only the used part is reset: with FAryLast at 7, the first 8 entries. This comes before the
    // list frees the items, so no entry points at a deleted one. The array keeps the length it has
    // grown to.
    std::fill(FRowAry.begin(), FRowAry.begin() + std::min<std::ptrdiff_t>(FAryLast + 1, std::ptrdiff_t(FRowAry.size())),
              nullptr);
    TOrviList::Clear();
    FAryLast = 0;
}

// The controller.

TOrviGridMarkerController::TOrviGridMarkerController(TspRef<IOrviSessionInfo> ASessionInfo)
    : FSessionInfo(std::move(ASessionInfo)), FGridCellStyleDefine(std::make_unique<TOrviGridMarkerDefine>()),
      FGridStateManager(std::make_unique<TOrviGridMarkerStateManager>())
{
}

TOrviGridMarkerController::~TOrviGridMarkerController() = default;

void TOrviGridMarkerController::InitGrid(TGxCustomGrid *AGrid)
{
    // Has to precede the key field calls, because key columns are looked up in this grid and stay
    // null without it.
    FGrid = AGrid;
    FGridCellStyleDefine->InitGrid(AGrid);
}

void TOrviGridMarkerController::InitKeyFiledList(const QString &ATemplateName, const TOrviFieldList &AFieldList)
{
    FHabitFileName = TOrviUserFormListHabit::GetFormListHabitFile(*FSessionInfo, ATemplateName, fhtMarker);
    if (!QFileInfo::exists(FHabitFileName)) {
        UpdateKeyFiledList(AFieldList);
        return;
    }
    // States go before definitions, as they point into them. LoadFormFile adds to what is there,
    // so the definitions have to be emptied here as well.
    FGridStateManager->Clear();
    FGridCellStyleDefine->Clear();
    FGridCellStyleDefine->LoadFormFile(FHabitFileName, AFieldList);
}

void TOrviGridMarkerController::UpdateKeyFiledList(const TOrviFieldList &AFieldList)
{
    FGridStateManager->Clear();
    FGridCellStyleDefine->Clear();
    bool isMatch = true;
    FGridCellStyleDefine->UpdateKeyFiledList(AFieldList, isMatch);
    // The definitions are dropped even when the keys match; the flag decides only whether the user
    // is told. A first call on an empty key list counts as a match.
    if (!isMatch)
        ShowHintMsg(QStringLiteral("因为当前关键字段属性与历史关键字属性不同，所以将清空历史定义的自定义单元格颜色数据!"),
                    QStringLiteral("提示"));
}

void TOrviGridMarkerController::SetMarkerBgColor(TGxGridColumn *AGridCol, std::int32_t AGridRow, plat::TColor ABgColor)
{
    SetMarkerColor(AGridCol, AGridRow, TColorKind::Background, ABgColor);
}

void TOrviGridMarkerController::SetMarkerFontColor(TGxGridColumn *AGridCol, std::int32_t AGridRow,
                                                   plat::TColor AFontColor)
{
    SetMarkerColor(AGridCol, AGridRow, TColorKind::Font, AFontColor);
}

// Works on the definition, so rows with the same key values change together. Only the chosen
// colour is written: setting the font of a cell with a yellow background keeps the yellow, while a
// new marker has no colour for the other part.
void TOrviGridMarkerController::SetMarkerColor(TGxGridColumn *AGridCol, std::int32_t AGridRow, TColorKind AKind,
                                               plat::TColor AColor)
{
    const auto paint = [&](TOrviMarkerDefine &AMarker) {
        (AKind == TColorKind::Font ? AMarker.FontColor : AMarker.BgColor) = AColor;
    };
    if (TOrviRowMarkerDefine *row = FGridCellStyleDefine->Find(AGridRow)) {
        if (TOrviMarkerDefine *marker = row->Find(AGridCol)) {
            paint(*marker);
            FGridStateManager->ChangeMarkerState(row, marker, csWait);
        } else {
            marker = row->Get(AGridCol);
            paint(*marker);
            // The colour is set before the state is added, and rows already tied to this
            // definition get a csWait state for the new marker.
            FGridStateManager->AddMarkerState(row, marker);
        }
    } else {
        row = FGridCellStyleDefine->AddByGridRow(AGridRow);
        paint(*row->Get(AGridCol));
        // No state item refers to the new definition yet, and rows seen earlier remember that
        // nothing matched. The flag makes them look again, including other rows with the same
        // keys.
        FGridStateManager->FlagNeedMatchKeys();
    }
    UpdateAndSave();
}

void TOrviGridMarkerController::ClearMarker(const TGxCell &ACell)
{
    const std::int32_t row = ACell.GetRow();
    TOrviRowMarkerDefine *define = FGridCellStyleDefine->Find(row);
    TGxGridColumn *column = FGrid ? FGrid->ColumnIfAny(ACell.GetCol()) : nullptr;
    TOrviMarkerDefine *marker = define && column ? define->Find(column) : nullptr;
    if (!marker)
        return;
    // The states must let go of the marker before Remove deletes it. The definition stays even
    // with no markers left, so a later colour on this row reuses it.
    FGridStateManager->RemoveCellState(define, marker);
    define->Remove(marker);
    UpdateAndSave();
}

void TOrviGridMarkerController::ClearRowMarker(std::int32_t AGridRow)
{
    // Acts only when the row has at least one painted marker, so a row that was never in view is
    // left as it is.
    TOrviRowMarkerDefine *define = HasMarkerInRow(AGridRow) ? FGridCellStyleDefine->Find(AGridRow) : nullptr;
    if (!define)
        return;
    FGridStateManager->ClearCellState(define);
    FGridCellStyleDefine->Remove(define);
    UpdateAndSave();
}

TOrviRowMarkerDefine *TOrviGridMarkerController::MatchRow(std::int32_t AGridRow)
{
    ++FMatchCount;
    return FGridCellStyleDefine->Find(AGridRow);
}

void TOrviGridMarkerController::UpdateGridView()
{
    if (!FGrid)
        return;
    const std::int32_t first = std::max(FGrid->TopRow(), FGrid->ViewLockRow());
    // Limited to the last existing row: with 20 rows and a calculated bottom of 25, painting ends
    // at row 19.
    const std::int32_t last = std::min(FGrid->CalcBottomRow(false, true), FGrid->RowCount() - 1);
    for (std::int32_t row = first; row <= last; ++row) {
        TOrviRowMarkerStateItem *item = FGridStateManager->ItemOfRow(row);
        // The item is registered even when MatchRow finds nothing, which is what spares the row
        // another key comparison next time.
        if (!item)
            item = FGridStateManager->Register(row, MatchRow(row));
        else if (!item->RowColorDefine() && item->NeedMatchKeys) {
            item->SetRowColorDefine(MatchRow(row));
            item->NeedMatchKeys = false;
        }
        item->Paint(*FGrid);
    }
}

void TOrviGridMarkerController::UpdateAndSave()
{
    UpdateGridView();
    // The file name is set only by InitKeyFiledList, so that has to run before the first change. A
    // failed write raises after the cells are already repainted.
    FGridCellStyleDefine->SaveToFile(FHabitFileName);
}

void TOrviGridMarkerController::Clear()
{
    // Definitions survive, so the next UpdateGridView matches each visible row afresh. Needed when
    // row indexes or column objects no longer mean what they did.
    FGridStateManager->Clear();
    FGridCellStyleDefine->Fixed();
}

bool TOrviGridMarkerController::IsMarkerCell(const TGxCell &ACell) const
{
    const TOrviRowMarkerStateItem *item = FGridStateManager->ItemOfRow(ACell.GetRow());
    return item && FGrid && item->IsOkState(FGrid->ColumnIfAny(ACell.GetCol()));
}

bool TOrviGridMarkerController::HasMarkerInRow(std::int32_t AGridRow) const
{
    const TOrviRowMarkerStateItem *item = FGridStateManager->ItemOfRow(AGridRow);
    return item && item->OkStateCount() > 0;
}
