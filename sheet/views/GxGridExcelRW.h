#pragma once
// The data grid's Excel reader and writer: one exchange object kept for a
// sequence of reads from one workbook or writes of several grids into one,
// saved at the end. Reads between BeginRead and EndRead assign their
// formulas only at EndRead, once every sheet is in its grid. The helper's
// errors pass through; a sheet index that names no sheet raises EListError.

#include "GxObject.h"
#include "VnGridExcelHelper.h"

#include <QtCore/QRect>
#include <QtCore/QString>

#include <cstdint>

class QIODevice;
class TGxCustomGrid;

class TGxGridExcelRW : public TGxObject
{
public:
    TGxGridExcelRW();

    void Open(const QString &AFileName);
    // The "Workbook" stream itself.
    void Open(QIODevice &AStream);
    void Save(const QString &AFileName);
    void Save(QIODevice &AStream);

    int SheetCount() const;
    QString GetSheetName(int AIndex) const;
    void BeginRead();
    void EndRead();
    // Clears the grid completely, then reads the sheet at ADestRow, ADestCol
    // (-1: the grid's first client row, column).
    void ReadSheet(TGxCustomGrid &AGrid, int ASheetIndex, int ADestRow, int ADestCol);
    // By name, case ignored; none raises "找不到指定名称的Sheet: '%s'".
    void ReadSheet(TGxCustomGrid &AGrid, const QString &ASheetName, int ADestRow, int ADestCol);
    // The grid from row 0 and column 0 (or the first client ones) to its last
    // row and column as the sheet ASheetName at (0, 0).
    void WriteSheet(TGxCustomGrid &AGrid, const QString &ASheetName, bool AIncludeFixedRow, bool AIncludeFixedCol);
    // The inclusive rectangle ASrcRange as the sheet ASheetName at (ADestCol, ADestRow).
    void WriteSheet(TGxCustomGrid &AGrid, const QString &ASheetName, const QRect &ASrcRange, int ADestCol,
                    int ADestRow);
    bool IsSheetViewLock(int ASheetIndex, int &ARowIndex, int &AColIndex) const;

    // Of the workbook opened; writing them changes nothing.
    int ActiveSheetIndex() const { return FExcelHelper->GetActiveSheetIndex(); }
    void SetActiveSheetIndex(int) {}
    int TabbarWidth() const { return FExcelHelper->GetTabBarWidth(); }
    void SetTabbarWidth(int) {}
    bool DontWriteHideColumn() const { return FExcelHelper->GetDontWriteHideColumn(); }
    void SetDontWriteHideColumn(bool AValue) { FExcelHelper->SetDontWriteHideColumn(AValue); }
    bool IsExportFormula() const { return FExcelHelper->GetIsExportFormula(); }
    void SetIsExportFormula(bool AValue) { FExcelHelper->SetIsExportFormula(AValue); }
    bool IsExportHiddenRow() const { return FExcelHelper->GetIsExportHiddenRow(); }
    void SetIsExportHiddenRow(bool AValue) { FExcelHelper->SetIsExportHiddenRow(AValue); }

private:
    IVnGridExcelHelperPtr FExcelHelper;
};
