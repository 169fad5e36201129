/*
 * Implements the design-time space layout: a side panel with the view tree and property grid,
 * preset arrangements, and rulers and title editing on grids. Docking events arrive through the
 * View methods; closing and docking post a message to TOrviCmdMsgReceiver, which calls back into
 * the layout later. FActivatedView holds the current view, which the tree selection and the
 * grabber follow. Hidden views collect in a list until a timer shows them as tool windows. The
 * helpers work on this object, so the destructor takes them apart by hand in a set order.
 */
#include "SpaceDesignLayout.h"

#include "DockViewGrabber.h"
#include "FixedRowColDesigner.h"
#include "GridDockSheetUnitView.h"
#include "GxCustomDataGrid.h"
#include "GxShapeJson.h"
#include "GxTreeGrid.h"
#include "VornTreeView.h"
#include "OneGridPageLayout.h"
#include "OrviAddTableCmd.h"
#include "OrviDockClient.h"
#include "OrviDockServer.h"
#include "OrviDockSheetUnitCmd.h"
#include "OrviDockTabHostForm.h"
#include "OrviExceptionMessage.h"
#include "OrviFormLayoutConfig.h"
#include "OrviMessageLayer.h"
#include "OrviComponent.h"
#include "OrviMsgReceiver.h"
#include "OrviPageEvent.h"
#include "OrviSheetInfo.h"
#include "OrviSpaceDesignTreeControllor.h"
#include "OrviSpaceLayoutPersistent.h"
#include "OrviSpaceLayoutProxies.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "WidgetKit.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace SpaceDesignLayoutParts {

// Dispatch tells these three messages apart by value alone, so they must stay distinct.
constexpr plat::UINT WM_UPDATE_CTRLS = 3032;
constexpr plat::UINT WM_DELETE_VIEW = 3044;
constexpr plat::UINT WM_EDIT_GRID_TITLE = 3041;
constexpr int RulerTopDistance = 5;
constexpr int RulerLeftDistance = 10;
constexpr int PropPanelWidth = 245;
constexpr int SpacePanelHeight = 265;
constexpr int PresetDlgWidth = 800;
constexpr int PresetDlgHeight = 600;
constexpr int OffScreenViewLeft = -1000;

TOrviDockPanel &PanelOf(const TOrviSpaceBaseLayout &ALayout, TOrviDockPanelSide ASide)
{
    // The enum's value is the index, so Panels() must follow the order of TOrviDockPanelSide.
    return *ALayout.DockServer().Panels()[std::size_t(ASide)];
}

} // namespace SpaceDesignLayoutParts

using namespace SpaceDesignLayoutParts;

// Runs what a docking step caused once that step is over: the tree rebuild
// (3032) and the recording of a closed view (3044). A window destroyed
// before its message is handled is skipped.
class TSpaceDesignLayout::TOrviCmdMsgReceiver : public TOrviMsgReceiver
{
public:
    explicit TOrviCmdMsgReceiver(TSpaceDesignLayout &AOwner)
        : TOrviMsgReceiver(TOrviMsgDelivery::ASync), FOwner(AOwner)
    {
    }

    void ExecuteUpdateCtrls() { plat::PostMessage(Handle(), WM_UPDATE_CTRLS); }
    void ExecuteDBGridClick(TGxCustomDataGrid *AGrid, bool IsDbClickColTitile, int ACol, int ARow)
    {
        // Dispatch takes the target from these fields and only the kind of title from the message:
        // LParam 0 is a column title, 1 a row title. FTitleGrid turns null if the grid is
        // destroyed before that.
        FTitleGrid = AGrid;
        FDBEditCol = ACol;
        FDBEditRow = ARow;
        plat::PostMessage(Handle(), WM_EDIT_GRID_TITLE, plat::WPARAM(reinterpret_cast<quintptr>(AGrid)),
                          IsDbClickColTitile ? 0 : 1);
    }
    void ExecuteDelSheetUnitView(QWidget *AClosedView)
    {
        // One entry is queued for each message posted, and Dispatch takes one from the front for
        // each message handled, which keeps the two in step.
        FClosed.emplace_back(AClosedView);
        plat::PostMessage(Handle(), WM_DELETE_VIEW, 0, plat::LPARAM(reinterpret_cast<quintptr>(AClosedView)));
    }

protected:
    void Dispatch(plat::TMessage &AMessage) override
    {
        // A standard exception from the layout ends here as a warning and does not pass into the
        // message loop.
        try {
            if (AMessage.Msg == WM_UPDATE_CTRLS)
                return FOwner.UpdateCtrls();
            if (AMessage.Msg == WM_EDIT_GRID_TITLE) {
                if (FTitleGrid)
                    FOwner.EditGridTitle(FTitleGrid, AMessage.LParam == 1, QPoint(FDBEditCol, FDBEditRow));
                return;
            }
            if (AMessage.Msg == WM_DELETE_VIEW && !FClosed.empty()) {
                const QPointer<QWidget> closed = FClosed.front();
                // Removed before the call and also when the view is gone. With A and B queued and
                // A destroyed, the first message drops A and the second still records B; an
                // exception while recording cannot leave an old entry behind either.
                FClosed.erase(FClosed.begin());
                if (closed)
                    FOwner.RecordDeleteView(closed);
                return;
            }
        } catch (const std::exception &E) {
            ShowWarningMsg(ExceptionMessage(E), QStringLiteral("警告"));
            return;
        }
        TOrviMsgReceiver::Dispatch(AMessage);
    }

private:
    TSpaceDesignLayout &FOwner;
    std::vector<QPointer<QWidget>> FClosed;
    QPointer<TGxCustomDataGrid> FTitleGrid;
    int FDBEditCol = 0;
    int FDBEditRow = 0;
};

