#include "GxDrawPanel.h"

#include "GxExceptionReporter.h"
#include "GxShapeJson.h"
#include "OrviCanvas.h"
#include "OrviControlPaint.h"
#include "OrviCustomControl.h"
#include "OrviFontRecord.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>

#include <cmath>
#include <cstdint>

using GxNewShapeIntfs::TShapeRef;

namespace GxDrawPanelImpl {

constexpr int WheelDelta = 120;
constexpr float LineStep = 5;

// Ends the input of its editor on Enter, Tab and loss of focus.
class TInputEnder : public QObject
{
public:
    TInputEnder(QWidget *AEditor, std::function<void()> AEnd) : QObject(AEditor), FEnd(std::move(AEnd))
    {
        AEditor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::FocusOut) {
            FEnd();
        } else if (AEvent->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(AEvent)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab && key != Qt::Key_Backtab)
                return false;
            FEnd();
            return true;
        }
        return false;
    }

private:
    std::function<void()> FEnd;
};

TShiftState ShiftOf(Qt::KeyboardModifiers AModifiers, Qt::MouseButtons AButtons)
{
    return TShiftState(AModifiers.toInt()) | TShiftState(AButtons.toInt());
}

// 0xAARRGGBB and 0x00BBGGRR into each other, without alpha.
std::uint32_t SwapRedBlue(std::uint32_t AColor)
{
    return ((AColor >> 16) & 0xFF) | (AColor & 0xFF00) | ((AColor & 0xFF) << 16);
}

TShiftState KeyShift(const QKeyEvent *AEvent)
{
    return ShiftOf(AEvent->modifiers(), QGuiApplication::mouseButtons());
}

} // namespace GxDrawPanelImpl

using namespace GxDrawPanelImpl;

TDrawPanel::TDrawPanel(QWidget *AParent)
    : TDrawPanel(AParent, [](TDrawPanel *APanel) {
          const QSize client = APanel->ClientSize();
          return TGxShapeScene::CreateScene(client.width(), client.height(), APanel->PopupMenu(), APanel);
      })
{
}

TDrawPanel::TDrawPanel(QWidget *AParent, const TSceneFactory &ACreateScene) : QAbstractScrollArea(AParent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    resize(0, 0);
    FShapeScene = ACreateScene(this);
    FShapeManager = FShapeScene->ShapeManager();
    ConnectScrollBar(horizontalScrollBar(), true);
    ConnectScrollBar(verticalScrollBar(), false);
    UpdateScrollBars();
}

TDrawPanel::~TDrawPanel()
{
    if (FInput)
        DetachInput(FInput);
    FActiveShape.reset();
    FShapeManager.reset();
    FShapeScene.reset();
}

QSize TDrawPanel::ClientSize() const
{
    return testAttribute(Qt::WA_PendingResizeEvent) ? maximumViewportSize() : viewport()->size();
}

void TDrawPanel::Guarded(const std::function<void()> &AWork)
{
    try {
        AWork();
    } catch (const std::exception &error) {
        ReportGxException(error);
    }
}

// ---- properties

void TDrawPanel::SetViewScale(float AValue)
{
    FShapeScene->SetViewScale(AValue);
    InvalidateRect(nullptr);
}

void TDrawPanel::SetNeedAxis(bool AValue)
{
    if (AValue == FNeedAxis)
        return;
    FNeedAxis = AValue;
    FShapeScene->SetNeedAxis(AValue);
    InvalidateRect(nullptr);
}

plat::TColor TDrawPanel::Color() const
{
    return SwapRedBlue(FShapeScene->BackgroundColor());
}

void TDrawPanel::SetColor(plat::TColor AValue)
{
    FShapeScene->SetBackgroundColor(0xFF000000 | SwapRedBlue(plat::ColorToRGB(AValue)));
}

void TDrawPanel::SizeToContent()
{
    const QSize content = FShapeScene->CententSize();
    setGeometry(0, 0, std::max(content.width(), 10), std::max(content.height(), 10));
}

void TDrawPanel::SetViewAutoSize(bool AValue)
{
    if (AValue == FAutoSize)
        return;
    FAutoSize = AValue;
    if (FAutoSize)
        SizeToContent();
}

void TDrawPanel::SetAsJson(const QString &AValue)
{
    if (AValue.isEmpty())
        return;
    FIsLoading = true;
    struct TLoading
    {
        bool &Flag;
        ~TLoading() { Flag = false; }
    } loading{FIsLoading};
    const QSize client = ClientSize();
    FShapeScene->SetViewSize(client.width(), client.height());
    FShapeScene->SetAsJson(AValue);
    if (FAutoSize)
        SizeToContent();
    InvalidateRect(nullptr);
    UpdateWindow();
}

