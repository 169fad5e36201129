#include "OrviCanvasTypes.h"

#include <algorithm>
#include <cmath>

namespace OrviCanvasTypes {

std::uint32_t Channel(TOrviColor AColor, int AShift) { return (AColor >> AShift) & 0xFF; }

std::uint32_t ToByte(float AValue)
{
    return std::uint32_t(std::clamp(std::nearbyint(AValue), 0.0f, 255.0f));
}

// 0 for alpha 0, the colour itself for alpha 255, else each of red, green
// and blue through AMap(channel, alpha), rounded.
template <class F>
TOrviColor MapRgb(TOrviColor AColor, F AMap)
{
    const std::uint32_t alpha = AColor >> 24;
    if (alpha == 0)
        return 0;
    if (alpha == 255)
        return AColor;
    TOrviColor result = AColor & 0xFF000000;
    for (const int shift : {16, 8, 0})
        result |= ToByte(AMap(float(Channel(AColor, shift)), float(alpha))) << shift;
    return result;
}

} // namespace OrviCanvasTypes

TOrviColor OrviMakeColor(std::uint8_t R, std::uint8_t G, std::uint8_t B, std::uint8_t A)
{
    return (TOrviColor(A) << 24) | (TOrviColor(R) << 16) | (TOrviColor(G) << 8) | B;
}

TOrviColor OrviColorWithOpacity(TOrviColor AColor, float AOpacity)
{
    if (AOpacity >= 1)
        return AColor;
    const float alpha = float(OrviCanvasTypes::Channel(AColor, 24)) * AOpacity;
    return (AColor & 0x00FFFFFF) | (OrviCanvasTypes::ToByte(alpha) << 24);
}

TOrviColor OrviPremultiply(TOrviColor AColor)
{
    return OrviCanvasTypes::MapRgb(AColor, [](float c, float alpha) { return c * alpha / 255.0f; });
}

TOrviColor OrviUnpremultiply(TOrviColor AColor)
{
    return OrviCanvasTypes::MapRgb(AColor, [](float c, float alpha) { return c / (alpha / 255.0f); });
}

TOrviColor OrviBlendColor(TOrviColor C1, TOrviColor C2, float T)
{
    TOrviColor result = 0;
    for (const int shift : {24, 16, 8, 0}) {
        const float c1 = float(OrviCanvasTypes::Channel(C1, shift));
        const float c2 = float(OrviCanvasTypes::Channel(C2, shift));
        result |= OrviCanvasTypes::ToByte(c1 + std::nearbyint(T * (c2 - c1))) << shift;
    }
    return result;
}

void OrviMoveColors(const TOrviColor *ASrc, TOrviColor *ADst, int ACount)
{
    if (ACount > 0)
        std::copy_n(ASrc, ACount, ADst);
}

void OrviFillColors(TOrviColor *ADst, int ACount, TOrviColor AColor)
{
    if (ACount > 0)
        std::fill_n(ADst, ACount, AColor);
}

void OrviSetAlphaBytes(TOrviColor *ADst, int ACount, std::uint8_t AAlpha)
{
    for (int i = 0; i < ACount; ++i)
        ADst[i] = (ADst[i] & 0x00FFFFFF) | (TOrviColor(AAlpha) << 24);
}

void OrviFillColorRect(TOrviColor *ABits, int AWidth, int /*AHeight*/, int ALeft, int ATop, int ARight, int ABottom,
                       TOrviColor AColor)
{
    for (int y = ATop; y < ABottom; ++y)
        OrviFillColors(ABits + std::ptrdiff_t(y) * AWidth + ALeft, ARight - ALeft, AColor);
}
