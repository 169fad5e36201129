#pragma once
// The left-bar skin of the navigation side bar: the search bar above the
// tree, the tree (body font, colours, row height, padding, background image
// and the colours of the row states) and the splitter beside the page.
//
// JSON: {"searchBar": {"height", "visible"}, "tree": {"body": {...}, "node",
// "active", "hover", "parent-node"}, "splitter": {"background-color",
// "width"}}; every missing value reads as its default, so {} and no object
// give the default skin. The parts own their sub-parts; back references to
// the tree skin are borrowed.

#include "OrviSkin.h"
#include "Rect.h"

#include <QtCore/QString>

#include <memory>

class TOrviNavigateTreeSkin;

// The defaults of the left-bar skin.
class TOrviAppNavigateSkin
{
public:
    static constexpr int GetDefSearchBarHeight() { return 40; }
    static constexpr plat::TColor GetDefSkinTreeColor() { return 0x6BA631; }
    static constexpr plat::TColor GetDefSplitterColor() { return 0x6BA631; }
    static constexpr int GetDefSplitterWidth() { return 5; }
    static plat::JsonPtr GetDefSkinSearchbarInfo();
    static plat::JsonPtr GetDefSkinTreeInfo();
    static plat::JsonPtr GetDefSplitterInfo();
    // The whole default skin as the program has always written it: the font
    // size a double, the hover colour "#73C19a", no splitter width.
    static plat::JsonPtr GetDefSkinJo();
    static QString GetDefSkin();
};

// How a body writes its padding: [left, top, right, bottom] in the skin,
// {"left", "right", "top", "bottom"} in design data.
enum class TOrviPaddingForm { Array, Object };

// The body font: only name, size and colour are themed.
struct TOrviSkinFont
{
    QString Name;
    int Size = 0;
    plat::TColor Color = 0;
    friend bool operator==(const TOrviSkinFont &, const TOrviSkinFont &) = default;
};

class TOrviSearchBarSkin
{
public:
    int Height = TOrviAppNavigateSkin::GetDefSearchBarHeight();
    bool Visible = true;

    void Assign(const TOrviSearchBarSkin &ASrc);
    // The height only.
    bool IsSameValue(const TOrviSearchBarSkin &ASrc) const;
    plat::JsonPtr SaveToJson() const;
    void LoadFromJson(const plat::JsonPtr &ASearchBarJo);
};

class TOrviSplitterSkin
{
public:
    plat::TColor Color = TOrviAppNavigateSkin::GetDefSplitterColor();
    int Width = TOrviAppNavigateSkin::GetDefSplitterWidth();

    void Assign(const TOrviSplitterSkin &ASrc);
    bool IsSameValue(const TOrviSplitterSkin &ASrc) const;
    plat::JsonPtr SaveToJson() const;
    void LoadFromJson(const plat::JsonPtr &ASplitterJo);
};

class TOrviTreeNodeStatus : public TOrviSkinItemStatus
{
public:
    // Color := the "background-color" of the member AStatusPropName.
    virtual void LoadFromJson(const plat::JsonPtr &AParentJo, const QString &AStatusPropName,
                              plat::TColor ADefColor);
};

// The state of a row that has children: a colour and a font colour, which
// defaults to the body font colour of the owning tree skin.
class TOrviParentNodeStauts : public TOrviTreeNodeStatus
{
public:
    explicit TOrviParentNodeStauts(const TOrviNavigateTreeSkin *ATreeSkin) : FTreeSkin(ATreeSkin) {}

    plat::TColor FontColor() const { return FFontColor; }
    const TOrviNavigateTreeSkin *TreeSkin() const { return FTreeSkin; }

    // Only another parent-node state with the same colour and font colour.
    bool IsSameValue(const TOrviSkinItemStatus *ASrc) const override;
    // The font colour is copied only from another parent-node state.
    void Assign(const TOrviSkinItemStatus *ASrc) override;
    plat::JsonPtr SaveToJson() const override;
    void LoadFromJson(const plat::JsonPtr &AParentJo, const QString &AStatusPropName,
                      plat::TColor ADefColor) override;

private:
    const TOrviNavigateTreeSkin *FTreeSkin;
    plat::TColor FFontColor = 0;
};

class TOrviNavigateTreeBodySkin
{
public:
    TOrviSkinFont Font;
    plat::TColor BgColor = 0;
    QString BgImgUrl;
    // Side widths: Right and Bottom are the right and bottom paddings.
    plat::TRect Padding;
    int DefRowHeight = 0;