TOrviPoint TDrawPanel::GetCursorPos()
{
    const QPoint client = viewport()->mapFromGlobal(QCursor::pos());
    const TOrviPoint world = FShapeScene->GraphicContext()->ViewToWorld({float(client.x()), float(client.y())});
    return FShapeManager->WorldToLocal(world);
}

// ---- the listener

void TDrawPanel::SelectChange(IShape *AShape)
{
    FActiveShape = AShape;
    if (OnSelectChange)
        OnSelectChange(this, AShape);
}

void TDrawPanel::ShapeDeleted(IShape *AShape)
{
    if (OnShapeDeleted)
        OnShapeDeleted(this, AShape);
}

void TDrawPanel::ShapeCreated(IShape *AShape)
{
    if (OnShapeCreated)
        OnShapeCreated(this, AShape);
}

bool TDrawPanel::BeforeDelete(IShape *AShape)
{
    bool canDelete = true;
    if (OnBeforDelete)
        OnBeforDelete(this, AShape, canDelete);
    return canDelete;
}

void TDrawPanel::PrintRect(const TOrviRect &AValue)
{
    if (OnPrintRect)
        OnPrintRect(this, AValue);
}

// A repaint asked for while painting waits for the next one. Otherwise what
// was invalidated is painted now, and only that: a hover paints its control.
void TDrawPanel::UpdateWindow()
{
    if (FPainting || !viewport()->isVisible())
        viewport()->update();
    else if (!FDirty.isEmpty())
        viewport()->repaint(FDirty);
}

void TDrawPanel::Refresh()
{
    InvalidateRect(nullptr);
}

void TDrawPanel::ApplyFont(TOrviCanvas *ACanvas)
{
    const QColor colour = palette().color(QPalette::WindowText);
    ACanvas->Fill()->SetColor(0xFF000000 | (colour.rgb() & 0xFFFFFF));
    TOrviFontRecord font;
    font.Assign(this->font());
    ACanvas->Font()->SetFamily(font.Name);
    ACanvas->Font()->SetSize(float(font.Size()));
    ACanvas->Font()->SetStyle(OrviCanvasFontStyle(font));
}

void TDrawPanel::UpdateScrollBar()
{
    UpdateScrollBars();
    if (OnUpdateScrollBar)
        OnUpdateScrollBar(this);
}

void TDrawPanel::ViewOrgChanged()
{
    UpdateScrollBars();
    InvalidateRect(nullptr);
}

void TDrawPanel::InvalidateRect(const TOrviRect *ARect)
{
    if (!ARect) {
        FDirty = viewport()->rect();
        viewport()->update();
        return;
    }
    const QPoint from(int(std::trunc(ARect->Left)) - 1, int(std::trunc(ARect->Top)) - 1);
    const QPoint to(int(std::lround(ARect->Right)) + 1, int(std::lround(ARect->Bottom)) + 1);
    const QRect rect(from, to - QPoint(1, 1));
    FDirty += rect;
    viewport()->update(rect);
}

void TDrawPanel::SetCursor(Qt::CursorShape ACursor)
{
    viewport()->setCursor(ACursor);
}

// ---- the in-place editor

TDrawPanel::IShape *TDrawPanel::InputShape()
{
    if (const GxNewShapeIntfs::TJitToolRef tool = FShapeScene->ActiveTool())
        if (const TShapeRef shape = tool->GetShape())
            return shape.get();
    return FShapeScene->SelectedShape().get();
}

QWidget *TDrawPanel::CreateInput(IShape *AShape, const QString &ACaption)
{
    auto *edit = new QLineEdit(viewport());
    edit->setFrame(false);
    if (AShape) {
        TOrviFontRecord font;
        GxShapeJson::JsonToFont(plat::TJsonNode::Parse(AShape->GetFontJson()), &font);
        edit->setFont(font.ToQFont());
        auto *control = dynamic_cast<TOrviCustomControl *>(AShape->GetObject());
        if (control && control->IsMaskedInput())
            edit->setEchoMode(QLineEdit::Password);
    }
    edit->setText(ACaption);
    edit->selectAll();
    new TInputEnder(edit, [this, editor = QPointer<QWidget>(edit)] { DoOnExitInput(editor); });
    return edit;
}

QString TDrawPanel::GetInputText(QWidget *AControl)
{
    return AControl->property("text").toString();
}

// The ender may be the caller, so it goes later.
void TDrawPanel::DetachInput(QWidget *AControl)
{
    for (QObject *child : AControl->children()) {
        if (auto *ender = dynamic_cast<TInputEnder *>(child)) {
            AControl->removeEventFilter(ender);
            ender->setParent(nullptr);
            ender->deleteLater();
            return;
        }
    }
}

