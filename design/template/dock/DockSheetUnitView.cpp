#include "DockSheetUnitView.h"

#include "Exception.h"
#include "OrviDockClient.h"
#include "OrviDockIntf.h"
#include "OrviDockTabHostForm.h"
#include "OrviDockTabPageControl.h"
#include "OrviPropValueConvert.h"

#include <QtWidgets/QApplication>

#include <map>

namespace {

constexpr int UnitLRDockWidth = 80;
constexpr int UnitTBDockHeight = 200;

std::map<QString, TDockSheetUnitViewClass> &ViewClassList()
{
    static std::map<QString, TDockSheetUnitViewClass> classes;
    return classes;
}

} // namespace

TDockSheetUnitView::TDockSheetUnitView(QWidget *AOwner)
    : QWidget(AOwner, Qt::Tool | Qt::FramelessWindowHint), FDockClient(new TOrviDockClient(this))
{
    hide();
    FDockClient->EnableCloseButton = false;
    FDockClient->OnFormHide = [this] { DoFormHide(); };
    FDockClient->DockCustom = true;
    FDockClient->LRDockWidth = UnitLRDockWidth;
    FDockClient->TBDockHeight = UnitTBDockHeight;
    setAutoFillBackground(true);
    FFocusWatch = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget *AOld, QWidget *ANow) { FocusChanged(AOld, ANow); });
}

// Closing the window on its way out hides it and moves the focus: neither
// may reach the observer from a view that is gone.
TDockSheetUnitView::~TDockSheetUnitView()
{
    disconnect(FFocusWatch);
    FDockClient->OnFormHide = nullptr;
}

void TDockSheetUnitView::InitDockObserver(IOrviFormDockObserver *AObserver)
{
    FDockObserver = AObserver;
    FDockClient->InitDockObserver(AObserver);
}

bool TDockSheetUnitView::Holds(const QWidget *AWidget) const
{
    return AWidget && (AWidget == this || isAncestorOf(AWidget));
}

// The focus entering or leaving the view is the form's activation.
void TDockSheetUnitView::FocusChanged(QWidget *AOld, QWidget *ANow)
{
    const bool had = Holds(AOld);
    const bool has = Holds(ANow);
    if (has && !had)
        DoActivate();
    else if (had && !has)
        DoDeactivate();
}

void TDockSheetUnitView::DoFormHide()
{
    if (FDockObserver)
        FDockObserver->ViewHidden(this);
}

void TDockSheetUnitView::DoActivate()
{
    if (FDockObserver)
        FDockObserver->ViewActivated(this);
}

void TDockSheetUnitView::DoDeactivate()
{
    if (FDockObserver)
        FDockObserver->ViewDeactivated(this);
}

void TDockSheetUnitView::SetPropValue(const QString &APropName, const TGxFormulaValue &AValue)
{
    if (APropName == u"可视")
        setVisible(TOrviPropValueConvert::ToBoolean(AValue));
}

void TDockSheetUnitView::SetProp(const QString &APropName, const TGxFormulaValue &AValue)
{
    bool handled = false;
    if (OnHandleSetProp)
        OnHandleSetProp(APropName, AValue, handled);
    if (!handled)
        SetPropValue(APropName, AValue);
}

void TDockSheetUnitView::SelectView()
{
    if (!hasFocus() && isVisible() && focusPolicy() != Qt::NoFocus)
        setFocus();
}

bool TDockSheetUnitView::SetFocusByControl(QWidget *AControl)
{
    if (!AControl || !isAncestorOf(AControl))
        return false;
    for (QWidget *parent = parentWidget(); parent; parent = parent->parentWidget())
        if (auto *host = dynamic_cast<IOrviDockHostForm *>(parent)) {
            host->SelectDock(this);
            break;
        }
    SelectView();
    return true;
}

void TDockSheetUnitView::UpdateToRunTimeMode()
{
    FDockClient->CanFloat = false;
}

void TDockSheetUnitView::SetCanFloat(bool AValue)
{
    if (!FDockObserver || !FDockObserver->IsRunTime())
        FDockClient->CanFloat = AValue;
}

// A tab page sits in its page control, which fills its tab host.
QWidget *TDockSheetUnitView::GetGrabberForm() const
{
    if (isWindow())
        return nullptr;
    auto *pages = dynamic_cast<TOrviDockTabPageControl *>(OrviHostDockSite(this));
    if (!pages)
        return const_cast<TDockSheetUnitView *>(this);
    QWidget *host = pages->parentWidget();
    return dynamic_cast<TOrviDockTabHostForm *>(host) ? host : nullptr;
}

plat::TColor TDockSheetUnitView::Color() const
{
    return plat::FromQColor(palette().color(QPalette::Window));
}

void TDockSheetUnitView::SetColor(plat::TColor AValue)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, plat::ToQColor(AValue));
    setPalette(colours);
}

void TDockSheetUnitViewRegister::RegistView(const QString &ASheetType, TDockSheetUnitViewClass AViewClass)
{
    if (!ViewClassList().emplace(ASheetType, std::move(AViewClass)).second)
        throw EListError(QStringLiteral("Duplicates not allowed"));
}

std::unique_ptr<TDockSheetUnitView> TDockSheetUnitViewRegister::CreateView(const QString &ASheetType, QWidget *AOwner)
{
    const auto found = ViewClassList().find(ASheetType);
    if (found == ViewClassList().end())
        throw EListError(QStringLiteral("Item not found"));
    return found->second(AOwner);
}

bool TDockSheetUnitViewRegister::IsRegistered(const QString &ASheetType)
{
    return ViewClassList().contains(ASheetType);
}
