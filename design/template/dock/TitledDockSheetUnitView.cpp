#include "TitledDockSheetUnitView.h"

#include "GxShapeJson.h"
#include "OrviDockClient.h"
#include "OrviDockManager.h"
#include "OrviDockTabPageControl.h"
#include "OrviSheetInfo.h"
#include "OrviToolBar2000.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <cstdlib>

namespace {

constexpr int TitleBarHeight = 25;
constexpr plat::TColor TitleBarGrey = 0x808080;
constexpr plat::TColor TitleFontWhite = 0xFFFFFF;
constexpr int TitleFontHeight = -12;
constexpr int DockDragThreshold = 5;

void SetTitleBackground(QWidget &AWidget, plat::TColor AColor)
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

} // namespace

TTitledDockSheetUnitView::TTitledDockSheetUnitView(QWidget *AOwner, const QString &ACaption, const QSize &ASize)
    : TDockSheetUnitView(AOwner), lblTitleBar(new QLabel(this)), toolBarComm(new QToolBar(this)),
      FContentLayout(new QVBoxLayout)
{
    setWindowTitle(ACaption);
    resize(ASize);
    setFont(QFont(QStringLiteral("Tahoma")));
    lblTitleBar->setObjectName(QStringLiteral("lblTitleBar"));
    lblTitleBar->setFixedHeight(TitleBarHeight);
    lblTitleBar->setAutoFillBackground(true);
    SetTitleBackground(*lblTitleBar, TitleBarGrey);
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
    FContentLayout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(FContentLayout, 1);
}

TTitledDockSheetUnitView::~TTitledDockSheetUnitView() = default;

void TTitledDockSheetUnitView::BindSheetInfo(TOrviSheetInfo *ASheetInfo)
{
    TDockSheetUnitView::BindSheetInfo(ASheetInfo);
    ApplyTitleBarSettings();
}

TOrviToolBar *TTitledDockSheetUnitView::GetToolBar()
{
    if (!FToolBar) {
        toolBarComm->show();
        FToolBar = std::make_unique<TOrviToolBar2000>(*toolBarComm, GetInnerName());
    }
    return FToolBar.get();
}

void TTitledDockSheetUnitView::SetToolBarVisible(bool AVisible)
{
    if (FToolBar)
        FToolBar->SetVisible(AVisible);
}

void TTitledDockSheetUnitView::UpdateCaption(const QString &ACaption)
{
    TDockSheetUnitView::UpdateCaption(ACaption);
    if (SheetInfo())
        SheetInfo()->SetCaption(ACaption);
    lblTitleBar->setText(ACaption);
    if (DockObserver())
        DockObserver()->ViewCaptionChanged(this);
}

QString TTitledDockSheetUnitView::TitleBarFontText() const
{
    return GxShapeJson::FontToJson(&FTitleFont)->AsJson();
}

void TTitledDockSheetUnitView::ApplyTitleBarFont(const QString &AFontText)
{
    if (!AFontText.isEmpty())
        GxShapeJson::JsonToFont(plat::TJsonNode::Parse(AFontText), &FTitleFont);
    lblTitleBar->setFont(FTitleFont.ToQFont());
    QPalette colours = lblTitleBar->palette();
    colours.setColor(QPalette::WindowText, plat::ToQColor(FTitleFont.Color));
    lblTitleBar->setPalette(colours);
}

bool TTitledDockSheetUnitView::InPlainSite() const
{
    const QWidget *site = OrviHostDockSite(this);
    return site && !dynamic_cast<const TOrviDockTabPageControl *>(site);
}

// Hidden unless docked in a site that is no tab page.
void TTitledDockSheetUnitView::ApplyTitleBarSettings()
{
    TOrviSheetInfo *info = SheetInfo();
    if (!InPlainSite() || !info) {
        lblTitleBar->hide();
        return;
    }
    lblTitleBar->setFixedHeight(info->TitleBarHeight());
    SetTitleBackground(*lblTitleBar, info->TitleBarColor());
    lblTitleBar->setVisible(info->TitleBarVisible());
    lblTitleBar->setAlignment(TitleAlignment(info->TitleHorzAlign()));
    ApplyTitleBarFont(info->TitleFontData());
    setWindowTitle(info->Caption());
    lblTitleBar->setText(info->Caption());
}

void TTitledDockSheetUnitView::SetTitleBarVisible(bool AVisible)
{
    if (SheetInfo())
        SheetInfo()->SetTitleBarVisible(AVisible);
    lblTitleBar->setVisible(AVisible && InPlainSite());
}

void TTitledDockSheetUnitView::SetTitleHorzAlign(TOrviTitleHorzAlign AHorzAlign)
{
    if (SheetInfo())
        SheetInfo()->SetTitleHorzAlign(AHorzAlign);
    lblTitleBar->setAlignment(TitleAlignment(AHorzAlign));
}

void TTitledDockSheetUnitView::SetTitleBarColor(plat::TColor AColor)
{
    SetTitleBackground(*lblTitleBar, AColor);
    if (SheetInfo())
        SheetInfo()->SetTitleBarColor(AColor);
}

void TTitledDockSheetUnitView::SetTitleBarHeight(int AHeight)
{
    lblTitleBar->setFixedHeight(AHeight);
    if (SheetInfo())
        SheetInfo()->SetTitleBarHeight(AHeight);
}

void TTitledDockSheetUnitView::DoDock(QWidget *)
{
    ApplyTitleBarSettings();
    if (DockObserver())
        DockObserver()->ViewDocked(this);
    FTitleDrag = TTitleDrag::Idle;
}

void TTitledDockSheetUnitView::SelectByPress()
{
    if (DockObserver())
        DockObserver()->ViewActivated(this);
}

void TTitledDockSheetUnitView::closeEvent(QCloseEvent *AEvent)
{
    if (!isWindow())
        return TDockSheetUnitView::closeEvent(AEvent);
    AEvent->ignore();
    if (DockObserver() && DockObserver()->CanCloseView(this))
        DockObserver()->ViewClosed(this);
}

bool TTitledDockSheetUnitView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == lblTitleBar)
        TitleMouse(AEvent);
    return TDockSheetUnitView::eventFilter(AWatched, AEvent);
}

void TTitledDockSheetUnitView::TitleMouse(QEvent *AEvent)
{
    switch (AEvent->type()) {
    case QEvent::MouseButtonPress:
        SelectByPress();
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
