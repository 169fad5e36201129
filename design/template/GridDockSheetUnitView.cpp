#include "GridDockSheetUnitView.h"

#include "GxCommandManager.h"
#include "GxCustomDataGrid.h"
#include "GxShapeJson.h"
#include "OrviCmd.h"
#include "OrviDockClient.h"
#include "OrviDockManager.h"
#include "OrviDockTabPageControl.h"
#include "OrviGridCommand.h"
#include "OrviLayoutControlProxy.h"
#include "OrviPaddingJson.h"
#include "OrviSheetInfo.h"
#include "OrviToolBar2000.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <cstdlib>

namespace {

constexpr int ViewWidth = 701;
constexpr int ViewHeight = 420;
constexpr int TitleBarHeight = 25;
constexpr plat::TColor TitleBarGrey = 0x808080;
constexpr plat::TColor TitleFontWhite = 0xFFFFFF;
constexpr int TitleFontHeight = -12;
constexpr plat::TColor AbsentBgColor = 0; // black
constexpr int DockDragThreshold = 5;

const QString RangeSelectName = QStringLiteral("支持区域选择");
const QString RowSelectName = QStringLiteral("支持行选");

void SetBackground(QWidget &AWidget, plat::TColor AColor)
{
    QPalette colours = AWidget.palette();
    colours.setColor(QPalette::Window, plat::ToQColor(AColor));
    AWidget.setPalette(colours);
}

Qt::Alignment TitleAlignment(TOrviTitleHorzAlign AAlign)
{
    switch (AAlign) {
    case thaCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case thaRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    case thaLeft:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

TGridOptions WithOption(TGridOptions AOptions, TGridOption AOption, bool AOn)
{
    return AOn ? AOptions + TGridOptions{AOption} : AOptions - TGridOptions{AOption};
}

} // namespace

TGridDockSheetUnitView::TGridDockSheetUnitView(QWidget *AOwner)
    : TDockSheetUnitView(AOwner), lblTitleBar(new QLabel(this)), toolBarComm(new QToolBar(this)),
      FGridLayout(new QVBoxLayout), FControlProxy(std::make_unique<TOrviGridUnitViewControlProxy>(this))
{
    setWindowTitle(QStringLiteral("表格布局单元"));
    resize(ViewWidth, ViewHeight);
    setFont(QFont(QStringLiteral("Tahoma")));
    lblTitleBar->setObjectName(QStringLiteral("lblTitleBar"));
    lblTitleBar->setFixedHeight(TitleBarHeight);
    lblTitleBar->setAutoFillBackground(true);
    SetBackground(*lblTitleBar, TitleBarGrey);
    FTitleFont.Color = TitleFontWhite;
    FTitleFont.Height = TitleFontHeight;
    FTitleFont.Style = ofsBold;
    ApplyTitleBarFont(QString());
    lblTitleBar->setAlignment(TitleAlignment(thaCenter));
    lblTitleBar->hide();
    lblTitleBar->installEventFilter(this);
    toolBarComm->setObjectName(QStringLiteral("toolBarComm"));
    toolBarComm->setFloatable(false);
    toolBarComm->setMovable(false);
    toolBarComm->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(lblTitleBar);
    layout->addWidget(toolBarComm);
    FGridLayout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(FGridLayout, 1);
}

TGridDockSheetUnitView::~TGridDockSheetUnitView()
{
    if (SheetList() && Grid())
        SheetList()->DeleteByName(Grid()->objectName());
}

TVornDataGrid *TGridDockSheetUnitView::Grid() const
{
    return FGridWidget ? FGrid : nullptr;
}

void TGridDockSheetUnitView::BindSheetInfo(TOrviSheetInfo *ASheetInfo)
{
    TDockSheetUnitView::BindSheetInfo(ASheetInfo);
    FGridExInfo = dynamic_cast<TOrviGridExInfo *>(ASheetInfo);
    FGrid = FGridExInfo ? dynamic_cast<TVornDataGrid *>(FGridExInfo->Grid()) : nullptr;
    FGridWidget = FGrid;
    if (FGrid) {
        FGrid->setParent(this);
        FGridLayout->addWidget(FGrid);
        FGrid->SetCtl3D(false);
        FGrid->show();
    }
    FIsFileList = ASheetInfo && ASheetInfo->SheetType() == TOrviFileListSheetInfo::GetSheetType();
    ApplyTitleBarSettings();
}

QString TGridDockSheetUnitView::GetInnerName() const
{
    return Grid() ? Grid()->objectName() : QString();
}

TOrviToolBar *TGridDockSheetUnitView::GetToolBar()
{
    if (!FToolBar) {
        toolBarComm->show();
        FToolBar = std::make_unique<TOrviToolBar2000>(*toolBarComm, GetInnerName());
    }
    return FToolBar.get();
}

void TGridDockSheetUnitView::SetToolBarVisible(bool AVisible)
{
    if (FToolBar)
        FToolBar->SetVisible(AVisible);
}

QObject *TGridDockSheetUnitView::FindFormCtrl(const QString &ACtrlClassName, const QString &ACtrlName)
{
    return ACtrlClassName == u"grid" && ACtrlName == GetInnerName() ? this : nullptr;
}

void TGridDockSheetUnitView::SelectView()
{
    TDockSheetUnitView::SelectView();
    if (Grid() && !Grid()->hasFocus() && Grid()->isVisible() && Grid()->isEnabled() &&
        Grid()->focusPolicy() != Qt::NoFocus)
        Grid()->setFocus();
}

void TGridDockSheetUnitView::UpdateCaption(const QString &ACaption)
{
    TDockSheetUnitView::UpdateCaption(ACaption);
    if (FGridExInfo)
        FGridExInfo->SetCaption(ACaption);
    lblTitleBar->setText(ACaption);
    if (DockObserver())
        DockObserver()->ViewCaptionChanged(this);
}

void TGridDockSheetUnitView::UpdateToRunTimeMode()
{
    TDockSheetUnitView::UpdateToRunTimeMode();
    if (FGridExInfo)
        FGridExInfo->UpdateRunTimeExInfoToGrid();
}

QMargins TGridDockSheetUnitView::GridMargins() const
{
    return FGridLayout->contentsMargins();
}

void TGridDockSheetUnitView::SetGridMargins(const QMargins &AValue)
{
    FGridLayout->setContentsMargins(AValue);
}

QString TGridDockSheetUnitView::TitleBarFontText() const
{
    return GxShapeJson::FontToJson(&FTitleFont)->AsJson();
}

// An empty text keeps the font as it is.
void TGridDockSheetUnitView::ApplyTitleBarFont(const QString &AFontText)
{
    if (!AFontText.isEmpty())
        GxShapeJson::JsonToFont(plat::TJsonNode::Parse(AFontText), &FTitleFont);
    lblTitleBar->setFont(FTitleFont.ToQFont());
    QPalette colours = lblTitleBar->palette();
    colours.setColor(QPalette::WindowText, plat::ToQColor(FTitleFont.Color));
    lblTitleBar->setPalette(colours);
}

bool TGridDockSheetUnitView::InPlainSite() const
{
    const QWidget *site = OrviHostDockSite(this);
    return site && !dynamic_cast<const TOrviDockTabPageControl *>(site);
}

// Hidden unless docked in a site that is no tab page.
void TGridDockSheetUnitView::ApplyTitleBarSettings()
{
    if (!InPlainSite() || !FGridExInfo) {
        lblTitleBar->hide();
        return;
    }
    lblTitleBar->setFixedHeight(FGridExInfo->TitleBarHeight());
    SetBackground(*lblTitleBar, FGridExInfo->TitleBarColor());
    lblTitleBar->setVisible(FGridExInfo->TitleBarVisible());
    lblTitleBar->setAlignment(TitleAlignment(FGridExInfo->TitleHorzAlign()));
    ApplyTitleBarFont(FGridExInfo->TitleFontData());
    setWindowTitle(FGridExInfo->Caption());
    lblTitleBar->setText(FGridExInfo->Caption());
}

void TGridDockSheetUnitView::SetTitleBarVisible(bool AVisible)
{
    if (FGridExInfo)
        FGridExInfo->SetTitleBarVisible(AVisible);
    lblTitleBar->setVisible(AVisible && InPlainSite());
}

void TGridDockSheetUnitView::SetTitleHorzAlign(TOrviTitleHorzAlign AHorzAlign)
{
    if (FGridExInfo)
        FGridExInfo->SetTitleHorzAlign(AHorzAlign);
    lblTitleBar->setAlignment(TitleAlignment(AHorzAlign));
}

void TGridDockSheetUnitView::SetTitleBarColor(plat::TColor AColor)
{
    SetBackground(*lblTitleBar, AColor);
    if (FGridExInfo)
        FGridExInfo->SetTitleBarColor(AColor);
}

void TGridDockSheetUnitView::SetTitleBarHeight(int AHeight)
{
    lblTitleBar->setFixedHeight(AHeight);
    if (FGridExInfo)
        FGridExInfo->SetTitleBarHeight(AHeight);
}

void TGridDockSheetUnitView::RunGridCommand(std::unique_ptr<TGxGridCommand> ACommand, const QString &ACaption)
{
    if (CommandManager())
        CommandManager()->ExecuteCommand(std::move(ACommand), ACaption);
    else
        TGxCommandManager::Execute(nullptr, std::move(ACommand));
}

void TGridDockSheetUnitView::SetGridFixRowVisible(bool AVisible)
{
    RunGridCommand(std::make_unique<TOrviGridFixedRowCommand>(SheetList(), *Grid(), AVisible),
                   QStringLiteral("设置表格标题行可视"));
}

void TGridDockSheetUnitView::SetGridFixColVisible(bool AVisible)
{
    RunGridCommand(std::make_unique<TOrviGridFixedColCommand>(SheetList(), *Grid(), AVisible),
                   QStringLiteral("设置表格标题列行可视"));
}

void TGridDockSheetUnitView::SetGridColor(plat::TColor AColor)
{
    RunGridCommand(std::make_unique<TOrviGridColorCommand>(SheetList(), AColor, *Grid()),
                   QStringLiteral("设置表格颜色"));
}

void TGridDockSheetUnitView::SetGridBgColor(plat::TColor AColor)
{
    RunGridCommand(std::make_unique<TOrviGridBgColorCommand>(SheetList(), AColor, *Grid()),
                   QStringLiteral("设置表格背景颜色"));
    SetColor(AColor);
}

void TGridDockSheetUnitView::SetGridBorderVisible(bool AVisible)
{
    RunGridCommand(std::make_unique<TOrviGridBorderCommand>(SheetList(), *Grid(), AVisible),
                   QStringLiteral("设置显示表格边框"));
}

QString TGridDockSheetUnitView::GetGridOptions() const
{
    QStringList names;
    if (Grid() && Grid()->Options().Contains(goRangeSelect))
        names << RangeSelectName;
    if (Grid() && Grid()->Options().Contains(goRowSelect))
        names << RowSelectName;
    return u'[' + names.join(u',') + u']';
}

void TGridDockSheetUnitView::SetGridOptions(const QString &AOptions)
{
    const TGridOptions options = WithOption(Grid()->Options(), goRangeSelect, AOptions.contains(RangeSelectName));
    Grid()->SetOptions(WithOption(options, goRowSelect, AOptions.contains(RowSelectName)));
}

void TGridDockSheetUnitView::SetHideGridLineAtRuneTime(bool AValue)
{
    if (FGridExInfo)
        FGridExInfo->SetHideGridLineAtRunTime(AValue);
}

void TGridDockSheetUnitView::SetHideTreeLineAtRuneTime(bool AValue)
{
    if (FGridExInfo)
        FGridExInfo->SetHideTreeLineAtRunTime(AValue);
}

void TGridDockSheetUnitView::SetPaddingLeft(int AValue)
{
    SetGridMargins(WithMarginSide(GridMargins(), &QMargins::setLeft, AValue));
}

void TGridDockSheetUnitView::SetPaddingTop(int AValue)
{
    SetGridMargins(WithMarginSide(GridMargins(), &QMargins::setTop, AValue));
}

void TGridDockSheetUnitView::SetPaddingRight(int AValue)
{
    SetGridMargins(WithMarginSide(GridMargins(), &QMargins::setRight, AValue));
}

void TGridDockSheetUnitView::SetPaddingBottom(int AValue)
{
    SetGridMargins(WithMarginSide(GridMargins(), &QMargins::setBottom, AValue));
}

void TGridDockSheetUnitView::SaveAlignInfoToJson(const plat::JsonPtr &AJson) const
{
    if (!AJson)
        return;
    AJson->SetString(QStringLiteral("bgColor"), GxShapeJson::ColorToHtml(Color()));
    AJson->Set(QStringLiteral("margins"), WriteSidesJson(GridMargins()));
}

void TGridDockSheetUnitView::LoadAlignInfoFromJson(const plat::JsonPtr &AJson)
{
    if (!AJson)
        return;
    SetColor(GxShapeJson::HtmlToColor(AJson->GetString(QStringLiteral("bgColor")), AbsentBgColor));
    if (const std::optional<QMargins> margins = ReadSidesJson(AJson->Get(QStringLiteral("margins"))))
        SetGridMargins(*margins);
}

void TGridDockSheetUnitView::DoDock(QWidget *)
{
    ApplyTitleBarSettings();
    if (DockObserver())
        DockObserver()->ViewDocked(this);
    FTitleDrag = TTitleDrag::Idle;
}

// A docked view closes as any window does; a floating one is the layout's
// to delete and never closes by itself.
void TGridDockSheetUnitView::closeEvent(QCloseEvent *AEvent)
{
    if (!isWindow())
        return TDockSheetUnitView::closeEvent(AEvent);
    AEvent->ignore();
    if (DockObserver() && DockObserver()->CanCloseView(this))
        DockObserver()->ViewClosed(this);
}

bool TGridDockSheetUnitView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == lblTitleBar)
        TitleMouse(AEvent);
    return TDockSheetUnitView::eventFilter(AWatched, AEvent);
}

