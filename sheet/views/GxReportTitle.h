#pragma once
// The titles of a print report: a caption in a font, aligned, with an
// optional height (the title row's height in screen pixels, 0 for none).

#include "GxPrintCollection.h"
#include "GxStyleRecord.h"

#include <QtCore/QString>

#include <memory>

class TGxFont;
class TGxGridStyle;

class TGxReportTitle
{
public:
    TGxReportTitle();
    ~TGxReportTitle();
    TGxReportTitle(const TGxReportTitle &) = delete;
    TGxReportTitle &operator=(const TGxReportTitle &) = delete;

    // Font, alignment, caption, height and print-on-all-pages.
    void Assign(const TGxReportTitle &ASource);
    QString GetDisplayName() const { return Caption; }

    // The font is the field set of a style of its own (see TGxFont).
    TGxFont &Font() const;
    void SetFont(const TGxFont &AValue);

    TGxGridHorzAlign Align = haCenter;
    QString Caption;
    int Height = 0;
    bool PrintOnAllPages = true;

private:
    std::unique_ptr<TGxGridStyle> FFontStyle;
};

class TGxReprotTitles : public TGxPrintCollection<TGxReportTitle>
{
};
