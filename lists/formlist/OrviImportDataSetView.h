#pragma once
// The dialog "调整导入数据位置" in which the user tells which column of a
// spreadsheet or text file holds which data item before the rows are
// imported. It shows the file in a grid with a mapping row inserted on top
// (row 1, "数据项设置"): every file column gets a drop-down of the data
// item names, preselected where the file's own heading names one; the box
// above says where the data starts. On OK the caller's procedure gets the
// grid with the mapping, before the dialog goes. Main thread only.

#include "ApiView.h"

#include <QtCore/QStringList>

#include <functional>
#include <utility>
#include <vector>

class QComboBox;
class QPushButton;
class TGxCustomGrid;
class TVornDataGrid;

// The mapping of file columns to data items that the dialog confirmed.
class IOrviImportColMapping
{
public:
    virtual ~IOrviImportColMapping() = default;
    // No mapped column holds a value (neither empty nor a formula) there.
    virtual bool IsRowEmpty(int ARow) = 0;
    // The grid row of the first data row (the mapping row counted).
    virtual int DataStartRow() = 0;
    virtual int MappedColCount() = 0;
    // The grid column mapped to the item (exact name); false for none.
    virtual bool FindMappedCol(const QString &AItemName, int &ACol) = 0;
    virtual void GetMappedCol(int AIndex, QString &AItemName, int &ACol) = 0;
};

class TImportDataSetView : public TApiView, public IOrviImportColMapping
{
    Q_OBJECT
public:
    using TGridDataProc = std::function<void(TVornDataGrid &AGrid, IOrviImportColMapping &AMapping)>;
    // The destination column of an item name in the load grid, or -1.
    using TColMapper = std::function<int(TVornDataGrid &ALoadGrid, const QString &AItemName)>;

    explicit TImportDataSetView(QWidget *AOwner = nullptr);
    ~TImportDataSetView() override;

    // ASheetIndex counts for ".xls" and ".xlsx" files. True when confirmed.
    static bool Execute(const QStringList &ATitleList, const QString &AFileName, int ASheetIndex,
                        int ADataStartRowIndex, const TGridDataProc &AGridDataProc);
    // The mapped columns' values, from the data start row, into the load
    // grid's destination columns from row 1 on.
    static bool Execute(TVornDataGrid &ALoadGrid, const TColMapper &ALoadColMapper, const QStringList &ATitleList,
                        const QString &AFileName, int ASheetIndex);
    // The load into the grid: the file, the mapping row and the start rows.
    void InitView(const QStringList &ATitleList, const QString &AFileName, int ASheetIndex, int ADataStartRowIndex);

    TVornDataGrid &SrcGrid() const { return *gridSrc; }
    QComboBox &StartRowBox() const { return *cbbStateRow; }
    // The checks of "确定"; closes with OK when they pass.
    void OKClick();

    // IOrviImportColMapping.
    bool IsRowEmpty(int ARow) override;
    int DataStartRow() override;
    int MappedColCount() override;
    bool FindMappedCol(const QString &AItemName, int &ACol) override;
    void GetMappedCol(int AIndex, QString &AItemName, int &ACol) override;

    // The installed workbook import of form grids: the sheet choice, then
    // this dialog.
    static void Register();

private:
    void CreateControls();
    void LoadFile(const QString &AFileName, int ASheetIndex);
    void InitMappingRow(int AHeadingRow);
    bool CheckStartRow();
    bool CheckRepeatedItems();
    static void CopyMappedColumns(TVornDataGrid &ALoadGrid, const TColMapper &ALoadColMapper, TVornDataGrid &AGrid,
                                  IOrviImportColMapping &AMapping);

    QComboBox *cbbStateRow;
    TVornDataGrid *gridSrc;
    QPushButton *btnOK;
    QPushButton *btnClent;
    QStringList FTitileList;
    // Item name and grid column, in column order.
    std::vector<std::pair<QString, int>> FMatchedColList;
};
