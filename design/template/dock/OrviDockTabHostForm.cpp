/*
 * Hosts a tab page control in a tool window and ties it to the layout's observer. The page control
 * comes from outside through InitPageControl; tabs, fonts and the background colour are passed on
 * to it, while the padding belongs to the window's own layout. The observer hears of docking, of
 * activation and of clicks on the strip beside the tabs. The align methods save and load the frame
 * and colour as JSON.
 */
#include "OrviDockTabHostForm.h"

#include "GxShapeJson.h"
#include "OrviDockClient.h"
#include "OrviDockManager.h"
#include "OrviDockTabPageControl.h"
#include "OrviLayoutControlProxy.h"
#include "Screen.h"

#include <QtCore/QEvent>
#include <QtWidgets/QVBoxLayout>

namespace {

QString FontText(const TOrviFontRecord &AFont)
{
    return GxShapeJson::FontToJson(&AFont)->AsJson();
}

TOrviFontRecord FontOfText(const TOrviFontRecord &AFont, const QString &AText)
{
    // Starts from the present font, so whatever JsonToFont does not write keeps its value.
    TOrviFontRecord font = AFont;
    GxShapeJson::JsonToFont(plat::TJsonNode::Parse(AText), &font);
    return font;
}

} // namespace

TOrviDockTabHostForm::TOrviDockTabHostForm(QWidget *AOwner)
    : QWidget(AOwner, Qt::Tool), FControlProxy(std::make_unique<TOrviDockTabControlProxy>(this)),
      FDockClient(new TOrviDockClient(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(FPadding);
    layout->setSpacing(0);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, plat::ToQColor(WindowColor));
    setPalette(palette);
}

// Defined here because the header only declares the proxy's class, and the unique_ptr needs the
// full type to delete it.
TOrviDockTabHostForm::~TOrviDockTabHostForm() = default;

void TOrviDockTabHostForm::InitDockObserver(IOrviFormDockObserver *AObserver)
{
    FDockObserver = AObserver;
    FDockClient->InitDockObserver(AObserver);
    UpdateTabDragging();
}

void TOrviDockTabHostForm::DoDock(QWidget *)
{
    if (FDockObserver)
        FDockObserver->ViewDocked(this);
}

// Acts once both the page control and the observer are there. Both Init methods call it, so they
// may run in either order. Tabs can't be dragged at run time.
void TOrviDockTabHostForm::UpdateTabDragging()
{
    if (FPageControl && FDockObserver)
        FPageControl->SetAllowTabDragging(!FDockObserver->IsRunTime());
}

void TOrviDockTabHostForm::InitPageControl(TOrviDockTabPageControl *APageContrl)
{
    FPageControl = APageContrl;
    layout()->addWidget(FPageControl);
    TOrviDockManager::Instance().RegisterDockSite(FPageControl);
    // The observer is looked up at the click, so one set later is used too.
    FPageControl->OnSelectPanel = [this] {
        if (!FDockObserver)
            return;
        FDockObserver->ViewActivated(this);
        setFocus(Qt::MouseFocusReason);
    };
    // Only the top padding changes; SetPadding also passes it on to pages that already exist.
    QMargins padding = FPageControl->Padding();
    padding.setTop(3);
    FPageControl->SetPadding(padding);
    UpdateTabDragging();
}

TOrviTabPosition TOrviDockTabHostForm::TabPosition() const
{
    return FPageControl ? FPageControl->TabPosition() : TOrviTabPosition::Top;
}

void TOrviDockTabHostForm::AddTab(QWidget *AView)
{
    if (!FPageControl)
        return;
    FPageControl->AddTabSheet(AView);
    // AddTabSheet appends, so the last index is the new page. Activating it also gives the window
    // the view's title.
    FPageControl->SetActivePageIndex(FPageControl->PageCount() - 1);
}

void TOrviDockTabHostForm::SelectDock(QWidget *AView)
{
    const int index = FPageControl ? FPageControl->IndexOfControl(AView) : -1;
    // Without this return, a view that is not on a page, or a null one, would still be asked for
    // its title below.
    if (index < 0)
        return;
    FPageControl->SetActivePageIndex(index);
    setWindowTitle(AView->windowTitle());
}

