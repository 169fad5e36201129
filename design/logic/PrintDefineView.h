#pragma once
// "自定义打印" of "print": document name, printer label, whether the print
// dialog shows, how several sheets print, and the sheets to print with
// their first page numbers. The sheets are the grids of the form layout,
// which only a caller offering IOrviFormLayoutInfo lists: without it the
// sheet panel and the print type are disabled and the items stay as they
// are; with it, items of grids the layout lacks are dropped on the spot.
//
// The sheet grid (columns 1 "表格", 2 "起始页号") edits the procedure's
// items in place through TOrviPrintItemConfigViewController; a double click
// on the printer label hands the folder of the user's "LocalPrinter.conf",
// as a file: address, to OpenUrl.

#include "OrviClientProcedureView.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QUrl;
class QWidget;
class TOrviPrintDefine;
class TOrviPrintItemConfigViewController;
class TVornDataGrid;

class TPrintDefineView : public TParamProcedureView
{
public:
    explicit TPrintDefineView(QWidget *AOwner = nullptr);
    ~TPrintDefineView() override;

    void InitProcedure(TOrviClientProcedure &AProcedure) override;
    // The first incomplete sheet row, with its message; see the controller.
    bool CheckSave() override;
    QObject *Save() override;

    // QDesktopServices::openUrl unless replaced.
    std::function<bool(const QUrl &AUrl)> OpenUrl;

protected:
    void SetCaller(IOrviCaller *ACaller) override;
    void InnerInitView() override;

private:
    void CreateSheetPanel();
    void OpenPrinterConfigFolder();

    QLineEdit *edtCaption;
    QLineEdit *edtBtnDocumentName;
    QLineEdit *edtBtnPrinterLabel;
    QWidget *pnlGrid;
    TVornDataGrid *gridPrint;
    QComboBox *cbbPrintType;
    QCheckBox *chkIsShowPrintDlg;

    TOrviPrintDefine *FOperateProcedure = nullptr;
    std::unique_ptr<TOrviPrintItemConfigViewController> FPrintItemViewController;
};
