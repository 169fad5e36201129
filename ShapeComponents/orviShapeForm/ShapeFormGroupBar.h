#pragma once
// The group bar of the shape form designer's side panel ("groupBarTemp"):
// the control tree "窗口控件", the property grid "控件属性" and the palette
// "常用控件", each a collapsible group, stacked from the top 8 pixels
// apart. While the property grid's group is open it takes what the bar
// leaves beside the tree (227 high when open) and the palette; while it is
// closed, an open tree takes that room instead. The bar is never lower than
// the opened tree and palette with 100 pixels of the grid. Main thread.

#include <QtWidgets/QWidget>

#include <array>
#include <memory>

class TOrviCollapsePanel;
class TOrviUpdateController;

class TShapeFormGroupBar : public QWidget
{
public:
    enum TGroup { gTableTree, gField, gCtrlSelect };
    // A group as the height rule sees it: open or not, and its height now
    // (a closed group's is its caption's).
    struct TGroupState
    {
        bool IsOpen;
        int Height;
    };
    struct TGroupPlace
    {
        int Top;
        int Height;
    };
    using TGroupStates = std::array<TGroupState, 3>;
    using TGroupPlaces = std::array<TGroupPlace, 3>;

    // Where the groups go in a bar ABarHeight high, top to bottom.
    static TGroupPlaces Arrange(int ABarHeight, const TGroupStates &AGroups);

    // The three contents, owned by their groups from now on.
    TShapeFormGroupBar(QWidget *AParent, QWidget &ATree, QWidget &AGrid, QWidget &APalette);
    ~TShapeFormGroupBar() override;

    TOrviCollapsePanel &Group(TGroup AGroup) const { return *FGroups[AGroup]; }

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    // The resize handler of the bar and of its groups.
    void groupBarTempResize();

    std::unique_ptr<TOrviUpdateController> FUpdateCtrler;
    std::array<TOrviCollapsePanel *, 3> FGroups{};
    // What each group is high while open.
    std::array<int, 3> FOpenedHeights{227, 262, 262};
};
