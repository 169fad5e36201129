#pragma once
// The hint bar that floats over a control of a page (a list's grid): a
// borderless, stay-on-top window of the control's width showing one line,
// shown without taking the focus and faded out by a 100 ms timer in steps
// of 155 divided by the number of ticks of its close time, down to opacity
// 100 of 255, where it hides. It never takes a click: the control under it
// gets it. Main thread only.

#include <QtWidgets/QWidget>

class QLabel;
class QTimer;

enum TOrviFloatPostion { lfpTop, lfpCenter, lfpBottom };

class THintView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TimerInterval = 100;

    explicit THintView(QWidget *AOwner = nullptr);
    ~THintView() override;

    // ACloseTime in ms; none or a negative time fades by 1 a tick, and a
    // step never falls below 1, so that the bar always hides in the end.
    void Init(QWidget *AParent, TOrviFloatPostion AShowPosition, int ACloseTime);
    // Opaque, on top of the parent, with AMsg; no fading.
    void ShowMsg(const QString &AMsg);
    // Shows the bar opaque and starts fading; an empty message keeps the text.
    void HideView(const QString &AMsg = QString());
    // Hides at once.
    void HideNow();
    // Over the parent at the position, as wide as the parent.
    void UpdatePosition();

    int HideDecValue() const { return FHideDecValue; }
    int AlphaBlendValue() const { return FMyAlphaBlendValue; }
    QString Text() const;
    QTimer &FadeTimer() const { return *tmr1; }
    // One fade step.
    void tmr1Timer();

private:
    void SetAlphaBlendValue(int AValue);
    void ShowPlaced();

    QLabel *lblHint;
    QTimer *tmr1;
    int FHideLimtAlphaBlendValue = 100;
    int FHideDecValue = 1;
    int FMyAlphaBlendValue = 255;
    QWidget *FPostionParent = nullptr;
    TOrviFloatPostion FShowPosition = lfpBottom;
};
