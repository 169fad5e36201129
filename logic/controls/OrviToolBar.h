#pragma once
// The toolbar model through which the client logic creates, orders,
// enables, hides and captions the buttons its handlers define, without
// knowing the toolbar control behind them.
//
// A toolbar owns its buttons in display order; a toolbar manager owns the
// toolbars of one view and keeps every button of every toolbar, in the
// order they joined, as the control list "orviToolBarBtn". A button freed
// any way leaves its toolbar's list and the manager's; a toolbar freed any
// way leaves its manager. Names compare exactly. Main thread only.

#include "OrviFormCtrl.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TOrviToolBar;
class TOrviToolbarManager;

enum TOrviCtrlDisplayMode : std::uint8_t { cdmImageAndText, cdmImage, cdmText };

class TOrviToolBarBtn : public TOrviNotRefIntfObject, public IOrviFormCtrl
{
public:
    using TOrviToolBarBtnEvent = std::function<void(TOrviToolBarBtn &ASender)>;

    TOrviToolBarBtn() = default;
    // Leaves its toolbar first.
    ~TOrviToolBarBtn() override;
    TOrviToolBarBtn(const TOrviToolBarBtn &) = delete;
    TOrviToolBarBtn &operator=(const TOrviToolBarBtn &) = delete;

    virtual bool Enabled() const = 0;
    virtual std::int32_t ImageIndex() const = 0;
    virtual bool Visible() const = 0;
    virtual QString Caption() const = 0;
    virtual void SetEnabled(bool AValue) = 0;
    virtual void SetImageIndex(std::int32_t AValue) = 0;
    virtual void SetVisible(bool AValue) = 0;
    virtual void SetCaption(const QString &AValue) = 0;
    virtual TOrviCtrlDisplayMode DisplayMode() const = 0;
    virtual void SetDisplayMode(TOrviCtrlDisplayMode AValue) = 0;
    virtual bool AutoCheck() const = 0;
    virtual void SetAutoCheck(bool AValue) = 0;
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool AValue) = 0;
    virtual QString Name() const = 0;
    virtual void SetName(const QString &AValue) = 0;
    virtual QString Group() const = 0;
    virtual void SetGroup(const QString &AValue) = 0;

    // Calls the click handler unless the button is inside a click already.
    virtual void Click();
    // Removes and frees the button through its toolbar.
    virtual void RemoveFromToolBar();
    virtual void SetOnClick(TOrviToolBarBtnEvent AValue) { FOnClick = std::move(AValue); }
    // "可视" shows or hides, "禁用" disables, "标题" captions; other names
    // do nothing.
    void SetProp(const QString &APropName, const TGxFormulaValue &AValue) override;
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}
    // Pushes held values to the toolbar control.
    virtual void Update() {}

    QString GetName() override { return Name(); }
    const QString &PrivilegeName() const { return FPrivilegeName; }
    void SetPrivilegeName(const QString &AValue) { FPrivilegeName = AValue; }
    TOrviToolBar *ToolBar() const { return FToolBar; }

private:
    friend class TOrviToolBar;

    TOrviToolBarBtnEvent FOnClick;
    QString FPrivilegeName;
    TOrviToolBar *FToolBar = nullptr;
    bool FClicking = false;
};

// A button whose accessors only hold values; the toolbar control sees them
// when Update pushes them.
class TOrviDelayLoadToolBarBtn : public TOrviToolBarBtn
{
public:
    bool Enabled() const override { return FEnabled; }
    std::int32_t ImageIndex() const override { return FImageIndex; }
    bool Visible() const override { return FVisible; }
    QString Caption() const override { return FCaption; }
    void SetEnabled(bool AValue) override { FEnabled = AValue; }
    void SetImageIndex(std::int32_t AValue) override { FImageIndex = AValue; }
    void SetVisible(bool AValue) override { FVisible = AValue; }
    void SetCaption(const QString &AValue) override { FCaption = AValue; }
    TOrviCtrlDisplayMode DisplayMode() const override { return FCtrlDisplayMode; }
    void SetDisplayMode(TOrviCtrlDisplayMode AValue) override { FCtrlDisplayMode = AValue; }
    bool AutoCheck() const override { return FAutoCheck; }
    void SetAutoCheck(bool AValue) override { FAutoCheck = AValue; }
    bool Checked() const override { return FChecked; }
    void SetChecked(bool AValue) override { FChecked = AValue; }
    QString Group() const override { return FGroup; }
    void SetGroup(const QString &AValue) override { FGroup = AValue; }

    // Then Update.
    void SetProp(const QString &APropName, const TGxFormulaValue &AValue) override;

private:
    bool FEnabled = true;
    bool FVisible = true;
    QString FCaption;
    QString FGroup;
    std::int32_t FImageIndex = -1;
    bool FAutoCheck = false;
    bool FChecked = false;
    TOrviCtrlDisplayMode FCtrlDisplayMode = cdmImageAndText;
};

