#pragma once
// A folder's access list: which user kinds (accounts or roles) hold which
// privileges, edited in a data grid with one row per kind and one check-box
// column per privilege definition.
//
// The kinds are read from the access-list table of the folder's record and
// remember whether they are new or changed since; saving writes only those,
// and the ids of removed kinds that had records, into a delta table. The
// privilege definitions are the rows ("m_name", "m_caption") of the list
// select bound to the privilege field. Main thread only.

#include "OrviUpdateController.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class IOrviAccountSelector;
class IOrviRoleSelector;
class TGxCustomDataGrid;
class TGxCustomGrid;
class TOrviBizPageService;
class TOrviDataTable;
class TOrviFieldMap;
class TOrviFormDeltDataTable;
class TOrviRunSpecManager;
class TOrviTableMap;

enum TOrviPrivilegeUserKindType { pktAccount, pktRole };

// Privilege names, each once.
class TOrviPrivilegeSet
{
public:
    const QStringList &Items() const { return FItems; }
    // Adds a name not yet present.
    void UnquneAdd(const QString &APrivilege);
    void Remove(const QString &APrivilege);
    // The items of AText split at ",", trimmed.
    void SetDelimitedText(const QString &AText);
    QString DelimitedText() const { return FItems.join(u','); }

    // After every change.
    std::function<void()> OnChange;

private:
    QStringList FItems;
};

class TOrviPrivilegeUserKind : public TOrviUpdateController
{
public:
    // A new kind.
    TOrviPrivilegeUserKind();
    // The kind of that record; new only for an empty id.
    explicit TOrviPrivilegeUserKind(const QString &AID);

    const QString &ID() const { return FID; }
    bool IsNew() const { return FIsNew; }
    bool IsChanged() const { return FIsChanged; }
    const QString &Name() const { return FName; }
    void SetName(const QString &AValue);
    TOrviPrivilegeUserKindType UserKindType() const { return FUserKindType; }
    void SetUserKindType(TOrviPrivilegeUserKindType AValue);
    const QString &Describle() const { return FDescrible; }
    void SetDescrible(const QString &AValue);
    // Its changes mark the kind changed too.
    TOrviPrivilegeSet &PrivilegeSet() { return FPrivilegeSet; }
    const TOrviPrivilegeSet &PrivilegeSet() const { return FPrivilegeSet; }

private:
    void Changed();

    QString FID;
    bool FIsNew;
    bool FIsChanged = false;
    QString FName;
    TOrviPrivilegeUserKindType FUserKindType = pktAccount;
    QString FDescrible;
    TOrviPrivilegeSet FPrivilegeSet;
};

class TOrviPrivilegeUserKindManager
{
public:
    TOrviPrivilegeUserKindManager();
    ~TOrviPrivilegeUserKindManager();

    void InitTableMap(TOrviTableMap *aACLTableMap) { FACLTableMap = aACLTableMap; }
    TOrviPrivilegeUserKind *FindUserKind(TOrviPrivilegeUserKindType AUserKindType, const QString &AName) const;
    // The found kind, else a new one appended.
    TOrviPrivilegeUserKind &GetUserKind(TOrviPrivilegeUserKindType AUserKindType, const QString &AName);
    TOrviPrivilegeUserKind &GetUserKind(TOrviPrivilegeUserKindType AUserKindType, const QString &AName,
                                        const QString &ADescrible);
    int GetCount() const { return int(FKindList.size()); }
    TOrviPrivilegeUserKind &Kind(int AIndex) const { return *FKindList[std::size_t(AIndex)]; }
    // A kind with a record leaves its id to be deleted; the kind is freed.
    void Remove(TOrviPrivilegeUserKind *AKind);
    const QStringList &RemoveIdList() const { return FRemoveIdList; }

    // The kinds of the table's rows, in order; none without a table.
    void UpdateByDataTable(const TOrviDataTable *ADataTable);
    // The new and changed kinds and the removed ids, as a delta table.
    void SaveDeltaDateToDataTable(TOrviFormDeltDataTable &ADataTable) const;

private:
    TOrviTableMap *FACLTableMap = nullptr;
    std::vector<std::unique_ptr<TOrviPrivilegeUserKind>> FKindList;
    QStringList FRemoveIdList;
};

class TOrviACLDataTableGridControllor
{
public:
    TOrviACLDataTableGridControllor();
    ~TOrviACLDataTableGridControllor();
    TOrviACLDataTableGridControllor(const TOrviACLDataTableGridControllor &) = delete;
    TOrviACLDataTableGridControllor &operator=(const TOrviACLDataTableGridControllor &) = delete;

    TOrviPrivilegeUserKindManager &PrivilegeUserKindManager() const { return *FPrivilegeUserKindManager; }
    const QString &AllPrivilegeDeclareList() const { return FAllPrivilegeDeclareList; }

    // The grid's check boxes change the kinds' privileges.
    void InitGrid(TGxCustomDataGrid *AGrid);
    // Borrowed.
    void InitBizPageService(const TOrviBizPageService *ABizPageService) { FBizPageService = ABizPageService; }
    void InitTableMap(TOrviTableMap *aACLTableMap);
    void InitFuncDataSrc(TOrviRunSpecManager *ARunSpecManager, TOrviFieldMap *ARoleField,
                         TOrviFieldMap *APrivilegeColField, TOrviFieldMap *aAccountField);
    // The name and description columns and one check-box column per
    // privilege definition. Raises "权限定义数据项未找到，请联系开发人员检查!"
    // without the privilege field and "权限定义数据项未绑定填写规范，请联系开发
    // 人员检查!" for one without a data spec.
    void InitGridPrivilegeCol();
    // One row per kind of the table; nothing without a table.
    void UpdateViewByDataTable(const TOrviDataTable *ADataTable);
    // Pick accounts or roles; kinds not listed yet get a row with every
    // privilege. A picker that cannot be made is reported as a warning.
    void AddAccount();
    void AddRole();
    // After the question "是否要删除选中用户分类?".
    void DeleSelected();
    void SaveDeltaDateToDataTable(TOrviFormDeltDataTable &ADataTable) const;

    // After every change of the access list.
    std::function<void()> OnChangedEvent;

private:
    TOrviPrivilegeUserKind &RowKind(int ARow) const;
    void AddKindRow(TOrviPrivilegeUserKind &AKind);
    void CellValueChanged(int ACol, int ARow);
    void Changed() const;

    TGxCustomDataGrid *FGrid = nullptr;
    int FNameCol = 1;
    int FDescripleCol = 2;
    QString FAllPrivilegeDeclareList;
    TOrviTableMap *FACLTableMap = nullptr;
    TOrviFieldMap *FRoleField = nullptr;
    TOrviFieldMap *FAccountField = nullptr;
    TOrviFieldMap *FPrivilegeColField = nullptr;
    TOrviRunSpecManager *FRunSpecManager = nullptr;
    const TOrviBizPageService *FBizPageService = nullptr;
    std::unique_ptr<IOrviAccountSelector> FAccountSelector;
    std::unique_ptr<IOrviRoleSelector> FRoleSelector;
    std::unique_ptr<TOrviPrivilegeUserKindManager> FPrivilegeUserKindManager;
};
