/*
 * Stacks docked windows as pages behind a strip of tabs, each window in a sheet whose layout gives
 * it the padding. The strip keeps no list of tabs: when it paints or looks for the tab under the
 * pointer, it asks the page control for pages, captions, fonts and colours, so a change to one of
 * these has to schedule a repaint. A press on a tab may start a docking drag; a release activates
 * the page or, beside the tabs, calls OnSelectPanel. The look and the pages are saved as JSON,
 * where a page refers to its window by object name.
 */
#include "OrviDockTabPageControl.h"

#include "GxShapeJson.h"
#include "OrviDockManager.h"
#include "OrviLayoutAlignIntf.h"
#include "OrviPaddingJson.h"
#include "Screen.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QStackedWidget>

namespace {

QString TabPositionText(TOrviTabPosition AValue)
{
    switch (AValue) {
    case TOrviTabPosition::Top:
        return QStringLiteral("top");
    case TOrviTabPosition::Left:
        return QStringLiteral("left");
    case TOrviTabPosition::Right:
        return QStringLiteral("right");
    case TOrviTabPosition::Bottom:
        break;
    }
    return QStringLiteral("bottom");
}

// Case does not matter, and Top needs no comparison because it is the fallback: "LEFT" gives Left,
// while an empty or unknown text gives Top.
TOrviTabPosition TabPositionOf(const QString &AText)
{
    for (TOrviTabPosition position : {TOrviTabPosition::Bottom, TOrviTabPosition::Left, TOrviTabPosition::Right})
        if (AText.compare(TabPositionText(position), Qt::CaseInsensitive) == 0)
            return position;
    return TOrviTabPosition::Top;
}

// A null AColor leaves the "color" key out, as for the inactive tab, whose style holds only a
// font.
plat::JsonPtr TabStyleJson(const plat::TColor *AColor, const TOrviFontRecord &AFont)
{
    plat::JsonPtr jo = plat::TJsonNode::Object();
    if (AColor)
        jo->SetString(QStringLiteral("color"), GxShapeJson::ColorToHtml(*AColor));
    jo->Set(QStringLiteral("font"), GxShapeJson::FontToJson(&AFont));
    return jo;
}

// The page: one docked window filling it within the page control's padding.
QWidget *NewTabSheet(const QMargins &APadding)
{
    auto *sheet = new QWidget;
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(APadding);
    layout->setSpacing(0);
    return sheet;
}

} // namespace

TOrviDockTabPageControl::TOrviDockTabPageControl(QWidget *AParent)
    : QWidget(AParent), FPagePanel(new TOrviDockTabPanel(this)), FPages(new QStackedWidget(this))
{
    FActiveFont.Style = ofsBold;
    auto *layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FPagePanel);
    // The stretch gives the pages the room that the strip, fixed in size by Relayout, leaves.
    layout->addWidget(FPages, 1);
    Relayout();
}

TOrviDockTabPageControl::~TOrviDockTabPageControl() = default;

void TOrviDockTabPageControl::Relayout()
{
    auto *layout = static_cast<QBoxLayout *>(this->layout());
    // Indexed by the value of TOrviTabPosition, so the order has to follow that enum. The strip is
    // the layout's first item; the direction alone moves it to another side.
    static constexpr QBoxLayout::Direction directions[] = {QBoxLayout::TopToBottom, QBoxLayout::BottomToTop,
                                                           QBoxLayout::LeftToRight, QBoxLayout::RightToLeft};
    layout->setDirection(directions[int(FTabPosition)]);
    const bool sideways = FTabPosition == TOrviTabPosition::Left || FTabPosition == TOrviTabPosition::Right;
    // Lifts the fixed size of the previous position first. Otherwise, going from Left to Top with
    // a tab height of 24 would leave the strip 24 wide as well as 24 high.
    FPagePanel->setMinimumSize(0, 0);
    FPagePanel->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (sideways)
        FPagePanel->setFixedWidth(FTabHeight);
    else
        FPagePanel->setFixedHeight(FTabHeight);
    InvalidateTab();
}

