#pragma once
// "页面设置" of the template designer: the page-setup pages on one sheet
// grid's page setup, whose header and footer inserts also offer the
// designed form's print macros: "自定义表达式" (an expression) and the
// menu "表单数据" (the master table's fields), both shown only with a
// macro definer. The page setup changes only when the dialog is confirmed
// after its checks. Main thread only.

#include "OrviBaseDlg.h"

class QMenu;
class QPushButton;
class IOrviMacroDefiner;
class TGxCustomPageSetup;
class TGxPageSetupPages;

class TPageSetupDlg : public TOrviBaseDlg
{
    Q_OBJECT
public:
    explicit TPageSetupDlg(QWidget *AOwner = nullptr);
    ~TPageSetupDlg() override;

    // Shows the settings of APageSetup and writes them back when confirmed;
    // true then. Raises "请选择纸张大小" after a confirmed dialog without a
    // paper, APageSetup left as it was.
    static bool Execute(IOrviMacroDefiner *AMacroDefiner, TGxCustomPageSetup &APageSetup);

    // Borrowed; none hides the macro inserts.
    void InitMacroDefiner(IOrviMacroDefiner *AMacroDefiner);
    void InitPageSetup(TGxCustomPageSetup &APageSetup);
    void SavePageSetup(TGxCustomPageSetup &APageSetup);
    // The checks of "确定", in order; false keeps the dialog open.
    bool CheckPrinterSetting();

    TGxPageSetupPages &Pages() const { return *FPages; }

private:
    void InsertCustomMacro();
    void FillFormMacroMenu();

    TGxPageSetupPages *FPages = nullptr;
    QPushButton *btnAddCustomMacro = nullptr;
    QPushButton *btnFormData = nullptr;
    QMenu *pmFormData = nullptr;
    IOrviMacroDefiner *FMacroDefiner = nullptr;
};
