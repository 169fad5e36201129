/*
 * Keeps the windows docked on one site as a tree of zones and shows that tree as nested
 * QSplitters. A zone stores where it ends, not how big it is; its start comes from the previous
 * sibling or from further up the tree, so limits are positions on the site. Loading, dropping and
 * position updates change zones inside a TUpdateBracket, whose closing calls Realign to replace
 * the old splitters with new ones. Dragging a splitter handle writes pane sizes back into the
 * zones, where SaveToJson finds them. While a TOrviDockLoadBracket is open, realigning is put off
 * until the last one closes.
 */
#include "OrviDockTree.h"

#include "OrviDockClient.h"
#include "OrviDockServer.h"
#include "OrviDockStyle.h"
#include "OrviDockTabHostForm.h"
#include "OrviDockTabPageControl.h"
#include "OrviException.h"
#include "OrviLayoutAlignIntf.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <set>

// Limits a size read from a layout to plus or minus 32767 before it is narrowed to int: 40000
// becomes 32767.
int ClampLayoutSize(std::int64_t AValue)
{
    return int(std::clamp<std::int64_t>(AValue, -32767, 32767));
}

namespace {

// Anything but Horz comes out as "vert", so WriteZone leaves the key out for None instead of
// calling this.
QString DockOrientationText(TOrviDockOrientation AValue)
{
    return AValue == TOrviDockOrientation::Horz ? QStringLiteral("horz") : QStringLiteral("vert");
}

// Unknown or missing text gives None, and so does "tab", which IsTabNode has to catch first.
TOrviDockOrientation DockOrientationOf(const QString &AText)
{
    if (AText.compare(QLatin1String("horz"), Qt::CaseInsensitive) == 0)
        return TOrviDockOrientation::Horz;
    if (AText.compare(QLatin1String("vert"), Qt::CaseInsensitive) == 0)
        return TOrviDockOrientation::Vert;
    return TOrviDockOrientation::None;
}

int LayoutInteger(const plat::TJsonNode &AJo, const QString &AKey)
{
    return ClampLayoutSize(AJo.GetInteger(AKey));
}

bool IsTabNode(const plat::TJsonNode &AJo)
{
    return AJo.GetString(QStringLiteral("orientation")).compare(QLatin1String("tab"), Qt::CaseInsensitive) == 0;
}

TOrviDockOrientation AlignOrientation(TOrviDockAlign AAlign)
{
    switch (AAlign) {
    case TOrviDockAlign::Left:
    case TOrviDockAlign::Right:
        return TOrviDockOrientation::Horz;
    case TOrviDockAlign::Top:
    case TOrviDockAlign::Bottom:
        return TOrviDockOrientation::Vert;
    case TOrviDockAlign::None:
        break;
    }
    return TOrviDockOrientation::None;
}

// Trees whose Realign was put off. As a set it holds a tree once, however often it asked.
std::set<TOrviDockTree *> &HeldBackTrees()
{
    static std::set<TOrviDockTree *> trees;
    return trees;
}

} // namespace

TOrviDockLoadBracket::~TOrviDockLoadBracket()
{
    if (--FLoading > 0)
        return;
    // The set is emptied before the loop because Realign can call HoldBack again for a tree that
    // is still updating; that insert then goes into the new set, not the one being walked.
    const std::set<TOrviDockTree *> trees = std::exchange(HeldBackTrees(), {});
    for (TOrviDockTree *tree : trees)
        tree->Realign();
}

void TOrviDockLoadBracket::HoldBack(TOrviDockTree *ATree)
{
    HeldBackTrees().insert(ATree);
}

void TOrviDockLoadBracket::Forget(TOrviDockTree *ATree)
{
    HeldBackTrees().erase(ATree);
}

TOrviDockZone *TOrviDockZone::AddChildZone()
{
    return FChildZones.emplace_back(std::make_unique<TOrviDockZone>(this)).get();
}

// An index past the end appends. The returned pointer stays valid when the vector grows, since the
// zones live on the heap and only their owners move.
TOrviDockZone *TOrviDockZone::InsertChildZone(std::size_t AIndex)
{
    const auto at = FChildZones.begin() + std::ptrdiff_t(std::min(AIndex, FChildZones.size()));
    return FChildZones.insert(at, std::make_unique<TOrviDockZone>(this))->get();
}

