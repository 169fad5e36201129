#pragma once
// The event analyser of a business view: it sorts the view's share of the
// client formula's handlers into lists by event, builds the view's form
// controls from them (toolbar buttons, shortcuts, timers, clipboard
// watchers, device proxies) and runs a handler when its control fires:
// code block after code block, each with a fresh execution context of the
// view and one procedure handler per run, which the subclass makes to say
// which procedure kinds run in its kind of view.
//
// The lists borrow their handlers from the client formula; a handler freed
// (with its trigger object, or with the formula) leaves them at once, and
// a timer built from it loses its definition and stops. Subclasses fill
// the lists before the view calls InitView. Main thread only.

#include "OrviComponent.h"
#include "OrviNotRefIntfObject.h"

#include <QtCore/QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class IOrviBizClass;
class QMenu;
class TOrviBizView;
class TOrviClientEventHandler;
class TOrviClipboardChangedEventHandler;
class TOrviClipboardCtrl;
class TOrviComponentObserver;
class TOrviDeviceNotifyEventHandler;
class TOrviDeviceProxy;
class TOrviEventArgs;
class TOrviFormCtrlCenter;
class TOrviParamBindManager;
class TOrviProcedureHandler;
class TOrviShortCut;
class TOrviShortCutEventHandler;
class TOrviTimer;
class TOrviTimerEventHandler;
class TOrviToolBarBtn;
class TOrviToolBarBtnDefine;
class TOrviToolbarManager;
class TOrviToolBtnClickEventHandler;

// Handlers of one event, in the order added, borrowed.
template <class T>
class TOrviEventHandlerList
{
public:
    int Count() const { return int(FItems.size()); }
    T *Items(int AIndex) const { return FItems.at(std::size_t(AIndex)); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }
    int IndexOf(const TOrviComponent *AHandler) const
    {
        const auto found = std::find(FItems.begin(), FItems.end(), AHandler);
        return found == FItems.end() ? -1 : int(found - FItems.begin());
    }
    void Clear() { FItems.clear(); }
    void Remove(const TOrviComponent *AHandler) { std::erase(FItems, AHandler); }

private:
    friend class TOrviClientEventAnalyser;

    std::vector<T *> FItems;
};

class TOrviClientEventAnalyser : public TOrviNotRefIntfObject
{
public:
    explicit TOrviClientEventAnalyser(TOrviBizView &AViewAccess);
    // Stops and frees the view's timers first.
    ~TOrviClientEventAnalyser() override;
    TOrviClientEventAnalyser(const TOrviClientEventAnalyser &) = delete;
    TOrviClientEventAnalyser &operator=(const TOrviClientEventAnalyser &) = delete;

    TOrviBizView &BizView() const { return FViewAccess; }
    // None when the view has no client controls.
    TOrviFormCtrlCenter *CtrlCenter() const { return FCtrlCenter; }
    TOrviToolbarManager *ToolBarManager() const { return FToolBarManager; }

    const TOrviEventHandlerList<TOrviToolBtnClickEventHandler> &ToolBtnClickEventList() const
    {
        return FToolBtnClickEventList;
    }
    const TOrviEventHandlerList<TOrviTimerEventHandler> &TimerEventList() const { return FTimerEventList; }
    const TOrviEventHandlerList<TOrviShortCutEventHandler> &ShortCutEventList() const { return FShortCutEventList; }
    const TOrviEventHandlerList<TOrviClipboardChangedEventHandler> &ClipboardEventList() const
    {
        return FClipboardEventList;
    }
    const TOrviEventHandlerList<TOrviDeviceNotifyEventHandler> &DeviceNotifyEventList() const
    {
        return FDeviceNotifyEventList;
    }

    virtual void UpdateToolBarBtn(TOrviToolBarBtn &ABtn) { (void)ABtn; }
    // The click of every button the analyser makes: the first handler of
    // the button's name runs; a close-page error closes the view, a
    // navigate error opens its address in the page, any other is shown
    // after "<caption>出错!".
    virtual void DoToolBarBtnClick(TOrviToolBarBtn &ABtn);
    virtual bool IsToolBarBtnAllowed(const TOrviToolBarBtnDefine &ABtnDefine)
    {
        (void)ABtnDefine;
        return true;
    }
    // Queues the timer's task, coalescing, dropped while it runs.
    virtual void DoTimer(TOrviTimer &ATimer);
    // None in the base.
    virtual std::unique_ptr<TOrviParamBindManager> GetSiblingFormParamBinds();
    virtual std::unique_ptr<TOrviParamBindManager> GetChildFormParamBinds();
    // "siblingForm" and "childForm"; none for any other id.
    virtual std::unique_ptr<TOrviParamBindManager> GetSysParaBindListProc(const QString &ASysParamId);
    // UpdateToolBarBtn and Update for every managed button, in order.
    virtual void UpdateToolBar();
    virtual std::unique_ptr<TOrviProcedureHandler> CreateProcedureHandler() = 0;
    // The visible buttons marked for the menu, then "-" after them.
    virtual void GetPopupMenu(QMenu &AMenu);
    // Toolbar, shortcuts, timers, clipboard watchers, device proxies.
    virtual void InitView();
    // The last handler of the watcher's name runs with the text.
    virtual void RunClipboardEvent(TOrviClipboardCtrl &AClipboard, const QString &ACliboardData);
    // A text not in the data format raises "设备数据源格式不正确，请联系开发人员检查!";
    // then every handler of the device and data name runs, in order,
    // unless it is active only with its form and the form is not active.
    virtual void RunDeviceNotifyEvent(TOrviDeviceProxy &ADevice, const QString &ADeviceEventData);

