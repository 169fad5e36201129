#pragma once
// Stateless utilities that every grid-based view uses on its grid: running
// a procedure over the distinct rows, columns or cells of the selection,
// clearing and locking grids, fixed-area visibility, row-height fitting,
// copying cell styles, borders and item lists, and statistics of the
// selection. "Row data" is the data pointer of a grid row, where fillers
// put the record the row shows.
//
// The iterations collect the selected indices into lists of their own
// call, so a procedure may run another iteration without disturbing the
// outer one. In the bracketed (editing) mode the grid stays inside one
// update bracket, closed also when the procedure raises.

#include "GxStyleRecord.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <bitset>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class TGxCell;
class TGxCustomDataGrid;
class TGxCustomGrid;
class TGxCustomTreeGrid;
class TGxGridStyle;
class TGxTreeNode;
class TVornTreeGrid;

// Procedures run over the selection; false stops an iteration.
using TOrviGridRowProc = std::function<bool(TGxCustomGrid &AGrid, std::int32_t ARowIndex)>;
using TOrviGridColProc = std::function<bool(TGxCustomGrid &AGrid, std::int32_t AColIndex)>;
using TOrviGridCellProc = std::function<bool(TGxCustomGrid &AGrid, std::int32_t ARowIndex, std::int32_t AColIndex)>;
using TForAllCellProc = TOrviGridCellProc;
using TForAllRowProc = TOrviGridRowProc;
// Row or column indexes 0 to 255.
using TOrviIndexSet = std::bitset<256>;

class TGridBaseImp
{
public:
    // Each distinct selected row: descending inside an update bracket, or
    // ascending without one when NoEdit (so a procedure may delete its row).
    static bool DoSthInGridRow(TGxCustomGrid &AGrid, const TOrviGridRowProc &AProc, bool NoEdit);
    static bool DoSthInGridCol(TGxCustomGrid &AGrid, const TOrviGridColProc &AProc, bool NoEdit);
    // Every selected row crossed with every selected column, ascending.
    static bool DoSthInGridSelection(TGxCustomGrid &AGrid, const TOrviGridCellProc &AProc, bool NoEdit);
    static bool ForAll(TGxCustomGrid &AGrid, const TForAllCellProc &AProc, bool NoEdit);
    // Visits every row whatever the procedure answers: the last answer,
    // true when no row is selected.
    static bool ForAllRow(TGxCustomGrid &AGrid, const TForAllRowProc &AProc, bool NoEdit);
    // The selected rows in selection order, each once, that ARowProc (when
    // given) accepts.
    static void GetSelectRows(TGxCustomGrid &AGrid, std::vector<std::int32_t> &ARowList,
                              const TOrviGridRowProc &ARowProc = {});

    static void SetGridPasteValueMode(TGxCustomGrid &AGrid);
    // Deletes the rows of the last selected range below the header row,
    // then keeps the current row inside the grid.
    static void DeleteSelectedDataRows(TGxCustomGrid &AGrid);
    // Every text from the first client column to AEndColIndex (-1: the
    // last column) is blank.
    static bool IsGridRowValueEmpty(TGxCustomGrid &AGrid, std::int32_t ARowIndex, std::int32_t AEndColIndex = -1);
    static bool CheckSelectDataCanDele(TGxCustomGrid &AGrid);
    // Enables AAction for a row with data (a tree grid's: its node's data);
    // never disables it.
    static bool CheckCanDelete(TGxCustomGrid &AGrid, std::int32_t ARowIndex, QAction *AAction);
    // Rows lose their data and locks, rows and columns their locks, then
    // the cells and sizes go.
    static void ClearGrid(TGxCustomGrid &AGrid);
    static void FullClearGrid(TGxCustomGrid &AGrid) { ClearGrid(AGrid); }
    static void ClearTreeGrid(TGxCustomTreeGrid &AGrid);
    // Clears the grid for a load; without data it keeps one row and answers true.
    static bool CheckIsKeepLoad(TGxCustomGrid &AGrid, const void *AData);
    static std::int32_t GetNewDataRow(TGxCustomGrid &AGrid);
    static bool GridSelectionIsOnly1Row(TGxCustomGrid &AGrid);
    // Row 1 becomes current, then the first child of the first top-level
    // node that has children (column 2, or 1 with fewer than 3 client
    // columns). Answers the current row.
    static std::int32_t LocateTo1stFisrtNode(TVornTreeGrid &AGrid);

