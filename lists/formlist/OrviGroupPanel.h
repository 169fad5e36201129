#pragma once
// A two-pane container: a tree of groups on the left and an empty content
// panel on the right, into which the using screen places its own grid or
// panel. The tree paints its current row in the panel's background colour,
// framed by lines in the border colour, so that it reads as joined to the
// content; the row under the mouse gets a light gradient. Main thread only.

#include "OrviVornGridNaviTreeView.h"

#include <QtWidgets/QFrame>

class TOrviGroupPanelView : public TOrviVornGridNaviTreeView
{
public:
    class TOrviGroupPanelItem;

    explicit TOrviGroupPanelView(QWidget *AOwner = nullptr);

    // The lines around the current row.
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor AValue) { FBorderColor = AValue; }

protected:
    void InitTreeCellClass() override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    // A one-pixel strip over the rows, drawn in the background colour while
    // the tree is empty.
    QWidget *FRightBorder;
    TColor FBorderColor = 0;
};

// The tree is 240 wide (setFixedWidth for another, 0 hides it); the content
// panel takes the rest.
class TOrviGroupPanel : public QFrame
{
public:
    explicit TOrviGroupPanel(QWidget *AOwner = nullptr);

    QFrame *ContentPnl() const { return FContentPnl; }
    TOrviGroupPanelView *GroupTree() const { return FGroupView; }

    // Also the content panel's colour and the tree's current-row background.
    TColor BgColor() const { return FBgColor; }
    void SetBgColor(TColor AValue);
    // Also the tree's lines around its current row.
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor AValue);

private:
    TOrviGroupPanelView *FGroupView = nullptr;
    QFrame *FContentPnl = nullptr;
    TColor FBgColor = 0;
    TColor FBorderColor = 0;
};
