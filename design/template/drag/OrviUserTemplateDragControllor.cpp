/*
 * Turns a grid's selection-drag events into calls on a single drag area object, whose class
 * depends on the tables and fields the selected range covers. Calculating the destination picks or
 * reuses the area and lets it adjust the range, each move asks it for acceptance, and the drop
 * uses it up. An area is set up from FSrcAreaTableInfo, which stays behind and is refreshed in
 * place for the next one, so the old area has to go before the info changes.
 */
#include "OrviUserTemplateDragControllor.h"

#include "OrviAreaTableInfo.h"
#include "OrviDragArea_p.h"
#include "OrviDragRange_p.h"

#include "GxCustomDataGrid.h"
#include "GxGridSelection.h"
#include "OrviException.h"
#include "OrviTableMap.h"

#include <algorithm>

TTOrviUserTemplateDragBase::TTOrviUserTemplateDragBase(TOrviUserTemplate *ATemplate,
                                                       const TOrviSheetInfoList *ASheetInfoList,
                                                       TOrviUserTemplateCommandHelper *ACommandHelper)
    : FSheetInfoList(ASheetInfoList), FTemplate(ATemplate), FCommandHelper(ACommandHelper)
{
}

// The sheet list given at construction stays in use.
void TTOrviUserTemplateDragBase::Init(TOrviUserTemplate *ATemplate, TOrviUserTemplateCommandHelper *ACommandHelper)
{
    FTemplate = ATemplate;
    FCommandHelper = ACommandHelper;
}

TOrviUserTemplateDragControllor::TOrviUserTemplateDragControllor(TOrviUserTemplate *ATemplate,
                                                                 const TOrviSheetInfoList *ASheetInfoList,
                                                                 TOrviUserTemplateCommandHelper *ACommandHelper)
    : TTOrviUserTemplateDragBase(ATemplate, ASheetInfoList, ACommandHelper)
{
}

TOrviUserTemplateDragControllor::~TOrviUserTemplateDragControllor() = default;

void TOrviUserTemplateDragControllor::Init(TOrviUserTemplate *ATemplate,
                                           TOrviUserTemplateCommandHelper *ACommandHelper)
{
    // The current area was built with the old template and command helper, so it goes before they
    // are replaced.
    CancelDrag();
    TTOrviUserTemplateDragBase::Init(ATemplate, ACommandHelper);
}

void TOrviUserTemplateDragControllor::Hint(const QString &AHint) const
{
    if (OnHint)
        OnHint(AHint);
}

template <class TArea>
std::unique_ptr<TOrviDragArea> TOrviUserTemplateDragControllor::MakeArea(TGxCustomDataGrid &AGrid) const
{
    return std::make_unique<TArea>(&AGrid, &Template(), SheetInfoList(), &CommandHelper());
}

std::unique_ptr<TOrviDragArea> TOrviUserTemplateDragControllor::CreateDragArea(TGxCustomDataGrid &AGrid) const
{
    const TOrviAreaTableInfo &info = *FSrcAreaTableInfo;
    // Decided by the number of tables in the range: none, several, then one. Two whole tables give
    // the multi-table area; one whole and one partly covered give the tables-and-fields area.
    if (info.Count() == 0)
        return MakeArea<TOrviNoTableDragArea>(AGrid);
    if (info.Count() > 1) {
        const bool allWhole = std::all_of(info.begin(), info.end(), [](const auto &AItem) { return AItem->IsWholeTableMap(); });
        return allWhole ? MakeArea<TOrviMulitTableDragArea>(AGrid)
                        : MakeArea<TOrviTableAndFieldsDragArea>(AGrid);
    }
    const TOrviAreaTableInfoItem &item = info.Items(0);
    // Tested before the fill direction, so a cross table selected whole moves as a table and not
    // as cross fields.
    if (item.IsWholeTableMap())
        return MakeArea<TOrviTableDragArea>(AGrid);
    switch (item.TableMap()->FillDirection) {
    case lfdNone:
        return MakeArea<TOrviMasterTableFieldDrageArea>(AGrid);
    case lfdVect:
        return MakeArea<TOrviVertTableFieldDrageArea>(AGrid);
    case lfdHorz:
        return MakeArea<TOrviHorzTableFieldDrageArea>(AGrid);
    case lfdCross:
        return MakeArea<TOrviCrossTableFieldDrageArea>(AGrid);
    }
    // ChooseDragArea has already dropped the old area by now, so after this exception there is
    // none and moves are refused.
    throw EOrviException(
        QStringLiteral("数据表[%1]的拖动类没有定义，请联系开发人员检查!").arg(item.TableMap()->Caption()));
}

