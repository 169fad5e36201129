#pragma once
// The custom-drawn spreadsheet control: a column and a row count with fixed
// header rows and columns at the top and left, frozen panes, widths and
// heights, cells made the first time they are asked for, an update bracket
// that holds back repaints and notifications, the current-cell protocol and
// the events through which forms and lists drive it. Geometry, painting,
// input, the editor, merged regions, images and shapes call the protected
// virtual operations below, which do nothing here. Main thread only.

#include "GxBaseCustomControl.h"
#include "DragSession.h"
#include "GxCommandManager.h"
#include "GxFormulaObjectPropAccess.h"
#include "GxGridCopyEvents.h"
#include "GxGridCursors.h"
#include "GxGridEditEvents.h"
#include "GxGridInput.h"
#include "GxGridSelection.h"
#include "GxSet.h"

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class QFont;
class QIODevice;
class QImage;
namespace plat {
struct TMessage;
}
class QInputMethodEvent;
class QMouseEvent;
class QPaintEvent;
class QPainter;
class QRegion;
class QVariant;
class IGqGridModel;
class IGqGridModelListener;
class IGxGridEventSink;
class TCellClassManager;
class TGxCanvas;
class TGxCellClass;
class TGxEditor;
class TGxEditorClass;
class TGxFixedCellStyle;
class TGxGridCopyState;
struct TGxGridPrintInfo;
class TCells;
class TGqGridRow;
class TGxCell;
class TGxColWidths;
class TGxFormulaCode;
class TGxGridCommand;
class TGxGridGraphicContext;
class TGxGridSelectionDragObject;
struct TGxGridShapeHost;
class IGxGridShape;
class IGxGridShapeManager;
struct TGxGraphic;
class TVornGridCommandHistory;
class TGxGridColumn;
class TGxGridColumns;
class TGxGridRow;
class TGxGridRows;
class TGxGridStyle;
class TGxBindFieldCells;
class TGxNameCells;
class TGxNameObjects;
class TGxObject;
class TGxRowHeights;
class TUnions;
class TVornGridColList;

// The grid's pictures by index; an entry may be empty.
using TGxGraphicList = std::vector<std::unique_ptr<TGxGraphic>>;

enum TGridOption : std::uint8_t {
    goRangeSelect, goRowSelect, goColSelect, goRowSizing, goColSizing, goRowMoving, goColMoving,
    goAlwaysShowEditor, goUnequalRowHeight, goCellNotMaintainData, goFixedRowShowNo, goFixedColShowNo,
    goAlwaysShowSelection, goShowTreeLine
};
using TGridOptions = TGxSet<TGridOption>;

enum TGridOptionEx : std::uint8_t {
    goxHideHorzScrollBar, goxHideVertScrollBar, goxHorzFullSize, goxVertFullSize, goWrapText, goIgnoreMouseWheel,
    goTransparent, goxStringGrid, goxSupportFormula, goxAutoCalculate, goxCanSelectLocked, goxCanSelectUnLocked,
    goxAlwaysShowButton, goxHideVertLine, goxHideHorzLine, goxColMovePrior
};
using TGridOptionsEx = TGxSet<TGridOptionEx>;

enum TGridState : std::uint8_t {
    gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving, gsEditing, gsPasting, gsPrinting,
    gsAutoRowSizing, gsAutoColSizing, gsLoading
};
enum TGridRegion : std::uint8_t { grTitle, grCol, grRow, grClient, grSpace };
enum TGxGridViewModel : std::uint8_t { vmNormal, vmPage };
enum TGqCustomDrawStage : std::uint8_t { cdPrePaint, cdPostPaint, cdPreErase, cdPostErase };
enum TGxGridPasteMode : std::uint8_t { pmPasteNormal, pmPasteValue, pmPasteStyle, pmStyleBrush };
// The system clipboard format a paste prefers: chosen, text, or the BIFF8 workbook.
enum TGxPasteFormat : std::uint8_t { pfAuto, pfText, pfExcel };
enum TGxGridVisualStyle : std::uint8_t;
// The window system's input-method modes a grid keeps (imDontCare first, the
// default): imClose turns input methods off for the grid; the platform has no
// Chinese mode to switch to, so imChinese is kept only.
enum TImeMode : std::uint8_t { imDontCare, imClose, imChinese };

class TGxCustomGrid;
class TGxEventSinkManager;
class TGxGridCommand;

// What a scroll bar shows, as the platform's scroll information record.
struct TScrollInfo
{
    std::uint32_t cbSize = 28;
    std::uint32_t fMask = 0; // SIF_RANGE 1, SIF_PAGE 2, SIF_POS 4
    std::int32_t nMin = 0;
    std::int32_t nMax = 0;
    std::uint32_t nPage = 0;
    std::int32_t nPos = 0;
};

struct TGxGridEvents
{
    using TCellQuery = std::function<void(TGxCustomGrid *, const QPoint &, bool &)>;
    using TCellNotify = std::function<void(TGxCustomGrid *, std::int32_t, std::int32_t)>;
    using TCellText = std::function<void(TGxCustomGrid *, const QPoint &, QString &, bool)>;
    using TCellTextChanging = std::function<void(TGxCustomGrid *, const QPoint &, QString &, bool &)>;
    using TColRow = std::function<void(TGxCustomGrid *, std::int32_t, std::int32_t)>;
    using TRangeQuery = std::function<void(TGxCustomGrid *, const QRect &, bool &)>;
    using TRangeNotify = std::function<void(TGxCustomGrid *, const QRect &)>;

    TCellQuery OnCurrentChanging;
    TCellText OnGetCellText, OnGetCellTextW;
    TCellText OnSetCellText, OnSetCellTextW;
    TCellTextChanging OnCellTextChanging, OnCellTextChangingW;
    TCellNotify OnCellTextChanged;
    std::function<void(TGxCell *)> OnCellValueChanged;
    TCellNotify OnCellValueChanged2;
    std::function<void(TGxCustomGrid *, const TGxCell &, QString &, bool &)> OnFormatNumber;
    TCellQuery OnCellCanEdit, OnCellCanModify;
    std::function<void(TGxCustomGrid *, std::int32_t, std::int32_t, bool &)> OnCellCanSelect;
    std::function<void(TGxCustomGrid *, const QPoint &, bool, bool &)> OnCellCustomClear;
    TRangeQuery OnBeforeClear;
    TRangeNotify OnAfterClear;
    TColRow OnInsertRow, OnInsertCol, OnDeletingRow, OnRowMoved, OnColMoved;
    // The old and the new row count; raised by the data grid.
    TColRow OnRowCountChange;
    // The widget that gains the focus from the grid, when it is not the
    // grid's editor (null when the focus leaves the application).
    std::function<void(TGxCustomGrid *, QWidget *)> OnKillFocus;
    std::function<void(TGxCustomGrid *, std::int32_t, std::int32_t, bool &)> OnColWidthChanging;
    TColRow OnColWidthChange, OnRowHeightChange;
    TCellNotify OnCellMouseEnter, OnCellMouseLeave;
    TCellNotify OnCellFreeData, OnDelayLoadCellValue;
    // ADefaultDraw starts false when a handler is assigned.
    std::function<void(TGxCustomGrid *, TGxCanvas &, const QRect &, const QPoint &, TGqCustomDrawStage, bool &)>
        OnDrawCell;
    // ADefaultDraw starts true; false suppresses the text.
    std::function<void(TGxCustomGrid *, TGxCanvas &, const QRect &, const QPoint &, const QString &, bool &)>
        OnDrawCellText, OnDrawCellTextW;
    std::function<void(TGxCustomGrid *, const QPoint &, TColor &)> OnCellGetColor;
    // The font in points and its colour; the handler changes either.
    std::function<void(TGxCustomGrid *, const QPoint &, QFont &, TColor &)> OnCellGetFont;
};

