/*
 * Keeps the sheet tab strip's tab list, works out where each part lies and turns mouse, key and
 * focus events into calls on the sheet control. Layout sets the button width, the client width and
 * the bar's place; TabLeft, TabAreaRight, HitTest and the painting derive from these and from
 * FTabOffset, so positions mean nothing before it has run. A left press goes from MouseDown
 * through LeftDown to TabDown, which activates the sheet and on a double click opens the name
 * editor. While that editor is visible its text sets the current tab's width.
 */
#include "GxTabScrollControl.h"

#include "Exception.h"
#include "GxExceptionReporter.h"
#include "VornGridSheet.h"
#include "VornSheetControl.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace {

constexpr std::int32_t TabTextMargin = 24;
constexpr std::int32_t StepPixels = 20;

// Handlers of the strip's own events: no exception crosses the event loop.
template <class TFunc> void ReportingFailures(TFunc AFunc)
{
    try {
        AFunc();
    } catch (const std::exception &error) {
        ReportGxException(error);
    }
}

} // namespace

TGxTabScrollControl::TGxTabScrollControl(TVornSheetControl &ASheetControl)
    : TGxBaseCustomControl(ASheetControl.viewport()), FSheetControl(ASheetControl)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetBorderStyle(bsNone);
    // Qt does not erase the background first, so paintEvent has to fill the whole viewport itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is held and the split cursor would not
    // show on hovering.
    viewport()->setMouseTracking(true);
    setFixedHeight(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    FScrollBar = new QScrollBar(Qt::Horizontal, viewport());
    FScrollBar->setFocusPolicy(Qt::NoFocus);
    // The bar's own width is the only record of the splitter position: ScrollBarWidth and
    // TabAreaRight read it back.
    FScrollBar->resize(150, height() + 1);
    connect(FScrollBar, &QScrollBar::actionTriggered, this, [this](int AAction) { ScrollActiveSheet(AAction); });
    FNameEdit = new QLineEdit(viewport());
    FNameEdit->setFrame(false);
    FNameEdit->hide();
    FNameEdit->resize(0, FNameEdit->height());
    FNameEdit->installEventFilter(this);
    // TabWidth measures the editor's text while it is visible, so each typed character resizes the
    // tab and with it the editor.
    connect(FNameEdit, &QLineEdit::textChanged, this, [this] {
        PlaceNameEdit();
        viewport()->update();
    });
}

TGxTabScrollControl::~TGxTabScrollControl() = default;

// The tab list -----------------------------------------------------------------

void TGxTabScrollControl::InsertTab(std::int32_t AIndex, const QString &AText, TVornGridSheet *ASheet)
{
    const std::int32_t index = std::clamp(AIndex, 0, TabCount());
    FTabs.insert(FTabs.begin() + index, TGxTab{AText, ASheet});
    viewport()->update();
}

void TGxTabScrollControl::DeleteTab(std::int32_t AIndex)
{
    if (AIndex < 0 || AIndex >= TabCount())
        return;
    FTabs.erase(FTabs.begin() + AIndex);
    // Deleting tab 0 while it is current leaves -1, no current tab; a following SetTabIndex(0)
    // then counts as a change.
    if (AIndex <= FTabIndex)
        --FTabIndex;
    viewport()->update();
}

void TGxTabScrollControl::MoveTab(std::int32_t AFrom, std::int32_t ATo)
{
    if (AFrom == ATo || AFrom < 0 || AFrom >= TabCount() || ATo < 0 || ATo >= TabCount())
        return;
    // A copy, since the erase destroys the entry. ATo counts in the list without it: moving 0 to 2
    // turns A B C D into B C A D.
    const TGxTab tab = FTabs[std::size_t(AFrom)];
    FTabs.erase(FTabs.begin() + AFrom);
    FTabs.insert(FTabs.begin() + ATo, tab);
    if (FTabIndex == AFrom)
        FTabIndex = ATo;
    viewport()->update();
}

void TGxTabScrollControl::SetTabText(std::int32_t AIndex, const QString &AText)
{
    if (AIndex < 0 || AIndex >= TabCount())
        return;
    FTabs[std::size_t(AIndex)].Text = AText;
    viewport()->update();
}

void TGxTabScrollControl::AddNewSheetTab()
{
    // IsNewSheetTab knows this tab only by its last place, so it has to be added after the sheets'
    // tabs.
    FTabs.push_back(TGxTab{QStringLiteral("*"), nullptr});
    viewport()->update();
}

