/*
 * Loads, stores, compares and copies the look of a folder page's toolbar. Loading takes the button
 * states from the skin's root object, beside "body" and "border", then derives the background from
 * them. Saving writes the same layout, so a saved skin loads back with that derived background.
 * The state table here supplies both the JSON keys and the fallback colours.
 */
#include "OrviToolbarSkin.h"

using plat::JsonPtr;
using plat::TJsonNode;

namespace OrviToolbarSkinImpl {

// The colour's low byte is red and its high byte blue, the reverse of the text form: 0xEBF1E2 has
// the bytes E2, F1, EB from low to high.
constexpr plat::TColor DefBtnColor = 0xEBF1E2;       // #E2F1EB
constexpr plat::TColor DefBtnHoverColor = 0xDFE0DD;  // #DDE0DF
constexpr plat::TColor DefBtnPushedColor = 0xFFE0DD; // #DDE0FF
constexpr plat::TColor DefBorderColor = 0xC9C9C8;    // #C8C9C9
constexpr int DefBorderWidth = 1;
constexpr int DefFontSize = 8;

const QString BodyKey = QStringLiteral("body");

// The order is fixed by the header: NotActive, Hover and Pushed read states 0, 1 and 2. It is also
// the order in which the states are written.
const std::array<TOrviSkinStateDef, 3> BtnStates = {{
    {u"notActive", DefBtnColor},
    {u"hover", DefBtnHoverColor},
    {u"pushed", DefBtnPushedColor},
}};

} // namespace OrviToolbarSkinImpl

using namespace OrviToolbarSkinImpl;

void TOrviToolbarBorderSide::Assign(const TOrviToolbarBorderSide &ASrc)
{
    Color = ASrc.Color;
    Width = ASrc.Width;
}

bool TOrviToolbarBorderSide::IsSameValue(const TOrviToolbarBorderSide &ASrc) const
{
    return Color == ASrc.Color && Width == ASrc.Width;
}

JsonPtr TOrviToolbarBorderSide::SaveToJson() const
{
    JsonPtr result = SkinBgColorToJson(Color);
    result->SetInteger(QStringLiteral("width"), Width);
    return result;
}

void TOrviToolbarBorderSide::LoadFromJson(const JsonPtr &ASideJo, plat::TColor ADefColor, int ADefWidth)
{
    Color = SkinReadBgColor(ASideJo, ADefColor);
    Width = int(SkinReadInteger(ASideJo, QStringLiteral("width"), ADefWidth));
}

TOrviToolBarBtnSkin::TOrviToolBarBtnSkin() : TOrviSkinStateSet(BtnStates) {}

JsonPtr TOrviToolbarSkin::GetDefToolbarSkinJo()
{
    return TJsonNode::Parse(QString::fromUtf16(uR"({"height": 40, "body": {"background-color": "#E2F1EB",
        "color": "#000000", "font-family": "微软雅黑", "font-size": 9},
        "notActive": {"background-color": "#E2F1EB"}, "hover": {"background-color": "#DDE0DF"},
        "pushed": {"background-color": "#DDE0FF"},
        "border": {"bottom": {"background-color": "#C8C9C9", "width": 1}}})"));
}

void TOrviToolbarSkin::Assign(const TOrviSkinItem *ASrc)
{
    // A null source or another kind of skin item fails the cast and leaves this skin unchanged.
    const auto *src = dynamic_cast<const TOrviToolbarSkin *>(ASrc);
    if (!src)
        return;
    FHeight = src->FHeight;
    FBgColor = src->FBgColor;
    FBtn.Assign(src->FBtn);
    FBottomBorder.Assign(src->FBottomBorder);
    FFont = src->FFont;
}

std::unique_ptr<TOrviSkinItem> TOrviToolbarSkin::Clone() const
{
    return SkinCloneOf(*this);
}

bool TOrviToolbarSkin::IsSameValue(const TOrviSkinItem *ASkinItem) const
{
    // Null or another kind of skin item counts as different. Of the font, size, colour and name
    // take part.
    const auto *other = dynamic_cast<const TOrviToolbarSkin *>(ASkinItem);
    return other && FHeight == other->FHeight && FBgColor == other->FBgColor && FFont.Size == other->FFont.Size &&
           FFont.Color == other->FFont.Color && FBtn.IsSameValue(other->FBtn) &&
           FBottomBorder.IsSameValue(other->FBottomBorder) &&
           FFont.Name.compare(other->FFont.Name, Qt::CaseInsensitive) == 0;
}

JsonPtr TOrviToolbarSkin::SaveToJson() const
{
    JsonPtr result = TJsonNode::Object();
    result->SetInteger(QStringLiteral("height"), FHeight);
    JsonPtr body = SkinBgColorToJson(FBgColor);
    body->SetString(QStringLiteral("color"), SkinColorText(FFont.Color));
    body->SetString(QStringLiteral("font-family"), FFont.Name);
    body->SetInteger(QStringLiteral("font-size"), FFont.Size);
    result->Set(BodyKey, body);
    // The states go straight into the root object, not under a key of their own, which is where
    // LoadFromJson looks for them.
    FBtn.SaveToJson(result);
    JsonPtr border = TJsonNode::Object();
    border->Set(QStringLiteral("bottom"), FBottomBorder.SaveToJson());
    result->Set(QStringLiteral("border"), border);
    return result;
}

void TOrviToolbarSkin::LoadFromJson(const JsonPtr &ASkinItemData)
{
    // Only a missing or null node selects the default skin. An empty object is kept and falls back
    // value by value, giving height 40, font size 8 and a border 1 wide.
    const JsonPtr skin = !ASkinItemData || ASkinItemData->IsNull() ? GetDefToolbarSkinJo() : ASkinItemData;
    FHeight = int(SkinReadInteger(skin, QStringLiteral("height"), GetDefToolbarHeight()));
    const JsonPtr body = SkinGetObject(skin, BodyKey);
    FFont.Color = SkinReadColor(body, QStringLiteral("color"), 0);
    FFont.Size = int(SkinReadInteger(body, QStringLiteral("font-size"), DefFontSize));
    FFont.Name = SkinReadString(body, QStringLiteral("font-family"), QString());
    FBtn.LoadFromJson(skin);
    // Must follow the button load, as it copies the colour just read. With a body background of
    // "#FFFFFF" and a "notActive" of "#E2F1EB", the toolbar gets 0xEBF1E2 and the body's value is
    // ignored.
    FBgColor = FBtn.NotActive().Color();
    FBottomBorder.LoadFromJson(SkinGetObject(SkinGetObject(skin, QStringLiteral("border")), QStringLiteral("bottom")),
                               DefBorderColor, DefBorderWidth);
}