TSpaceDesignLayout::TSpaceDesignLayout(QWidget *AOwner, bool)
    : TOrviSpaceBaseLayout(AOwner, true), FShowUnDockTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("SpaceDesignLayout"));
    // Comes first so that the panel's widgets exist when the tree controllor is made on this
    // object.
    CreateSidePanel();
    FPageAppEvents = new TOrviPageAppEvents(this);
    FPageAppEvents->OnModalBegin = [this](QObject *) {
        if (FViewGrabber)
            FViewGrabber->hide();
    };
    TOrviMultiPageEventsCaster::Instance().AddAppEvent(FPageAppEvents);
    FCmdSynsHandler = TOrviProxy::Create<TOrviCmdMsgReceiver>(*this);
    FSpaceTreeControllor = std::make_unique<TOrviSpaceDesignTreeControllor>(*this);
    FFormControlProxy = std::make_unique<TOrviFormControlProxy>(*this);
    FWindowProxy = std::make_unique<TOrviWindowControlProxy>(*this);
    FViewGrabber = new TDockViewGrabber(this);
    // A lone view gets no grabber: with one sheet, or without a sheet list, AVisible becomes
    // false; with two it is true.
    FViewGrabber->OnVisibleEvent = [this](bool &AVisible) {
        AVisible = SheetInfoList() && SheetInfoList()->Count() >= 2;
    };
    FShowUnDockTimer->setObjectName(QStringLiteral("tmrShowUnDock"));
    FShowUnDockTimer->setInterval(ShowUnDockInterval);
    connect(FShowUnDockTimer, &QTimer::timeout, this, [this] { ShowUnDockTimerTick(); });
}

// The title editor still tells the content it goes; the grabber, the page
// events and the receiver go before the views do.
TSpaceDesignLayout::~TSpaceDesignLayout()
{
    // Deleting the editor emits destroyed, whose handler reads OnGridTitleEditorOperation, so this
    // has to happen while the members of this class still exist.
    delete FGridTitleEditor.data();
    delete FGridRuler.data();
    delete FViewGrabber.data();
    delete FPageAppEvents;
    FCmdSynsHandler.reset();
    FUnDockHideFormList.clear();
    FSpaceTreeControllor.reset();
    // InitPropertyPage may have moved the panel to another parent, where this object's child
    // cleanup does not reach it. If that parent has deleted it already, the pointer is null and
    // the delete does nothing.
    delete FPnlProp.data();
}

TDockViewGrabber &TSpaceDesignLayout::ViewGrabber() const
{
    return *FViewGrabber;
}

QString TSpaceDesignLayout::DataGridType()
{
    return TOrviDataGridSheetInfo::GetSheetType();
}

// ---------------------------------------------------------------- side panel

QToolButton *TSpaceDesignLayout::AddToolButton(QWidget *ABar, const char *AName, const char *ACaption)
{
    // The bar must have a layout before the first call. The caption doubles as the tooltip, which
    // a caller can replace afterwards, as is done for btnDelView.
    auto *button = WidgetKit::Named<QToolButton>(*ABar, AName);
    button->setText(QString::fromUtf8(ACaption));
    button->setToolTip(button->text());
    ABar->layout()->addWidget(button);
    return button;
}

