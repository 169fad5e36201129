#pragma once
// "执行人配置": edits one executor configuration in place, its four rules
// switched on separately: by a participant of the process and the
// relationship to them, by a form field, by role (narrowed to departments
// or posts) and by accounts. Each stored edit raises the property view's
// change notification; while the view shows the configuration (its update
// bracket) no control writes to it.
//
// Role grid: row 0 is the header; row i + 1 shows role rule i of the
// configuration and carries it as the row's data. The pickers (roles,
// accounts, posts, departments) are made on first use and live with the
// view. Main thread only.

#include "OrviProcessExecutorConfigViewIntf.h"
#include "OrviPropertyView.h"
#include "OrviResourceRule.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QToolButton;
class IOrviAccountSelector;
class TDepartmentSelectView;
class TOrviByRole;
class TOrviRoleRestriction;
class TOrviRoleSelector;
class TPostSelectView;
class TVornDataGrid;

class TOrviProcessExecutorConfigView : public TPropertyView, public IOrviProcessExecutorConfigView
{
public:
    explicit TOrviProcessExecutorConfigView(QWidget *AOwner = nullptr);
    ~TOrviProcessExecutorConfigView() override;

    // A new view filling AParent, borderless and shown.
    static std::unique_ptr<TOrviProcessExecutorConfigView> CreateInParent(QWidget &AParent);

    void VisibleRelationConfig(bool AVisible) override;
    void VisibleDepartmentSopeCol(bool AVisible) override;
    void InitParam(const TOrviBizPageService &APageService, IOrviProcessExecutorContext &AContext) override;
    void InitActiveViewProc(std::function<void()> AActiveViewProc) override;
    void InitTaskTemplate(TOrviUserTemplate *ATemplate) override;
    void UpdateExecutorConfig(TOrviProcessExecutorConfig *AConfig) override;
    void UpdateView() override;
    void SetOnChanged(std::function<void()> AHandler) override;
    // The first of: no rule enabled, the field rule without a field, an
    // enabled role designated to posts or departments with none of them.
    bool CheckSave() override;
    int GetDefHeight() const override { return FDefHeight; }

private:
    void CreateRelationPanel();
    void CreateFieldRow(QWidget &AOwner);
    void CreateRolePanel(QWidget &AOwner);
    void CreateAccountRow(QWidget &AOwner);
    // Runs an edit outside the update bracket with a configuration, showing
    // what it raises, then the change notification.
    void Edit(const std::function<void(TOrviProcessExecutorConfig &AConfig)> &AEdit);

    void ShowRelationship();
    void ShowField();
    void ShowRoles();
    void WriteRoleRow(int ARow, TOrviByRole &AByRole);
    TOrviByRole *RowRole(int ARow) const;
    QString SaveError() const;

    void RelationChecked(int AItem, bool AChecked);
    void SelectAccounts();
    // The picked roles go to ARow and the rows below it.
    void SelectRoles(int ARow);
    void ScopeChosen(int ARow);
    // Picks the designated posts or departments of the row's restriction;
    // true on OK.
    bool EditDesignation(int ARow);
    bool PickDesignations(TOrviByRole &AByRole);
    void ClearDesignations();
    void DeleteRoles();
    // Asks AQuestion; on yes runs AProc on the role rule of each distinct
    // selected row, the last row first.
    void ForSelectedRoles(const QString &AQuestion, const std::function<void(int ARow, TOrviByRole &AByRole)> &AProc);

    template <class TContext>
    TContext &Context() const;
    TOrviRoleSelector *RoleSelector();
    IOrviAccountSelector *AccountSelector();

    TOrviBizPageService FBizPageService;
    IOrviProcessExecutorContext *FProcessExecutorContext = nullptr;
    TOrviUserTemplate *FTaskTemplate = nullptr;
    TOrviProcessExecutorConfig *FExecutorConfig = nullptr;
    std::function<void()> FActiveViewProc;
    std::unique_ptr<TOrviRoleSelector> FRoleSelector;
    std::unique_ptr<IOrviAccountSelector> FAccountSelector;
    std::unique_ptr<TPostSelectView> FPostSelectView;
    std::unique_ptr<TDepartmentSelectView> FDepartmentSelectView;
    int FDefHeight = 0;

    QWidget *pnlRelationship = nullptr;
    QCheckBox *chkByRelationship = nullptr;
    QComboBox *cbbParticipantIdentity = nullptr;
    QListWidget *lstRelation = nullptr;
    QCheckBox *chkByField = nullptr;
    QComboBox *cbbField = nullptr;
    QComboBox *cbbFieldIndentity = nullptr;
    QCheckBox *chkByRole = nullptr;
    QToolButton *btnAddRole = nullptr;
    QToolButton *btnDelRole = nullptr;
    QToolButton *btnClearDesignation = nullptr;
    TVornDataGrid *gridByRole = nullptr;
    QCheckBox *chkByAccount = nullptr;
    QLineEdit *edtBtnAccount = nullptr;
    QToolButton *btnAccount = nullptr;
};

// The start-up step: hosts create their executor views through the maker.
void InstallProcessExecutorConfigView();
