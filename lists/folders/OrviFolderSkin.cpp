#include "OrviFolderSkin.h"

#include "OrviAppNavigateSkin.h"
#include "OrviCatalogTree.h"
#include "OrviSuperObjHelper.h"
#include "OrviToolbarSkin.h"

#include <algorithm>

using plat::JsonPtr;
using plat::TJsonNode;

namespace OrviFolderSkinImpl {

constexpr plat::TColor DefBgColor = 0xEBF1E2;         // #E2F1EB
constexpr plat::TColor DefFontColor = 0xFFFFFF;       // #FFFFFF
constexpr plat::TColor DefActiveColor = 0x6BA6FF;     // #FFA66B
constexpr plat::TColor DefTilePushedColor = 0x00A6FF; // #FFA600

const QString FolderBodyKey = QStringLiteral("body");

const std::array<TOrviSkinStateDef, 4> TileStates = {{
    {u"notActive", TOrviFolderDefSkin::GetDefFolderItemColor()},
    {u"active", DefActiveColor},
    {u"hover", TOrviFolderDefSkin::GetDefFolderItemColor()},
    {u"pushed", DefTilePushedColor},
}};
const QString FolderPaddingKey = QStringLiteral("padding");

template <class T>
std::unique_ptr<TOrviSkinItem> MakePart()
{
    return std::make_unique<T>();
}

// A part of the page skin: its key in the style data, its class and its
// built-in JSON.
struct TPartKind
{
    const char16_t *Key;
    std::unique_ptr<TOrviSkinItem> (*Make)();
    JsonPtr (*Defaults)();
};

const std::array<TPartKind, 3> PartKinds = {{
    {u"leftBar", &MakePart<TOrviLeftBarSkin>, &TOrviAppNavigateSkin::GetDefSkinJo},
    {u"folder", &MakePart<TOrviFolderListViewSkin>, &TOrviFolderDefSkin::GetDefFolderSkinJo},
    {u"toolbar", &MakePart<TOrviToolbarSkin>, &TOrviToolbarSkin::GetDefToolbarSkinJo},
}};

// The order in which a page skin writes its parts.
constexpr std::array<TOrviFolderSkinPart, 3> SaveOrder = {fspFolderListView, fspLeftBar, fspToolBar};

QString PartKey(TOrviFolderSkinPart APart)
{
    return QString::fromUtf16(PartKinds[APart].Key);
}

// A new part of the kind loaded from AJson: what a part of its own reads
// from the object, whatever it held before.
std::unique_ptr<TOrviSkinItem> LoadedPart(TOrviFolderSkinPart APart, const JsonPtr &AJson)
{
    std::unique_ptr<TOrviSkinItem> result = PartKinds[APart].Make();
    result->LoadFromJson(AJson);
    return result;
}

std::unique_ptr<TOrviSkinItem> DefaultPart(TOrviFolderSkinPart APart)
{
    return LoadedPart(APart, PartKinds[APart].Defaults());
}

} // namespace OrviFolderSkinImpl

using namespace OrviFolderSkinImpl;

TOrviFolderListViewItemSkin::TOrviFolderListViewItemSkin() : TOrviSkinStateSet(TileStates) {}

void TOrviFolderListViewSkin::Assign(const TOrviSkinItem *ASrc)
{
    const auto *src = dynamic_cast<const TOrviFolderListViewSkin *>(ASrc);
    if (!src)
        return;
    FItem.Assign(src->FItem);
    FFontColor = src->FFontColor;
    FBgColor = src->FBgColor;
    FBgImgUrl = src->FBgImgUrl;
    FPadding = src->FPadding;
}

std::unique_ptr<TOrviSkinItem> TOrviFolderListViewSkin::Clone() const
{
    return SkinCloneOf(*this);
}

bool TOrviFolderListViewSkin::IsSameValue(const TOrviSkinItem *ASkinItem) const
{
    const auto *other = dynamic_cast<const TOrviFolderListViewSkin *>(ASkinItem);
    return other && FBgColor == other->FBgColor && FFontColor == other->FFontColor && FItem.IsSameValue(other->FItem) &&
           FPadding == other->FPadding && FBgImgUrl == other->FBgImgUrl;
}

JsonPtr TOrviFolderListViewSkin::SaveToJson() const
{
    return SaveToJson(false);
}

JsonPtr TOrviFolderListViewSkin::SaveToDesignJson() const
{
    return SaveToJson(true);
}

