/*
 * Turns the sheets of a form into dockable views and keeps them alive, placed and findable until
 * the layout goes. Build either reads a stored arrangement or falls back to the first sheet, then
 * realigns the panels that hold windows and calls AfterBuild last. Views enter through
 * AddSheetUnitView, which fills the view list; tool bar, control and focus requests are answered
 * by walking that list. FLayoutData is kept from Build because FixupPosition needs the same data
 * again later. DeActivateView and ActivateView work as a pair through FDeActiveViewList.
 */
#include "OrviSpaceBaseLayout.h"

#include "DockSheetUnitView.h"
#include "GridDockSheetUnitView.h"
#include "GxCustomDataGrid.h"
#include "GxShapeJson.h"
#include "OrviAligner.h"
#include "OrviDockClient.h"
#include "OrviDockServer.h"
#include "OrviDockStyle.h"
#include "OrviFieldMap.h"
#include "OrviFormGridManager.h"
#include "OrviMessageLayer.h"
#include "OrviSheetInfo.h"
#include "OrviSpaceLayoutPersistent.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateDesignHelper.h"

#include <algorithm>

namespace {

// Given to the panels in the constructor, before any stored layout is read.
constexpr int EdgeDockSize = 200;
constexpr plat::TColor ButtonFace = 0xFF00000F;
// Off the screen while it is docked into the client panel.
constexpr int OutOfSightLeft = -1000;

} // namespace

// ---------------------------------------------------------------- view list

TOrviUnitViewList::~TOrviUnitViewList()
{
    // The connections capture this list and have no context object, so Qt would not drop them by
    // itself. A view destroyed after the list would call into freed memory.
    for (const auto &watch : FWatches)
        QObject::disconnect(watch.second);
}

void TOrviUnitViewList::Notify(TDockSheetUnitView *AItem, TOrviListNotification AAction)
{
    // The destroyed signal comes from the QObject destructor, when the view part of the object is
    // already gone. The captured pointer therefore serves only as a key and must not be
    // dereferenced in Remove or here.
    if (AAction == TOrviListNotification::lnAdded) {
        FWatches[AItem] = QObject::connect(AItem, &QObject::destroyed, [this, AItem] { Remove(AItem); });
        return;
    }
    // Reached for every action but lnAdded, also when the destroyed handler itself called Remove.
    // Dropping the connection here keeps a view that left the list early from being removed a
    // second time when it dies.
    if (const auto watch = FWatches.find(AItem); watch != FWatches.end()) {
        QObject::disconnect(watch->second);
        FWatches.erase(watch);
    }
}

// A host holding a view lies between the view and the layout.
QWidget *TOrviUnitViewList::FindUnitDockForm(const QString &AFormName)
{
    // Views are taken in list order, and the hosts around one view are tried before the next view.
    // With view A inside host H, followed by view B, the order of comparison is A, H, B. The climb
    // stops at the layout, so hosts further out are not found.
    for (TDockSheetUnitView *view : *this) {
        if (view->objectName() == AFormName)
            return view;
        for (QWidget *parent = view->parentWidget(); parent && parent != &FOwner; parent = parent->parentWidget())
            if (dynamic_cast<IOrviDockHostForm *>(parent) && parent->objectName() == AFormName)
                return parent;
    }
    return nullptr;
}

IOrviFormDockObserver *TOrviUnitViewList::GetDockObserver()
{
    return &FOwner;
}

// ---------------------------------------------------------------- layout

TOrviSpaceBaseLayout::TOrviSpaceBaseLayout(QWidget *AOwner, bool AIsDesignTime)
    : TOrviFormContent(AOwner, AIsDesignTime), FDockStyle(new TOrviDockStyle(this)),
      FDockServer(new TOrviDockServer(this))
{
    // The panels get the address of FUnitViewList, so the list has to stay at one place for as
    // long as they use it.
    FCustomAlignInfo.InitDef();
    FDockServer->SetDockStyle(FDockStyle);
    for (TOrviDockPanel *panel : FDockServer->Panels()) {
        panel->InitUnitDockFormList(&FUnitViewList);
        panel->SetDockSiteSize(EdgeDockSize);
    }
}

