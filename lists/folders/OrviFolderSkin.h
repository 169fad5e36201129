#pragma once
// The skin of a folder page, in three parts: the left bar with the
// navigation tree (TOrviLeftBarSkin), the folder list of tiles and the
// toolbar. A folder stores its skin as JSON in its catalogue node's style
// data, {"folder", "leftBar", "toolbar"}, with only the parts it defines
// itself; a part it does not define is inherited from the nearest ancestor
// folder, and at the top from the built-in defaults.
//
// Folder list JSON: {"body": {"background-color", "background-image" (only
// when set), "padding", "color"}, "notActive", "active", "hover",
// "pushed"}. "padding" is an array in the skin, written [left, top, right,
// bottom] (one number reads for all sides, two as left and right, then top
// and bottom), and an object {"left", "right", "top", "bottom"} in design
// data; both are read.
//
// Inheritance. A page skin owns its three parts for its whole life and
// reloads them in place, so a part that another skin inherits stays the
// same object: an inherited part is a copy of its source and remembers the
// source (the ancestor's part, which may itself be inherited from further
// up, in which case the source is the ancestor's source). A folder without
// parent takes the parts it does not define from the defaults, which count
// as inherited too: they are not written. The manager
// caches one page skin per folder; a folder's skin asks the manager for its
// parent's first, so the ancestors of a cached folder are cached too. The
// manager's skins refer to one another and to the catalogue nodes: a skin
// that BuildSkin made must go before the manager is cleared, and the
// manager must be cleared before the tree frees its nodes. Main thread
// only.

#include "OrviSkin.h"
#include "OrviSkinStates.h"
#include "Rect.h"

#include <QtCore/QString>

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>

class TOrviCatalogNode;
class TOrviCatalogTree;
class TOrviFolderSkinManager;
class TOrviLeftBarSkin;
class TOrviToolbarSkin;

using TOrviFolderListViewItemStatus = TOrviSkinStateColor;

// The four tile states "notActive", "active", "hover" and "pushed".
class TOrviFolderListViewItemSkin : public TOrviSkinStateSet<4>
{
public:
    TOrviFolderListViewItemSkin();

    const TOrviFolderListViewItemStatus &NotActive() const { return State(0); }
    const TOrviFolderListViewItemStatus &Active() const { return State(1); }
    const TOrviFolderListViewItemStatus &Hover() const { return State(2); }
    const TOrviFolderListViewItemStatus &Pushed() const { return State(3); }
};

class TOrviFolderListViewSkin : public TOrviSkinItem
{
public:
    plat::TColor BgColor() const { return FBgColor; }
    plat::TColor FontColor() const { return FFontColor; }
    const TOrviFolderListViewItemSkin &Item() const { return FItem; }
    // Side widths: Right and Bottom are the right and bottom paddings.
    const plat::TRect &Padding() const { return FPadding; }
    const QString &BgImgUrl() const { return FBgImgUrl; }

    using TOrviSkinItem::LoadFromJson;
    void Assign(const TOrviSkinItem *ASrc) override;
    std::unique_ptr<TOrviSkinItem> Clone() const override;
    bool IsSameValue(const TOrviSkinItem *ASkinItem) const override;
    plat::JsonPtr SaveToJson() const override;
    plat::JsonPtr SaveToDesignJson() const;
    // The padding is read only when present: a new skin's is 0.
    void LoadFromJson(const plat::JsonPtr &ASkinItemData) override;

private:
    plat::JsonPtr SaveToJson(bool AIsDesign) const;

    plat::TColor FBgColor = 0;
    plat::TColor FFontColor = 0;
    TOrviFolderListViewItemSkin FItem;
    plat::TRect FPadding;
    QString FBgImgUrl;
};

// The built-in folder list skin.
class TOrviFolderDefSkin
{
public:
    static constexpr plat::TColor GetDefFolderItemColor() { return 0x6BA631; }
    static plat::JsonPtr GetDefFolderSkinJo();
};

enum TOrviFolderSkinPart { fspLeftBar, fspFolderListView, fspToolBar };

