// The grid's focus, keyboard and mouse handling.

#include "GxCustomGrid.h"

#include <QtGui/QFocusEvent>
#include <QtWidgets/QApplication>

void TGxCustomGrid::focusInEvent(QFocusEvent *AEvent)
{
    TGxBaseCustomControl::focusInEvent(AEvent);
    FSelection.SetActive(true);
}

void TGxCustomGrid::focusOutEvent(QFocusEvent *AEvent)
{
    TGxBaseCustomControl::focusOutEvent(AEvent);
    if (!isAncestorOf(QApplication::focusWidget()))
        FSelection.SetActive(false);
}