// Host windows made while the user docked belong to no window of the
// layout: they go here, as the views do.
TOrviSpaceBaseLayout::~TOrviSpaceBaseLayout()
{
    try {
        FDeActiveViewList.clear();
        for (QWidget *window : OwnWindows())
            if (auto *host = dynamic_cast<IOrviDockHostForm *>(window)) {
                // Undocking comes before the delete because a widget takes its children with it,
                // and a view still inside would go along with the host. Floating views without a
                // host fail the cast and are left for the loop below.
                host->UnDockClient();
                delete window;
            }
        // Works on a copy: each delete fires destroyed, which takes the view out of FUnitViewList
        // and would upset a loop over the list itself.
        const std::vector<TDockSheetUnitView *> views(FUnitViewList.begin(), FUnitViewList.end());
        for (TDockSheetUnitView *view : views)
            delete view;
    } catch (...) {
        // Nothing may leave a destructor; what is left goes with the widget.
    }
}

// Anything that is not a JSON object, null included, counts as a form without an arrangement.
// AfterBuild runs when all views are placed, so a derived class may rely on them there.
void TOrviSpaceBaseLayout::Build(const plat::JsonPtr &AData)
{
    FLayoutData = AData;
    if (AData && AData->IsKind(plat::TJsonKind::Object))
        BuildFromLayoutData(AData);
    else
        BuildFirstSheetOnly();
    RealignDockedPanels();
    AfterBuild();
}

void TOrviSpaceBaseLayout::BuildFromLayoutData(const plat::JsonPtr &AData)
{
    // Lives to the end of the method, so it spans both the making of the views and the reading of
    // their places.
    TOrviDockLoadBracket bracket;
    // All views are made before the layout is read, since its nodes refer to them by name. With no
    // sheet list the loop is skipped, but the layout is still read.
    if (SheetInfoList())
        for (TOrviSheetInfo *info : *SheetInfoList()) {
            TDockSheetUnitView *view = AddSheetUnitView(info);
            view->show();
            if (!IsDesignTime())
                view->UpdateToRunTimeMode();
        }
    TOrviSpaceLayoutPersistent().ReadFromJson(PageContainer(), this, &FUnitViewList, FDockStyle, AData);
}

// A form never arranged shows its first sheet in the client panel and
// forgets the others.
void TOrviSpaceBaseLayout::BuildFirstSheetOnly()
{
    // Does nothing to the sheets when views already exist, so a repeated call neither adds a view
    // nor deletes a sheet. The align info goes back to its defaults in either case.
    TOrviSheetInfoList *sheets = SheetInfoList();
    if (FUnitViewList.Count() == 0 && sheets && sheets->Count() > 0) {
        TDockSheetUnitView *view = AddSheetUnitView(sheets->First());
        view->move(OutOfSightLeft, view->y());
        view->show();
        TOrviDockTree &client = FDockServer->Panels()[std::size_t(TOrviDockPanelSide::Custom)]->DockManager();
        client.InsertControl(view, TOrviDockAlign::None);
        client.Realign();
        // Counts down so that a removal does not shift the sheets still to be visited. With four
        // sheets, indexes 3, 2 and 1 go and index 0, the one just shown, stays.
        for (int i = sheets->Count() - 1; i >= 1; --i)
            DeleteSheet(sheets->Items(i));
    }
    FCustomAlignInfo.InitDef();
}

void TOrviSpaceBaseLayout::DeleteSheet(TOrviSheetInfo *ASheetInfo)
{
    // The grid leaves the manager before it is deleted, so the manager is not left with a pointer
    // to a dead grid. The sheet info goes last because the grid is reached through it.
    if (auto *gridInfo = dynamic_cast<TOrviGridExInfo *>(ASheetInfo); gridInfo && gridInfo->Grid()) {
        TGxCustomDataGrid *grid = gridInfo->Grid();
        if (GridManager())
            GridManager()->Remove(grid);
        delete grid;
    }
    SheetInfoList()->Remove(ASheetInfo);
}

