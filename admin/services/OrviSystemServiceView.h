#pragma once
// The base of the system service views (mail, SMS, message gateways...):
// each edits one TOrviSystemServiceForm whose bean its CreateServiceDefine
// makes. The record loads from the page's answer inside the update bracket
// and the view shows it (UpdateFormView: the bean into the controls, the
// enabled box from ServiceEnable); "确定" saves through the dialog base's
// chain (CheckForm, BeforeSave: the controls into the bean and
// ServiceEnable, the post to the view's address), "取消" closes. After
// every save the other pages hear that a record of the class template
// "系统服务" changed. Main thread.
//
// Records carry secrets (passwords, application keys) in their
// configuration: they go only to the server the view was loaded from, an
// answer's address on another server is not taken over, and the views show
// secrets only in password edits.

#include "OrviBaseFormDlg.h"
#include "OrviChangeWatch.h"
#include "OrviSystemServiceForm.h"

#include <QtCore/QList>

#include <memory>

class QBoxLayout;
class QPushButton;

class TOrviSystemServiceView : public TOrviBaseFormDlg
{
    Q_OBJECT
public:
    explicit TOrviSystemServiceView(QWidget *AOwner = nullptr);
    ~TOrviSystemServiceView() override;

    TOrviForm *GetForm() override { return &ServiceForm(); }
    // Made on first use, with the bean of CreateServiceDefine.
    TOrviSystemServiceForm &ServiceForm();
    void BroadcastFormUpdated() override;

    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    virtual std::unique_ptr<TOrviServiceDefine> CreateServiceDefine() = 0;
    // The view's own bean class.
    template <class TDefine>
    TDefine &Define()
    {
        return static_cast<TDefine &>(ServiceForm().ServiceDefine());
    }

    // The page is captioned as the view.
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;
    void UpdateUrlAfterSave() override;
    // The views' change events: the view is marked changed unless the
    // update bracket is open.
    void ControlChanged();
    void WatchChanges(const QList<QWidget *> &AControls);
    // "确定" saves and "取消" closes, at the foot of ALayout.
    void AddDialogButtons(QBoxLayout &ALayout);

private:
    std::unique_ptr<TOrviSystemServiceForm> FServiceForm;
    TOrviChangeWatch FChangeWatch;
};
