#pragma once
// The exchange between grids and .xls workbooks. One exchange object owns
// one workbook: exports write grid rectangles into it as worksheets, a load
// replaces its content by a file's, and imports read its worksheets into
// grids, whole or as a paste. It is reached only through this interface and
// lives as long as references to it exist. Main thread only.
//
// Errors of the workbook layers pass through as they are raised (EReadError
// for a damaged file, EPlainError("超出Excel工作表范围(最多65536行、256列)")
// for an export that a BIFF8 sheet cannot hold, raised before anything is
// written); GetSheetCount and GetSheetName answer a status instead.

#include "GxIntfPtr.h"
#include "GxStyleRecord.h"

#include <QtCore/QByteArray>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <cstdint>
#include <typeinfo>

class QIODevice;
class TGxCustomGrid;

class IVnGridExcelHelper
{
public:
    // No fill colour given for the header rows or columns of an export.
    static constexpr TColor NoColor = 0x1FFFFFFF;
    // What a BIFF8 worksheet holds.
    static constexpr int MaxSheetRows = 65536;
    static constexpr int MaxSheetCols = 256;

    virtual int _AddRef() = 0;
    virtual int _Release() = 0;
    // GxS_OK and the object as AIID when it supports it, else GxE_NOINTERFACE.
    virtual std::int32_t QueryInterface(const std::type_info &AIID, void **AObj) = 0;

    // Of the last loaded workbook's WINDOW1.
    virtual int GetActiveSheetIndex() = 0;
    virtual int GetTabBarWidth() = 0;
    // GxS_OK, or GxE_INVALIDARG for an index that names no sheet.
    virtual std::int32_t GetSheetCount(int &ACount) = 0;
    virtual std::int32_t GetSheetName(int AIndex, QString &AName) = 0;
    // Switches that are kept and reported only: formula cells are always
    // written as values and read as formulas; hidden columns are written.
    virtual bool GetDontWriteHideColumn() = 0;
    virtual bool GetIsExportFormula() = 0;
    virtual void SetIsExportFormula(bool AValue) = 0;
    virtual bool GetIsImportFormula() = 0;
    virtual void SetIsImportFormula(bool AValue) = 0;
    virtual void SetDontWriteHideColumn(bool AValue) = 0;
    // False leaves hidden grid rows out of exports (default true).
    virtual bool GetIsExportHiddenRow() = 0;
    virtual void SetIsExportHiddenRow(bool AValue) = 0;

    // A compound file with the stream "Workbook"; the file is replaced only
    // once written whole.
    virtual void SaveToFile(const QString &AFileName) = 0;
    virtual void LoadFromFile(const QString &AFileName) = 0;
    // The "Workbook" stream itself.
    virtual void SaveToStream(QIODevice &AStream) = 0;
    virtual void LoadFromStream(QIODevice &AStream) = 0;
    // A compound file in memory.
    virtual void LoadFromStorage(const QByteArray &AStorage) = 0;
    // The first sheet of that name (case ignored), or -1.
    virtual int IndexOfSheet(const QString &AName) = 0;

    // Writes the inclusive rectangle ARange of AGrid as the sheet ASheetName
    // (made when missing; "Sheet<n>" for an empty name) with its top-left
    // cell at (ADestCol, ADestRow). ABorderAll gives every side without a
    // line a thin one. A fill colour other than NoColor replaces the fill of
    // the cells of the header columns (rows) that have their own style.
    virtual void ExportGridToSheet(const QString &ASheetName, TGxCustomGrid &AGrid, const QRect &ARange,
                                   int ADestCol, int ADestRow, bool ABorderAll, TColor AFixedColColor,
                                   TColor AFixedRowColor) = 0;
    // The grid's client range at (0, 0).
    virtual void ExportGrid(const QString &ASheetName, TGxCustomGrid &AGrid, bool ABorderAll) = 0;
    // Sizes, formats, values, formulas, merges, frozen panes and protection
    // of a sheet, at (ADestCol, ADestRow); -1 stands for the grid's fixed
    // column (row) count.
    virtual void ReadSheetToGrid(TGxCustomGrid &AGrid, int ASheetIndex, int ADestRow, int ADestCol) = 0;
    // True with the frozen row and column counts of a sheet whose panes are
    // frozen; else false and -1, -1.
    virtual bool GetFrozenPanes(int ASheetIndex, int &ARowIndex, int &AColIndex) = 0;
    // The cells and merges of a sheet's used area pasted with its top-left
    // cell at (ADestCol, ADestRow) (-1 as above); the pasted rectangle is
    // selected and handed to the grid's OnAfterPaste.
    virtual void ImportSheetToGrid(TGxCustomGrid &AGrid, int ASheetIndex, int ADestRow, int ADestCol) = 0;
    // ReadSheetToGrid of the first sheet of that name (case ignored) at the
    // fixed counts; nothing when there is none.
    virtual void ReadSheetByName(TGxCustomGrid &AGrid, const QString &ASheetName) = 0;
    // Between the two, formulas read are collected and assigned only at the
    // end, once every sheet they may name is in its grid.
    virtual void BeginFormulaFixup() = 0;
    virtual void EndFormulaFixup() = 0;

protected:
    ~IVnGridExcelHelper() = default;
};

using IVnGridExcelHelperPtr = TGxIntfPtr<IVnGridExcelHelper>;

// A new exchange object with an empty workbook.
IVnGridExcelHelperPtr CreateGridExcelHelper();
