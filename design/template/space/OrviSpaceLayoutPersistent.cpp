/*
 * Turns a window arrangement into a JSON layout object and rebuilds the arrangement from one.
 * Saving makes one space per given window, with its dock trees or tab pages below "zoneList";
 * loading walks "spaceList" and finds its targets by name. The main form's space is applied to
 * panels that exist already, while a space with a zone list gets a new host window and one without
 * it a view that the unit form list can find. FixedupPosition is a separate pass over the same
 * object that touches only split positions. Nothing is kept between calls, so the JSON object
 * carries all the state.
 */
#include "OrviSpaceLayoutPersistent.h"

#include "OrviDockClient.h"
#include "OrviDockConjoinHostForm.h"
#include "OrviDockServer.h"
#include "OrviDockStyle.h"
#include "OrviDockTabHostForm.h"
#include "OrviDockTabPageControl.h"
#include "OrviPageContainerIntf.h"

#include <QtCore/QPointer>

namespace {

// WithoutName is for the main form, whose object name ReadFromJson has just matched and whose
// caption is left alone.
enum class TWindowProps { WithoutName, WithName };

// The zone of one docking or conjoined panel; none when its tree is empty.
plat::JsonPtr PanelZone(TOrviDockSite &APanel)
{
    plat::JsonPtr zone = APanel.DockManager().SaveToJson();
    if (!zone)
        return zone;
    // FindPanel looks the zone up by this name on load, and LoadDockPanel takes the panel's size
    // from the two numbers.
    zone->SetString(QStringLiteral("name"), APanel.objectName());
    zone->SetInteger(QStringLiteral("width"), APanel.width());
    zone->SetInteger(QStringLiteral("height"), APanel.height());
    return zone;
}

void SaveDockServerZones(TOrviDockServer &AServer, plat::TJsonNode &AZones)
{
    // Null panels and empty trees leave no entry, so an entry's position says nothing about its
    // panel; only the name does.
    for (TOrviDockPanel *panel : AServer.Panels())
        if (plat::JsonPtr zone = panel ? PanelZone(*panel) : plat::JsonPtr())
            AZones.Append(zone);
}

plat::JsonPtr SpaceJson(QWidget *AWindow)
{
    plat::JsonPtr space = plat::TJsonNode::Object();
    space->SetString(QStringLiteral("name"), AWindow->objectName());
    space->SetString(QStringLiteral("caption"), AWindow->windowTitle());
    // An embedded window has no place of its own on the screen, so only a top-level one stores its
    // bounds. geometry() leaves out the window frame, as does the setGeometry() in
    // ApplyWindowProps.
    if (AWindow->isWindow()) {
        const QRect bounds = AWindow->geometry();
        space->SetInteger(QStringLiteral("left"), bounds.left());
        space->SetInteger(QStringLiteral("top"), bounds.top());
        space->SetInteger(QStringLiteral("width"), bounds.width());
        space->SetInteger(QStringLiteral("height"), bounds.height());
    }
    if (auto *align = dynamic_cast<IOrviLayoutAlign *>(AWindow))
        align->SaveAlignInfoToJson(space);
    plat::JsonPtr zones = plat::TJsonNode::Array();
    if (auto *host = dynamic_cast<TOrviDockTabHostForm *>(AWindow)) {
        plat::JsonPtr zone = host->RealPageContrl()->SaveToJson();
        zone->SetString(QStringLiteral("name"), host->objectName());
        zones->Append(zone);
    } else if (auto *conjoin = dynamic_cast<TOrviDockConjoinHostForm *>(AWindow)) {
        if (plat::JsonPtr zone = conjoin->ConjoinPanel() ? PanelZone(*conjoin->ConjoinPanel()) : plat::JsonPtr()) {
            // Replaces the panel's name that PanelZone has set, since ConjoinHostFromZone names
            // the new host from its zone.
            zone->SetString(QStringLiteral("name"), conjoin->objectName());
            zones->Append(zone);
        }
    } else if (TOrviDockServer *server = TOrviDockServer::Of(AWindow)) {
        SaveDockServerZones(*server, *zones);
    } else {
        // Returns without "zoneList": SpaceWindow takes the missing key as the sign to look for an
        // existing view. An empty array would not do, as it yields no window there.
        return space;
    }
    space->Set(QStringLiteral("zoneList"), zones);
    return space;
}

void ApplyWindowProps(QWidget *AWindow, const plat::JsonPtr &ASpace, TWindowProps AProps)
{
    if (AProps == TWindowProps::WithName) {
        // A host form got its object name from its zone when it was made, so only its caption
        // comes from the space.
        if (!dynamic_cast<IOrviDockHostForm *>(AWindow))
            AWindow->setObjectName(ASpace->GetString(QStringLiteral("name")));
        AWindow->setWindowTitle(ASpace->GetString(QStringLiteral("caption")));
    }
    if (auto *align = dynamic_cast<IOrviLayoutAlign *>(AWindow))
        align->LoadAlignInfoFromJson(ASpace);
    if (AWindow->isWindow())
        AWindow->setGeometry(ClampLayoutSize(ASpace->GetInteger(QStringLiteral("left"))),
                             ClampLayoutSize(ASpace->GetInteger(QStringLiteral("top"))),
                             ClampLayoutSize(ASpace->GetInteger(QStringLiteral("width"))),
                             ClampLayoutSize(ASpace->GetInteger(QStringLiteral("height"))));
}

void LoadDockPanel(TOrviDockPanel &APanel, IOrviUnitDockFormList *AUnitFormList, const plat::JsonPtr &AZone)
{
    APanel.InitUnitDockFormList(AUnitFormList);
    APanel.DockManager().LoadFromJson(AUnitFormList, AZone);
    // The docking size is the height for a top or bottom panel and the width for the others: a
    // zone of 800 by 200 gives a top panel 200. The "width" key is tested for both, so a zone
    // without it gives 50 on whichever side.
    const bool vertical = APanel.Side() == TOrviDockPanelSide::Top || APanel.Side() == TOrviDockPanelSide::Bottom;
    std::int64_t size = 50;
    if (AZone->Contains(QStringLiteral("width")))
        size = AZone->GetInteger(vertical ? QStringLiteral("height") : QStringLiteral("width"));
    APanel.SetDockSiteSize(ClampLayoutSize(size));
}

void LoadMainSpace(QWidget *AMainForm, IOrviUnitDockFormList *AUnitFormList, const plat::JsonPtr &ASpace)
{
    ApplyWindowProps(AMainForm, ASpace, TWindowProps::WithoutName);
    TOrviDockServer *server = TOrviDockServer::Of(AMainForm);
    const plat::JsonPtr zones = ASpace->Get(QStringLiteral("zoneList"));
    if (!server || !zones || !zones->IsKind(plat::TJsonKind::Array))
        return;
    // A zone whose panel is not found is passed over, and a panel that no zone names is not
    // touched.
    for (const plat::JsonPtr &zone : zones->Elements())
        if (zone && zone->IsKind(plat::TJsonKind::Object))
            if (TOrviDockPanel *panel = server->FindPanel(zone->GetString(QStringLiteral("name"))))
                LoadDockPanel(*panel, AUnitFormList, zone);
}

bool OrientationIs(const plat::TJsonNode &AZone, const char *AText)
{
    return AZone.GetString(QStringLiteral("orientation")).compare(QLatin1String(AText), Qt::CaseInsensitive) == 0;
}

QWidget *TabHostFromZone(QWidget *AMainForm, IOrviUnitDockFormList *AUnitFormList, TOrviDockStyle *ADockStyle,
                         const plat::JsonPtr &AZone)
{
    // The unique_ptr frees the host if loading the pages throws; the caller gets it only once it
    // is complete.
    auto host = std::make_unique<TOrviDockTabHostForm>(AMainForm);
    host->DockClient()->SetDockStyle(ADockStyle);
    auto *pages = new TOrviDockTabPageControl;
    if (ADockStyle)
        ADockStyle->InitTabPageControl(*pages);
    host->InitPageControl(pages);
    pages->LoadFromJson(AUnitFormList, AZone);
    host->setObjectName(AZone->GetString(QStringLiteral("name")));
    return host.release();
}

QWidget *ConjoinHostFromZone(QWidget *AMainForm, IOrviUnitDockFormList *AUnitFormList, TOrviDockStyle *ADockStyle,
                             const plat::JsonPtr &AZone)
{
    auto host = std::make_unique<TOrviDockConjoinHostForm>(AMainForm);
    host->DockClient()->SetDockStyle(ADockStyle);
    auto *panel = new TOrviDockVIDConjoinPanel;
    // The panel gets its form list, its styles and its host before LoadFromJson fills it, so the
    // tree is built in a panel that is set up.
    panel->InitUnitDockFormList(AUnitFormList);
    panel->DockClient()->SetDockStyle(ADockStyle);
    panel->SetDockStyle(ADockStyle);
    host->InitConjoinPanel(panel);
    panel->DockManager().LoadFromJson(AUnitFormList, AZone);
    // Named as the tab host is, so that the layout saves and finds it by name.
    host->setObjectName(AZone->GetString(QStringLiteral("name")));
    return host.release();
}

// A tab host or a conjoined host by the zone's orientation; none for another.
QWidget *HostFromZone(QWidget *AMainForm, IOrviUnitDockFormList *AUnitFormList, TOrviDockStyle *ADockStyle,
                      const plat::JsonPtr &AZone)
{
    if (!AZone || !AZone->IsKind(plat::TJsonKind::Object))
        return nullptr;
    if (OrientationIs(*AZone, "tab"))
        return TabHostFromZone(AMainForm, AUnitFormList, ADockStyle, AZone);
    if (OrientationIs(*AZone, "vert") || OrientationIs(*AZone, "horz"))
        return ConjoinHostFromZone(AMainForm, AUnitFormList, ADockStyle, AZone);
    return nullptr;
}

// The windows one load made and showed, undone when the load fails.
struct TLoadedWindows
{
    std::vector<QPointer<QWidget>> Shown;
    std::vector<QPointer<QWidget>> Made;

