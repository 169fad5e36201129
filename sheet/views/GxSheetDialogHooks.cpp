#include "GxSheetDialogHooks.h"

#include <QtWidgets/QDialog>

TGxShowFormHook &SheetDialogModalShowHook()
{
    static TGxShowFormHook hook;
    return hook;
}

int ShowSheetDialogModal(QDialog &AForm)
{
    return SheetDialogModalShowHook() ? SheetDialogModalShowHook()(&AForm) : AForm.exec();
}
