/*
 * Stacks panels from top to bottom inside the viewport of a scroll area and does the scrolling by
 * itself. Add fills FCtrlList, Sort places the shown panels one below another, and
 * UpdateScrollRange then derives the bar's range from their positions. Panel positions are
 * viewport coordinates, already shifted by the scroll value, so layout code has to add or subtract
 * that value. The event filter reacts to resizing, the wheel and mouse presses, and FIsUpdating
 * keeps the width pass out while Sort runs.
 */
#include "OrviAlignSortController.h"

#include <QtGui/QWheelEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace {

constexpr int AlignSortWheelStep = 3;

} // namespace

TOrviAlignSortController::TOrviAlignSortController(QScrollArea &AContainer) : FContainer(&AContainer), FContainerAlive(&AContainer)
{
    AContainer.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScrollBar &bar = *AContainer.verticalScrollBar();
    bar.setTracking(true);
    bar.setSingleStep(AlignSortWheelStep);
    FScrollPos = bar.value();
    // Without a content widget the box itself moves nothing: the viewport
    // and its panels are scrolled here.
    connect(&bar, &QScrollBar::valueChanged, this, [this](int AValue) { ScrollViewport(AValue); });
    AContainer.installEventFilter(this);
    AContainer.viewport()->installEventFilter(this);
    FOldContainerWidth = AContainer.viewport()->width();
}

TOrviAlignSortController::~TOrviAlignSortController() = default;