void TGxTabScrollControl::SetTabIndex(std::int32_t AValue)
{
    if (AValue == FTabIndex)
        return;
    FTabIndex = AValue >= 0 && AValue < TabCount() ? AValue : (TabCount() > 0 ? 0 : -1);
    if (HandleAllocated() && FTabIndex >= 0)
        ScrollInVisible(FTabIndex);
    viewport()->update();
}

bool TGxTabScrollControl::IsNewSheetTab(std::int32_t ATab) const
{
    return FSheetControl.ShowNewTab() && ATab == TabCount() - 1;
}

std::int32_t TGxTabScrollControl::SheetIndexOfTab(std::int32_t ATab) const
{
    // Hidden sheets have no number among the tabs: with sheets 0 and 2 shown and 1 hidden, tab 1
    // is sheet 2.
    std::int32_t shown = 0;
    for (std::int32_t i = 0; i < FSheetControl.SheetCount(); ++i) {
        if (!FSheetControl.GetSheet(i)->TabVisible())
            continue;
        if (shown++ == ATab)
            return i;
    }
    if (ATab == 0)
        return 0;
    throw EPlainError(QStringLiteral("Tab dont match sheet"));
}

// Geometry ---------------------------------------------------------------------

QString TGxTabScrollControl::TextOfTab(std::int32_t AIndex) const
{
    return AIndex == FTabIndex && FNameEdit->isVisible() ? FNameEdit->text() : FTabs[std::size_t(AIndex)].Text;
}

std::int32_t TGxTabScrollControl::TabWidth(std::int32_t AIndex) const
{
    return fontMetrics().horizontalAdvance(TextOfTab(AIndex)) + TabTextMargin;
}

std::int32_t TGxTabScrollControl::TabLeft(std::int32_t AIndex) const
{
    std::int32_t left = FNavgWidth - FTabOffset;
    for (std::int32_t i = 0; i < AIndex; ++i)
        left += TabWidth(i) - TabOverlap;
    return left;
}

std::int32_t TGxTabScrollControl::TotalTabWidth() const
{
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < TabCount(); ++i)
        total += TabWidth(i) - (i > 0 ? TabOverlap : 0);
    return total;
}

std::int32_t TGxTabScrollControl::TabAreaRight() const
{
    return FClientWidth - ScrollBarWidth() - FSpliterWidth;
}

void TGxTabScrollControl::SetTabOffset(std::int32_t AValue)
{
    if (AValue == FTabOffset)
        return;
    FTabOffset = AValue;
    viewport()->update();
}

void TGxTabScrollControl::ScrollInVisible(std::int32_t ATabIndex)
{
    if (ATabIndex < 0 || ATabIndex >= TabCount())
        return;
    const std::int32_t left = TabLeft(ATabIndex);
    const std::int32_t right = left + TabWidth(ATabIndex);
    // A left edge at 40, with buttons 68 wide and offset 50, gives 50 + 40 - 68 = 22; the tab
    // moves right by 28 and starts at 68.
    if (left < FNavgWidth)
        SetTabOffset(FTabOffset + left - FNavgWidth);
    else if (right > TabAreaRight())
        SetTabOffset(FTabOffset + right - TabAreaRight());
}

TGxTabScrollHitTest TGxTabScrollControl::HitTest(std::int32_t AX, std::int32_t, std::int32_t &ATab) const
{
    ATab = -1;
    const std::int32_t right = TabAreaRight();
    if (AX >= right)
        return AX <= right + FSpliterWidth ? thtSpliter : thtNone;
    const std::int32_t height = viewport()->height();
    // Relies on thtLeft to thtRight being 1 to 4 in the enum: at height 17, x 40 gives 40 / 17 + 1
    // = 3, thtStepRight. The height test avoids a division by zero.
    if (AX < FNavgWidth)
        return height > 0 ? TGxTabScrollHitTest(std::clamp(AX / height + 1, 1, 4)) : thtNone;
    // Starts one overlap to the right, so that the first sum is tab 0's true right edge: 68 + 9 +
    // 64 - 9 = 132. In the 9 shared pixels the left tab wins, whichever is drawn on top.
    std::int32_t edge = FNavgWidth - FTabOffset + TabOverlap;
    for (std::int32_t i = 0; i < TabCount(); ++i) {
        edge += TabWidth(i) - TabOverlap;
        if (edge > AX) {
            ATab = i;
            return thtTab;
        }
    }
    return thtNone;
}

std::int32_t TGxTabScrollControl::ScrollBarWidth() const
{
    return FScrollBar->width();
}

void TGxTabScrollControl::SetScrollBarWidth(std::int32_t AValue)
{
    if (AValue == ScrollBarWidth())
        return;
    FScrollBar->setGeometry(FClientWidth - AValue, -1, AValue, viewport()->height() + 1);
    viewport()->update();
}