QMenu *TSpaceDesignLayout::AddKindMenu(QToolButton *AButton, const char *AName,
                                       const std::array<const char *, 3> &ACaptions,
                                       const std::function<void(const QString &)> &AAction)
{
    auto *menu = WidgetKit::Named<QMenu>(*AButton, AName);
    // Captions and kinds are paired by index, so a caller lists its captions in the order data
    // grid, file list, browser.
    const QString kinds[] = {DataGridType(), TOrviFileListSheetInfo::GetSheetType(),
                             TOrviBrowserSheetInfo::GetSheetType()};
    for (std::size_t i = 0; i < ACaptions.size(); ++i)
        menu->addAction(QString::fromUtf8(ACaptions[i]), this, [AAction, kind = kinds[i]] { AAction(kind); });
    AButton->setMenu(menu);
    AButton->setPopupMode(QToolButton::InstantPopup);
    return menu;
}

// Builds the panel hidden and with this layout as its parent; InitPropertyPage later moves it into
// its page and shows it.
void TSpaceDesignLayout::CreateSidePanel()
{
    FPnlProp = new QWidget(this);
    FPnlProp->setObjectName(QStringLiteral("pnlProp"));
    FPnlProp->setFixedWidth(PropPanelWidth);
    FPnlProp->hide();
    auto *column = new QVBoxLayout(FPnlProp);
    column->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Vertical, FPnlProp);
    splitter->setObjectName(QStringLiteral("spl1"));
    column->addWidget(splitter);
    auto *space = new QWidget(splitter);
    space->setObjectName(QStringLiteral("pnlSpace"));
    space->setMinimumHeight(SpacePanelHeight);
    auto *spaceColumn = new QVBoxLayout(space);
    // The adding buttons with their kind menus, then the others.
    auto *bar = new QWidget(space);
    bar->setLayout(new QHBoxLayout);
    bar->layout()->setContentsMargins(0, 0, 0, 0);
    spaceColumn->addWidget(bar);
    auto *bar2 = new QWidget(space);
    bar2->setLayout(new QHBoxLayout);
    bar2->layout()->setContentsMargins(0, 0, 0, 0);
    spaceColumn->addWidget(bar2);
    // Makes the menu callback for one dock side. AAlign is captured by value because the callback
    // outlives this call.
    const auto splitMenu = [this](TOrviDockAlign AAlign) {
        return [this, AAlign](const QString &AKind) { SplitView(AAlign, AKind); };
    };
    btnAddHorz = AddToolButton(bar, "btnAddHorz", "垂直拆分");
    btnAddHorzMenu = AddToolButton(bar, "btnAddHorzMenu", "");
    popupMenuAddHorz = AddKindMenu(btnAddHorzMenu, "popupMenuAddHorz", {"添加数据表格", "添加文件列表", "添加浏览器"},
                                   splitMenu(TOrviDockAlign::Right));
    btnAddVert = AddToolButton(bar, "btnAddVert", "水平拆分");
    btnAddVertMenu = AddToolButton(bar, "btnAddVertMenu", "");
    popupMenuAddVert = AddKindMenu(btnAddVertMenu, "popupMenuAddVert", {"添加数据表格", "添加文件列表", "添加浏览器"},
                                   splitMenu(TOrviDockAlign::Bottom));
    btnAddPage = AddToolButton(bar, "btnAddPage", "添加标签页");
    btnAddPageMenu = AddToolButton(bar, "btnAddPageMenu", "");
    popupMenuAddPage = AddKindMenu(btnAddPageMenu, "popupMenuAddPage",
                                   {"添加标签页（数据表格）", "添加标签页（文件列表）", "添加标签页（浏览器）"},
                                   [this](const QString &AKind) { AddTabPage(AKind); });
    btnFloat = AddToolButton(bar2, "btnFloat", "取消停靠");
    btnAddView = AddToolButton(bar2, "btnAddView", "添加表格");
    btnDelView = AddToolButton(bar2, "btnDelView", "删除");
    btnDelView->setToolTip(QStringLiteral("删除所选窗体"));
    btnAddFileList = AddToolButton(bar2, "btnAddFileList", "添加文件列表");
    btnAddFileList->hide();
    // The stretch follows the last button, so the buttons stay together at the left. The casts
    // hold because both bars were given a QHBoxLayout above.
    static_cast<QHBoxLayout *>(bar->layout())->addStretch();
    static_cast<QHBoxLayout *>(bar2->layout())->addStretch();
    connect(btnAddHorz, &QToolButton::clicked, this, [this] { btnAddHorzClick(); });
    connect(btnAddVert, &QToolButton::clicked, this, [this] { btnAddVertClick(); });
    connect(btnAddPage, &QToolButton::clicked, this, [this] { btnAddPageClick(); });
    connect(btnFloat, &QToolButton::clicked, this, [this] { btnFloatClick(); });
    connect(btnDelView, &QToolButton::clicked, this, [this] { btnDelViewClick(); });
    connect(btnAddView, &QToolButton::clicked, this, [this] { btnAddViewClick(); });
    connect(btnAddFileList, &QToolButton::clicked, this, [this] { btnAddFileListClick(); });
    tvSpace = new TVornTreeView(space);
    tvSpace->setObjectName(QStringLiteral("tvSpace"));
    spaceColumn->addWidget(tvSpace);
    auto *itemProp = new QWidget(splitter);
    itemProp->setObjectName(QStringLiteral("pnlItemProp"));
    auto *propColumn = new QVBoxLayout(itemProp);
    pnlPropTitle = new QLabel(QStringLiteral("属性"), itemProp);
    pnlPropTitle->setObjectName(QStringLiteral("pnlPropTitle"));
    propColumn->addWidget(pnlPropTitle);
    treeGridProperty = new TVornTreeGrid(itemProp);
    treeGridProperty->setObjectName(QStringLiteral("treeGridProperty"));
    propColumn->addWidget(treeGridProperty);
}

