#pragma once
// The one handler of every grid event of a form. It binds itself to the
// form's grids and forwards each event to the object set that owns the cell
// concerned (the first registered observer that claims it), or to every
// observer for grid-wide events. Clicks and double clicks are not handled
// inside the grid's mouse handling: they are posted to the object's own
// window and reach the owner when the event loop runs, so the grid has
// settled its selection and editor first. An observer's exception in a
// synchronous handler goes back to the grid that raised the event; one in a
// posted click is reported by the window. Main thread only.

#include "OrviMsgReceiver.h"
#include "OrviUpdateController.h"
#include "VclKeys.h"

#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class QWidget;
class TGxCanvas;
class TGxCell;
class TGxComboItems;
class TGxCustomGrid;
class TOrviClipboardBitmapGettor;
class TOrviSheetInfoList;
enum TGqCustomDrawStage : std::uint8_t;
enum TGridDir : std::uint8_t;
enum TGxGridPasteMode : std::uint8_t;

// What an object set answers for the grid cells it shows. Column and row are
// grid coordinates. Every operation but IsInGrid does nothing by default, so
// an observer overrides only what it handles.
class IOrviGridEventsObserver
{
public:
    static constexpr QUuid IID{0x109A6B7A, 0x2FEC, 0x4DB1, 0x9C, 0x9C, 0xB5, 0xD8, 0x73, 0xFC, 0xE9, 0x79};

    virtual ~IOrviGridEventsObserver() = default;

    virtual void PrepareCellCustomCopy(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow);
    // The observer claims the cell.
    virtual bool IsInGrid(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) = 0;
    virtual void DoCellValueChanged(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow);
    virtual void DoCellTextChanging(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow, QString &ANewText,
                                    bool &AAccept);
    virtual void DoCellGetComboItems(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow,
                                     TGxComboItems &AItems);
    virtual void DoCellButtonClick(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow);
    virtual void DoCellCanEdit(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow, bool &AAllow);
    virtual void DoCellCanSelect(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow, bool &AAllow);
    virtual void DoCellDblClick(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow);
    virtual void DoCellClick(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow);
    virtual void DoDrawCell(TGxCustomGrid *AGrid, TGxCanvas &ACanvas, const QRect &ARect, std::int32_t ACol,
                            std::int32_t ARow, TGqCustomDrawStage AStage, bool &ADefaultDraw);
    virtual void DoDrawCellText(TGxCustomGrid *AGrid, TGxCanvas &ACanvas, const QRect &ARect, std::int32_t ACol,
                                std::int32_t ARow, const QString &AText, bool &ADefaultDraw);
    virtual void DoGridDragFill(TGxCustomGrid *AGrid, const QRect &ASourRange, const QRect &ADestRange,
                                bool &AAllow);
    virtual void DoMouseUp(TGxCustomGrid *AGrid, Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y);
    virtual void DoEditChange(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow);
    virtual void DoEditKillFocus(TGxCustomGrid *AGrid, QWidget *AFocusedWnd);
    virtual void DoCellMouseEnter(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow);
    virtual void DoCellMouseLeave(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow);
    virtual void DoMouseLeave(TGxCustomGrid *AGrid, bool &AStop);
    virtual void DoCurrentChanged(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow);
    virtual void DoCurrentChanging(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow, bool &AAllow);
    virtual void DoRowHeightChanged(TGxCustomGrid *AGrid, std::int32_t ARowIndex, std::int32_t ASize);
    virtual void DoColWidthChanged(TGxCustomGrid *AGrid, std::int32_t AColIndex, std::int32_t ASize);
    virtual void DoColMoved(TGxCustomGrid *AGrid, std::int32_t AFromIndex, std::int32_t AToIndex);
    virtual void DoMoveCurrent(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow, QPoint &ATarget,
                               TGridDir ADirection);
    // AIsHorz: 1 horizontal, 0 vertical.
    virtual void DoScroll(TGxCustomGrid *AGrid, std::int32_t APos, std::int32_t AIsHorz);
    virtual void DoGridEnter(TGxCustomGrid *AGrid, bool &AStop);
    virtual void DoGridResize(TGxCustomGrid *AGrid);
    virtual void DoBeforePaste(TGxCustomGrid *AGrid, const QRect &ARange, bool &AAllow);
    virtual void DoBeforeFillPasteInGrid(TGxCustomGrid *AGrid, const QRect &ARange, bool &AAllow);
    virtual void DoAfterPaste(TGxCustomGrid *AGrid, const QRect &ARange);
    virtual void DoCellCustomCopy(TGxCustomGrid *AGrid, TGxCell &ASource, TGxCell &ADest,
                                  TGxGridPasteMode APasteMode, bool ACutSource);
    virtual void DoClipboardBitmapPaste(TGxCustomGrid *AGrid, const QRect &ARange,
                                        const TOrviClipboardBitmapGettor &AGettor, bool &AHandled);
    virtual bool IsInFullDataRange(TGxCustomGrid *AGrid, const QRect &ARange);
};

