#pragma once
// The font face of a style: every property reads and writes the owning
// style's font fields, so changing the font re-interns the style's record.

#include "GxStyleRecord.h"

#include <QtCore/QString>

#include <functional>

class QFont;
class TGxGridStyle;

enum TFontPitch : std::uint8_t { fpDefault, fpVariable, fpFixed };

class TGxFont
{
public:
    explicit TGxFont(TGxGridStyle &AStyle);

    int Charset() const;
    void SetCharset(int AValue);
    TColor Color() const;
    void SetColor(TColor AValue);
    // Negative: the character height in pixels at PixelsPerInch.
    int Height() const;
    void SetHeight(int AValue);
    QString Name() const;
    void SetName(const QString &AValue);
    TFontPitch Pitch() const { return fpDefault; }
    void SetPitch(TFontPitch) {}
    int Size() const;
    void SetSize(int AValue);
    TFontStyles Style() const;
    void SetStyle(TFontStyles AValue);
    int PixelsPerInch() const;
    void SetPixelsPerInch(int AValue);
    const QFont &Handle() const;

    // Copies colour, name, charset, pixels per inch, size and style, in this order.
    void Assign(const TGxFont &ASource);
    // Copies what a drawing font holds: name, size and style.
    void Assign(const QFont &ASource);
    void AssignTo(QFont &ADest) const;

    // Told after every font change.
    void SetNotify(std::function<void()> ANotify) { FNotify = std::move(ANotify); }
    void Changed() const;

private:
    TGxGridStyle &FStyle;
    std::function<void()> FNotify;
};