std::unique_ptr<TOrviAlignSortController> TOrviAlignSortController::CreateIn(QWidget &AContainerParent)
{
    auto *box = new QScrollArea(&AContainerParent);
    box->setObjectName(QStringLiteral("scrollBox"));
    box->setFrameShape(QFrame::NoFrame);
    auto *layout = qobject_cast<QBoxLayout *>(AContainerParent.layout());
    if (!layout) {
        // A widget holds one layout at a time, so a layout of another type is removed before the
        // column is created. The box is owned by AContainerParent, not by the returned controller.
        delete AContainerParent.layout();
        layout = new QVBoxLayout(&AContainerParent);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    layout->addWidget(box, 1);
    return std::make_unique<TOrviAlignSortController>(*box);
}

// The order of calls is the order on screen; the control gets its place at the next Sort that
// covers it.
void TOrviAlignSortController::Add(QWidget &ACtrl, const QMargins &AMargins)
{
    FCtrlList.push_back({&ACtrl, AMargins});
    ACtrl.setParent(FContainer->viewport());
}

void TOrviAlignSortController::AddTop(QWidget &ACtrl, const QMargins &AMargins)
{
    auto *layout = qobject_cast<QBoxLayout *>(FContainer->parentWidget()->layout());
    if (!layout)
        return;
    // The control goes above the scroll area and so stays put when the panels scroll. With the
    // area at 0 the new order is top spacing 0, control 1, bottom spacing 2, area 3.
    const int at = layout->indexOf(FContainer);
    layout->insertSpacing(at, AMargins.top());
    layout->insertWidget(at + 1, &ACtrl);
    layout->insertSpacing(at + 2, AMargins.bottom());
}

int TOrviAlignSortController::IndexOf(const QWidget &ACtrl) const
{
    const auto found = std::find_if(FCtrlList.begin(), FCtrlList.end(),
                                    [&ACtrl](const TStackedCtrl &AItem) { return AItem.Ctrl == &ACtrl; });
    return found == FCtrlList.end() ? -1 : int(found - FCtrlList.begin());
}

bool TOrviAlignSortController::IsShown(int AIndex) const
{
    // isHidden is used, not isVisible, so a panel counts even while its window is not on screen
    // yet.
    const QWidget *ctrl = FCtrlList[std::size_t(AIndex)].Ctrl;
    return ctrl && !ctrl->isHidden();
}

int TOrviAlignSortController::ContentWidth() const
{
    return FContainer->viewport()->width() - FLeftMargin - FRightMargin;
}

int TOrviAlignSortController::StartTop(int AIndex) const
{
    for (int i = std::min(AIndex, int(FCtrlList.size())) - 1; i >= 0; --i)
        if (IsShown(i)) {
            const TStackedCtrl &item = FCtrlList[std::size_t(i)];
            // QRect::bottom is y + height - 1, hence the + 1: a panel at 0 with height 20 and
            // bottom margin 5 gives 25.
            return item.Ctrl->geometry().bottom() + 1 + item.Margins.bottom();
        }
    // With nothing shown above, the stack begins at the scrolled-out offset, -30 for a bar value
    // of 30.
    return -FContainer->verticalScrollBar()->value();
}

void TOrviAlignSortController::Sort(int AStartIndex)
{
    if (!FContainerAlive)
        return;
    FIsUpdating = true;
    const int start = std::max(AStartIndex, 0);
    int top = StartTop(start);
    for (int i = start; i < int(FCtrlList.size()); ++i) {
        if (!IsShown(i))
            continue;
        const TStackedCtrl &item = FCtrlList[std::size_t(i)];
        const QMargins &m = item.Margins;
        item.Ctrl->setGeometry(FLeftMargin + m.left(), top + m.top(), ContentWidth() - m.left() - m.right(),
                               item.Ctrl->height());
        top = item.Ctrl->geometry().bottom() + 1 + m.bottom();
    }
    UpdateScrollRange();
    FIsUpdating = false;
}

void TOrviAlignSortController::SortFrom(const QWidget &ACtrl)
{
    if (const int index = IndexOf(ACtrl); index >= 0)
        Sort(index);
}

void TOrviAlignSortController::Visible(QWidget &ACtrl, bool AIsVisible)
{
    // isHidden differs from AIsVisible exactly when the control is already in the wanted state.
    if (ACtrl.isHidden() != AIsVisible)
        return;
    ACtrl.setVisible(AIsVisible);
    Sort(IndexOf(ACtrl) - 1);
    LocateCtrl(ACtrl);
}

void TOrviAlignSortController::LocateCtrl(const QWidget &ACtrl)
{
    int index = IndexOf(ACtrl);
    if (index >= 0 && ACtrl.isHidden())
        --index;
    while (index >= 0 && !IsShown(index))
        --index;
    if (index < 0)
        return;
    QScrollBar &bar = *FContainer->verticalScrollBar();
    // The bar value that puts the panel's lower edge at the viewport's lower edge: edge 500, value
    // 100 and height 400 give 200.
    const int position = FCtrlList[std::size_t(index)].Ctrl->geometry().bottom() + 1 + bar.value() -
                         FContainer->viewport()->height();
    if (position > 0) {
        // The range must be fresh, because setValue clamps to it.
        UpdateScrollRange();
        bar.setValue(position);
    }
}

void TOrviAlignSortController::SetBgColor(const QColor &AValue)
{
    FBgColor = AValue;
    QWidget &viewport = *FContainer->viewport();
    QPalette palette = viewport.palette();
    palette.setColor(QPalette::Window, AValue);
    viewport.setPalette(palette);
    viewport.setAutoFillBackground(true);
}

void TOrviAlignSortController::WidthPass()
{
    const int width = FContainer->viewport()->width();
    if (FIsUpdating || width == FOldContainerWidth)
        return;
    FOldContainerWidth = width;
    for (std::size_t i = 0; i < FCtrlList.size(); ++i)
        if (IsShown(int(i))) {
            const TStackedCtrl &item = FCtrlList[i];
            item.Ctrl->resize(ContentWidth() - item.Margins.left() - item.Margins.right(), item.Ctrl->height());
        }
    UpdateScrollRange();
}

void TOrviAlignSortController::UpdateScrollRange()
{
    QScrollBar &bar = *FContainer->verticalScrollBar();
    int bottom = 0;
    for (std::size_t i = 0; i < FCtrlList.size(); ++i)
        if (IsShown(int(i)))
            bottom = std::max(bottom, FCtrlList[i].Ctrl->geometry().bottom() + 1 + FCtrlList[i].Margins.bottom());
    const int viewportHeight = FContainer->viewport()->height();
    bar.setPageStep(viewportHeight);
    // Adding the bar value turns the lowest edge back into content height: edge 350 at value 50 in
    // a viewport 300 high gives a maximum of 100.
    bar.setRange(0, std::max(0, bottom + bar.value() - viewportHeight));
}

void TOrviAlignSortController::ScrollViewport(int AValue)
{
    // Moving from 10 to 13 gives -3, so QWidget::scroll shifts the child panels up by 3 pixels.
    const int delta = FScrollPos - AValue;
    FScrollPos = AValue;
    if (delta != 0)
        FContainer->viewport()->scroll(0, delta);
}

bool TOrviAlignSortController::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (!FContainerAlive)
        return false;
    if (AWatched == FContainer->viewport() && AEvent->type() == QEvent::Resize) {
        WidthPass();
        return false;
    }
    if (AEvent->type() == QEvent::Wheel) {
        // Only the direction counts; a larger turn also moves the bar by one step of 3.
        const int delta = static_cast<QWheelEvent *>(AEvent)->angleDelta().y();
        if (delta != 0) {
            QScrollBar &bar = *FContainer->verticalScrollBar();
            bar.setValue(bar.value() + (delta < 0 ? AlignSortWheelStep : -AlignSortWheelStep));
        }
        // Swallowed so that the scroll area does not scroll a second time.
        return true;
    }
    if (AEvent->type() == QEvent::MouseButtonPress && FContainer->focusPolicy() != Qt::NoFocus)
        FContainer->setFocus();
    return false;
}
