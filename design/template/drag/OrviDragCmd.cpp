/*
 * Performs and takes back the moves through holders that are set up when a command is constructed,
 * before it changes the grid. Each command lists its holders in Holders(). UpdateHolderGrids binds
 * all of them to the grids found through the sheet list, and Exec and Undo run ExecMove or
 * UndoMove inside an update of every listed holder. When a grid is not found, moving and selecting
 * are both skipped. A holder left out of Holders() would miss the rebinding and the update
 * bracket.
 */
#include "OrviDragCmd.h"

#include "OrviAreaTableInfo.h"
#include "OrviDragRange_p.h"
#include "OrviTableHolder.h"

#include "GxCustomDataGrid.h"
#include "OrviSheetInfo.h"
#include "OrviTableMapHelper.h"

#include <QtCore/QScopeGuard>

// The name is kept beside the pointer so that the grid can be looked up again later, when the
// pointer may no longer be the right one.
TOrviDragCmd::TOrviDragCmd(TGxCustomDataGrid *AGrid) : FGridName(AGrid->objectName()), FGrid(AGrid) {}

void TOrviDragCmd::Select(const plat::TRect &ARange) const
{
    FGrid->SelectRange(orvidrag::ToQRect(ARange));
}

// The base is initialised before the members, so the grid is read from ASrcHolder before it is
// moved from. ADestHolder may be null.
TOrviFieldDragCmd::TOrviFieldDragCmd(const TOrviSheetInfoList *AGridList,
                                     std::unique_ptr<TOrviTableFieldBaseHolder> ASrcHolder,
                                     std::unique_ptr<TOrviTableHolder> ADestHolder)
    : TOrviDragCmd(ASrcHolder->Grid()),
      FSheetInfoList(AGridList),
      FSrcHolder(std::move(ASrcHolder)),
      FDestHolder(std::move(ADestHolder))
{
}

TOrviFieldDragCmd::~TOrviFieldDragCmd() = default;

std::vector<TOrviTableHolder *> TOrviFieldDragCmd::Holders() const
{
    std::vector<TOrviTableHolder *> holders{FSrcHolder.get()};
    if (FDestHolder)
        holders.push_back(FDestHolder.get());
    return holders;
}

void TOrviFieldDragCmd::UpdateHolderGrids()
{
    FHasGrids = true;
    // UpdateGrid stands left of && so that it runs for every holder, even after an earlier one has
    // failed.
    for (TOrviTableHolder *holder : Holders())
        FHasGrids = holder->UpdateGrid(FSheetInfoList) && FHasGrids;
    SetGrid(TOrviGridSheetHelper::FindGrid(FSheetInfoList, GridName()));
    FHasGrids = FHasGrids && Grid();
}

// Does nothing unless all grids were found, so the work may use Grid() and the holders without
// testing them.
void TOrviFieldDragCmd::RunInHolderUpdate(const std::function<void()> &AWork)
{
    if (!FHasGrids)
        return;
    const std::vector<TOrviTableHolder *> holders = Holders();
    for (TOrviTableHolder *holder : holders)
        holder->BeginUpdate();
    // The guard ends the updates even when the work throws. It is created after the holder list it
    // refers to, and so is destroyed before it.
    const auto end = qScopeGuard([&] {
        for (TOrviTableHolder *holder : holders)
            holder->EndUpdate();
    });
    AWork();
}

void TOrviFieldDragCmd::Exec()
{
    RunInHolderUpdate([this] { ExecMove(); });
}

void TOrviFieldDragCmd::Undo()
{
    RunInHolderUpdate([this] { UndoMove(); });
}

void TOrviFieldDragCmd::AfterExec()
{
    // Select dereferences the grid, which may be null when the lookup failed.
    if (FHasGrids)
        Select(DestArea());
}

void TOrviFieldDragCmd::AfterUndo()
{
    if (FHasGrids)
        Select(SrcArea());
}

// Needs a destination holder: a command constructed with a null one has to override this.
plat::TRect TOrviFieldDragCmd::DestArea() const
{
    return FDestHolder->GetGridArea();
}

plat::TRect TOrviFieldDragCmd::SrcArea() const
{
    return FSrcHolder->GetGridArea();
}

TOrviMoveFieldToNewPositionCmd::TOrviMoveFieldToNewPositionCmd(const TOrviSheetInfoList *AGridList,
                                                               const TOrviDragTable &ASrc,
                                                               const TOrviDragTable &ADest,
                                                               const TOrviAreaTableInfoItem &ASrcTableMapInfo)
    : TOrviFieldDragCmd(AGridList, std::make_unique<TOrviTableFieldHolder>(ASrc, ASrcTableMapInfo),
                        std::make_unique<TOrviNotFieldTableHolder>(ADest))
{
}

