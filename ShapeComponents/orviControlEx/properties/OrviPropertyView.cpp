/*
 * Sends every change report through DoChanged, which sets FChanged before calling OnNotifyChanged,
 * so a listener that reads the flag finds it already true.
 */
#include "OrviPropertyView.h"

TPropertyView::TPropertyView(QWidget *AOwner) : QWidget(AOwner) {}

void TPropertyView::NotifyChanged()
{
    DoChanged();
}

void TPropertyView::ShowView()
{
    show();
}

void TPropertyView::DoChanged()
{
    FChanged = true;
    if (OnNotifyChanged)
        OnNotifyChanged(this);
}

void TPropertyView::ConfigChanged(QObject *)
{
    DoChanged();
}

void TPropertyView::DoSaved(QObject *AObject)
{
    if (OnSaved)
        OnSaved(AObject);
}