// The layout makes AControl a child of the new sheet, and the stack takes over the sheet. The page
// goes to the end but is not activated here; the stack by itself makes only its first page
// current.
QWidget *TOrviDockTabPageControl::AddTabSheet(QWidget *AControl)
{
    QWidget *sheet = NewTabSheet(FPadding);
    UpdateSheetColor(*sheet);
    sheet->layout()->addWidget(AControl);
    FPages->addWidget(sheet);
    sheet->show();
    AControl->show();
    InvalidateTab();
    // Told last, so that the window is already in its page when DoDock runs.
    if (auto *dockable = dynamic_cast<IOrviDockable *>(AControl))
        dockable->DoDock(this);
    return sheet;
}

// An index out of range does nothing. The window outlives its page: it ends up hidden and without
// a parent.
void TOrviDockTabPageControl::RemovePage(int AIndex)
{
    QWidget *sheet = FPages->widget(AIndex);
    if (!sheet)
        return;
    if (QWidget *control = PageControl(AIndex)) {
        control->hide();
        // Has to happen before the sheet is deleted, since a widget deletes its children with it.
        control->setParent(nullptr);
    }
    FPages->removeWidget(sheet);
    delete sheet;
    InvalidateTab();
}

int TOrviDockTabPageControl::PageCount() const
{
    return FPages->count();
}

// Null for an index out of range and also for an empty page: a window that moves to another parent
// leaves the sheet's layout, but the sheet stays. Callers have to check for it.
QWidget *TOrviDockTabPageControl::PageControl(int AIndex) const
{
    QWidget *sheet = FPages->widget(AIndex);
    QLayoutItem *item = sheet ? sheet->layout()->itemAt(0) : nullptr;
    return item ? item->widget() : nullptr;
}

int TOrviDockTabPageControl::IndexOfControl(const QWidget *AControl) const
{
    for (int i = 0; i < PageCount(); ++i)
        if (AControl && PageControl(i) == AControl)
            return i;
    return -1;
}

int TOrviDockTabPageControl::ActivePageIndex() const
{
    return FPages->currentIndex();
}

// An index out of range keeps the current page, but the title and the strip are still brought up
// to date.
void TOrviDockTabPageControl::SetActivePageIndex(int AIndex)
{
    if (AIndex >= 0 && AIndex < PageCount())
        FPages->setCurrentIndex(AIndex);
    QWidget *control = PageControl(ActivePageIndex());
    // The title goes to the window around the page control, not to a page control that is a window
    // itself.
    if (control && window() != this)
        window()->setWindowTitle(control->windowTitle());
    InvalidateTab();
}

void TOrviDockTabPageControl::SetTabPosition(TOrviTabPosition AValue)
{
    FTabPosition = AValue;
    Relayout();
}

void TOrviDockTabPageControl::SetTabHeight(int AValue)
{
    FTabHeight = AValue;
    Relayout();
}

void TOrviDockTabPageControl::SetBgColor(plat::TColor AValue)
{
    FBgColor = AValue;
    InvalidateTab();
}

// Repaints the strip only; sheets already made take the colour through UpdateTabsBgColor.
void TOrviDockTabPageControl::SetActiveTabColor(plat::TColor AValue)
{
    FActiveTabColor = AValue;
    InvalidateTab();
}

void TOrviDockTabPageControl::SetHotTrackColor(plat::TColor AValue)
{
    FHotTrackColor = AValue;
    InvalidateTab();
}

void TOrviDockTabPageControl::SetActiveFont(const TOrviFontRecord &AValue)
{
    FActiveFont = AValue;
    InvalidateTab();
}

void TOrviDockTabPageControl::SetHotTrackFont(const TOrviFontRecord &AValue)
{
    FHotTrackFont = AValue;
    InvalidateTab();
}

void TOrviDockTabPageControl::SetInactiveFont(const TOrviFontRecord &AValue)
{
    FInactiveFont = AValue;
    InvalidateTab();
}

