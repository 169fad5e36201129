#pragma once
// The navigation tree grid of the navigation page: fonts and row colours
// come from the "tree" object of a left-bar skin.
//
// Colour texts of the style object are ARGB texts ("#RRGGBB" with alpha 255,
// or "#AARRGGBB"), taken without their alpha; a present member that is no
// such text reads black.

#include "OrviImageList.h"
#include "OrviVornGridNaviTreeView.h"

#include <JsonNode.h>

class TOrviFormNaviTreeView : public TOrviVornGridNaviTreeView
{
public:
    using TOrviVornGridNaviTreeView::TOrviVornGridNaviTreeView;

    // The nodes' pictures become a copy of ASource's, shown before the
    // captions; the tree recolours only its copy.
    void SetNodeImages(plat::TImageList &ASource);
    const TOrviImageList &NodeImages() const { return FNodeImages; }
    // No object gives UpdateDefStyle. The body sets the background, row
    // height (26 for none), font and the node pictures' colour; each row
    // style takes the grid's font unless its state object overrides it.
    virtual void LoadStyleFromJson(const plat::JsonPtr &AStyleJo);
    // "微软雅黑" 10, tree indent 30, grey row styles with the default font,
    // no automatic expansion and no expand box at the root.
    virtual void UpdateDefStyle();

private:
    void LoadBodyStyle(const plat::JsonPtr &ABodyJo);
    void LoadRowStyle(TOrviGridStyle &AStyle, const plat::JsonPtr &AStateJo, TColor ADefBgColor) const;

    // A skin colours these, never the program's small images that every
    // other view draws.
    TOrviImageList FNodeImages;
};
