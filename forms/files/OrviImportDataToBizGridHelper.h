#pragma once
// Rows read from a file into a business grid whose columns are bound to
// fields: a workbook through the sheet picker and the import-position
// dialog (an installed hook), the grid's own ".vorn" file and any other
// file as tab-separated text, copied column by column where the file's
// title row names a destination column's title. Main thread only.

#include <QtCore/QString>

#include <functional>
#include <vector>

class TGxCustomGrid;
class TOrviFieldMap;
class TVornDataGrid;

class TOrviImportDataToBizGridHelper
{
public:
    TOrviImportDataToBizGridHelper() = delete;

    using TFieldList = std::vector<const TOrviFieldMap *>;
    // Lets the user pick a worksheet of a ".xls" or ".xlsx" file and place
    // its rows into the grid.
    using TWorkbookImport = std::function<void(const QString &AFileName, const TFieldList &AFieldList,
                                               TVornDataGrid &ADestGrid, int AStartCol)>;
    // Installed by the workbook import; none imports nothing from workbooks.
    static void SetWorkbookImport(TWorkbookImport AImport);
    static bool HasWorkbookImport();

    // Asks for the file with the business data import dialog.
    static void Import(const TFieldList &AFieldList, TVornDataGrid &ADestGrid, int AStartCol);
    // A missing file imports nothing.
    static void ImportFile(const QString &AFileName, const TFieldList &AFieldList, TVornDataGrid &ADestGrid,
                           int AStartCol);
    // The source's first client row holds the titles; the rows below land
    // from the first free row of the destination down.
    static void CopyByTitles(TGxCustomGrid &ASource, TVornDataGrid &ADestGrid, int AStartCol);
    // The row after the last one holding, in a visible column from
    // AStartCol on, a value that is neither empty nor a formula; 1 for none.
    static int FirstFreeRow(TVornDataGrid &AGrid, int AStartCol);
    // The first column from AStartCol on whose title is ATitle, or -1.
    static int FindTitleCol(TVornDataGrid &AGrid, const QString &ATitle, int AStartCol);
};