// A click posted to the events window and not yet delivered. The grid is
// watched: a click whose grid is gone by then is dropped.
struct TOrviGridParam
{
    QPointer<TGxCustomGrid> Grid;
    std::int32_t Col = 0;
    std::int32_t Row = 0;
};

using TOrviMouseEvent = std::function<void(TGxCustomGrid *, Qt::MouseButton, plat::TShiftState, int, int)>;

class TOrviFormGridEvents : public TOrviMsgReceiver
{
public:
    // The messages of deferred clicks (WM_USER + 2016 and + 2017).
    static constexpr plat::UINT WM_CELL_CLICK = 0x0400 + 2016;
    static constexpr plat::UINT WM_CELL_DBLCLICK = 0x0400 + 2017;

    TOrviFormGridEvents();
    ~TOrviFormGridEvents() override;

    // Observers are borrowed: one unregisters (or Clear runs) before it dies.
    void Regeist(IOrviGridEventsObserver *AGridEventsObsever);
    void UnRegist(IOrviGridEventsObserver *AGridEventsObsever);
    void Clear();
    int ObserverCount() const { return int(FGridEventsMap.size()); }

    // Both remove every observer first, then bind the grid's events (every
    // grid item of the sheets for the list).
    void InitGrid(TGxCustomGrid &AGrid);
    void InitGrid(const TOrviSheetInfoList &AGridList);

    // A mouse-up that no observer claimed.
    TOrviMouseEvent OnOuterMouseUp;
    // Clicks waiting for the event loop.
    int PendingClickCount() const { return int(FTempParamList.size()); }

    // The grid's click and double click at a cell: posted to the owner.
    void DoCellClick(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow);
    void DoCellDblClick(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow);

    void Dispatch(plat::TMessage &AMessage) override;

private:
    using TObserverProc = std::function<void(IOrviGridEventsObserver &)>;
    using TStopProc = std::function<void(IOrviGridEventsObserver &, bool &)>;
    class TGridWatcher;

    IOrviGridEventsObserver *FindOwner(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) const;
    // The owner of the cell gets the call; false when none claims it.
    bool ToOwner(TGxCustomGrid *AGrid, const QPoint &ACell, const TObserverProc &AProc) const;
    void ToAll(const TObserverProc &AProc) const;
    void UntilStopped(const TStopProc &AProc) const;

    void BindGrid(TGxCustomGrid &AGrid);
    void BindCellEvents(TGxCustomGrid &AGrid);
    void BindEditEvents(TGxCustomGrid &AGrid);
    void BindPasteEvents(TGxCustomGrid &AGrid);
    void BindMouseEvents(TGxCustomGrid &AGrid);
    void BindLayoutEvents(TGxCustomGrid &AGrid);
    void BindDataGridEvents(TGxCustomGrid &AGrid);

    void DoCellCanEdit(TGxCustomGrid *AGrid, QPoint ACoord, bool &AAllow) const;
    void DoCellCanSelect(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow, bool &AAllow) const;
    void DoCellButtonClick(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow);
    void DoCellCustomCopyBetweenGrid(TGxCustomGrid *AGrid, TGxCell &ASource, TGxCell &ADest,
                                     TGxGridPasteMode APasteMode, bool ACutSource) const;
    void DoMouseUp(TGxCustomGrid *AGrid, Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) const;
    bool DoGetIsInFullDataRange(TGxCustomGrid *AGrid, const QRect &ARange) const;
    void PostClick(plat::UINT AMsg, TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow);
    void DeliverClick(plat::UINT AMsg, plat::LPARAM AParam);

    TOrviUpdateController FRetryCtler;
    std::vector<IOrviGridEventsObserver *> FGridEventsMap;
    std::vector<std::unique_ptr<TOrviGridParam>> FTempParamList;
    std::unique_ptr<QObject> FWatcher;
};
