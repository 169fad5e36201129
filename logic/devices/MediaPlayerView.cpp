#include "MediaPlayerView.h"

#include "ErrorView.h"
#include "MediaPlayer.h"
#include "OrviBizView.h"

#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWindow>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

namespace MediaPlayerViewImpl {

constexpr int ButtonSize = 16;
constexpr int ButtonTop = 4;

} // namespace MediaPlayerViewImpl

TMediaPlayerView::TMediaPlayerView(QWidget *AOwner, const QStringList &APlayerArgs)
    : QWidget(AOwner, Qt::Tool | Qt::FramelessWindowHint),
      FMediaPlayer(std::make_unique<TMediaPlayer>(APlayerArgs)),
      btnImgPlay(AddButton(QStringLiteral("播放"), QStyle::SP_MediaPlay, 4, qOverload<>(&TMediaPlayerView::Play))),
      btnImgPause(AddButton(QStringLiteral("暂停"), QStyle::SP_MediaPause, 22, &TMediaPlayerView::Pause)),
      btnImgStop(AddButton(QStringLiteral("停止"), QStyle::SP_MediaStop, 40, &TMediaPlayerView::Stop)),
      btnImgClose(AddButton(QStringLiteral("关闭"), QStyle::SP_TitleBarCloseButton, 71, nullptr)),
      tmrPlayerStateCheck(new QTimer(this))
{
    setFixedSize(91, 24);
    connect(btnImgClose, &QToolButton::clicked, this, &QWidget::close);
    tmrPlayerStateCheck->setInterval(CheckIntervalMs);
    connect(tmrPlayerStateCheck, &QTimer::timeout, this, &TMediaPlayerView::CheckState);
    SetStoppedLayout();
}

TMediaPlayerView::~TMediaPlayerView() = default;

QToolButton *TMediaPlayerView::AddButton(const QString &AHint, int AIcon, int ALeft,
                                         void (TMediaPlayerView::*AClick)())
{
    auto *button = new QToolButton(this);
    button->setToolTip(AHint);
    button->setAutoRaise(true);
    button->setIcon(style()->standardIcon(QStyle::StandardPixmap(AIcon)));
    button->setIconSize(QSize(MediaPlayerViewImpl::ButtonSize - 4, MediaPlayerViewImpl::ButtonSize - 4));
    button->setGeometry(ALeft, MediaPlayerViewImpl::ButtonTop, MediaPlayerViewImpl::ButtonSize,
                        MediaPlayerViewImpl::ButtonSize);
    // A location that can no longer be played is shown, never passed to the event loop.
    if (AClick)
        connect(button, &QToolButton::clicked, this, [this, AClick] { ShowingException([&] { (this->*AClick)(); }); });
    return button;
}

void TMediaPlayerView::Play()
{
    if (FMediaPlayer->State() == mpsPaused)
        FMediaPlayer->Resume();
    else
        FMediaPlayer->Play(FMediaLocation);
    SetPlayingLayout();
}

void TMediaPlayerView::Play(const QString &ASource)
{
    FMediaLocation = ASource;
    FMediaPlayer->Play(ASource);
    SetPlayingLayout();
}

void TMediaPlayerView::Pause()
{
    if (FMediaPlayer->State() != mpsPlaying)
        return;
    FMediaPlayer->Pause();
    btnImgPlay->setEnabled(true);
    btnImgPause->setEnabled(false);
}

void TMediaPlayerView::Resume()
{
    if (FMediaPlayer->State() != mpsPaused)
        return;
    FMediaPlayer->Resume();
    btnImgPlay->setEnabled(false);
    btnImgPause->setEnabled(true);
}

void TMediaPlayerView::Stop()
{
    tmrPlayerStateCheck->stop();
    FMediaPlayer->Stop();
    SetStoppedLayout();
}

void TMediaPlayerView::SetPlayingLayout()
{
    btnImgPlay->setEnabled(false);
    btnImgPause->setEnabled(true);
    btnImgStop->setEnabled(true);
    tmrPlayerStateCheck->start();
}

void TMediaPlayerView::SetStoppedLayout()
{
    btnImgPlay->setEnabled(true);
    btnImgPause->setEnabled(false);
    btnImgStop->setEnabled(false);
}

void TMediaPlayerView::CheckState()
{
    const TMediaPlayerState state = FMediaPlayer->State();
    // A media libvlc gave up on stops as well, without an end.
    if (state != mpsStopped && state != mpsEnded && state != mpsError)
        return;
    tmrPlayerStateCheck->stop();
    SetStoppedLayout();
    if (state == mpsEnded && OnPlayEnded)
        OnPlayEnded(*this);
}

void TMediaPlayerView::paintEvent(QPaintEvent *AEvent)
{
    if (!FUseCustomPaint)
        return QWidget::paintEvent(AEvent);
    QPainter painter(this);
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::white);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TMediaPlayerView::mousePressEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
    QWidget::mousePressEvent(AEvent);
}

TMediaPlayerView &GetMediaPlayer(IOrviBizView &AView)
{
    TOrviBizView *view = AView.GetView();
    if (auto *strip = view->findChild<TMediaPlayerView *>(QString(), Qt::FindDirectChildrenOnly))
        return *strip;
    return *new TMediaPlayerView(view);
}