    static void SetGridColsLockCell(TGxCustomGrid &AGrid, std::int32_t AStartCol, std::int32_t AEndCol);
    static void SetGridColsLockCell(TGxCustomGrid &AGrid, const TOrviIndexSet &AColSet);
    static void SetGridRowsLockCell(TGxCustomGrid &AGrid, std::int32_t AStartRow, std::int32_t AEndRow);
    static void SetGridRowsLockCell(TGxCustomGrid &AGrid, const TOrviIndexSet &ARowSet);
    static void SetGridColsStringCell(TGxCustomGrid &AGrid, std::int32_t AStartCol, std::int32_t AEndCol);
    static void SetGridColsStringCell(TGxCustomGrid &AGrid, const TOrviIndexSet &AColSet);
    static void SetGridAllStringCell(TGxCustomGrid &AGrid);
    // The row argument is not used.
    static void SetCellStringFomate(TGxCustomGrid &AGrid, std::int32_t ARowIndex, std::int32_t AColStart,
                                    std::int32_t AColEnd);
    // One row spanning AColSpan columns shows AHint; the row after is hidden.
    static void SetGirdNoValueHint(TGxCustomGrid &AGrid, std::int32_t ARowCount, std::int32_t AColSpan,
                                   const QString &AHint);

    // Write the value at (AColIndex, ARowIndex) and step AColIndex on.
    static void SetGridCellValue(TGxCustomGrid &AGrid, std::int32_t &AColIndex, std::int32_t ARowIndex, bool Value);
    // The cell's number format becomes "0.#" first.
    static void SetGridCellValue(TGxCustomGrid &AGrid, std::int32_t &AColIndex, std::int32_t ARowIndex,
                                 double Value);
    static void SetGridCellValue(TGxCustomGrid &AGrid, std::int32_t &AColIndex, std::int32_t ARowIndex,
                                 std::int32_t Value);
    static void SetGridCellValue(TGxCustomGrid &AGrid, std::int32_t &AColIndex, std::int32_t ARowIndex,
                                 const QString &Value);
    static void SetGridCellValue(TGxCustomGrid &AGrid, std::int32_t &AColIndex, std::int32_t ARowIndex,
                                 const QVariant &Value);

    // While ASaveTag is false it turns true exactly when the values differ;
    // the variant form always turns it true. Answers ASaveTag.
    static bool SaveChecek(bool &ASaveTag, bool ADestValue, bool ASaveValue);
    static bool SaveChecek(bool &ASaveTag, double ADestValue, double ASaveValue);
    static bool SaveChecek(bool &ASaveTag, std::int32_t ADestValue, std::int32_t ASaveValue);
    static bool SaveChecek(bool &ASaveTag, std::int64_t ADestValue, std::int64_t ASaveValue);
    static bool SaveChecek(bool &ASaveTag, const QString &ADestStringValue, const QString &ASaveValue);
    static bool SaveChecek(bool &ASaveTag, const QVariant &ADestValue, const QVariant &ASaveValue);

    // A colour event: rows with data get 0x00FFEEEE on odd rows and
    // 0x00FFDDDF on even rows; others keep their colour.
    static void EventGridCellGetColor(TGxCustomGrid *Sender, const QPoint &ACoord, TColor &AColor);
};

class TOrviGridHelper : public TGridBaseImp
{
public:
    static void AdjustRowHeight(TGxCustomGrid &AGrid, std::int32_t ARow, std::int32_t AMinRowHeight,
                                bool IsTrimSizeMode);
    // Fits the row to its texts, sharing a merged cell's need over the
    // visible rows it spans in proportion to their heights.
    static void AdjustRowHeightEx(TGxCustomGrid &AGrid, std::int32_t ARow, std::int32_t AMinRowHeight,
                                  bool IsTrimSizeMode);
    static void AdjustColWidth(TGxCustomGrid &AGrid, std::int32_t ACol, bool IsTrimSizeMode);
    static void AdjustFixedRowHeight(TGxCustomGrid &AGrid);
    static std::int32_t GetVisibleColWidth(TGxCustomGrid &AGrid, bool InCludeFixedCol);
    static std::int32_t GetVisibleRowHeight(TGxCustomGrid &AGrid, bool InCludeFixedRow);
    static void VisibleGridFixedRow(TGxCustomGrid &AGrid, bool AVisible);
    static void VisibleGridFixedCol(TGxCustomGrid &AGrid, bool AVisible);
    static void VisibleGridRow(TGxCustomGrid &AGrid, std::int32_t AStartRow, std::int32_t AEndRow, bool AVisible);
    static void VisibleGridCol(TGxCustomGrid &AGrid, std::int32_t AStartCol, std::int32_t AEndCol, bool AVisible);
    static void ClearGridColFormatStr(TGxCustomGrid &AGrid);
    // -1 for a missing column, or with IsRaiseError "未能找到表格的列[name]".
    static std::int32_t GetColumnColIndex(TGxCustomDataGrid &AGrid, const QString &AColName, bool IsRaiseError);
    // The error of a missing column, also of a data table's: "未能找到表格的列[name]".
    [[noreturn]] static void RaiseColumnNotFound(const QString &AColName);
    // Cells from (Left, Top) rightwards up to the column of the cell at
    // (Right, Top), a merged cell counting once.
    static std::int32_t GetColCount(TGxCustomGrid &AGrid, const QRect &AFillRange);
    static std::int32_t GetLeftCol(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow);
    static std::int32_t GetRightCol(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow);
    static std::int32_t GetUpsideRow(TGxCustomGrid &AGrid, std::int32_t ARow, std::int32_t ACol);
    static std::int32_t GetUndersideRow(TGxCustomGrid &AGrid, std::int32_t ARow, std::int32_t ACol);
    // An image cell is empty without an image.
    static bool IsCellEmpty(const TGxCell &ACell);
    static bool IsEmptyDataRow(TGxCustomGrid &AGrid, std::int32_t ARow, std::int32_t ALeftCol,
                               std::int32_t ARightCol);
    static bool IsEmptyDataRow(TGxCustomGrid &AGrid, std::int32_t ARow, const std::vector<std::int32_t> &AColList);
    static bool IsEmptyDataCol(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ATopRow,
                               std::int32_t ABottomRow);

