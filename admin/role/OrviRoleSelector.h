#pragma once
// "选择角色": the list-select dialog of the role table's "name" field. Its
// result must hold the table's object-id column, "name" and "desc"; each
// chosen row becomes a role {id, name, description}. Also the role picker
// of the access-list grid. Main thread.

#include "OrviListSelectDlg.h"
#include "OrviPrivilegeSelectors.h"

class TOrviDataRow;
class TOrviRoleManager;

class TOrviRoleSelector : public TOrviFieldListDataSpecDlg, public IOrviRoleSelector
{
public:
    // Binds the dialog to ARoleNameField, whose data spec must be a list
    // select, and names the object-id column of the role table.
    void Init(const TOrviBizPageService &ABizPageService, TOrviFieldMap *ARoleNameField,
              const QString &ARoleObjectIDName);

    // The row's texts; empty for no row.
    QString GetRoleId(const TOrviDataRow *ARoleDataRow) const;
    void GetRoleInfo(const TOrviDataRow *ARoleDataRow, QString &ARoleId, QString &ARoleName,
                     QString &ARoleDesc) const;
    // None for no row.
    std::unique_ptr<TOrviRole> DataRowToRoleObj(const TOrviDataRow *ARoleDataRow) const;

    // Appends a role for every chosen row; true when ARoleList then holds
    // roles. An error of the dialog is shown and gives false.
    bool Select(TOrviRoleManager &ARoleList);
    bool Select(std::vector<TOrviRole> &ARoles) override;

protected:
    QString DlgCaption() const override { return QStringLiteral("选择角色"); }
    // Raises naming the first missing column of id, "name" and "desc".
    bool CheckResultTable(TOrviDataTable &AResultTable) override;

private:
    QString Text(const TOrviDataRow *ARoleDataRow, int AIndex) const;

    // The table map's system column unless Init names another.
    QString FRoleObjectIDName = QStringLiteral("orviId");
    int FOrviIDFieldIndex = -1;
    int FRoleNameFieldIndex = -1;
    int FRoleDescFieldIndex = -1;
};
