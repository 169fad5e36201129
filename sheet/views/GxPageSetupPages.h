#pragma once
// The pages of the page-setup dialogs: they edit a page setup (a data
// grid's own, or a copy of a grid printer's settings). They show the current printer with its
// status and papers, the paper and orientation, the print area with its
// repeated title rows and columns, zoom and print options, the margins and
// the rows and columns per page, the page header and footer as two small
// grids whose cells become header and footer items (cell (Col + 1, Row + 1)
// holds the item of Col and Row), the report titles as a grid of lines, and
// the first page number. A dialog's OK runs the chain of input checks
// (CheckInputs), which keep the dialog open or put defaults in; only then
// is the page setup written. Choosing a printer or its properties acts on
// the process's current printer at once. Messages go through
// ShowSheetMessage. Main thread only.
//
// The controls carry the names the dialog's form gives them
// (findChild<QLineEdit *>("edtZoom")).

#include "GxPrinterRoutines.h"
#include "GxStyleRecord.h"

#include <QtWidgets/QWidget>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class TGxCustomDataGrid;
class TGxCustomGrid;
class TGxCustomGridPrinter;
class TGxCustomPageSetup;
class TGxUpDown;

class TGxPageSetupPages : public QWidget
{
public:
    explicit TGxPageSetupPages(QWidget *AParent = nullptr);
    ~TGxPageSetupPages() override;

    void InitPageSetup(TGxCustomPageSetup &APageSetup);
    // Raises "请选择纸张大小" without a paper, before anything is written.
    void GetPageSetup(TGxCustomPageSetup &APageSetup);
    void SetPrintAreaControlEnable(bool AEnable);
    // The checks of OK, in order; false when one failed and the dialog
    // stays open.
    bool CheckInputs();

    QTabWidget *PageControl() const { return pgcPrintSet; }
    TGxCustomDataGrid &PageHeaderGrid() const { return *gridPageHeader; }
    TGxCustomDataGrid &PageFooterGrid() const { return *gridPageFooter; }
    TGxCustomDataGrid &ReportTitlesGrid() const { return *gridReportTitiles; }
    // The header or footer grid last entered; none before.
    TGxCustomDataGrid *ActivePageHeadFootGrid() const { return FActivePageHeadFootGrid; }
    // The papers of the chosen printer, in the paper combo's order.
    const TPaperFormInfoList &PaperForms() const { return FPaperFormList; }
    // The tab " 页眉/页脚 " (a grid layout): its insert buttons are in row
    // InsertButtonRow, one per column from 0.
    QWidget *HeadFootPage() const { return tsPrintHeadFoot; }
    static constexpr int InsertButtonRow = 5;
    // Into the active header or footer grid's current cell: at the editor's
    // caret while the cell is edited, else appended; nothing without an
    // active grid.
    void InsertIntoActiveCell(const QString &AText);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    QWidget *CreateContentPage();
    QWidget *CreatePrintAreaGroup();
    QWidget *CreateTitlesGroup();
    QWidget *CreateMarginsPage();
    QWidget *CreateHeadFootPage();
    void AddHeadFootButtons(QGridLayout &ALayout);
    QWidget *CreateReportTitlesPage();
    QWidget *CreatePrinterPage();
    QWidget *CreatePrinterGroup(QWidget *APage);
    QWidget *CreatePaperGroup(QWidget *APage);
    QWidget *CreateOrientationGroup(QWidget *APage);
    QLineEdit *NewEdit(const QString &AName);
    // An edit that lets through Backspace, digits and AAllowed.
    QLineEdit *NewNumberEdit(const QString &AName, const QString &AAllowed);
    QLineEdit *NewMarginEdit(const QString &AName, QWidget *&AUpDown);
    TGxCustomDataGrid *NewGrid(const QString &AName, int AColCount, int ARowCount, int ADefaultColWidth);
    void FillPrinterList();

