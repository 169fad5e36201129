#pragma once
// "用户信息": an administrator creates or edits one user: base data, the
// local account and password, roles, departments with posts, login
// restrictions and the user number; with the developer switch on, a page
// adds many users at once. Saving posts the record to the view's own
// address. Main thread.

#include "OrviBaseFormDlg.h"
#include "OrviChangeWatch.h"

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QToolButton;
class TDepartmentSelectView;
class TGxTreeNode;
class TOrviDataGrid;
class TOrviDepartment;
class TOrviDepartmentRef;
class TOrviGroupPanel;
class TOrviRoleFiller;
class TOrviSrcTemplate;
class TOrviUserInfo;
class TOrviVornGridNaviTreeView;

// The organisation's departments that one view has loaded, each fetched
// once by form id.
class TOrviDepartmentBuffer
{
public:
    explicit TOrviDepartmentBuffer(TOrviBaseFormDlg &AView);
    ~TOrviDepartmentBuffer();

    // The department, loaded on first use; a failure to load is shown with
    // "加载岗位出错" and gives none.
    TOrviDepartment *GetDepartment(const QString &AID);

private:
    TOrviBaseFormDlg &FView;
    std::vector<std::unique_ptr<TOrviDepartment>> FDepartments;
};

class TUserView : public TOrviBaseFormDlg
{
    Q_OBJECT
public:
    explicit TUserView(QWidget *AOwner = nullptr);
    ~TUserView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-account+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("userManagerView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("是否要保存用户信息"); }
    TOrviForm *GetForm() override;
    TOrviUserInfo &UserInfo() const { return *FUserInfo; }
    bool CheckForm() override;

    // The first rule of the user view that the password breaks (length,
    // equality with its confirmation, double-byte characters, three kinds
    // of characters); empty when it passes.
    static QString PasswordRuleBroken(const QString &APassword, const QString &AConfirm);

    // The department page's buttons.
    void AddDepartments();
    void DeleteDepartment();
    void SetMainDepartment();
    void SetMainPost();
    // The batch page: "..." picks the role, "批量添加" saves every row.
    void PickBatchRole();
    void BatchAdd();
    // Shows or hides the password rows of an existing user.
    void TogglePasswordChange();

    QTabWidget *pcMain;
    QLineEdit *edtName;
    QCheckBox *chkLocalLogin;
    QLabel *lblAccount;
    QLineEdit *edtAccount;
    QLabel *lblPassword;
    QLabel *lnkChangePassword;
    QLabel *lblPwd;
    QLineEdit *edtPassword;
    QToolButton *btnShowPassword;
    QLabel *lblConfirm;
    QLineEdit *edtConfirm;
    QToolButton *btnShowConfirm;
    QLabel *lblPhone;
    QLineEdit *edtPhone;
    QLabel *lblEmail;
    QLineEdit *edtEmail;
    QCheckBox *chkDisabled;
    QTabWidget *pcInner;
    TOrviDataGrid *gridRole;
    QPushButton *btnAddRole;
    QPushButton *btnDelRole;
    QPushButton *btnAddDepartment;
    QPushButton *btnDelDepartment;
    QPushButton *btnSetMainDepartment;
    QPushButton *btnSetMainPost;
    QTableWidget *gridBatch;
    QLineEdit *edtBatchRole;
    QPushButton *btnBatchRole;
    QPushButton *btnBatchAdd;
    QLineEdit *edtAllowIP;
    QLineEdit *edtDenyIP;
    QPlainTextEdit *mmoDevice;
    QCheckBox *chkAllowModifyPwd;
    QLineEdit *edtTimePwdKey;
    QCheckBox *chkVerifyDynPwd;
    QComboBox *cbAccessRestriction;
    QLineEdit *edtCode;
    QPushButton *btnOK;
    QPushButton *btnCancel;

    TOrviGroupPanel &DepartmentGroupPanel() const { return *FDepartmentGroupPanel; }
    TOrviVornGridNaviTreeView &DepartmentTree() const;
    TOrviVornGridNaviTreeView &PostView() const { return *FPostView; }
    TOrviDepartmentRef *CurrentDepartment() const { return FCurrDepmartment; }

protected:
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;
    void FixupForm(const plat::JsonPtr &AContent) override;
    void UpdateFormView() override;
    void BeforeSave() override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    QWidget *CreateMemberPage();
    QWidget *CreateInnerPages();
    QWidget *CreateRolePage();
    QWidget *CreateDepartmentPage();
    QWidget *CreateBatchPage();
    QWidget *CreateSecurityPage();
    QWidget *CreateAdvancedPage();
    void ConnectEditing();
    QWidget *EnterTarget(QObject *AEdit) const;
    void LayoutMemberPage();
    void UpdateAccountArea();
    bool CheckLocalAccount();
    bool CheckCloudAccount();
    bool CheckEmail();
    bool RefuseField(QWidget &AField, const QString &AMsg);
    void MarkChanged();

    // Main department first, its main post first; without a main
    // department the first one, with its first post when none is main.
    void OrderDepartments();
    void RebuildDepartmentList();
    void RefreshDepartmentCaptions();
    void DepartmentChanged(TOrviDepartmentRef *ADepartment);
    void ShowPosts(TOrviDepartmentRef &ADepartment);
    void PostCheckChanged(TGxTreeNode &ANode);
    void RefreshPostCaptions();
    bool EnsureDepartmentPicker();
    // A new reference, or the given one renamed, for the chosen department.
    void TakeDepartment(const QString &AID, const QString &AName, const QString &ACode);

    // Loads the source template once and binds the role grid.
    TOrviRoleFiller &RoleFiller();
    void EditRoles(bool IsAdd);

    std::unique_ptr<TOrviUserInfo> FUserInfo;
    TOrviGroupPanel *FDepartmentGroupPanel = nullptr;
    TOrviVornGridNaviTreeView *FPostView = nullptr;
    std::unique_ptr<TDepartmentSelectView> FDepartmentSelectView;
    TOrviDepartmentRef *FCurrDepmartment = nullptr;
    std::unique_ptr<TOrviDepartmentBuffer> FDepartmentBuffer;
    std::unique_ptr<TOrviRoleFiller> FRoleFiller;
    std::unique_ptr<TOrviSrcTemplate> FSrcTemplate;
    QString FBatchRoleID;
    QString FBatchRoleName;
    QString FBatchRoleDesc;
    bool FIsChangingPassword = false;
    TOrviChangeWatch FChangeWatch;
};
