#pragma once
// The dock tree of a docking panel or a conjoined panel: the truth about how
// the windows docked there are split. Each node (zone) either holds one
// window or splits its children along its orientation; a child's zone limit
// is its end coordinate along its parent's orientation, so a child spans
// from the previous sibling's limit (the first from where its parent's span
// begins) to its own. The tree maps one to one onto the space layout JSON.
//
// The tree is shown on its dock site as nested splitters, one per splitting
// node, rebuilt by Realign (held back while a load bracket or the tree's
// update bracket is open); moving a splitter writes the new limits back.
// Nodes own their children; windows are borrowed and forgotten when they are
// destroyed. Main thread only.

#include "OrviDockIntf.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

class QSplitter;
class TOrviDockStyle;

#include <memory>
#include <vector>

class TOrviDockZone
{
public:
    explicit TOrviDockZone(TOrviDockZone *AParentZone) : FParentZone(AParentZone) {}

    TOrviDockZone *ParentZone() const { return FParentZone; }
    const std::vector<std::unique_ptr<TOrviDockZone>> &ChildZones() const { return FChildZones; }
    TOrviDockZone *AddChildZone();
    // Inserts a new child at AIndex (clamped to the children).
    TOrviDockZone *InsertChildZone(std::size_t AIndex);
    // AChild becomes this node's first child.
    void AdoptChildZone(std::unique_ptr<TOrviDockZone> AChild);
    void RemoveChildZone(TOrviDockZone *AChild);
    // The position among the parent's children; 0 for the root.
    std::size_t IndexInParent() const;
    // The sibling before this one; null for the first.
    TOrviDockZone *PrevSibling() const;
    bool IsLastSibling() const;

    QWidget *ChildControl() const { return FChildControl; }
    void SetChildControl(QWidget *AControl) { FChildControl = AControl; }
    // The node has a window and it is visible.
    bool ControlVisible() const;
    // Where the node's span begins along its parent's orientation.
    int LimitBegin() const;

    TOrviDockOrientation Orientation = TOrviDockOrientation::None;
    int ZoneLimit = 0;
    int VisibleSize = 0;
    // The shown flag.
    bool Visible = true;
    bool IsInside = true;

private:
    int BeginAlong(TOrviDockOrientation AAxis) const;
    int EndAlong(TOrviDockOrientation AAxis, int ASiteExtent) const;

    friend class TOrviDockTree;
    TOrviDockZone *FParentZone;
    std::vector<std::unique_ptr<TOrviDockZone>> FChildZones;
    QPointer<QWidget> FChildControl;
};

class TOrviDockTree : public IOrviDockJsonPersistent,
                      public IOrviDockPositionUpdater,
                      public IOrviDockStruct,
                      public IOrviDockZoneSizer,
                      public IOrviDockZoneRemover
{
public:
    // Nesting deeper than this fails a load: layouts come from downloaded files.
    static constexpr int MaxDepth = 64;

    // ADockSite: the panel the windows dock into; borrowed.
    explicit TOrviDockTree(QWidget *ADockSite);
    ~TOrviDockTree() override;

    QWidget *DockSite() const { return FDockSite; }
    TOrviDockZone *TopZone() const { return FTopZone.get(); }
    int TopXYLimit() const { return FTopXYLimit; }
    void SetTopXYLimit(int AValue) { FTopXYLimit = AValue; }
    int DropDockSize() const { return FDropDockSize; }
    IOrviUnitDockFormList *UnitDockFormList() const { return FUnitDockFormList; }
    // The node that holds AControl; null when none does.
    TOrviDockZone *FindControlZone(QWidget *AControl) const;
    // Drops every node.
    void Clear();
    // The windows of the nodes, depth first.
    std::vector<QWidget *> Controls() const;
    // Docks AControl beside ADropControl's node on the AAlign side (the
    // node splits), or without one into the root; the limits of the nodes
    // sharing the span are spread evenly.
    void InsertControl(QWidget *AControl, TOrviDockAlign AAlign, QWidget *ADropControl = nullptr);
    // Shows the tree on the dock site as nested splitters.
    void Realign();
    // The splitter showing AZone's children; null when not shown.
    QSplitter *ZoneSplitter(const TOrviDockZone *AZone) const;
    // Updates and re-layouts are held back while any bracket is open.
    bool Updating() const { return FUpdateCount > 0; }

    // Fails with "加载布局节点控件[name]时出错" for a window that does not
    // exist, and for nesting deeper than MaxDepth; the tree is then empty
    // and the tab hosts the load made are freed. A "tab" node gets a new
    // tab host holding the node's pages.
    void LoadFromJson(IOrviUnitDockFormList *ADockFormList, const plat::JsonPtr &AJo) override;
    plat::JsonPtr SaveToJson() override;
    void UpdatePosition(const plat::JsonPtr &ADockTreeJo) override;
    void GetStruct(TOrviDockStructNode *ASender, IOrviDockStructLoader *AStuctLoader) override;
    TOrviDockOrientation GetOrientation() const override;
    void SetDropDockSize(int AValue) override { FDropDockSize = AValue; }
    // B + ASize becomes the node's limit; the following siblings but the
    // last move by the same amount; nothing when no node holds AControl.
    void SetZoneSize(QWidget *AControl, int ASize) override;
    // Removes the node without hiding its window.
    void RemoveControlZone(QWidget *AControl) override;

private:
    class TUpdateBracket;

    void WriteZone(TOrviDockZone &AZone, plat::TJsonNode &AJo);
    void WriteChildren(TOrviDockZone &AZone, plat::TJsonNode &AJo);
    void ReadZone(TOrviDockZone &AZone, const plat::JsonPtr &AJo);
    void ReadChildren(TOrviDockZone &AZone, const plat::JsonPtr &AJo, int ADepth);
    void AttachControl(TOrviDockZone &AZone, const QString &AControlName);
    void DockControl(TOrviDockZone &AZone, QWidget *AControl);
    void ReadTabZone(TOrviDockZone &AZone, const plat::JsonPtr &AJo);
    void WriteControl(QWidget *AControl, plat::TJsonNode &AJo);
    TOrviDockZone *NewControlZone(QWidget *AControl, TOrviDockAlign AAlign, QWidget *ADropControl);
    void SpreadLimits(TOrviDockZone &AZone);
    int SiteExtent(TOrviDockOrientation AAxis) const;
    QWidget *ZoneWidget(TOrviDockZone &AZone);
    void ReadSplitterSizes(TOrviDockZone &AZone, QSplitter &ASplitter);
    void TakeControlsOut();
    void TellRealigned();
    QWidget *FindDockedControl(const QString &AName) const;
    void UpdateZoneLimits(TOrviDockZone &AZone, const plat::JsonPtr &AJo);
    void WalkStruct(const TOrviDockZone &AZone, TOrviDockStructNode *AParent, IOrviDockStructLoader *ALoader);
    bool IsDockedHere(QWidget *AControl) const;

    QPointer<QWidget> FDockSite;
    std::unique_ptr<TOrviDockZone> FTopZone;
    // The splitter shown for the root and those of the nodes under it.
    QPointer<QWidget> FShownRoot;
    std::vector<std::pair<const TOrviDockZone *, QPointer<QSplitter>>> FSplitters;
    std::vector<QPointer<QWidget>> FLoadedHosts;
    IOrviUnitDockFormList *FUnitDockFormList = nullptr;
    int FTopXYLimit = 0;
    int FDropDockSize = 0;
    int FUpdateCount = 0;
};