void TSpaceDesignLayout::InitPropertyPage(QWidget *AParent)
{
    if (!FPnlProp || !AParent)
        return;
    // setParent() hides the widget, hence the show() at the end. The fixed width from
    // CreateSidePanel is lifted so that the new parent's layout can size the panel.
    FPnlProp->setParent(AParent);
    FPnlProp->setMinimumWidth(0);
    FPnlProp->setMaximumWidth(QWIDGETSIZE_MAX);
    if (!AParent->layout())
        new QVBoxLayout(AParent);
    AParent->layout()->addWidget(FPnlProp);
    FPnlProp->show();
}

// ---------------------------------------------------------------- presets

void TSpaceDesignLayout::StartPreset()
{
    // Common start of the presets. The tree built by AfterBuild does not have the preset's new
    // views yet, which is why each preset calls UpdateCtrls again at its end.
    if (FormLayout()) {
        FormLayout()->GetDlgLayout().SetWidth(PresetDlgWidth);
        FormLayout()->GetDlgLayout().SetHeight(PresetDlgHeight);
    }
    SetBoarderWidthEx(0);
    CustomAlignInfo().InitDef();
    show();
    AfterBuild();
}

void TSpaceDesignLayout::DockIntoPanel(TOrviDockPanel &APanel, TDockSheetUnitView &AView)
{
    // Moved out to the left before show(), so a view that is still a window of its own does not
    // flash up at its old place before InsertControl takes it.
    AView.move(OffScreenViewLeft, AView.y());
    AView.show();
    APanel.DockManager().InsertControl(&AView, TOrviDockAlign::None);
    APanel.DockManager().Realign();
}

// A data grid view into the panel unless it holds one already.
TDockSheetUnitView *TSpaceDesignLayout::AddViewIntoPanel(TOrviDockPanelSide ASide, bool AZebra)
{
    TOrviDockPanel &panel = PanelOf(*this, ASide);
    // A filled panel is left as it is, so running a preset again adds no second view there.
    // Callers must expect null.
    if (panel.HoldsWindows())
        return nullptr;
    TDockSheetUnitView *view = TOrviAddDockSheetUnitCmd::AddDockSheet(*this, DataGridType());
    auto *gridView = dynamic_cast<TGridDockSheetUnitView *>(view);
    if (gridView && gridView->GridExInfo())
        gridView->GridExInfo()->SetHideGridLineAtRunTime(true);
    if (gridView && gridView->Grid() && AZebra)
        gridView->Grid()->SetZebraRowColor(true);
    DockIntoPanel(panel, *view);
    return view;
}

void TSpaceDesignLayout::InitDef()
{
    StartPreset();
    AddViewIntoPanel(TOrviDockPanelSide::Custom, false);
    UpdateCtrls();
}

void TSpaceDesignLayout::InitMainAndDetail()
{
    StartPreset();
    AddViewIntoPanel(TOrviDockPanelSide::Top, false);
    AddViewIntoPanel(TOrviDockPanelSide::Custom, true);
    UpdateCtrls();
}

