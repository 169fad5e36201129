#pragma once
// Writes the rows of a data grid to an Excel workbook the user chooses:
// BIFF8 ".xls", ".xlsx", or the own table format ".xlsq". Every workbook is
// written to a temporary file renamed over the chosen one, so a failed
// export leaves an existing file as it was. Main thread only.

#include "GxSet.h"
#include "spInterface.h"

#include <QtCore/QRect>
#include <QtCore/QString>

class IOrviExportExcelContentParams;
class IOrviSessionInfo;
class TGxCustomDataGrid;
class TGxCustomGrid;

// What a form list's export leaves out: hidden rows, hidden columns.
enum TOrviGridExInfoportOption : std::uint8_t { grcNoHideRow, grcNoHideCol };
using TOrviGridExInfoportOptionSet = TGxSet<TOrviGridExInfoportOption>;

class TOrviExportExcel
{
public:
    TOrviExportExcel() = delete;

    // Asks for the workbook (proposing ADefaultName as a file name, the
    // user's remembered extension, "xlsx" at first, as default) and
    // remembers the extension chosen; a cancel writes nothing. Exports from
    // the first row after the fixed ones, those first when row 0 shows.
    static void ExportFormExcel(const TspRef<IOrviSessionInfo> &ASessionInfo, TGxCustomGrid &ADateSrcGrid,
                                const QString &AExprotName, IOrviExportExcelContentParams *AExcelContentParam);
    // Asks for the workbook with the plain Excel save dialog (AExprotName
    // proposed as file name); a cancel writes nothing.
    static void ExportExcel(TGxCustomGrid &ADateSrcGrid, const QString &AExprotName, int ADateSrcStartRow,
                            IOrviExportExcelContentParams *AExcelContentParam, bool IsSaveFixedRow);
    // The columns after the fixed ones and the rows from ADateSrcStartRow on.
    static void ExportExcel(const QString &AFileName, const QString &ASheetCaption, TGxCustomGrid &ADateSrcGrid,
                            int ADateSrcStartRow, IOrviExportExcelContentParams *AExcelContentParam,
                            bool IsSaveFixedRow);
    // The one sheet ASheetCaption ("Sheet1" without one): with IsSaveFixedRow the fixed rows (over
    // the range's columns) at row 0 and the range below them, else the range
    // alone. A name ending in ".xlsx" or ".xlsq" (any case) is written as
    // that workbook, with the pictures as files when the parameters ask for
    // them; any other as BIFF8, ".xls" appended unless it ends so. The grid's
    // frozen rows are its fixed rows while it is written, then again as
    // they were.
    static void ExportExcel(const QString &AFileName, const QString &ASheetCaption, TGxCustomGrid &ADateSrcGrid,
                            const QRect &ADataSrcRange, IOrviExportExcelContentParams *AExcelContentParam,
                            bool IsSaveFixedRow);

    // A caption or a path as a file name: "/", "\" and NUL become "_".
    static QString DefaultFileName(const QString &AName);
    // The text after the last "." of the name when no "/", "\" or ":"
    // follows that dot; empty otherwise.
    static QString FileExtension(const QString &AFileName);
};

// What a form list shows, to a workbook the user chooses: the rows from the
// grid's frozen rows on and the columns after the fixed ones, copied as
// values (with their column's number format) into a hidden grid of their
// own, which is written with its title row. Main thread only.
class TOrviFormListGridExportExcel
{
public:
    TOrviFormListGridExportExcel() = delete;

    static void ExportExcel(TGxCustomDataGrid &ADateSrcGrid, const QString &AExprotName,
                            TOrviGridExInfoportOptionSet AExportOption,
                            IOrviExportExcelContentParams *AExcelContentParam);
};
