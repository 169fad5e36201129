#include "OrviPWDVisibleCtrler.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>

namespace {

void SetPwdEchoKeepingSelection(QLineEdit *AEdit, QLineEdit::EchoMode AMode)
{
    const int start = AEdit->selectionStart();
    const int length = AEdit->selectionLength();
    const int cursor = AEdit->cursorPosition();
    AEdit->setEchoMode(AMode);
    if (start >= 0)
        AEdit->setSelection(start, length);
    else
        AEdit->setCursorPosition(cursor);
}

} // namespace

void TOrviPWDVisibleCtrler::Add(QLineEdit *AEdit, QAbstractButton *AVisibleBtn)
{
    AEdit->setEchoMode(QLineEdit::Password);
    connect(AVisibleBtn, &QAbstractButton::pressed, AEdit,
            [AEdit] { SetPwdEchoKeepingSelection(AEdit, QLineEdit::Normal); });
    connect(AVisibleBtn, &QAbstractButton::released, AEdit,
            [AEdit] { SetPwdEchoKeepingSelection(AEdit, QLineEdit::Password); });
}
