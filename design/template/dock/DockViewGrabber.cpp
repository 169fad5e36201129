#include "DockViewGrabber.h"

#include "OrviDockClient.h"
#include "OrviDockManager.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>

#include <QtCore/QTimer>

namespace DockViewGrabberParts {

const QColor RestColor(223, 227, 232);
const QColor HotStart(255, 211, 89);
const QColor HotStop(255, 252, 229);
constexpr int TitleLeft = 29;
constexpr int TitleTop = 5;
constexpr int LabelGap = 6;

} // namespace DockViewGrabberParts

using namespace DockViewGrabberParts;

TDockViewGrabber::TDockViewGrabber(QWidget *AOwner)
    : QWidget(AOwner, Qt::Tool | Qt::FramelessWindowHint), FTitle(new QLabel(this)), FHideTimer(new QTimer(this)),
      FGradientStart(RestColor), FGradientStop(RestColor)
{
    setObjectName(QStringLiteral("DockViewGrabber"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    resize(125, 23);
    auto *grip = new QLabel(this);
    grip->setObjectName(QStringLiteral("img1"));
    grip->setGeometry(8, 4, 16, 16);
    grip->setToolTip(QStringLiteral("拖拽"));
    grip->setPixmap(style()->standardIcon(QStyle::SP_TitleBarNormalButton).pixmap(16, 16));
    FTitle->setObjectName(QStringLiteral("lblTitle"));
    FTitle->move(TitleLeft, TitleTop);
    // The form takes every press, as the grip and the label share its handlers.
    grip->setAttribute(Qt::WA_TransparentForMouseEvents);
    FTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    FHideTimer->setObjectName(QStringLiteral("tmrHide"));
    FHideTimer->setInterval(10);
    connect(FHideTimer, &QTimer::timeout, this, [this] { HideTimerTick(); });
}

TDockViewGrabber::~TDockViewGrabber() = default;

void TDockViewGrabber::UpdateGrabberView(QWidget *AView, const QString &ACaption)
{
    FView = AView;
    if (!AView || !AView->parentWidget()) {
        hide();
        return;
    }
    bool visible = true;
    if (OnVisibleEvent)
        OnVisibleEvent(visible);
    if (!visible) {
        hide();
        return;
    }
    FUpdateCtrl.BeginUpdate();
    FTitle->setText(ACaption.isEmpty() ? AView->windowTitle() : ACaption);
    FTitle->adjustSize();
    show();
    const int width = FTitle->x() + FTitle->width() + LabelGap;
    if (width != this->width())
        resize(width, height());
    UpdatePosition();
    FUpdateCtrl.EndUpdate();
}

void TDockViewGrabber::UpdatePosition()
{
    if (!FView || !isVisible())
        return;
    const QPoint origin = FView->mapToGlobal(QPoint(0, 0));
    move(origin.x(), origin.y() - height());
    if (!windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        setWindowFlag(Qt::WindowStaysOnTopHint);
        show();
    }
}

void TDockViewGrabber::HideTimerTick()
{
    FHideTimer->stop();
    hide();
}

void TDockViewGrabber::SetGradient(const QColor &AStart, const QColor &AStop)
{
    FGradientStart = AStart;
    FGradientStop = AStop;
    update();
    FTitle->update();
}

void TDockViewGrabber::enterEvent(QEnterEvent *AEvent)
{
    QWidget::enterEvent(AEvent);
    SetGradient(HotStart, HotStop);
}

void TDockViewGrabber::leaveEvent(QEvent *AEvent)
{
    QWidget::leaveEvent(AEvent);
    SetGradient(RestColor, RestColor);
}

// The drag starts from where the pointer is; it begins past the threshold.
void TDockViewGrabber::mousePressEvent(QMouseEvent *AEvent)
{
    QWidget::mousePressEvent(AEvent);
    FHideTimer->start();
    if (FView && TOrviDockClient::Of(FView))
        TOrviDockManager::Instance().BeginDrag(FView, false, DragThreshold);
}

void TDockViewGrabber::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, FGradientStart);
    gradient.setColorAt(1, FGradientStop);
    painter.fillRect(rect(), gradient);
    painter.setPen(Qt::gray);
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(0, 0, 0, height() - 1);
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
}
