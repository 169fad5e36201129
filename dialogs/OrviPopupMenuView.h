#pragma once
// The popup that editors drop below a control (a list to pick from, a
// palette, a whole form), behaving like a menu: a frameless tool window
// shown without taking the focus from its owner, closed when the
// application is deactivated, on Alt with a key, when the focus moves to an
// unrelated control (unless OnCanHide keeps it), or by its guard timer when
// none of its linked controls has the focus any more. Key presses meant for
// the owner control are offered to the popup's key handler first, so that
// arrow keys can move a selection in the popup while the caret stays in an
// edit box.
//
// All popups share one application event filter; the popup popped up last
// holds it and the focus-change hook. Main thread only.

#include <Rect.h>
#include <VclKeys.h>

#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QTimer;

class TOrviPopupMenuView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int VisibleGuardInterval = 1200;

    using TOrviMenuCanHideEvent = std::function<void(bool &IsCanHide)>;
    // True when the handler took the key.
    using THandleKeyDownEvent = std::function<bool(std::uint16_t AKey, plat::TShiftState AShift)>;
    using TNotifyEvent = std::function<void(TOrviPopupMenuView *ASender)>;
    using TOrviMenuPositionUpdateProc = std::function<void(TOrviPopupMenuView &APopup)>;

    explicit TOrviPopupMenuView(QWidget *AOwner = nullptr);
    ~TOrviPopupMenuView() override;

    TOrviMenuCanHideEvent OnCanHide;
    TNotifyEvent OnCloseUp;
    void SetOnHandleKeyDown(THandleKeyDownEvent AHandler) { FOnHandleKeyDown = std::move(AHandler); }
    // Free slots for the caller.
    void *ObjTag1 = nullptr;
    void *ObjTag2 = nullptr;

    // Positions the popup through APositionProc and shows it in front.
    void Popup(const TOrviMenuPositionUpdateProc &APositionProc);
    // While a linked control has the focus the popup stays open; a control
    // that is destroyed leaves the list.
    void RegisterLinkCtrl(QWidget *AControl);
    const std::vector<QWidget *> &LinkCtrls() const { return FVisibleLinkCtrlList; }

    virtual bool IsLinkCtrlFocused() const;
    virtual bool CanHide();
    virtual bool IsActiveView() const { return true; }
    virtual bool DoHandleKeyDown(const QKeyEvent &AEvent);
    virtual bool IsReady() const { return true; }
    // Hides the popup and lets go of the shared events; may run many times.
    virtual void CloseUp();
    // Left at the rectangle's left less 7, top 2 below its bottom.
    virtual void UpdatePopition(const plat::TRect &AOwnerScreenRect, int AWidth, int AHeight);

    QTimer &VisibleGuarder() const { return *FVisibleGuarder; }
    // The guard timer's tick: closes a visible popup whose linked controls
    // and itself have all lost the focus; a popup without linked controls stays.
    void VisibleGuarderTimer();

protected:
    virtual void InitView();
    void hideEvent(QHideEvent *AEvent) override;

private:
    friend class TOrviPopupAppEvents;

    bool IsSelfFocused() const;
    void HookActiveControlChange(const QString &ALogLine);

    std::vector<QWidget *> FVisibleLinkCtrlList;
    QTimer *FVisibleGuarder = nullptr;
    THandleKeyDownEvent FOnHandleKeyDown;
};

// A popup whose content is one hosted form, filling it.
class TOrviFormPopuper : public TOrviPopupMenuView
{
    Q_OBJECT
public:
    using TOrviPopupMenuView::TOrviPopupMenuView;

    QWidget *ChildView() const { return FChildView; }
    // A second child raises "PopupView只能添加一个子视图" and changes nothing.
    void SetChildView(QWidget *AChild);
    void CloseUp() override;

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    QWidget *FChildView = nullptr;
};
