#pragma once
// The call-centre toolbar page ("application/x-orvi-callcenter_toolbar+json"):
// a strip with the clock, a number field, the call button, four
// call-handling buttons and the agent state selector. Opening the page
// registers it with the call-centre service for its notices; the view's
// window hands them to its own receiver (made when the view is first shown),
// and the toolbar mirrors what they report: incoming and established calls,
// the agent's state and the results of call-centre operations.
//
// A call asked for with a blank number shows the hint "请输入正确的电话号码",
// which tmrHideHint hides on its fourth tick (or typing hides at once).
//
// The state of each button is its Tag: the call button's is its look (0
// call, 1 hang up, 2 answer), a call-handling button's 0 active and 1
// inactive, the hold button's 1 while it offers "恢复". Main thread.

#include "OrviBizView.h"
#include "OrviPushItem.h"

#include <QtGui/QColor>
#include <QtWidgets/QPushButton>

#include <functional>
#include <map>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class TOrviCallCenterToolBarApp;

// A flat button in the toolbar's colours.
class TCallCenterButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TCallCenterButton(const QString &ACaption, QWidget *AParent = nullptr);

    void SetLook(const QString &ACaption, bool AEnabled, const QColor &AColor, const QColor &AFontColor, int ATag);
    const QColor &Color() const { return FColor; }
    const QColor &FontColor() const { return FFontColor; }

    int Tag = 0;

private:
    QColor FColor;
    QColor FFontColor;
};

class TCallCenterToolBarView : public TOrviBizView
{
    Q_OBJECT
public:
    explicit TCallCenterToolBarView(QWidget *AOwner = nullptr);
    ~TCallCenterToolBarView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-callcenter_toolbar+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("CallCenterToolBarView"); }

    // The call button in the look of AState (0 call, 1 hang up, 2 answer);
    // another raises "请联系开发人员检查，呼叫按钮状态值[<state>]为啥不支持".
    void SetDailState(int AState);
    // What the selector shows: its item, or the text of a state without one.
    QString AgentStateText() const;
    QColor AgentStateColor() const;

    // The notices of the view's receiver.
    void DoIncomingCall();
    void DoVoipCallSucced();
    void DoAgentStateChanged(const TOrviAgentStatePush &ANotice);
    void DoCMCOperateResult(const TOrviCMCOperateResult &ANotice);

    QLabel *lblDateTime;
    QLabel *lblHint;
    QLineEdit *edtPhoneNumber;
    TCallCenterButton *btnDail;
    TCallCenterButton *btnMuteUser;
    TCallCenterButton *btnAgentShift;
    TCallCenterButton *btnAgentConsult;
    TCallCenterButton *btnTripartiteTalk;
    QComboBox *cbbAgentState;
    QTimer *tmr1;
    QTimer *tmrHideHint;

protected:
    // Registers the page for the call-centre notices; the answer is ignored.
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;
    void showEvent(QShowEvent *AEvent) override;

private:
    void CreateControls();
    QWidget *CreateButtons();
    void btnDailClick();
    void btnMuteUserClick();
    void AgentStateChosen(int AIndex);
    void UpdateClock();
    void ShowHint();
    void tmrHideHintTimer();

    // The layouts of the buttons.
    void SetIdleLayout();
    void SetDiallingLayout();
    void SetRingingLayout();
    void SetAnsweredLayout();
    void SetCallHandling(bool AMuteUser, bool AAgentShift, bool AAgentConsult, bool ATripartiteTalk);
    static void SetActive(TCallCenterButton &AButton, bool AActive);
    void SetMuteUser(bool AResume);

    // The selector's looks, made inside the view's update bracket.
    void ShowIdle();
    void ShowBusy();
    void ShowAgentState(int AItem, const QString &AText, const QColor &AColor);

    void ConsultResult(const TOrviCMCOperateResult &ANotice);

    std::map<TOrviCMCOperateType, std::function<void(const TOrviCMCOperateResult &)>> FOperateResultHandlers;
    std::unique_ptr<TOrviCallCenterToolBarApp> FSelfProxy;
    QColor FAgentStateColor;
    int FHideHintTicks = 0;
};

void RegisterCallCenterToolBarView();