    // Enables the timers whose definition runs on form show.
    void ExecuteTimer();
    // The last handler of the shortcut's name; its errors go to the view.
    void RunShortCut(TOrviShortCut &AShortCut);
    // Block after block; a block answering false stops the run with false.
    // Errors leave as "执行[<event caption>]事件的[<block caption>]处理时出错".
    bool RunEventHandler(TOrviClientEventHandler &AHandler, const TOrviEventArgs *AEventArgs);
    // The handler of a timer's tick, when its definition still has one.
    TOrviTimerEventHandler *TimerHandlerOf(const TOrviTimer &ATimer) const;
    // Expires with the analyser, for the tasks it queued.
    std::weak_ptr<const void> LifeToken() const { return FLifeToken; }

protected:
    void AddToolBtnClickEvent(TOrviToolBtnClickEventHandler *AHandler);
    void AddTimerEvent(TOrviTimerEventHandler *AHandler);
    void AddShortCutEvent(TOrviShortCutEventHandler *AHandler);
    void AddClipboardEvent(TOrviClipboardChangedEventHandler *AHandler);
    void AddDeviceNotifyEvent(TOrviDeviceNotifyEventHandler *AHandler);
    // Empties the five lists.
    void ClearControlEvents();

    // False without a toolbar manager.
    bool InitToolBar();
    void InitShortCuts();
    void InitTimers();
    void InitClipboardCtrls();
    void InitDeviceProxies();
    // The button's item: its caption, image and enabled state; it clicks
    // the button of that name while there is one.
    void AddPopupMenuItem(QMenu &AMenu, const TOrviToolBarBtn &ABtn);
    // The definition of the first click handler of that button name.
    TOrviToolBarBtnDefine *FindToolBarBtnDefine(const QString &AName) const;

    // Appends the handler and follows its end.
    template <class T>
    void Follow(TOrviEventHandlerList<T> &AList, T *AHandler);
    // Follows the end of a handler the subclass keeps.
    void FollowHandler(TOrviComponent *AHandler);
    // For a tree-structured class: its parent key bound to "本表单." and the
    // caption of the current record's parent key (a sibling) or key (a
    // child); none otherwise.
    enum class TTreeRelative { Sibling, Child };
    static std::unique_ptr<TOrviParamBindManager> TreeParamBinds(const IOrviBizClass *ATreeClass,
                                                                 TTreeRelative ARelative);
    // A followed handler is being freed: it leaves every list.
    virtual void HandlerFreed(TOrviComponent *AHandler);

private:
    void PlaceToolBarBtn(const TOrviToolBarBtnDefine &ADefine);
    void InitTimer(int AIndex, TOrviTimerEventHandler &AHandler);
    bool IsActiveFor(bool AIsActiveWhenFormIsActive) const;

    TOrviToolbarManager *FToolBarManager = nullptr;
    TOrviBizView &FViewAccess;
    TOrviFormCtrlCenter *FCtrlCenter = nullptr;
    TOrviEventHandlerList<TOrviToolBtnClickEventHandler> FToolBtnClickEventList;
    TOrviEventHandlerList<TOrviTimerEventHandler> FTimerEventList;
    TOrviEventHandlerList<TOrviShortCutEventHandler> FShortCutEventList;
    TOrviEventHandlerList<TOrviClipboardChangedEventHandler> FClipboardEventList;
    TOrviEventHandlerList<TOrviDeviceNotifyEventHandler> FDeviceNotifyEventList;
    std::unique_ptr<TOrviComponentObserver> FHandlerObserver;
    std::shared_ptr<const void> FLifeToken = std::make_shared<int>(0);
};

template <class T>
void TOrviClientEventAnalyser::Follow(TOrviEventHandlerList<T> &AList, T *AHandler)
{
    AList.FItems.push_back(AHandler);
    FollowHandler(AHandler);
}
