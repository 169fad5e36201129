#include "OrviPaddingJson.h"

#include <array>

using plat::JsonPtr;
using plat::TJsonKind;
using plat::TJsonNode;

namespace {

const QString PixelSuffix = QStringLiteral("px");

// A text counts only when its first "px" ends it.
int SideFromText(const QString &AText)
{
    const qsizetype at = AText.indexOf(PixelSuffix);
    if (at < 0 || at + PixelSuffix.size() != AText.size())
        return 0;
    bool ok = false;
    const int value = AText.left(at).toInt(&ok);
    return ok ? value : 0;
}

int SideFromElement(const TJsonNode &AElement)
{
    if (AElement.IsKind(TJsonKind::Integer))
        return int(AElement.AsInteger());
    if (AElement.IsKind(TJsonKind::String))
        return SideFromText(AElement.AsString());
    return 0;
}

} // namespace

JsonPtr WriteSidesJson(const QMargins &ASides)
{
    JsonPtr result = TJsonNode::Array();
    for (const int side : {ASides.left(), ASides.top(), ASides.right(), ASides.bottom()})
        result->Append(TJsonNode::String(QString::number(side) + PixelSuffix));
    return result;
}

std::optional<QMargins> ReadSidesJson(const JsonPtr &AArray)
{
    // An object has a count too, but no elements to read.
    if (!AArray || !AArray->IsKind(TJsonKind::Array))
        return std::nullopt;
    std::array<int, 4> sides{};
    const int count = std::min<int>(AArray->Count(), int(sides.size()));
    for (int i = 0; i < count; ++i)
        sides[i] = SideFromElement(*AArray->At(i));
    return QMargins(sides[0], sides[1], sides[2], sides[3]);
}