void TOrviSpaceBaseLayout::RealignDockedPanels()
{
    for (TOrviDockPanel *panel : FDockServer->Panels())
        if (panel->HoldsWindows())
            panel->DockManager().Realign();
}

void TOrviSpaceBaseLayout::FixupPosition()
{
    // The order matters: split positions first, then the panels that follow from them, then the
    // page around the layout.
    if (FUnitViewList.Count() == 0)
        return;
    TOrviSpaceLayoutPersistent().FixedupPosition(this, FLayoutData);
    RealignDockedPanels();
    if (PageContainer())
        PageContainer()->UpdateAlign();
}

void TOrviSpaceBaseLayout::showEvent(QShowEvent *AEvent)
{
    TOrviFormContent::showEvent(AEvent);
    // Runs at each showing, after the base class has handled the event, and only for the client
    // panel.
    FDockServer->Panels()[std::size_t(TOrviDockPanelSide::Custom)]->DockManager().Realign();
}

void TOrviSpaceBaseLayout::CustomAlign(const QPoint &APosOffset, const QRect &AClientRect)
{
    TOrviAligner::Execute(PageContainer(), this, ExtraInfoLayout(), FCustomAlignInfo, IsDlgMode(), APosOffset,
                          AClientRect);
}

// ---------------------------------------------------------------- tool bars

QString TOrviSpaceBaseLayout::GetToolBarName(int AIndex) const
{
    return FUnitViewList.Items(AIndex)->GetInnerName();
}

QString TOrviSpaceBaseLayout::GetToolBarCaption(int AIndex) const
{
    return FUnitViewList.Items(AIndex)->windowTitle();
}

int TOrviSpaceBaseLayout::IndexOfToolBar(const QString &AName) const
{
    // The cast away from const is there because FindUnitDockForm is not a const method; the search
    // changes nothing. The name may also match a host window, which the cast below turns into
    // null, so a host is never reported as a tool bar.
    const QWidget *found = const_cast<TOrviUnitViewList &>(FUnitViewList).FindUnitDockForm(AName);
    return FUnitViewList.IndexOf(dynamic_cast<const TDockSheetUnitView *>(found));
}

TOrviToolBar *TOrviSpaceBaseLayout::GetToolBar(const QString &AToolBarName) const
{
    const int index = IndexOfToolBar(AToolBarName);
    return index < 0 ? nullptr : FUnitViewList.Items(index)->GetToolBar();
}

void TOrviSpaceBaseLayout::HideToolBar(const std::function<bool(const QString &)> &AExceptToolBarChecker)
{
    // An empty checker spares nothing. With three views and a checker that accepts one inner name,
    // two tool bars are hidden.
    for (TDockSheetUnitView *view : FUnitViewList)
        if (!AExceptToolBarChecker || !AExceptToolBarChecker(view->GetInnerName()))
            view->SetToolBarVisible(false);
}

// ---------------------------------------------------------------- views

QObject *TOrviSpaceBaseLayout::FindFormCtrl(const QString &ACtrlClassName, const QString &ACtrlName) const
{
    for (TDockSheetUnitView *view : FUnitViewList)
        if (QObject *found = view->FindFormCtrl(ACtrlClassName, ACtrlName))
            return found;
    return nullptr;
}

void TOrviSpaceBaseLayout::SetFocusByControl(QWidget *AControl)
{
    // Stops at the first view that reports success, so later views are not asked.
    for (TDockSheetUnitView *view : FUnitViewList)
        if (view->SetFocusByControl(AControl))
            return;
}

