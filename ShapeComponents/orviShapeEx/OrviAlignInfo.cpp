/*
 * Converts the size limits, margins, padding and borders of a control between their fields and
 * JSON. Sizes travel as short texts with a unit. Border widths and colours travel as arrays that
 * are shortened when sides are equal, through a pair of helpers that must agree on the order of
 * the sides. Padding is not stored here but read from and written to the contents margins of the
 * widget. Input that is missing or cannot be parsed mostly falls back to a default instead of
 * raising an error.
 */
#include "OrviAlignInfo.h"

#include "GxShapeJson.h"
#include "OrviPaddingJson.h"
#include "OrviSuperObjHelper.h"

#include <QtWidgets/QWidget>

#include <array>
#include <functional>

using plat::JsonPtr;
using plat::TJsonKind;
using plat::TJsonNode;

namespace OrviAlignInfoImpl {

// A widget seen as a control with a padding: its contents margins.
struct TWidgetPadding
{
    QWidget *Widget;
    QMargins Padding() const { return Widget->contentsMargins(); }
    void SetPadding(const QMargins &ASides) { Widget->setContentsMargins(ASides); }
};

// The whole text must be a number: "12" gives 12, while "12px" gives no value, so each caller
// picks its own fallback.
std::optional<int> ToInt(const QString &AText)
{
    bool ok = false;
    const int value = AText.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

void ReadMinMax(const JsonPtr &AJson, TOrviSizeInfo &AMin, TOrviSizeInfo &AMax)
{
    StrToSizeInfo(AMin, AJson->GetString(QStringLiteral("min")));
    StrToSizeInfo(AMax, AJson->GetString(QStringLiteral("max")));
}

JsonPtr MinMaxJson(const TOrviSizeInfo &AMin, const TOrviSizeInfo &AMax)
{
    JsonPtr json = TJsonNode::Object();
    json->SetString(QStringLiteral("min"), SizeInfoToStr(AMin));
    json->SetString(QStringLiteral("max"), SizeInfoToStr(AMax));
    return json;
}

// The four sides in the order left, right, top, bottom, each from the
// array's elements by their count; AValue reads one element.
template <class T>
std::array<T, 4> ReadSides(const JsonPtr &AArray, T ADefault, const std::function<T(const JsonPtr &)> &AValue)
{
    // A missing node or one that is not an array counts as empty and gives the default on each
    // side.
    const int n = AArray && AArray->IsKind(TJsonKind::Array) ? AArray->Count() : 0;
    const auto a = [&](int AIndex) { return AValue(AArray->At(AIndex)); };
    switch (n) {
    case 0:
        return {ADefault, ADefault, ADefault, ADefault};
    case 1:
        return {a(0), a(0), a(0), a(0)};
    case 2:
        return {a(0), a(0), a(1), a(1)};
    case 3:
        // Three elements mean left, right, then top and bottom together: [1, 2, 3] gives left 1,
        // right 2, top 3 and bottom 3.
        return {a(0), a(1), a(2), a(2)};
    default:
        // Four elements stand in the order left, top, right, bottom, unlike the returned order:
        // [1, 2, 3, 4] gives left 1, right 3, top 2 and bottom 4. Elements after the fourth are
        // ignored.
        return {a(0), a(2), a(1), a(3)};
    }
}

// The shortest array that ReadSides turns back into the four values.
template <class T>
JsonPtr WriteSides(T ALeft, T ARight, T ATop, T ABottom, const std::function<JsonPtr(T)> &AValue)
{
    // The cases run from the shortest form to the longest, so the first match is the shortest.
    // Left and right 1 with top and bottom 2 gives [1, 2]; once top and bottom differ, four
    // elements are needed even if left equals right.
    std::vector<T> values;
    if (ALeft == ARight && ARight == ATop && ATop == ABottom)
        values = {ALeft};
    else if (ALeft == ARight && ATop == ABottom)
        values = {ALeft, ATop};
    else if (ATop == ABottom)
        values = {ALeft, ARight, ATop};
    else
        values = {ALeft, ATop, ARight, ABottom};
    JsonPtr array = TJsonNode::Array();
    for (const T &value : values)
        array->Append(AValue(value));
    return array;
}

} // namespace OrviAlignInfoImpl

using namespace OrviAlignInfoImpl;

QString SizeInfoToStr(const TOrviSizeInfo &AInfo)
{
    switch (AInfo.sUnit) {
    case suPixels:
        return QString::number(AInfo.Value) + QStringLiteral("px");
    case suPercent:
        return QString::number(AInfo.Value) + u'%';
    default:
        // An automatic size is written without its number, which is therefore lost on saving.
        return QStringLiteral("auto");
    }
}

void StrToSizeInfo(TOrviSizeInfo &AInfo, const QString &AText)
{
    if (AText.isEmpty() || AText.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0) {
        // Only the unit changes; Value keeps its old number.
        AInfo.sUnit = suAuto;
    } else if (AText.endsWith(u'%')) {
        // "50%" gives 50, and a percentage without a readable whole number gives 100.
        AInfo.Value = ToInt(AText.chopped(1)).value_or(100);
        AInfo.sUnit = suPercent;
    } else if (const std::optional<int> value = ToInt(AText)) {
        // A bare number counts as pixels.
        AInfo.Value = *value;
        AInfo.sUnit = suPixels;
    } else {
        // The last two characters are dropped without being checked, so "120px" gives 120. If the
        // rest is no whole number, as in "12.5px", the size becomes 800 pixels.
        AInfo.Value = ToInt(AText.left(AText.size() - 2)).value_or(800);
        AInfo.sUnit = suPixels;
    }
}

QMargins TOrviAlignInfo::GetPadding() const
{
    return FControl ? FControl->contentsMargins() : QMargins();
}

void TOrviAlignInfo::InitDef()
{
    for (TOrviSizeInfo *size : {&MarginLeft, &MarginRight, &MarginTop, &MarginBottom, &WidthMin, &WidthMax,
                                &HeightMin, &HeightMax})
        size->sUnit = suAuto;
}

void TOrviAlignInfo::ReadFormJson(const JsonPtr &AJson)
{
    const JsonPtr width = TOrviSuperObjHelper::GetWidthJo(AJson);
    // The reset comes before the check, so JSON without a width leaves each size automatic, and
    // its height, margins and padding are not read.
    InitDef();
    if (!width)
        return;
    ReadMinMax(width, WidthMin, WidthMax);
    if (const JsonPtr height = TOrviSuperObjHelper::GetHeightJo(AJson))
        ReadMinMax(height, HeightMin, HeightMax);
    const JsonPtr margins = AJson->Get(QStringLiteral("margins"));
    if (margins && margins->IsKind(TJsonKind::Array)) {
        TOrviSizeInfo *sides[] = {&MarginLeft, &MarginTop, &MarginRight, &MarginBottom};
        // A shorter array sets the first sides in this order and leaves the others automatic: two
        // entries set left and top.
        for (int i = 0; i < std::min(4, margins->Count()); ++i)
            StrToSizeInfo(*sides[i], margins->At(i)->AsString());
    }
    if (FControl) {
        TWidgetPadding padding{FControl};
        ReadPaddingJson(&padding, AJson->Get(QStringLiteral("padding")));
    }
}

void TOrviAlignInfo::SaveToJson(const JsonPtr &AJson) const
{
    if (!AJson)
        return;
    AJson->Set(QStringLiteral("width"), MinMaxJson(WidthMin, WidthMax));
    AJson->Set(QStringLiteral("height"), MinMaxJson(HeightMin, HeightMax));
    JsonPtr margins = TJsonNode::Array();
    // The order must match the one ReadFormJson uses for its sides.
    for (const TOrviSizeInfo *side : {&MarginLeft, &MarginTop, &MarginRight, &MarginBottom})
        margins->Append(TJsonNode::String(SizeInfoToStr(*side)));
    AJson->Set(QStringLiteral("margins"), margins);
    // The padding comes from the widget; without one, zero margins are written.
    AJson->Set(QStringLiteral("padding"), WriteSidesJson(GetPadding()));
}

QString TOrviBorderLine::GetColorText() const
{
    return GxShapeJson::ColorToHtml(Color);
}

void TOrviBorderLine::Assign(const TOrviBorderLine *ASource)
{
    if (!ASource)
        return;
    Width = ASource->Width;
    Color = ASource->Color;
}

JsonPtr TOrviBorderLine::SaveToJson() const
{
    JsonPtr json = TJsonNode::Object();
    json->SetInteger(QStringLiteral("width"), Width);
    json->SetString(QStringLiteral("color"), GetColorText());
    return json;
}

void TOrviBorderLine::ReadFromJson(const JsonPtr &AJson, int ADefWidth, plat::TColor ADefColor)
{
    // No JSON gives both defaults. Otherwise width and colour fall back separately, so a node can
    // set one of them and take the default for the other.
    if (!AJson || AJson->IsNull()) {
        Width = ADefWidth;
        Color = ADefColor;
        return;
    }
    Width = TOrviSuperObjHelper::GetWidth(AJson, ADefWidth);
    Color = GxShapeJson::HtmlToColor(AJson->GetString(QStringLiteral("color")), ADefColor);
}

void TOrviBorderOption::Assign(const TOrviBorderOption *ASource)
{
    if (!ASource)
        return;
    FLeft.Assign(&ASource->FLeft);
    FTop.Assign(&ASource->FTop);
    FRight.Assign(&ASource->FRight);
    FBottom.Assign(&ASource->FBottom);
}

// Without a parent node the lines stay as they are. With one, all four are overwritten, and a
// missing array resets its property to the default on each side.
void TOrviBorderOption::ReadFromJson(const JsonPtr &AParentJO, int ADefWidth, plat::TColor ADefColor)
{
    if (!AParentJO || AParentJO->IsNull())
        return;
    const std::array<int, 4> widths = ReadSides<int>(
        AParentJO->Get(QStringLiteral("borderWidth")), ADefWidth,
        [](const JsonPtr &AElement) { return int(AElement->AsInteger()); });
    const std::array<plat::TColor, 4> colors = ReadSides<plat::TColor>(
        AParentJO->Get(QStringLiteral("borderColor")), ADefColor, [ADefColor](const JsonPtr &AElement) {
            return GxShapeJson::HtmlToColor(AElement->AsString(), ADefColor);
        });
    // The order must match the result of ReadSides, or the widths and colours end up on the wrong
    // sides.
    TOrviBorderLine *lines[] = {&FLeft, &FRight, &FTop, &FBottom};
    for (std::size_t i = 0; i < 4; ++i) {
        lines[i]->Width = widths[i];
        lines[i]->Color = colors[i];
    }
}

void TOrviBorderOption::SaveToJson(const JsonPtr &AParentJO) const
{
    if (!AParentJO)
        return;
    AParentJO->Set(QStringLiteral("borderWidth"),
                   WriteSides<int>(FLeft.Width, FRight.Width, FTop.Width, FBottom.Width,
                                   [](int AValue) { return TJsonNode::Integer(AValue); }));
    // Colours are compared as the texts that will be written, so equal texts on the sides shorten
    // the array.
    AParentJO->Set(QStringLiteral("borderColor"),
                   WriteSides<QString>(FLeft.GetColorText(), FRight.GetColorText(), FTop.GetColorText(),
                                       FBottom.GetColorText(), [](QString AValue) { return TJsonNode::String(AValue); }));
}
