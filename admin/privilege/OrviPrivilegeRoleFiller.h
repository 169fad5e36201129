#pragma once
// The role-by-privilege matrix of the privilege editor. Row 0 is the
// header; each further row is a role (column 1 its name, column 2 its
// description; the filler keeps each row's role id); from column 3 on one check-box
// column per privilege, in group order and within a group in member order,
// each column carrying its privilege. A checked cell carries the role
// object that sits in its privilege's role list. The grid, the groups and
// the privileges belong to the caller. Main thread.

#include "OrviRoleFiller.h"

#include <QtCore/QStringList>

#include <functional>

class TGxCustomDataGrid;
class TOrviPrivilegeGroupList;
class TOrviRunSpecManager;
class TOrviTemplatePrivilege;

class TOrviPrivilegeRoleFiller : public TOrviBaseRoleFiller
{
public:
    // Told of every change the user makes.
    std::function<void()> FOnObserveChangedState;

protected:
    void Changed() const;
};

class TOrviPrivilegeGroupListRoleFiller : public TOrviPrivilegeRoleFiller
{
public:
    // The base's binding plus the handler of checked cells.
    void Init(TGxCustomDataGrid *ARoleGrid, TOrviTableMap *ARoleTablerMap);
    void UpdatePrivilegeGroup(TOrviPrivilegeGroupList *APrivilegeGroupList) { FPrivilegeGroupList = APrivilegeGroupList; }
    // Rebuilds the privilege columns and the role rows from the groups.
    void UpdateRoleListGrid();
    // The picked roles get a row each (found by id or appended) and every
    // privilege; true when anything was picked.
    bool AddRole();
    // After asking, the current row's role leaves every privilege.
    bool DelRole();
    TOrviRunSpecManager *GetRunSpecManager() const;

private:
    TOrviTemplatePrivilege *ColumnPrivilege(int ACol) const;
    int FindRoleRow(const QString &ARoleId) const;
    int EnsureRoleRow(const QString &ARoleId, const QString &ARoleName, const QString &ARoleDesc);
    void RebuildColumns();
    void SetCellRole(int ACol, int ARow, bool AChecked);
    void CellChecked(int ACol, int ARow);

    TGxCustomDataGrid *FDataGrid = nullptr;
    // The role id of each role row, row 1 first.
    QStringList FRoleIds;
    TOrviPrivilegeGroupList *FPrivilegeGroupList = nullptr;
};