    static void CopyBorderSide(TGxCell &ADestCell, TGxCell &ASrcCell, TGxGridBorderSide ABorderSide);
    static void CopyBorderSide(TGxGridStyle &ADestStyle, const TGxGridStyle &ASrcStyle,
                               TGxGridBorderSide ABorderSide);
    // Outer sides of the destination's merged area from the source's own
    // (the right one from its region's bottom-right cell); diagonals copied.
    static void CopyCellBorderStyle(TGxCell &ADestCell, TGxCell &ASrcCell);
    // The main cell's outer sides to every cell along those edges of its region.
    static void SetMergedCellBorderSide(TGxCell &ASrcCell);
    static void CopyCellStyle(TGxCell &ADestCell, TGxCell &ASrcCell, bool IsincludeBorder);
    static void CopyComboboxCellItems(TGxCell &ASrcCell, TGxCell &ADestCell);
    static void CopyRadioBoxCellItems(TGxCell &ASrcCell, TGxCell &ADestCell);
    static void CopyMultiCheckCellItems(TGxCell &ASrcCell, TGxCell &ADestCell);
    // Values only, at the same offset from ADestRect's top-left.
    static void CopyCellsValue(TGxCustomGrid &ASrc, TGxCustomGrid &ADest, const QRect &ASrcRect,
                               const QRect &ADestRect);
    // False when the spans already agree; else the target is merged anew.
    static bool UpdateRowColSpan(TGxCell &ATarget, TGxCell &AStyle);

    // The row below (above) the selection's first range moves to its top
    // (bottom) and the range follows; never past the last row (a fixed row).
    static void MoveSelectionRowDown(TGxCustomGrid &AGrid);
    static void MoveSelectionRowUp(TGxCustomGrid &AGrid);
    // Expands the node and every ancestor.
    static void ExplandNode(TGxTreeNode &ANode);
    // The captions from the top-level ancestor down to the node, joined by ".".
    static QString GetNodePath(const TGxTreeNode &ANode);
    // Makes the node named by the path (captions ignoring case) current; a
    // missing step changes nothing. Only tree grids and tree views: others
    // raise "not support <class> in LoadNodePath".
    static void LocateNodeByPath(TGxCustomGrid &AGrid, const QString &ANodePath);

    static void SetEditorText(TGxCustomGrid &AGrid, const QString &AText, bool IsFinish);
    static QRect GetScreenEditRect(TGxCustomGrid &AGrid);
    // "计数: n", or with numbers "平均值: a  计数: n  求和: s", formatted by the
    // current cell's number format, for more than one counted cell; then a blank.
    static QString StatSelectInfo(TGxCustomGrid &AGrid, bool IsStatHideColRow);
};

class TTreeGridHelper
{
public:
    // The node of a tree cell in the tree column under (X, Y), or nil;
    // IsPtInBox tells a hit on its expand box; IsSelectNode makes its row
    // current.
    static TGxTreeNode *GetTreeColumnNode(TGxCustomTreeGrid &ATreeGrid, int X, int Y, bool IsSelectNode,
                                          bool &IsPtInBox);
};
