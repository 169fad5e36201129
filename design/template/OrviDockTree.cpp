/*
 * Keeps a dock site's layout as a tree of zones that hold docked windows or order their child
 * zones along an axis, and moves it to and from JSON. A load builds the zones from the top down
 * and looks up each named window as its zone is read; a save walks the same way and refreshes
 * IsInside as it goes. Zones store only their far edge, so the near edge is worked out from
 * siblings and parents. The tree owns the zones through the top zone, while the windows are only
 * pointed to.
 */
#include "OrviDockTree.h"

#include "OrviException.h"
#include "OrviPageContainerIntf.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>

// Clamps while still 64 bits wide, so a huge number in a layout cannot wrap when narrowed: 40000
// gives 32767 and -40000 gives -32767.
int ClampLayoutSize(std::int64_t AValue)
{
    return int(std::clamp<std::int64_t>(AValue, -32767, 32767));
}

namespace {

// None would come out as "vert", so WriteZone leaves the key out for a zone without an
// orientation.
QString DockOrientationText(TOrviDockOrientation AValue)
{
    return AValue == TOrviDockOrientation::Horz ? QStringLiteral("horz") : QStringLiteral("vert");
}

TOrviDockOrientation DockOrientationOf(const QString &AText)
{
    if (AText.compare(QLatin1String("horz"), Qt::CaseInsensitive) == 0)
        return TOrviDockOrientation::Horz;
    if (AText.compare(QLatin1String("vert"), Qt::CaseInsensitive) == 0)
        return TOrviDockOrientation::Vert;
    // An absent or unknown text ends here, which makes a zone saved without the key read back as
    // None.
    return TOrviDockOrientation::None;
}

int LayoutInteger(const plat::TJsonNode &AJo, const QString &AKey)
{
    return ClampLayoutSize(AJo.GetInteger(AKey));
}

} // namespace

TOrviDockZone *TOrviDockZone::AddChildZone()
{
    // The zone belongs to this one; the returned pointer stays valid while more children are
    // added, since the vector moves only the owning pointers.
    return FChildZones.emplace_back(std::make_unique<TOrviDockZone>(this)).get();
}

