#pragma once
// The grid that forms, lists and sheets use: typed columns and per-cell
// kinds, grid formulas with shared formula areas, column formulas
// calculated row by row, a footer grid of summary rows, named groups of
// cells, a built-in popup menu and header cells with a sort button.
//
// Formula areas: one owning list of grid ranges, with a hash from (bounds,
// range type) to the area, so that every formula naming the same range
// shares one area; the areas holding a cell are found through an index of
// their row intervals (only areas whose rows include the cell's row are
// tested). Main thread only.

#include "Exception.h"
#include "GxCell.h"
#include "GxCellTypes.h"
#include "GxArea.h"
#include "GxCellRange.h"
#include "GxCellStylePages.h"
#include "GxCustomGrid.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class TGxBaseChart;
class TGxCalendarCell;
class TGxChart;
class TGxCheckBoxCell;
class TGxComboBoxCell;
class TGxMultiCheckBoxCell;
class TGxMultiColumnCell;
class TGxNumberSpinCell;
class TGxRadioBoxCell;
class TGxCellGroups;
class TGxCustomPageSetup;
class TVornSheetPageSetup;
class TGxComboItems;
class TGxDataGridColumn;
class TGxDataGridColumnFormulas;
class TGxFooterGrid;
class TGxGridExcelRW;
class TGxGridTextDocument;
class TGxFormulaFunctionCaller;
class TGxFormulaName;
class TGxGridCommander;
class TGxGridFormulaItem;
class TGxGridFormulas;
class TGxGridRange;
class TGxObject;
enum TGxFuncParamType : std::uint8_t;

class TGxCustomDataGrid : public TGxCustomGrid
{
public:
    // The popup path's separator item.
    static constexpr const char16_t *MenuSeparator = u"-";
    static constexpr int HeaderMenuAscendingTag = 12345670;
    static constexpr int HeaderMenuDescendingTag = 12345671;

    explicit TGxCustomDataGrid(QWidget *AParent = nullptr);
    ~TGxCustomDataGrid() override;

    // Typed cells: made on demand; another kind raises EInvalidCast.
    template <class TCell> TCell &CellAs(std::int32_t ACol, std::int32_t ARow)
    {
        auto *cell = dynamic_cast<TCell *>(&GetCells(ACol, ARow));
        if (!cell)
            throw EInvalidCast();
        return *cell;
    }
    TGxCellType GetCellTypes(std::int32_t ACol, std::int32_t ARow);
    TGxCheckBoxCell &GetCheckBoxCells(std::int32_t ACol, std::int32_t ARow);
    // Drop-down list cells too.
    TGxComboBoxCell &GetComboBoxCells(std::int32_t ACol, std::int32_t ARow);
    TGxRadioBoxCell &GetRadioBoxCells(std::int32_t ACol, std::int32_t ARow);
    TGxNumberSpinCell &GetNumberSpinCells(std::int32_t ACol, std::int32_t ARow);
    // Date-time cells too.
    TGxCalendarCell &GetCalendarCells(std::int32_t ACol, std::int32_t ARow);
    TGxMultiCheckBoxCell &GetMultiCheckBoxCells(std::int32_t ACol, std::int32_t ARow);
    // Radio box and multiple check box cells.
    TGxMultiColumnCell &GetMultiColumnCells(std::int32_t ACol, std::int32_t ARow);
    TGxChart &GetChartCells(std::int32_t ACol, std::int32_t ARow);
    // A chart cell at (ACol, ARow) merged over AColSpan columns and ARowSpan rows.
    TGxChart &AddChart(std::int32_t ACol, std::int32_t ARow, std::int32_t AColSpan, std::int32_t ARowSpan);
    // Chart cells join and leave the list themselves; each is told of every
    // changed client cell.
    void RegisterChart(TGxBaseChart &AChart);
    void UnregisterChart(TGxBaseChart &AChart);
    std::int32_t ChartCount() const { return std::int32_t(FCharts.size()); }
    // Nothing unless CanSetCellType; cellDefault drops the cell's own kind.
    void SetCellTypes(std::int32_t ACol, std::int32_t ARow, TGxCellType ACellType);
    virtual bool CanSetCellType(std::int32_t ACol, std::int32_t ARow, TGxCellType ACellType);
    // The footer's cell at ARow of its client rows; nil without a footer.
    TGxCell *GetFooterCells(std::int32_t ACol, std::int32_t ARow);