// Both ranges are cleared before the source holder writes to the destination, so what it writes
// cannot be read from the source cells any more. The destination is cleared before that write, as
// clearing afterwards would wipe the moved cells.
void TOrviMoveFieldToNewPositionCmd::ExecMove()
{
    SrcHolder().SplitGrid();
    SrcHolder().ClearGridStyleAndValue();
    DestHolder()->FixedGrid();
    DestHolder()->ClearGridStyleAndValue();
    SrcHolder().FixedGridToDest(*DestHolder());
}

// Restores the target's former contents first and the source last.
void TOrviMoveFieldToNewPositionCmd::UndoMove()
{
    DestHolder()->UpdateToHolder();
    SrcHolder().UpdateToHolder();
}

TOrviCrossMoveFieldCmd::TOrviCrossMoveFieldCmd(const TOrviSheetInfoList *AGridList, const TOrviDragTable &ASrc,
                                               const TOrviAreaTableInfoItem &ASrcTableMapInfo,
                                               const plat::TRect &ADestRect)
    : TOrviCrossMoveFieldCmd(AGridList, ASrc, std::make_unique<TOrviTableFieldHolder>(ASrc, ASrcTableMapInfo),
                             ADestRect)
{
}

// Both constructors end here; the caller chooses the source holder, which decides whether only
// fields or the whole table's range follow the cells.
TOrviCrossMoveFieldCmd::TOrviCrossMoveFieldCmd(const TOrviSheetInfoList *AGridList, const TOrviDragTable &ASrc,
                                               std::unique_ptr<TOrviTableFieldBaseHolder> ASrcHolder,
                                               const plat::TRect &ADestRect)
    : TOrviFieldDragCmd(AGridList, std::move(ASrcHolder), nullptr), FDestRect(ADestRect)
{
    const plat::TRect source = ASrc.GetGridArea();
    // Captures the target's cells outside the source, which the source holder does not cover and
    // the move overwrites. With a source over columns 2-4 and a target over 3-5 on the same rows,
    // that is column 5. A direction without a remainder gives null, so both strip holders may be
    // null.
    const auto strip = [&](bool (*ARemainder)(const plat::TRect &, const plat::TRect &, plat::TRect &)) {
        plat::TRect range;
        if (!ARemainder(source, FDestRect, range))
            return std::unique_ptr<TOrviTableHolder>();
        auto holder = std::make_unique<TOrviTableHolder>(ASrc.Grid());
        holder->Init(range);
        return holder;
    };
    FColsRectHolder = strip(GetRangeColRemainder);
    FRowsRectHolder = strip(GetRangeRowRemainder);
}

TOrviCrossMoveFieldCmd::~TOrviCrossMoveFieldCmd() = default;

// Adds just the strips that exist, so the base can call every entry without a null test.
std::vector<TOrviTableHolder *> TOrviCrossMoveFieldCmd::Holders() const
{
    std::vector<TOrviTableHolder *> holders = TOrviFieldDragCmd::Holders();
    for (TOrviTableHolder *strip : {FRowsRectHolder.get(), FColsRectHolder.get()})
        if (strip)
            holders.push_back(strip);
    return holders;
}

// The source is split and cleared before the target is written. As the two overlap, clearing later
// would erase cells just moved.
void TOrviCrossMoveFieldCmd::ExecMove()
{
    SrcHolder().SplitGrid();
    SrcHolder().ClearGridStyleAndValue();
    SrcHolder().FixedGridToGridRange(FDestRect);
}

void TOrviCrossMoveFieldCmd::UndoMove()
{
    // The target is split first, so that merges made by the move do not reach across the source's
    // edge while the holders write back. The source and the strips together cover the whole
    // target.
    orvidrag::SplitInside(*Grid(), FDestRect);
    SrcHolder().UpdateToHolder();
    for (TOrviTableHolder *strip : {FRowsRectHolder.get(), FColsRectHolder.get()})
        if (strip)
            strip->UpdateToHolder();
}

// The range of a whole table follows its cells, as on any other move of one.
TOrviCrossMoveTableCmd::TOrviCrossMoveTableCmd(const TOrviSheetInfoList *AGridList, const TOrviDragTable &ASrc,
                                               const TOrviAreaTableInfoItem &ASrcTableMapInfo,
                                               const plat::TRect &ADestRect)
    : TOrviCrossMoveFieldCmd(AGridList, ASrc, std::make_unique<TOrviTableMapHolder>(ASrc, ASrcTableMapInfo),
                             ADestRect)
{
}

TOrviMoveTableToNewPositionCmd::TOrviMoveTableToNewPositionCmd(const TOrviSheetInfoList *AGridList,
                                                               const TOrviDragTable &ASrc,
                                                               const TOrviDragTable &ADest,
                                                               const TOrviAreaTableInfoItem &ASrcTableMapInfo)
    : TOrviFieldDragCmd(AGridList, std::make_unique<TOrviTableMapHolder>(ASrc, ASrcTableMapInfo),
                        std::make_unique<TOrviNotFieldTableHolder>(ADest))
{
}