TOrviDockZone *TOrviDockZone::PrevSibling() const
{
    if (!FParentZone)
        return nullptr;
    const auto &siblings = FParentZone->FChildZones;
    // Starts at 1 because the first child has nothing before it and must give null.
    for (std::size_t i = 1; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return siblings[i - 1].get();
    return nullptr;
}

// Destroys the child with its whole subtree, so no pointer into it may be used afterwards.
void TOrviDockZone::RemoveChildZone(TOrviDockZone *AChild)
{
    std::erase_if(FChildZones, [AChild](const std::unique_ptr<TOrviDockZone> &AZone) { return AZone.get() == AChild; });
}

// The top zone counts as last. Otherwise the parent's list holds at least this zone, so back() is
// valid.
bool TOrviDockZone::IsLastSibling() const
{
    return !FParentZone || FParentZone->FChildZones.back().get() == this;
}

bool TOrviDockZone::ControlVisible() const
{
    // isHidden() tells only whether the window itself was hidden, so a window shown inside a
    // hidden parent still counts as visible.
    return FChildControl && !FChildControl->isHidden();
}

int TOrviDockZone::LimitBegin() const
{
    return FParentZone ? BeginAlong(FParentZone->Orientation) : 0;
}

// The near edge of the zone along AAxis: the limit of the sibling before it if the parent lays out
// along that axis, else the parent's own near edge. Under a Horz top zone with A (limit 200)
// followed by a Vert zone B, a child of B asks B along Horz and gets 200.
int TOrviDockZone::BeginAlong(TOrviDockOrientation AAxis) const
{
    if (!FParentZone)
        return 0;
    if (FParentZone->Orientation == AAxis)
        if (const TOrviDockZone *prev = PrevSibling())
            return prev->ZoneLimit;
    return FParentZone->BeginAlong(AAxis);
}

// The tree's update bracket with the dock site's align suspension.
class TOrviDockTree::TUpdateBracket
{
public:
    explicit TUpdateBracket(TOrviDockTree &ATree) : FTree(ATree)
    {
        ++FTree.FUpdateCount;
        if (FTree.FDockSite)
            FTree.FDockSite->setUpdatesEnabled(false);
    }
    // Only the outermost bracket turns painting on again; being a destructor, it also does so when
    // a load throws.
    ~TUpdateBracket()
    {
        if (--FTree.FUpdateCount == 0 && FTree.FDockSite)
            FTree.FDockSite->setUpdatesEnabled(true);
    }
    TUpdateBracket(const TUpdateBracket &) = delete;
    TUpdateBracket &operator=(const TUpdateBracket &) = delete;

private:
    TOrviDockTree &FTree;
};

TOrviDockTree::TOrviDockTree(QWidget *ADockSite) : FDockSite(ADockSite) {}

TOrviDockTree::~TOrviDockTree() = default;

void TOrviDockTree::Clear()
{
    FTopZone.reset();
}

TOrviDockZone *TOrviDockTree::FindControlZone(QWidget *AControl) const
{
    // Refusing null matters: zones without a window hold a null control and would match it.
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

bool TOrviDockTree::IsDockedHere(QWidget *AControl) const
{
    // isAncestorOf holds only within one window, so a floating window that has the site as its
    // parent is not docked here.
    return FDockSite && (AControl == FDockSite || FDockSite->isAncestorOf(AControl));
}

// Null when there is no top zone or it has no children. Not const, because WriteZone updates
// IsInside in the zones.
plat::JsonPtr TOrviDockTree::SaveToJson()
{
    if (!FTopZone || FTopZone->ChildZones().empty())
        return {};
    plat::JsonPtr jo = plat::TJsonNode::Object();
    // The key must stay spelled like this, as LoadFromJson and UpdatePosition read the same text.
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
    // Worked out from the present parent chain, not taken from the last load; a zone without a
    // window counts as inside.
    AZone.IsInside = !control || IsDockedHere(control);
    AJo.SetBoolean(QStringLiteral("isInside"), AZone.IsInside);
    if (!control)
        return;
    AJo.SetString(QStringLiteral("controlName"), control->objectName());
    if (auto *align = dynamic_cast<IOrviLayoutAlign *>(control))
        align->SaveAlignInfoToJson(plat::JsonPtr(&AJo));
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

// Replaces the whole tree. Input that is null or not an object leaves it empty.
void TOrviDockTree::LoadFromJson(IOrviUnitDockFormList *ADockFormList, const plat::JsonPtr &AJo)
{
    Clear();
    if (!AJo || !AJo->IsKind(plat::TJsonKind::Object))
        return;
    // Must be set before any zone is read, because AttachControl resolves window names through it.
    FUnitDockFormList = ADockFormList;
    TUpdateBracket bracket(*this);
    try {
        FTopXYLimit = LayoutInteger(*AJo, QStringLiteral("topXYLimt"));
        FTopZone = std::make_unique<TOrviDockZone>(nullptr);
        ReadZone(*FTopZone, AJo);
        ReadChildren(*FTopZone, AJo, 1);
    } catch (...) {
        // A failed load leaves no half-built tree: the zones are dropped while painting is still
        // off, then the error goes on to the caller.
        Clear();
        throw;
    }
}

void TOrviDockTree::ReadZone(TOrviDockZone &AZone, const plat::JsonPtr &AJo)
{
    AZone.ZoneLimit = LayoutInteger(*AJo, QStringLiteral("zoneLimit"));
    // Read before AttachControl, which uses the flag to decide whether the window moves into the
    // site.
    AZone.IsInside = AJo->GetBoolean(QStringLiteral("isInside"));
    AZone.VisibleSize = LayoutInteger(*AJo, QStringLiteral("visibleSize"));
    AZone.Orientation = DockOrientationOf(AJo->GetString(QStringLiteral("orientation")));
    AZone.Visible = AJo->GetBoolean(QStringLiteral("visible"));
    const QString controlName = AJo->GetString(QStringLiteral("controlName"));
    if (controlName.isEmpty())
        return;
    AttachControl(AZone, controlName);
    if (auto *align = dynamic_cast<IOrviLayoutAlign *>(AZone.ChildControl()))
        align->LoadAlignInfoFromJson(AJo);
}

void TOrviDockTree::ReadChildren(TOrviDockZone &AZone, const plat::JsonPtr &AJo, int ADepth)
{
    const plat::JsonPtr children = AJo->Get(QStringLiteral("children"));
    if (!children || !children->IsKind(plat::TJsonKind::Array) || children->Count() == 0)
        return;
    // Limits the recursion on deeply nested input. The top zone's children have depth 1, and the
    // test comes after the check for an empty list, so a leaf at MaxDepth still loads.
    if (ADepth > MaxDepth)
        throw EOrviException(QStringLiteral("加载布局节点时出错：节点嵌套超过%1层").arg(MaxDepth));
    for (const plat::JsonPtr &childJo : children->Elements()) {
        if (!childJo || !childJo->IsKind(plat::TJsonKind::Object))
            continue;
        TOrviDockZone *child = AZone.AddChildZone();
        ReadZone(*child, childJo);
        ReadChildren(*child, childJo, ADepth + 1);
    }
}

// A name that finds no window throws, which ends the whole load rather than leaving a gap in the
// layout.
void TOrviDockTree::AttachControl(TOrviDockZone &AZone, const QString &AControlName)
{
    QWidget *control = FindDockedControl(AControlName);
    if (!control)
        throw EOrviException(QStringLiteral("加载布局节点控件[%1]时出错").arg(AControlName));
    AZone.SetChildControl(control);
    if (AZone.IsInside && FDockSite && control->parentWidget() != FDockSite) {
        // setParent() hides the widget and turns a window into a plain child, so show() has to
        // follow.
        control->setParent(FDockSite);
        control->show();
    }
}

QWidget *TOrviDockTree::FindDockedControl(const QString &AName) const
{
    // With a list set its answer is final, even null; the search through the application's widgets
    // serves only a tree without one.
    if (FUnitDockFormList)
        return FUnitDockFormList->FindUnitDockForm(AName);
    for (QWidget *widget : QApplication::allWidgets())
        if (widget->objectName() == AName && widget->isWindow())
            return widget;
    return nullptr;
}

// Moves only the limits of the existing zones; windows, orientations and visible sizes stay as
// they are, and without a loaded tree nothing happens.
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
    // Zones and entries are paired by position and the surplus on either side is ignored: with
    // three zones and two entries the third zone keeps its limit.
    const std::size_t count = std::min<std::size_t>(zones.size(), std::size_t(children->Count()));
    for (std::size_t i = 0; i < count; ++i) {
        const plat::JsonPtr childJo = children->At(int(i));
        if (childJo && childJo->IsKind(plat::TJsonKind::Object))
            UpdateZoneLimits(*zones[i], childJo);
    }
}

// Resizes the control's zone and pushes the siblings after it along, except the last, whose far
// edge stays and which takes up the difference. With limits 100, 250 and 400, giving the first
// zone size 130 makes the shift 30 and the limits 130, 280 and 400.
void TOrviDockTree::SetZoneSize(QWidget *AControl, int ASize)
{
    TOrviDockZone *zone = FindControlZone(AControl);
    if (!zone)
        return;
    const int begin = zone->LimitBegin();
    // Taken before ZoneLimit is overwritten, since it needs the old far edge.
    const int shift = begin + ASize - zone->ZoneLimit;
    zone->ZoneLimit = begin + ASize;
    zone->VisibleSize = ASize;
    if (!zone->ParentZone())
        return;
    bool following = false;
    for (const auto &sibling : zone->ParentZone()->ChildZones()) {
        if (following && !sibling->IsLastSibling())
            sibling->ZoneLimit += shift;
        // Set after the test above, so that the zone itself is not shifted a second time.
        following = following || sibling.get() == zone;
    }
}

void TOrviDockTree::RemoveControlZone(QWidget *AControl)
{
    TOrviDockZone *zone = FindControlZone(AControl);
    if (!zone)
        return;
    // The top zone has no parent to remove it from, so the whole tree goes.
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

// Reports parents before children, as the node the loader returns becomes the parent for the level
// below. The top zone itself is not reported; its children hang under the caller's node.
void TOrviDockTree::WalkStruct(const TOrviDockZone &AZone, TOrviDockStructNode *AParent,
                               IOrviDockStructLoader *ALoader)
{
    for (const auto &child : AZone.ChildZones()) {
        TOrviDockStructNode *node = nullptr;
        if (QWidget *control = child->ChildControl()) {
            node = ALoader->AddControlNode(AParent, control, child->Orientation);
            // A control with a structure of its own adds it beneath its node before the walk goes
            // on to the zone's children.
            if (auto *pages = dynamic_cast<IOrviDockStruct *>(control))
                pages->GetStruct(node, ALoader);
        } else {
            node = ALoader->AddSplitNode(AParent, child->Orientation);
        }
        WalkStruct(*child, node, ALoader);
    }
}
