#include "GxBaseCustomControl.h"

TGxBaseCustomControl::TGxBaseCustomControl(QWidget *AParent) : QAbstractScrollArea(AParent)
{
}

void TGxBaseCustomControl::SetBorderColor(TColor AValue)
{
    if (AValue == FBorderColor)
        return;
    FBorderColor = AValue;
    UpdateFrame();
}

void TGxBaseCustomControl::SetBorderStyle(TBorderStyle AValue)
{
    if (AValue == FBorderStyle)
        return;
    FBorderStyle = AValue;
    UpdateFrame();
}

void TGxBaseCustomControl::SetBorderMarginColor(TColor AValue)
{
    if (AValue == FBorderMarginColor)
        return;
    FBorderMarginColor = AValue;
    UpdateFrame();
}