void TDrawPanel::BeginInput(int, const TOrviBounds &ABounds, const QString &AText)
{
    FInput = CreateInput(InputShape(), AText);
    if (!FInput) {
        FShapeScene->InputStr(AText);
        return;
    }
    const int height = FInput->testAttribute(Qt::WA_Resized) ? FInput->height() : FInput->sizeHint().height();
    FInput->setParent(viewport());
    FInput->setGeometry(int(std::trunc(ABounds.X)),
                        int(std::trunc(ABounds.Y)) + (int(std::lround(ABounds.Height)) - height) / 2,
                        int(std::trunc(ABounds.Width)), height);
    FInput->show();
    if (FInput->focusPolicy() != Qt::NoFocus)
        FInput->setFocus();
}

void TDrawPanel::DoOnExitInput(QWidget *AControl)
{
    if (!AControl)
        return;
    if (AControl == FInput)
        FInput = nullptr;
    DetachInput(AControl);
    FShapeScene->InputStr(GetInputText(AControl));
    AControl->hide();
    AControl->deleteLater();
}

// ---- scroll bars

void TDrawPanel::ConnectScrollBar(QScrollBar *ABar, bool AHorz)
{
    connect(ABar, &QScrollBar::actionTriggered, this, [this, AHorz](int AAction) { ScrollAction(AHorz, AAction); });
    connect(ABar, &QScrollBar::sliderPressed, this, [this, AHorz] { (AHorz ? FHorzTrack : FVertTrack) = {}; });
    connect(ABar, &QScrollBar::sliderMoved, this, [this, AHorz](int APosition) { ThumbMoved(AHorz, APosition); });
    connect(ABar, &QScrollBar::sliderReleased, this, [this, AHorz] { ThumbReleased(AHorz); });
}

// Arrows move the view by 5 pixels, the track by a view's width or height;
// the bar then shows where the view is.
void TDrawPanel::ScrollAction(bool AHorz, int AAction)
{
    const float page = float(AHorz ? ClientSize().width() : ClientSize().height());
    float step = 0;
    switch (AAction) {
    case QAbstractSlider::SliderSingleStepSub: step = LineStep; break;
    case QAbstractSlider::SliderSingleStepAdd: step = -LineStep; break;
    case QAbstractSlider::SliderPageStepSub: step = page; break;
    case QAbstractSlider::SliderPageStepAdd: step = -page; break;
    case QAbstractSlider::SliderMove: return;
    default: break;
    }
    Guarded([&] {
        if (step != 0)
            FShapeScene->MoveView(AHorz ? step : 0, AHorz ? 0 : step);
        UpdateScrollBars();
    });
}

// The first move of a drag only records where the thumb is.
void TDrawPanel::ThumbMoved(bool AHorz, int APosition)
{
    TScrollTrack &track = AHorz ? FHorzTrack : FVertTrack;
    if (!track.Tracking) {
        track = {true, APosition};
        return;
    }
    const float delta = float(track.LastPos - APosition);
    track.LastPos = APosition;
    Guarded([&] { FShapeScene->MoveView(AHorz ? delta : 0, AHorz ? 0 : delta); });
}

void TDrawPanel::ThumbReleased(bool AHorz)
{
    (AHorz ? FHorzTrack : FVertTrack).Tracking = false;
    UpdateScrollBar();
}

void TDrawPanel::UpdateScrollBars()
{
    if (!FShapeScene)
        return;
    const Qt::ScrollBarPolicy policy = FShapeScene->ShowScrollBar() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    if (policy != horizontalScrollBarPolicy()) {
        setHorizontalScrollBarPolicy(policy);
        setVerticalScrollBarPolicy(policy);
    }
    const QRect scene = FShapeScene->ViewSceneRect();
    const QSize client = ClientSize();
    const auto apply = [](QScrollBar *ABar, int AFrom, int ATo, int APage) {
        ABar->setRange(0, std::max(0, ATo - AFrom - APage));
        ABar->setPageStep(APage);
        ABar->setValue(AFrom < 0 ? -AFrom : 0);
    };
    if (!FHorzTrack.Tracking)
        apply(horizontalScrollBar(), scene.left(), scene.right(), client.width());
    if (!FVertTrack.Tracking)
        apply(verticalScrollBar(), scene.top(), scene.bottom(), client.height());
}

// ---- window events

void TDrawPanel::paintEvent(QPaintEvent *AEvent)
{
    QPainter painter(viewport());
    // Qt paints every pending update of the window at once.
    FDirty = QRegion();
    FPainting = true;
    Guarded([&] { FShapeScene->Draw(&painter, AEvent->region()); });
    FPainting = false;
    if (OnPaint)
        OnPaint(this);
}