void TSpaceDesignLayout::InitMainAndPage()
{
    StartPreset();
    AddViewIntoPanel(TOrviDockPanelSide::Top, false);
    // The tab page needs a newly added main view to sit on. When the Custom panel was already
    // filled, no sheet is made for the page either.
    if (TDockSheetUnitView *main = AddViewIntoPanel(TOrviDockPanelSide::Custom, true)) {
        TDockSheetUnitView *page = TOrviAddDockSheetUnitCmd::AddDockSheet(*this, DataGridType());
        if (auto *gridView = dynamic_cast<TGridDockSheetUnitView *>(page); gridView && gridView->Grid())
            gridView->Grid()->SetZebraRowColor(true);
        AddTabOverDocked(*main, *page);
    }
    UpdateCtrls();
}

void TSpaceDesignLayout::BuildByGrid(const QSize &AViewClientSize, const QSize &ADlgClientSize)
{
    TOrviAlignInfo &align = CustomAlignInfo();
    // The view's width becomes the upper limit and its height the lower one: a view of 400 by 200
    // allows a width of at most 400 and asks for a height of at least 200.
    align.WidthMin = {suAuto, 0};
    align.WidthMax = {suPixels, AViewClientSize.width()};
    align.HeightMax = {suAuto, 0};
    align.HeightMin = {suPixels, AViewClientSize.height()};
    align.MarginLeft = {suAuto, 0};
    align.MarginRight = {suAuto, 0};
    SetBoarderWidthEx(0);
    if (FormLayout()) {
        // Leaves room around the content: a client size of 400 by 200 gives a dialog of 410 by
        // 260.
        FormLayout()->GetDlgLayout().SetWidth(ADlgClientSize.width() + 10);
        FormLayout()->GetDlgLayout().SetHeight(ADlgClientSize.height() + 60);
    }
    if (PageContainer()) {
        PageContainer()->SetPaddingTop(10);
        PageContainer()->SetPaddingBottom(10);
    }
    TOrviSheetInfoList *sheets = SheetInfoList();
    if (sheets && sheets->Count() > 0) {
        TOrviSheetInfo *first = sheets->First();
        first->SetDockerName(first->Name());
        auto *gridInfo = dynamic_cast<TOrviGridExInfo *>(first);
        if (gridInfo) {
            gridInfo->SetHideGridLineAtRunTime(true);
            if (TGxCustomDataGrid *grid = gridInfo->Grid()) {
                // GridMouseMove offers a ruler only on a side whose row 0 or column 0 is hidden,
                // so hiding both makes the two rulers available.
                grid->SetRowVisible(0, false);
                grid->SetColVisible(0, false);
            }
        }
        TDockSheetUnitView *view = AddSheetUnitView(first);
        DockIntoPanel(PanelOf(*this, TOrviDockPanelSide::Custom), *view);
        FActivatedView = view;
    }
    // The tree has to be built before ViewActivated, which selects the view's zone in it.
    AfterBuild();
    if (PageContainer())
        PageContainer()->UpdateAlign();
    if (FActivatedView)
        ViewActivated(FActivatedView);
    DoChanged(true);
}

// ---------------------------------------------------------------- content

void TSpaceDesignLayout::InitCommandManager(TOrviCommandManager *ACommandManager)
{
    TOrviSpaceBaseLayout::InitCommandManager(ACommandManager);
    for (TDockSheetUnitView *view : UnitViewList())
        view->InitCmdManager(ACommandManager);
}

void TSpaceDesignLayout::AfterBuild()
{
    UpdateCtrls();
    // Covers the grids that exist already; CreateGrid handles those made later. A grid reached
    // both ways just has its handlers assigned again, so nothing fires twice.
    if (SheetInfoList())
        TOrviGridSheetHelper::ForAllGrid(SheetInfoList(), [this](TGxCustomDataGrid &AGrid) { AttachGridEvents(AGrid); });
}

TGxCustomDataGrid *TSpaceDesignLayout::CreateGrid(const QString &AName, const QString &ASheetType)
{
    TGxCustomDataGrid *grid = TOrviSpaceBaseLayout::CreateGrid(AName, ASheetType);
    if (grid)
        AttachGridEvents(*grid);
    return grid;
}

// ---------------------------------------------------------------- grid events

TOrviGridRuler *TSpaceDesignLayout::GridRuler() const
{
    return FGridRuler;
}

