#pragma once
// "表格选择": reading one sheet of a workbook file into a grid. The view
// opens the workbook through its reader, lets the user choose a sheet when
// there is more than one (none when there is exactly one; a workbook
// without sheets answers false), and reads the chosen sheet into the grid
// when one is given. Each subclass binds one reader and owns it; Execute
// frees the view and its reader on every path, and the readers' failures
// (a file that cannot be opened, a damaged workbook) raise out of it.
//
// A view class is its factory: Execute called on TWorkSheetReadView picks
// the class by the file's extension (Get), called on a subclass uses that
// subclass. Main thread only.

#include "ApiView.h"

#include <memory>

class QListWidget;
class QPushButton;
class TGxCustomGrid;
class TGxGridExcelRW;
class TOrviDlgButtonPanel;
class TOrviExcelXlsxHelper;
class TWorkSheetReadView;

using TWorkSheetReadViewClass = std::unique_ptr<TWorkSheetReadView> (*)();

class TWorkSheetReadView : public TApiView
{
    Q_OBJECT
public:
    explicit TWorkSheetReadView(QWidget *AOwner = nullptr);
    ~TWorkSheetReadView() override;

    virtual void OpenFile(const QString &AFileName) = 0;
    virtual int SheetCount() = 0;
    // The sheet at the index (from 0) into the grid.
    virtual void ReadSheet(TGxCustomGrid &AGrid, int ASheetIndex) = 0;
    virtual QString GetSheetName(int AIndex) = 0;

    // True with the sheet's index when one was chosen; false on Cancel.
    static bool Execute(const QString &AFileName, TGxCustomGrid *AReadGrid, int &ASheetIndex);
    static bool Execute(const QString &AFileName, TGxCustomGrid *AReadGrid);
    // Lists the sheets and reads nothing.
    static bool Execute(const QString &AFileName, int &ASheetIndex);
    // By extension, ignoring case: ".xls", ".xlsx" and ".qgs" have their
    // views, any other gives ADef.
    static TWorkSheetReadViewClass Get(const QString &AFileExt, TWorkSheetReadViewClass ADef);

    QListWidget &WorkBookList() const { return *lstWorkBook; }

protected:
    static bool ExecuteClass(TWorkSheetReadViewClass AClass, const QString &AFileName, TGxCustomGrid *AReadGrid,
                             int &ASheetIndex);

private:
    void CreateControls();
    // The sheet to read; false when the user cancelled or there is none.
    bool ChooseSheet(int &ASheetIndex);
    void AcceptSelected();

    QListWidget *lstWorkBook = nullptr;
    TOrviDlgButtonPanel *pnl1 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};

// A view class's class-level operations: Execute on TView itself.
template <class TView>
class TWorkSheetReadViewOf : public TWorkSheetReadView
{
public:
    using TWorkSheetReadView::TWorkSheetReadView;

    static std::unique_ptr<TWorkSheetReadView> Create() { return std::make_unique<TView>(); }
    static TWorkSheetReadViewClass Class() { return &Create; }

    static bool Execute(const QString &AFileName, TGxCustomGrid *AReadGrid, int &ASheetIndex)
    {
        return ExecuteClass(Class(), AFileName, AReadGrid, ASheetIndex);
    }
    static bool Execute(const QString &AFileName, TGxCustomGrid *AReadGrid)
    {
        int index = -1;
        return Execute(AFileName, AReadGrid, index);
    }
    static bool Execute(const QString &AFileName, int &ASheetIndex) { return Execute(AFileName, nullptr, ASheetIndex); }
};

// Excel 97-2003 workbooks, and the default for unknown extensions.
class TOrviExcelSheetReadView : public TWorkSheetReadViewOf<TOrviExcelSheetReadView>
{
public:
    TOrviExcelSheetReadView();
    ~TOrviExcelSheetReadView() override;

    void OpenFile(const QString &AFileName) override;
    int SheetCount() override;
    // At the reader's default start.
    void ReadSheet(TGxCustomGrid &AGrid, int ASheetIndex) override;
    QString GetSheetName(int AIndex) override;

private:
    std::unique_ptr<TGxGridExcelRW> FExcelRW;
};

class TOrviExcelXlsxSheetReadView : public TWorkSheetReadViewOf<TOrviExcelXlsxSheetReadView>
{
public:
    TOrviExcelXlsxSheetReadView();
    ~TOrviExcelXlsxSheetReadView() override;

    void OpenFile(const QString &AFileName) override;
    // A failure code of the helper raises.
    int SheetCount() override;
    void ReadSheet(TGxCustomGrid &AGrid, int ASheetIndex) override;
    QString GetSheetName(int AIndex) override;

private:
    std::unique_ptr<TOrviExcelXlsxHelper> FExcel2007Helper;
};

// The system's own sheet style file: pictures, the sheet, then the
// formulas recalculated.
class TOrviQGSSheetReadView : public TWorkSheetReadViewOf<TOrviQGSSheetReadView>
{
public:
    TOrviQGSSheetReadView();
    ~TOrviQGSSheetReadView() override;

    void OpenFile(const QString &AFileName) override;
    int SheetCount() override;
    void ReadSheet(TGxCustomGrid &AGrid, int ASheetIndex) override;
    QString GetSheetName(int AIndex) override;

private:
    class TStyleFile;
    std::unique_ptr<TStyleFile> FStyleFile;
};