// Called here only on a resize; the result also depends on the active sheet and its vertical bar,
// so a change of those needs another call.
void TGxTabScrollControl::Layout()
{
    const std::int32_t height = viewport()->height();
    FNavgWidth = 4 * height;
    const TVornGridSheet *active = FSheetControl.ActiveSheet();
    const bool sheetBar = active && active->verticalScrollBar()->isVisibleTo(active);
    // Leaves the corner under the sheet's vertical bar free: a viewport of 800 and a bar of 17
    // give 783.
    FClientWidth = sheetBar ? FSheetControl.viewport()->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                            : viewport()->width();
    FScrollBar->setGeometry(FClientWidth - ScrollBarWidth(), -1, ScrollBarWidth(), height + 1);
    viewport()->update();
}

void TGxTabScrollControl::resizeEvent(QResizeEvent *AEvent)
{
    TGxBaseCustomControl::resizeEvent(AEvent);
    Layout();
}

void TGxTabScrollControl::ScrollActiveSheet(int AAction)
{
    if (TVornGridSheet *sheet = FSheetControl.ActiveSheet())
        sheet->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderAction(AAction));
}

void TGxTabScrollControl::focusInEvent(QFocusEvent *)
{
    if (TVornGridSheet *sheet = FSheetControl.ActiveSheet())
        sheet->setFocus();
    else
        FSheetControl.setFocus();
}

// Mouse ------------------------------------------------------------------------

void TGxTabScrollControl::mousePressEvent(QMouseEvent *AEvent)
{
    ReportingFailures([&] { MouseDown(AEvent->button(), AEvent->modifiers(), false, AEvent->position().toPoint()); });
}

void TGxTabScrollControl::mouseDoubleClickEvent(QMouseEvent *AEvent)
{
    ReportingFailures([&] { MouseDown(AEvent->button(), AEvent->modifiers(), true, AEvent->position().toPoint()); });
}

void TGxTabScrollControl::MouseDown(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, bool ADouble, QPoint APos)
{
    // Before any hit test, since a rename can change tab widths. If setting the name throws, the
    // press ends here and the calling event handler reports it.
    HideTabNameEditor(true);
    std::int32_t tab = -1;
    if (AButton != Qt::LeftButton) {
        if (HitTest(APos.x(), APos.y(), tab) == thtTab && IsSheetTab(tab) && FSheetControl.OnTabSetMouseDown)
            FSheetControl.OnTabSetMouseDown(&FSheetControl, AButton, AShift, tab);
        return;
    }
    LeftDown(AButton, AShift, ADouble, APos);
}

void TGxTabScrollControl::LeftDown(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, bool ADouble, QPoint APos)
{
    std::int32_t tab = -1;
    // The offset at which the last tab's right edge meets the end of the tab area: 500 of tabs,
    // buttons of 68 and an area ending at 445 give 123. It is 0 when all tabs fit.
    const std::int32_t far = std::max(0, TotalTabWidth() + FNavgWidth - TabAreaRight());
    switch (HitTest(APos.x(), APos.y(), tab)) {
    case thtNone:
        return;
    case thtLeft:
        SetTabOffset(0);
        break;
    case thtStepLeft:
        SetTabOffset(std::max(0, FTabOffset - StepPixels));
        break;
    case thtStepRight:
        SetTabOffset(std::max(0, std::min(far, FTabOffset + StepPixels)));
        break;
    case thtRight:
        SetTabOffset(far);
        break;
    case thtTab:
        // The new-sheet tab does nothing on the press; mouseReleaseEvent creates the sheet.
        if (IsSheetTab(tab))
            TabDown(tab, AButton, AShift, ADouble);
        break;
    case thtSpliter:
        FSpliterDragging = true;
        FSpliterDragPos = QCursor::pos();
        // How far inside the splitter it was grabbed; mouseMoveEvent subtracts this, so the
        // splitter does not jump to the pointer.
        FSpliterDragOffset = APos.x() - TabAreaRight();
        break;
    }
    viewport()->update();
}

void TGxTabScrollControl::TabDown(std::int32_t ATab, Qt::MouseButton AButton, Qt::KeyboardModifiers AShift,
                                  bool ADouble)
{
    const std::int32_t sheetIndex = SheetIndexOfTab(ATab);
    if (FSheetControl.OnTabSetMouseDown)
        FSheetControl.OnTabSetMouseDown(&FSheetControl, AButton, AShift, sheetIndex);
    FSheetControl.SetActiveSheetIndex(sheetIndex);
    if (ADouble && !FSheetControl.DisableEditSheetName()) {
        viewport()->update();
        ShowTabNameEditor();
    }
}

