#include "OrviFormGridEvents.h"

#include "GxButtonCell.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviDataGrid.h"
#include "OrviSheetInfo.h"

#include "CellClassManager.h"
#include "GxArea.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>

#include <algorithm>

void IOrviGridEventsObserver::PrepareCellCustomCopy(TGxCustomGrid *, std::int32_t, std::int32_t) {}
void IOrviGridEventsObserver::DoCellValueChanged(TGxCustomGrid *, std::int32_t, std::int32_t) {}
void IOrviGridEventsObserver::DoCellTextChanging(TGxCustomGrid *, std::int32_t, std::int32_t, QString &, bool &) {}
void IOrviGridEventsObserver::DoCellGetComboItems(TGxCustomGrid *, std::int32_t, std::int32_t, TGxComboItems &) {}
void IOrviGridEventsObserver::DoCellButtonClick(TGxCustomGrid *, std::int32_t, std::int32_t) {}
void IOrviGridEventsObserver::DoCellCanEdit(TGxCustomGrid *, std::int32_t, std::int32_t, bool &) {}
void IOrviGridEventsObserver::DoCellCanSelect(TGxCustomGrid *, std::int32_t, std::int32_t, bool &) {}
void IOrviGridEventsObserver::DoCellDblClick(TGxCustomGrid *, std::int32_t, std::int32_t) {}
void IOrviGridEventsObserver::DoCellClick(TGxCustomGrid *, std::int32_t, std::int32_t) {}
void IOrviGridEventsObserver::DoDrawCell(TGxCustomGrid *, TGxCanvas &, const QRect &, std::int32_t, std::int32_t,
                                         TGqCustomDrawStage, bool &)
{
}
void IOrviGridEventsObserver::DoDrawCellText(TGxCustomGrid *, TGxCanvas &, const QRect &, std::int32_t,
                                             std::int32_t, const QString &, bool &)
{
}
void IOrviGridEventsObserver::DoGridDragFill(TGxCustomGrid *, const QRect &, const QRect &, bool &) {}
void IOrviGridEventsObserver::DoMouseUp(TGxCustomGrid *, Qt::MouseButton, plat::TShiftState, int, int) {}
void IOrviGridEventsObserver::DoEditChange(TGxCustomGrid *, std::int32_t, std::int32_t) {}
void IOrviGridEventsObserver::DoEditKillFocus(TGxCustomGrid *, QWidget *) {}
void IOrviGridEventsObserver::DoCellMouseEnter(TGxCustomGrid *, std::int32_t, std::int32_t) {}
void IOrviGridEventsObserver::DoCellMouseLeave(TGxCustomGrid *, std::int32_t, std::int32_t) {}
void IOrviGridEventsObserver::DoMouseLeave(TGxCustomGrid *, bool &) {}
void IOrviGridEventsObserver::DoCurrentChanged(TGxCustomGrid *, std::int32_t, std::int32_t) {}
void IOrviGridEventsObserver::DoCurrentChanging(TGxCustomGrid *, std::int32_t, std::int32_t, bool &) {}
void IOrviGridEventsObserver::DoRowHeightChanged(TGxCustomGrid *, std::int32_t, std::int32_t) {}
void IOrviGridEventsObserver::DoColWidthChanged(TGxCustomGrid *, std::int32_t, std::int32_t) {}
void IOrviGridEventsObserver::DoColMoved(TGxCustomGrid *, std::int32_t, std::int32_t) {}
void IOrviGridEventsObserver::DoMoveCurrent(TGxCustomGrid *, std::int32_t, std::int32_t, QPoint &, TGridDir) {}
void IOrviGridEventsObserver::DoScroll(TGxCustomGrid *, std::int32_t, std::int32_t) {}
void IOrviGridEventsObserver::DoGridEnter(TGxCustomGrid *, bool &) {}
void IOrviGridEventsObserver::DoGridResize(TGxCustomGrid *) {}
void IOrviGridEventsObserver::DoBeforePaste(TGxCustomGrid *, const QRect &, bool &) {}
void IOrviGridEventsObserver::DoBeforeFillPasteInGrid(TGxCustomGrid *, const QRect &, bool &) {}
void IOrviGridEventsObserver::DoAfterPaste(TGxCustomGrid *, const QRect &) {}
void IOrviGridEventsObserver::DoCellCustomCopy(TGxCustomGrid *, TGxCell &, TGxCell &, TGxGridPasteMode, bool) {}
void IOrviGridEventsObserver::DoClipboardBitmapPaste(TGxCustomGrid *, const QRect &,
                                                     const TOrviClipboardBitmapGettor &, bool &)
{
}
bool IOrviGridEventsObserver::IsInFullDataRange(TGxCustomGrid *, const QRect &)
{
    return false;
}

