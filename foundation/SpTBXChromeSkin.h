#pragma once
// The light skin that the browser window selects at start-up, in the light
// blue and grey of the browser's own tool bars.

#include "SpTBXSkinOptions.h"

class TSpTBXChromeSkin final : public TSpTBXSkinOptions
{
public:
    TSpTBXChromeSkin();

    // The tab bar paints its own background and tool bar: nothing here.
    void PaintBackground(QPainter &ACanvas, const QRect &ARect, TSpTBXSkinComponentsType AComponent,
                         TSpTBXSkinStatesType AState) const override;

protected:
    void FillOptions() override;
};
