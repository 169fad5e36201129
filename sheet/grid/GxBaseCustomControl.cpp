#include "GxBaseCustomControl.h"

TGxBaseCustomControl::TGxBaseCustomControl(QWidget *AParent) : QAbstractScrollArea(AParent)
{
    setFrameStyle(QFrame::NoFrame);
    UpdateFrame();
}

void TGxBaseCustomControl::UpdateFrame()
{
    const int border = FBorderStyle == bsSingle ? (FCtl3D ? 2 : 1) : 0;
    const int margin = FBorderWidth + border;
    setViewportMargins(margin, margin, margin, margin);
    update();
}

void TGxBaseCustomControl::SetBorderWidth(std::int32_t AValue)
{
    if (AValue == FBorderWidth)
        return;
    FBorderWidth = AValue;
    UpdateFrame();
}

void TGxBaseCustomControl::SetCtl3D(bool AValue)
{
    if (AValue == FCtl3D)
        return;
    FCtl3D = AValue;
    UpdateFrame();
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
