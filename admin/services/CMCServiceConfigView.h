#pragma once
// "呼叫中心服务": network telephony on or off and its IVR, an ordered list of
// cases (TCMCServiceConfig), each a condition over the call's IVR variables
// with the workflow template started for a call that matches it.
//
// One tab per case, in list order, then the tab "*" which adds a case; the
// case tabs can be dragged into a new order (the list follows), "*" neither
// moves nor takes a drop. The tabs' popup menu renames, adds and deletes
// cases; the only case is emptied instead of deleted. The condition's
// editor offers the template "ivr变量" of the IVR variables. With network
// telephony on, every case needs its template. Main thread.

#include "OrviIVRConfig.h"
#include "OrviSystemServiceView.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabBar;
class QToolButton;
class TExpressView;
class TOrviTemplateSelectView;
class TOrviUserTemplate;

class TCMCServiceConfigView : public TOrviSystemServiceView
{
    Q_OBJECT
public:
    explicit TCMCServiceConfigView(QWidget *AOwner = nullptr);
    ~TCMCServiceConfigView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-ivrserviceconfig+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("IVRProcessServiceConfigView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("呼叫中心服务配置做了修改，是否保存?"); }
    // With network telephony on, the first case without template is shown
    // and "<caption>的流程模板为空，请检查!"; a case without its tab raises.
    bool CheckForm() override;

    TCMCServiceConfig &CMCConfig() { return Define<TCMCServiceConfig>(); }
    TOrviCaseList &CaseList() { return CMCConfig().IVRConfig().CaseList(); }
    // The case of the current tab; null on "*".
    TOrviProcessBindCase *CurrentCase() const;
    // The case a tab shows; null for "*".
    TOrviProcessBindCase *TabCase(int AIndex) const;

    // The condition in the expression editor.
    void EditCondition();
    // The case's workflow template in the template picker.
    void PickTemplate();

    QCheckBox *chkNetPhone;
    QCheckBox *chkIVR;
    QTabBar *tabCases;
    QPlainTextEdit *mmoCondition;
    QToolButton *btnCondition;
    QLineEdit *edtTemplate;
    QToolButton *btnTemplate;
    QMenu *mnuCases;
    QAction *actNewCase;
    QAction *actRenameCase;
    QAction *actDeleteCase;

protected:
    std::unique_ptr<TOrviServiceDefine> CreateServiceDefine() override;
    void UpdateFormView() override;
    void BeforeSave() override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    QWidget *CreateCaseArea();
    void RebuildTabs();
    // The tab "*", the last one; -1 before the view was shown.
    int NewCaseTab() const;
    void InsertCaseTab(int AIndex, TOrviProcessBindCase &ACase);
    int TabOfCase(const TOrviProcessBindCase &ACase) const;
    void ShowCase(int AIndex);
    void TabChanged(int AIndex);
    void TabMoved();
    void AddCase();
    void NewCase();
    void RenameCase();
    void DeleteCase();
    void NetPhoneToggled(bool AChecked);
    void IVRToggled(bool AChecked);
    const TOrviUserTemplate &IVRVariables();

    bool FMouseDownOnTab = false;
    bool FFixingTabs = false;
    std::unique_ptr<TOrviUserTemplate> FIVRVariables;
    // Made on first use; a child of the view.
    TExpressView *FExpressView = nullptr;
    std::unique_ptr<TOrviTemplateSelectView> FTemplateSelectView;
};