// In the designer the title bar drags the view into docking places.
void TGridDockSheetUnitView::TitleMouse(QEvent *AEvent)
{
    switch (AEvent->type()) {
    case QEvent::MouseButtonPress:
        if (DockObserver())
            DockObserver()->ViewActivated(this);
        if (IsDesignMode()) {
            FDragOld = static_cast<QMouseEvent *>(AEvent)->position().toPoint();
            FTitleDrag = TTitleDrag::Pressed;
        }
        break;
    case QEvent::MouseMove: {
        const QPoint moved = static_cast<QMouseEvent *>(AEvent)->position().toPoint() - FDragOld;
        if (FTitleDrag != TTitleDrag::Pressed ||
            (std::abs(moved.x()) <= DragStartDistance && std::abs(moved.y()) <= DragStartDistance))
            break;
        FTitleDrag = TTitleDrag::Dragging;
        TOrviDockManager::Instance().BeginDrag(this, false, DockDragThreshold);
        break;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::Leave:
        if (IsDesignMode())
            FTitleDrag = TTitleDrag::Idle;
        break;
    default:
        break;
    }
}

void RegisterGridDockSheetUnitView()
{
    for (const QString &type : {TOrviDataGridSheetInfo::GetSheetType(), TOrviFileListSheetInfo::GetSheetType()})
        if (!TDockSheetUnitViewRegister::IsRegistered(type))
            TDockSheetUnitViewRegister::RegistView(
                type, [](QWidget *AOwner) { return std::make_unique<TGridDockSheetUnitView>(AOwner); });
}
