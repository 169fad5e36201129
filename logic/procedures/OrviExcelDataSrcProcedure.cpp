/*
 * Turns a sheet of a workbook into a typed data table. BuildDataSrcTable works in a fixed order:
 * check the column map, settle the file, pick the sheet, then let the user match titles to sheet
 * columns. ExcelRowsTable copies the rows from inside that last step, while the grid and the
 * mapping are at hand. A cancelled step returns false before the later ones run.
 */
#include "OrviExcelDataSrcProcedure.h"

#include "GxCustomGrid.h"
#include "OrviDataRowCellConverter.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFileDlg.h"
#include "OrviImportDataSetView.h"
#include "GxCustomDataGrid.h"
#include "WorkSheetReadView.h"

#include <QtCore/QFileInfo>

#include <utility>
#include <vector>

namespace {

// The table of the mapped columns, one row per sheet row from the first data row on that holds a mapped value.
std::unique_ptr<TOrviDataTable> ExcelRowsTable(const TOrviExcelColMap &AColMap, TVornDataGrid &AGrid,
                                               IOrviImportColMapping &AMapping)
{
    auto table = std::make_unique<TOrviDataTable>();
    // A table column has the index of its map item, and it is added even when its title has no
    // match. With three items of which the first and third match sheet columns 4 and 1, the pairs
    // are (0, 4) and (2, 1), and table column 1 gets no value.
    std::vector<std::pair<int, int>> columns; // (table column, sheet column)
    for (int i = 0; i < AColMap.Count(); ++i) {
        const TOrviExcelColMapItem &item = *AColMap.Items(i);
        table->AddColumn(item.FieldCaption, item.FieldCaption, item.FieldType);
        int sheetCol = -1;
        if (AMapping.FindMappedCol(item.ColTitle, sheetCol))
            columns.emplace_back(i, sheetCol);
    }
    for (int row = AMapping.DataStartRow(); row < AGrid.RowCount(); ++row) {
        // Tested before AddDataRow, so an empty row leaves no blank record; later rows are still
        // read.
        if (AMapping.IsRowEmpty(row))
            continue;
        TOrviDataRow &dataRow = *table->AddDataRow();
        for (const auto &[column, sheetCol] : columns)
            TOrviDataRowCellConverter::SetCellValueToRec(AGrid.GetCells(sheetCol, row), dataRow, column,
                                                         AColMap.Items(column)->FieldType, TOrviEmptyCell::Ignore);
    }
    return table;
}

} // namespace

TspRef<IOrviProcedureExecutor> TOrviExcelDataSrcDefineProcedure::CreateExecuter()
{
    // The executor keeps a reference to this procedure, which must outlive it.
    return spNew<TOrviExcelDataSrcExecutor>(*this);
}

bool TOrviExcelDataSrcExecutor::ChooseFile(QString &AFileName)
{
    const QString expression = FProcedure.DataSrcDefine().FileName;
    AFileName = expression.isEmpty() ? QString() : CalcStrExpression(expression);
    // A computed name that is missing or is a folder goes on to the dialog, still held in
    // AFileName.
    if (!AFileName.isEmpty() && QFileInfo(AFileName).isFile())
        return true;
    return TOrviFileDlg::GetOpenFile(
        QStringLiteral("选择Excel文件"),
        QStringLiteral("所有Excel文件|*.xls;*.xlsx|Excel97-2003文件(*.xls)|*.xls|Excel文件(*.xlsx)|*.xlsx"), AFileName);
}

bool TOrviExcelDataSrcExecutor::BuildDataSrcTable(IOrviBizView *, TOrviParamValueList *,
                                                  std::unique_ptr<TOrviDataTable> &ASrcTable)
{
    const TOrviExcelDataSrcDefine &define = FProcedure.DataSrcDefine();
    // Checked first, so the user is not asked for a file that no column could be read from.
    if (define.ColMap().Count() == 0)
        RaiseOrviError(QStringLiteral("未设置Excel列映射关系, 请联系设计人员检查!"));
    QString fileName;
    if (!ChooseFile(fileName))
        return false;
    int sheetIndex = -1;
    if (!TWorkSheetReadView::Execute(fileName, sheetIndex))
        return false;
    QStringList titles;
    for (const TOrviExcelColMapItem *item : define.ColMap())
        titles << item->ColTitle;
    return TImportDataSetView::Execute(titles, fileName, sheetIndex, define.StartRow,
                                       [&](TVornDataGrid &AGrid, IOrviImportColMapping &AMapping) {
                                           ASrcTable = ExcelRowsTable(define.ColMap(), AGrid, AMapping);
                                       });
}