void TDrawPanel::resizeEvent(QResizeEvent *)
{
    if (FIsLoading)
        return;
    const QSize client = ClientSize();
    Guarded([&] { FShapeScene->SetViewSize(client.width(), client.height()); });
}

bool TDrawPanel::IsTransparentAt(QPoint APos)
{
    return !(Status() & ssDesign) && QRect(QPoint(), ClientSize()).contains(APos) &&
           !FShapeScene->HitTest(float(APos.x()), float(APos.y()));
}

bool TDrawPanel::SendMouse(TGxMouseEventKind AKind, QMouseEvent *AEvent, TGxClick AClick)
{
    const QPoint pos = AEvent->position().toPoint();
    bool handled = false;
    Guarded([&] {
        handled = FShapeScene->IsShapeMouseMsg(
            {AKind, AEvent->button(), ShiftOf(AEvent->modifiers(), AEvent->buttons()), pos, AClick});
    });
    return handled;
}

bool TDrawPanel::TakePress(QMouseEvent *AEvent)
{
    const QPoint pos = AEvent->position().toPoint();
    if (IsTransparentAt(pos)) {
        AEvent->ignore();
        return false;
    }
    setFocus(Qt::MouseFocusReason);
    FMouseDownPos = FShapeScene->GraphicContext()->ViewToWorld({float(pos.x()), float(pos.y())});
    return true;
}

void TDrawPanel::mousePressEvent(QMouseEvent *AEvent)
{
    if (TakePress(AEvent))
        SendMouse(TGxMouseEventKind::Down, AEvent);
}

// Only the left button's second press reaches the scene, as a double click.
void TDrawPanel::mouseDoubleClickEvent(QMouseEvent *AEvent)
{
    if (TakePress(AEvent) && AEvent->button() == Qt::LeftButton)
        SendMouse(TGxMouseEventKind::Down, AEvent, TGxClick::Double);
}

void TDrawPanel::mouseReleaseEvent(QMouseEvent *AEvent)
{
    SendMouse(TGxMouseEventKind::Up, AEvent);
}

void TDrawPanel::mouseMoveEvent(QMouseEvent *AEvent)
{
    if (!AEvent->buttons() && IsTransparentAt(AEvent->position().toPoint())) {
        Guarded([this] { FShapeScene->MouseLeave(); });
        AEvent->ignore();
        return;
    }
    SendMouse(TGxMouseEventKind::SetCursor, AEvent);
    SendMouse(TGxMouseEventKind::Move, AEvent);
}

bool TDrawPanel::viewportEvent(QEvent *AEvent)
{
    if (AEvent->type() == QEvent::Leave)
        Guarded([this] { FShapeScene->MouseLeave(); });
    return QAbstractScrollArea::viewportEvent(AEvent);
}

void TDrawPanel::DoMouseWheel(TShiftState, int AWheelDelta, QPoint)
{
    FWheelAccumulator += AWheelDelta;
    while (std::abs(FWheelAccumulator) >= WheelDelta) {
        const bool down = FWheelAccumulator < 0;
        FWheelAccumulator = (std::abs(FWheelAccumulator) - WheelDelta) * (down ? -1 : 1);
        FShapeScene->MoveView(0, down ? -LineStep : LineStep);
    }
}

void TDrawPanel::wheelEvent(QWheelEvent *AEvent)
{
    const TShiftState shift = ShiftOf(AEvent->modifiers(), AEvent->buttons());
    Guarded([&] { DoMouseWheel(shift, AEvent->angleDelta().y(), AEvent->position().toPoint()); });
    AEvent->accept();
}

void TDrawPanel::keyPressEvent(QKeyEvent *AEvent)
{
    int key = AEvent->key();
    Guarded([&] {
        FShapeScene->KeyDown(key, KeyShift(AEvent));
        for (QChar character : AEvent->text())
            FShapeScene->KeyPress(character);
    });
}

void TDrawPanel::keyReleaseEvent(QKeyEvent *AEvent)
{
    if (AEvent->isAutoRepeat())
        return;
    int key = AEvent->key();
    Guarded([&] { FShapeScene->KeyUp(key, KeyShift(AEvent)); });
}

void TDrawPanel::focusOutEvent(QFocusEvent *AEvent)
{
    Guarded([this] { FShapeScene->MouseLeave(); });
    QAbstractScrollArea::focusOutEvent(AEvent);
}

void TDrawPanel::hideEvent(QHideEvent *AEvent)
{
    Guarded([this] { FShapeScene->MouseLeave(); });
    QAbstractScrollArea::hideEvent(AEvent);
}

// Menus come from the scene when a button goes up.
void TDrawPanel::contextMenuEvent(QContextMenuEvent *AEvent)
{
    AEvent->accept();
}
