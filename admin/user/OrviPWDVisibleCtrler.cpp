/*
 * Masks line edits and shows their text only while a button is held, restoring the selection or
 * the cursor after the echo mode changes.
 */
#include "OrviPWDVisibleCtrler.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

namespace {

void SetPwdEchoKeepingSelection(QLineEdit *AEdit, QLineEdit::EchoMode AMode)
{
    const int start = AEdit->selectionStart();
    const int length = AEdit->selectionLength();
    const int cursor = AEdit->cursorPosition();
    AEdit->setEchoMode(AMode);
    // selectionStart() is -1 without a selection, so then the cursor position is put back instead.
    if (start >= 0)
        AEdit->setSelection(start, length);
    else
        AEdit->setCursorPosition(cursor);
}

} // namespace

void TOrviPWDVisibleCtrler::Add(QLineEdit *AEdit, QAbstractButton *AVisibleBtn)
{
    AEdit->setEchoMode(QLineEdit::Password);
    // AEdit is the context of the connection, which ends with it, so the lambda never runs on a
    // deleted edit.
    connect(AVisibleBtn, &QAbstractButton::pressed, AEdit,
            [AEdit] { SetPwdEchoKeepingSelection(AEdit, QLineEdit::Normal); });
    connect(AVisibleBtn, &QAbstractButton::released, AEdit,
            [AEdit] { SetPwdEchoKeepingSelection(AEdit, QLineEdit::Password); });
}

QToolButton *TOrviPWDVisibleCtrler::CreateShowButton(QWidget *AParent)
{
    auto *result = new QToolButton(AParent);
    result->setText(QStringLiteral("显示"));
    result->setFocusPolicy(Qt::NoFocus);
    return result;
}