void TOrviDockTabHostForm::UnDockClient()
{
    if (!FPageControl)
        return;
    // Backwards, because removing a page moves the later ones down by one: three pages go as 2, 1,
    // 0. A page that holds no window is left in place.
    for (int i = FPageControl->PageCount() - 1; i >= 0; --i)
        if (FPageControl->PageControl(i))
            FPageControl->RemovePage(i);
}

// The font getters and setters work on the page control directly, so InitPageControl has to come
// first.
QString TOrviDockTabHostForm::ActiveFontText() const
{
    return FontText(FPageControl->ActiveFont());
}

QString TOrviDockTabHostForm::HotTrackFontText() const
{
    return FontText(FPageControl->HotTrackFont());
}

QString TOrviDockTabHostForm::InactiveFontText() const
{
    return FontText(FPageControl->InactiveFont());
}

void TOrviDockTabHostForm::SetActiveFontText(const QString &AText)
{
    FPageControl->SetActiveFont(FontOfText(FPageControl->ActiveFont(), AText));
}

void TOrviDockTabHostForm::SetHotTrackFontText(const QString &AText)
{
    FPageControl->SetHotTrackFont(FontOfText(FPageControl->HotTrackFont(), AText));
}

void TOrviDockTabHostForm::SetInactiveFontText(const QString &AText)
{
    FPageControl->SetInactiveFont(FontOfText(FPageControl->InactiveFont(), AText));
}

void TOrviDockTabHostForm::SetBorderVisible(bool AVisible)
{
    const int width = AVisible ? 1 : 0;
    SetPadding(QMargins(width, width, width, width));
}

void TOrviDockTabHostForm::SetPadding(const QMargins &AValue)
{
    FPadding = AValue;
    layout()->setContentsMargins(FPadding);
}

void TOrviDockTabHostForm::SetPaddingLeft(int AValue)
{
    SetPadding(QMargins(AValue, FPadding.top(), FPadding.right(), FPadding.bottom()));
}

void TOrviDockTabHostForm::SetPaddingTop(int AValue)
{
    SetPadding(QMargins(FPadding.left(), AValue, FPadding.right(), FPadding.bottom()));
}

void TOrviDockTabHostForm::SetPaddingRight(int AValue)
{
    SetPadding(QMargins(FPadding.left(), FPadding.top(), AValue, FPadding.bottom()));
}

void TOrviDockTabHostForm::SetPaddingBottom(int AValue)
{
    SetPadding(QMargins(FPadding.left(), FPadding.top(), FPadding.right(), AValue));
}

// The colour lives in the page control alone; without one the value is dropped, and GetBgColor
// answers with the default.
void TOrviDockTabHostForm::SetBgColor(plat::TColor AValue)
{
    if (FPageControl)
        FPageControl->SetInactiveTabColor(AValue);
}

plat::TColor TOrviDockTabHostForm::GetBgColor() const
{
    return FPageControl ? FPageControl->InactiveTabColor() : TOrviDockTabPageControl::DefaultInactiveColor;
}

void TOrviDockTabHostForm::SaveAlignInfoToJson(const plat::JsonPtr &AJson) const
{
    if (!AJson)
        return;
    // The left padding stands for all four sides.
    AJson->SetInteger(QStringLiteral("borderWidth"), FPadding.left());
    AJson->SetString(QStringLiteral("bgColor"), GxShapeJson::ColorToHtml(GetBgColor()));
}

void TOrviDockTabHostForm::LoadAlignInfoFromJson(const plat::JsonPtr &AJson)
{
    if (!AJson)
        return;
    // Loading only tells zero from non-zero: 0 removes the frame, while 1 or 4 gives one pixel on
    // each side.
    SetBorderVisible(AJson->GetInteger(QStringLiteral("borderWidth")) != 0);
    SetBgColor(GxShapeJson::HtmlToColor(AJson->GetString(QStringLiteral("bgColor")),
                                        TOrviDockTabPageControl::DefaultInactiveColor));
}

void TOrviDockTabHostForm::changeEvent(QEvent *AEvent)
{
    QWidget::changeEvent(AEvent);
    // ActivationChange arrives on losing activation as well as on gaining it; isActiveWindow lets
    // only the gain through.
    if (AEvent->type() == QEvent::ActivationChange && isActiveWindow() && FDockObserver)
        FDockObserver->ViewActivated(this);
}
