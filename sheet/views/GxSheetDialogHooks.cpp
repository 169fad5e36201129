/*
 * Routes modal dialogs and messages through two replaceable hooks, each a function-local static
 * that starts empty. Callers assign through the returned reference; while a hook is empty, Qt's
 * own exec() or information box is used.
 */
#include "GxSheetDialogHooks.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>

TGxShowFormHook &SheetDialogModalShowHook()
{
    static TGxShowFormHook hook;
    return hook;
}

int ShowSheetDialogModal(QDialog &AForm)
{
    return SheetDialogModalShowHook() ? SheetDialogModalShowHook()(&AForm) : AForm.exec();
}

TGxShowMessageHook &SheetMessageHook()
{
    static TGxShowMessageHook hook;
    return hook;
}

void ShowSheetMessage(const QString &AText)
{
    if (SheetMessageHook())
        SheetMessageHook()(AText);
    else
        QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(), AText);
}