TDockSheetUnitView *TOrviSpaceBaseLayout::AddSheetUnitView(TOrviSheetInfo *ASheetInfo)
{
    // The sheet info must not be null. The view comes back hidden, and the caller has to show or
    // dock it.
    TDockSheetUnitView *view = TDockSheetUnitViewRegister::CreateView(ASheetInfo->SheetType(), this).release();
    view->InitPageService(PageService());
    view->InitDockObserver(this);
    view->InitSheetList(SheetInfoList());
    view->InitCmdManager(CommandManager());
    view->hide();
    view->DockClient()->SetDockStyle(FDockStyle);
    view->SetCanFloat(true);
    // This name is what FindSheetUnitView and FindUnitDockForm compare, so it has to be set before
    // anyone looks the view up.
    view->setObjectName(ASheetInfo->DockerName());
    view->BindSheetInfo(ASheetInfo);
    view->UpdateCaption(ASheetInfo->Caption());
    view->UpdateIsDesignMode(IsDesignTime());
    // Adding it also starts the watch on its destruction, see Notify.
    FUnitViewList.Add(view);
    return view;
}

TDockSheetUnitView *TOrviSpaceBaseLayout::AddSheetUnitView(const QString &ASheetType)
{
    TOrviSheetInfo *info = SheetInfoList()->AddSheetExInfo(ASheetType);
    // The docker name becomes the view's object name, so a new view can be found under its sheet's
    // name.
    info->SetDockerName(info->Name());
    if (auto *gridInfo = dynamic_cast<TOrviGridExInfo *>(info)) {
        // The grid is set before the view is made, because the view binds to the sheet info at
        // once.
        gridInfo->SetGrid(CreateGrid(info->Name(), ASheetType));
        if (ASheetType == TOrviFileListSheetInfo::GetSheetType())
            gridInfo->SetHideGridLineAtRunTime(true);
    }
    return AddSheetUnitView(info);
}

TDockSheetUnitView *TOrviSpaceBaseLayout::FindSheetUnitView(const QString &AName) const
{
    const auto found = std::find_if(FUnitViewList.begin(), FUnitViewList.end(),
                                    [&AName](const TDockSheetUnitView *AView) { return AView->objectName() == AName; });
    return found == FUnitViewList.end() ? nullptr : *found;
}

// Its place in the docking goes first.
void TOrviSpaceBaseLayout::ReleaseSheetUnitView(TDockSheetUnitView *AView)
{
    if (!AView)
        return;
    // Leaving the list also ends the watch, so the delete below does not call back into Remove.
    FUnitViewList.Remove(AView);
    OrviUnDockWindow(AView);
    delete AView;
}

bool TOrviSpaceBaseLayout::CanCloseView(QWidget *AView)
{
    const auto *gridView = dynamic_cast<const TGridDockSheetUnitView *>(AView);
    return !gridView || DoDeletingGrid(gridView->Grid());
}

// ---------------------------------------------------------------- activation

QWidget *TOrviSpaceBaseLayout::OwnWindowOf(TDockSheetUnitView *AView) const
{
    // A docked view shares its top-level window with the layout. Any other result is a floating
    // view itself or the outermost host around it.
    QWidget *own = AView->window();
    return own == window() ? nullptr : own;
}

std::vector<QWidget *> TOrviSpaceBaseLayout::OwnWindows() const
{
    std::vector<QWidget *> windows;
    // Views in one host share a window, which is listed once: two views tabbed in a floating host
    // and one docked view give a single entry.
    for (TDockSheetUnitView *view : FUnitViewList)
        if (QWidget *own = OwnWindowOf(view); own && std::find(windows.begin(), windows.end(), own) == windows.end())
            windows.push_back(own);
    return windows;
}

// Only windows shown now: a view that client logic hid stays hidden when
// the page comes back.
void TOrviSpaceBaseLayout::DeActivateView()
{
    // The list is made anew at each call from what is visible, so a second call before
    // ActivateView would find nothing and forget the windows to bring back.
    FDeActiveViewList.clear();
    for (QWidget *own : OwnWindows())
        if (own->isVisible())
            FDeActiveViewList.emplace_back(own);
    for (const QPointer<QWidget> &own : FDeActiveViewList)
        own->hide();
    FDockServer->SetEnableDock(false);
}

