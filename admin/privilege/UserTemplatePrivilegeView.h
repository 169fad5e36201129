#pragma once
// "权限": the editor of one template's privileges. It always works on a
// clone of the caller's list; the caller's list changes only through
// SavePrivilege. The page "角色" is the role-by-privilege matrix, the page
// "策略" lists the data policies of the groups "query" and "edit" per user
// category. What a role may do is decided by the server from these lists.
// Main thread.

#include "ApiView.h"
#include "OrviListSelectDlg.h"

#include <functional>
#include <memory>

class IOrviBizTemplate;
class IOrviFieldMapSelect;
class QComboBox;
class QLabel;
class QListWidget;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QWidget;
class TOrviPrivilegeGroup;
class TOrviPrivilegeGroupList;
class TOrviPrivilegeGroupListRoleFiller;
class TOrviPrivilegeExpressionView;
class TOrviPrivilegePolicy;
class TOrviPrivilegePolicyManager;
class TOrviTableMap;
class TExpressView;
class TOrviTemplatePrivilegeList;
class TOrviUserTemplateBuffer;
class TVornDataGrid;

class TUserTemplatePrivilegeView : public TApiView
{
public:
    // Bits of the pages shown.
    static constexpr int pfRolePage = 1, pfPolicyPage = 2;

    explicit TUserTemplatePrivilegeView(QWidget *AOwner = nullptr);
    ~TUserTemplatePrivilegeView() override;

    // Shows the editor; on OK saves into APrivilegeList and answers true.
    static bool Execute(const TOrviBizPageService &ABizPageService, IOrviBizTemplate *AOwnerTemplate, int AFlags,
                        IOrviFieldMapSelect *AFieldMapSelectIntf, TOrviTableMap *APolicyTableMap,
                        TOrviTableMap *ARoleTableMap, TOrviTemplatePrivilegeList &APrivilegeList);
    void InitView(const TOrviBizPageService &ABizPageService, IOrviBizTemplate *AOwnerTemplate, int AFlags,
                  IOrviFieldMapSelect *AFieldMapSelectIntf, TOrviTableMap *APolicyTableMap,
                  TOrviTableMap *ARoleTableMap, TOrviTemplatePrivilegeList &APrivilegeList);
    // The working clone becomes the caller's list; the changed state clears.
    void SavePrivilege();
    void HideDlgBar();
    void HideEditPrivilege();
    void HidePageTitle();

    // Tells an embedding view of every change.
    std::function<void()> FOnSetChangedState;
    bool IsTemplateChanged() const { return FTemplateChanged; }
    TOrviTemplatePrivilegeList &OperatePrivilegeList() const { return *FOperatePrivilegeList; }
    TOrviPrivilegeGroupListRoleFiller &RoleFiller() const { return *FPrivilegeRoleFiller; }

    QTabWidget *pgcPrivilege;
    TVornDataGrid *gridRole;
    QToolButton *btnAddRole;
    QToolButton *btnDelRole;
    QToolButton *btnEditPrivilege;
    QTreeWidget *tvGroupBar;
    QListWidget *lstPolicy;
    QComboBox *cbbDataFilter;
    QLabel *lblFields;
    QListWidget *lstFields;
    QWidget *pnlDlgBar;

    void done(int AResult) override;

private:
    QWidget *CreateRolePage();
    QWidget *CreatePolicyPage();
    void BuildGroups();
    void ShowGroupItem();
    void ShowPolicy(int AIndex);
    // The picked user categories join the current policy list.
    void AddPolicy();
    void AddUserCategory(const QString &AId, const QString &AName);
    void DeletePolicy();
    void FillFieldList();
    // The caller's field selector fills the current policy's fields.
    void SelectFields();
    // The selected field, after asking.
    void DeleteField();
    void ClearFields();
    void EditDataFilter();
    void EditEditFilter();
    void EditQueryFilter();
    // The filter text confirmed in an editor.
    void TakeDataFilter(const QString &AFilter);
    void MovePolicy(int AOffset);
    void DataFilterChosen();
    void EditPrivilegeList();
    void SetChangedState();

    TOrviBizPageService FBizPageService;
    IOrviBizTemplate *FOwnerTemplate = nullptr;
    TOrviTemplatePrivilegeList *FTemplatePrivilegeList = nullptr;
    std::unique_ptr<TOrviTemplatePrivilegeList> FOperatePrivilegeList;
    std::unique_ptr<TOrviPrivilegeGroupList> FPrivilegeGroupList;
    TOrviTableMap *FPoiclyTableMap = nullptr;
    IOrviFieldMapSelect *FFieldMapSelectIntf = nullptr;
    std::unique_ptr<TOrviPrivilegeGroupListRoleFiller> FPrivilegeRoleFiller;
    TOrviPrivilegePolicyManager *FCurPolicyManager = nullptr;
    TOrviPrivilegePolicy *FCurPolicy = nullptr;
    bool FIsCurEditPrivilegeType = false;
    bool FTemplateChanged = false;
    bool FFilling = false;
    TExpressView *FEditFilterExpressView = nullptr;
    std::unique_ptr<TOrviUserTemplateBuffer> FTemplateBuffer;
    std::unique_ptr<TOrviPrivilegeExpressionView> FQueryFilterExpressView;
};
