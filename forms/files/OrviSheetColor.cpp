/*
 * Forwards both conversions to GxShapeJson, so that callers need not include its header.
 */
#include "OrviSheetColor_p.h"

#include "GxShapeJson.h"

QString SheetColorToText(plat::TColor AColor)
{
    return GxShapeJson::ColorToHtml(AColor);
}

plat::TColor SheetTextToColor(const QString &AText, plat::TColor ADefault)
{
    return GxShapeJson::HtmlToColor(AText, ADefault);
}