    // The typed column handle; Columns() is the grid's column collection.
    TGxDataGridColumn &Columns(std::int32_t ACol);
    using TGxCustomGrid::Columns;
    // Raises "can not find column [name]".
    TGxDataGridColumn &ColumnByName(const QString &AColName);
    // The first column handle whose ColName equals the name ignoring case.
    bool FindColumnByName(const QString &AColName, TGxDataGridColumn *&AColumn) const;

    // The control's popup menu (borrowed).
    QMenu *PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu *AValue) { FPopupMenu = AValue; }
    // Parts split at "\" are found among the children by caption or made;
    // "-" always makes a separator. The last item gets the handler, the tag
    // (its data()) and the check mark. Without a popup menu raises
    // "PopupMenu is nil".
    QAction *AddPopupMenu(const QString &APath, std::function<void(QAction *)> AExecuter, int ATag, bool AChecked);
    void RemovePopupMenum(const QString &APath);
    QMenu &DefaultPopupMenu() const { return *FDefaultPopupMenu; }
    bool ShowDefaultPopupMenu() const { return FShowDefaultPopupMenu; }
    void SetShowDefaultPopupMenu(bool AValue);
    bool ShowHeaderMenu() const override { return FShowHeaderMenu; }
    void SetShowHeaderMenu(bool AValue);
    QMenu *HeaderMenu() const { return FHeaderMenu.get(); }
    TGxGridCommander *GridCommander() const { return FGridCommander.get(); }
    std::function<void(TGxCustomGrid *, std::int32_t, bool &)> OnHeaderMenuClick;
    // True when the handler took the click.
    bool DoHeaderMenuClick(std::int32_t ACol);
    // Sorts the rows by one column for the header's sort button and menu.
    virtual void SortByColumn(std::int32_t ACol, bool AAscending);

    // A new range over inclusive grid coordinates; the first reference owns it.
    IGxCellRangePtr GetRange(std::int32_t ALeft, std::int32_t ATop, std::int32_t ARight, std::int32_t ABottom);
    IGxCellRangePtr GetRange(const QRect &ARect);

    // The format-cells dialog on this grid; true when it was confirmed.
    // Without a page it reopens on the page last used in the process;
    // ADefaultPage afterwards holds the page active at closing.
    bool ShowCellStyleDialog();
    bool ShowCellStyleDialog(TGxCellStylePageIndex &ADefaultPage);
    bool ShowCellStyleDialog(TGxCellStyleDialogPages APages, TGxCellStylePageIndex ADefaultPage);

    // The sheet's own page setup; setting copies the given one.
    TVornSheetPageSetup &PageSetup() const { return *FPageSetup; }
    void SetPageSetup(const TGxCustomPageSetup &AValue);
    // The print range (borrowed, at first the page setup's), told of every
    // direct insert and delete when it supports IGxStructureChangeNotify.
    TGxObject *PrintRange() const { return FPrintRange; }
    void SetPrintRange(TGxObject *ARange) { FPrintRange = ARange; }

    // Sum of the column's client cells holding numbers; the average divides
    // by every client row.
    long double SumCol(std::int32_t ACol) const;
    long double AvgCol(std::int32_t ACol) const;
    // A user function implemented by OnCallFunction; types by name
    // ("Number", "string", "Boolean").
    void DefineFunction(const QString &AName, const QString &AParamTypes, std::int32_t AMinParamCount,
                        std::int32_t AMaxParamCount, const QString &AResultType);

    // List cells' items: the item-list event first, else the string-list one.
    std::function<void(TGxCustomGrid *, std::int32_t, std::int32_t, QStringList &)> OnCellGetComboItems;
    std::function<void(TGxCustomGrid *, std::int32_t, std::int32_t, TGxComboItems &)> OnCellGetComboItems2;
    std::function<void(TGxCustomGrid *, std::int32_t, std::int32_t, TGxComboItems &)> OnCellComboBoxCloseUp;
    void DoCellGetComboItems(std::int32_t ACol, std::int32_t ARow, TGxComboItems &AItems);
    void DoCellComboBoxCloseUp(std::int32_t ACol, std::int32_t ARow, TGxComboItems &AItems);

    // Formulas.
    TGxGridFormulas &Formulas() const { return *FGridFormulas; }
    TGxDataGridColumnFormulas &ColumnFormulas();
    // Rebuilds the column formulas from the columns' names and texts.
    void PrepareColumnsFormula();
    // Every column formula for ARow, written into the row as numbers.
    void CalcRow(std::int32_t ARow);
    // AFormula's value for ARow; the temporary formula never stays.
    QVariant CalcRow(std::int32_t ARow, const QString &AFormula);
    // Calculates all; a failure is reported, never passed on.
    void Calculate() override;
    using TGxCustomGrid::Calculate;
    // The shared area for a client rectangle (negative bounds: whole rows
    // or columns); nil when no area can be made.
    TGxGridRange *MakeClientRange(const QRect &ARect);
    std::int32_t FormulaAreaCount() const { return std::int32_t(FGridFormulaAreas.size()); }
    bool IsColumnName(const QString &AName) const;
    // The existing cells of a client rectangle, row by row; none made.
    void ForExistingClientCells(const QRect &AClientRect, const std::function<void(TGxValue &)> &AFunc);
    void DoCallFunction(TGxFormulaFunctionCaller &ACaller, TGxFormulaValue &AResult);
    void ColumnFormulaModified() { FIsColumnFormulaModified = true; }
    std::function<void(TGxFormulaName &)> OnFormulaGetNameValue;
    std::function<void(TGxFormulaName &)> OnColumnFormulaGetNameValue;
    std::function<void(TGxCustomGrid *, TGxFormulaFunctionCaller &, TGxFormulaValue &)> OnCallFunction;
    // Whether an area grows with rows or columns inserted at its edge.
    std::function<bool(TGxCustomGrid *, TGxArea &)> OnGetIsDataRange;

    // Footer rows below the data, sharing the columns and formulas.
    std::int32_t FooterRowCount() const;
    void SetFooterRowCount(std::int32_t AValue);
    TGxFooterGrid *Footer() const { return FFooter; }
    std::int32_t GetFooterHeight() const override;

    TGxCellGroups &CellGroups() const { return *FCellGroups; }
    // The grid's tab-separated text, made on first use.
    TGxGridTextDocument &TextDoc();
    // A new .xls reader and writer.
    std::unique_ptr<TGxGridExcelRW> CreateExcelRW() const;

    TGxFormulaCode *CompileFormula(TGxCell *ACell, const QString &AText, TGxFormulaCode *AOldCode) override;
    void FreeFormulaCode(TGxFormulaCode *ACode) override;
    void CellValueChanged(TGxCell &ACell) override;
    void Reset() override;
    void DoInsertRow(std::int32_t AIndex, bool AInsertAfter, std::int32_t ACount) override;
    void DoInsertCol(std::int32_t AIndex, std::int32_t ACount) override;
    void DoDeleteRow(std::int32_t AIndex, std::int32_t ACount) override;
    void DoDeleteCol(std::int32_t AIndex, std::int32_t ACount) override;
    const TGxCellClass &GetDefaultFixedCellClass() const override;
    std::unique_ptr<TGxGridColumn> CreateColumnObject(std::int32_t ACol) override;