void TOrviDockTabPageControl::SetPadding(const QMargins &AValue)
{
    FPadding = AValue;
    for (int i = 0; i < PageCount(); ++i)
        FPages->widget(i)->layout()->setContentsMargins(FPadding);
}

void TOrviDockTabPageControl::SelectPanel()
{
    if (OnSelectPanel)
        OnSelectPanel();
}

// update() only schedules the repaint, so several changes in a row cost a single one.
void TOrviDockTabPageControl::InvalidateTab()
{
    FPagePanel->update();
}

void TOrviDockTabPageControl::UpdateSheetColor(QWidget &ASheet) const
{
    // Without this, the Window colour set below would not be painted on the sheet.
    ASheet.setAutoFillBackground(true);
    QPalette palette = ASheet.palette();
    palette.setColor(QPalette::Window, plat::ToQColor(FActiveTabColor));
    ASheet.setPalette(palette);
}

void TOrviDockTabPageControl::UpdateTabsBgColor()
{
    for (int i = 0; i < PageCount(); ++i)
        UpdateSheetColor(*FPages->widget(i));
}

// Adds one node under ASender for each page with a window, in tab order and without an
// orientation, since pages lie on top of each other.
void TOrviDockTabPageControl::GetStruct(TOrviDockStructNode *ASender, IOrviDockStructLoader *AStuctLoader)
{
    for (int i = 0; i < PageCount(); ++i)
        if (QWidget *control = PageControl(i))
            AStuctLoader->AddControlNode(ASender, control, TOrviDockOrientation::None);
}

plat::JsonPtr TOrviDockTabPageControl::SaveToJson()
{
    plat::JsonPtr jo = plat::TJsonNode::Object();
    SaveTabJson(jo);
    return jo;
}

void TOrviDockTabPageControl::SaveTabJson(const plat::JsonPtr &APageCtrlJo)
{
    APageCtrlJo->Set(QStringLiteral("padding"), WritePaddingJson(*this));
    APageCtrlJo->SetString(QStringLiteral("tabPosition"), TabPositionText(FTabPosition));
    // The key is spelled as LoadFromJson reads it; both places have to change together.
    APageCtrlJo->SetInteger(QStringLiteral("acitveIndex"), ActivePageIndex());
    APageCtrlJo->SetString(QStringLiteral("orientation"), QStringLiteral("tab"));
    APageCtrlJo->SetInteger(QStringLiteral("tabHeight"), FTabHeight);
    APageCtrlJo->Set(QStringLiteral("activeTab"), TabStyleJson(&FActiveTabColor, FActiveFont));
    APageCtrlJo->Set(QStringLiteral("hotTrack"), TabStyleJson(&FHotTrackColor, FHotTrackFont));
    APageCtrlJo->Set(QStringLiteral("inactiveTab"), TabStyleJson(nullptr, FInactiveFont));
    plat::JsonPtr children = plat::TJsonNode::Array();
    for (int i = 0; i < PageCount(); ++i) {
        QWidget *control = PageControl(i);
        if (!control)
            continue;
        plat::JsonPtr child = plat::TJsonNode::Object();
        // Loading finds the window again by "name"; "controlName" repeats it and is not read here.
        child->SetString(QStringLiteral("name"), control->objectName());
        child->SetString(QStringLiteral("controlName"), control->objectName());
        // The window's own align values go into the same object as its name, and ReadTabChildren
        // hands that object back to it.
        if (auto *align = dynamic_cast<IOrviLayoutAlign *>(control))
            align->SaveAlignInfoToJson(child);
        children->Append(child);
    }
    APageCtrlJo->Set(QStringLiteral("children"), children);
}

