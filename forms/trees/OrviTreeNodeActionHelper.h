#pragma once
// Turns clicks and current-row changes of tree grids into node actions
// (open, select) and right-click menu actions, optionally expanding or
// collapsing the clicked node. One helper serves every tree grid of a view;
// the actions are kept per grid, the flags per helper (the last binding's
// flags win). Each handler writes an INFO line with its name.

#include <functional>
#include <unordered_map>

#include <Qt>
#include <QtCore/QPointer>

class TGxCustomGrid;
class TGxCustomTreeGrid;
class TGxTreeNode;

using TGxGridTreeNodeEvent = std::function<void(TGxCustomTreeGrid *Sender, TGxTreeNode *ANode)>;
// A handler that sets IsContinue to true ends the mouse-up there.
using TOrviPopopUpMenuNodeEvent = std::function<void(TGxTreeNode *ANode, int X, int Y, bool &IsContinue)>;

struct TOrviActionSet
{
    TGxGridTreeNodeEvent FNodeAction;
    TOrviPopopUpMenuNodeEvent FNodeMenuAction;
    // Null once the grid is freed: a grid made later at its address is not it.
    QPointer<TGxCustomTreeGrid> FGrid;
};

class TOrviTreeNodeActionHelper
{
public:
    TOrviTreeNodeActionHelper() = default;
    virtual ~TOrviTreeNodeActionHelper() = default;
    TOrviTreeNodeActionHelper(const TOrviTreeNodeActionHelper &) = delete;
    TOrviTreeNodeActionHelper &operator=(const TOrviTreeNodeActionHelper &) = delete;

    // Takes over the grid's mouse-down and mouse-up events (and, with
    // IsCurChangedAsClick, its current-changed event). A grid bound before
    // keeps its first actions while it lives.
    void Init(TGxCustomTreeGrid &ATreeGrid, const TGxGridTreeNodeEvent &ANodeAction, bool IsAutoExpland,
              bool IsTriigerClickWhenHitInBox, bool IsCurChangedAsClick);
    void Init(TGxCustomTreeGrid &ATreeGrid, const TGxGridTreeNodeEvent &ANodeAction,
              const TOrviPopopUpMenuNodeEvent &AMenuAction, bool IsAutoExpland, bool IsTriigerClickWhenHitInBox,
              bool IsCurChangedAsClick);

    bool IsMouseDown() const { return FIsMouseDown; }

    void DoMouseDown(TGxCustomGrid *Sender, Qt::MouseButton AButton, int X, int Y);
    void DoMouseUp(TGxCustomGrid *Sender, Qt::MouseButton AButton, int X, int Y);
    // Keyboard moves act like clicks; a click (a button is down) acts once,
    // on its mouse-up.
    virtual void DoTreeCurrentChanged(TGxCustomGrid *Sender);

private:
    const TOrviActionSet *ActionsOf(TGxCustomGrid *AGrid) const;

    std::unordered_map<TGxCustomTreeGrid *, TOrviActionSet> FActionList;
    bool FIsTriigerClickWhenHitInBox = false;
    bool FIsMouseDown = false;
    bool FIsAutoExpland = false;
};
