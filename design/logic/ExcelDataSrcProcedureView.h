#pragma once
// "excelDataSrc": the workbook (an expression), the first data row and the
// columns the file has, each a title, a field type and the data item it is
// offered as. The column grid edits the definition's column map in place
// (one bound row per item, an empty row kept at the end); the file and the
// start row reach the procedure only in Save. The rows' table is rebuilt
// from the column map on every request.

#include "NamedDataSrcConfigView.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QMenu;
class TOrviExcelColMapItem;
class TOrviExcelDataSrcDefineProcedure;
class TOrviObjectField;
class TOrviUserTemplate;
class TVornDataGrid;
template <class T> class TOrviGridController;

class TExcelDataSrcProcedureView : public TProcedureViewOf<TOrviExcelDataSrcDefineProcedure, TNamedDataSrcConfigView>
{
public:
    explicit TExcelDataSrcProcedureView(QWidget *AOwner = nullptr);
    ~TExcelDataSrcProcedureView() override;

    // A start row that is no integer is stored as 2.
    QObject *Save() override;
    // The private template "数据源", one data field per column.
    IOrviBizClass *GetDataSrcClass() override;

protected:
    void InnerInitView() override;

private:
    void CreateColumnPage();
    void WriteRow(int ARow, const TOrviExcelColMapItem &AItem);
    void CellValueChanged(int ACol, int ARow);
    bool IsRowEmpty(int ARow) const;
    TOrviExcelColMapItem &BindNewItem(int ARow);
    void FillTableMenu();
    void MapTable(const TOrviObjectField &ATable);
    void EditFileName();

    const int FCol_ColTitle = 1;
    const int FCol_FieldType = 2;
    const int FCol_FieldCaption = 3;
    std::unique_ptr<TOrviUserTemplate> FDataSrcClass;
    std::unique_ptr<TOrviGridController<TOrviExcelColMapItem>> FColMapController;

    QLineEdit *btnEdtFileName;
    QComboBox *cbbStateRow;
    QMenu *popupMenuTable;
    TVornDataGrid *gridColMap;
};
