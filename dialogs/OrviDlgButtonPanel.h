#pragma once
// The row of dialog buttons along a picker's bottom edge, right-aligned in
// the order added.

#include <QtWidgets/QWidget>

#include <functional>

class QDialog;
class QPushButton;

class TOrviDlgButtonPanel : public QWidget
{
public:
    explicit TOrviDlgButtonPanel(QWidget *AParent, const QString &AName);

    QPushButton *AddButton(const QString &AName, const QString &ACaption);
    // "确定" ("btnOK") running AOnOK and "取消" ("btnCancel") closing
    // ADialog with Cancel.
    static TOrviDlgButtonPanel *CreateOKCancel(QDialog &ADialog, const QString &AName, std::function<void()> AOnOK);
};
