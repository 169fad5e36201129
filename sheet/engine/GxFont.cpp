/*
 * A thin view over a grid style: it stores no font data, just the style reference and a callback,
 * and its properties forward to FStyle. Height is derived from size and pixels per inch, and both
 * Assign overloads go through the setters, so a copy reaches the style as separate changes.
 */
#include "GxFont.h"

#include "GxGridStyle.h"

#include <QtGui/QFont>

TGxFont::TGxFont(TGxGridStyle &AStyle)
    : FStyle(AStyle)
{
}

int TGxFont::Charset() const { return FStyle.FontCharset(); }
void TGxFont::SetCharset(int AValue) { FStyle.SetFontCharset(AValue); }
TColor TGxFont::Color() const { return FStyle.FontColor(); }
void TGxFont::SetColor(TColor AValue) { FStyle.SetFontColor(AValue); }
QString TGxFont::Name() const { return FStyle.FontName(); }
void TGxFont::SetName(const QString &AValue) { FStyle.SetFontName(AValue); }
int TGxFont::Size() const { return FStyle.FontSize(); }
void TGxFont::SetSize(int AValue) { FStyle.SetFontSize(AValue); }
TFontStyles TGxFont::Style() const { return FStyle.FontStyle(); }
void TGxFont::SetStyle(TFontStyles AValue) { FStyle.SetFontStyle(AValue); }
int TGxFont::PixelsPerInch() const { return FStyle.PixelsPerInch(); }
void TGxFont::SetPixelsPerInch(int AValue) { FStyle.SetPixelsPerInch(AValue); }
const QFont &TGxFont::Handle() const { return FStyle.VclFont(); }

int TGxFont::Height() const
{
    // Size 9 at 96 pixels per inch gives -(9 * 96 / 72) = -12; SetHeight(-12) turns that back into
    // 9.
    return -GxMulDiv(Size(), PixelsPerInch(), 72);
}

void TGxFont::SetHeight(int AValue)
{
    SetSize(-GxMulDiv(AValue, 72, PixelsPerInch()));
}

void TGxFont::Assign(const TGxFont &ASource)
{
    SetColor(ASource.Color());
    SetName(ASource.Name());
    SetCharset(ASource.Charset());
    SetPixelsPerInch(ASource.PixelsPerInch());
    SetSize(ASource.Size());
    SetStyle(ASource.Style());
}

void TGxFont::Assign(const QFont &ASource)
{
    SetName(ASource.family());
    // QFont reports -1 for a font sized in pixels; the style then keeps its size.
    if (ASource.pointSize() > 0)
        SetSize(ASource.pointSize());
    // Starts empty, so a flag that ASource lacks is cleared in the style.
    TFontStyles style;
    if (ASource.bold())
        style += {fsBold};
    if (ASource.italic())
        style += {fsItalic};
    if (ASource.underline())
        style += {fsUnderline};
    if (ASource.strikeOut())
        style += {fsStrikeOut};
    SetStyle(style);
}

void TGxFont::AssignTo(QFont &ADest) const
{
    FStyle.AssignFontTo(ADest);
}

void TGxFont::Changed() const
{
    if (FNotify)
        FNotify();
}
