/*
 * Applies fonts, colours, row height and node pictures to the navigation tree, from a style object
 * or from fixed defaults. LoadStyleFromJson has to load the body before the row styles, because
 * LoadRowStyle starts from the grid font the body has just set and plain nodes fall back on its
 * background. A missing style object leads to UpdateDefStyle instead. Both ways change the styles
 * inside one update bracket and ask for a repaint at the end.
 */
#include "OrviFormNaviTreeView.h"

#include "GxGridStyle.h"
#include "GxShapeJson.h"
#include "GxTree.h"
#include "OrviPtyEditors.h"
#include "Screen.h"

using plat::JsonPtr;

namespace {

const QString NaviViewFontName = QStringLiteral("微软雅黑");
constexpr int NaviViewFontSize = 10;
constexpr int NaviViewRowHeight = 26;
constexpr int NaviViewTreeIndent = 30;
constexpr TColor NaviViewBtnFace = plat::SystemColor(plat::COLOR_BTNFACE);
constexpr TColor NaviViewActiveColor = 0xC7C7C8;
constexpr TColor NaviViewHoverColor = 0xE3E3E4;
constexpr TColor NaviViewParentColor = 0xF0F0F0;

// A null object, a missing key and a JSON null all come back as an empty pointer, so callers need
// a single test.
JsonPtr NaviViewMember(const JsonPtr &AObj, const QString &AKey)
{
    const JsonPtr member = AObj ? AObj->Get(AKey) : JsonPtr();
    return member && !member->IsNull() ? member : JsonPtr();
}

// An ARGB colour text without its alpha; black for a text that is none.
TColor NaviViewColor(const JsonPtr &AObj, const QString &AKey, TColor ADefault)
{
    const JsonPtr member = NaviViewMember(AObj, AKey);
    // The default stands in for an absent member only; a text that cannot be read as a colour does
    // not fall back to it.
    if (!member)
        return ADefault;
    return AlphaColorToColor(GxShapeJson::HtmlToAlphaColor(member->AsString(), 0xFF000000));
}

// Holds the grid's update bracket for one scope and closes it on every way out, exceptions
// included. Copying is barred because a copy would end the update twice.
class TNaviViewUpdate
{
public:
    explicit TNaviViewUpdate(TGxCustomGrid &AGrid) : FGrid(AGrid) { FGrid.BeginUpdate(); }
    ~TNaviViewUpdate() { FGrid.EndUpdate(); }
    TNaviViewUpdate(const TNaviViewUpdate &) = delete;
    TNaviViewUpdate &operator=(const TNaviViewUpdate &) = delete;

private:
    TGxCustomGrid &FGrid;
};

} // namespace

void TOrviFormNaviTreeView::SetNodeImages(plat::TImageList &ASource)
{
    FNodeImages.Assign(&ASource);
    // Setting the list's own colour again applies it to the pictures just assigned; clNone stands
    // for no colour.
    if (FNodeImages.Monochrome() != plat::clNone)
        FNodeImages.SetMonochrome(FNodeImages.Monochrome());
    SetImageList(&FNodeImages);
    SetShowNodeIcon(true);
}

void TOrviFormNaviTreeView::LoadStyleFromJson(const JsonPtr &AStyleJo)
{
    if (!AStyleJo || AStyleJo->IsNull()) {
        UpdateDefStyle();
        return;
    }
    // This path leaves the tree indent, automatic expansion and the root's expand box as they are;
    // UpdateDefStyle is what sets those.
    const TNaviViewUpdate update(*this);
    LoadBodyStyle(NaviViewMember(AStyleJo, QStringLiteral("body")));
    LoadRowStyle(HotTrackStyle(), NaviViewMember(AStyleJo, QStringLiteral("hover")), NaviViewHoverColor);
    LoadRowStyle(ParentNodeStyle(), NaviViewMember(AStyleJo, QStringLiteral("parent-node")), NaviViewParentColor);
    LoadRowStyle(ActiveRowStyle(), NaviViewMember(AStyleJo, QStringLiteral("active")), NaviViewActiveColor);
    // BgColor() is read after the body was loaded, so nodes without a colour of their own blend
    // into the tree's background.
    LoadRowStyle(NotActiveRowStyle(), NaviViewMember(AStyleJo, QStringLiteral("node")), BgColor());
    ActiveRowStyle().SetIsShowGripColor(false);
    viewport()->update();
}

