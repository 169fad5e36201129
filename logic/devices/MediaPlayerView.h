#pragma once
// The player strip of a business view: a small borderless window (91 by 24)
// with play, pause, stop and close buttons over one TMediaPlayer, made with
// the strip. While something plays a 100 ms timer checks the player's
// state; when the media has stopped or ended the buttons return to the
// stopped layout, and an end of the media raises OnPlayEnded. Dragging the
// strip with the left button moves the window. Main thread.

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class IOrviBizView;
class QTimer;
class QToolButton;
class TMediaPlayer;

class TMediaPlayerView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int CheckIntervalMs = 100;

    // APlayerArgs go to the player's libvlc instance after its own; a
    // libvlc that cannot be loaded raises EMediaPlayerLoadVLCLibError.
    explicit TMediaPlayerView(QWidget *AOwner = nullptr, const QStringList &APlayerArgs = {});
    ~TMediaPlayerView() override;

    std::function<void(TMediaPlayerView &ASender)> OnPlayEnded;

    // Resumes a paused player, else plays the last location again.
    void Play();
    // Keeps ASource as the location and plays it.
    void Play(const QString &ASource);
    void Pause();
    void Resume();
    void Stop();

    TMediaPlayer &MediaPlayer() const { return *FMediaPlayer; }
    QToolButton &PlayButton() const { return *btnImgPlay; }
    QToolButton &PauseButton() const { return *btnImgPause; }
    QToolButton &StopButton() const { return *btnImgStop; }
    QToolButton &CloseButton() const { return *btnImgClose; }
    QTimer &StateCheckTimer() const { return *tmrPlayerStateCheck; }

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;

private:
    QToolButton *AddButton(const QString &AHint, int AIcon, int ALeft, void (TMediaPlayerView::*AClick)());
    void SetPlayingLayout();
    void SetStoppedLayout();
    void CheckState();

    std::unique_ptr<TMediaPlayer> FMediaPlayer;
    QString FMediaLocation;
    bool FUseCustomPaint = true;
    QToolButton *btnImgPlay;
    QToolButton *btnImgPause;
    QToolButton *btnImgStop;
    QToolButton *btnImgClose;
    QTimer *tmrPlayerStateCheck;
};

// The view's strip, made (and owned by the view) on first use.
TMediaPlayerView &GetMediaPlayer(IOrviBizView &AView);
