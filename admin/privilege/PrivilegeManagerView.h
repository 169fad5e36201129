#pragma once
// "权限定义管理": edits a template's privilege definitions on a clone (the
// system privileges stay, custom ones are added, renamed and removed) and
// also picks one privilege. Each grid row carries its privilege; system
// rows are locked. Main thread.

#include "ApiView.h"

#include <memory>

class TOrviTemplatePrivilege;
class TOrviTemplatePrivilegeList;
class TVornDataGrid;

class TPrivilegeManagerView : public TApiView
{
public:
    explicit TPrivilegeManagerView(QWidget *AOwner = nullptr);
    ~TPrivilegeManagerView() override;

    // True on OK, the list then replaced by the edited one.
    static bool Execute(TOrviTemplatePrivilegeList &APrivilegeManager);
    // As Execute; on OK APrivilege is the privilege of APrivilegeManager
    // captioned as the current row (none without rows).
    static bool Select(TOrviTemplatePrivilegeList &APrivilegeManager, TOrviTemplatePrivilege *&APrivilege);

    void InitView(TOrviTemplatePrivilegeList &APrivilegeManager);
    // A custom privilege with its row.
    void AddPrivilege();
    // After asking, the selected custom privileges with their rows.
    void DeletePrivilege();
    // Checks the captions (present, no duplicates ignoring case and blanks),
    // types the custom privileges and assigns the caller's list; false
    // shows why, with the offending row current.
    bool Save();

    TVornDataGrid &PrivilegeGrid() const { return *FPrivilegeGrid; }

private:
    TOrviTemplatePrivilege *RowPrivilege(int ARow) const;
    void AppendRow(TOrviTemplatePrivilege &APrivilege);
    void CellChanged(int ACol, int ARow);
    bool CheckCaptionsPresent();
    bool CheckCaptionsUnique();
    void TypeCustomPrivileges();
    void Warn(int ARow, const QString &AMsg);

    TVornDataGrid *FPrivilegeGrid = nullptr;
    TOrviTemplatePrivilegeList *FSrcPrivilegeManager = nullptr;
    std::unique_ptr<TOrviTemplatePrivilegeList> FOperatePrivilegeManager;
};