    // Handlers.
    void PrintAreaClicked(QRadioButton *AButton);
    void AreaCountChanged(QLineEdit *AEdit);
    void PrinterChanged();
    void PrinterPropertiesClicked();
    void ShowPrinterDetails(const plat::TPrinterDetails &ADetails);
    void FillPaperCombo();
    void PaperChanged();
    void OrientationClicked();
    void ActivateHeadFootGrid(TGxCustomDataGrid &AGrid);
    void PageChanged();
    void AlignSelection(TGxCustomGrid &AGrid, TGxGridHorzAlign AAlign);
    void ChooseSelectionFont(TGxCustomGrid &AGrid);
    void StartPageClicked(bool AUp);
    void MarginClicked(QLineEdit *AEdit, bool AUp);

    // Filling and reading (GxPageSetupPagesData.cpp).
    void InitPrintContent(const TGxCustomPageSetup &APageSetup);
    void InitPaper(const TGxCustomPageSetup &APageSetup);
    void InitHeadFoot(const TGxCustomPageSetup &APageSetup);
    void InitMargins(const TGxCustomPageSetup &APageSetup);
    void InitTitles(const TGxCustomPageSetup &APageSetup);
    void GetPaper(TGxCustomPageSetup &APageSetup);
    void GetPrintContent(TGxCustomPageSetup &APageSetup);
    void GetHeadFoot(TGxCustomPageSetup &APageSetup);
    void GetMargins(TGxCustomPageSetup &APageSetup);
    void GetTitles(TGxCustomPageSetup &APageSetup);
    bool CheckPrintContent();
    bool CheckZoom();
    bool CheckInteger(QLineEdit *AEdit, int ADefault);
    bool CheckReal(QLineEdit *AEdit, double ADefault);
    // Shows the sheet holding AEdit, tells AMessage and focuses the edit.
    void ReportInput(QLineEdit *AEdit, const QString &AMessage);

    QTabWidget *pgcPrintSet = nullptr;
    QWidget *tsPrintContent = nullptr;
    QWidget *tsPrintHeadFoot = nullptr;
    QRadioButton *rbPrintAll = nullptr;
    QRadioButton *rbPrintSpecific = nullptr;
    QRadioButton *rbPrintSelection = nullptr;
    QLineEdit *edtPrintTopRow = nullptr;
    QLineEdit *edtPrintLeftCol = nullptr;
    QLineEdit *edtPrintRowCount = nullptr;
    QLineEdit *edtPrintColCount = nullptr;
    // Top row, its count, left column, its count, right column, its count,
    // bottom row, its count.
    QLineEdit *FTitleEdits[8] = {};
    QLineEdit *edtZoom = nullptr;
    TGxUpDown *udZoom = nullptr;
    // Left, top, right, bottom, header, footer (the margin sides' order).
    QLineEdit *FMarginEdits[6] = {};
    QLineEdit *edtPageRowCount = nullptr;
    QLineEdit *edtPageColCount = nullptr;
    QLineEdit *edtStartPage = nullptr;
    TGxCustomDataGrid *gridPageHeader = nullptr;
    TGxCustomDataGrid *gridPageFooter = nullptr;
    TGxCustomDataGrid *gridReportTitiles = nullptr;
    QComboBox *cbbPrinterList = nullptr;
    QLabel *lblPrinterStateValue = nullptr;
    QLabel *lblPrinterTypeValue = nullptr;
    QLabel *lblPrinterPositionValue = nullptr;
    QComboBox *cbbPaperSizeStyle = nullptr;
    QLineEdit *edtPaperWidth = nullptr;
    QLineEdit *edtPaperHeight = nullptr;
    QRadioButton *rbVert = nullptr;
    QRadioButton *rbHorn = nullptr;
    QLabel *imgVert = nullptr;
    QLabel *imgHorn = nullptr;

    TGxCustomDataGrid *FActivePageHeadFootGrid = nullptr;
    TGxCustomPageSetup *FCurrPageSetup = nullptr;
    TPaperFormInfoList FPaperFormList;
};
