#pragma once
// The text cells of a page header or footer, placed in the band's own small
// grid by Col and Row. Caption may hold placeholders ("&[Page]"); Height is
// in screen pixels, 0 for one and a half text heights; Width weighs the
// item's column, 0 for none. With PrintOnAllPages false a header item prints
// on the first page only and a footer item on the last page only.

#include "GxPrintCollection.h"
#include "GxStyleRecord.h"

#include <QtCore/QString>

#include <memory>

class TGxFont;
class TGxGridStyle;

class TGxPageColontitle
{
public:
    TGxPageColontitle();
    ~TGxPageColontitle();
    TGxPageColontitle(const TGxPageColontitle &) = delete;
    TGxPageColontitle &operator=(const TGxPageColontitle &) = delete;

    // Everything but Width.
    void Assign(const TGxPageColontitle &ASource);
    QString GetDisplayName() const { return Caption; }

    // The font is the field set of a style of its own (see TGxFont).
    TGxFont &Font() const;
    void SetFont(const TGxFont &AValue);
    // Its alignments, word wrap and shrink-to-fit are used when the text is drawn.
    TGxGridStyle &Style() const { return *FStyle; }
    void SetStyle(const TGxGridStyle &AValue);
    // The style's horizontal alignment.
    TGxGridHorzAlign HorzAlign() const;
    void SetHorzAlign(TGxGridHorzAlign AValue);

    bool PrintOnAllPages = true;
    int Height = 0;
    QString Caption;
    int Col = 0;
    int Row = 0;
    int Width = 0;

private:
    std::unique_ptr<TGxGridStyle> FFontStyle;
    std::unique_ptr<TGxGridStyle> FStyle;
};

class TGxPageColontitles : public TGxPrintCollection<TGxPageColontitle>
{
};
