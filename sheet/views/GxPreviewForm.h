#pragma once
// The print preview window of a grid printer: a tool bar (page navigation,
// print zoom, fit to window, margin lines, page setup, print, Excel export,
// close), the page panel filling the rest and a status bar. The tool bar
// holds the items of the buttons asked for, laid out from x = 6; every
// item first asks the printer's OnPreviewButtonClick, which may cancel it.
// The form works on the printer's report directly and gives the report
// back its resolution when it goes. Main thread only; a handler's failure
// is shown, never thrown into the event loop.

#include "GxCustomGridPrinter.h"

#include <QtCore/QSize>
#include <QtWidgets/QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolButton;
class TGxUpDown;
class TVornGridPreviewPanel;

class TGxPreviewForm : public QDialog
{
public:
    // A form not run modally frees itself when closed (and with its
    // printer); it is returned. A modal run gives nullptr. A failed build
    // passes out, the resolution restored and the form freed.
    static TGxPreviewForm *Show(TGxCustomGridPrinter &AGridPrinter, TGxPrintPreviewButtons AButtons,
                                bool AShowModal);
    static TGxPreviewForm *Show(TGxCustomGridPrinter &AGridPrinter, TGxPrintPreviewButtons AButtons)
    {
        return Show(AGridPrinter, AButtons, true);
    }
    static TGxPreviewForm *Show(TGxCustomGridPrinter &AGridPrinter)
    {
        return Show(AGridPrinter, GxAllPreviewButtons, true);
    }

    explicit TGxPreviewForm(TGxCustomGridPrinter &AGridPrinter);
    ~TGxPreviewForm() override;

    // Builds the report (timed) and shows its first page.
    void ShowReport();
    void UpdatePageInfo();
    // True when the printer's handler cancelled the item.
    bool DoPreviewButtonClick(TGxPrintPreviewButton AButton);
    TVornGridPreviewPanel &PreviewPanel() const { return *FPreivewPanel; }
    QString StatusText(int APanel) const;
    QStatusBar &StatusBar() const { return *StatusBar1; }
    bool IsScaled() const { return FIsScaled; }

    QWidget *pnlToolbar;
    QPushButton *btnPrevPage;
    QPushButton *btnNextPage;
    QLabel *lblPageNumber1;
    QLineEdit *EditPageNum;
    QLabel *lblPageNumber2;
    QLabel *lblPrintZoom;
    QLineEdit *edtPrintZoom;
    TGxUpDown *UpDownPrintZoom;
    QPushButton *btnShowZoom;
    QPushButton *btnShowMargin;
    QPushButton *btnPageSetup;
    QPushButton *btnPrint;
    QPushButton *btnExportExcel;
    QPushButton *btnClose;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void CreateToolbar();
    void CreateStatusBar();
    void LayoutToolbar(TGxPrintPreviewButtons AButtons);
    void Connect(QPushButton *AButton, TGxPrintPreviewButton AKind, void (TGxPreviewForm::*AAction)());
    void Guarded(const std::function<void()> &AAction);
    void PrevPage();
    void NextPage();
    void ShowZoom();
    void ShowMargin();
    void PageSetup();
    void PrintPages();
    void ExportExcel();
    void CloseForm();
    void GoToTypedPage();
    void PrintZoomChanged();
    void RestoreResolution();

    bool FIsShowModal = false;
    TGxCustomGridPrinter &FGridPrinter;
    bool FIsScaled = false;
    QSize FPixelsPerInch;
    TVornGridPreviewPanel *FPreivewPanel;
    bool FIsInitControls = false;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *FStatusPanels[3] = {};
};
