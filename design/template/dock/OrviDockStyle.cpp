/*
 * Hands a layout's tab look to tab page controls and floats a window whose drop missed.
 */
#include "OrviDockStyle.h"

#include "OrviDockClient.h"
#include "OrviDockTabPageControl.h"

#include <QtWidgets/QWidget>

TOrviDockStyle::TOrviDockStyle(QObject *AOwner) : QObject(AOwner)
{
    FTabOptions.ActiveFont.Color = 0;
    FTabOptions.ActiveFont.Style = ofsBold;
}

// The hot-track and inactive fonts are not touched.
void TOrviDockStyle::InitTabPageControl(TOrviDockTabPageControl &APages) const
{
    APages.SetTabPosition(TOrviTabPosition::Top);
    APages.SetHotTrackColor(FTabOptions.HotTrackColor);
    APages.SetActiveTabColor(FTabOptions.ActiveTabColor);
    APages.SetInactiveTabColor(FTabOptions.InactiveTabColor);
    APages.SetActiveFont(FTabOptions.ActiveFont);
}

// A window without a dock client stays where it is.
void TOrviDockStyle::DropMissed(QWidget *AControl, const QPoint &AGlobalPos) const
{
    if (TOrviDockClient *client = TOrviDockClient::Of(AControl))
        client->MakeFloat(AGlobalPos);
}