void TOrviSpaceBaseLayout::ActivateView()
{
    for (const QPointer<QWidget> &own : FDeActiveViewList)
        if (own)
            own->show();
    FDockServer->SetEnableDock(true);
}

// ---------------------------------------------------------------- tables

void TOrviSpaceBaseLayout::InitFixedupTableMapGrid(TOrviUserTemplate *ATemplate)
{
    if (!ATemplate)
        return;
    // The check only warns. The tables are bound afterwards whether or not a grid was missing.
    if (IsDesignTime())
        WarnMissingGrids(*ATemplate);
    TOrviUserTemplateDesignHelper::FixedupTemplateTableMapedGrid(*ATemplate, GridManager());
}

void TOrviSpaceBaseLayout::WarnMissingGrids(const TOrviUserTemplate &ATemplate) const
{
    const auto missing = [this](const QString &AGridName) {
        // An empty name means no grid is bound and counts as fine.
        return !AGridName.isEmpty() && !TOrviGridSheetHelper::FindGrid(SheetInfoList(), AGridName);
    };
    for (const TOrviTableMap *table : ATemplate.TableMaps()) {
        if (TOrviUserTemplateDesignHelper::IsSysTable(ATemplate, table))
            continue;
        // A detail table has one grid for the whole table, so its fields are not looked at. A
        // single-data table is checked field by field: three fields, two of them naming grids that
        // are not found, give two warnings.
        if (!table->IsSingleData()) {
            if (missing(table->GridName))
                ShowWarningMsg(QStringLiteral("明细表%1绑定的表格%2未找到，保存后会丢失绑定的表格信息,请注意检查!")
                                   .arg(table->Caption(), table->GridName),
                               QStringLiteral("警告"));
            continue;
        }
        for (const auto &field : *table)
            if (missing(field->GridName()))
                ShowWarningMsg(QStringLiteral("基础数据项%1绑定的表格%2未找到，保存后会丢失绑定的表格信息,请注意检查!")
                                   .arg(field->Caption(), field->GridName()),
                               QStringLiteral("警告"));
    }
}

// ---------------------------------------------------------------- align keys

void TOrviSpaceBaseLayout::SetBgColor(plat::TColor AValue)
{
    // Changes one role on a copy of the palette, so the other colours stay. GetBgColor reads the
    // same role back.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, plat::ToQColor(AValue));
    setPalette(colours);
}

plat::TColor TOrviSpaceBaseLayout::GetBgColor() const
{
    return plat::FromQColor(palette().color(QPalette::Window));
}

void TOrviSpaceBaseLayout::SetPaddingLeft(int AValue)
{
    // The margins come back by value, so the changed set has to be handed to the widget again. No
    // separate padding is stored; the getters read these margins.
    setContentsMargins(WithMarginSide(contentsMargins(), &QMargins::setLeft, AValue));
}

void TOrviSpaceBaseLayout::SetPaddingTop(int AValue)
{
    setContentsMargins(WithMarginSide(contentsMargins(), &QMargins::setTop, AValue));
}

void TOrviSpaceBaseLayout::SetPaddingRight(int AValue)
{
    setContentsMargins(WithMarginSide(contentsMargins(), &QMargins::setRight, AValue));
}

void TOrviSpaceBaseLayout::SetPaddingBottom(int AValue)
{
    setContentsMargins(WithMarginSide(contentsMargins(), &QMargins::setBottom, AValue));
}

void TOrviSpaceBaseLayout::LoadAlignInfoFromJson(const plat::JsonPtr &AJson)
{
    // Without an object the present width, colour and constraints stay as they are.
    if (!AJson)
        return;
    SetBoarderWidthEx(int(AJson->GetInteger(QStringLiteral("borderWidth"))));
    SetBgColor(GxShapeJson::HtmlToColor(AJson->GetString(QStringLiteral("bgColor")), ButtonFace));
    FCustomAlignInfo.ReadFormJson(AJson);
}