    // Hides first, then deletes. Views found through the form list are in Shown only: they existed
    // before the load, so they are hidden but not freed. A window destroyed in the meantime has a
    // null pointer, which both loops tolerate.
    void Undo()
    {
        for (const QPointer<QWidget> &window : Shown)
            if (window)
                window->hide();
        for (const QPointer<QWidget> &window : Made)
            delete window.data();
    }
};

QWidget *SpaceWindow(QWidget *AMainForm, IOrviUnitDockFormList *AUnitFormList, TOrviDockStyle *ADockStyle,
                     const plat::JsonPtr &ASpace, TLoadedWindows &ALoaded)
{
    const plat::JsonPtr zones = ASpace->Get(QStringLiteral("zoneList"));
    if (!zones)
        return AUnitFormList ? AUnitFormList->FindUnitDockForm(ASpace->GetString(QStringLiteral("name"))) : nullptr;
    // A host is built from exactly one zone; none or several give no window, and the caller skips
    // the space.
    if (!zones->IsKind(plat::TJsonKind::Array) || zones->Count() != 1)
        return nullptr;
    QWidget *host = HostFromZone(AMainForm, AUnitFormList, ADockStyle, zones->At(0));
    // Recorded at once, before ApplyWindowProps or show() can throw.
    if (host)
        ALoaded.Made.emplace_back(host);
    return host;
}

} // namespace