TOrviGridTitleEditor *TSpaceDesignLayout::GridTitleEditor() const
{
    return FGridTitleEditor;
}

void TSpaceDesignLayout::AttachGridEvents(TGxCustomDataGrid &AGrid)
{
    AGrid.OnMouseMove = [this, grid = &AGrid](TGxCustomGrid *, plat::TShiftState, int X, int Y) {
        GridMouseMove(*grid, X, Y);
    };
    AGrid.OnMouseDown = [this, grid = &AGrid](TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState AShift,
                                              int X, int Y) {
        // A double click arrives as a mouse press with ssDouble set; single presses and other
        // buttons are ignored.
        if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble))
            GridDblClick(*grid, X, Y);
    };
}

void TSpaceDesignLayout::GridMouseMove(TGxCustomDataGrid &AGrid, int X, int Y)
{
    // The grids share one ruler, made on first need. While it is visible, further mouse moves
    // leave it where it is.
    if (FGridRuler && FGridRuler->isVisible())
        return;
    // The top edge wins in the corner: at X 3, Y 3 with both titles hidden, atTop is true and
    // atLeft false. Y 5 still counts as the top edge, while X 10 no longer counts as the left one.
    const bool atTop = !AGrid.GetRowVisible(0) && Y <= RulerTopDistance;
    const bool atLeft = !atTop && !AGrid.GetColVisible(0) && X < RulerLeftDistance;
    if (!atTop && !atLeft)
        return;
    if (!FGridRuler)
        FGridRuler = new TOrviGridRuler(this);
    if (atTop)
        FGridRuler->SetCol(AGrid);
    else
        FGridRuler->SetRow(AGrid);
}

void TSpaceDesignLayout::GridDblClick(TGxCustomDataGrid &AGrid, int X, int Y)
{
    const QPoint cell = AGrid.PtToCoord(QPoint(X, Y));
    // With one fixed row and one fixed column, cell (3, 0) is a column title and (0, 2) a row
    // title. The corner (0, 0), a data cell such as (2, 2) and a cell with a negative coordinate
    // are neither.
    const bool colTitle = cell.y() >= 0 && cell.y() < AGrid.FixedRowCount() && cell.x() >= AGrid.FixedColCount();
    const bool rowTitle = cell.x() >= 0 && cell.x() < AGrid.FixedColCount() && cell.y() >= AGrid.FixedRowCount();
    if (colTitle || rowTitle)
        FCmdSynsHandler->ExecuteDBGridClick(&AGrid, colTitle, cell.x(), cell.y());
}

void TSpaceDesignLayout::EditGridTitle(TGxCustomDataGrid *AGrid, bool IsRowTitle, const QPoint &ACell)
{
    if (!FGridTitleEditor) {
        FGridTitleEditor = new TOrviGridTitleEditor(this);
        // A QPointer is already null when destroyed is emitted, so the handler keeps the raw
        // pointer. It only identifies the editor; the object behind it is partly destroyed by then
        // and must not be used.
        TOrviGridTitleEditor *editor = FGridTitleEditor;
        connect(editor, &QObject::destroyed, this, [this, editor] {
            if (OnGridTitleEditorOperation)
                OnGridTitleEditorOperation(editor, TOperation::opRemove);
        });
        if (OnGridTitleEditorOperation)
            OnGridTitleEditorOperation(editor, TOperation::opInsert);
    }
    if (IsRowTitle)
        FGridTitleEditor->EditRowTitle(*AGrid, ACell.x(), ACell.y());
    else
        FGridTitleEditor->EditColTitle(*AGrid, ACell.x(), ACell.y());
    // Sent on each edit, so a listener hears opInsert twice for the first one and has to accept
    // repeats.
    if (OnGridTitleEditorOperation)
        OnGridTitleEditorOperation(FGridTitleEditor, TOperation::opInsert);
}

void TSpaceDesignLayout::UpdateCtrls()
{
    FSpaceTreeControllor->Build();
}

// The property grid lets the view's proxy go before the view takes it along.
void TSpaceDesignLayout::ReleaseSheetUnitView(TDockSheetUnitView *AView)
{
    FSpaceTreeControllor->PropEditor().Initial(nullptr);
    TOrviSpaceBaseLayout::ReleaseSheetUnitView(AView);
    // With the view gone, the property grid is filled again from the root window node, so it does
    // not stay empty.
    FSpaceTreeControllor->UpdateNodeProp(FSpaceTreeControllor->RootWindowNode());
}

