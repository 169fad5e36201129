#pragma once
// The base of every filler that writes data-table rows into grid rows
// through a table map: how a field finds its data column, how one row is
// written, which cells are skipped, and how picture cells and cells with an
// extended cell type are refreshed once their value changed. Subclasses
// override the hooks and raise the value events.

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class TGxCell;
class TGxCustomDataGrid;
class TGxCustomGrid;
class TOrviDataRow;
class TOrviDataTable;
class TOrviFieldMap;
class TOrviFormImageCellHelper;
class TOrviTableMap;
struct TGxFormulaValue;
enum TOrviAssignType : std::uint8_t;
enum TOrviFieldType : std::uint8_t;

// Field to data-table column, in the table map's field order.
using TOrviFieldColumnMap = std::vector<std::pair<TOrviFieldMap *, int>>;

class TOrviGridFiller
{
public:
    // A handler that sets IsHandle has written (read) the value itself.
    using TCellValueEvent = std::function<void(TGxCell &ACell, TOrviDataRow &ADataRow, int AColumnIndex,
                                               TOrviFieldMap &AField, bool &IsHandle)>;
    using TExCellNotiyEvent = std::function<void(TOrviFieldMap &AField, TGxCell &ACell, int AOperate)>;

    virtual ~TOrviGridFiller() = default;

    // Each field of the table map that has a data column of its name.
    static void BuildFieldColumnMap(const TOrviTableMap &ATableMap, TOrviFieldColumnMap &AMap,
                                    const TOrviDataTable &ADataTable);
    // Writes the row's values into the main cells of the grid row, skipping
    // button cells; fields without a grid column go to FieldNotPlaced. With
    // AdjustHeight the row only grows (at least 19 pixels).
    void FillRow(const TOrviDataRow &ADataRow, TGxCustomGrid &AGrid, std::int32_t AGridRow,
                 const TOrviFieldColumnMap &AMap, bool AdjustHeight);
    void InitImageCellHelper(TOrviFormImageCellHelper *AImageCellHelper) { FImageCellHelper = AImageCellHelper; }

    std::function<void(TOrviGridFiller &ASender)> OnInitedGridStyle;
    TCellValueEvent OnHandleSetCellValue;
    TCellValueEvent OnHandleGetCellValue;
    TExCellNotiyEvent OnExCellOperate;

protected:
    virtual void AfterFillRow(TGxCustomGrid &, std::int32_t) {}
    virtual bool HasExCellType(const TOrviFieldMap &AField) const;
    // Writes only a differing value; a written picture is fetched again.
    virtual void SetRecValueToCell(TGxCell &ACell, const TOrviDataRow &ADataRow, int AColumnIndex,
                                   TOrviFieldType AFieldType, TOrviFieldMap &AField, TOrviAssignType AAssignType,
                                   bool &IsSameValue);
    // A failure makes the cell current and raises
    // "给<caption>数据项赋值时出错,错误原因:<message>".
    virtual void SetFormulaValueToCell(TGxCell &ACell, const TGxFormulaValue &AValue, TOrviFieldType AFieldType,
                                       TOrviFieldMap &AField, TOrviAssignType AAssignType, bool &IsSameValue);
    virtual void FieldNotPlaced(std::int32_t, TOrviFieldMap &, int, const TOrviDataRow &, bool &) {}

    TOrviFormImageCellHelper *FImageCellHelper = nullptr;

private:
    void AfterValueWritten(TGxCell &ACell, TOrviFieldMap &AField, TOrviFieldType AFieldType);
};

class TOrviFillerGridHelper
{
public:
    // Picture and file columns cannot be filtered: every client column
    // showing such a field of the table map is hidden.
    static void HideNoFilterColumn(TGxCustomDataGrid &AGrid, const TOrviTableMap &ATableMap);
};
