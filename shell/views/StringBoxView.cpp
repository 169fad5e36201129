/*
 * Builds a small modal input box whose buttons and Enter key end it through SetModalResult; the
 * static Execute fills the box, shows it and reads the edit back.
 */
#include "StringBoxView.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

TStringBoxView::TStringBoxView(QWidget *AOwner)
    : TApiView(AOwner), lblPrompt(new QLabel(this)), edtValue(new QLineEdit(this)),
      btnOK(new QPushButton(QStringLiteral("确定"), this)), btnCancel(new QPushButton(QStringLiteral("取消"), this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addWidget(edtValue);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, [this] { SetModalResult(1); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(2); });
    // Gives the same result as btnOK, so both ways of confirming look alike to ShowDlg.
    connect(edtValue, &QLineEdit::returnPressed, this, [this] { SetModalResult(1); });
}

bool TStringBoxView::Execute(const QString &ATitle, const QString &ADescription, QString &AValue)
{
    // The box lives for this call only; its labels, edit and buttons are its children and go with
    // it on either return.
    const auto box = std::make_unique<TStringBoxView>();
    box->edtValue->setText(AValue);
    box->SetCaption(ATitle);
    box->lblPrompt->setText(ADescription);
    if (!box->ShowDlg())
        return false;
    // Reached only on confirmation, so cancelling keeps AValue as it was. " ab " comes back as
    // "ab", and blanks alone come back as an empty string with true.
    AValue = box->edtValue->text().trimmed();
    return true;
}
