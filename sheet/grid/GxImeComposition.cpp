/*
 * Ends a composition: the reset depends on focus because the input method is application-wide, and
 * the event is delivered synchronously from the stack.
 */
#include "GxImeComposition.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QInputMethod>
#include <QtGui/QInputMethodEvent>
#include <QtWidgets/QWidget>

void GxCancelComposition(QWidget &AWidget)
{
    if (AWidget.hasFocus())
        QGuiApplication::inputMethod()->reset();
    QInputMethodEvent cancel;
    QCoreApplication::sendEvent(&AWidget, &cancel);
}
