#include "OrviAppNavigateSkin.h"

#include "OrviSuperObjHelper.h"

#include <algorithm>

using plat::JsonPtr;
using plat::TJsonNode;

namespace {

const QString NaviSkinFontName = QStringLiteral("微软雅黑");
constexpr plat::TColor NaviSkinFontColor = 0xFFFFFF;
constexpr int NaviSkinFontSize = 10;
constexpr int NaviSkinRowHeight = 31;
constexpr int NaviSkinMinRowHeight = 5;
constexpr plat::TColor NaviSkinActiveColor = 0x86AF5D;
constexpr plat::TColor NaviSkinHoverColor = 0x9AC173;

const QString NaviSkinPaddingKey = QStringLiteral("padding");

JsonPtr NaviSkinParse(const char16_t *AText)
{
    return TJsonNode::Parse(QString::fromUtf16(AText));
}

} // namespace

JsonPtr TOrviAppNavigateSkin::GetDefSkinSearchbarInfo()
{
    return NaviSkinParse(uR"({"height": 40, "visible": true})");
}

JsonPtr TOrviAppNavigateSkin::GetDefSkinTreeInfo()
{
    return NaviSkinParse(uR"({"body": {"font-family": "微软雅黑", "font-size": 10.0,
        "background-color": "#31A66B", "color": "#FFFFFF"},
        "node": {"background-color": "#31A66B"}, "active": {"background-color": "#5DAF86"},
        "hover": {"background-color": "#73C19a"},
        "parent-node": {"background-color": "#31A66B", "color": "#FFFFFF"}})");
}

