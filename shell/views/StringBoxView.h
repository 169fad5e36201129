#pragma once
// Asks the user for one line of text: a prompt, an edit and "确定"/"取消".

#include "ApiView.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TStringBoxView : public TApiView
{
    Q_OBJECT
public:
    explicit TStringBoxView(QWidget *AOwner = nullptr);

    // Shows the box modally with AValue in the edit; true when confirmed,
    // AValue then holding the edit's trimmed text. Enter in the edit confirms.
    static bool Execute(const QString &ATitle, const QString &ADescription, QString &AValue);

    QLabel *lblPrompt;
    QLineEdit *edtValue;
    QPushButton *btnOK;
    QPushButton *btnCancel;
};