class TGxCustomGrid : public TGxBaseCustomControl,
                      public TGxGridEvents,
                      public TGxGridSelectionEvents,
                      public TGxGridInputEvents,
                      public TGxGridEditEvents,
                      public TGxGridCopyEvents,
                      public plat::IDragTarget,
                      public IGxFormulaObjectPropAccess
{
public:
    explicit TGxCustomGrid(QWidget *AParent = nullptr);
    ~TGxCustomGrid() override;

    bool IsDestroying() const { return FDestroying; }
    // Stand-ins for streaming in: EndLoading runs Loaded.
    void BeginLoading() { ++FLoading; }
    void EndLoading();
    bool IsLoading() const { return FLoading > 0; }

    // Counts: fixed rows and columns included. A count below its fixed
    // count is raised to it.
    std::int32_t RowCount() const { return FRowCount; }
    void SetRowCount(std::int32_t AValue);
    std::int32_t ColCount() const { return FColCount; }
    void SetColCount(std::int32_t AValue);
    std::int32_t FixedRowCount() const { return FFixedRowCount; }
    void SetFixedRowCount(std::int32_t AValue);
    std::int32_t FixedColCount() const { return FFixedColCount; }
    void SetFixedColCount(std::int32_t AValue);
    std::int32_t ClientRowCount() const { return FRowCount - FFixedRowCount; }
    std::int32_t ClientColCount() const { return FColCount - FFixedColCount; }
    virtual std::int32_t GetDataRowCount() const;
    virtual void SetDataRowCount(std::int32_t AValue);
    std::int32_t ExtendDataRows() const { return FExtendDataRows; }
    void SetExtendDataRows(std::int32_t AValue);
    bool AutoRowCount() const { return FAutoRowCount; }
    bool AutoColCount() const { return FAutoColCount; }
    void SetAutoRowCount(bool AValue) { FAutoRowCount = AValue; }
    std::int32_t HiddenRowCount() const { return FHiddenRowCount; }
    std::int32_t HiddenColCount() const { return FHiddenColCount; }
    QRect GetClientRange() const;

    // Sizes: stored, unzoomed; 0 hides.
    std::int32_t DefaultColWidth() const;
    void SetDefaultColWidth(std::int32_t AValue);
    std::int32_t DefaultRowHeight() const;
    void SetDefaultRowHeight(std::int32_t AValue);
    std::int32_t DefaultFixedColWidth() const { return FDefaultFixedColWidth; }
    void SetDefaultFixedColWidth(std::int32_t AValue);
    std::int32_t DefaultFixedRowHeight() const { return FDefaultFixedRowHeight; }
    void SetDefaultFixedRowHeight(std::int32_t AValue);
    // 0 when hidden. Setting keeps the hidden counts and the view right and
    // fires the size events; an equal size does nothing.
    std::int32_t GetColWidths(std::int32_t ACol) const;
    virtual void SetColWidths(std::int32_t ACol, std::int32_t AValue);
    std::int32_t GetRowHeights(std::int32_t ARow) const;
    virtual void SetRowHeights(std::int32_t ARow, std::int32_t AValue);
    bool GetColVisible(std::int32_t ACol);
    bool GetRowVisible(std::int32_t ARow) const;
    // Hiding keeps the stored size, which comes back when shown.
    void SetColVisible(std::int32_t ACol, bool AVisible);
    void SetRowVisible(std::int32_t ARow, bool AVisible);
    void SetMultiColWidth(std::int32_t AIndex, std::int32_t ACount, std::int32_t AWidth);
    void SetMultiRowHeight(std::int32_t AIndex, std::int32_t ACount, std::int32_t AHeight, bool ASetCustomHeight);
    TGxColWidths &ColWidths() const { return *FColWidths; }
    TGxRowHeights &RowHeights() const { return *FRowHeights; }

    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions AValue);
    TGridOptionsEx OptionsEx() const { return FOptionsEx; }
    void SetOptionsEx(TGridOptionsEx AValue);
    TGridState State() const { return FGridState; }
    void SetGridState(TGridState AState);
    bool AllowEdit() const { return FAllowEdit; }
    void SetAllowEdit(bool AValue) { FAllowEdit = AValue; }
    bool IsProtected() const { return FIsProtected; }
    void SetIsProtected(bool AValue) { FIsProtected = AValue; }
    bool DontShowZero() const { return FDontShowZero; }
    void SetDontShowZero(bool AValue) { FDontShowZero = AValue; }
    bool DelayLoadMode() const { return FDelayLoadMode; }
    void SetDelayLoadMode(bool AValue) { FDelayLoadMode = AValue; }
    bool AutoRowHeight() const { return FAutoRowHeight; }
    void SetAutoRowHeight(bool AValue) { FAutoRowHeight = AValue; }
    bool EnableGetCellTextEvent() const { return FEnableGetCellTextEvent; }
    void SetEnableGetCellTextEvent(bool AValue) { FEnableGetCellTextEvent = AValue; }
    TGxGridStyle &Style() const { return *FStyle; }
    // Geometry: pixels are viewport pixels; sizes are view sizes (zoomed).
    QPoint TopLeftCoord() const { return FTopLeftCoord; }
    // Clamped to the frozen boundary and the view counts; hidden rows and
    // columns are passed over in the direction of travel.
    void SetTopLeftCoord(const QPoint &AValue);
    std::int32_t TopRow() const { return FTopLeftCoord.y(); }
    void SetTopRow(std::int32_t AValue) { SetTopLeftCoord(QPoint(LeftCol(), AValue)); }
    std::int32_t LeftCol() const { return FTopLeftCoord.x(); }
    void SetLeftCol(std::int32_t AValue) { SetTopLeftCoord(QPoint(AValue, TopRow())); }
    // Reading raises X to the fixed column count.
    QPoint ViewLockCoord() const { return QPoint(ViewLockCol(), ViewLockRow()); }
    // A boundary not strictly between the fixed count and the count falls
    // back to the fixed count; the scrolled part restarts at the boundary.
    void SetViewLockCoord(const QPoint &AValue);
    std::int32_t ViewLockRow() const { return FViewLockCoord.y(); }
    std::int32_t ViewLockCol() const { return std::max(FViewLockCoord.x(), FFixedColCount); }
    void SetViewLockRow(std::int32_t AValue) { SetViewLockCoord(QPoint(ViewLockCol(), AValue)); }
    void SetViewLockCol(std::int32_t AValue) { SetViewLockCoord(QPoint(AValue, ViewLockRow())); }
    std::int32_t GetViewColCount() const { return FAutoColCount ? 65535 : FColCount; }
    std::int32_t GetViewRowCount() const { return FAutoRowCount ? 100000 : FRowCount; }
    std::int32_t ClientWidth() const;
    std::int32_t ClientHeight() const;
    std::int32_t GridRectLeft() const { return FGridRectLeft; }
    std::int32_t GridRectTop() const { return FGridRectTop; }
    QPoint TopLeftOffset() const { return FTopLeftOffset; }
    std::int32_t GetViewColWidth(std::int32_t ACol) const;
    std::int32_t GetViewRowHeight(std::int32_t ARow) const;
    std::int32_t CalcViewLockX() const;
    std::int32_t CalcViewLockY() const;
    std::int32_t CalcViewLeftColX() const { return CalcViewLockX() - FTopLeftOffset.x(); }
    std::int32_t CalcViewTopRowY() const { return CalcViewLockY() - FTopLeftOffset.y(); }
    // The left pixel of a column; past the count, that of the last one.
    std::int32_t CalcLeft(std::int32_t ACol) const;
    // The top pixel of a row; past the count, the bottom of the last row.
    std::int32_t CalcTop(std::int32_t ARow) const;
    QPoint PtToCoord(const QPoint &APoint) const;
    // The cell under a point among the client (non-header) cells: a point
    // over the headers answers the first client column or row.
    QPoint PtToCoordInClient(const QPoint &APoint) const;
    std::int32_t CalcRightCol(bool AHorzMustFullVisible, bool AClipInGridRange) const;
    std::int32_t CalcBottomRow(bool AVertMustFullVisible, bool AClipInGridRange) const;
    QPoint BottomRightCoord(bool AHorzMustFullVisible, bool AVertMustFullVisible, bool AClipInGridRange) const;
    std::int32_t CountVisibleRows(std::int32_t AFrom, std::int32_t ATo) const;
    std::int32_t CountVisibleCols(std::int32_t AFrom, std::int32_t ATo) const;
    // The top row that shows AEndRow as the last row filling the view.
    std::int32_t GetTopRowToFill(std::int32_t AEndRow) const;
    std::int32_t GetMaxTopRow() const;
    std::int32_t GetLeftColToFill(std::int32_t AEndCol) const;
    std::int32_t GetMaxLeftCol() const;
    // Brings a cell into view: a column right of the view becomes the
    // rightmost that fits, a row below moves the view by the difference.
    void ScrollInView(const QPoint &ACoord, bool AHorzMustFullVisible, bool AVertMustFullVisible);
    virtual std::int32_t GetFooterHeight() const { return 0; }

    // Zoom in percent: values of 4 and below are ignored; while loading it
    // is only stored and applied when loading ends.
    std::int32_t ViewZoom() const { return FZoom; }
    void SetViewZoom(std::int32_t AValue);
    std::int32_t RawToView(std::int32_t ASize) const;
    std::int32_t ViewToRaw(std::int32_t ASize) const;
    // Pixels of the top row (left column) scrolled out of view; setting one
    // may move the top row (left column) to the row holding that pixel.
    std::int32_t TopRowOffset() const { return FTopLeftOffset.y(); }
    void SetTopRowOffset(std::int32_t AValue);
    std::int32_t LeftColOffset() const { return FTopLeftOffset.x(); }
    void SetLeftColOffset(std::int32_t AValue);
    // A host scrolls smoothly by the difference of successive positions.
    std::int32_t ViewScrollX() const { return FViewScrollX; }
    void SetViewScrollX(std::int32_t AValue);
    std::int32_t ViewScrollY() const { return FViewScrollY; }
    void SetViewScrollY(std::int32_t AValue);

    // Page view: the page rectangle and the grid origin inside it follow
    // the settings at the next UpdatePageRect.
    TGxGridViewModel ViewModel() const { return FViewModel; }
    void SetViewModel(TGxGridViewModel AValue);
    void UpdatePageRect();
    QRect PageRect() const { return FPageRect; }
    bool PageIsAutoWidth = true;
    bool PageIsAutoHeight = false;
    bool PageIsHorzCenterAlign = true;
    bool PageIsVertCenterAlign = false;
    std::int32_t PageVertMargin = 20;
    std::int32_t PageInnerMargin = 10;
    // A view showing empty space after the last row (column) scrolls back.
    void FitTopRowToView();
    void FitLeftColToView();

    // Scrolls by whole rows (gaRow) or columns, then fires the end event.
    void Scroll(bool AIsRow, std::int32_t AStep);
    bool IsScrollBarVisible(bool AIsVert) const;
    // The wheel: Ctrl turns it sideways; answers whether it scrolled.
    virtual bool DoMouseWheel(Qt::KeyboardModifiers AShift, std::int32_t AWheelDelta);

    std::function<void(std::int32_t, bool)> OnScroll;
    std::function<void(TGxCustomGrid *)> OnEndScrollHorz, OnEndScrollVert;
    virtual void DoEndScrollHorz();
    virtual void DoEndScrollVert();
    std::function<void(TGxCustomGrid *, std::int32_t)> OnHorzScroll, OnVertScroll;
    // The last scroll information given to each bar.
    const TScrollInfo &ScrollInfo(bool AIsVert) const { return AIsVert ? FVertInfo : FHorzInfo; }
    bool GetHScrollInfo(TScrollInfo &AInfo) const;
    // The thumb: the row (column) after APos visible rows (columns) past the
    // frozen boundary.
    std::int32_t RowOfThumb(std::int32_t APos) const;
    std::int32_t ColOfThumb(std::int32_t APos) const;
    // The grid's window messages, for controls that drive it as the class
    // library's did: WM_VSCROLL or WM_HSCROLL with SB_THUMBPOSITION moves the
    // thumb to the position in the high word of wParam and ends the scroll;
    // anything else is left alone.
    void Dispatch(plat::TMessage &AMessage);
    TGxNameObjects &NameObjects() const { return *FNameObjects; }
    // Named cells and bound-field cells.
    TGxNameCells &NameCells() const { return *FNameCells; }
    TGxBindFieldCells &BindFieldCells() const { return *FBindFieldCells; }
    // Raises "指定的单元格名称不存在:" + name.
    TGxCell &CellByName(const QString &AName) const;
    virtual void BindFieldNameChanged(TGxCell &, const QString &) {}
    // One bit of Options or OptionsEx, without the setters' side effects.
    void SetOption(TGridOption AOption, bool AValue);
    void SetOption(TGridOptionEx AOption, bool AValue);
    // By the option's name without prefix ("WrapText"), ignoring case;
    // Options first. An unknown name does nothing.
    void SetOptionByName(const QString &AOptionName, bool AValue);
    // "B3": client column letters and client row number.
    QString GetCellRefName(std::int32_t ACol, std::int32_t ARow) const;
    QString GetRangeRefName(std::int32_t ALeft, std::int32_t ATop, std::int32_t ARight, std::int32_t ABottom) const;
    // The formula value of the cell a reference text names, counted from
    // the grid's first column and row (made when missing); the empty value
    // for a text that is no reference.
    virtual void GetRefFormulaValue(const QString &ARefName, TGxFormulaValue &AValue);
    // The formula engine's view of the grid as an object: a property is a
    // cell reference, there is no default value and no method ("#NAME?").
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;
    void GetDefaultPropValue(TGxFormulaValue &) override {}
    void Invoke(const QString &AMethodName, std::span<const TGxFormulaValue> AArgs, TGxFormulaValue &AResult) override;
    // Stored only: the platform's input method needs no name.
    const QString &ImeName() const { return FImeName; }
    void SetImeName(const QString &AValue) { FImeName = AValue; }
    TImeMode ImeMode() const { return FImeMode; }
    void SetImeMode(TImeMode AValue);

    // Update bracket: repaints, scroll bars and notifications wait for the
    // outermost EndUpdate. An extra EndUpdate keeps the lock at 0.
    void BeginUpdate() { ++FUpdateLock; }
    void EndUpdate(bool AInvalidate = true);
    bool IsUpdating() const { return FUpdateLock > 0; }

    // The range clamped to the client cells becomes the selection.
    void SelectRange(const QRect &ARange);
    void SelectRange(std::int32_t ALeft, std::int32_t ATop, std::int32_t ARight, std::int32_t ABottom)
    {
        SelectRange(QRect(QPoint(ALeft, ATop), QPoint(ARight, ABottom)));
    }

    // Cells: GetCells makes the cell on first access; SeekCell never does.
    TGxCell &GetCells(std::int32_t ACol, std::int32_t ARow);
    bool SeekCell(std::int32_t ACol, std::int32_t ARow, TGxCell *&ACell) const;
    bool TryCellValue(std::int32_t ACol, std::int32_t ARow, long double &AValue) const;
    bool IsEmptyRow(std::int32_t ARow) const;
    TCells &CellStorage() const { return *FCells; }
    TCellClassManager &CellClass() const { return *FCellClass; }
    // A grid may answer column handles of another grid (a footer shares
    // its owner's).
    virtual TGxGridColumn &GetColumns(std::int32_t ACol);
    virtual TGxGridColumn *ColumnIfAny(std::int32_t ACol) const;
    TGxGridRow &GetRowObject(std::int32_t ARow);
    virtual std::unique_ptr<TGxGridRow> CreateRowObject(TGqGridRow &AOwner);
    // The row and column collections over this grid.
    TGxGridRows Rows();
    TGxGridColumns Columns();
    virtual std::unique_ptr<TGxGridColumn> CreateColumnObject(std::int32_t ACol);

    // The current cell.
    TGxGridSelection &Selection() { return FSelection; }
    std::int32_t CurCol() const { return FSelection.Current().x(); }
    std::int32_t CurRow() const { return FSelection.Current().y(); }
    QPoint CurColRow() const { return FSelection.Current(); }
    void SetCurCol(std::int32_t AValue) { FSelection.SetCurCol(AValue); }
    void SetCurRow(std::int32_t AValue) { FSelection.SetCurRow(AValue); }
    TGxCell &CurCell() { return GetCells(CurCol(), CurRow()); }
    TGxCell *ActiveCell() const { return FActiveCell; }
    // The current-cell protocol: AScroll brings the cell into view,
    // ACollapse collapses the selection onto it.
    void ChangeCurrent(const QPoint &APoint, bool AScroll, bool ACollapse)
    {
        FSelection.MoveCurrent(APoint, ACollapse, AScroll);
    }
    void ActivateCell(const QPoint &ACoord);
    void DeactivateCell() { SetActiveCell(nullptr); }
    // The cell that receives input: the old one exits, the new one enters.
    void SetActiveCell(TGxCell *ACell);
    void SetOnCurrentChanged(TGxGridEvents::TCellNotify AHandler);
    virtual TGridRegion CoordHitTest(const QPoint &ACoord) const;
    bool InClientRange(const QPoint &ACoord) const;

    // Clearing: an OnBeforeClear refusal clears nothing; no cell is made.
    void Clear(bool AEditMode);
    void Clear(const QRect &ARange, bool AEditMode);
    virtual void ClearAll();
    virtual void Reset();

    // One shot: false makes the next direct row insert add hidden rows.
    bool NewColRowVisible() const { return FNewColRowVisible; }
    void SetNewColRowVisible(bool AValue) { FNewColRowVisible = AValue; }
    // Structural edits: without a command history or model, directly.
    virtual void InsertRow(std::int32_t AIndex, std::int32_t ACount, bool AInsertAfter);
    virtual void InsertCol(std::int32_t AIndex, std::int32_t ACount);
    virtual void DeleteRow(std::int32_t AIndex, std::int32_t ACount);
    virtual void DeleteCol(std::int32_t AIndex, std::int32_t ACount);
    virtual void DoInsertRow(std::int32_t AIndex, bool AInsertAfter, std::int32_t ACount);
    virtual void DoInsertCol(std::int32_t AIndex, std::int32_t ACount);
    virtual void DoDeleteRow(std::int32_t AIndex, std::int32_t ACount);
    virtual void DoDeleteCol(std::int32_t AIndex, std::int32_t ACount);
    // Direct moves: the cells, handles, registrations and sizes follow.
    // Answers the row's final index. A row covered by a region spanning
    // several rows, or a column holding a region in the client rows,
    // raises "该操作不允许有合并单元格" before anything moves.
    virtual std::int32_t MoveRow(std::int32_t ARow, std::int32_t ANewIndex);
    virtual void MoveCol(std::int32_t ACol, std::int32_t ANewIndex);

    // The attached undo history, not owned; the grid forgets it when it
    // goes. Attaching another drops this grid's commands from the old one.
    bool SupportCommand() const { return !FCommandHistory.isNull(); }
    TVornGridCommandHistory *CommandHistory() const { return FCommandHistory.data(); }
    void SetCommandHistory(TVornGridCommandHistory *AValue);
    // Through the history when one is attached, else run at once.
    void ExecuteCommand(std::unique_ptr<TGxGridCommand> ACommand);
    // The attached data model: row and column edits go to it and come back
    // through the grid's listener.
    const std::shared_ptr<IGqGridModel> &Model() const { return FModel; }
    void SetModel(std::shared_ptr<IGqGridModel> AValue);

    // Event sinks, told of scroll bars, scrolls and changed client cells.
    void RegisterEventSink(std::shared_ptr<IGxGridEventSink> AEventSink, bool ARegister);
    bool HasEventSinks() const;

    // Helpmates: kept for others, never freed by the grid.
    void AddHelpmate(void *AMate);
    void RemoveHelpmate(void *AMate);
    std::int32_t HelpmateCount() const { return std::int32_t(FHelpmates ? FHelpmates->size() : 0); }

    virtual std::int32_t GetSheetIndex() const { return -1; }
    virtual std::int32_t GetGlobalSheetIndex() const { return -1; }
    virtual bool CanAutoCalculate() const;
    // The base grid has no formulas: it raises "Do not support". A grid
    // that compiles formulas calls Reset in its own destructor, so that the
    // codes come back to it while it still exists. ACell is nil for a
    // formula that belongs to no cell.
    virtual TGxFormulaCode *CompileFormula(TGxCell *ACell, const QString &AText, TGxFormulaCode *AOldCode);
    virtual void FreeFormulaCode(TGxFormulaCode *) {}
    // Recalculates every formula; nothing in the base grid.
    virtual void Calculate() {}
    // The value of a formula of no cell; its code is handed back however
    // the calculation ends.
    QVariant Calculate(const QString &AFormula);

    // Workbook files and streams (GxGridLoadSave.cpp). Loads run in
    // gsLoading and restore the state; DoAfterLoad follows a load that
    // succeeded. Saves end editing first, so the editor's text is saved.
    void LoadFromFile(const QString &AFileName, bool AAutoCalcFormula) { LoadFromFile(AFileName, 0, AAutoCalcFormula); }
    // Clears the cells only.
    virtual void LoadFromFile(const QString &AFileName, std::int32_t ASheetIndex, bool AAutoCalcFormula);
    // Resets the whole grid (sizes and fixed counts too); always the first sheet.
    virtual void LoadFromStream(QIODevice &AStream, bool AAutoCalcFormula);
    virtual void SaveToFile(const QString &AFileName, bool AIncludeFixedCells);
    virtual void SaveToStream(QIODevice &AStream, bool AIncludeFixedCells);
    // The form's binary "GridData": sheet 0 read over what the grid holds,
    // no recalculation, no state change, no DoAfterLoad.
    void ReadGridData(QIODevice &AStream);
    void WriteGridData(QIODevice &AStream);
    virtual void DoAfterLoad() {}
    // Tab-separated text: a byte-order mark picks UTF-8 or UTF-16, other
    // files are read in the ANSI code page. A fixed count of 0 adds one
    // header row or column before the text.
    void LoadFromTextFile(const QString &AFileName, std::int32_t AFixedRow, std::int32_t AFixedCol);
    // Display texts joined by tabs, rows by CR LF, in the ANSI code page,
    // never quoted.
    void SaveToTextFile(const QString &AFileName, bool AIncludeFixedRow, bool AIncludeFixedCol);
    // .xls workbooks. The first two clear the grid and read the sheet at the
    // fixed counts (by name: nothing when no sheet has it); the third reads
    // over the grid's cells at ADestRow, ADestCol (-1: the first client row,
    // column) and always recalculates.
    void LoadFromExcel(const QString &AFileName, std::int32_t ASheetIndex, bool AutoCalculateFormula);
    void LoadFromExcel(const QString &AFileName, const QString &ASheetName, bool AutoCalculateFormula);
    void LoadFromExcel(const QString &AFileName, std::int32_t ASheetIndex, std::int32_t ADestRow,
                       std::int32_t ADestCol);
    // The client range, or the whole grid less the fixed rows and columns not
    // included, as one sheet; formula cells are written as their values.
    void SaveToExcel(const QString &AFileName, const QString &ASheetName);
    void SaveToExcel(const QString &AFileName, const QString &ASheetName, bool AIncludeFixedRow,
                     bool AIncludeFixedCol);
    // Handed to the Excel export, which only keeps it.
    bool IsExportExcelFormula() const { return FIsExportExcelFormula; }
    void SetIsExportExcelFormula(bool AValue) { FIsExportExcelFormula = AValue; }

    // Dispatchers: each fires its event when assigned (the W form first).
    bool DoCurrentChanging(const QPoint &ACoord);
    void DoCurrentChanged(const QPoint &ACoord);
    void DoGetCellText(std::int32_t ACol, std::int32_t ARow, bool ADisplayText, QString &AValue) const;
    void DoSetCellText(std::int32_t ACol, std::int32_t ARow, bool ADisplayText, QString &AValue);
    bool DoCellTextChanging(const QPoint &ACoord, QString &AValue);
    void DoCellTextChanged(std::int32_t ACol, std::int32_t ARow);
    virtual bool DoFormatNumber(const TGxCell &ACell, QString &AText) const;
    void DoCellCanEdit(const QPoint &ACoord, bool &AAllow) const;
    void DoCellCanModify(const QPoint &ACoord, bool &AAllow) const;
    void DoCellCanSelect(std::int32_t ACol, std::int32_t ARow, bool &AAllow) const;
    bool DoBeforeClear(const QRect &ARange);
    void DoAfterClear(const QRect &ARange);
    void DoCellFreeData(std::int32_t ACol, std::int32_t ARow);
    void DoDelayLoadCellValue(TGxCell &ACell);
    virtual void RowsInserted(std::int32_t AIndex, std::int32_t ACount);
    virtual void ColsInserted(std::int32_t AIndex, std::int32_t ACount);

    // The value-change chain of a cell.
    void CellValueChangedNotify(TGxCell &ACell);
    virtual void CellValueChanged(TGxCell &ACell);
    virtual void DoCellValueChanged(TGxCell &ACell);
    void NeedAjustRowHeight(const TGxCell &ACell);

    // Bookkeeping of cells leaving or being replaced.
    void CellDestroyed(const TGxCell &ACell);
    void CellReplaced(const TGxCell &AOld, TGxCell &ANew);

    // Appearance. Colour setters store a changed value and repaint.
    TColor Color() const { return FColor; }
    void SetColor(TColor AValue);
    TColor BgColor() const { return FBgColor; }
    void SetBgColor(TColor AValue);
    bool ShowGridLine() const { return FShowGridLine; }
    void SetShowGridLine(bool AValue);
    TColor GridLineColor() const { return FGridLineColor; }
    void SetGridLineColor(TColor AValue);
    bool ZebraRowColor() const { return FZebraRowColor; }
    void SetZebraRowColor(bool AValue);
    TColor EvenRowColor() const { return FEvenRowColor; }
    void SetEvenRowColor(TColor AValue);
    TColor OddRowColor() const { return FOddRowColor; }
    void SetOddRowColor(TColor AValue);
    // These two repaint the client range only.
    bool UseLockedCellColor() const { return FUseLockedCellColor; }
    void SetUseLockedCellColor(bool AValue);
    TColor LockedCellColor() const { return FLockedCellColor; }
    void SetLockedCellColor(TColor AValue);
    TColor SelectColor() const { return FSelectColor; }
    void SetSelectColor(TColor AValue);
    std::int32_t SelectColorAlpha() const { return FSelectColorAlpha; }
    void SetSelectColorAlpha(std::int32_t AValue);
    bool IsShowCellEdge() const { return FIsShowCellEdge; }
    void SetIsShowCellEdge(bool AValue);
    bool IsShowViewLockLine() const { return FIsShowViewLockLine; }
    void SetIsShowViewLockLine(bool AValue);
    bool IsShowClientLeftLine() const { return FIsShowClientLeftLine; }
    void SetIsShowClientLeftLine(bool AValue);
    bool IsShowClientTopLine() const { return FIsShowClientTopLine; }
    void SetIsShowClientTopLine(bool AValue);
    // Bit goTransparent of OptionsEx; setting it does not repaint.
    bool TransparentBackground() const;
    void SetTransparentBackground(bool AValue);
    std::int32_t FixedRowFirstNo() const { return FFixedRowFirstNo; }
    void SetFixedRowFirstNo(std::int32_t AValue);
    std::int32_t FixedColFirstNo() const { return FFixedColFirstNo; }
    void SetFixedColFirstNo(std::int32_t AValue);
    TGxFixedCellStyle &FixedCellStyle() const { return *FFixedCellStyle; }
    void SetFixedCellStyle(const TGxFixedCellStyle &AValue);
    void SetStyle(const TGxGridStyle &AValue);
    TGxGridVisualStyle VisualStyle() const { return FVisualStyle; }
    // Applies the look's colours through their setters; the current look
    // again changes nothing.
    void SetVisualStyle(TGxGridVisualStyle AValue);
    bool NeedDrawLeftGridLine() const;
    bool NeedDrawTopGridLine() const;
    std::int32_t HotColRowIndex() const { return FHotColRowIndex; }
    void SetHotColRowIndex(std::int32_t AValue) { FHotColRowIndex = AValue; }
    // The position under the mouse, (-1, -1) for none. Its cell, stored or
    // a scratch cell of its kind, is told when the mouse enters and leaves
    // it, unless another cell holds the mouse.
    QPoint HotCoord() const { return FHotCoord; }
    void SetHotCoord(const QPoint &ACoord);
    void SetHotCell(TGxCell *ACell);
    // The composition window stands at the current cell; input methods are
    // on only for an active cell that can be edited, and never with imClose.
    QVariant inputMethodQuery(Qt::InputMethodQuery AQuery) const override;
    // Dragging header columns and rows: a press that starts a column or row
    // move begins a drag of the object DoStartDrag makes; it ends (dropped
    // or not) in DoEndDrag. As a target, a header column (row) is accepted
    // over a client column (row) of the header strip and dropped there.
    // A selection being moved becomes a selection drag object, which other
    // grids accept anywhere and drop as a move (a copy with Ctrl).
    virtual std::unique_ptr<plat::TDragObject> DoStartDrag(const QPoint &AMouse);
    void BeginDrag(const QPoint &AMouse, bool AImmediate);
    // Whether a plain left press begins a drag; never in this grid.
    virtual bool CanStartDrag() const { return false; }
    virtual void DoEndDrag();
    bool DragOver(plat::TDragObject &ASource, const QPoint &APos, plat::TDragState AState) override;
    void DragDrop(plat::TDragObject &ASource, const QPoint &APos) override;
    // The cursor a viewport point shows (with no button down): sizing
    // edges, the selection's handles, the headers, then the cell under it,
    // else the grid's own cursor.
    TCursor CursorAt(const QPoint &APos) const;
    TCursor GridCursor() const { return FCursor; }
    void SetGridCursor(TCursor AValue) { FCursor = AValue; }
    // Header cells show the sort button's menu (the data grid answers its own).
    virtual bool ShowHeaderMenu() const { return false; }
    // The cell holding the mouse gets every mouse event of the grid.
    TGxCell *MouseCaptureCell() const { return FMouseCaptureCell; }
    void SetMouseCaptureCell(TGxCell *ACell) { FMouseCaptureCell = ACell; }
    // The printing scale while the grid paints for a printer.
    std::int32_t ReportPixelsPerInchX() const { return FReportPixelsPerInchX; }
    std::int32_t ScreenPixelsPerInchX() const { return FScreenPixelsPerInchX; }
    std::int32_t ReportPrintZoom() const { return FReportPrintZoom; }

    // Geometry of painting, in viewport pixels.
    QRect GetVisibleCellRect() const;
    QPoint GetViewLockPoint() const { return QPoint(CalcViewLockX(), CalcViewLockY()); }
    std::int32_t ClientViewLeft() const;
    std::int32_t ClientViewTop() const;
    // The on-screen rectangle of an end-exclusive coordinate range; a range
    // scrolled out under the frozen part collapses onto the frozen edge.
    QRect CalcRangeRect(const QRect &ARange) const;
    // An end-exclusive range summed from AStart at ABase.
    QRect RangeToPixelRect(const QRect &ARange, const QPoint &AStart, const QPoint &ABase) const;
    // The inclusive range of cells under the pixels of ARect.
    QRect PixelRectToRange(const QRect &ARect, const QPoint &AStart, const QPoint &ABase) const;
    QPoint CachedBottomRightCoord() const { return FCachedBottomRightCoord; }

    // Invalidation: nothing without a window; the update bracket holds back
    // all but InvalidateVisibleRange. Ranges of the Invalidate* calls are
    // inclusive; InvalidateVisibleRange takes an end-exclusive one.
    virtual void InvalidateCell(std::int32_t ACol, std::int32_t ARow);
    virtual void InvalidateRow(std::int32_t AIndex, std::int32_t ACount);
    virtual void InvalidateCol(std::int32_t AIndex, std::int32_t ACount);
    virtual void InvalidateView();
    void InvalidateRect(const QRect &ARect);
    void InvalidateRange(const QRect &ARange);
    void InvalidateClientRange() { InvalidateRange(GetClientRange()); }
    void InvalidateVisibleRange(const QRect &ARange);

    // Pictures: cells show them by index, the background tiles one. The
    // list holds copies (the caller keeps its picture) and is made on the
    // first AddImage; an index out of range shows nothing.
    virtual std::int32_t AddImage(const TGxGraphic *AImage);
    // Raises EReadError for a file that cannot be read or decoded.
    virtual std::int32_t LoadImage(const QString &AFileName);
    virtual std::int32_t GetImageCount() const;
    // None for an empty entry or an index at or past the count.
    virtual const TGxGraphic *GetImages(std::int32_t AIndex) const;
    virtual bool ImageIndexValid(std::int32_t AIndex) const;
    // Raise "指定的图片序号超出了列表范围%d" for an index out of range.
    virtual void ReplaceImage(std::int32_t AIndex, const TGxGraphic *ANewImage);
    virtual void ReplaceImage(std::int32_t AIndex, const QString &ANewFileName);
    // Cells keep their indexes; the list stays.
    virtual void ClearImages();
    // The grid's own background picture, none when empty.
    const TGxGraphic *BackgroundImage() const { return FBackgroundImage.get(); }
    void SetBackgroundImage(const TGxGraphic *AValue);
    // The list's picture tiled when the grid has no picture of its own.
    std::int32_t BackgroundImageIndex() const { return FBackgroundImageIndex; }
    void SetBackgroundImageIndex(std::int32_t AValue);
    bool HasBackgroundImage() const;
    TGxGridGraphicContext &ShapeGraphicContext() const { return *FShapeGraphicContext; }

    // Dispatchers of the drawing events.
    bool DoDrawCell(TGxCanvas &ACanvas, const QRect &ARect, TGqCustomDrawStage AStage, const QPoint &ACoord);
    bool DoDrawCellText(TGxCanvas &ACanvas, const QRect &ARect, const QString &AText, const QPoint &ACoord);
    // Callers that only measure pass a colour they leave unused.
    bool DoCellGetFont(std::int32_t ACol, std::int32_t ARow, QFont &AFont, TColor &AFontColor) const;
    void DoCellGetColor(const QPoint &ACoord, TColor &AColor) const;
    // The header cell kind (the grid's default for fixed cells).
    virtual const TGxCellClass &GetDefaultFixedCellClass() const;
    // Paints a piece of the grid onto a printer or preview canvas.
    void PaintForPrint(TGxGridPrintInfo &AInfo);
    // Counts cells made by painting (always 0 unless loading on demand).
    std::int64_t PaintCreatedCells() const { return FPaintCreatedCells; }

    // Automatic sizes (stored, unzoomed pixels).
    bool AllowAutoAdjustCustomRowHeight() const { return FAllowAutoAdjustCustomRowHeight; }
    void SetAllowAutoAdjustCustomRowHeight(bool AValue) { FAllowAutoAdjustCustomRowHeight = AValue; }
    std::int32_t CalcRowHeight(std::int32_t AIndex);
    std::int32_t CalcColWidth(std::int32_t AIndex);
    std::int32_t CalcCellTextHeight(const TGxCell &ACell, const QString &AText, const QRect &ARect, bool AWordWrap) const;
    virtual void AdjustRowHeightAuto(std::int32_t AIndex);
    void AdjustRowHeightAuto();
    void AdjustRowHeightAuto(std::int32_t ATopRow, std::int32_t ABottomRow);
    void AdjustColWidthAuto(std::int32_t AIndex);
    void AdjustColWidthAuto(std::int32_t ALeftCol, std::int32_t ARightCol);
    void AdjustColWidthAuto();
    void FitLastColToClient();
    void FitLastRowToClient();

    TGxGridPasteMode DefaultPasteMode() const { return FDefaultPasteMode; }

    // Drag fill (inclusive ranges): a block continues as a series and a
    // single cell is copied, Ctrl the other way round; with a history one
    // step "自动填充".
    bool DoDragFill(const QRect &ASourRange, const QRect &ADestRange);
    virtual void DragFill(const QRect &ASourRange, const QRect &ADestRange, bool ACtrlKey, TGxGridPasteMode AMode);
    bool NormalDragFillCol(std::int32_t ACol, std::int32_t ATop, std::int32_t ASourBottom, std::int32_t ADestBottom,
                           TGxGridPasteMode AMode);
    bool NormalDragFillRow(std::int32_t ARow, std::int32_t ALeft, std::int32_t ASourRight, std::int32_t ADestRight,
                           TGxGridPasteMode AMode);
    // False when the cells form no series; nothing changes then.
    bool IncrementDragFillCol(std::int32_t ACol, std::int32_t ATop, std::int32_t ASourBottom,
                              std::int32_t ADestBottom, TGxGridPasteMode AMode);
    bool IncrementDragFillRow(std::int32_t ARow, std::int32_t ALeft, std::int32_t ASourRight,
                              std::int32_t ADestRight, TGxGridPasteMode AMode);
    // The client cells and heights of ACount rows from ASourceIndex onto AIndex.
    void CopyRows(std::int32_t AIndex, std::int32_t ASourceIndex, std::int32_t ACount, TGxGridPasteMode APasteMode);
    // Inserts ARowCount rows before ADestRow and copies the source rows into them.
    void InsertCopyRow(std::int32_t ADestRow, std::int32_t ASourceRow, std::int32_t ARowCount,
                       TGxGridPasteMode APasteMode);
    // Tiles ADestRange with the styles of ASourceRange; overlapping ranges of
    // one grid raise "区域重叠不能执行该操作".
    void CopyStyles(TGxCustomGrid &ASource, const QRect &ASourceRange, const QRect &ADestRange);

    // The clipboard (inclusive ranges). One grid of the process is the copy
    // source; a cut moves the cells when pasted, once. While editing, the
    // editor copies, cuts and pastes its text.
    virtual void CopyToClipboard(const QRect &ARange);
    virtual void CutToClipboard(const QRect &ARange);
    virtual void PasteFromClipboard(const QRect &ARange) { PasteFromClipboard(ARange, FDefaultPasteMode); }
    void PasteFromClipboard(const QRect &ARange, TGxGridPasteMode AMode);
    virtual void DoPasteFromClipboard(const QRect &ARange, TGxGridPasteMode AMode);
    // The process's copy source, or null.
    static TGxCustomGrid *CopySource();
    bool IsCopySouce() const { return CopySource() == this; }
    // The grid's copy is what the system clipboard holds (without it: the
    // grid is the copy source).
    bool IsCurrentClipboard() const;
    QRect CopyRange() const;
    bool CopyIsCut() const;
    bool DontUseSysClipboard() const { return !FIsUseSysClipboard; }
    void SetDontUseSysClipboard(bool AValue) { FIsUseSysClipboard = !AValue; }
    bool PasteLimitInDestRect() const { return FPasteLimitInDestRect; }
    void SetPasteLimitInDestRect(bool AValue) { FPasteLimitInDestRect = AValue; }
    TGxPasteFormat DefaultPasteFormat() const { return FDefaultPasteFormat; }
    void SetDefaultPasteFormat(TGxPasteFormat AValue) { FDefaultPasteFormat = AValue; }
    // The clipboard keeps a fully rendered copy that outlives the grid.
    void FlushClipboard();
    // Gives up the grid's copy when it is current, emptying the clipboard.
    void ClearCopySource();
    // Copies ASourceRange of ASource onto this grid at ADestRange's top-left
    // (pmStyleBrush: styles over the whole ADestRange); answers the range
    // covered. With a history one step "粘贴".
    QRect CopyCells(TGxCustomGrid &ASource, const QRect &ASourceRange, const QRect &ADestRange,
                    TGxGridPasteMode APasteMode, bool ACutSource);
    void CopyCells(const QRect &ASourceRange, const QRect &ADestRange);
    void MoveCells(const QRect &ASourceRange, const QRect &ADestRange);
    // A text table into the cells from ADestRange's top-left, as typed.
    void Paste(TGqSheet &ASourSheet, const QRect &ADestRange);
    bool DoBeforePaste(const QRect &ARange);
    void DoAfterPaste(const QRect &ARange);
    // The marquee's dash phase on the screen (true: the first).
    bool CopyFlashFlag() const;
    bool CopyMarqueeRunning() const;

    // Sorting whole rows by key columns (in list order); rows default to the
    // client rows. Merged cells in the rows raise "该操作不允许有合并单元格".
    void SortRow(std::int32_t ACol, bool Ascending) { SortRow(ACol, ACol, Ascending); }
    virtual void SortRow(std::int32_t ACol1, std::int32_t ACol2, bool Ascending);
    virtual void SortRow(std::int32_t ACol1, std::int32_t ACol2, std::int32_t ARow1, std::int32_t ARow2,
                         bool Ascending);
    virtual void SortRow(const std::vector<std::int32_t> &AColumns, bool Ascending);
    virtual void SortRow(const std::vector<std::int32_t> &AColumns, std::int32_t ARow1, std::int32_t ARow2,
                         bool Ascending);
    virtual std::int32_t CompareRows(const std::vector<std::int32_t> &AColumns, std::int32_t ARow1,
                                     std::int32_t ARow2, bool Ascending);
    bool DoSortRow(const std::vector<std::int32_t> &AColumns, std::int32_t ARow1, std::int32_t ARow2, bool Ascending);
    virtual void DoAfterSortRow(const std::vector<std::int32_t> &AColumns, std::int32_t ARow1, std::int32_t ARow2,
                                bool Ascending);
    // Exchanges two whole rows with their cells, sizes, handles and cell
    // kinds; no command, no event, merged regions stay.
    virtual void ExchangeRow(std::int32_t ARow1, std::int32_t ARow2);
    // Exchanges the cells of two positions; a merged cell raises
    // "该操作不允许有合并单元格" before anything changes.
    void ExchangeCell(std::int32_t ACol1, std::int32_t ARow1, std::int32_t ACol2, std::int32_t ARow2);
    // The hint at a viewport point and the rectangle it belongs to; false
    // when none shows. Builds no cell.
    bool CellHint(const QPoint &APos, QString &AHint, QRect &ARect);
    // " 宽度: 25 毫米  (96 像素)" while a column is sized, the height of a row.
    QString SizingHintText() const;
    // One keyboard step of the current point, or with IsAnchor of the end point.
    void MoveSelection(TGridDir ADir, bool IsAnchor);
    void SetDefaultPasteMode(TGxGridPasteMode AValue) { FDefaultPasteMode = AValue; }

    // Merged regions (inclusive ranges). Merging first widens the range to
    // the regions it touches, so regions never overlap.
    TUnions &Unions() const { return *FUnions; }
    void Merge(const QRect &ARange);
    void Split(const QRect &ARange);
    void Split(TGxCell &ACell);
    std::int32_t GetMergedCellCount() const;
    QRect GetMergedRange(std::int32_t AIndex) const;
    bool IsUnionMainCell(const TGxCell &ACell) const;
    // The inclusive range a cell covers: its merged region, or itself.
    QRect GetCellBounds(const TGxCell &ACell) const;
    // A covered position moves to its region's main cell.
    bool ReCalcCoord(QPoint &ACoord) const;

    // In-place editing. ShowEditor opens the active cell's editor through
    // its BeginEdit; HideEditor closes it through EndEdit, saving when asked.
    TGxEditor &Editor() const { return *FEditor; }
    void ShowEditor(bool ASetFocus);
    void HideEditor(bool ASaveCell);
    bool Editing() const { return FEditing; }
    void SetEditing(bool AValue);
    // The flag alone, as the editor keeps it while an edit stays open.
    void SetEditingFlag(bool AValue) { FEditing = AValue; }
    // True while the editor writes this very cell back.
    bool IsSavingCell(const TGxCell &ACell) const;
    // The control ordinary cells edit with: the grid's own mask edit
    // unless replaced (null puts it back).
    QWidget *DefaultEditor() const { return FDefaultEditor; }
    void SetDefaultEditor(QWidget *AValue);
    // The grid's one control of AClass, made hidden on first request.
    virtual QWidget *GetCellEditorOfClass(const TGxEditorClass &AClass);
    bool IsDesignMode() const { return FIsDesignMode; }
    void SetIsDesignMode(bool AValue) { FIsDesignMode = AValue; }
    bool IsSupportAutoComplete() const { return FIsSupportAutoComplete; }
    void SetIsSupportAutoComplete(bool AValue) { FIsSupportAutoComplete = AValue; }
    // The focus returns to the grid.
    void SmartFocus();
    // Inside a window: the grid is the window's focus widget (not its
    // editor). A grid that is a window of its own: the focus is on the grid
    // or inside it.
    bool IsActiveControl() const;
    // The editor's dispatchers and hooks.
    QWidget *DoGetCellEditor(const QPoint &ACoord);
    bool DoCompleteEdit(const QPoint &ACoord, const QString &AText);
    bool DoCanEditAcceptKey(QChar &AKey);
    void DoCellButtonClick(std::int32_t ACol, std::int32_t ARow);
    // True when OnCellOpenHref opened the link itself.
    bool DoCellOpenHref(TGxCell &ACell);
    // After the editor appears: the formula's reference boxes, then
    // OnShowEditor. After it closes: the boxes go, then OnHideEditor.
    virtual void DoShowEditor();
    virtual void DoHideEditor();
    // The reference boxes of the formula being edited: an edited formula
    // shows its boxes at once; closing erases them.
    virtual void ShowFormulaRefBoxes();
    virtual void HideFormulaRefBoxes();
    // Keys of the editor control as virtual-key codes; 0 consumes one.
    virtual void EditKeyDown(int &AKey, plat::TShiftState AShift);
    virtual void EditKeyPress(QChar &AKey);
    // Marks a formula that now wants a reference, then OnEditKeyUp.
    virtual void EditKeyUp(int &AKey, plat::TShiftState AShift);
    virtual void EditChange();
    // The editor control lost the focus to AFocused.
    virtual void EditKillFocus(QWidget *AFocused);
    // The picked range (inclusive) becomes a reference in the formula being
    // typed; a merged region picked whole is its main cell.
    virtual void UpdateEditorFormulaRef(const QRect &APickedRange);
    // A pick changed the formula text (the reference boxes follow it).
    virtual void EditorFormulaChanged();

    // Reference boxes of the formula being edited: each cell or range it
    // names is outlined in the colour of its position (modulo 7), with
    // 5x5 squares at the corners. Entries into other grids get no box.
    static TColor FormulaRefColor(std::int32_t AIndex);
    bool HasFormulaRefList() const { return FCurFormulaRefList != nullptr; }
    std::int32_t FormulaRefCount() const { return FCurFormulaRefList ? std::int32_t(FCurFormulaRefList->size()) : 0; }
    // AProc gets the entry's position and its inclusive cell range; an
    // error ends the walk silently.
    void ForEachFormulaRef(const std::function<void(std::int32_t AIndex, const QRect &ARange)> &AProc);
    void DrawFormulaRefBox(QPainter &APainter, std::int32_t AIndex, const QRect &ARange);
    void InvalidateFormulaRefBox(std::int32_t AIndex, const QRect &ARange);
    // After a key release in the editor and a picked reference: with boxes
    // or a text starting with "=", the text is compiled for the cell and
    // the boxes follow it; a text that does not compile keeps the boxes.
    void EditorFormulaTextChanged(TGxCell &ACell, const QString &AText);
    // The code compiled for the boxes goes back to its grid.
    void FreeEditingFormulaCode();

    // Floating shapes and note pop-ups (GxGridShapes.cpp). The first
    // AddShape makes the shape manager and its control; answers the index.
    std::int32_t AddShape(std::shared_ptr<IGxGridShape> AShape);
    std::int32_t ShapeCount() const;
    // None while the grid has no shape manager.
    std::shared_ptr<IGxGridShape> GetShapes(std::int32_t AIndex) const;
    void RemoveShapeAt(std::int32_t AIndex);
    IGxGridShapeManager *ShapeManager() const;
    // Milliseconds from entering a cell with a note to the note showing;
    // read when the grid's note timer is made.
    std::int32_t ShowPostilDelay() const;
    void SetShowPostilDelay(std::int32_t AValue);
    // The mouse enters (leaves) a cell; a cell with a note arms (disarms)
    // the note pop-up.
    virtual void DoCellMouseEnter(TGxCell &ACell);
    virtual void DoCellMouseLeave(TGxCell &ACell);

