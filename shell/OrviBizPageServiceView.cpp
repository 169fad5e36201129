/*
 * Places dialog views on the screen, counts nested updates and reports configuration changes once
 * no update is running.
 */
#include "OrviBizPageServiceView.h"

#include "OrviUpdateController.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

TOrviBizPageServiceView::TOrviBizPageServiceView(QWidget *AOwner) : TApiView(AOwner)
{
    // Uses the size during construction: 400x200 on a 1920x1080 screen lands at (760, 440). A
    // later resize does not centre it again.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

TOrviBizPageServiceView::~TOrviBizPageServiceView() = default;

void TOrviBizPageServiceView::BeginUpdate()
{
    if (!FUpdateCtrl)
        FUpdateCtrl = std::make_unique<TOrviUpdateController>();
    FUpdateCtrl->BeginUpdate();
}

void TOrviBizPageServiceView::EndUpdate()
{
    if (FUpdateCtrl)
        FUpdateCtrl->EndUpdate();
}

bool TOrviBizPageServiceView::IsUpdating() const
{
    return FUpdateCtrl && FUpdateCtrl->IsUpdating();
}

void TOrviBizConfigView::SetIsChagned(bool AValue)
{
    FIsChanged = AValue;
    // Inside an update just the flag is kept; EndUpdate does not fire OnChanged afterwards.
    if (AValue && !IsUpdating())
        DoChanged();
}

void TOrviBizConfigView::DoChanged()
{
    if (OnChanged)
        OnChanged(*this);
}

void TOrviBizConfigView::Changed()
{
    FIsChanged = true;
    DoChanged();
}