JsonPtr TOrviAppNavigateSkin::GetDefSplitterInfo()
{
    return NaviSkinParse(uR"({"background-color": "#31A66B"})");
}

JsonPtr TOrviAppNavigateSkin::GetDefSkinJo()
{
    JsonPtr result = TJsonNode::Object();
    result->Set(QStringLiteral("searchBar"), GetDefSkinSearchbarInfo());
    result->Set(QStringLiteral("tree"), GetDefSkinTreeInfo());
    result->Set(QStringLiteral("splitter"), GetDefSplitterInfo());
    return result;
}

QString TOrviAppNavigateSkin::GetDefSkin()
{
    return GetDefSkinJo()->AsJson(plat::TJsonForm::Escaped);
}

void TOrviSearchBarSkin::Assign(const TOrviSearchBarSkin &ASrc)
{
    Height = ASrc.Height;
    Visible = ASrc.Visible;
}

bool TOrviSearchBarSkin::IsSameValue(const TOrviSearchBarSkin &ASrc) const
{
    return Height == ASrc.Height;
}

JsonPtr TOrviSearchBarSkin::SaveToJson() const
{
    JsonPtr result = TJsonNode::Object();
    result->SetInteger(QStringLiteral("height"), Height);
    result->SetBoolean(QStringLiteral("visible"), Visible);
    return result;
}

void TOrviSearchBarSkin::LoadFromJson(const JsonPtr &ASearchBarJo)
{
    Height =
        int(SkinReadInteger(ASearchBarJo, QStringLiteral("height"), TOrviAppNavigateSkin::GetDefSearchBarHeight()));
    Visible = SkinReadBoolean(ASearchBarJo, QStringLiteral("visible"), true);
}

void TOrviSplitterSkin::Assign(const TOrviSplitterSkin &ASrc)
{
    Color = ASrc.Color;
    Width = ASrc.Width;
}

bool TOrviSplitterSkin::IsSameValue(const TOrviSplitterSkin &ASrc) const
{
    return Color == ASrc.Color && Width == ASrc.Width;
}

JsonPtr TOrviSplitterSkin::SaveToJson() const
{
    JsonPtr result = SkinBgColorToJson(Color);
    result->SetInteger(QStringLiteral("width"), Width);
    return result;
}

void TOrviSplitterSkin::LoadFromJson(const JsonPtr &ASplitterJo)
{
    Color = SkinReadBgColor(ASplitterJo, TOrviAppNavigateSkin::GetDefSplitterColor());
    Width = int(SkinReadInteger(ASplitterJo, QStringLiteral("width"), TOrviAppNavigateSkin::GetDefSplitterWidth()));
}

void TOrviTreeNodeStatus::LoadFromJson(const JsonPtr &AParentJo, const QString &AStatusPropName,
                                       plat::TColor ADefColor)
{
    SetColor(SkinReadChildBgColor(AParentJo, AStatusPropName, ADefColor));
}

bool TOrviParentNodeStauts::IsSameValue(const TOrviSkinItemStatus *ASrc) const
{
    const auto *parent = dynamic_cast<const TOrviParentNodeStauts *>(ASrc);
    return parent && TOrviTreeNodeStatus::IsSameValue(parent) && parent->FFontColor == FFontColor;
}

void TOrviParentNodeStauts::Assign(const TOrviSkinItemStatus *ASrc)
{
    TOrviTreeNodeStatus::Assign(ASrc);
    if (const auto *parent = dynamic_cast<const TOrviParentNodeStauts *>(ASrc))
        FFontColor = parent->FFontColor;
}

JsonPtr TOrviParentNodeStauts::SaveToJson() const
{
    JsonPtr result = TOrviTreeNodeStatus::SaveToJson();
    result->SetString(QStringLiteral("color"), SkinColorText(FFontColor));
    return result;
}

void TOrviParentNodeStauts::LoadFromJson(const JsonPtr &AParentJo, const QString &AStatusPropName,
                                         plat::TColor ADefColor)
{
    TOrviTreeNodeStatus::LoadFromJson(AParentJo, AStatusPropName, ADefColor);
    FFontColor = SkinReadColor(SkinGetObject(AParentJo, AStatusPropName), QStringLiteral("color"),
                               FTreeSkin->Body().Font.Color);
}

void TOrviNavigateTreeBodySkin::Assign(const TOrviNavigateTreeBodySkin &ASrc)
{
    Font = ASrc.Font;
    BgColor = ASrc.BgColor;
    BgImgUrl = ASrc.BgImgUrl;
    Padding = ASrc.Padding;
    DefRowHeight = ASrc.DefRowHeight;
}

bool TOrviNavigateTreeBodySkin::IsSameValue(const TOrviNavigateTreeBodySkin &ASrc) const
{
    return BgColor == ASrc.BgColor && Font == ASrc.Font && DefRowHeight == ASrc.DefRowHeight &&
           BgImgUrl == ASrc.BgImgUrl && Padding == ASrc.Padding;
}

JsonPtr TOrviNavigateTreeBodySkin::SaveToJson(TOrviPaddingForm AForm) const
{
    JsonPtr result = SkinBgToJson(BgColor, BgImgUrl);
    result->SetString(QStringLiteral("color"), SkinColorText(Font.Color));
    result->SetString(QStringLiteral("font-family"), Font.Name);
    result->SetInteger(QStringLiteral("font-size"), Font.Size);
    result->SetInteger(QStringLiteral("defaultRowHeight"), DefRowHeight);
    if (AForm == TOrviPaddingForm::Array)
        TOrviSuperObjHelper::WriteRectArg(result, NaviSkinPaddingKey, Padding);
    else
        TOrviSuperObjHelper::WriteRectObj(result, NaviSkinPaddingKey, Padding);
    return result;
}

void TOrviNavigateTreeBodySkin::LoadFromJson(const JsonPtr &ABodyJo)
{
    BgColor = SkinReadBgColor(ABodyJo, TOrviAppNavigateSkin::GetDefSkinTreeColor());
    BgImgUrl = SkinReadString(ABodyJo, QStringLiteral("background-image"), QString());
    Font.Color = SkinReadColor(ABodyJo, QStringLiteral("color"), NaviSkinFontColor);
    Font.Size = int(SkinReadInteger(ABodyJo, QStringLiteral("font-size"), NaviSkinFontSize));
    Font.Name = SkinReadString(ABodyJo, QStringLiteral("font-family"), NaviSkinFontName);
    const auto rowHeight = int(SkinReadInteger(ABodyJo, QStringLiteral("defaultRowHeight"), NaviSkinRowHeight));
    DefRowHeight = std::max(NaviSkinMinRowHeight, rowHeight);
    TOrviSuperObjHelper::ReadFromJsonPropAsRect(ABodyJo, NaviSkinPaddingKey, Padding, TOrviRaise::No);
}

void TOrviNavigateTreeNodeSkin::Assign(const TOrviNavigateTreeNodeSkin &ASrc)
{
    FHover.Assign(&ASrc.FHover);
    FNotActive.Assign(&ASrc.FNotActive);
    FActive.Assign(&ASrc.FActive);
    FParent.Assign(&ASrc.FParent);
}

bool TOrviNavigateTreeNodeSkin::IsSameValue(const TOrviNavigateTreeNodeSkin &ASrc) const
{
    return FNotActive.IsSameValue(&ASrc.FNotActive) && FActive.IsSameValue(&ASrc.FActive) &&
           FHover.IsSameValue(&ASrc.FHover) && FParent.IsSameValue(&ASrc.FParent);
}

void TOrviNavigateTreeNodeSkin::SaveToJson(const JsonPtr &ATreeJo) const
{
    ATreeJo->Set(QStringLiteral("node"), FNotActive.SaveToJson());
    ATreeJo->Set(QStringLiteral("active"), FActive.SaveToJson());
    ATreeJo->Set(QStringLiteral("hover"), FHover.SaveToJson());
    ATreeJo->Set(QStringLiteral("parent-node"), FParent.SaveToJson());
}

void TOrviNavigateTreeNodeSkin::LoadFromJson(const JsonPtr &ATreeJo)
{
    FNotActive.LoadFromJson(ATreeJo, QStringLiteral("node"), TOrviAppNavigateSkin::GetDefSkinTreeColor());
    FActive.LoadFromJson(ATreeJo, QStringLiteral("active"), NaviSkinActiveColor);
    FHover.LoadFromJson(ATreeJo, QStringLiteral("hover"), NaviSkinHoverColor);
    FParent.LoadFromJson(ATreeJo, QStringLiteral("parent-node"), TOrviAppNavigateSkin::GetDefSkinTreeColor());
}

void TOrviNavigateTreeSkin::Assign(const TOrviNavigateTreeSkin &ASrc)
{
    FNode.Assign(ASrc.FNode);
    FBody.Assign(ASrc.FBody);
}

bool TOrviNavigateTreeSkin::IsSameValue(const TOrviNavigateTreeSkin &ASrc) const
{
    return FBody.IsSameValue(ASrc.FBody) && FNode.IsSameValue(ASrc.FNode);
}

JsonPtr TOrviNavigateTreeSkin::SaveToJson(TOrviPaddingForm AForm) const
{
    JsonPtr result = TJsonNode::Object();
    result->Set(QStringLiteral("body"), FBody.SaveToJson(AForm));
    FNode.SaveToJson(result);
    return result;
}

void TOrviNavigateTreeSkin::LoadFromJson(const JsonPtr &ATreeJo)
{
    FBody.LoadFromJson(SkinGetObject(ATreeJo, QStringLiteral("body")));
    FNode.LoadFromJson(ATreeJo);
}

TOrviLeftBarSkin::TOrviLeftBarSkin()
    : FSearchBar(std::make_unique<TOrviSearchBarSkin>()), FTree(std::make_unique<TOrviNavigateTreeSkin>()),
      FSplitter(std::make_unique<TOrviSplitterSkin>())
{
}

TOrviLeftBarSkin::~TOrviLeftBarSkin() = default;

void TOrviLeftBarSkin::Assign(const TOrviSkinItem *ASrc)
{
    const auto *src = dynamic_cast<const TOrviLeftBarSkin *>(ASrc);
    if (!src)
        return;
    FSearchBar->Assign(*src->FSearchBar);
    FTree->Assign(*src->FTree);
    FSplitter->Assign(*src->FSplitter);
}

std::unique_ptr<TOrviSkinItem> TOrviLeftBarSkin::Clone() const
{
    return SkinCloneOf(*this);
}

bool TOrviLeftBarSkin::IsSameValue(const TOrviSkinItem *ASkinItem) const
{
    const auto *other = dynamic_cast<const TOrviLeftBarSkin *>(ASkinItem);
    return other && FSearchBar->IsSameValue(*other->FSearchBar) && FTree->IsSameValue(*other->FTree) &&
           FSplitter->IsSameValue(*other->FSplitter);
}

JsonPtr TOrviLeftBarSkin::SaveToJson() const
{
    return SaveToJson(TOrviPaddingForm::Array);
}

JsonPtr TOrviLeftBarSkin::SaveToDesignJson() const
{
    return SaveToJson(TOrviPaddingForm::Object);
}

JsonPtr TOrviLeftBarSkin::SaveToJson(TOrviPaddingForm AForm) const
{
    JsonPtr result = TJsonNode::Object();
    result->Set(QStringLiteral("searchBar"), FSearchBar->SaveToJson());
    result->Set(QStringLiteral("tree"), FTree->SaveToJson(AForm));
    result->Set(QStringLiteral("splitter"), FSplitter->SaveToJson());
    return result;
}

void TOrviLeftBarSkin::LoadFromJson(const JsonPtr &ASkinItemData)
{
    FSearchBar->LoadFromJson(SkinGetObject(ASkinItemData, QStringLiteral("searchBar")));
    FTree->LoadFromJson(SkinGetObject(ASkinItemData, QStringLiteral("tree")));
    FSplitter->LoadFromJson(SkinGetObject(ASkinItemData, QStringLiteral("splitter")));
}