protected:
    void CreateShapeManager();
    void ShowCellPostil(TGxCell &ACell, bool AShow);
    void PostilTimerTick();
    // Hands a mouse event of the cell area to the shape control; true when
    // a shape took it.
    bool RouteMouseToShapes(const QMouseEvent &AEvent, bool ADouble);
    void DrawShapes(QPainter &APainter, const QRect &ARect);
    virtual void Loaded();
    // After every change of State (a tree grid follows gsLoading).
    virtual void GridStateChanged() {}
    // Puts a row height list that knows more of the rows (a tree grid's) in
    // place of the plain one; the count, default height and zoom carry over.
    void ReplaceRowHeights(std::unique_ptr<TGxRowHeights> AList);
    // The window appears: both bars with their positions.
    void showEvent(QShowEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void wheelEvent(QWheelEvent *AEvent) override;
    // The first composed text on an active cell opens its editor, text
    // selected, and goes on to the control, which owns input from then on.
    void inputMethodEvent(QInputMethodEvent *AEvent) override;
    // The focus enters the grid or a child of it (the editor), or leaves
    // both: the selection is drawn active while it is inside.
    virtual void FocusEntered();
    virtual void FocusLeft();
    // Losing the focus to anything but the editor ends a composition.
    void focusOutEvent(QFocusEvent *AEvent) override;
    // Tab and Backtab reach the key handling instead of moving the focus.
    bool event(QEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    // Hints of the viewport: the sizing text, or the cell's hint.
    bool viewportEvent(QEvent *AEvent) override;
    void keyReleaseEvent(QKeyEvent *AEvent) override;
    virtual void KeyDown(int &AKey, plat::TShiftState AShift);
    virtual void KeyPress(QChar &AKey);
    virtual void KeyUp(int &AKey, plat::TShiftState AShift);
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    virtual void MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y);
    virtual void MouseMove(plat::TShiftState AShift, int X, int Y);
    virtual void MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y);
    // Qt's own scrolling is not used: the grid scrolls by coordinates.
    void scrollContentsBy(int, int) override {}
    // Builds the scroll information of one bar and applies it.
    virtual void UpdateScrollBar(bool AIsVert, bool AUpdatePos);
    virtual void UpdateCachedBottomRight();
    // The viewport's paint: every update rectangle is painted into one
    // scratch image and copied to the screen.
    void paintEvent(QPaintEvent *AEvent) override;
    // Tiles the background picture over the cells of the update rectangle,
    // scrolling with them.
    virtual void PaintBackgroundImage(QPainter &APainter, const QRect &AUpdate);
    // A descendant may hand out a list it shares.
    virtual TGxGraphicList *CreateImageList();
    // With a see-through background: the parent's own painting under the
    // client cells.
    virtual void PaintTransparentBackground(QPainter &APainter, const QRegion &ARegion);
    // Paint steps that later features fill: nothing here.
    virtual void PaintOverlays(QPainter &, const QRect &) {}
    virtual void Paint(QPainter &) {}
    // Pasting when no grid of the process holds a copy: the system
    // clipboard's Unicode text (pfText), its BIFF8 workbook (pfExcel), or
    // the format the clipboard paste object chooses.
    virtual void PasteFromSystemClipboard(const QRect &ARange, TGxGridPasteMode AMode);
    // Moves the window content after the top-left coordinate changed.
    virtual void ScrollViewContent(const QPoint &AOldCoord, const QPoint &AOldOffset);
    virtual void CancelMode();
    virtual void RowCountChanged(std::int32_t, std::int32_t) {}
    virtual void ColWidthChanged(std::int32_t ACol, std::int32_t AWidth);
    virtual void RowHeightChanged(std::int32_t ARow, std::int32_t AHeight);
    // Repaints from the changed row (column) on and refits the last one.
    virtual void RepaintAfterSizeChange(bool AIsRow, std::int32_t AIndex, std::int32_t AOldSize);
    // The active cell's editor follows a size change of its column or row.
    void RelocateEditor();
    virtual void ColCountChanged(std::int32_t, std::int32_t) {}
    // The frozen column boundary moved.
    virtual void ViewLockColChanged() {}
    // After every scroll: the new left column and true, or the top row and false.
    virtual void Scrolled(std::int32_t APos, bool AIsHorz);