protected:
    // A footer passes its owner's formulas, which it shares and never frees.
    TGxCustomDataGrid(QWidget *AParent, TGxGridFormulas *ASharedFormulas);
    void Loaded() override;
    virtual void CreateHeaderMenu();
    void ColWidthChanged(std::int32_t ACol, std::int32_t AWidth) override;
    void Scrolled(std::int32_t APos, bool AIsHorz) override;
    void ColCountChanged(std::int32_t AOld, std::int32_t AValue) override;
    void RowCountChanged(std::int32_t AOld, std::int32_t AValue) override;
    void ViewLockColChanged() override;
    void contextMenuEvent(QContextMenuEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void SetCommander(std::unique_ptr<TGxGridCommander> ACommander);
    // A grid of its own kind of formulas replaces its list before any
    // formula exists.
    void SetGridFormulas(std::unique_ptr<TGxGridFormulas> AFormulas);

private:
    struct TAreaKey
    {
        std::int32_t Left, Top, Right, Bottom;
        TGxRangeType RangeType;
        bool operator==(const TAreaKey &) const = default;
    };
    struct TAreaKeyHash
    {
        std::size_t operator()(const TAreaKey &AKey) const;
    };
    static TAreaKey KeyOf(const TGxGridRange &AArea);

    void HeaderMenuClicked(QAction *AItem);
    // The areas whose extent changed are told their values changed.
    void AdjustAreas(bool AIsCols, std::int32_t AIndex, std::int32_t ACount, bool AAfter);
    void NotifyPrintRange(bool AIsCols, std::int32_t AIndex, std::int32_t ACount, bool AAfter) const;
    void IndexArea(TGxGridRange &AArea);
    void RebuildAreaIndex();
    void ColumnFormulaChanged(std::int32_t ACol);
    void PlaceFooter();
    void ClearColumnFormulas();
    TGxGridFormulaItem *CompileColumnFormula(const QString &AFormula);

    void CheckCharts(TGxCell &ACell);

    std::unique_ptr<TVornSheetPageSetup> FPageSetup;
    std::unique_ptr<TGxCellGroups> FCellGroups;
    std::unique_ptr<TGxGridTextDocument> FTextDoc;
    std::vector<TGxBaseChart *> FCharts;
    std::unique_ptr<TGxGridFormulas> FOwnFormulas;
    TGxGridFormulas *FGridFormulas = nullptr;
    std::vector<std::unique_ptr<TGxGridRange>> FGridFormulaAreas;
    std::unordered_map<TAreaKey, TGxGridRange *, TAreaKeyHash> FAreaByKey;
    // Areas by block of AreaBlockRows rows: an area is listed in every
    // block it spans, or among the wide areas when it spans more than
    // AreaBlockLimit blocks. A cell's areas are among its block's and the
    // wide ones.
    static constexpr std::int32_t AreaBlockRows = 64;
    static constexpr std::int32_t AreaBlockLimit = 16;
    std::unordered_map<std::int32_t, std::vector<TGxGridRange *>> FAreaBlocks;
    std::vector<TGxGridRange *> FWideAreas;
    std::unique_ptr<TGxDataGridColumnFormulas> FColumnFormulas;
    QStringList FColumnNames;
    bool FIsColumnFormulaModified = false;
    TGxFooterGrid *FFooter = nullptr; // a child widget, deleted first
    TGxObject *FPrintRange = nullptr;
    std::unique_ptr<QMenu> FDefaultPopupMenu;
    std::unique_ptr<QMenu> FHeaderMenu;
    QMenu *FPopupMenu = nullptr; // borrowed: the built-in menu or one the form gives
    std::unique_ptr<TGxGridCommander> FGridCommander;
    bool FShowHeaderMenu = true;
    bool FShowDefaultPopupMenu = true;
};

// The data grid placed on forms: its popup menu holds the grid commands.
class TVornDataGrid : public TGxCustomDataGrid
{
public:
    explicit TVornDataGrid(QWidget *AParent = nullptr);

protected:
    void CreateDefaultPopupMenu();
};