// The list is kept even when AJo is no object. Existing pages stay, and the loaded ones follow
// them.
void TOrviDockTabPageControl::LoadFromJson(IOrviUnitDockFormList *ADockFormList, const plat::JsonPtr &AJo)
{
    FDockFormList = ADockFormList;
    if (!AJo || !AJo->IsKind(plat::TJsonKind::Object))
        return;
    ReadPaddingJson(this, AJo->Get(QStringLiteral("padding")));
    // The default goes in first, so it stands if ReadInteger leaves the value alone.
    std::int64_t tabHeight = DefaultTabHeight;
    AJo->ReadInteger(QStringLiteral("tabHeight"), tabHeight);
    FTabHeight = ClampLayoutSize(tabHeight);
    FTabPosition = TabPositionOf(AJo->GetString(QStringLiteral("tabPosition")));
    Relayout();
    // The padding and the style are read before the children, because AddTabSheet builds each
    // sheet from the padding and active colour of that moment.
    ReadTabStyle(*AJo);
    ReadTabChildren(AJo->Get(QStringLiteral("children")));
    // Comes last, since an index counts only once its page exists; one out of range leaves the
    // current page.
    SetActivePageIndex(int(AJo->GetInteger(QStringLiteral("acitveIndex"))));
}

void TOrviDockTabPageControl::ReadTabStyle(const plat::TJsonNode &AJo)
{
    const auto read = [&AJo](const char *AKey, plat::TColor *AColor, plat::TColor ADefault, TOrviFontRecord &AFont) {
        const plat::JsonPtr style = AJo.Get(QString::fromLatin1(AKey));
        // A style that is missing or no object leaves both colour and font as they are.
        if (!style || !style->IsKind(plat::TJsonKind::Object))
            return;
        if (AColor)
            *AColor = GxShapeJson::HtmlToColor(style->GetString(QStringLiteral("color")), ADefault);
        GxShapeJson::JsonToFont(style->Get(QStringLiteral("font")), &AFont);
    };
    read("activeTab", &FActiveTabColor, BtnFaceColor, FActiveFont);
    read("hotTrack", &FHotTrackColor, DefaultHotTrackColor, FHotTrackFont);
    read("inactiveTab", nullptr, 0, FInactiveFont);
    InvalidateTab();
}

void TOrviDockTabPageControl::ReadTabChildren(const plat::JsonPtr &AChildren)
{
    if (!AChildren || !AChildren->IsKind(plat::TJsonKind::Array))
        return;
    for (const plat::JsonPtr &child : AChildren->Elements()) {
        if (!child || !child->IsKind(plat::TJsonKind::Object))
            continue;
        const QString name = child->GetString(QStringLiteral("name"));
        // An entry whose window can't be found is skipped, so fewer pages may come back than were
        // saved.
        QWidget *control = name.isEmpty() ? nullptr : FindDockedControl(name);
        if (!control)
            continue;
        // The window gets its align values before AddTabSheet calls its DoDock.
        if (auto *align = dynamic_cast<IOrviLayoutAlign *>(control))
            align->LoadAlignInfoFromJson(child);
        AddTabSheet(control);
    }
}

QWidget *TOrviDockTabPageControl::FindDockedControl(const QString &AName) const
{
    // With a list, its answer is final, and the search below is not tried.
    if (FDockFormList)
        return FDockFormList->FindUnitDockForm(AName);
    for (QWidget *widget : QApplication::allWidgets())
        if (widget->objectName() == AName && widget->isWindow())
            return widget;
    return nullptr;
}

// Runs while the page control is still being constructed, so it may store the pointer but must not
// call through it.
TOrviDockTabPanel::TOrviDockTabPanel(TOrviDockTabPageControl *APageControl)
    : QWidget(APageControl), FPageControl(APageControl)
{
    // Without tracking, moves would arrive only while a button is held, and no tab would light up
    // under the pointer.
    setMouseTracking(true);
}

bool TOrviDockTabPanel::Sideways() const
{
    const TOrviTabPosition position = FPageControl->TabPosition();
    return position == TOrviTabPosition::Left || position == TOrviTabPosition::Right;
}

int TOrviDockTabPanel::TabWidth(int AIndex) const
{
    QWidget *control = FPageControl->PageControl(AIndex);
    const QString caption = control ? control->windowTitle() : QString();
    const int active = QFontMetrics(FPageControl->ActiveFont().ToQFont()).horizontalAdvance(caption);
    const int inactive = QFontMetrics(FPageControl->InactiveFont().ToQFont()).horizontalAdvance(caption);
    // The wider of the two fonts counts, so a tab keeps its width when it becomes active or
    // inactive. The hot-track font is not measured; PaintTab shortens a caption that does not fit.
    return std::min(MaxTabWidth, std::max(active, inactive) + CaptionLeftOffset + CaptionRightOffset);
}

