#pragma once
// The page-setup dialog "页面设置": the page-setup pages with "确定" and
// "取消". OK passes the pages' input checks before it closes; only then is
// the page setup written. Main thread only.

#include <QtWidgets/QDialog>

class TGxCustomGridPrinter;
class TGxCustomPageSetup;
class TGxPageSetupPages;

class TGxPageSetupDialog : public QDialog
{
public:
    explicit TGxPageSetupDialog(QWidget *AParent = nullptr);
    ~TGxPageSetupDialog() override;

    // A new dialog on APageSetup, which only OK changes; true for OK.
    static bool Execute(TGxCustomPageSetup &APageSetup);
    // The printer's settings through a page setup, taken back on OK.
    static bool Execute(TGxCustomGridPrinter &APrinter);

    TGxPageSetupPages &Pages() const { return *FPages; }

private:
    TGxPageSetupPages *FPages = nullptr;
};