// The parent link has to be changed along with the ownership, because BeginAlong and EndAlong
// climb through it.
void TOrviDockZone::AdoptChildZone(std::unique_ptr<TOrviDockZone> AChild)
{
    AChild->FParentZone = this;
    FChildZones.insert(FChildZones.begin(), std::move(AChild));
}

std::size_t TOrviDockZone::IndexInParent() const
{
    if (!FParentZone)
        return 0;
    const auto &siblings = FParentZone->FChildZones;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return i;
    return 0;
}

// The search starts at index 1, so a first child falls through to null, as does the root.
TOrviDockZone *TOrviDockZone::PrevSibling() const
{
    if (!FParentZone)
        return nullptr;
    const auto &siblings = FParentZone->FChildZones;
    for (std::size_t i = 1; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return siblings[i - 1].get();
    return nullptr;
}

// Destroys the zone with everything below it; pointers into that subtree are dead afterwards.
void TOrviDockZone::RemoveChildZone(TOrviDockZone *AChild)
{
    std::erase_if(FChildZones, [AChild](const std::unique_ptr<TOrviDockZone> &AZone) { return AZone.get() == AChild; });
}

bool TOrviDockZone::IsLastSibling() const
{
    return !FParentZone || FParentZone->FChildZones.back().get() == this;
}

// Uses isHidden, not isVisible, so a window that was not hidden itself still counts as visible
// while the site around it is not on screen.
bool TOrviDockZone::ControlVisible() const
{
    return FChildControl && !FChildControl->isHidden();
}

int TOrviDockZone::LimitBegin() const
{
    return FParentZone ? BeginAlong(FParentZone->Orientation) : 0;
}

// Position on the site where this zone starts along AAxis. Only a parent split along that axis can
// offer a previous sibling; a first child, or a parent split the other way, passes the question
// up, and the root starts at 0. With sibling limits 300 and 800 the second zone starts at 300 and
// is 500 long.
int TOrviDockZone::BeginAlong(TOrviDockOrientation AAxis) const
{
    if (!FParentZone)
        return 0;
    if (FParentZone->Orientation == AAxis)
        if (const TOrviDockZone *prev = PrevSibling())
            return prev->ZoneLimit;
    return FParentZone->BeginAlong(AAxis);
}

// Counterpart of BeginAlong: the nearest ancestor split along AAxis gives the end, and if there is
// none the zone reaches to ASiteExtent.
int TOrviDockZone::EndAlong(TOrviDockOrientation AAxis, int ASiteExtent) const
{
    if (!FParentZone)
        return ASiteExtent;
    if (FParentZone->Orientation == AAxis)
        return ZoneLimit;
    return FParentZone->EndAlong(AAxis, ASiteExtent);
}

// The tree's update bracket with the dock site's align suspension; the
// tree realigns when the last one closes.
class TOrviDockTree::TUpdateBracket
{
public:
    explicit TUpdateBracket(TOrviDockTree &ATree) : FTree(ATree)
    {
        // Brackets may nest; the count lets only the outermost one realign.
        ++FTree.FUpdateCount;
        if (FTree.FDockSite)
            FTree.FDockSite->setUpdatesEnabled(false);
    }
    ~TUpdateBracket()
    {
        if (--FTree.FUpdateCount > 0)
            return;
        if (FTree.FDockSite)
            FTree.FDockSite->setUpdatesEnabled(true);
        // Must come after the count has dropped to zero, since Realign only holds the tree back
        // while Updating is true.
        FTree.Realign();
    }
    TUpdateBracket(const TUpdateBracket &) = delete;
    TUpdateBracket &operator=(const TUpdateBracket &) = delete;

private:
    TOrviDockTree &FTree;
};

TOrviDockTree::TOrviDockTree(QWidget *ADockSite) : FDockSite(ADockSite) {}

TOrviDockTree::~TOrviDockTree()
{
    // Without this a load bracket closing later would realign a destroyed tree.
    TOrviDockLoadBracket::Forget(this);
}

void TOrviDockTree::Clear()
{
    // The splitters go before the zones because each splitter's splitterMoved handler holds a
    // reference to its zone.
    TakeControlsOut();
    FTopZone.reset();
}

// Windows in layout order, parents before children. The stack hands back the last zone pushed, so
// children are pushed in reverse to come out first to last.
std::vector<QWidget *> TOrviDockTree::Controls() const
{
    std::vector<QWidget *> controls;
    std::vector<const TOrviDockZone *> pending;
    if (FTopZone)
        pending.push_back(FTopZone.get());
    while (!pending.empty()) {
        const TOrviDockZone *zone = pending.back();
        pending.pop_back();
        if (zone->ChildControl())
            controls.push_back(zone->ChildControl());
        for (auto child = zone->ChildZones().rbegin(); child != zone->ChildZones().rend(); ++child)
            pending.push_back(child->get());
    }
    return controls;
}

TOrviDockZone *TOrviDockTree::FindControlZone(QWidget *AControl) const
{
    if (!AControl || !FTopZone)
        return nullptr;
    std::vector<TOrviDockZone *> pending{FTopZone.get()};
    while (!pending.empty()) {
        TOrviDockZone *zone = pending.back();
        pending.pop_back();
        if (zone->ChildControl() == AControl)
            return zone;
        for (const auto &child : zone->ChildZones())
            pending.push_back(child.get());
    }
    return nullptr;
}

TOrviDockOrientation TOrviDockTree::GetOrientation() const
{
    return FTopZone ? FTopZone->Orientation : TOrviDockOrientation::None;
}

// True at any depth below the site, so a window inside nested splitters counts as docked.
bool TOrviDockTree::IsDockedHere(QWidget *AControl) const
{
    return FDockSite && (AControl == FDockSite || FDockSite->isAncestorOf(AControl));
}

plat::JsonPtr TOrviDockTree::SaveToJson()
{
    // A root without children saves as an empty pointer, and LoadFromJson turns that back into an
    // empty tree.
    if (!FTopZone || FTopZone->ChildZones().empty())
        return {};
    plat::JsonPtr jo = plat::TJsonNode::Object();
    // The key is spelled this way in LoadFromJson and UpdatePosition too; all three must agree, or
    // the value is lost.
    jo->SetInteger(QStringLiteral("topXYLimt"), FTopXYLimit);
    WriteZone(*FTopZone, *jo);
    WriteChildren(*FTopZone, *jo);
    return jo;
}

void TOrviDockTree::WriteZone(TOrviDockZone &AZone, plat::TJsonNode &AJo)
{
    if (AZone.Orientation != TOrviDockOrientation::None)
        AJo.SetString(QStringLiteral("orientation"), DockOrientationText(AZone.Orientation));
    AJo.SetInteger(QStringLiteral("zoneLimit"), AZone.ZoneLimit);
    AJo.SetBoolean(QStringLiteral("visible"), AZone.Visible);
    AJo.SetInteger(QStringLiteral("visibleSize"), AZone.VisibleSize);
    AJo.SetBoolean(QStringLiteral("controlVisible"), AZone.ControlVisible());
    QWidget *control = AZone.ChildControl();
    // Worked out afresh on each save: a zone whose window now floats elsewhere is written with
    // false, and loading then leaves that window undocked. A zone without a window counts as
    // inside.
    AZone.IsInside = !control || IsDockedHere(control);
    AJo.SetBoolean(QStringLiteral("isInside"), AZone.IsInside);
    if (control)
        WriteControl(control, AJo);
}

// A tab host is written with its name, caption and pages, other windows only by controlName. The
// difference matters on loading: a tab host is created anew from its node, while a named window
// must already exist.
void TOrviDockTree::WriteControl(QWidget *AControl, plat::TJsonNode &AJo)
{
    const plat::JsonPtr jo(&AJo);
    if (auto *host = dynamic_cast<TOrviDockTabHostForm *>(AControl); host && host->RealPageContrl()) {
        AJo.SetString(QStringLiteral("name"), host->objectName());
        AJo.SetString(QStringLiteral("caption"), host->windowTitle());
        if (host->parentWidget())
            host->SaveAlignInfoToJson(jo);
        host->RealPageContrl()->SaveTabJson(jo);
        return;
    }
    AJo.SetString(QStringLiteral("controlName"), AControl->objectName());
    if (auto *align = dynamic_cast<IOrviLayoutAlign *>(AControl))
        align->SaveAlignInfoToJson(jo);
}

void TOrviDockTree::WriteChildren(TOrviDockZone &AZone, plat::TJsonNode &AJo)
{
    if (AZone.ChildZones().empty())
        return;
    plat::JsonPtr children = plat::TJsonNode::Array();
    for (const auto &child : AZone.ChildZones()) {
        plat::JsonPtr childJo = plat::TJsonNode::Object();
        WriteZone(*child, *childJo);
        WriteChildren(*child, *childJo);
        children->Append(childJo);
    }
    AJo.Set(QStringLiteral("children"), children);
}

// The old tree is cleared even when AJo is null or not an object, so such input leaves the site
// empty. If a node fails, the half-built tree is undone and the exception goes on to the caller.
void TOrviDockTree::LoadFromJson(IOrviUnitDockFormList *ADockFormList, const plat::JsonPtr &AJo)
{
    Clear();
    if (!AJo || !AJo->IsKind(plat::TJsonKind::Object))
        return;
    FUnitDockFormList = ADockFormList;
    // Opened outside the try block, so it is still open while the catch block cleans up and
    // realigns only once the tree is empty.
    TUpdateBracket bracket(*this);
    FLoadedHosts.clear();
    try {
        FTopXYLimit = LayoutInteger(*AJo, QStringLiteral("topXYLimt"));
        FTopZone = std::make_unique<TOrviDockZone>(nullptr);
        ReadZone(*FTopZone, AJo);
        // The children of a tab node are pages, read by the page control, and must not become
        // zones.
        if (!IsTabNode(*AJo))
            ReadChildren(*FTopZone, AJo, 1);
    } catch (...) {
        // Zones and splitters are dropped before the hosts are deleted, so nothing in the tree
        // refers to a deleted host. The QPointers turn null for hosts that are already gone.
        Clear();
        for (const QPointer<QWidget> &host : std::exchange(FLoadedHosts, {}))
            delete host.data();
        throw;
    }
    // After a successful load the hosts stay; the list only serves the undo above.
    FLoadedHosts.clear();
}

void TOrviDockTree::ReadZone(TOrviDockZone &AZone, const plat::JsonPtr &AJo)
{
    AZone.ZoneLimit = LayoutInteger(*AJo, QStringLiteral("zoneLimit"));
    // Has to be read before AttachControl, which docks the window only when this is set.
    AZone.IsInside = AJo->GetBoolean(QStringLiteral("isInside"));
    AZone.VisibleSize = LayoutInteger(*AJo, QStringLiteral("visibleSize"));
    if (IsTabNode(*AJo)) {
        ReadTabZone(AZone, AJo);
        return;
    }
    AZone.Orientation = DockOrientationOf(AJo->GetString(QStringLiteral("orientation")));
    AZone.Visible = AJo->GetBoolean(QStringLiteral("visible"));
    const QString controlName = AJo->GetString(QStringLiteral("controlName"));
    if (controlName.isEmpty())
        return;
    AttachControl(AZone, controlName);
    if (auto *align = dynamic_cast<IOrviLayoutAlign *>(AZone.ChildControl()))
        align->LoadAlignInfoFromJson(AJo);
}

// Builds the zones below AZone, skipping elements that are not objects. The root calls with depth
// 1, so zones may nest MaxDepth levels below it; a node at that level with children of its own
// throws, which bounds the recursion.
void TOrviDockTree::ReadChildren(TOrviDockZone &AZone, const plat::JsonPtr &AJo, int ADepth)
{
    const plat::JsonPtr children = AJo->Get(QStringLiteral("children"));
    if (!children || !children->IsKind(plat::TJsonKind::Array) || children->Count() == 0)
        return;
    if (ADepth > MaxDepth)
        throw EOrviException(QStringLiteral("加载布局节点时出错：节点嵌套超过%1层").arg(MaxDepth));
    for (const plat::JsonPtr &childJo : children->Elements()) {
        if (!childJo || !childJo->IsKind(plat::TJsonKind::Object))
            continue;
        TOrviDockZone *child = AZone.AddChildZone();
        ReadZone(*child, childJo);
        if (!IsTabNode(*childJo))
            ReadChildren(*child, childJo, ADepth + 1);
    }
}

// An unknown window name aborts the whole load. A window that was not inside is remembered by its
// zone but stays where it is, and ZoneWidget later leaves it out.
void TOrviDockTree::AttachControl(TOrviDockZone &AZone, const QString &AControlName)
{
    QWidget *control = FindDockedControl(AControlName);
    if (!control)
        throw EOrviException(QStringLiteral("加载布局节点控件[%1]时出错").arg(AControlName));
    AZone.SetChildControl(control);
    if (AZone.IsInside)
        DockControl(AZone, control);
}

// Puts the window into the zone and, if it is not on the site yet, onto the site. A window already
// there is neither reparented nor told again through DoDock.
void TOrviDockTree::DockControl(TOrviDockZone &AZone, QWidget *AControl)
{
    AZone.SetChildControl(AControl);
    if (!FDockSite || IsDockedHere(AControl))
        return;
    AControl->setParent(FDockSite);
    // Qt hides a widget when its parent changes, so it has to be shown again.
    AControl->show();
    if (auto *dockable = dynamic_cast<IOrviDockable *>(AControl))
        dockable->DoDock(FDockSite);
}

// A tab host made for the node, holding the node's pages; it takes exactly
// this node's place.
void TOrviDockTree::ReadTabZone(TOrviDockZone &AZone, const plat::JsonPtr &AJo)
{
    auto *host = new TOrviDockTabHostForm;
    // Noted straight after creation, so that a failure in any later step still gets the host
    // deleted.
    FLoadedHosts.emplace_back(host);
    auto *site = dynamic_cast<TOrviDockSite *>(FDockSite.data());
    if (site)
        host->DockClient()->SetDockStyle(site->DockStyle());
    if (FUnitDockFormList)
        host->InitDockObserver(FUnitDockFormList->GetDockObserver());
    auto *pages = new TOrviDockTabPageControl;
    // The style is applied before pages->LoadFromJson runs, so what the node sets comes after the
    // style's values.
    if (site && site->DockStyle())
        site->DockStyle()->InitTabPageControl(*pages);
    host->InitPageControl(pages);
    // Docks the host whatever isInside says, unlike AttachControl.
    DockControl(AZone, host);
    host->show();
    host->LoadAlignInfoFromJson(AJo);
    pages->LoadFromJson(FUnitDockFormList, AJo);
    host->setWindowTitle(AJo->GetString(QStringLiteral("caption")));
    // Kept so that the node saves as it was read and the layout finds the host by name.
    host->setObjectName(AJo->GetString(QStringLiteral("name")));
    AZone.Visible = true;
}

// With a form list its answer is final, even when it finds nothing. Without one, only top-level
// windows are searched, and the first with the name wins.
QWidget *TOrviDockTree::FindDockedControl(const QString &AName) const
{
    if (FUnitDockFormList)
        return FUnitDockFormList->FindUnitDockForm(AName);
    for (QWidget *widget : QApplication::allWidgets())
        if (widget->objectName() == AName && widget->isWindow())
            return widget;
    return nullptr;
}

// Takes over the saved limits without changing which windows are docked or how they nest.
void TOrviDockTree::UpdatePosition(const plat::JsonPtr &ADockTreeJo)
{
    if (!ADockTreeJo || !ADockTreeJo->IsKind(plat::TJsonKind::Object) || !FTopZone)
        return;
    TUpdateBracket bracket(*this);
    FTopXYLimit = LayoutInteger(*ADockTreeJo, QStringLiteral("topXYLimt"));
    UpdateZoneLimits(*FTopZone, ADockTreeJo);
}

void TOrviDockTree::UpdateZoneLimits(TOrviDockZone &AZone, const plat::JsonPtr &AJo)
{
    AZone.ZoneLimit = LayoutInteger(*AJo, QStringLiteral("zoneLimit"));
    const plat::JsonPtr children = AJo->Get(QStringLiteral("children"));
    if (!children || !children->IsKind(plat::TJsonKind::Array))
        return;
    const auto &zones = AZone.ChildZones();
    // Zones and nodes are paired by index; surplus ones on either side are left alone.
    const std::size_t count = std::min<std::size_t>(zones.size(), std::size_t(children->Count()));
    for (std::size_t i = 0; i < count; ++i) {
        const plat::JsonPtr childJo = children->At(int(i));
        if (childJo && childJo->IsKind(plat::TJsonKind::Object))
            UpdateZoneLimits(*zones[i], childJo);
    }
}

// Gives a window's zone a new size along its parent's axis. Siblings after it move by the same
// amount and keep their size, except the last, whose limit stays and which takes up the
// difference. With limits 200, 500, 800, setting the first to 300 shifts by 100 and gives 300,
// 600, 800: the last shrinks from 300 to 200. The splitters are not touched here.
void TOrviDockTree::SetZoneSize(QWidget *AControl, int ASize)
{
    TOrviDockZone *zone = FindControlZone(AControl);
    if (!zone)
        return;
    const int begin = zone->LimitBegin();
    const int shift = begin + ASize - zone->ZoneLimit;
    zone->ZoneLimit = begin + ASize;
    zone->VisibleSize = ASize;
    if (!zone->ParentZone())
        return;
    bool following = false;
    for (const auto &sibling : zone->ParentZone()->ChildZones()) {
        if (following && !sibling->IsLastSibling())
            sibling->ZoneLimit += shift;
        // Set after the check, so the resized zone itself is not shifted a second time.
        following = following || sibling.get() == zone;
    }
}

// Drops the window's zone but leaves the parent zone in place, even when it has no children left.
// If the root itself holds the window, the whole tree is cleared. Nothing is realigned here;
// InsertControl has its bracket for that.
void TOrviDockTree::RemoveControlZone(QWidget *AControl)
{
    TOrviDockZone *zone = FindControlZone(AControl);
    if (!zone)
        return;
    if (!zone->ParentZone()) {
        Clear();
        return;
    }
    zone->ParentZone()->RemoveChildZone(zone);
}

void TOrviDockTree::GetStruct(TOrviDockStructNode *ASender, IOrviDockStructLoader *AStuctLoader)
{
    if (FTopZone && AStuctLoader)
        WalkStruct(*FTopZone, ASender, AStuctLoader);
}

// The root is not reported; its children go directly under the caller's node. Each node the loader
// returns becomes the parent for the level below, and a tab host adds its pages under its own
// node.
void TOrviDockTree::WalkStruct(const TOrviDockZone &AZone, TOrviDockStructNode *AParent,
                               IOrviDockStructLoader *ALoader)
{
    for (const auto &child : AZone.ChildZones()) {
        TOrviDockStructNode *node = nullptr;
        if (QWidget *control = child->ChildControl()) {
            node = ALoader->AddControlNode(AParent, control, child->Orientation);
            if (auto *host = dynamic_cast<TOrviDockTabHostForm *>(control); host && host->RealPageContrl())
                host->RealPageContrl()->GetStruct(node, ALoader);
        } else {
            node = ALoader->AddSplitNode(AParent, child->Orientation);
        }
        WalkStruct(*child, node, ALoader);
    }
}

void TOrviDockTree::InsertControl(QWidget *AControl, TOrviDockAlign AAlign, QWidget *ADropControl)
{
    if (!AControl)
        return;
    TUpdateBracket bracket(*this);
    // The old zone goes first so that a window has one place in the tree. A window dropped on
    // itself therefore finds no target in NewControlZone and is placed at the edge of the root.
    RemoveControlZone(AControl);
    if (!FTopZone)
        FTopZone = std::make_unique<TOrviDockZone>(nullptr);
    TOrviDockZone *zone = NewControlZone(AControl, AAlign, ADropControl);
    zone->Visible = true;
    zone->IsInside = true;
    DockControl(*zone, AControl);
    // The siblings share the space equally after a drop; their earlier sizes are not kept.
    SpreadLimits(*zone->ParentZone());
}

// Finds or makes the parent for the new zone. Without a target the window goes to the start of the
// root for Left and Top, otherwise to its end; the branches below handle drops on a window and a
// root split the other way.
TOrviDockZone *TOrviDockTree::NewControlZone(QWidget *AControl, TOrviDockAlign AAlign, QWidget *ADropControl)
{
    const TOrviDockOrientation wanted = AlignOrientation(AAlign);
    const bool before = AAlign == TOrviDockAlign::Left || AAlign == TOrviDockAlign::Top;
    TOrviDockZone *parent = FTopZone.get();
    std::size_t at = before ? 0 : parent->ChildZones().size();
    TOrviDockZone *target = ADropControl ? FindControlZone(ADropControl) : nullptr;
    // A parent with a single child has no real direction yet, so it can take the wanted one
    // instead of being split further.
    if (target && target->ParentZone() &&
        (target->ParentZone()->Orientation == wanted || target->ParentZone()->ChildZones().size() == 1)) {
        // Beside the window dropped on, among its siblings.
        parent = target->ParentZone();
        at = target->IndexInParent() + (before ? 0 : 1);
    } else if (target) {
        // The window's node splits between the window there and the new one.
        target->AddChildZone()->SetChildControl(target->ChildControl());
        target->SetChildControl(nullptr);
        parent = target;
        at = before ? 0 : 1;
    } else if (parent->ChildZones().size() > 1 && wanted != TOrviDockOrientation::None &&
               parent->Orientation != wanted) {
        // The root turns: the old root becomes the only child of a new one.
        std::unique_ptr<TOrviDockZone> oldRoot = std::exchange(FTopZone, std::make_unique<TOrviDockZone>(nullptr));
        FTopZone->AdoptChildZone(std::move(oldRoot));
        parent = FTopZone.get();
        at = before ? 0 : 1;
    }
    // The direction is changed only while at most one child is there, so existing siblings never
    // turn. Align None falls back to Horz.
    if (parent->ChildZones().size() <= 1 || parent->Orientation == TOrviDockOrientation::None)
        parent->Orientation = wanted == TOrviDockOrientation::None ? TOrviDockOrientation::Horz : wanted;
    TOrviDockZone *zone = parent->InsertChildZone(at);
    zone->SetChildControl(AControl);
    return zone;
}

int TOrviDockTree::SiteExtent(TOrviDockOrientation AAxis) const
{
    if (!FDockSite)
        return 0;
    return AAxis == TOrviDockOrientation::Vert ? FDockSite->height() : FDockSite->width();
}

// Divides the zone's stretch equally among its children. With a site 1000 wide and three children
// the limits become 333, 666 and 1000; multiplying before dividing makes the last one land exactly
// on the end.
void TOrviDockTree::SpreadLimits(TOrviDockZone &AZone)
{
    const auto &children = AZone.ChildZones();
    if (children.empty())
        return;
    const TOrviDockOrientation axis = AZone.Orientation;
    const int begin = children.front()->LimitBegin();
    const int end = AZone.EndAlong(axis, SiteExtent(axis));
    const int count = int(children.size());
    for (int i = 0; i < count; ++i) {
        children[i]->ZoneLimit = begin + (end - begin) * (i + 1) / count;
        // LimitBegin reads the previous sibling's limit, so the loop has to run front to back.
        children[i]->VisibleSize = children[i]->ZoneLimit - children[i]->LimitBegin();
    }
}

QSplitter *TOrviDockTree::ZoneSplitter(const TOrviDockZone *AZone) const
{
    for (const auto &[zone, splitter] : FSplitters)
        if (zone == AZone)
            return splitter;
    return nullptr;
}

// Rebuilds the site's widgets from the zones. During a load or an update the tree is only noted;
// the closing bracket calls again. The site is told about it even when the tree is empty.
void TOrviDockTree::Realign()
{
    if (TOrviDockLoadBracket::Loading() || Updating()) {
        TOrviDockLoadBracket::HoldBack(this);
        return;
    }
    if (!FDockSite)
        return;
    TakeControlsOut();
    if (!FDockSite->layout()) {
        auto *layout = new QVBoxLayout(FDockSite);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    if (!FTopZone || FTopZone->ChildZones().empty()) {
        TellRealigned();
        return;
    }
    // Null when the tree shows nothing, for example when its only window floats elsewhere.
    FShownRoot = ZoneWidget(*FTopZone);
    if (FShownRoot)
        FDockSite->layout()->addWidget(FShownRoot);
    TellRealigned();
}

void TOrviDockTree::TellRealigned()
{
    if (auto *site = dynamic_cast<TOrviDockSite *>(FDockSite.data()))
        site->DockTreeRealigned();
}

// The old splitters go; the windows they held stay on the site, hidden
// until new splitters take them. The root splitter was made last and holds
// the others.
void TOrviDockTree::TakeControlsOut()
{
    std::vector<QSplitter *> splitters;
    for (const auto &entry : std::exchange(FSplitters, {}))
        if (entry.second)
            splitters.push_back(entry.second);
    if (FShownRoot && FDockSite && FDockSite->layout())
        FDockSite->layout()->removeWidget(FShownRoot);
    FShownRoot = nullptr;
    // Nested splitters must stay inside the root splitter to be deleted with it, so only the
    // windows are moved out. Moving them is essential: deleting a splitter deletes the widgets
    // still in it.
    const auto isOurs = [&splitters](QWidget *AWidget) {
        return std::find(splitters.begin(), splitters.end(), AWidget) != splitters.end();
    };
    for (QSplitter *splitter : splitters)
        for (int i = splitter->count() - 1; i >= 0; --i)
            if (QWidget *widget = splitter->widget(i); !isOurs(widget))
                widget->setParent(FDockSite);
    if (!splitters.empty())
        delete splitters.back();
}

// Builds the widget for a zone from the bottom up: the window itself, or a splitter over the
// children's widgets. Gives null for a window that is not on this site. A zone with a single child
// needs no splitter and passes the child's widget through.
QWidget *TOrviDockTree::ZoneWidget(TOrviDockZone &AZone)
{
    if (QWidget *control = AZone.ChildControl()) {
        if (!IsDockedHere(control))
            return nullptr;
        // Showing or hiding a zone always leaves its window visible.
        control->show();
        return control;
    }
    std::vector<QWidget *> widgets;
    for (const auto &child : AZone.ChildZones())
        if (QWidget *widget = ZoneWidget(*child))
            widgets.push_back(widget);
    if (widgets.size() <= 1 && AZone.ChildZones().size() <= 1)
        return widgets.empty() ? nullptr : widgets.front();
    auto *splitter = new QSplitter(AZone.Orientation == TOrviDockOrientation::Vert ? Qt::Vertical : Qt::Horizontal,
                                   FDockSite);
    splitter->setChildrenCollapsible(false);
    QList<int> sizes;
    for (const auto &child : AZone.ChildZones())
        if (child->ChildControl() || !child->ChildZones().empty())
            sizes << std::max(1, child->ZoneLimit - child->LimitBegin());
    for (QWidget *widget : widgets)
        splitter->addWidget(widget);
    // The sizes count zones and the splitter counts panes. When a window floats elsewhere the two
    // differ, and the sizes would land on the wrong panes, so Qt's own division is kept.
    if (sizes.size() == splitter->count())
        splitter->setSizes(sizes);
    // Added after the recursion, so inner splitters come before outer ones; TakeControlsOut relies
    // on the root splitter being last.
    FSplitters.emplace_back(&AZone, splitter);
    QObject::connect(splitter, &QSplitter::splitterMoved, splitter,
                     [this, &AZone, splitter] { ReadSplitterSizes(AZone, *splitter); });
    return splitter;
}

// The limits follow the splitter: each child ends where its pane ends.
void TOrviDockTree::ReadSplitterSizes(TOrviDockZone &AZone, QSplitter &ASplitter)
{
    const QList<int> sizes = ASplitter.sizes();
    const auto &children = AZone.ChildZones();
    // Panes and zones can only be paired by index when there are equally many.
    if (children.empty() || std::size_t(sizes.size()) != children.size())
        return;
    int limit = children.front()->LimitBegin();
    for (std::size_t i = 0; i < children.size(); ++i) {
        limit += sizes[int(i)];
        children[i]->ZoneLimit = limit;
        children[i]->VisibleSize = sizes[int(i)];
        // The handle's width counts toward the next zone's stretch. Panes of 300 and 495 with a
        // handle of 5 give limits 300 and 800, while VisibleSize keeps the bare 495.
        limit += ASplitter.handleWidth();
    }
}