// The grid raises no events of its own for clicks, double clicks, focus and
// size: they are read from the grid's widget events.
class TOrviFormGridEvents::TGridWatcher : public QObject
{
public:
    explicit TGridWatcher(TOrviFormGridEvents &AOwner) : FOwner(AOwner) {}

    void Watch(TGxCustomGrid &AGrid)
    {
        AGrid.removeEventFilter(this);
        AGrid.viewport()->removeEventFilter(this);
        AGrid.installEventFilter(this);
        AGrid.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        auto *grid = dynamic_cast<TGxCustomGrid *>(AWatched);
        if (!grid && AWatched->parent())
            grid = dynamic_cast<TGxCustomGrid *>(AWatched->parent());
        if (!grid)
            return false;
        if (AWatched == grid)
            GridEvent(*grid, *AEvent);
        else
            ViewportEvent(*grid, *AEvent);
        return false;
    }

private:
    void GridEvent(TGxCustomGrid &AGrid, const QEvent &AEvent)
    {
        if (AEvent.type() == QEvent::FocusIn)
            FOwner.UntilStopped([&AGrid](IOrviGridEventsObserver &AObserver, bool &AStop) {
                AObserver.DoGridEnter(&AGrid, AStop);
            });
        else if (AEvent.type() == QEvent::Resize)
            FOwner.ToAll([&AGrid](IOrviGridEventsObserver &AObserver) { AObserver.DoGridResize(&AGrid); });
    }

    void ViewportEvent(TGxCustomGrid &AGrid, const QEvent &AEvent)
    {
        const bool click = AEvent.type() == QEvent::MouseButtonRelease;
        if (!click && AEvent.type() != QEvent::MouseButtonDblClick)
            return;
        const auto &mouse = static_cast<const QMouseEvent &>(AEvent);
        if (mouse.button() != Qt::LeftButton)
            return;
        const QPoint coord = AGrid.PtToCoord(mouse.position().toPoint());
        if (coord.x() < 0 || coord.y() < 0)
            return;
        if (click)
            FOwner.DoCellClick(&AGrid, coord.x(), coord.y());
        else
            FOwner.DoCellDblClick(&AGrid, coord.x(), coord.y());
    }

    TOrviFormGridEvents &FOwner;
};

TOrviFormGridEvents::TOrviFormGridEvents()
    : TOrviMsgReceiver(TOrviMsgDelivery::ASync), FWatcher(std::make_unique<TGridWatcher>(*this))
{
}

TOrviFormGridEvents::~TOrviFormGridEvents() = default;

void TOrviFormGridEvents::Regeist(IOrviGridEventsObserver *AGridEventsObsever)
{
    if (AGridEventsObsever)
        FGridEventsMap.push_back(AGridEventsObsever);
}

void TOrviFormGridEvents::UnRegist(IOrviGridEventsObserver *AGridEventsObsever)
{
    std::erase(FGridEventsMap, AGridEventsObsever);
}

void TOrviFormGridEvents::Clear()
{
    FGridEventsMap.clear();
}

void TOrviFormGridEvents::InitGrid(TGxCustomGrid &AGrid)
{
    Clear();
    BindGrid(AGrid);
}

void TOrviFormGridEvents::InitGrid(const TOrviSheetInfoList &AGridList)
{
    Clear();
    TOrviGridSheetHelper::ForAllGrid(&AGridList, [this](TGxCustomDataGrid &AGrid) { BindGrid(AGrid); });
}

IOrviGridEventsObserver *TOrviFormGridEvents::FindOwner(TGxCustomGrid *AGrid, std::int32_t ACol,
                                                        std::int32_t ARow) const
{
    // A copy: an observer may unregister while it is asked.
    const auto observers = FGridEventsMap;
    for (auto *observer : observers)
        if (observer->IsInGrid(AGrid, ACol, ARow))
            return observer;
    return nullptr;
}

