#pragma once
// Reads one worksheet of a workbook against a form template's layout and
// produces the form's data tables: one record for the master table, one per
// data row (column) of each detail table. The layout is built from the
// table maps of the fields on the given grid and from the grid's own texts
// (labels); it is then matched against the worksheet by TOrviRowAnalyser,
// which lets detail tables run longer or shorter than the template shows
// and merged label areas be one row or column smaller. Values that do not
// fit their field are reported through OnError and reading goes on.
//
// SheetToGrid renders a worksheet into a grid for display, within the
// grid's limits. Main thread only.

#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class QObject;
class TGxCustomGrid;
class TOrviExcelElement;
class TOrviExcelSheet;
class TOrviFormDataTableList;
class TOrviTableMap;
class TOrviTableMapManager;

class TOrviImportExcelHelper
{
public:
    // A value that does not fit its field: the message and the cell's column and row.
    using TErrorEvent =
        std::function<void(TOrviImportExcelHelper &ASender, const QString &AMessage, const QPoint &APos)>;

    // The largest sheet a grid shows, besides its fixed rows and columns.
    static constexpr int MaxGridRows = 1048576;
    static constexpr int MaxGridCols = 16384;

    TOrviImportExcelHelper();
    ~TOrviImportExcelHelper();

    // Clears AData and fills it from ASheet: a data table for the master
    // table and for each other table on AGrid (by grid name), each with a
    // column per field placed on the grid. Raises EOrviSheetPosException for
    // a missing or misplaced label or unknown text, and
    // EOrviSheetCompleteException "数据不完整" when the worksheet ends before
    // the layout; the data tables keep what was read.
    void Analyse(const TOrviTableMapManager &ATableMap, const TGxCustomGrid &AGrid, TOrviFormDataTableList &AData,
                 const TOrviExcelSheet &ASheet);

    // Sizes, hidden rows and columns, styles, values and formulas, merges,
    // the frozen pane, pictures and protection of the sheet, its A1 on the
    // grid's first client cell. Cells, pictures and a pane beyond the grid's
    // limits are cut with a warning in the log.
    static void SheetToGrid(const TOrviExcelSheet &ASheet, TGxCustomGrid &AGrid);

    // The layout of the last analysis, sorted by Top descending, then Left descending.
    const std::vector<std::unique_ptr<TOrviExcelElement>> &Elements() const { return FElements; }

    // What the caller keeps with the helper (the batch import: the form view and the worksheet).
    QPointer<QObject> FTag;
    const TOrviExcelSheet *FData = nullptr;
    TErrorEvent FOnError;

private:
    enum class TAxis { Rows, Columns };

    void AddMasterElements(const TOrviTableMap &ATable, const QString &AGridName, QPoint AOrigin,
                           TOrviFormDataTableList &AData);
    void AddTableElements(const TOrviTableMap &ATable, QPoint AOrigin, TOrviFormDataTableList &AData);
    void AddLabels(const TGxCustomGrid &AGrid, const QRect &AClient);
    TOrviExcelElement *FindElement(int AX, int AY) const;
    void SortElements();
    void CollapseBands();
    void CollapseBand(const TOrviExcelElement &AElement, TAxis AAxis);
    bool OnlyTableAt(const TOrviExcelElement &AElement, int AIndex, TAxis AAxis) const;
    void RemoveLayoutLine(const TOrviExcelElement &AElement, int AIndex, TAxis AAxis);

    std::vector<std::unique_ptr<TOrviExcelElement>> FElements;
};
