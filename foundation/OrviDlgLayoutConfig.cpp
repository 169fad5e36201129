#include "OrviDlgLayoutConfig.h"

#include <algorithm>

namespace {

// "#RRGGBB", or "#AARRGGBB" with AA kept in the top byte; ADefault otherwise.
plat::TColor TextToShapeColor(const QString &AText, plat::TColor ADefault)
{
    if ((AText.size() != 7 && AText.size() != 9) || !AText.startsWith(u'#'))
        return ADefault;
    const QStringView digits = QStringView(AText).mid(1);
    const auto isHexDigit = [](QChar c) { return QStringView(u"0123456789abcdefABCDEF").contains(c); };
    if (!std::all_of(digits.begin(), digits.end(), isHexDigit))
        return ADefault;
    const std::uint32_t packed = digits.toUInt(nullptr, 16);
    const std::uint32_t red = (packed >> 16) & 0xFF;
    const std::uint32_t green = (packed >> 8) & 0xFF;
    const std::uint32_t blue = packed & 0xFF;
    const std::uint32_t alpha = packed >> 24;
    return red | (green << 8) | (blue << 16) | (alpha << 24);
}

// System colours are resolved first; always "#RRGGBB" in upper case.
QString ShapeColorToText(plat::TColor AColor)
{
    const plat::TColor rgb = plat::ColorToRGB(AColor);
    const std::uint32_t packed = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    return QStringLiteral("#%1").arg(packed, 6, 16, QChar(u'0')).toUpper();
}

} // namespace

void TOrviDlgTitle::ReadFromJson(const plat::JsonPtr &AJson, int ADefHeight, plat::TColor ADefColor)
{
    if (!AJson) {
        FHeight = ADefHeight;
        FColor = ADefColor;
        return;
    }
    FHeight = TOrviSuperObjHelper::OptIntProp(AJson, QStringLiteral("height"), ADefHeight);
    FColor = TextToShapeColor(AJson->GetString(QStringLiteral("color")), ADefColor);
}

plat::JsonPtr TOrviDlgTitle::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetInteger(QStringLiteral("height"), FHeight);
    result->SetString(QStringLiteral("color"), ShapeColorToText(FColor));
    return result;
}