bool TOrviFormGridEvents::ToOwner(TGxCustomGrid *AGrid, const QPoint &ACell, const TObserverProc &AProc) const
{
    auto *owner = FindOwner(AGrid, ACell.x(), ACell.y());
    if (owner)
        AProc(*owner);
    return owner != nullptr;
}

void TOrviFormGridEvents::ToAll(const TObserverProc &AProc) const
{
    const auto observers = FGridEventsMap;
    for (auto *observer : observers)
        AProc(*observer);
}

void TOrviFormGridEvents::UntilStopped(const TStopProc &AProc) const
{
    const auto observers = FGridEventsMap;
    for (auto *observer : observers) {
        bool stop = false;
        AProc(*observer, stop);
        if (stop)
            return;
    }
}

void TOrviFormGridEvents::BindGrid(TGxCustomGrid &AGrid)
{
    BindCellEvents(AGrid);
    BindEditEvents(AGrid);
    BindPasteEvents(AGrid);
    BindMouseEvents(AGrid);
    BindLayoutEvents(AGrid);
    BindDataGridEvents(AGrid);
    static_cast<TGridWatcher &>(*FWatcher).Watch(AGrid);
}

void TOrviFormGridEvents::BindCellEvents(TGxCustomGrid &AGrid)
{
    AGrid.OnCellValueChanged2 = [this](TGxCustomGrid *AGridArg, std::int32_t ACol, std::int32_t ARow) {
        ToOwner(AGridArg, QPoint(ACol, ARow),
                [&](IOrviGridEventsObserver &AOwner) { AOwner.DoCellValueChanged(AGridArg, ACol, ARow); });
    };
    AGrid.OnCellCanEdit = [this](TGxCustomGrid *AGridArg, const QPoint &ACoord, bool &AAllow) {
        DoCellCanEdit(AGridArg, ACoord, AAllow);
    };
    AGrid.OnCellCanSelect = [this](TGxCustomGrid *AGridArg, std::int32_t ACol, std::int32_t ARow, bool &AAllow) {
        DoCellCanSelect(AGridArg, ACol, ARow, AAllow);
    };
    AGrid.SetOnCurrentChanged([this](TGxCustomGrid *AGridArg, std::int32_t ACol, std::int32_t ARow) {
        ToOwner(AGridArg, QPoint(ACol, ARow),
                [&](IOrviGridEventsObserver &AOwner) { AOwner.DoCurrentChanged(AGridArg, ACol, ARow); });
    });
    AGrid.OnCurrentChanging = [this](TGxCustomGrid *AGridArg, const QPoint &ACoord, bool &AAllow) {
        AAllow = true;
        ToOwner(AGridArg, ACoord, [&](IOrviGridEventsObserver &AOwner) {
            AOwner.DoCurrentChanging(AGridArg, ACoord.x(), ACoord.y(), AAllow);
        });
    };
    AGrid.OnMoveCurrent = [this](TGxCustomGrid *AGridArg, QPoint &ATarget, TGridDir ADirection) {
        const QPoint current = AGridArg->CurColRow();
        ToOwner(AGridArg, current, [&](IOrviGridEventsObserver &AOwner) {
            AOwner.DoMoveCurrent(AGridArg, current.x(), current.y(), ATarget, ADirection);
        });
    };
    AGrid.OnDrawCell = [this](TGxCustomGrid *AGridArg, TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord,
                              TGqCustomDrawStage AStage, bool &ADefaultDraw) {
        ADefaultDraw = true;
        ToOwner(AGridArg, ACoord, [&](IOrviGridEventsObserver &AOwner) {
            AOwner.DoDrawCell(AGridArg, ACanvas, ARect, ACoord.x(), ACoord.y(), AStage, ADefaultDraw);
        });
    };
    AGrid.OnDrawCellText = [this](TGxCustomGrid *AGridArg, TGxCanvas &ACanvas, const QRect &ARect,
                                  const QPoint &ACoord, const QString &AText, bool &ADefaultDraw) {
        ADefaultDraw = true;
        ToOwner(AGridArg, ACoord, [&](IOrviGridEventsObserver &AOwner) {
            AOwner.DoDrawCellText(AGridArg, ACanvas, ARect, ACoord.x(), ACoord.y(), AText, ADefaultDraw);
        });
    };
}

