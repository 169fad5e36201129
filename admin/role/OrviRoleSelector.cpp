/*
 * Turns the rows chosen in a list-select dialog into role objects. CheckResultTable finds the
 * positions of the three needed columns in the result, and the row readers use these positions
 * afterwards. Until then they are -1 and the readers give empty texts. Init has to come before a
 * pick, as it supplies the services, the field and the name of the id column.
 */
#include "OrviRoleSelector.h"

#include "ErrorView.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviRole.h"

void TOrviRoleSelector::Init(const TOrviBizPageService &ABizPageService, TOrviFieldMap *ARoleNameField,
                             const QString &ARoleObjectIDName)
{
    InitBizPageService(ABizPageService);
    InitField(ARoleNameField);
    FRoleObjectIDName = ARoleObjectIDName;
}

bool TOrviRoleSelector::CheckResultTable(TOrviDataTable &AResultTable)
{
    // Raises at the first missing column, so the positions after it keep their earlier values.
    const auto column = [&](const QString &AName, const QString &AMissing) {
        const int index = AResultTable.FindDataColumnIndex(AName);
        if (index < 0)
            RaiseOrviError(AMissing);
        return index;
    };
    FOrviIDFieldIndex = column(FRoleObjectIDName, QStringLiteral("未发现角色内部ID字段,请检查!"));
    FRoleNameFieldIndex = column(QStringLiteral("name"), QStringLiteral("未发现角色名字段,请检查!"));
    FRoleDescFieldIndex = column(QStringLiteral("desc"), QStringLiteral("未发现角色描述段,请检查!"));
    return true;
}

QString TOrviRoleSelector::Text(const TOrviDataRow *ARoleDataRow, int AIndex) const
{
    // Covers both a null row and a position of -1 that no result has set yet.
    return ARoleDataRow && AIndex >= 0 ? ARoleDataRow->GetAsString(AIndex) : QString();
}

QString TOrviRoleSelector::GetRoleId(const TOrviDataRow *ARoleDataRow) const
{
    return Text(ARoleDataRow, FOrviIDFieldIndex);
}

void TOrviRoleSelector::GetRoleInfo(const TOrviDataRow *ARoleDataRow, QString &ARoleId, QString &ARoleName,
                                    QString &ARoleDesc) const
{
    ARoleId = GetRoleId(ARoleDataRow);
    ARoleName = Text(ARoleDataRow, FRoleNameFieldIndex);
    ARoleDesc = Text(ARoleDataRow, FRoleDescFieldIndex);
}

std::unique_ptr<TOrviRole> TOrviRoleSelector::DataRowToRoleObj(const TOrviDataRow *ARoleDataRow) const
{
    if (!ARoleDataRow)
        return nullptr;
    auto role = std::make_unique<TOrviRole>();
    GetRoleInfo(ARoleDataRow, role->Id, role->Name, role->Description);
    return role;
}

bool TOrviRoleSelector::Select(TOrviRoleManager &ARoleList)
{
    try {
        // Without an argument the dialog opens for a single pick.
        const std::optional<TOrviSelectedDataRows> rows = GetSelectDataRow();
        if (rows)
            for (const std::unique_ptr<TOrviDataRow> &row : *rows)
                ARoleList.Add(DataRowToRoleObj(row.get()));
    } catch (const std::exception &E) {
        // The error ends here as a message, whereas a caller of GetSelectDataRow itself gets the
        // exception.
        ShowException(E);
        return false;
    }
    // Counts the whole list, not just this pick: a list that came in with 2 roles gives true even
    // after a cancel.
    return ARoleList.GetCount() > 0;
}

bool TOrviRoleSelector::Select(std::vector<TOrviRole> &ARoles)
{
    // A fresh list makes the result depend on this pick alone; after a cancel or an error ARoles
    // is unchanged.
    TOrviRoleManager roles;
    if (!Select(roles))
        return false;
    // Copies the roles, since the local list ends with this call.
    for (const TOrviRole *role : roles)
        ARoles.push_back(*role);
    return true;
}
