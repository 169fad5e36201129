#pragma once
// A role list in a grid: row 0 is the header, each further row shows one
// role (column 1 the name, column 2 the description) and carries it as its
// row object. Roles are added through the role table's list-select dialog.
// The grid and the role list belong to the caller. Main thread.

#include "OrviListSelectDlg.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

class TGxCustomGrid;
class TOrviRole;
class TOrviRoleManager;
class TOrviRoleSelector;
class TOrviTableMap;

class TOrviBaseRoleFiller
{
public:
    TOrviBaseRoleFiller();
    virtual ~TOrviBaseRoleFiller();
    TOrviBaseRoleFiller(const TOrviBaseRoleFiller &) = delete;
    TOrviBaseRoleFiller &operator=(const TOrviBaseRoleFiller &) = delete;

    void InitBizPageService(const TOrviBizPageService &ABizPageService) { FBizPageService = ABizPageService; }
    // Binds the grid (zebra rows, the odd ones light blue); the first call
    // makes the selector over the table's "name" field and object-id column.
    void Init(TGxCustomGrid *ARoleGrid, TOrviTableMap *ARoleTablerMap);

protected:
    // The chosen data rows; none when cancelled.
    std::optional<TOrviSelectedDataRows> SelectRoleRows(bool AMultiSelect);

    TGxCustomGrid *FRoleGrid = nullptr;
    std::unique_ptr<TOrviRoleSelector> FRoleSelector;
    TOrviBizPageService FBizPageService;
};

class TOrviRoleFiller : public TOrviBaseRoleFiller
{
public:
    void UpdateRoleManager(TOrviRoleManager *ARoleManager) { FRoleManager = ARoleManager; }
    void UpdateRoleListGrid();
    // Appends the chosen roles that the list lacks (by id); true when
    // anything was chosen.
    bool AddRole();
    // Removes the current row's role after asking; false when nothing went.
    bool DelRole();
    // The first chosen role of a single pick; false when none was chosen.
    bool GetRole(QString &ARoleId, QString &ARoleName, QString &ARoleDesc);

private:
    void FillRow(int ARow, TOrviRole &ARole);
    bool HasRole(const QString &ARoleId) const;

    TOrviRoleManager *FRoleManager = nullptr;
};