JsonPtr TOrviFolderListViewSkin::SaveToJson(bool AIsDesign) const
{
    JsonPtr body = SkinBgToJson(FBgColor, FBgImgUrl);
    if (AIsDesign)
        TOrviSuperObjHelper::WriteRectObj(body, FolderPaddingKey, FPadding);
    else
        TOrviSuperObjHelper::WriteRectArg(body, FolderPaddingKey, FPadding);
    body->SetString(QStringLiteral("color"), SkinColorText(FFontColor));
    JsonPtr result = TJsonNode::Object();
    result->Set(FolderBodyKey, body);
    FItem.SaveToJson(result);
    return result;
}

void TOrviFolderListViewSkin::LoadFromJson(const JsonPtr &ASkinItemData)
{
    const JsonPtr body = SkinGetObject(ASkinItemData, FolderBodyKey);
    FBgColor = SkinReadBgColor(body, DefBgColor);
    FBgImgUrl = SkinReadString(body, QStringLiteral("background-image"), QString());
    FFontColor = SkinReadColor(body, QStringLiteral("color"), DefFontColor);
    TOrviSuperObjHelper::ReadFromJsonPropAsRect(body, FolderPaddingKey, FPadding, TOrviRaise::No);
    FItem.LoadFromJson(ASkinItemData);
}

JsonPtr TOrviFolderDefSkin::GetDefFolderSkinJo()
{
    return TJsonNode::Parse(QStringLiteral(R"({"body": {"background-color": "#E2F1EB", "color": "#FFFFFF"},
        "notActive": {"background-color": "#31A66B"}, "active": {"background-color": "#FFA66B"},
        "hover": {"background-color": "#31A66B"}, "pushed": {"background-color": "#FFA600"}})"));
}

TOrviFolderPageSkin::TOrviFolderPageSkin(TOrviFolderSkinManager &AOwner, TOrviCatalogNode &ACatalogNode)
    : FOwner(AOwner), FCatalogNode(ACatalogNode)
{
    for (std::size_t i = 0; i < FParts.size(); ++i)
        FParts[i].Item = Add(PartKinds[i].Make());
}

TOrviFolderPageSkin::~TOrviFolderPageSkin() = default;

TOrviLeftBarSkin &TOrviFolderPageSkin::LeftBar() const
{
    return static_cast<TOrviLeftBarSkin &>(Part(fspLeftBar));
}

TOrviFolderListViewSkin &TOrviFolderPageSkin::FolderListView() const
{
    return static_cast<TOrviFolderListViewSkin &>(Part(fspFolderListView));
}

TOrviToolbarSkin &TOrviFolderPageSkin::ToolBar() const
{
    return static_cast<TOrviToolbarSkin &>(Part(fspToolBar));
}

void TOrviFolderPageSkin::LoadFromJson(const JsonPtr &ASkinData)
{
    const bool isObject = ASkinData && ASkinData->IsKind(plat::TJsonKind::Object);
    std::array<bool, 3> found{};
    for (std::size_t i = 0; i < FParts.size(); ++i) {
        const auto part = TOrviFolderSkinPart(i);
        FParts[i].Ref = nullptr;
        FParts[i].FromDefaults = false;
        const JsonPtr partJo = isObject ? ASkinData->Get(PartKey(part)) : JsonPtr();
        found[i] = partJo && partJo->IsKind(plat::TJsonKind::Object);
        if (found[i])
            FParts[i].Item->Assign(LoadedPart(part, partJo).get());
    }
    InheritMissing(found);
}

void TOrviFolderPageSkin::InheritMissing(const std::array<bool, 3> &AFound)
{
    const bool complete = std::find(AFound.begin(), AFound.end(), false) == AFound.end();
    TOrviCatalogNode *parent = FCatalogNode.CatalogParent();
    TOrviFolderPageSkin *parentSkin = !complete && parent ? &FOwner.GetSkin(*parent) : nullptr;
    for (std::size_t i = 0; i < FParts.size(); ++i) {
        if (AFound[i])
            continue;
        const auto part = TOrviFolderSkinPart(i);
        TPart &own = FParts[i];
        if (parentSkin) {
            own.Ref = parentSkin->Ref(part) ? parentSkin->Ref(part) : &parentSkin->Part(part);
            own.Item->Assign(own.Ref);
        } else {
            own.Item->Assign(DefaultPart(part).get());
            own.FromDefaults = true;
        }
    }
}

