#include "OrviHintView.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

constexpr int HintFadeRange = 155;
constexpr int HintOpaque = 255;
// The hint's background, a window colour (red in the low byte).
constexpr unsigned HintColor = 15387025;

QString HintStyleSheet()
{
    const QColor color(int(HintColor & 0xFF), int((HintColor >> 8) & 0xFF), int((HintColor >> 16) & 0xFF));
    return QStringLiteral("QLabel { background-color: %1; }").arg(color.name());
}

} // namespace

THintView::THintView(QWidget *AOwner)
    : QWidget(AOwner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::WindowTransparentForInput),
      lblHint(new QLabel(this)), tmr1(new QTimer(this))
{
    setObjectName(QStringLiteral("HintView"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The bar lies over the control's edge while it fades: clicks there belong
    // to the control. A press the bar took left the grid only the release once
    // the bar hid.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(640, 55);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setAlignment(Qt::AlignCenter);
    lblHint->setStyleSheet(HintStyleSheet());
    layout->addWidget(lblHint);
    tmr1->setInterval(TimerInterval);
    connect(tmr1, &QTimer::timeout, this, &THintView::tmr1Timer);
}

THintView::~THintView() = default;

void THintView::Init(QWidget *AParent, TOrviFloatPostion AShowPosition, int ACloseTime)
{
    FPostionParent = AParent;
    FShowPosition = AShowPosition;
    FHideLimtAlphaBlendValue = 100;
    FHideDecValue = ACloseTime > 0 ? std::max(int(HintFadeRange * double(TimerInterval) / ACloseTime), 1) : 1;
}

QString THintView::Text() const
{
    return lblHint->text();
}

void THintView::SetAlphaBlendValue(int AValue)
{
    FMyAlphaBlendValue = AValue;
    setWindowOpacity(AValue / double(HintOpaque));
}

void THintView::ShowMsg(const QString &AMsg)
{
    tmr1->stop();
    SetAlphaBlendValue(HintOpaque);
    lblHint->setText(AMsg);
    ShowPlaced();
}

void THintView::HideView(const QString &AMsg)
{
    if (!AMsg.isEmpty())
        lblHint->setText(AMsg);
    ShowPlaced();
    SetAlphaBlendValue(HintOpaque);
    tmr1->start();
}

// Placed before it is shown, so that it never appears, even for a moment,
// where the window system first puts it.
void THintView::ShowPlaced()
{
    UpdatePosition();
    show();
}

void THintView::HideNow()
{
    tmr1->stop();
    hide();
}

void THintView::tmr1Timer()
{
    if (FMyAlphaBlendValue >= FHideLimtAlphaBlendValue) {
        SetAlphaBlendValue(FMyAlphaBlendValue - FHideDecValue);
        return;
    }
    HideNow();
}

void THintView::UpdatePosition()
{
    if (!FPostionParent)
        return;
    resize(FPostionParent->width(), height());
    int top = 0;
    if (FShowPosition == lfpCenter)
        top = (FPostionParent->height() + height()) / 2;
    else if (FShowPosition == lfpBottom)
        top = FPostionParent->height() - height();
    move(FPostionParent->mapToGlobal(QPoint(0, top)));
}