plat::JsonPtr TOrviSpaceLayoutPersistent::SaveToJson(const IOrviLayoutAlign *APageContainer,
                                                     const std::vector<QWidget *> &ASpaceList)
{
    plat::JsonPtr layout = plat::TJsonNode::Object();
    // The container's keys sit at the top level, beside "spaceList". Null windows are skipped, and
    // the list is written even when it is empty.
    if (APageContainer)
        APageContainer->SaveAlignInfoToJson(layout);
    plat::JsonPtr spaces = plat::TJsonNode::Array();
    for (QWidget *window : ASpaceList)
        if (window)
            spaces->Append(SpaceJson(window));
    layout->Set(QStringLiteral("spaceList"), spaces);
    return layout;
}

void TOrviSpaceLayoutPersistent::ReadFromJson(IOrviLayoutAlign *APageContainer, QWidget *AMainForm,
                                              IOrviUnitDockFormList *AUnitFormList, TOrviDockStyle *ADockStyle,
                                              const plat::JsonPtr &ALayoutJo)
{
    if (!ALayoutJo || !ALayoutJo->IsKind(plat::TJsonKind::Object))
        return;
    if (APageContainer)
        APageContainer->LoadAlignInfoFromJson(ALayoutJo);
    const plat::JsonPtr spaces = ALayoutJo->Get(QStringLiteral("spaceList"));
    if (!spaces || !spaces->IsKind(plat::TJsonKind::Array))
        return;
    // Declared outside the try block, so the bracket is still open while Undo runs.
    TOrviDockLoadBracket bracket;
    TLoadedWindows loaded;
    try {
        for (const plat::JsonPtr &space : spaces->Elements()) {
            if (!space || !space->IsKind(plat::TJsonKind::Object))
                continue;
            // The main form is neither shown nor recorded here, so a failure leaves it with
            // whatever was applied up to then.
            if (AMainForm && AMainForm->objectName() == space->GetString(QStringLiteral("name"))) {
                LoadMainSpace(AMainForm, AUnitFormList, space);
                continue;
            }
            if (QWidget *window = SpaceWindow(AMainForm, AUnitFormList, ADockStyle, space, loaded)) {
                // The bounds are set before show(), so the window appears at its stored place.
                ApplyWindowProps(window, space, TWindowProps::WithName);
                window->show();
                loaded.Shown.emplace_back(window);
            }
        }
    } catch (...) {
        loaded.Undo();
        throw;
    }
}

void TOrviSpaceLayoutPersistent::FixedupPosition(QWidget *AMainForm, const plat::JsonPtr &ALayoutJo)
{
    const plat::JsonPtr spaces = ALayoutJo ? ALayoutJo->Get(QStringLiteral("spaceList")) : plat::JsonPtr();
    TOrviDockServer *server = TOrviDockServer::Of(AMainForm);
    if (!spaces || !spaces->IsKind(plat::TJsonKind::Array) || !server)
        return;
    TOrviDockLoadBracket bracket;
    for (const plat::JsonPtr &space : spaces->Elements()) {
        if (!space || !space->IsKind(plat::TJsonKind::Object) ||
            space->GetString(QStringLiteral("name")) != AMainForm->objectName())
            continue;
        const plat::JsonPtr zones = space->Get(QStringLiteral("zoneList"));
        if (!zones || !zones->IsKind(plat::TJsonKind::Array))
            continue;
        // Nothing is created in this pass, and the spaces of other windows were skipped above.
        for (const plat::JsonPtr &zone : zones->Elements())
            if (zone && zone->IsKind(plat::TJsonKind::Object))
                if (TOrviDockPanel *panel = server->FindPanel(zone->GetString(QStringLiteral("name"))))
                    panel->DockManager().UpdatePosition(zone);
    }
}