std::vector<QWidget *> TSpaceDesignLayout::FloatingWindows() const
{
    std::vector<QWidget *> windows;
    for (TDockSheetUnitView *view : const_cast<TSpaceDesignLayout *>(this)->UnitViewList()) {
        // A docked view shares its top-level window with the layout and is left out. Views in one
        // floating host share that host's window, so two tabbed views and a docked one give a
        // single entry.
        QWidget *own = view->window();
        if (own != window() && std::find(windows.begin(), windows.end(), own) == windows.end())
            windows.push_back(own);
    }
    return windows;
}

plat::JsonPtr TSpaceDesignLayout::GetData() const
{
    // SaveToJson keeps this order, so on loading the layout's own panels are filled before the
    // floating windows are opened.
    std::vector<QWidget *> spaces{const_cast<TSpaceDesignLayout *>(this)};
    const std::vector<QWidget *> floating = FloatingWindows();
    spaces.insert(spaces.end(), floating.begin(), floating.end());
    return TOrviSpaceLayoutPersistent().SaveToJson(PageContainer(), spaces);
}

void TSpaceDesignLayout::SaveAlignInfoToJson(const plat::JsonPtr &AJson) const
{
    if (!AJson)
        return;
    // SpaceJson reaches this through IOrviLayoutAlign, so the keys land in the layout's own space,
    // next to its name and caption.
    AJson->SetInteger(QStringLiteral("borderWidth"), BoarderWidthEx());
    AJson->SetString(QStringLiteral("bgColor"), GxShapeJson::ColorToHtml(GetBgColor()));
    const_cast<TSpaceDesignLayout *>(this)->CustomAlignInfo().SaveToJson(AJson);
}

QString TSpaceDesignLayout::GetExportFileFiler() const
{
    return QString::fromUtf8(OrviStyleFileFilter);
}

QString TSpaceDesignLayout::GetImportFileFiler() const
{
    return QString::fromUtf8(OrviStyleFileFilter);
}

bool TSpaceDesignLayout::CheckImportFile() const
{
    const TOrviUserTemplate *tmpl = Template();
    const TOrviTableMap *master = tmpl ? tmpl->GetMasterTableMap() : nullptr;
    // Import needs no template at all, or at most one table map with the master map missing or
    // empty. One map whose master holds 3 entries is refused, and so are two maps whatever the
    // master holds.
    if (!tmpl || (tmpl->TableMaps().Count() <= 1 && (!master || master->Count() == 0)))
        return true;
    ShowHintMsg(QStringLiteral("模板中已定义了数据项，不能导入样式文件, 用户可以通过导入样式文件到选中表格，进行局部导入样式!"),
                QStringLiteral("提示"));
    return false;
}

// ---------------------------------------------------------------- observer

void TSpaceDesignLayout::ViewHidden(QWidget *AView)
{
    FUnDockHideFormList.emplace_back(AView);
    // Starting a running QTimer restarts its interval, so views hidden in quick succession are
    // handled by a single tick.
    FShowUnDockTimer->start();
}

// From the last hidden to the first; a window docked or shown again since
// stays where it is now.
void TSpaceDesignLayout::ShowUnDockTimerTick()
{
    FShowUnDockTimer->stop();
    std::vector<QWidget *> windows;
    while (!FUnDockHideFormList.empty()) {
        QPointer<QWidget> window = FUnDockHideFormList.back();
        FUnDockHideFormList.pop_back();
        // A parent means the window is docked again. The search drops a window that was hidden
        // twice and so is in the list twice.
        if (window && !window->parentWidget() && !window->isVisible() &&
            std::find(windows.begin(), windows.end(), window) == windows.end())
            windows.push_back(window);
    }
    // The last hidden window sets the left edge, and each next one moves on by UnDockedStep: 100,
    // 100 + UnDockedStep and so on. The windows keep their own tops.
    int left = windows.empty() ? 0 : windows.front()->geometry().left();
    for (QWidget *window : windows) {
        window->setParent(nullptr, Qt::Tool);
        window->setGeometry(left, window->geometry().top(), UnDockedSize, UnDockedSize);
        window->show();
        left += UnDockedStep;
    }
    UpdateCtrls();
}

void TSpaceDesignLayout::ViewClosed(QWidget *AView)
{
    // Only queued here: RecordDeleteView runs when the message is handled, or not at all if the
    // view is destroyed first. The change itself is reported at once.
    FCmdSynsHandler->ExecuteDelSheetUnitView(AView);
    DoChanged(true);
}