void TGxTabScrollControl::mouseMoveEvent(QMouseEvent *AEvent)
{
    const QPoint pos = AEvent->position().toPoint();
    if (FSpliterDragging) {
        // The splitter stays within the client width: at 600, x 400 leaves a bar of 195 and x 595,
        // the limit, one of 0.
        const std::int32_t x = std::clamp(pos.x() - FSpliterDragOffset, 0, std::max(0, FClientWidth - FSpliterWidth));
        SetScrollBarWidth(FClientWidth - x - FSpliterWidth);
        return;
    }
    std::int32_t tab = -1;
    FHitTest = HitTest(pos.x(), pos.y(), tab);
    viewport()->setCursor(FHitTest == thtSpliter ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void TGxTabScrollControl::mouseReleaseEvent(QMouseEvent *AEvent)
{
    ReportingFailures([&] {
        const QPoint pos = AEvent->position().toPoint();
        if (std::exchange(FSpliterDragging, false))
            viewport()->update();
        std::int32_t tab = -1;
        if (HitTest(pos.x(), pos.y(), tab) != thtTab)
            return;
        if (IsSheetTab(tab) && FSheetControl.OnTabSetMouseUp)
            FSheetControl.OnTabSetMouseUp(&FSheetControl, AEvent->button(), AEvent->modifiers(), tab);
        if (AEvent->button() == Qt::LeftButton && IsNewSheetTab(tab))
            FSheetControl.NewSheet2(true, QString());
    });
}

void TGxTabScrollControl::contextMenuEvent(QContextMenuEvent *AEvent)
{
    if (FPopupMenu)
        FPopupMenu->popup(AEvent->globalPos());
}

// The name editor ---------------------------------------------------------------

void TGxTabScrollControl::PlaceNameEdit()
{
    if (FTabIndex < 0 || FTabIndex >= TabCount())
        return;
    const std::int32_t left = TabLeft(FTabIndex);
    const std::int32_t right = left + TabWidth(FTabIndex) - 8;
    // The text starts 12 pixels in, where the painting puts it; the width is the tab's less 20, so
    // a text of 40 in a tab of 64 gets 44.
    FNameEdit->setGeometry(left + 12, 2, right - left - 12, viewport()->height() - 1 - 2);
}

void TGxTabScrollControl::ShowTabNameEditor()
{
    if (!IsSheetTab(FTabIndex))
        return;
    FNameEdit->setFont(font());
    FNameEdit->setText(FTabs[std::size_t(FTabIndex)].Text);
    FNameEdit->show();
    PlaceNameEdit();
    FNameEdit->selectAll();
    FNameEdit->setFocus();
    viewport()->update();
}

void TGxTabScrollControl::HideTabNameEditor(bool AAccept)
{
    // A rename may move the focus or run an event loop, and so call this again; FClosingEditor
    // turns the nested call away.
    if (!FNameEdit->isVisible() || FClosingEditor)
        return;
    const bool guard = std::exchange(FClosingEditor, true);
    try {
        if (AAccept && IsSheetTab(FTabIndex))
            if (TVornGridSheet *sheet = FTabs[std::size_t(FTabIndex)].Sheet)
                sheet->SetSheetName(FNameEdit->text());
    } catch (...) {
        // Reset on a failure too, else the editor could never be closed again. It stays open with
        // the typed text.
        FClosingEditor = guard;
        throw;
    }
    FClosingEditor = guard;
    // Hiding takes the focus away and may queue another close, which finds the editor hidden and
    // returns.
    FNameEdit->hide();
    viewport()->update();
    if (TVornGridSheet *sheet = FSheetControl.ActiveSheet())
        sheet->setFocus();
}

void TGxTabScrollControl::CloseNameEditAccepting()
{
    ReportingFailures([this] { HideTabNameEditor(true); });
}

bool TGxTabScrollControl::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched != FNameEdit)
        return TGxBaseCustomControl::eventFilter(AWatched, AEvent);
    if (AEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(AEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CloseNameEditAccepting();
            return true;
        }
        if (key == Qt::Key_Escape) {
            HideTabNameEditor(false);
            return true;
        }
    } else if (AEvent->type() == QEvent::FocusOut) {
        // Closed after the focus change is complete, as a posted message would.
        QMetaObject::invokeMethod(this, [this] { CloseNameEditAccepting(); }, Qt::QueuedConnection);
    }
    return false;
}