// One folder's resolved skin.
class TOrviFolderPageSkin : public TOrviSkin
{
public:
    TOrviFolderPageSkin(TOrviFolderSkinManager &AOwner, TOrviCatalogNode &ACatalogNode);
    ~TOrviFolderPageSkin() override;

    TOrviCatalogNode &CatalogNode() const { return FCatalogNode; }
    TOrviLeftBarSkin &LeftBar() const;
    TOrviFolderListViewSkin &FolderListView() const;
    TOrviToolbarSkin &ToolBar() const;
    TOrviSkinItem &Part(TOrviFolderSkinPart APart) const { return *FParts[APart].Item; }
    // The source an inherited part was copied from; none for a part the
    // folder defines or that came from the defaults.
    const TOrviSkinItem *Ref(TOrviFolderSkinPart APart) const { return FParts[APart].Ref; }
    bool NeedUpdate() const { return FNeedUpdate; }

    using TOrviSkin::LoadFromJson;
    // Parts missing from the object are inherited or take the defaults.
    void LoadFromJson(const plat::JsonPtr &ASkinData) override;
    // Only the parts the folder defines: no inherited part and no default.
    plat::JsonPtr SaveToJson() const override;
    // The parts' values and where each came from.
    void Assign(const TOrviFolderPageSkin &ASrc);
    // Reloads from the folder's style data when marked.
    void Update();

    // Re-link the inheritance of a part of this (edited) skin before it is
    // saved, ARealPart being the folder's cached part: a part equal to its
    // source (or to the defaults it came from) stays inherited; else it is
    // inherited from the nearest ancestor whose part equals it, or the
    // folder's own. Then every cached skin below the folder that inherits
    // through it reloads on its next use.
    void SaveLeftBar(const TOrviSkinItem &ARealPart) { SavePart(fspLeftBar, ARealPart); }
    void SaveFolderListView(const TOrviSkinItem &ARealPart) { SavePart(fspFolderListView, ARealPart); }
    void SaveToolbar(const TOrviSkinItem &ARealPart) { SavePart(fspToolBar, ARealPart); }
    void SavePart(TOrviFolderSkinPart APart, const TOrviSkinItem &ARealPart);

private:
    struct TPart
    {
        TOrviSkinItem *Item = nullptr;
        const TOrviSkinItem *Ref = nullptr;
        bool FromDefaults = false;
    };

    bool IsBelow(const TOrviCatalogNode &ANode) const;
    // A part equal to its source (or its defaults) stays inherited; else it
    // is inherited from the nearest equal ancestor part, or its own.
    void RelinkPart(TOrviFolderSkinPart APart);
    void InheritMissing(const std::array<bool, 3> &AFound);

    TOrviFolderSkinManager &FOwner;
    TOrviCatalogNode &FCatalogNode;
    bool FNeedUpdate = false;
    std::array<TPart, 3> FParts;
};

// The skins of the folders of one page, made on first request.
class TOrviFolderSkinManager
{
public:
    explicit TOrviFolderSkinManager(TOrviCatalogTree &ACatalogTree);
    ~TOrviFolderSkinManager();
    TOrviFolderSkinManager(const TOrviFolderSkinManager &) = delete;
    TOrviFolderSkinManager &operator=(const TOrviFolderSkinManager &) = delete;

    TOrviCatalogTree &CatalogTree() const { return FCatalogTree; }
    // The cached skin of the folder, brought up to date; loaded from its
    // style data and cached on first request.
    TOrviFolderPageSkin &GetSkin(TOrviCatalogNode &ANode);
    // A skin of the folder loaded from AStyleData, not cached.
    std::unique_ptr<TOrviFolderPageSkin> BuildSkin(TOrviCatalogNode &ANode, const QString &AStyleData);
    void Clear();
    // Every cached pair, in no particular order.
    void ForAll(const std::function<void(TOrviCatalogNode &ANode, TOrviFolderPageSkin &ASkin)> &AProc) const;

private:
    TOrviCatalogTree &FCatalogTree;
    std::unordered_map<const TOrviCatalogNode *, std::unique_ptr<TOrviFolderPageSkin>> FSkinBuffer;
};