void TOrviMoveTableToNewPositionCmd::ExecMove()
{
    // The destination is split as well as the source, since merges left in it would get in the way
    // of the layout written there.
    const plat::TRect dest = DestHolder()->GetGridArea();
    orvidrag::SplitInside(*Grid(), dest);
    SrcHolder().SplitGrid();
    SrcHolder().ClearGridStyleAndValue();
    SrcHolder().FixedGridToGridRange(dest);
}

void TOrviMoveTableToNewPositionCmd::UndoMove()
{
    DestHolder()->UpdateToHolder();
    SrcHolder().UpdateToHolder();
}

namespace {

// The range spans everything from source to target on the source's rows. A source over columns 2-3
// with target 6 gives 2-6, and a source over 5-6 with target 2 gives 2-6 too. The columns must not
// cross: the second branch takes any target not wholly to the right as lying to the left.
std::unique_ptr<TOrviVertFieldEffectRangeHolder> EffectRange(const TOrviDragTable &ASrcTable,
                                                             const TOrviAreaTableInfoItem &ASrcTableMapInfo,
                                                             const plat::TRect &ADestRect)
{
    const plat::TRect source = ASrcTable.GetGridArea();
    const plat::TRect effect = source.Right < ADestRect.Left
                                   ? plat::TRect{source.Left, source.Top, ADestRect.Right, source.Bottom}
                                   : plat::TRect{ADestRect.Left, source.Top, source.Right, source.Bottom};
    return std::make_unique<TOrviVertFieldEffectRangeHolder>(ASrcTable.Grid(), effect, ASrcTableMapInfo.TableMap());
}

} // namespace

// The cast holds because EffectRange is what makes the source holder. The wrappers dereference
// FEffectRangeHolder in their initialisers, so it must be declared ahead of them in the class.
TOrviMoveColFieldCmd::TOrviMoveColFieldCmd(const TOrviSheetInfoList *AGridList, const TOrviDragTable &ASrcTable,
                                           const TOrviAreaTableInfoItem &ASrcTableMapInfo,
                                           const plat::TRect &ADestRect)
    : TOrviFieldDragCmd(AGridList, EffectRange(ASrcTable, ASrcTableMapInfo, ADestRect), nullptr),
      FSrcRect(ASrcTable.GetGridArea()),
      FEffectRangeHolder(&static_cast<TOrviVertFieldEffectRangeHolder &>(SrcHolder())),
      FSrcSelectTableWrapper(std::make_unique<TOrviVertFieldHolderWapper>(*FEffectRangeHolder)),
      FSrcOtherTableWrapper(std::make_unique<TOrviVertFieldHolderWapper>(*FEffectRangeHolder)),
      FSrcSelectMoveToTableWrapper(std::make_unique<TOrviVertFieldHolderWapper>(*FEffectRangeHolder)),
      FSrcOtherMoveToTableWrapper(std::make_unique<TOrviVertFieldHolderWapper>(*FEffectRangeHolder))
{
    // The same comparison as in EffectRange; the two must agree, or the wrappers would be built
    // for the opposite direction. The builder fills all four: selected and other columns, each
    // with its new place.
    const auto build = FSrcRect.Right < ADestRect.Left ? &TOrviVertFieldEffectRangeHolder::Build_LToR_SrcMoveTableWrapper
                                                       : &TOrviVertFieldEffectRangeHolder::Build_RToL_SrcMoveTableWrapper;
    (FEffectRangeHolder->*build)(ASrcTable.GetColCount(), *FSrcSelectTableWrapper, *FSrcSelectMoveToTableWrapper,
                                 *FSrcOtherTableWrapper, *FSrcOtherMoveToTableWrapper);
}

TOrviMoveColFieldCmd::~TOrviMoveColFieldCmd() = default;

std::vector<TOrviTableHolder *> TOrviMoveColFieldCmd::Holders() const
{
    std::vector<TOrviTableHolder *> holders = TOrviFieldDragCmd::Holders();
    for (const auto *wrapper : {&FSrcSelectTableWrapper, &FSrcOtherTableWrapper, &FSrcSelectMoveToTableWrapper,
                                &FSrcOtherMoveToTableWrapper})
        holders.push_back(wrapper->get());
    return holders;
}

void TOrviMoveColFieldCmd::ExecMove()
{
    // The dragged columns go to their new place first, then the others to theirs. Both writes stay
    // inside the effect range.
    FEffectRangeHolder->FixedGrid();
    FSrcSelectTableWrapper->FixedGridToDest(*FSrcSelectMoveToTableWrapper);
    FSrcOtherTableWrapper->FixedGridToDest(*FSrcOtherMoveToTableWrapper);
}

void TOrviMoveColFieldCmd::UndoMove()
{
    // One holder is enough, as old and new places all lie in the effect range it covers.
    FEffectRangeHolder->UpdateToHolder();
}

// After the move only the dragged columns are selected, at their new place, not the whole effect
// range. The override is required, as this command has no destination holder.
plat::TRect TOrviMoveColFieldCmd::DestArea() const
{
    return FSrcSelectMoveToTableWrapper->GetGridArea();
}