void TOrviFormGridEvents::BindEditEvents(TGxCustomGrid &AGrid)
{
    AGrid.OnCellTextChangingW = [this](TGxCustomGrid *AGridArg, const QPoint &ACoord, QString &ANewText,
                                       bool &AAccept) {
        ToOwner(AGridArg, ACoord, [&](IOrviGridEventsObserver &AOwner) {
            AOwner.DoCellTextChanging(AGridArg, ACoord.x(), ACoord.y(), ANewText, AAccept);
        });
    };
    AGrid.OnCellButtonClick = [this](TGxCustomGrid *AGridArg, std::int32_t ACol, std::int32_t ARow) {
        DoCellButtonClick(AGridArg, ACol, ARow);
    };
    AGrid.OnEditChange = [this](TGxCustomGrid *AGridArg) {
        const QPoint current = AGridArg->CurColRow();
        ToOwner(AGridArg, current, [&](IOrviGridEventsObserver &AOwner) {
            AOwner.DoEditChange(AGridArg, current.x(), current.y());
        });
    };
    AGrid.OnDragFill = [this](TGxCustomGrid *AGridArg, const QRect &ASour, const QRect &ADest, bool &AAllow) {
        if (!AGridArg->AllowEdit()) {
            AAllow = false;
            return;
        }
        ToOwner(AGridArg, AGridArg->CurColRow(),
                [&](IOrviGridEventsObserver &AOwner) { AOwner.DoGridDragFill(AGridArg, ASour, ADest, AAllow); });
    };
}

void TOrviFormGridEvents::BindPasteEvents(TGxCustomGrid &AGrid)
{
    AGrid.OnPaste = [this](TGxCustomGrid *AGridArg, const QRect &ARange, bool &AAllow) {
        ToOwner(AGridArg, AGridArg->CurColRow(),
                [&](IOrviGridEventsObserver &AOwner) { AOwner.DoBeforePaste(AGridArg, ARange, AAllow); });
    };
    AGrid.OnBeforePaste = [this](TGxCustomGrid *AGridArg, const QRect &ARange, bool &AAllow) {
        AAllow = false;
        ToOwner(AGridArg, ARange.topLeft(), [&](IOrviGridEventsObserver &AOwner) {
            AOwner.DoBeforeFillPasteInGrid(AGridArg, ARange, AAllow);
        });
    };
    AGrid.OnAfterPaste = [this](TGxCustomGrid *AGridArg, const QRect &ARange) {
        ToOwner(AGridArg, ARange.topLeft(),
                [&](IOrviGridEventsObserver &AOwner) { AOwner.DoAfterPaste(AGridArg, ARange); });
    };
    AGrid.OnCellCustomCopy = [this](TGxCustomGrid *AGridArg, TGxCell &ASource, TGxCell &ADest,
                                    TGxGridPasteMode APasteMode, bool ACutSource) {
        DoCellCustomCopyBetweenGrid(AGridArg, ASource, ADest, APasteMode, ACutSource);
    };
}

void TOrviFormGridEvents::BindMouseEvents(TGxCustomGrid &AGrid)
{
    AGrid.OnMouseUp = [this](TGxCustomGrid *AGridArg, Qt::MouseButton AButton, plat::TShiftState AShift, int X,
                             int Y) { DoMouseUp(AGridArg, AButton, AShift, X, Y); };
    AGrid.OnMouseLeave = [this](TGxCustomGrid *AGridArg) {
        UntilStopped(
            [AGridArg](IOrviGridEventsObserver &AObserver, bool &AStop) { AObserver.DoMouseLeave(AGridArg, AStop); });
    };
    AGrid.OnCellMouseEnter = [this](TGxCustomGrid *AGridArg, std::int32_t ACol, std::int32_t ARow) {
        ToOwner(AGridArg, QPoint(ACol, ARow),
                [&](IOrviGridEventsObserver &AOwner) { AOwner.DoCellMouseEnter(AGridArg, ACol, ARow); });
    };
    AGrid.OnCellMouseLeave = [this](TGxCustomGrid *AGridArg, std::int32_t ACol, std::int32_t ARow) {
        ToOwner(AGridArg, QPoint(ACol, ARow),
                [&](IOrviGridEventsObserver &AOwner) { AOwner.DoCellMouseLeave(AGridArg, ACol, ARow); });
    };
}