JsonPtr TOrviFolderPageSkin::SaveToJson() const
{
    JsonPtr result = TJsonNode::Object();
    for (const TOrviFolderSkinPart part : SaveOrder)
        if (!FParts[part].Ref && !FParts[part].FromDefaults)
            result->Set(PartKey(part), FParts[part].Item->SaveToJson());
    return result;
}

void TOrviFolderPageSkin::Assign(const TOrviFolderPageSkin &ASrc)
{
    for (std::size_t i = 0; i < FParts.size(); ++i) {
        FParts[i].Item->Assign(ASrc.FParts[i].Item);
        FParts[i].Ref = ASrc.FParts[i].Ref;
        FParts[i].FromDefaults = ASrc.FParts[i].FromDefaults;
    }
}

void TOrviFolderPageSkin::Update()
{
    if (!FNeedUpdate)
        return;
    FNeedUpdate = false;
    TOrviSkin::LoadFromJson(FCatalogNode.StyleData);
}

bool TOrviFolderPageSkin::IsBelow(const TOrviCatalogNode &ANode) const
{
    for (const TOrviCatalogNode *node = ANode.CatalogParent(); node; node = node->CatalogParent())
        if (node == &FCatalogNode)
            return true;
    return false;
}

void TOrviFolderPageSkin::SavePart(TOrviFolderSkinPart APart, const TOrviSkinItem &ARealPart)
{
    // The folders below that inherit through this one: those that copied
    // the real part, and those that copied what the real part was copied
    // from, which now changes for them too.
    const TOrviSkinItem *realSource = FOwner.GetSkin(FCatalogNode).Ref(APart);
    RelinkPart(APart);
    FOwner.ForAll([&](TOrviCatalogNode &ANode, TOrviFolderPageSkin &ASkin) {
        const TOrviSkinItem *ref = ASkin.Ref(APart);
        if (!ASkin.FNeedUpdate && ref && (ref == &ARealPart || ref == realSource) && IsBelow(ANode))
            ASkin.FNeedUpdate = true;
    });
}

void TOrviFolderPageSkin::RelinkPart(TOrviFolderSkinPart APart)
{
    TPart &own = FParts[APart];
    if (own.Ref && own.Item->IsSameValue(own.Ref))
        return;
    if (own.FromDefaults && own.Item->IsSameValue(DefaultPart(APart).get()))
        return;
    own.Ref = nullptr;
    own.FromDefaults = false;
    for (TOrviCatalogNode *node = FCatalogNode.CatalogParent(); node && !own.Ref; node = node->CatalogParent())
        if (TOrviSkinItem &ancestorPart = FOwner.GetSkin(*node).Part(APart); ancestorPart.IsSameValue(own.Item))
            own.Ref = &ancestorPart;
}

TOrviFolderSkinManager::TOrviFolderSkinManager(TOrviCatalogTree &ACatalogTree) : FCatalogTree(ACatalogTree) {}

TOrviFolderSkinManager::~TOrviFolderSkinManager() = default;

TOrviFolderPageSkin &TOrviFolderSkinManager::GetSkin(TOrviCatalogNode &ANode)
{
    if (const auto found = FSkinBuffer.find(&ANode); found != FSkinBuffer.end()) {
        TOrviFolderPageSkin &skin = *found->second;
        skin.Update();
        return skin;
    }
    // Loading asks for the ancestors' skins first, so the skin joins the
    // cache only once it is loaded.
    std::unique_ptr<TOrviFolderPageSkin> skin = BuildSkin(ANode, ANode.StyleData);
    return *FSkinBuffer.emplace(&ANode, std::move(skin)).first->second;
}

std::unique_ptr<TOrviFolderPageSkin> TOrviFolderSkinManager::BuildSkin(TOrviCatalogNode &ANode,
                                                                       const QString &AStyleData)
{
    auto result = std::make_unique<TOrviFolderPageSkin>(*this, ANode);
    result->TOrviSkin::LoadFromJson(AStyleData);
    return result;
}

void TOrviFolderSkinManager::Clear()
{
    FSkinBuffer.clear();
}

void TOrviFolderSkinManager::ForAll(
    const std::function<void(TOrviCatalogNode &ANode, TOrviFolderPageSkin &ASkin)> &AProc) const
{
    for (const auto &[node, skin] : FSkinBuffer)
        AProc(skin->CatalogNode(), *skin);
}
