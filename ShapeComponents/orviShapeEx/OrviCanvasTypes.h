#pragma once
// Colours, pixel rows and the enumerations of the canvas layer, shared by the
// canvas, its paint state, bitmaps and the drawing back end.
//
// A colour is 32-bit ARGB: alpha in bits 24-31, red 16-23, green 8-15, blue
// 0-7; in memory a pixel is blue, green, red, alpha. Rounding is to the
// nearest integer with halves to even.

#include <cstdint>

using TOrviColor = std::uint32_t;
// A pixel row: the first of a run of colours.
using POrviColorArray = TOrviColor *;

enum TOrviSmoothingMode { ovSmoothingModeDefault, ovSmoothingModeHighSpeed, ovSmoothingModeHighQuality };

enum TOrviCorner { ovCornerTopLeft, ovCornerTopRight, ovCornerBottomLeft, ovCornerBottomRight };
// A set of corners: bit 0 top-left ... bit 3 bottom-right.
using TOrviCorners = std::uint8_t;
inline constexpr TOrviCorners OrviCornerBit(TOrviCorner ACorner) { return TOrviCorners(1u << ACorner); }
inline constexpr TOrviCorners OrviAllCorners = 0x0F;

enum TOrviCornerType { ovCornerRound, ovCornerBevel, ovCornerInnerRound, ovCornerInnerLine };
enum TOrviStrokeCap { ovCapFlat, ovCapRound };
enum TOrviStrokeJoin { ovJoinMiter, ovJoinRound, ovJoinBevel };
enum TOrviStrokeDash { ovDashSolid, ovDashDash, ovDashDot, ovDashDashDot, ovDashDashDotDot, ovDashCustom };
enum TOrviTextRendering { ovAntiAlias, ovLowQuality, ovClearType };
enum TOrviTextAlign { ovTextAlignCenter, ovTextAlignNear, ovTextAlignFar };
// ovBrushResource and ovBrushVisual are declared but paint nothing, as ovBrushNone.
enum TOrviBrushStyle { ovBrushNone, ovBrushSolid, ovBrushGradient, ovBrushBitmap, ovBrushResource, ovBrushVisual };
// One value, not a set.
enum TOrviFontStyle { ovFontRegular, ovFontBold, ovFontItalic, ovFontBoldItalic, ovFontUnderline, ovFontStrikeout };
enum TOrviGradientStyle { ovLinearGradient, ovRadialGradient };
enum TOrviWrapMode { ovWrapTile, ovWrapTileOriginal, ovWrapTileStretch };

// A + R + G + B packed as ARGB.
TOrviColor OrviMakeColor(std::uint8_t R, std::uint8_t G, std::uint8_t B, std::uint8_t A);
// Unchanged for AOpacity >= 1; else alpha scaled and rounded.
TOrviColor OrviColorWithOpacity(TOrviColor AColor, float AOpacity);
TOrviColor OrviPremultiply(TOrviColor AColor);
TOrviColor OrviUnpremultiply(TOrviColor AColor);
// Per channel c1 + round(T * (c2 - c1)).
TOrviColor OrviBlendColor(TOrviColor C1, TOrviColor C2, float T);
void OrviMoveColors(const TOrviColor *ASrc, TOrviColor *ADst, int ACount);
void OrviFillColors(TOrviColor *ADst, int ACount, TOrviColor AColor);
void OrviSetAlphaBytes(TOrviColor *ADst, int ACount, std::uint8_t AAlpha);
// Columns ALeft..ARight-1 and rows ATop..ABottom-1 of rows AWidth pixels long;
// AHeight is not used.
void OrviFillColorRect(TOrviColor *ABits, int AWidth, int AHeight, int ALeft, int ATop, int ARight, int ABottom,
                       TOrviColor AColor);