class TOrviToolBar
{
public:
    using TOrviToolBarBtnNotify = std::function<void(TOrviToolBar &AToolBar, TOrviToolBarBtn &ABtn)>;

    explicit TOrviToolBar(const QString &AName = QString()) : FName(AName) {}
    // Frees the buttons and leaves the manager.
    virtual ~TOrviToolBar();
    TOrviToolBar(const TOrviToolBar &) = delete;
    TOrviToolBar &operator=(const TOrviToolBar &) = delete;

    // The main toolbar's is empty.
    const QString &Name() const { return FName; }
    TOrviToolbarManager *Owner() const { return FOwner; }
    int Count() const { return int(FBtnProxyList.size()); }
    TOrviToolBarBtn *Btns(int AIndex) const { return FBtnProxyList.at(std::size_t(AIndex)).get(); }

    TOrviToolBarBtn *Add(std::unique_ptr<TOrviToolBarBtn> ABtn);
    // Appends when AIndex is not below Count.
    TOrviToolBarBtn *Insert(int AIndex, std::unique_ptr<TOrviToolBarBtn> ABtn);
    // Removes and frees.
    virtual void Delete(int AIndex);
    // Nothing for a button the toolbar does not hold.
    void Remove(TOrviToolBarBtn *ABtn);
    virtual void Clear();
    // Takes the button out without freeing it (when held) and tells the
    // detach callback in any case.
    void Detach(TOrviToolBarBtn *ABtn);
    void Move(int ACurIndex, int ANewIndex);
    virtual void MoveTo(TOrviToolBarBtn *ABtn, int ANewIndex);
    int IndexOf(const TOrviToolBarBtn *ABtn) const;
    TOrviToolBarBtn *FindBtn(const QString &ABtnName) const;
    TOrviToolBarBtn *FindVisibleBtn(const QString &ABtnName) const;
    IOrviFormCtrl *FindCtrl(const QString &ACtrlName) const { return FindBtn(ACtrlName); }

    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual std::unique_ptr<TOrviToolBarBtn> CreateBtn() = 0;
    virtual void SetVisible(bool AVisible) = 0;
    // Puts the buttons into their places on the control.
    virtual void Fixedup() = 0;
    // Shows the control exactly when one of its items shows.
    virtual void AutoHide() = 0;
    virtual int GetStartInsertPosition() const { return 0; }

    // Where the event analyser puts its next button.
    int InsertPosition = 0;
    TOrviToolBarBtnNotify OnAddBtnEvent;
    TOrviToolBarBtnNotify OnDeleBtnEvent;

protected:
    // After every change of the button list.
    virtual void ListChanged() {}

private:
    friend class TOrviToolbarManager;

    std::vector<std::unique_ptr<TOrviToolBarBtn>> FBtnProxyList;
    QString FName;
    TOrviToolbarManager *FOwner = nullptr;
};

class TOrviToolbarManager : public TOrviNotRefIntfObject, public IOrviFormCtrlList
{
public:
    TOrviToolbarManager() = default;
    ~TOrviToolbarManager() override;

    int Count() const { return int(FToolBarList.size()); }
    TOrviToolBar *ToolBars(int AIndex) const { return FToolBarList.at(std::size_t(AIndex)).get(); }
    int BtnCount() const { return int(FBtnProxyList.size()); }
    TOrviToolBarBtn *Btns(int AIndex) const { return FBtnProxyList.at(std::size_t(AIndex)); }

    // Takes the toolbar with its present buttons and follows its changes.
    TOrviToolBar *Add(std::unique_ptr<TOrviToolBar> AToolBar);
    void Delete(int AIndex);
    // The button leaves the list, then its toolbar, which frees it.
    void DeleteBtn(int AIndex);
    TOrviToolBar *FindToolBar(const QString &AToolBarName) const;
    // Raises EOrviTopException "工具栏<name>未找到, 请联系开发人员检查!".
    TOrviToolBar &GetToolBar(const QString &AToolBarName) const;
    TOrviToolBarBtn *FindBtn(const QString &ABtnName) const;
    TOrviToolBarBtn *FindVisibleBtn(const QString &ABtnName) const;
    IOrviFormCtrl *FindCtrl(const QString &ACtrlName) override { return FindBtn(ACtrlName); }
    static QString GetClassName() { return QStringLiteral("orviToolBarBtn"); }

    void BeginUpdate();
    void EndUpdate();
    void FixedToolBar();
    void AutoHide();
    void BeginInit() { BeginUpdate(); }
    // Fixedup then EndUpdate on every toolbar; EndUpdate runs even when
    // Fixedup raises.
    void EndInit();

private:
    friend class TOrviToolBar;

    void ToolBarFreed(TOrviToolBar *AToolBar);

    std::vector<TOrviToolBarBtn *> FBtnProxyList;
    std::vector<std::unique_ptr<TOrviToolBar>> FToolBarList;
};
