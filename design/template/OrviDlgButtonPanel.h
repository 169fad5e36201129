#pragma once
// The row of dialog buttons along a picker's bottom edge, right-aligned in
// the order added.

#include <QtWidgets/QWidget>

class QPushButton;

class TOrviDlgButtonPanel : public QWidget
{
public:
    explicit TOrviDlgButtonPanel(QWidget *AParent, const QString &AName);

    QPushButton *AddButton(const QString &AName, const QString &ACaption);
};