void TOrviFormNaviTreeView::LoadBodyStyle(const JsonPtr &ABodyJo)
{
    std::int64_t rowHeight = 0;
    SetBgColor(NaviViewColor(ABodyJo, QStringLiteral("background-color"), NaviViewBtnFace));
    // Without a body the grid's font and the picture colour stay as they were, while background
    // and row height still get their defaults.
    if (ABodyJo) {
        ABodyJo->ReadInteger(QStringLiteral("defaultRowHeight"), rowHeight);
        const QString name = ABodyJo->GetString(QStringLiteral("font-family"));
        Style().SetFontName(name.isEmpty() ? NaviViewFontName : name);
        // Zero or a negative size counts as not given and becomes 10.
        const std::int64_t size = ABodyJo->GetInteger(QStringLiteral("font-size"));
        Style().SetFontSize(size > 0 ? int(size) : NaviViewFontSize);
        Style().SetFontColor(NaviViewColor(ABodyJo, QStringLiteral("color"), 0));
        FNodeImages.SetMonochrome(Style().FontColor());
    }
    // Zero stands for no height: a body with 32 gives 32, while one with 0 gives 26.
    SetDefaultRowHeight(rowHeight != 0 ? int(rowHeight) : NaviViewRowHeight);
}

void TOrviFormNaviTreeView::LoadRowStyle(TOrviGridStyle &AStyle, const JsonPtr &AStateJo, TColor ADefBgColor) const
{
    // Copying the grid's font first also wipes what an earlier skin left in this style. With a
    // grid font of size 10 and a state object holding just a font-size of 12, the row gets size 12
    // with the grid's font name and colour.
    AStyle.SetFontColor(Style().FontColor());
    AStyle.SetFontSize(Style().FontSize());
    AStyle.SetFontName(Style().FontName());
    if (const JsonPtr name = NaviViewMember(AStateJo, QStringLiteral("font-family")))
        AStyle.SetFontName(name->AsString());
    if (const JsonPtr size = NaviViewMember(AStateJo, QStringLiteral("font-size")))
        AStyle.SetFontSize(int(size->AsInteger()));
    AStyle.SetFontColor(NaviViewColor(AStateJo, QStringLiteral("color"), AStyle.FontColor()));
    AStyle.SetBgColor(NaviViewColor(AStateJo, QStringLiteral("background-color"), ADefBgColor));
    AStyle.SetUseGradientBg(false);
}

void TOrviFormNaviTreeView::UpdateDefStyle()
{
    const TNaviViewUpdate update(*this);
    Style().SetFontName(NaviViewFontName);
    Style().SetFontSize(NaviViewFontSize);
    Tree().SetAutoExpand(false);
    SetTreeIndent(NaviViewTreeIndent);
    SetBgColor(NaviViewBtnFace);
    TOrviActiveRowStyle &active = ActiveRowStyle();
    active.SetUseGradientBg(false);
    active.SetIsShowGripColor(false);
    active.SetGripColor(NaviViewActiveColor);
    active.UseDefFont();
    active.SetBgColor(NaviViewActiveColor);
    HotTrackStyle().UseDefFont();
    HotTrackStyle().SetBgColor(NaviViewHoverColor);
    ParentNodeStyle().UseDefFont();
    // Parent rows take the tree's own background here, whereas a style object without a parent
    // colour gives them NaviViewParentColor.
    ParentNodeStyle().SetBgColor(NaviViewBtnFace);
    NotActiveRowStyle().UseDefFont();
    // Depends on SetBgColor above having run already.
    NotActiveRowStyle().SetBgColor(BgColor());
    NotActiveRowStyle().SetUseGradientBg(false);
    // Added to the options in force, so the others are kept.
    SetTreeOptions(TreeOptions() + TGxTreeGridOptions{gtoHideRootExpandBox});
    viewport()->update();
}