void TOrviFormGridEvents::BindLayoutEvents(TGxCustomGrid &AGrid)
{
    AGrid.OnRowHeightChange = [this](TGxCustomGrid *AGridArg, std::int32_t ARow, std::int32_t ASize) {
        ToAll([&](IOrviGridEventsObserver &AObserver) { AObserver.DoRowHeightChanged(AGridArg, ARow, ASize); });
    };
    AGrid.OnColWidthChange = [this](TGxCustomGrid *AGridArg, std::int32_t ACol, std::int32_t ASize) {
        ToAll([&](IOrviGridEventsObserver &AObserver) { AObserver.DoColWidthChanged(AGridArg, ACol, ASize); });
    };
    AGrid.OnColMoved = [this](TGxCustomGrid *AGridArg, std::int32_t AFrom, std::int32_t ATo) {
        ToAll([&](IOrviGridEventsObserver &AObserver) { AObserver.DoColMoved(AGridArg, AFrom, ATo); });
    };
    AGrid.OnVertScroll = [this](TGxCustomGrid *AGridArg, std::int32_t APos) {
        ToAll([&](IOrviGridEventsObserver &AObserver) { AObserver.DoScroll(AGridArg, APos, 0); });
    };
    AGrid.OnHorzScroll = [this](TGxCustomGrid *AGridArg, std::int32_t APos) {
        ToAll([&](IOrviGridEventsObserver &AObserver) { AObserver.DoScroll(AGridArg, APos, 1); });
    };
}

void TOrviFormGridEvents::BindDataGridEvents(TGxCustomGrid &AGrid)
{
    auto *dataGrid = dynamic_cast<TGxCustomDataGrid *>(&AGrid);
    if (!dataGrid)
        return;
    dataGrid->OnCellGetComboItems2 = [this](TGxCustomGrid *AGridArg, std::int32_t ACol, std::int32_t ARow,
                                            TGxComboItems &AItems) {
        if (!AGridArg->AllowEdit())
            return;
        ToOwner(AGridArg, QPoint(ACol, ARow),
                [&](IOrviGridEventsObserver &AOwner) { AOwner.DoCellGetComboItems(AGridArg, ACol, ARow, AItems); });
    };
    dataGrid->OnGetIsDataRange = [this](TGxCustomGrid *AGridArg, TGxArea &AArea) {
        return DoGetIsInFullDataRange(AGridArg, AArea.GetRange());
    };
    auto *formGrid = dynamic_cast<TOrviDataGrid *>(dataGrid);
    if (!formGrid)
        return;
    formGrid->OnClipboardBitmapPasteEvent = [this](TGxCustomGrid *AGridArg, const TOrviClipboardBitmapGettor &AGettor,
                                                   bool &AHandled, const QRect &ARange) {
        ToOwner(AGridArg, ARange.topLeft(), [&](IOrviGridEventsObserver &AOwner) {
            AOwner.DoClipboardBitmapPaste(AGridArg, ARange, AGettor, AHandled);
        });
    };
}

void TOrviFormGridEvents::DoCellCanEdit(TGxCustomGrid *AGrid, QPoint ACoord, bool &AAllow) const
{
    AGrid->ReCalcCoord(ACoord);
    AAllow = false;
    ToOwner(AGrid, ACoord,
            [&](IOrviGridEventsObserver &AOwner) { AOwner.DoCellCanEdit(AGrid, ACoord.x(), ACoord.y(), AAllow); });
}

void TOrviFormGridEvents::DoCellCanSelect(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow,
                                          bool &AAllow) const
{
    QPoint coord(ACol, ARow);
    AGrid->ReCalcCoord(coord);
    TGxCell *cell = nullptr;
    if (AGrid->SeekCell(coord.x(), coord.y(), cell) && cell->IsFormula()) {
        AAllow = true;
        return;
    }
    AAllow = false;
    if (&AGrid->CellClass().GetCellClass(coord.x(), coord.y()) == &TGxButtonCell::Class())
        return;
    ToOwner(AGrid, coord,
            [&](IOrviGridEventsObserver &AOwner) { AOwner.DoCellCanSelect(AGrid, coord.x(), coord.y(), AAllow); });
}