// A new area for another grid or range, made over the range's info.
void TOrviUserTemplateDragControllor::ChooseDragArea(TGxCustomDataGrid &AGrid, const QRect &ARange)
{
    const plat::TRect range = orvidrag::Normalized(orvidrag::ToRect(ARange));
    // Repeated events for an unchanged grid and range keep their area. A drop or cancel empties
    // FDragArea, so the same range is then read afresh.
    if (FDragArea && FDragArea->IsSameArea(&AGrid, range))
        return;
    FDragArea.reset();
    if (FSrcAreaTableInfo)
        FSrcAreaTableInfo->Update(&AGrid, Template(), range);
    else
        FSrcAreaTableInfo = std::make_unique<TOrviAreaTableInfo>(&AGrid, Template(), range);
    // Held locally until set up: if a step raises, FDragArea stays empty and no half-initialised
    // area is used.
    std::unique_ptr<TOrviDragArea> area = CreateDragArea(AGrid);
    area->InitArea(*FSrcAreaTableInfo, range);
    area->RegistHintObverser([this](const QString &AHint) { Hint(AHint); });
    if (FSrcAreaTableInfo->Count() == 1)
        area->InitTableInfoItem(FSrcAreaTableInfo->Items(0));
    FDragArea = std::move(area);
    Hint(FDragArea->GetHint());
}

void TOrviUserTemplateDragControllor::DoSelectionCalcDragDestRange(TGxCustomGrid *Sender, QRect &ADestRange)
{
    auto *grid = dynamic_cast<TGxCustomDataGrid *>(Sender);
    if (!grid)
        return;
    // Several selected ranges end the drag and leave ADestRange untouched.
    if (grid->Selection().RangeCount() >= 2) {
        Hint(QStringLiteral("现在只允许拖动单个区域"));
        CancelDrag();
        return;
    }
    ChooseDragArea(*grid, grid->Selection().Bounds());
    if (FDragArea->CanDrag(grid))
        CalcDragDestRange(ADestRange);
    else
        Hint(QStringLiteral("不能拖动"));
}

void TOrviUserTemplateDragControllor::CalcDragDestRange(QRect &ASortDestRange)
{
    if (!FDragArea)
        return;
    plat::TRect range = orvidrag::Normalized(orvidrag::ToRect(ASortDestRange));
    FDragArea->FixedupMoveRange(range);
    ASortDestRange = orvidrag::ToQRect(range);
}

void TOrviUserTemplateDragControllor::DoSelectionDragMove(TGxCustomGrid *Sender, const QRect &ADestRange,
                                                          bool &Accept)
{
    // Refusal is the default, so having no area, or one that can't be dragged on this grid, needs
    // no further handling.
    Accept = false;
    if (FDragArea && FDragArea->CanDrag(Sender))
        Accept = FDragArea->CanAccept(Sender, orvidrag::Normalized(orvidrag::ToRect(ADestRange)));
}

// The area goes with the drop, also when the move raises.
void TOrviUserTemplateDragControllor::DoSelectionDragDrop(TGxCustomGrid *Sender, const QRect &ADestRange,
                                                          bool &Handled)
{
    if (!FDragArea)
        return;
    // FDragArea is already empty while Execute runs, so an event arriving meanwhile finds no area.
    const std::unique_ptr<TOrviDragArea> area = std::move(FDragArea);
    // An area that can't be dragged counts as handled without executing; otherwise Execute's
    // result decides.
    Handled = !area->CanDrag(Sender) || area->Execute(orvidrag::Normalized(orvidrag::ToRect(ADestRange)));
}

void TOrviUserTemplateDragControllor::CancelDrag()
{
    FDragArea.reset();
}