// Tabs lie end to end, each with its splitter gap included, so tab 2 starts at TabWidth(0) +
// TabWidth(1) + 2 * SplitterWidth. On a sideways strip the same sum runs downwards, and TabWidth
// serves as the height.
QRect TOrviDockTabPanel::TabRect(int AIndex) const
{
    int x = 0;
    for (int i = 0; i < AIndex; ++i)
        x += TabWidth(i) + SplitterWidth;
    const int w = TabWidth(AIndex) + SplitterWidth;
    return Sideways() ? QRect(0, x, width(), w) : QRect(x, 0, w, height());
}

int TOrviDockTabPanel::TabAt(const QPoint &APos) const
{
    for (int i = 0; i < FPageControl->PageCount(); ++i)
        if (TabRect(i).contains(APos))
            return i;
    return -1;
}

void TOrviDockTabPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), plat::ToQColor(FPageControl->BgColor()));
    for (int i = 0; i < FPageControl->PageCount(); ++i)
        PaintTab(painter, i);
}

void TOrviDockTabPanel::PaintTab(QPainter &APainter, int AIndex) const
{
    const QRect tab = TabRect(AIndex);
    const TOrviFontRecord *font = &FPageControl->InactiveFont();
    // Active goes before hot, so the pointer does not change the look of the active tab. A tab
    // that is neither is not filled and shows the strip's background.
    if (AIndex == FPageControl->ActivePageIndex()) {
        APainter.fillRect(tab, plat::ToQColor(FPageControl->ActiveTabColor()));
        font = &FPageControl->ActiveFont();
    } else if (AIndex == FHotIndex) {
        APainter.fillRect(tab, plat::ToQColor(FPageControl->HotTrackColor()));
        font = &FPageControl->HotTrackFont();
    }
    QWidget *control = FPageControl->PageControl(AIndex);
    const QString caption = control ? control->windowTitle() : QString();
    // The gap after the tab belongs to its rectangle but not to the caption.
    const QRect text = Sideways() ? tab.adjusted(0, CaptionTopOffset + 1, 0, 0)
                                  : tab.adjusted(CaptionLeftOffset, 0, -CaptionRightOffset - SplitterWidth, 0);
    const QFont qfont = font->ToQFont();
    APainter.setFont(qfont);
    APainter.setPen(plat::ToQColor(font->Color));
    const QString shown = QFontMetrics(qfont).elidedText(caption, Qt::ElideRight, text.width());
    APainter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void TOrviDockTabPanel::mousePressEvent(QMouseEvent *AEvent)
{
    const int index = TabAt(AEvent->position().toPoint());
    // Not immediate, so the drag begins only past the default threshold. The page itself is chosen
    // on release.
    if (AEvent->button() == Qt::LeftButton && index >= 0 && FPageControl->AllowTabDragging())
        TOrviDockManager::Instance().BeginDrag(FPageControl->PageControl(index), false);
}

void TOrviDockTabPanel::mouseMoveEvent(QMouseEvent *AEvent)
{
    const int hot = TabAt(AEvent->position().toPoint());
    // Repaints only when the pointer reaches another tab, not on each move.
    if (hot != FHotIndex) {
        FHotIndex = hot;
        update();
    }
}

void TOrviDockTabPanel::leaveEvent(QEvent *)
{
    // No move arrives once the pointer is outside, so the highlight has to be cleared here.
    FHotIndex = -1;
    update();
}

void TOrviDockTabPanel::mouseReleaseEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() != Qt::LeftButton)
        return;
    const int index = TabAt(AEvent->position().toPoint());
    // A click on the strip beside the tabs selects the host as a whole and leaves the active page
    // alone.
    if (index < 0)
        FPageControl->SelectPanel();
    else
        FPageControl->SetActivePageIndex(index);
}