void TSpaceDesignLayout::ViewDocked(QWidget *)
{
    FCmdSynsHandler->ExecuteUpdateCtrls();
    DoChanged(true);
}

void TSpaceDesignLayout::ViewActivated(QWidget *AView)
{
    // Set before the tree and the grabber are updated, since the handlers for captions and
    // deactivation compare against it.
    FActivatedView = AView;
    FSpaceTreeControllor->SelectZone(AView);
    ShowGrabberFor(AView);
}

void TSpaceDesignLayout::ShowGrabberFor(QWidget *AView)
{
    if (auto *view = dynamic_cast<TDockSheetUnitView *>(AView)) {
        // The grabber goes on the form the view reports, which can be the tab host around it. A
        // tab host gets a fixed caption, another form an empty one. A null pointer or a window of
        // neither kind leaves the grabber alone.
        QWidget *grabbed = view->GetGrabberForm();
        const bool tabHost = dynamic_cast<TOrviDockTabHostForm *>(grabbed);
        FViewGrabber->UpdateGrabberView(grabbed, tabHost ? QStringLiteral("多标签页") : QString());
    } else if (dynamic_cast<TOrviDockTabHostForm *>(AView)) {
        FViewGrabber->UpdateGrabberView(AView, QStringLiteral("多标签页"));
    }
}

void TSpaceDesignLayout::ViewDeactivated(QWidget *AView)
{
    // Using the grabber can itself take the activation from the view; hiding it then would remove
    // it from under the mouse.
    if (FViewGrabber->IsShowing() || FViewGrabber->underMouse())
        return;
    if (AView == FActivatedView || AView == FViewGrabber->View())
        FViewGrabber->hide();
}

void TSpaceDesignLayout::ViewCaptionChanged(QWidget *AView)
{
    const QString caption = AView->windowTitle().isEmpty() ? QStringLiteral("未命名") : AView->windowTitle();
    if (AView == FActivatedView) {
        auto *view = dynamic_cast<TDockSheetUnitView *>(AView);
        // When the view sits in a host, the grabber belongs to that host, and its caption must not
        // be replaced by the view's. The tree node below is updated in either case.
        if (!view || view->GetGrabberForm() == AView)
            FViewGrabber->UpdateGrabberView(AView, caption);
    }
    FSpaceTreeControllor->UpdateViewNodeCaption(AView, caption, AView == FActivatedView);
}

void TSpaceDesignLayout::ActivateView()
{
    TOrviSpaceBaseLayout::ActivateView();
    // DeActivateView hides the grabber without clearing FActivatedView, so it can return here for
    // the same view.
    if (FActivatedView)
        ShowGrabberFor(FActivatedView);
}

void TSpaceDesignLayout::DeActivateView()
{
    TOrviSpaceBaseLayout::DeActivateView();
    FViewGrabber->hide();
}

void TSpaceDesignLayout::FixupPosition()
{
    TOrviSpaceBaseLayout::FixupPosition();
    // The grabber is placed after the base class has set the new positions; the resize and move
    // handlers below keep the same order.
    FViewGrabber->UpdatePosition();
}

void TSpaceDesignLayout::resizeEvent(QResizeEvent *AEvent)
{
    TOrviSpaceBaseLayout::resizeEvent(AEvent);
    FViewGrabber->UpdatePosition();
}

void TSpaceDesignLayout::moveEvent(QMoveEvent *AEvent)
{
    TOrviSpaceBaseLayout::moveEvent(AEvent);
    FViewGrabber->UpdatePosition();
}

// ---------------------------------------------------------------- registration

void RegisterSpaceDesignLayout()
{
    // Both type names create the same class, so content stored under either one opens in this
    // designer.
    for (const char *type : {OrviSpaceLayoutType, "panel"})
        TOrviFormContentRegister::Register(QString::fromLatin1(type), true, [](QWidget *AOwner) {
            return std::make_unique<TSpaceDesignLayout>(AOwner, true);
        });
    // The content size stands for both the view and the dialog. The grid argument is not used, as
    // BuildByGrid takes the grid from the first sheet; content of another class is left alone.
    SetOrviBuildByGrid([](TOrviFormContent &ASpaceLayout, TGxCustomDataGrid *, const QSize &AContentSize) {
        if (auto *space = dynamic_cast<TSpaceDesignLayout *>(&ASpaceLayout))
            space->BuildByGrid(AContentSize, AContentSize);
    });
}