void TOrviFormGridEvents::DoCellButtonClick(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    // A click while the first one's handler runs (a modal dialog) is dropped.
    if (FRetryCtler.IsUpdating())
        return;
    FRetryCtler.BeginUpdate();
    struct TEnd
    {
        TOrviUpdateController &Ctler;
        ~TEnd() { Ctler.EndUpdate(); }
    } end{FRetryCtler};
    ToOwner(AGrid, QPoint(ACol, ARow),
            [&](IOrviGridEventsObserver &AOwner) { AOwner.DoCellButtonClick(AGrid, ACol, ARow); });
}

void TOrviFormGridEvents::DoCellCustomCopyBetweenGrid(TGxCustomGrid *AGrid, TGxCell &ASource, TGxCell &ADest,
                                                      TGxGridPasteMode APasteMode, bool ACutSource) const
{
    if (ASource.United() && !ASource.Grid().IsUnionMainCell(ASource))
        return;
    QPoint destCoord = ADest.Coord();
    AGrid->ReCalcCoord(destCoord);
    ToOwner(AGrid, destCoord, [&](IOrviGridEventsObserver &AOwner) {
        AOwner.PrepareCellCustomCopy(AGrid, destCoord.x(), destCoord.y());
        AOwner.DoCellCustomCopy(AGrid, ASource, AGrid->GetCells(destCoord.x(), destCoord.y()), APasteMode,
                                ACutSource);
    });
}

void TOrviFormGridEvents::DoMouseUp(TGxCustomGrid *AGrid, Qt::MouseButton AButton, plat::TShiftState AShift, int X,
                                    int Y) const
{
    const QPoint coord = AGrid->PtToCoord(QPoint(X, Y));
    const bool claimed =
        coord.x() >= 0 && coord.y() >= 0 && ToOwner(AGrid, coord, [&](IOrviGridEventsObserver &AOwner) {
            AOwner.DoMouseUp(AGrid, AButton, AShift, X, Y);
        });
    if (!claimed && OnOuterMouseUp)
        OnOuterMouseUp(AGrid, AButton, AShift, X, Y);
}

bool TOrviFormGridEvents::DoGetIsInFullDataRange(TGxCustomGrid *AGrid, const QRect &ARange) const
{
    bool result = false;
    UntilStopped([&](IOrviGridEventsObserver &AObserver, bool &AStop) {
        result = AObserver.IsInFullDataRange(AGrid, ARange);
        AStop = result;
    });
    return result;
}

void TOrviFormGridEvents::DoCellClick(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    PostClick(WM_CELL_CLICK, AGrid, ACol, ARow);
}

void TOrviFormGridEvents::DoCellDblClick(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    PostClick(WM_CELL_DBLCLICK, AGrid, ACol, ARow);
}

void TOrviFormGridEvents::PostClick(plat::UINT AMsg, TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    if (!FindOwner(AGrid, ACol, ARow))
        return;
    auto param = std::make_unique<TOrviGridParam>(TOrviGridParam{AGrid, ACol, ARow});
    const auto lParam = reinterpret_cast<plat::LPARAM>(param.get());
    FTempParamList.push_back(std::move(param));
    plat::PostMessage(Handle(), AMsg, 0, lParam);
}

void TOrviFormGridEvents::Dispatch(plat::TMessage &AMessage)
{
    if (AMessage.Msg == WM_CELL_CLICK || AMessage.Msg == WM_CELL_DBLCLICK)
        DeliverClick(AMessage.Msg, AMessage.LParam);
    else
        TOrviMsgReceiver::Dispatch(AMessage);
}

void TOrviFormGridEvents::DeliverClick(plat::UINT AMsg, plat::LPARAM AParam)
{
    // Only a parameter this object posted is taken; it is freed on every path.
    const auto found = std::find_if(FTempParamList.begin(), FTempParamList.end(), [AParam](const auto &AKept) {
        return reinterpret_cast<plat::LPARAM>(AKept.get()) == AParam;
    });
    if (found == FTempParamList.end())
        return;
    const std::unique_ptr<TOrviGridParam> param = std::move(*found);
    FTempParamList.erase(found);
    TGxCustomGrid *grid = param->Grid.data();
    if (!grid)
        return;
    ToOwner(grid, QPoint(param->Col, param->Row), [&](IOrviGridEventsObserver &AOwner) {
        if (AMsg == WM_CELL_CLICK)
            AOwner.DoCellClick(grid, param->Col, param->Row);
        else
            AOwner.DoCellDblClick(grid, param->Col, param->Row);
    });
}