private:
    TGxGridCopyState &CopyState();
    // The grid goes: the clipboard keeps the text of its copy, and the
    // process forgets it as copy source.
    void DropCopy();
    void CopyRangeToClipboard(const QRect &ARange, bool AIsCut);
    bool PasteFromCopySource(const QRect &ARange, TGxGridPasteMode AMode);
    void CopyOneCell(TGxCell &ASource, TGxCell &ADest, TGxGridPasteMode APasteMode, bool ACutSource);
    void CopyDataObjectReleased();
    void StartCopyMarquee(const QRect &ARange);
    void StopCopyMarquee();
    bool DragSelectionOver(TGxGridSelectionDragObject &ASource, const QPoint &ACoord, plat::TDragState AState);
    void DropSelection(TGxGridSelectionDragObject &ASource);
    void CopyMarqueeTick();
    // The timer pauses while the grid has no focus.
    void SetCopyMarqueeFocus(bool AFocused);
    // The two dash phases around the visible part of the copied range;
    // false when none of it is in view.
    bool CopyMarqueeRegions(QRegion &ARgn1, QRegion &ARgn2) const;
    void PaintCopyMarquee(QPainter &APainter);
    bool PastCachedView(std::int32_t ACol, std::int32_t ARow);
    void CreateEditors();
    // The viewport is opaque unless the parent shows through.
    void ApplyTransparency();
    void ShiftFixedRows(std::int32_t AIndex, std::int32_t ACount);
    void SkipHiddenLeftCol();
    TScrollInfo VertScrollInfo(bool AUpdatePos) const;
    TScrollInfo HorzScrollInfo(bool AUpdatePos) const;
    void ApplyScrollInfo(bool AIsVert, const TScrollInfo &AInfo);
    void ScrollBarAction(bool AIsVert, int AAction);
    void ThumbReleased(bool AIsVert);
    void ThumbTo(bool AIsVert, std::int32_t APos);
    // Hidden rows (ascending), rebuilt when marked stale.
    const std::vector<std::int32_t> &HiddenRows() const;
    void HiddenRowsChanged() { FHiddenRowsStale = true; }
    // Hidden columns (ascending), rebuilt when marked stale.
    const std::vector<std::int32_t> &HiddenCols() const;
    void HiddenColsChanged() { FHiddenColsStale = true; }
    void SkipHiddenTopRow();
    void ShiftFixedCols(std::int32_t AIndex, std::int32_t ACount);
    void DropRows(std::int32_t AFrom, std::int32_t ATo);
    void DropCols(std::int32_t AFrom, std::int32_t ATo);
    void ClearCells(const QRect &ARange, bool AEditMode);
    void PostValueChanged(const TGxCell &ACell);
    // The window content moves on one axis, or with a see-through
    // background or a background picture the moved pane is repainted.
    void ScrollViewAxis(bool AIsVert, std::int32_t ADelta, bool AOldWasSelectionEdge);
    // Sizing by header edges: begins on an edge, follows the mouse, ends
    // by the sizing rules; answers whether it took the press.
    bool HitTestSizing(int X, int Y);
    void SizeByMouse(int X, int Y);
    void EndSizing();
    void AutoSizeAtEdge();
    // A press or double click: sizing edges and the selection's handles
    // first, then the cell under it, then the grid's own handling.
    enum class TPressRoute : std::uint8_t { ToCells, ToGrid, Done };
    void RoutePress(const QMouseEvent &AEvent, bool ADouble);
    TPressRoute SizingRoute(Qt::MouseButton AButton, bool ADouble, int X, int Y);
    bool DispatchCellPress(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y);
    // Moves and releases: the capturing cell, else a stored cell under the point.
    TGxCell *CellForMouse(int X, int Y) const;
    QPoint HotCoordAt(const QPoint &APos) const;
    void TellHotCell(const QPoint &ACoord, bool AEnter);
    void UpdateCursor(const QPoint &APos, Qt::MouseButtons AButtons);
    TCursor HeaderRowCursor(const QPoint &ACoord, int X) const;
    // The edge a press would start sizing; gsNormal for none.
    struct TSizingEdge
    {
        TGridState State = gsNormal;
        std::int32_t Index = -1;
        std::int32_t Ofs = 0;
    };
    TSizingEdge FindSizingEdge(int X, int Y) const;
    void MouseEntered();
    void MouseLeft();
    void SetDropLine(std::int32_t AIndex, bool AIsRow);
    void WorkAutoHeightQueue();

    std::unique_ptr<TGxGridStyle> FStyle;
    std::unique_ptr<TGxNameObjects> FNameObjects;
    std::unique_ptr<std::vector<TGxObject *>> FCurFormulaRefList;
    TGxFormulaCode *FEditingFormulaCode = nullptr;
    std::unique_ptr<TGxNameCells> FNameCells;
    std::unique_ptr<TGxBindFieldCells> FBindFieldCells;
    QString FImeName;
    TImeMode FImeMode = imDontCare;
    std::unique_ptr<TUnions> FUnions;
    std::unique_ptr<TCells> FCells;
    std::unique_ptr<TCellClassManager> FCellClass;
    std::unique_ptr<TVornGridColList> FColumnList;
    std::unique_ptr<TGxColWidths> FColWidths;
    std::unique_ptr<TGxRowHeights> FRowHeights;
    std::unique_ptr<std::vector<void *>> FHelpmates;
    QPointer<TVornGridCommandHistory> FCommandHistory;
    std::shared_ptr<IGqGridModel> FModel;
    std::shared_ptr<IGqGridModelListener> FModelListener;
    std::unique_ptr<TGxEventSinkManager> FEventSinkList;
    std::set<std::int32_t> FNeedAdustHeightRows;
    TGxGridSelection FSelection{*this};

    std::int32_t FRowCount = 0;
    std::int32_t FColCount = 0;
    std::int32_t FFixedRowCount = 1;
    std::int32_t FFixedColCount = 1;
    std::int32_t FHiddenRowCount = 0;
    std::int32_t FHiddenColCount = 0;
    std::int32_t FDataRowCount = -1;
    std::int32_t FExtendDataRows = 0;
    std::int32_t FDefaultFixedRowHeight = 0;
    std::int32_t FDefaultFixedColWidth = 0;
    QPoint FTopLeftCoord{1, 1};
    QPoint FTopLeftOffset{0, 0};
    QPoint FOldTopLeftOffset{0, 0};
    std::int32_t FZoom = 100;
    TGxGridViewModel FViewModel = vmNormal;
    QRect FPageRect;
    QSize FFittedSize;
    std::int32_t FViewScrollX = 0;
    std::int32_t FViewScrollY = 0;
    std::int32_t FGridRectLeft = 0;
    std::int32_t FGridRectTop = 0;
    QPoint FViewLockCoord{1, 1};
    TGridOptions FOptions;
    TGridOptionsEx FOptionsEx;
    TGridState FGridState = gsNormal;
    std::int32_t FUpdateLock = 0;
    std::int32_t FLoading = 0;
    TGxCell *FActiveCell = nullptr;
    bool FDestroying = false;
    bool FAutoRowCount = false;
    bool FAutoColCount = false;
    bool FIsScrolling = false;
    mutable bool FHiddenRowsStale = true;
    mutable std::vector<std::int32_t> FHiddenRows;
    mutable bool FHiddenColsStale = true;
    mutable std::vector<std::int32_t> FHiddenCols;
    TScrollInfo FVertInfo;
    TScrollInfo FHorzInfo;
    bool FAutoRowHeight = false;
    bool FAllowEdit = true;
    bool FIsProtected = true;
    bool FDontShowZero = false;
    bool FDelayLoadMode = false;
    bool FEnableGetCellTextEvent = true;
    bool FIsValueChanging = false;
    bool FNewColRowVisible = true;
    TGxGridEvents::TCellNotify FOnCurrentChanged;

    friend class TGxGridPainter;
    friend class TGxGridSelection;
    TGxGridSizing FSizing;
    TGxGridPasteMode FDefaultPasteMode = pmPasteNormal;
    // The copy of this grid and its marquee; made on the first copy.
    std::unique_ptr<TGxGridCopyState> FCopyState;
    bool FIsUseSysClipboard = true;
    bool FPasteLimitInDestRect = false;
    TGxPasteFormat FDefaultPasteFormat = pfAuto;
    bool FIsExportExcelFormula = false;
    friend class TGxScratchCells;
    std::unique_ptr<TGxFixedCellStyle> FFixedCellStyle;
    // The editor host and the controls are widgets of the viewport.
    // Declared before the controls, so that they go first.
    std::unique_ptr<TGxEditor> FEditor;
    std::unique_ptr<QWidget> FMyDefaultEditor;
    QPointer<QWidget> FDefaultEditor;
    std::vector<std::unique_ptr<QWidget>> FCellEditors;
    bool FEditing = false;
    bool FIsDesignMode = false;
    bool FIsSupportAutoComplete = true;
    std::unique_ptr<QImage> FPaintImage;
    QRect FUpdateRect;
    QPoint FCachedBottomRightCoord{1, 1};
    QPoint FHotCoord{-1, -1};
    QMetaObject::Connection FFocusChanged;
    TCursor FCursor = 0;
    TGxCell *FMouseCaptureCell = nullptr;
    TColor FColor = 0xFF000005; // clWindow
    TColor FBgColor = 0xF4F4F4;
    TColor FGridLineColor = 0xE5D7D0;
    TColor FEvenRowColor = 0xFFEEEE;
    TColor FOddRowColor = 0xFF000005;
    TColor FLockedCellColor = 0xFFF8FF;
    TColor FSelectColor = 0xFF00000D; // clHighlight
    std::int32_t FSelectColorAlpha = 14;
    std::int32_t FFixedRowFirstNo = 1;
    std::int32_t FFixedColFirstNo = 1;
    std::int32_t FHotColRowIndex = -1;
    std::int32_t FReportPixelsPerInchX = 96;
    std::int32_t FScreenPixelsPerInchX = 96;
    std::int32_t FReportPrintZoom = 100;
    std::int64_t FPaintCreatedCells = 0;
    TGxGridVisualStyle FVisualStyle{};
    bool FShowGridLine = true;
    bool FZebraRowColor = false;
    bool FUseLockedCellColor = false;
    bool FIsShowCellEdge = false;
    bool FIsShowViewLockLine = true;
    bool FIsShowClientLeftLine = false;
    bool FIsShowClientTopLine = false;
    bool FAllowAutoAdjustCustomRowHeight = false;

    // Pictures and shapes (GxGridImages.cpp).
    void BackgroundImageChanged();
    void CheckImageIndex(std::int32_t AIndex) const;
    TGxGraphicList *FImageList = nullptr;
    std::unique_ptr<TGxGraphicList> FOwnedImageList;
    std::unique_ptr<TGxGraphic> FBackgroundImage;
    std::int32_t FBackgroundImageIndex = -1;
    std::unique_ptr<TGxGridGraphicContext> FShapeGraphicContext;
    // Shapes and note pop-ups (GxGridShapes.cpp); declared last, so that the
    // manager goes before the graphic context it draws through.
    std::unique_ptr<TGxGridShapeHost> FShapeHost;
};

// The grid placed on forms.
class TVornGrid : public TGxCustomGrid
{
public:
    using TGxCustomGrid::TGxCustomGrid;
};

class TGqGrid : public TVornGrid
{
public:
    using TVornGrid::TVornGrid;
};