    void Assign(const TOrviNavigateTreeBodySkin &ASrc);
    bool IsSameValue(const TOrviNavigateTreeBodySkin &ASrc) const;
    plat::JsonPtr SaveToJson(TOrviPaddingForm AForm = TOrviPaddingForm::Array) const;
    // The padding is read only when present; a row height below 5 reads 5.
    void LoadFromJson(const plat::JsonPtr &ABodyJo);
};

// The four row states, read from and written into the tree object.
class TOrviNavigateTreeNodeSkin
{
public:
    explicit TOrviNavigateTreeNodeSkin(const TOrviNavigateTreeSkin *ATreeSkin)
        : FTreeSkin(ATreeSkin), FParent(ATreeSkin)
    {
    }

    const TOrviNavigateTreeSkin *TreeSkin() const { return FTreeSkin; }
    TOrviTreeNodeStatus &Hover() { return FHover; }
    TOrviTreeNodeStatus &NotActive() { return FNotActive; }
    TOrviTreeNodeStatus &Active() { return FActive; }
    TOrviParentNodeStauts &Parent() { return FParent; }
    const TOrviTreeNodeStatus &Hover() const { return FHover; }
    const TOrviTreeNodeStatus &NotActive() const { return FNotActive; }
    const TOrviTreeNodeStatus &Active() const { return FActive; }
    const TOrviParentNodeStauts &Parent() const { return FParent; }

    void Assign(const TOrviNavigateTreeNodeSkin &ASrc);
    bool IsSameValue(const TOrviNavigateTreeNodeSkin &ASrc) const;
    // "node", "active", "hover", "parent-node".
    void SaveToJson(const plat::JsonPtr &ATreeJo) const;
    void LoadFromJson(const plat::JsonPtr &ATreeJo);

private:
    const TOrviNavigateTreeSkin *FTreeSkin;
    TOrviTreeNodeStatus FHover;
    TOrviTreeNodeStatus FNotActive;
    TOrviTreeNodeStatus FActive;
    TOrviParentNodeStauts FParent;
};

class TOrviNavigateTreeSkin
{
public:
    TOrviNavigateTreeSkin() : FNode(this) {}
    TOrviNavigateTreeSkin(const TOrviNavigateTreeSkin &) = delete;
    TOrviNavigateTreeSkin &operator=(const TOrviNavigateTreeSkin &) = delete;

    TOrviNavigateTreeNodeSkin &Node() { return FNode; }
    TOrviNavigateTreeBodySkin &Body() { return FBody; }
    const TOrviNavigateTreeNodeSkin &Node() const { return FNode; }
    const TOrviNavigateTreeBodySkin &Body() const { return FBody; }

    void Assign(const TOrviNavigateTreeSkin &ASrc);
    bool IsSameValue(const TOrviNavigateTreeSkin &ASrc) const;
    plat::JsonPtr SaveToJson(TOrviPaddingForm AForm = TOrviPaddingForm::Array) const;
    // The body first: the parent-node font colour defaults to its font colour.
    void LoadFromJson(const plat::JsonPtr &ATreeJo);

private:
    TOrviNavigateTreeNodeSkin FNode;
    TOrviNavigateTreeBodySkin FBody;
};

class TOrviLeftBarSkin : public TOrviSkinItem
{
public:
    TOrviLeftBarSkin();
    ~TOrviLeftBarSkin() override;

    TOrviSearchBarSkin &SearchBar() { return *FSearchBar; }
    TOrviNavigateTreeSkin &Tree() { return *FTree; }
    TOrviSplitterSkin &Splitter() { return *FSplitter; }
    const TOrviSearchBarSkin &SearchBar() const { return *FSearchBar; }
    const TOrviNavigateTreeSkin &Tree() const { return *FTree; }
    const TOrviSplitterSkin &Splitter() const { return *FSplitter; }

    using TOrviSkinItem::LoadFromJson;
    void Assign(const TOrviSkinItem *ASrc) override;
    std::unique_ptr<TOrviSkinItem> Clone() const override;
    bool IsSameValue(const TOrviSkinItem *ASkinItem) const override;
    plat::JsonPtr SaveToJson() const override;
    void LoadFromJson(const plat::JsonPtr &ASkinItemData) override;
    plat::JsonPtr SaveToDesignJson() const;
    void LoadFromDesignJson(const plat::JsonPtr &ASkinItemData) { LoadFromJson(ASkinItemData); }

private:
    plat::JsonPtr SaveToJson(TOrviPaddingForm AForm) const;

    std::unique_ptr<TOrviSearchBarSkin> FSearchBar;
    std::unique_ptr<TOrviNavigateTreeSkin> FTree;
    std::unique_ptr<TOrviSplitterSkin> FSplitter;
};
