#pragma once
// The sheet grid of the print view: one print item per bound row, column 1
// the grid of the layout (a drop-down of its captions), column 2 the first
// page, "连续" or a number expression typed or picked from "1" to "9".
// Choosing in an empty row appends a new item ("连续") to the procedure's
// list; the last row, once bound, gets an empty row below it. Bound rows are
// tinted 16772846. The items and the grid are borrowed; cell edits are
// ignored while the view fills its controls.

#include <memory>

class IOrviFormLayoutInfo;
class TOrviNameValueItemManager;
class TOrviPrintItemConfig;
class TOrviPrintItemConfigManager;
class TParamProcedureView;
class TVornDataGrid;
template <class T>
class TOrviGridController;

class TOrviPrintItemConfigViewController
{
public:
    TOrviPrintItemConfigViewController(TParamProcedureView &AOwner, TVornDataGrid &AGrid);
    ~TOrviPrintItemConfigViewController();
    TOrviPrintItemConfigViewController(const TOrviPrintItemConfigViewController &) = delete;
    TOrviPrintItemConfigViewController &operator=(const TOrviPrintItemConfigViewController &) = delete;

    void InitPrintItemList(TOrviPrintItemConfigManager &AList);
    // Drops the items of grids the layout lacks, then lists its grids.
    void InitGridNameList(IOrviFormLayoutInfo &ALayoutInfo);
    // The items, then at least five rows.
    void Update();
    // False, with the failing cell current and its message shown, at the
    // first bound row without a grid or with a page that is empty or no
    // integer.
    bool Check();
    void RemoveSelectRowData();
    void MoveUpSelectRow();
    void MoveDownSelectRow();

private:
    static constexpr int ViewAreaCol = 1;
    static constexpr int PageNumberCol = 2;

    void UpdateRowData(int ARow, const TOrviPrintItemConfig &AItem);
    void RemoveRowData(int ARow);
    void CellValueChanged(int ACol, int ARow);
    // The row's failure message, empty when it passes; AColumn the cell.
    QString CheckRow(const TOrviPrintItemConfig &AItem, int ARow, int &AColumn) const;

    TVornDataGrid &FGrid;
    TParamProcedureView &FOwner;
    TOrviPrintItemConfigManager *FPrintItemList = nullptr;
    std::unique_ptr<TOrviNameValueItemManager> FGridNameList;
    std::unique_ptr<TOrviGridController<TOrviPrintItemConfig>> FGridController;
};
